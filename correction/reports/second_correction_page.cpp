/*
 * Writes the second-correction grid: writeBody splits the answer key's questions into blocks of
 * questionsPerBlock and calls writeBlock for each. writeBlock writes a header row of question
 * numbers, then one row per pupil, splitting his entry text through nameAndNumber. Pupil rows are
 * read by key position, so the columns follow the answer key's order.
 */
#include "correction/reports/second_correction_page.h"

#include "platform/core/text.h"

namespace mr::reports {

namespace {

constexpr int questionsPerBlock = 20;

} // namespace

SecondCorrectionPage::SecondCorrectionPage(ScoreAdministration administration, QList<ScorePupil> pupils)
    : m_administration(std::move(administration)),
      m_pupils(std::move(pupils))
{
}

QString SecondCorrectionPage::title() const
{
    return QStringLiteral("Overzicht scores per leerling per vraag");
}

SecondCorrectionPage::NameAndNumber SecondCorrectionPage::nameAndNumber(const QString& entryText)
{
    const qsizetype close = entryText.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {entryText, QStringLiteral("&nbsp;")};
    // For "[12] Jan" close is 3 and open 0, giving number "12" and name "Jan"; with "  (4a)"
    // appended the name becomes "Jan  (4a)". A "]" at position 0, or one without a "[" before it,
    // leaves open at -1, so the number is all text before the "]", empty for position 0.
    const qsizetype open = close > 0 ? entryText.lastIndexOf(QLatin1Char('['), close - 1) : -1;
    return {plat::Trim(entryText.mid(entryText.lastIndexOf(QLatin1Char(']')) + 1)),
            entryText.mid(open + 1, close - open - 1)};
}

QList<StyleClass> SecondCorrectionPage::styleClasses() const
{
    return {
        {QStringLiteral("headertitel"), QStringLiteral("bold smaller arial"), QStringLiteral("left")},
        {QStringLiteral("headerinfo"), QStringLiteral("small arial"), QStringLiteral("left")},
        {QStringLiteral("cijfertitel"), QStringLiteral("bold smaller arial"), QStringLiteral("right")},
        {QStringLiteral("vraagnummer"), QStringLiteral("bold smaller arial"), QStringLiteral("center")},
        {QStringLiteral("vraagscore"), QStringLiteral("smaller arial"), QStringLiteral("center")},
        {QStringLiteral("naamheader"), QStringLiteral("bold smaller arial"), QStringLiteral("left")},
        {QStringLiteral("naamentry"), QStringLiteral("smaller arial"), QStringLiteral("left")},
        {QStringLiteral("numheader"), QStringLiteral("bold smaller arial"), QStringLiteral("right")},
        {QStringLiteral("numentry"), QStringLiteral("smaller arial"), QStringLiteral("right")},
    };
}

void SecondCorrectionPage::writeBody(common::html::Page& page) const
{
    writeOverviewHeader(page, title(), m_administration);
    const int n = m_administration.questionCount;
    // At least one block, even for a test without questions.
    int first = 0;
    // With 45 questions the blocks are 0 to 19, 20 to 39 and 40 to 44, the loop stopping once
    // first + 20 reaches 45; exactly 20 questions give one block. Without questions writeBlock
    // gets 0 and -1 and writes no question columns.
    for (;;) {
        writeBlock(page, first, qMin(first + questionsPerBlock - 1, n - 1));
        if (first + questionsPerBlock >= n)
            break;
        first += questionsPerBlock;
    }
}

void SecondCorrectionPage::writeBlock(common::html::Page& page, int first, int last) const
{
    page.line(QStringLiteral("  <TABLE WIDTH=\"100%\" BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"2\">"));
    page.line(QStringLiteral("    <TR>"));
    page.line(QStringLiteral("      <TD CLASS=\"naamheader\">Naam</TD>"));
    page.line(QStringLiteral("      <TD CLASS=\"numheader\">Nr.</TD>"));
    page.line(QStringLiteral("      <TD CLASS=\"numheader\">Score</TD>"));
    page.line(QStringLiteral("      <TD CLASS=\"numheader\">Bonus</TD>"));
    for (int t = first; t <= last; ++t)
        page.line(QStringLiteral("      <TD CLASS=\"vraagnummer\">") + QString::number(t + 1) +
                  QStringLiteral("</TD>"));
    page.line(QStringLiteral("    </TR>"));
    for (const ScorePupil& pupil : m_pupils) {
        const NameAndNumber who = nameAndNumber(pupil.entryText);
        page.line(QStringLiteral("    <TR>"));
        page.line(QStringLiteral("      <TD CLASS=\"naamentry\">") + who.name + QStringLiteral("</TD>"));
        page.line(QStringLiteral("      <TD CLASS=\"numentry\">") + who.number + QStringLiteral("</TD>"));
        page.line(QStringLiteral("      <TD CLASS=\"numentry\">") + QString::number(pupil.total) +
                  QStringLiteral("</TD>"));
        // Every row shows the same bonus, the administration's bonus text.
        page.line(QStringLiteral("      <TD CLASS=\"numentry\">") + m_administration.bonusScoreText +
                  QStringLiteral("</TD>"));
        // QList::value gives a default-constructed row when a pupil has fewer rows than the block
        // asks for, so no index falls outside his rows.
        for (int t = first; t <= last; ++t)
            page.line(QStringLiteral("      <TD CLASS=\"vraagscore\" ALIGN=\"left\">") + pupil.rows.value(t).points +
                      QStringLiteral("</TD>"));
        page.line(QStringLiteral("    </TR>"));
    }
    page.line(QStringLiteral("    </TABLE><BR><BR>"));
}

} // namespace mr::reports
