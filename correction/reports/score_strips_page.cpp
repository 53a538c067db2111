/*
 * Writes "Scorestrookjes": one strip per pupil record, in list order. Each strip has a header
 * table (name, date, group, score, test with version, grade) and a question table in blocks of
 * fifteen questions, closed by a bonus and a total column. Key answers and maxima come from the
 * administration's answerKey for the pupil's version position. Answers, points, score and grade
 * are the texts the window showed for him. scoreBefore and scoreAfter split lblScore's
 * "score/maximum" text.
 */
#include "correction/reports/score_strips_page.h"

#include "platform/core/text.h"

namespace mr::reports {

namespace {

// With a 10% label column and 6% per question, fifteen questions fill the remaining 90% of a
// block.
constexpr int questionsPerBlock = 15;

// The parts of lblScore's text before and after its "/" (the whole text and nothing without one).
QString scoreBefore(const QString& scoreText)
{
    const qsizetype slash = scoreText.indexOf(QLatin1Char('/'));
    // "17/25" gives "17" here and "25" from scoreAfter; only the first "/" counts.
    return slash < 0 ? scoreText : scoreText.left(slash);
}

QString scoreAfter(const QString& scoreText)
{
    const qsizetype slash = scoreText.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : scoreText.mid(slash + 1);
}

// One column of four stacked cells.
void writeColumn(common::html::Page& page, const QString& width, const QStringList& cells)
{
    page.line(QStringLiteral("            <TD ALIGN=\"center\" WIDTH=\"") + width + QStringLiteral("\">"));
    page.line(QStringLiteral("              <TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\">"));
    // Each cell string is already a complete <TD>; wrapping each in its own <TR> stacks them into
    // one column.
    for (const QString& cell : cells)
        page.line(QStringLiteral("                <TR>") + cell + QStringLiteral("</TR>"));
    page.line(QStringLiteral("              </TABLE>"));
    page.line(QStringLiteral("            </TD>"));
}

} // namespace

ScoreStripsPage::ScoreStripsPage(ScoreAdministration administration, QList<ScorePupil> pupils)
    : m_administration(std::move(administration)),
      m_pupils(std::move(pupils))
{
}

QString ScoreStripsPage::title() const
{
    return administrationTitle(QStringLiteral("Scorestrookjes toets '"), m_administration);
}

QString ScoreStripsPage::versionLabel(const QString& versionName)
{
    const qsizetype bracket = versionName.indexOf(QLatin1Char('('));
    // "Versie A (12 vragen)" gives "Versie A"; a name without "(" is only trimmed.
    return plat::Trim(bracket < 0 ? versionName : versionName.left(bracket));
}

QList<StyleClass> ScoreStripsPage::styleClasses() const
{
    return {
        {QStringLiteral("headertitel"), QStringLiteral("bold smaller arial"), QStringLiteral("left")},
        {QStringLiteral("headerinfo"), QStringLiteral("small arial"), QStringLiteral("left")},
        {QStringLiteral("cijfertitel"), QStringLiteral("bold smaller arial"), QStringLiteral("right")},
        {QStringLiteral("cijfervraag"), QStringLiteral("bold smaller arial"), QStringLiteral("center")},
        {QStringLiteral("cijferinfo"), QStringLiteral("smaller arial"), QStringLiteral("center")},
    };
}

void ScoreStripsPage::writeBody(common::html::Page& page) const
{
    for (const ScorePupil& pupil : m_pupils)
        writeStrip(page, pupil);
}

void ScoreStripsPage::writeStrip(common::html::Page& page, const ScorePupil& pupil) const
{
    const ScoreAdministration& a = m_administration;
    // Three breaks come before every strip, the first one included.
    for (int i = 0; i < 3; ++i)
        page.line(QStringLiteral("  <BR>"));
    page.line(QStringLiteral("  <TABLE BORDER=\"1\" CELLPADDING=\"0\" CELLSPACING=\"0\" WIDTH=\"100%\">"));
    page.line(QStringLiteral("    <TR>"));
    page.line(QStringLiteral("      <TD>"));
    page.line(QStringLiteral("        <TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" WIDTH=\"100%\">"));
    writeInnerRow(
        page, {QStringLiteral("<TD WIDTH=\"10%\" CLASS=\"headertitel\">Naam</TD>"),
               QStringLiteral("<TD WIDTH=\"65%\" CLASS=\"headerinfo\">") + pupil.entryText + QStringLiteral("</TD>"),
               QStringLiteral("<TD WIDTH=\"10%\" CLASS=\"headertitel\">Datum</TD>"),
               QStringLiteral("<TD WIDTH=\"15%\" ALIGN=\"right\" CLASS=\"headerinfo\">") +
                   dateText(a, QStringLiteral(" - ")) + QStringLiteral("</TD>")});
    const QString score = QStringLiteral("<TD CLASS=\"headertitel\">Score</TD>");
    const QString scoreValue = QStringLiteral("<TD ALIGN=\"right\" CLASS=\"headerinfo\">") +
                               scoreBefore(pupil.scoreText) + QStringLiteral(" uit ") + scoreAfter(pupil.scoreText) +
                               QStringLiteral("</TD>");
    // For an individual administration the group cells are blanks, so Score and its value stay in
    // the third and fourth columns.
    if (a.groupAdministration)
        writeInnerRow(page, {classCell(QStringLiteral("headertitel"), QStringLiteral("Groep")),
                             classCell(QStringLiteral("headerinfo"), a.groupName), score, scoreValue});
    else
        writeInnerRow(page, {classCell(QStringLiteral("headertitel"), QStringLiteral("&nbsp;")),
                             classCell(QStringLiteral("headerinfo"), QStringLiteral("&nbsp;")), score, scoreValue});
    QString test = a.testName;
    // A test without versions has the single entry "<geen versies>", so no label is added. A
    // version position outside the list yields an empty QString through value().
    if (a.versionNames.size() > 1)
        test += QStringLiteral(" (") + versionLabel(a.versionNames.value(pupil.versionPosition)) + QStringLiteral(")");
    writeInnerRow(page, {classCell(QStringLiteral("headertitel"), QStringLiteral("Toets")),
                         classCell(QStringLiteral("headerinfo"), test),
                         classCell(QStringLiteral("headertitel"), QStringLiteral("Cijfer")),
                         QStringLiteral("<TD ALIGN=\"right\" CLASS=\"headerinfo\"><B>") + pupil.gradeText +
                             QStringLiteral("</B></TD>")});
    page.line(QStringLiteral("        </TABLE>"));
    page.line(QStringLiteral("      </TD>"));
    page.line(QStringLiteral("    </TR>"));
    page.line(QStringLiteral("  </TABLE>"));
    page.line(QStringLiteral("  <BR>"));
    writeQuestions(page, pupil);
}

void ScoreStripsPage::writeQuestions(common::html::Page& page, const ScorePupil& pupil) const
{
    // qMax keeps a negative count from reaching the loop; n = 0 still writes one block holding
    // only bonus and total.
    const int n = qMax(m_administration.questionCount, 0);
    const KeyVersion& version = versionAt(m_administration.answerKey, pupil.versionPosition);
    const QString info = QStringLiteral("cijferinfo");
    page.line(QStringLiteral("  <TABLE BORDER=\"1\" CELLPADDING=\"0\" CELLSPACING=\"0\" WIDTH=\"100%\">"));
    page.line(QStringLiteral("    <TR>"));
    page.line(QStringLiteral("      <TD>"));
    // The loop runs one step past the last question: step n writes the bonus and total columns.
    // Example with n = 20: blocks open at 0 and 15, and the first closes after 14 with a rule.
    // Step 20 opens no new block and writes bonus, total and a filler of 15 - 20 % 15 = 10%.
    for (int i = 0; i <= n; ++i) {
        if (i % questionsPerBlock == 0) {
            page.line(
                QStringLiteral("        <TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" WIDTH=\"100%\">"));
            page.line(QStringLiteral("          <TR>"));
            writeColumn(page, QStringLiteral("10%"),
                        {classCell(QStringLiteral("cijfertitel"), QStringLiteral("Vraag")),
                         classCell(QStringLiteral("cijfertitel"), QStringLiteral("Antwoord")),
                         classCell(QStringLiteral("cijfertitel"), QStringLiteral("Ingevuld")),
                         classCell(QStringLiteral("cijfertitel"), QStringLiteral("Score"))});
        }
        if (i < n) {
            // value() gives a default row (closed, empty answer and points) when the record has
            // fewer than n rows.
            const ScoreRow row = pupil.rows.value(i);
            const KeyQuestion& question = keyQuestion(version, i);
            const QString number = classCell(QStringLiteral("cijfervraag"), QString::number(i + 1));
            // A closed question shows its key letters, the answer or "-" when empty, and the
            // points over the question's maximum.
            if (!row.open) {
                writeColumn(page, QStringLiteral("6%"),
                            {number, classCell(info, question.correctLetters),
                             classCell(info, row.answer.isEmpty() ? QStringLiteral("-") : row.answer),
                             classCell(info, QStringLiteral("<B>") + row.points + QStringLiteral("</B>/") +
                                                 plat::formatGeneral(double(questionMaximum(question))))});
            } else {
                // A question the version does not list has no maximum to show.
                const QString maximum = i < version.questions.size() ? QString::number(question.normPos) : QString();
                // An open question shows "open" and a blank in place of key and answer.
                writeColumn(page, QStringLiteral("6%"),
                            {number, classCell(info, QStringLiteral("open")), classCell(info, QStringLiteral("&nbsp;")),
                             classCell(info, QStringLiteral("<B>") + row.points + QStringLiteral("</B>/") + maximum)});
            }
            if ((i + 1) % questionsPerBlock == 0) {
                page.line(QStringLiteral("          </TR>"));
                page.line(QStringLiteral("        </TABLE>"));
                // The rule between blocks appears only when more questions follow. With n = 15,
                // the block closes after 14 without a rule, and step 15 opens a new block for
                // bonus and total.
                if (i < n - 1)
                    page.line(QStringLiteral("        <HR>"));
            }
        } else {
            const QString empty = classCell(info, QStringLiteral("&nbsp;"));
            writeColumn(page, QStringLiteral("6%"),
                        {classCell(info, QStringLiteral("bonus")), empty, empty,
                         classCell(QStringLiteral("cijfervraag"), m_administration.bonusScoreText)});
            writeColumn(page, QStringLiteral("6%"),
                        {classCell(QStringLiteral("cijfertitel"), QStringLiteral("totaal")), empty, empty,
                         classCell(QStringLiteral("cijfervraag"), scoreBefore(pupil.scoreText))});
            // The filler width shrinks as the last block fills: 15 - n % 15, for example 15% when
            // n is a multiple of 15.
            page.line(QStringLiteral("            <TD WIDTH=\"") + QString::number(15 - n % questionsPerBlock) +
                      QStringLiteral("%\">&nbsp;</TD>"));
            page.line(QStringLiteral("          </TR>"));
            page.line(QStringLiteral("        </TABLE>"));
        }
    }
    page.line(QStringLiteral("      </TD>"));
    page.line(QStringLiteral("    </TR>"));
    page.line(QStringLiteral("  </TABLE>"));
    page.line(QStringLiteral("  <BR>"));
    page.line(QStringLiteral("  <BR>"));
}

} // namespace mr::reports
