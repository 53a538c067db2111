// The report basis (the walk over the pupils) and the parts of the pages that the golden pages do not reach:
// block arithmetic, the figures per question, the shortening of texts, names and numbers from the pupil list,
// and the refusals.
#include "correction/reports/print_reports.h"
#include "correction/reports/results_pages.h"
#include "correction/reports/score_strips_page.h"
#include "correction/reports/scores_per_question_page.h"
#include "correction/reports/second_correction_page.h"
#include "report_fixtures.h"

#include <functional>
#include <limits>
#include <optional>

using namespace reportstest;
namespace reports = mr::reports;

namespace {

class ReportPages : public ReportTest {};

// ---- The walk ----

TEST_F(ReportPages, TheWalkChoosesEveryPupilInOrderAndEndsOnThePupilShownBefore)
{
    FakeScoreWindow window(biologyAdministration(), biologyPupils(), 1);
    reports::PrintScoreOverzicht(window, false, true);
    EXPECT_EQ(window.choices, QList<int>({0, 1, 2, 1}));
    EXPECT_EQ(window.chosen, 1);
    const QStringList lines = onlyPageLines();
    // Each pupil's own labels, in list order.
    EXPECT_EQ(lines.filter("/12").join('|'), "      10/12|      9/12|      3/12");
}

TEST_F(ReportPages, EachReportLetsWindowEventsRunWhereItShould)
{
    struct Case {
        const char* report;
        std::function<void(reports::ScoreReportSource&)> print;
        bool eventsBeforeEachReading;
        bool eventsAfterTheWalk;
    };
    const QList<Case> cases = {
        {"Resultaten", [](auto& w) { reports::PrintScoreOverzicht(w, true, true); }, false, false},
        {"Scorestrookjes", [](auto& w) { reports::PrintScoreStrookjes(w); }, false, true},
        {"Scores per vraag", [](auto& w) { reports::PrintScoresPerVraag(w); }, true, false},
        {"Tweede correctie", [](auto& w) { reports::PrintTweedeCorrectie(w); }, true, false},
    };
    for (const Case& c : cases) {
        FakeScoreWindow window(arithmeticAdministration(), arithmeticPupils(), 2);
        c.print(window);
        EXPECT_EQ(window.readAfterRepaint, QList<bool>(3, c.eventsBeforeEachReading)) << c.report;
        // After choosing the earlier pupil again: his repaint ran already, or is still waiting.
        EXPECT_EQ(window.repainted, c.eventsAfterTheWalk) << c.report;
        EXPECT_EQ(window.chosen, 2) << c.report;
        window.settle();
    }
    EXPECT_EQ(pageFiles().size(), 4);
}

TEST_F(ReportPages, AWindowThatGoesAwayDuringTheWalkGetsNoPage)
{
    FakeScoreWindow window(arithmeticAdministration(), arithmeticPupils());
    window.onChoose = [&window](int j) {
        if (j == 1)
            QTimer::singleShot(0, [&window] { window.window.reset(); });
    };
    reports::PrintTweedeCorrectie(window);
    EXPECT_EQ(window.choices, QList<int>({0, 1}));
    EXPECT_TRUE(pageFiles().isEmpty());
}

// ---- Cijferberekening ----

TEST_F(ReportPages, CijferberekeningPutsTheScoresInBlocksOfRowsSideBySide)
{
    struct Case {
        int maximum;
        int rowsPerBlock;
        QList<int> rowsInBlocks;
    };
    const QList<Case> cases = {
        {50, 10, {10, 10, 10, 10, 10, 1}},
        {51, 11, {11, 11, 11, 11, 8}},
        {54, 12, {12, 12, 12, 12, 7}},
        {100, 21, {21, 21, 21, 21, 17}},
        {9, 10, {10}},
        {10, 10, {10, 1}},
        {0, 10, {1}},
        {-2, 10, {}}, // a negative bonus: an empty table, no block ended that never began
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::GradeCalculationPage::rowsPerBlock(c.maximum), c.rowsPerBlock) << c.maximum;
        const QStringList lines = linesOf(reports::GradeCalculationPage(biologyAdministration(), qint16(c.maximum),
                                                                        {0, qint16(qMax(c.maximum, 1)), 1, 10}));
        QList<int> rows;
        for (qsizetype at = lines.indexOf("  <TD ALIGN=\"center\" VALIGN=\"top\">"); at >= 0;
             at = lines.indexOf("  <TD ALIGN=\"center\" VALIGN=\"top\">", at + 1)) {
            const qsizetype end = lines.indexOf("  </TD>", at);
            ASSERT_GT(end, at) << c.maximum;
            rows.append(int(lines.mid(at, end - at).count("      <TR>")) - 1);
        }
        EXPECT_EQ(rows, c.rowsInBlocks) << c.maximum;
        EXPECT_EQ(lines.count("    </TABLE>"), c.rowsInBlocks.size()) << c.maximum;
        EXPECT_EQ(lines.mid(lines.size() - 5), QStringList({"  </TR>", "</TABLE>", "<HR>", "</BODY>", "</HTML>"}));
    }
}

TEST_F(ReportPages, CijferberekeningFollowsTheGradingBoxesAsTheyStand)
{
    ScoreAdministration a = biologyAdministration();
    a.maxScoreText = "40";
    // Typed, not saved; each box read as a whole number: 1.5 counts as 2, "10,5" as 10.
    a.gradingLine = {"0", "40", "1.5", "10,5"};
    FakeScoreWindow window(a, {});
    reports::PrintWaardering(window);
    const QStringList lines = onlyPageLines();
    const qsizetype row = lines.indexOf("        <TD CLASS=\"cijfer\">10</TD>");
    ASSERT_GE(row, 0);
    EXPECT_EQ(lines.at(row + 1), "        <TD CLASS=\"cijfer\">4</TD>"); // 2 + 8 x 10 / 40
    EXPECT_EQ(lines.at(lines.indexOf("        <TD CLASS=\"cijfer\">0</TD>") + 1),
              "        <TD CLASS=\"cijfer\">2</TD>");
}

TEST_F(ReportPages, CijferberekeningRefusesNumbersBeyondSixteenBits)
{
    struct Case {
        QString maximum;
        mr::GradingLineTexts line;
        QString shown;
    };
    const QList<Case> cases = {
        {"40000", {"0", "40", "1", "10"}, "De maximale score (40000)"},
        {"40", {"0", "99999", "1", "10"}, "Een waarde van de waardering (99999)"},
        {"40", {"0", "40", "-40000", "10"}, "Een waarde van de waardering (-40000)"},
    };
    for (const Case& c : cases) {
        ScoreAdministration a = biologyAdministration();
        a.maxScoreText = c.maximum;
        a.gradingLine = c.line;
        FakeScoreWindow window(a, biologyPupils());
        dialogs.expectMessage()
            .textContains(c.shown + " ligt buiten het bereik van -32768 tot en met 32767.")
            .title("Merabel")
            .icon(plat::Icon::Exclamation);
        reports::PrintWaardering(window);
        dialogs.verifyAllAnswered();
    }
    EXPECT_TRUE(pageFiles().isEmpty());
}

// ---- Resultaten ----

TEST_F(ReportPages, ResultatenWithNeitherScoresNorGradesListsTheNamesOnly)
{
    const QStringList lines = linesOf(reports::ResultsPage(biologyAdministration(), biologyPupils(), false, false));
    EXPECT_EQ(linesBetween(lines, "<TABLE BORDER=\"0\" CELLSPACING=\"3\">", "</TABLE>"),
              QStringList({"<TABLE BORDER=\"0\" CELLSPACING=\"3\">",
                           "  <TR>",
                           "    <TD CLASS=\"titel\">Naam</TD>",
                           "  </TR>",
                           "  <TR>",
                           "    <TD CLASS=\"naam\">",
                           "      [1] Anna de Wit&nbsp;",
                           "    </TD>",
                           "  </TR>",
                           "  <TR>",
                           "    <TD CLASS=\"naam\">",
                           "      [2] Bram Jansen&nbsp;",
                           "    </TD>",
                           "  </TR>",
                           "  <TR>",
                           "    <TD CLASS=\"naam\">",
                           "      Carla Smit&nbsp;",
                           "    </TD>",
                           "  </TR>",
                           "</TABLE>"}));
}

// ---- Scorestrookjes ----

// A typed test of n closed questions (letters A, NormPos 1), one pupil who answered A everywhere.
QList<ScorePupil> closedPupil(int n)
{
    ScorePupil pupil{"Piet", "5/16", "4", 0, 5, {}};
    for (int i = 0; i < n; ++i)
        pupil.rows.append(closedRow("A", "1"));
    return {pupil};
}

ScoreAdministration closedTest(int n)
{
    ScoreAdministration a = arithmeticAdministration();
    QStringList questions;
    for (int i = 0; i < n; ++i)
        questions.append("0,A,1,0");
    a.answerKey = mr::readAnswerKey("0#" + questions.join('^'));
    a.questionCount = n;
    return a;
}

TEST_F(ReportPages, ScoreStripsPutFifteenQuestionsInABlockAndCloseTheLastWithBonusTotalAndFiller)
{
    const QString blockStart = "        <TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"100%\">";
    struct Case {
        int n;
        int blocks;
        int rules;
        QString filler;
        QList<int> questionsInBlocks;
    };
    const QList<Case> cases = {
        {3, 1, 0, "12", {3}},          {15, 2, 0, "15", {15, 0}}, {20, 2, 1, "10", {15, 5}},
        {30, 3, 1, "15", {15, 15, 0}}, {0, 1, 0, "15", {0}},
    };
    for (const Case& c : cases) {
        const QStringList lines = linesOf(reports::ScoreStripsPage(closedTest(c.n), closedPupil(c.n)));
        EXPECT_EQ(lines.count(blockStart), c.blocks) << c.n;
        EXPECT_EQ(lines.count("        <HR>"), c.rules) << c.n;
        EXPECT_EQ(lines.filter("<TD WIDTH=\"").filter("%\">&nbsp;</TD>"),
                  QStringList({"            <TD WIDTH=\"" + c.filler + "%\">&nbsp;</TD>"}))
            << c.n;
        QList<int> columns;
        for (qsizetype at = lines.indexOf(blockStart); at >= 0; at = lines.indexOf(blockStart, at + 1))
            columns.append(int(linesBetween(lines, blockStart, "        </TABLE>", int(at))
                                   .filter("<TR><TD CLASS=\"cijfervraag\">")
                                   .size()) -
                           (lines.indexOf(blockStart, at + 1) < 0 ? 2 : 0)); // bonus and total end the last one
        EXPECT_EQ(columns, c.questionsInBlocks) << c.n;
    }
}

TEST_F(ReportPages, AScoreStripShowsTheVersionOnlyWhenThereAreSeveral)
{
    struct Case {
        QStringList versions;
        QString testCell;
    };
    const QList<Case> cases = {
        {{"Versie 1  (3-2-25)", "Versie 2  (3-2-25)"}, "Biologie H3 (Versie 2)"},
        {{"Versie 1  (3-2-25)"}, "Biologie H3"},
        {{"<geen versies>"}, "Biologie H3"},
        {{"Versie 1  (3-2-25)", "  B-versie  "}, "Biologie H3 (B-versie)"}, // no "(": the whole name, trimmed
    };
    for (const Case& c : cases) {
        ScoreAdministration a = biologyAdministration();
        a.versionNames = c.versions;
        const QStringList lines = linesOf(reports::ScoreStripsPage(a, {biologyPupils().at(1)}));
        EXPECT_EQ(lines.filter("CLASS=\"headerinfo\">Biologie H3"),
                  QStringList({"            <TD CLASS=\"headerinfo\">" + c.testCell + "</TD>"}));
    }
}

TEST_F(ReportPages, AScoreStripOfOnePupilLeavesTheGroupCellsEmpty)
{
    ScorePupil pupil = annaPupils().first();
    pupil.scoreText = "37/50";
    const QStringList lines = linesOf(reports::ScoreStripsPage(annaAdministration(), {pupil}));
    EXPECT_EQ(linesBetween(lines, "          <TR>", "          </TR>", int(lines.indexOf("          </TR>"))),
              QStringList({"          <TR>", "            <TD CLASS=\"headertitel\">&nbsp;</TD>",
                           "            <TD CLASS=\"headerinfo\">&nbsp;</TD>",
                           "            <TD CLASS=\"headertitel\">Score</TD>",
                           "            <TD ALIGN=\"right\" CLASS=\"headerinfo\">37 uit 50</TD>", "          </TR>"}));
    EXPECT_TRUE(lines.contains("                <TR><TD CLASS=\"cijfervraag\">37</TD></TR>"));
}

// The answer, filled-in and score cells of question `number` on the strip of the pupil named `name`.
QStringList stripColumn(const QStringList& lines, const QString& name, int number)
{
    const qsizetype strip = lines.indexOf("            <TD WIDTH=\"65%\" CLASS=\"headerinfo\">" + name + "</TD>");
    const qsizetype at =
        lines.indexOf(QString("                <TR><TD CLASS=\"cijfervraag\">%1</TD></TR>").arg(number), strip);
    if (strip < 0 || at < 0)
        return {};
    QStringList cells;
    for (const QString& line : lines.mid(at + 1, 3))
        cells.append(line.mid(43).chopped(10));
    return cells;
}

TEST_F(ReportPages, AScoreStripShowsEachQuestionAsTheKeyEntryOfThePupilsVersionHoldsIt)
{
    // Three questions; the key lists two: closed ABC worth 20000 a letter, and open worth at most 40000.
    ScoreAdministration a = arithmeticAdministration();
    a.answerKey = mr::readAnswerKey("0#0,ABC,20000,0^1,,40000,0");
    a.questionCount = 3;
    const ScorePupil listed{"Piet", "3/1", "1", 0, 3, {closedRow("AB", "0"), openRow("32767", "3"), openRow("", "0")}};
    ScorePupil beyond = listed;
    beyond.entryText = "Klaas";
    beyond.versionPosition = 5; // the key has no entry for his version
    const QStringList lines = linesOf(reports::ScoreStripsPage(a, {listed, beyond}));
    const struct {
        const char* pupil;
        int number;
        QStringList cells;
    } cases[] = {
        {"Piet", 1, {"ABC", "AB", "<B>0</B>/60000"}}, // a maximum beyond 16 bits, as the key gives it
        {"Piet", 2, {"open", "&nbsp;", "<B>3</B>/40000"}},
        {"Piet", 3, {"open", "&nbsp;", "<B>0</B>/"}}, // a question the entry does not list has no maximum
        {"Klaas", 1, {"", "AB", "<B>0</B>/0"}},
        {"Klaas", 2, {"open", "&nbsp;", "<B>3</B>/"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripColumn(lines, c.pupil, c.number), c.cells) << c.pupil << " " << c.number;
}

// ---- Scores per vraag ----

// The figures of the first question block of these page lines: maximum, average, lowest and highest.
QStringList figuresOfBlock(const QStringList& lines)
{
    QStringList figures;
    for (const QString& line :
         linesBetween(lines, "            <TD CLASS=\"vraagtitel\">Scoregegevens</TD>", "        </TABLE>"))
        if (line.startsWith("            <TD CLASS=\"vraagantwoord\">"))
            figures.append(line.mid(38).chopped(5));
    return figures;
}

// Scores per vraag of a typed test whose first question is closed (AC, NormPos 2), for pupils with these points on
// it.
QStringList figuresOfFirstQuestion(const QStringList& points)
{
    ScoreAdministration a = arithmeticAdministration();
    a.answerKey = mr::readAnswerKey("0#0,AC,2,1^1,,4,0");
    QList<ScorePupil> pupils;
    for (const QString& p : points)
        pupils.append({"Jan", "0/12", "1", 0, 0, {closedRow("A", p), openRow("4", "0")}});
    common::html::Page file(reports::pageSettings());
    const QString path = file.open();
    reports::ScoresPerQuestionPage(a, pupils, {}).write(file);
    file.close();
    const QStringList lines = plat::test::pageLines(path);
    QFile::remove(path);
    return figuresOfBlock(lines);
}

TEST_F(ReportPages, TheFiguresOfAQuestionAreTakenOverItsPupils)
{
    struct Case {
        QStringList points;
        QStringList figures; // maximum, average, lowest, highest
    };
    const QList<Case> cases = {
        {{"1", "2", "2"}, {"4", "1,7", "1", "2"}},
        {{"150", "120"}, {"4", "135", "120", "150"}}, // more than 100 points each
        {{"-3", "-1"}, {"4", "-2", "-3", "-1"}},      // and below -100 would be no different
        {{"", "2,5"}, {"4", "1", "0", "2"}},          // points read as the number they begin with
        {{}, {"4", "-", "-", "-"}},                   // no pupils: nothing to divide by
    };
    for (const Case& c : cases)
        EXPECT_EQ(figuresOfFirstQuestion(c.points), c.figures) << c.points.join(',').toStdString();
}

// The block of question `k` on a page of scores per question.
QStringList questionBlock(const QStringList& lines, int k)
{
    return linesBetween(lines, QString("            <TD CLASS=\"vraagtitel\">Vraag %1</TD>").arg(k), "  </TABLE>");
}

TEST_F(ReportPages, TheMaximumOfAQuestionIsWhatTheKeyListsForIt)
{
    // Without versions: three questions of which the key lists two, closed ABC worth 20000 a letter and open worth
    // at most 40000.
    ScoreAdministration typed = arithmeticAdministration();
    typed.answerKey = mr::readAnswerKey("0#0,ABC,20000,0^1,,40000,0");
    typed.questionCount = 3;
    const ScorePupil pupil{"Jan", "3/1", "1", 0, 3, {closedRow("AB", "0"), openRow("", "3"), openRow("", "0")}};
    QStringList lines = linesOf(reports::ScoresPerQuestionPage(typed, {pupil}, {}));
    const struct {
        int k;
        const char* answer;
        const char* maximum;
    } typedCases[] = {{1, "Antwoord: ABC", "60000"}, {2, "(open vraag)", "40000"}, {3, "(open vraag)", "0"}};
    for (const auto& c : typedCases) {
        const QStringList block = questionBlock(lines, c.k);
        EXPECT_TRUE(block.contains(QString("            <TD CLASS=\"vraagantwoord\">%1</TD>").arg(c.answer))) << c.k;
        EXPECT_EQ(figuresOfBlock(block).value(0), c.maximum) << c.k;
    }

    // With versions the maximum is that of the question as the first version of its map entry numbers it; the
    // first entry of a key question counts.
    ScoreAdministration imported = biologyAdministration();
    imported.answerKey = mr::readAnswerKey("7#0,A,1,0^0,AB,3,0|9#0,B,1,0");
    imported.questionCount = 4;
    reports::VersionQuestions versions;
    versions.map = mr::readVersionMap("1#7,1,A^9,1,B|2#9,2,B^7,2,AB|2#7,2,AB|3#8,1,A|4#7,0,A");
    versions.questionTexts = QStringList(5, "Vraag");
    versions.answerTexts = QStringList(5, "Antwoord");
    const ScorePupil first{"Eerste", "", "", 0, 0, {closedRow("A", "1"), closedRow("AB", "6")}};
    lines = linesOf(reports::ScoresPerQuestionPage(imported, {first}, versions));
    const struct {
        int k;
        const char* maximum;
    } importedCases[] = {
        {1, "1"},
        {2, "-"}, // version 9 lists no second question
        {3, "-"}, // version 8 is no version of the key
        {4, "-"}, // no question has number 0
    };
    for (const auto& c : importedCases)
        EXPECT_EQ(figuresOfBlock(questionBlock(lines, c.k)).value(0), c.maximum) << c.k;
    EXPECT_TRUE(questionBlock(lines, 2).contains("            <TD CLASS=\"cijferinfo\">6 </TD>"))
        << "the first pupil's points from his version's second row";
    EXPECT_TRUE(questionBlock(lines, 4).contains("            <TD CLASS=\"cijferinfo\">0</TD>"))
        << "the number the version gives the question";
}

TEST_F(ReportPages, LongQuestionAndAnswerTextsAreShortenedAtABlank)
{
    const QString words = QString("woord ").repeated(22); // 132 characters
    const QString letters = QString("x").repeated(130);
    struct Case {
        QString text;
        int length;
        QString shown;
    };
    const QList<Case> cases = {
        {words, 120, words.left(119) + "..."}, // up to the last blank among the first 120
        {letters, 120, letters.left(120) + "..."},    {letters.left(120), 120, letters.left(120)},
        {words.left(81), 80, words.left(77) + "..."}, {"", 80, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reports::ScoresPerQuestionPage::shortened(c.text, c.length), c.shown) << c.text.toStdString();
}

// An imported test of five questions in two versions; version 2 asks key question 1 as its fourth question.
reports::VersionQuestions fiveQuestionMap(bool withFirstEntry)
{
    reports::VersionQuestions v;
    QStringList entries;
    for (int k = 1; k <= 5; ++k) {
        if (k == 1 && !withFirstEntry)
            continue;
        const int second = k == 1 ? 4 : (k <= 4 ? k - 1 : 5);
        entries.append(QString("%1#7,%1,A^9,%2,B").arg(k).arg(second));
        v.questionTexts.append(QString("Vraagtekst %1").arg(k));
        v.answerTexts.append(QString("Antwoordtekst %1").arg(k));
    }
    v.map = mr::readVersionMap(entries.join('|'));
    return v;
}

// The administration of that test: versions 7 and 9, every question closed, A in version 7 and B in version 9.
ScoreAdministration fiveQuestionAdministration()
{
    ScoreAdministration a = biologyAdministration();
    a.versionNames = {"Versie 1  (1-1-25)", "Versie 2  (1-1-25)"};
    a.answerKey =
        mr::readAnswerKey("7#0,A,1,0^0,A,1,0^0,A,1,0^0,A,1,0^0,A,1,0|9#0,B,1,0^0,B,1,0^0,B,1,0^0,B,1,0^0,B,1,0");
    a.questionCount = 5;
    return a;
}

// A pupil of that test who made the version at `versionPosition`, with points(r) on row r.
ScorePupil fiveQuestionPupil(const QString& name, int versionPosition, const std::function<int(int)>& points)
{
    ScorePupil pupil{name, "", "", versionPosition, 0, {}};
    for (int r = 0; r < 5; ++r)
        pupil.rows.append(closedRow(versionPosition == 0 ? "A" : "B", QString::number(points(r))));
    return pupil;
}

TEST_F(ReportPages, APupilsPointsForAQuestionComeFromTheRowHisVersionGivesIt)
{
    const ScoreAdministration a = fiveQuestionAdministration();
    const ScorePupil first = fiveQuestionPupil("Eerste", 0, [](int r) { return r + 1; });         // row r holds r + 1
    const ScorePupil second = fiveQuestionPupil("Tweede", 1, [](int r) { return 10 * (r + 1); }); // 10 (r + 1)
    for (bool withFirstEntry : {true, false}) {
        const QStringList lines =
            linesOf(reports::ScoresPerQuestionPage(a, {first, second}, fiveQuestionMap(withFirstEntry)));
        auto block = [&lines](int k) {
            return linesBetween(lines, QString("            <TD CLASS=\"vraagtitel\">Vraag %1</TD>").arg(k),
                                "  </TABLE>");
        };
        // Question 2 is found by its number, whether or not the map holds question 1.
        EXPECT_TRUE(block(2).contains("            <TD CLASS=\"vraagtekst\">Vraagtekst 2</TD>"));
        EXPECT_TRUE(block(2).contains("            <TD CLASS=\"cijferinfo\">2 </TD>"));  // his second row
        EXPECT_TRUE(block(2).contains("            <TD CLASS=\"cijferinfo\">10 </TD>")); // her first row
        if (withFirstEntry) {
            EXPECT_TRUE(block(1).contains("            <TD CLASS=\"cijferinfo\">40 </TD>"));     // her fourth row
            EXPECT_TRUE(block(1).contains("            <TD CLASS=\"vraagantwoord\">20,5</TD>")); // (1 + 40) / 2
        } else {
            // A question no version holds: no texts, no version rows, no points, no figures.
            EXPECT_TRUE(block(1).contains("            <TD CLASS=\"vraagtekst\"></TD>"));
            EXPECT_EQ(block(1).filter("            <TD CLASS=\"vraagantwoord\">-</TD>").size(), 4);
            EXPECT_EQ(block(1).filter("<TD CLASS=\"cijferinfo\"> </TD>").size(), 2);
            EXPECT_TRUE(block(1).filter("Versie 1  (1-1-25)</TD>").size() == 1); // the pupil's version column only
        }
    }
}

TEST_F(ReportPages, APupilWhoseVersionLacksTheQuestionIsLeftOutOfItsFigures)
{
    const ScorePupil first = fiveQuestionPupil("Eerste", 0, [](int) { return 3; });
    const ScorePupil second = fiveQuestionPupil("Tweede", 1, [](int) { return 1; });
    // Only version 1 asks key question 1: version 2 gives it no place, or a number that names none of its questions.
    constexpr qint64 max64 = std::numeric_limits<qint64>::max();
    const struct {
        const char* name;
        std::optional<qint64> number;
    } cases[] = {
        {"no place", std::nullopt},        {"number 0", 0},
        {"the lowest number", -max64 - 1}, {"a number beyond the version's questions", 6},
        {"the highest number", max64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports::VersionQuestions versions = fiveQuestionMap(true);
        if (c.number)
            versions.map.first().places.last().number = *c.number;
        else
            versions.map.first().places.removeLast();
        const QStringList lines =
            linesOf(reports::ScoresPerQuestionPage(fiveQuestionAdministration(), {first, second}, versions));
        const QStringList block =
            linesBetween(lines, "            <TD CLASS=\"vraagtitel\">Vraag 1</TD>", "  </TABLE>");
        EXPECT_EQ(figuresOfBlock(block), QStringList({"1", "3", "3", "3"}))
            << "maximum, average, lowest and highest of the first alone";
        EXPECT_EQ(block.filter("<TD CLASS=\"cijferinfo\">3 </TD>").size(), 1);
        EXPECT_EQ(block.filter("<TD CLASS=\"cijferinfo\"> </TD>").size(), 1) << "the second has no points for it";
    }
}

TEST_F(ReportPages, ScoresPerVraagOfAnImportedTestTellsWhenItsVersionsCannotBeRead)
{
    // No database is open.
    FakeScoreWindow window(biologyAdministration(), biologyPupils(), 2);
    dialogs.expectMessage()
        .textContains("De versies van de toets konden niet worden gelezen (fout 3420")
        .title("Merabel")
        .icon(plat::Icon::Critical);
    reports::PrintScoresPerVraag(window);
    EXPECT_TRUE(pageFiles().isEmpty());
    EXPECT_EQ(window.chosen, 2);
}

// ---- Tweede correctie ----

TEST_F(ReportPages, TweedeCorrectieWritesBlocksOfTwentyQuestionsAndAlwaysOne)
{
    struct Case {
        int n;
        QList<QPair<int, int>> blocks; // first and last question number of each block
    };
    const QList<Case> cases = {
        {0, {{1, 0}}},
        {20, {{1, 20}}},
        {21, {{1, 20}, {21, 21}}},
        {45, {{1, 20}, {21, 40}, {41, 45}}},
    };
    for (const Case& c : cases) {
        const QStringList lines = linesOf(reports::SecondCorrectionPage(closedTest(c.n), closedPupil(c.n)));
        EXPECT_EQ(lines.count("    </TABLE><BR><BR>"), c.blocks.size()) << c.n;
        qsizetype at = 0;
        for (const auto& [first, last] : c.blocks) {
            at = lines.indexOf("      <TD CLASS=\"numheader\">Bonus</TD>", at + 1);
            ASSERT_GE(at, 0) << c.n;
            QStringList numbers;
            for (int t = first; t <= last; ++t)
                numbers.append(QString("      <TD CLASS=\"vraagnummer\">%1</TD>").arg(t));
            EXPECT_EQ(lines.mid(at + 1, numbers.size() + 1), numbers + QStringList("    </TR>")) << c.n;
            // Every pupil's row holds the points of the block's questions.
            const qsizetype row = lines.indexOf("      <TD CLASS=\"naamentry\">Piet</TD>", at);
            EXPECT_EQ(
                lines.mid(row + 4, last - first + 2).count("      <TD CLASS=\"vraagscore\" ALIGN=\"left\">1</TD>"),
                last - first + 1);
        }
    }
}

TEST_F(ReportPages, TheNameAndNumberOfAPupilComeFromHisEntryText)
{
    struct Case {
        QString entry;
        QString name;
        QString number;
    };
    const QList<Case> cases = {
        {"[12] Jan de Vries", "Jan de Vries", "12"},
        {"Piet", "Piet", "&nbsp;"},
        {"[3] An  (3A)", "An  (3A)", "3"},
        {"[] Bo", "Bo", ""},
        {"Kees]", "", "Kees"},
    };
    for (const Case& c : cases) {
        const auto who = reports::SecondCorrectionPage::nameAndNumber(c.entry);
        EXPECT_EQ(who.name, c.name) << c.entry.toStdString();
        EXPECT_EQ(who.number, c.number) << c.entry.toStdString();
    }
}

} // namespace
