/*
 * Computes and writes the grade table page. It provides GradeTablePage's title, style classes and
 * body, and the grade text for one score, CijferBijScore. writeBody derives grading B's two scores
 * as the means of A's and C's. It then lets writeScoreTable walk the scores, calling back for each
 * row with the score and its three grades. rowsPerBlock sets how many rows each block of the table
 * holds.
 */
#include "correction/reports/grade_table_page.h"

#include "platform/core/text.h"

namespace mr::reports {

QString CijferBijScore(qint16 score, double lowestScore, double highestScore, double lowestGrade, double highestGrade)
{
    // calculatorGrade computes the number; this function only formats it in the general number
    // format.
    return plat::formatGeneral(calculatorGrade(score, lowestScore, highestScore, lowestGrade, highestGrade));
}

GradeTablePage::GradeTablePage(GradeTableValues values) : m_values(std::move(values)) {}

QString GradeTablePage::title() const
{
    return QStringLiteral("Cijferberekening voor '") + m_values.name + QStringLiteral("'");
}

int GradeTablePage::rowsPerBlock(int maximum)
{
    // A maximum of 50 or less, including a negative one, gives blocks of 10 rows.
    if (maximum <= 50)
        return 10;
    // (maximum + 3) / 4 rounded, a half (a remainder of 2) to the even neighbour.
    const int quotient = (maximum + 3) / 4;
    const int remainder = (maximum + 3) % 4;
    if (remainder < 2)
        return quotient;
    if (remainder > 2)
        return quotient + 1;
    return quotient % 2 == 0 ? quotient : quotient + 1;
}

QList<StyleClass> GradeTablePage::styleClasses() const
{
    // titel and titelb are not used on this page; its style sheet is the score window's.
    return {
        {QStringLiteral("cijfer"), QStringLiteral("smaller arial"), QStringLiteral("center")},
        {QStringLiteral("cijferb"), QStringLiteral("bold smaller arial"), QStringLiteral("center")},
        {QStringLiteral("titel"), QStringLiteral("small arial"), QStringLiteral("left")},
        {QStringLiteral("titelb"), QStringLiteral("bold small arial"), QStringLiteral("left")},
    };
}

void GradeTablePage::writeBody(common::html::Page& page) const
{
    const GradeTableValues& v = m_values;
    // B lies halfway between A and C.
    const double lowestScoreB = (v.lowestScoreC + v.lowestScoreA) / 2;
    const double highestScoreB = (v.highestScoreA + v.highestScoreC) / 2;

    page.line(QStringLiteral("<H2>") + title() + QStringLiteral("</H2>"));
    const QStringList heading = {
        QStringLiteral("      <TR>"),
        QStringLiteral("        <TD ROWSPAN=\"2\" VALIGN=\"top\" CLASS=\"cijferb\">&nbsp;Score&nbsp;</TD>"),
        QStringLiteral("        <TD COLSPAN=\"3\" CLASS=\"cijferb\">&nbsp;Cijfer&nbsp;</TD>"),
        QStringLiteral("      </TR>"),
        QStringLiteral("      <TR>"),
        QStringLiteral("        <TD CLASS=\"cijferb\">&nbsp;A&nbsp;</TD>"),
        QStringLiteral("        <TD CLASS=\"cijferb\">&nbsp;B&nbsp;</TD>"),
        QStringLiteral("        <TD CLASS=\"cijferb\">&nbsp;C&nbsp;</TD>"),
        QStringLiteral("      </TR>"),
    };
    // Each callback gets one score, narrowed to qint16. The maximum is itself a qint16, so the
    // narrowing fits.
    writeScoreTable(page, v.maximum, rowsPerBlock(v.maximum), 1, heading, [&](int score) {
        const qint16 s = qint16(score);
        // Writes one grade cell. It is called for A, B and C in that order to match the heading's
        // columns.
        auto grade = [&page, s, &v](double lowest, double highest) {
            page.line(QStringLiteral("        <TD CLASS=\"cijfer\">&nbsp;") +
                      CijferBijScore(s, lowest, highest, v.lowestGrade, v.highestGrade) +
                      QStringLiteral("&nbsp;</TD>"));
        };
        page.line(QStringLiteral("      <TR>"));
        // The score cell has no &nbsp; padding, unlike the grade cells.
        page.line(QStringLiteral("        <TD CLASS=\"cijfer\">") + QString::number(score) + QStringLiteral("</TD>"));
        grade(v.lowestScoreA, v.highestScoreA);
        grade(lowestScoreB, highestScoreB);
        grade(v.lowestScoreC, v.highestScoreC);
        page.line(QStringLiteral("      </TR>"));
    });
}

} // namespace mr::reports
