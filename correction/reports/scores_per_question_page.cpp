/*
 * Builds the per-question report. The constructor indexes the answer key's versions by VersieID
 * and, for a test with versions, the first map entry of each key question number. writeBody then
 * writes the header and passes each key question to writeQuestion. writeQuestion gathers each
 * pupil's points through pupilPoints, which finds his row through his version's place in the map,
 * and derives the figures from them. It writes them as one framed table per question: question
 * data, figures and per-version places on the left, the pupil list on the right. The two hashes
 * are filled only in the constructor; every later method is const and only reads them.
 */
#include "correction/reports/scores_per_question_page.h"

#include "platform/core/text.h"

namespace mr::reports {

namespace {

// Character limits given to shortened for the question text and the answer text of a test with
// versions; a shortened result can be three characters longer, for its "...".
constexpr int questionTextLength = 120;
constexpr int answerTextLength = 80;

} // namespace

ScoresPerQuestionPage::ScoresPerQuestionPage(ScoreAdministration administration, QList<ScorePupil> pupils,
                                             VersionQuestions versions)
    : m_administration(std::move(administration)),
      m_pupils(std::move(pupils)),
      m_versions(std::move(versions))
{
    const AnswerKey& key = m_administration.answerKey;
    // Filled whether or not the test has versions; for a duplicated VersieID the later position
    // wins, as QHash::insert replaces an existing value.
    m_hasVersions = hasVersions(key);
    for (int versionPosition = 0; versionPosition < key.size(); ++versionPosition)
        m_versionPositionByID.insert(key.at(versionPosition).version, versionPosition);
    // Without versions m_entryByNumber stays empty, which is why writeQuestion asks mapEntry only
    // when the test has versions.
    if (!m_hasVersions)
        return;
    const VersionMap& map = m_versions.map;
    for (int e = 0; e < map.size(); ++e) {
        // The first entry of a number counts, as a lookup from the start of the map finds it.
        if (!m_entryByNumber.contains(map.at(e).keyNumber))
            m_entryByNumber.insert(map.at(e).keyNumber, e);
    }
}

QString ScoresPerQuestionPage::title() const
{
    return QStringLiteral("Scores per vraag");
}

QString ScoresPerQuestionPage::shortened(const QString& text, int length)
{
    // With length 10, "hello world again" is cut to "hello worl", then to "hello" at its blank,
    // giving "hello..."; a cut without a blank keeps all 10 characters, and one whose only blank
    // is its first character leaves just "...".
    if (text.size() <= length)
        return text;
    QString cut = text.left(length);
    const qsizetype blank = cut.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        cut.truncate(blank);
    return cut + QStringLiteral("...");
}

QList<StyleClass> ScoresPerQuestionPage::styleClasses() const
{
    return {
        {QStringLiteral("headertitel"), QStringLiteral("bold smaller arial"), QStringLiteral("left")},
        {QStringLiteral("headerinfo"), QStringLiteral("small arial"), QStringLiteral("left")},
        {QStringLiteral("vraagtitel"), QStringLiteral("bold small arial"), QStringLiteral("left")},
        {QStringLiteral("vraagtekst"), QStringLiteral("smaller arial"), QStringLiteral("left")},
        {QStringLiteral("vraagantwoord"), QStringLiteral("bold smaller arial"), QStringLiteral("left")},
        {QStringLiteral("vraagantwoordtekst"), QStringLiteral("italic smaller arial"), QStringLiteral("left")},
        {QStringLiteral("cijfertitel"), QStringLiteral("bold smaller arial"), QStringLiteral("right")},
        {QStringLiteral("cijfervraag"), QStringLiteral("bold smaller arial"), QStringLiteral("center")},
        {QStringLiteral("cijferinfo"), QStringLiteral("smaller arial"), QStringLiteral("center")},
    };
}

void ScoresPerQuestionPage::writeBody(common::html::Page& page) const
{
    writeOverviewHeader(page, QStringLiteral("Scores per vraag"), m_administration);
    // A questionCount of zero or below writes only the header.
    for (int k = 0; k < m_administration.questionCount; ++k)
        writeQuestion(page, k);
}

int ScoresPerQuestionPage::mapEntry(int k) const
{
    // Key question numbers count from 1 while k counts from 0, so k = 2 is looked up as number 3.
    return m_entryByNumber.value(k + 1, -1);
}

bool ScoresPerQuestionPage::pupilPoints(const ScorePupil& pupil, int k, int entry, QString* points) const
{
    // Without versions the pupil's rows follow the answer key, so row k is the question itself.
    qint64 row = k;
    if (m_hasVersions) {
        // With versions the row stays -1 unless the entry lists the pupil's version; the first
        // place with that version decides, and its number 3 gives row 2.
        row = -1;
        const QString& version = versionAt(m_administration.answerKey, pupil.versionPosition).version;
        if (entry >= 0) {
            for (const VersionPlace& place : m_versions.map.at(entry).places) {
                if (place.version == version) {
                    // A number below 1 names no question, as one beyond the pupil's rows does.
                    if (place.number >= 1)
                        row = place.number - 1;
                    break;
                }
            }
        }
    }
    // Both a missing place and a number beyond his rows end here, leaving *points untouched, so
    // the caller's text stays empty.
    if (row < 0 || row >= pupil.rows.size())
        return false;
    *points = pupil.rows.at(row).points;
    return true;
}

QString ScoresPerQuestionPage::maximumText(int k, int entry) const
{
    const AnswerKey& key = m_administration.answerKey;
    KeyQuestion question;
    if (!m_hasVersions) {
        // Without versions the maximum comes from key question k of the answer key's first
        // version.
        question = keyQuestion(versionAt(key, 0), k);
    } else {
        // The question as the first version of the map's entry numbers it.
        if (entry < 0 || m_versions.map.at(entry).places.isEmpty())
            return QStringLiteral("-");
        const VersionPlace& first = m_versions.map.at(entry).places.first();
        // The place's VersieID must name a version of the answer key and its number must fall
        // within that version's questions, otherwise the maximum reads "-".
        const int versionPosition = m_versionPositionByID.value(first.version, -1);
        if (versionPosition < 0 || first.number < 1 || first.number > key.at(versionPosition).questions.size())
            return QStringLiteral("-");
        question = key.at(versionPosition).questions.at(first.number - 1);
    }
    return plat::formatGeneral(double(questionMaximum(question)));
}

QString ScoresPerQuestionPage::versionName(const QString& versionID, int fallbackVersionPosition) const
{
    // An unknown VersieID falls back to the given position, and a position outside versionNames
    // gives an empty name, as QList::value returns a default value there.
    return m_administration.versionNames.value(m_versionPositionByID.value(versionID, fallbackVersionPosition));
}

void ScoresPerQuestionPage::writeQuestion(common::html::Page& page, int k) const
{
    // Without versions the entry is -1; pupilPoints and maximumText then ignore it and work in key
    // order.
    const int entry = m_hasVersions ? mapEntry(k) : -1;

    // The pupils' points for the question and the figures over those who have them.
    QStringList points;
    // One text per pupil in m_pupils' order, empty for a pupil without a row, so the pupil table
    // below can index it by the same position.
    points.reserve(m_pupils.size());
    int counted = 0;
    double sum = 0;
    double lowest = 0;
    double highest = 0;
    for (const ScorePupil& pupil : m_pupils) {
        QString text;
        if (pupilPoints(pupil, k, entry, &text)) {
            const double p = plat::Val(text);
            // The first counted pupil seeds both lowest and highest, so their starting zeros never
            // show; points "2", "4" and one pupil without a row give counted 2, sum 6, lowest 2,
            // highest 4 and an average from 3.
            if (counted == 0 || p < lowest)
                lowest = p;
            if (counted == 0 || p > highest)
                highest = p;
            sum += p;
            ++counted;
        }
        points.append(text);
    }
    const QString none = QStringLiteral("-");
    // Without a counted pupil the division is skipped and the average reads "-", as lowest and
    // highest do below.
    const QString average = counted ? plat::formatGeneral(roundToOneDecimal(sum / counted)) : none;

    page.line(QStringLiteral("  <TABLE WIDTH=\"100%\" BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"4\">"));
    page.line(QStringLiteral("    <TR>"));
    page.line(QStringLiteral("      <TD WIDTH=\"50%\" VALIGN=\"top\" ALIGN=\"left\">"));
    page.line(QStringLiteral("        <TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" WIDTH=\"100%\">"));
    writeInnerRow(page, {classCell(QStringLiteral("vraagtitel"), QStringLiteral("Vraag ") + QString::number(k + 1))});
    if (m_hasVersions) {
        // A missing entry, or text lists shorter than the map, give empty texts, since
        // QStringList::value returns an empty string out of range.
        const QString text = entry >= 0 ? m_versions.questionTexts.value(entry) : QString();
        const QString answer = entry >= 0 ? m_versions.answerTexts.value(entry) : QString();
        writeInnerRow(page, {classCell(QStringLiteral("vraagtekst"), shortened(text, questionTextLength))});
        writeInnerRow(page, {classCell(QStringLiteral("vraagantwoordtekst"), shortened(answer, answerTextLength))});
    } else {
        // Without versions the correct letters come from the first version; empty letters mark an
        // open question.
        const QString& letters = keyQuestion(versionAt(m_administration.answerKey, 0), k).correctLetters;
        writeInnerRow(page, {classCell(QStringLiteral("vraagantwoord"), letters.isEmpty()
                                                                            ? QStringLiteral("(open vraag)")
                                                                            : QStringLiteral("Antwoord: ") + letters)});
    }
    page.line(QStringLiteral("        </TABLE>"));
    page.line(QStringLiteral("        <HR>"));

    page.line(QStringLiteral("        <TABLE BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"0\">"));
    writeInnerRow(page, {classCell(QStringLiteral("vraagtitel"), QStringLiteral("Scoregegevens"))});
    // Each figure is a two-cell row: the label followed by " score", then the value.
    auto figure = [&page](const QString& label, const QString& value) {
        writeInnerRow(page, {classCell(QStringLiteral("vraagtekst"), label + QStringLiteral("&nbsp;score&nbsp;&nbsp;")),
                             classCell(QStringLiteral("vraagantwoord"), value)});
    };
    figure(QStringLiteral("Maximale"), maximumText(k, entry));
    figure(QStringLiteral("Gemiddelde"), average);
    figure(QStringLiteral("Laagste"), counted ? plat::formatGeneral(lowest) : none);
    figure(QStringLiteral("Hoogste"), counted ? plat::formatGeneral(highest) : none);

    // With versions the figures table is closed here and the per-version table opened, so the
    // single close after this branch ends whichever inner table is open last.
    if (m_hasVersions) {
        page.line(QStringLiteral("        </TABLE>"));
        page.line(QStringLiteral("        <HR>"));
        page.line(QStringLiteral("        <TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">"));
        writeInnerRow(
            page, {QStringLiteral("<TD COLSPAN=\"3\" CLASS=\"vraagtitel\">Vraagnummer en antwoord per versie</TD>")});
        writeInnerRow(page, {classCell(QStringLiteral("headertitel"), QStringLiteral("Versie&nbsp;&nbsp;&nbsp;")),
                             classCell(QStringLiteral("headertitel"), QStringLiteral("Vraagnr&nbsp;&nbsp;&nbsp;")),
                             classCell(QStringLiteral("headertitel"), QStringLiteral("Antwoord&nbsp;&nbsp;&nbsp;"))});
        // The places are copied so an absent entry can use an empty list; each row falls back to
        // the version name at the place's own index when its VersieID is unknown.
        const QList<VersionPlace> places = entry >= 0 ? m_versions.map.at(entry).places : QList<VersionPlace>();
        for (int v = 0; v < places.size(); ++v) {
            const VersionPlace& place = places.at(v);
            writeInnerRow(page, {classCell(QStringLiteral("vraagtekst"), versionName(place.version, v)),
                                 classCell(QStringLiteral("cijferinfo"), QString::number(place.number)),
                                 classCell(QStringLiteral("cijferinfo"),
                                           place.letters.isEmpty() ? QStringLiteral("(open)") : place.letters)});
        }
    }

    page.line(QStringLiteral("        </TABLE>"));
    page.line(QStringLiteral("      </TD>"));
    page.line(QStringLiteral("      <TD ALIGN=\"LEFT\" VALIGN=\"TOP\">"));
    page.line(QStringLiteral("        <TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">"));
    QStringList heads = {classCell(QStringLiteral("headertitel"), QStringLiteral("Naam&nbsp;&nbsp;&nbsp;")),
                         classCell(QStringLiteral("headertitel"), QStringLiteral("Score&nbsp;&nbsp;&nbsp;")),
                         classCell(QStringLiteral("headertitel"), QStringLiteral("Totaalscore&nbsp;&nbsp;&nbsp;"))};
    if (m_hasVersions)
        heads.append(classCell(QStringLiteral("headertitel"), QStringLiteral("Gemaakte versie&nbsp;&nbsp;&nbsp;")));
    writeInnerRow(page, heads);
    const QString pointsEnd = m_hasVersions ? QStringLiteral(" </TD>") : QStringLiteral("</TD>");
    for (int j = 0; j < m_pupils.size(); ++j) {
        const ScorePupil& pupil = m_pupils.at(j);
        // points.at(j) belongs to pupil j because both lists follow m_pupils' order.
        QStringList cells = {classCell(QStringLiteral("vraagtekst"), pupil.entryText),
                             QStringLiteral("<TD CLASS=\"cijferinfo\">") + points.at(j) + pointsEnd,
                             classCell(QStringLiteral("cijferinfo"), QString::number(pupil.total))};
        if (m_hasVersions)
            cells.append(
                classCell(QStringLiteral("cijferinfo"), m_administration.versionNames.value(pupil.versionPosition)));
        writeInnerRow(page, cells);
    }
    page.line(QStringLiteral("        </TABLE>"));
    page.line(QStringLiteral("      </TD>"));
    page.line(QStringLiteral("    </TR>"));
    page.line(QStringLiteral("  </TABLE>"));
    page.line(QStringLiteral("  <BR><BR>"));
}

} // namespace mr::reports
