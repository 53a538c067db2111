/*
 * Builds the bodies of "Cijferberekening" and "Resultaten" on ReportPage's frame. Each page holds
 * the administration record, and Resultaten also holds pupil records read beforehand. From these
 * it builds its title, its style classes and its body, with writeResultsHeader heading both. The
 * grade page runs computeGrade over every score from 0 to its maximum, laid out in
 * writeScoreTable's blocks. The results page prints the window's label texts as they were read, so
 * no score or grade is recomputed.
 */
#include "correction/reports/results_pages.h"

#include "platform/core/text.h"

namespace mr::reports {

namespace {

const QList<StyleClass>& titleClasses()
{
    // Built once and appended to both pages' own classes, so "titel" and "titelb" are defined the
    // same way on each.
    static const QList<StyleClass> classes = {
        {QStringLiteral("titel"), QStringLiteral("small arial"), QStringLiteral("left")},
        {QStringLiteral("titelb"), QStringLiteral("bold small arial"), QStringLiteral("left")},
    };
    return classes;
}

} // namespace

void writeResultsHeader(common::html::Page& page, const QString& heading, const ScoreAdministration& administration)
{
    auto row = [&page](const QString& name, const QString& value) {
        page.line(QStringLiteral("  <TR>"));
        page.line(QStringLiteral("    <TD CLASS=\"titelb\">") + name + QStringLiteral("</TD>"));
        page.line(QStringLiteral("    <TD CLASS=\"titel\">") + value + QStringLiteral("</TD>"));
        page.line(QStringLiteral("  </TR>"));
    };
    page.line(QStringLiteral("<TABLE BORDER=\"0\">"));
    page.line(QStringLiteral("  <TR>"));
    page.line(QStringLiteral("    <TD CLASS=\"titelb\" COLSPAN=\"2\">") + heading + QStringLiteral("</TD>"));
    page.line(QStringLiteral("  </TR>"));
    row(QStringLiteral("Toets"), administration.testName);
    if (administration.groupAdministration)
        row(QStringLiteral("Groep"), administration.groupName);
    else
        row(QStringLiteral("Leerling"), administration.pupilText);
    // The date is joined with a bare "-"; the overview header elsewhere uses " - ".
    row(QStringLiteral("Datum"), dateText(administration, QStringLiteral("-")));
    page.line(QStringLiteral("</TABLE>"));
}

// ---- Cijferberekening ----

GradeCalculationPage::GradeCalculationPage(ScoreAdministration administration, qint16 maximum, GradingLine line)
    : m_administration(std::move(administration)),
      m_maximum(maximum),
      m_line(line)
{
}

QString GradeCalculationPage::title() const
{
    return administrationTitle(QStringLiteral("Cijferberekening toets '"), m_administration);
}

int GradeCalculationPage::rowsPerBlock(int maximum)
{
    // Up to 50, ten rows per block: a maximum of 50 gives 51 scores, so five full blocks and one
    // block holding score 50.
    if (maximum <= 50)
        return 10;
    // (maximum + 4) / 5 rounded to the nearest whole number; a fifth never ends in a half.
    const int quotient = (maximum + 4) / 5;
    // A remainder of 3 or 4 is a fraction of .6 or .8, which rounds up; 1 or 2 rounds down.
    // Maximum 54: 58 / 5 = 11 remainder 3 gives 12 rows. Maximum 53: 57 / 5 = 11 remainder 2 gives
    // 11 rows.
    return (maximum + 4) % 5 >= 3 ? quotient + 1 : quotient;
}

QList<StyleClass> GradeCalculationPage::styleClasses() const
{
    // The page's own classes come first, then the shared title classes.
    return QList<StyleClass>{
               {QStringLiteral("cijfer"), QStringLiteral("smaller arial"), QStringLiteral("center")},
               {QStringLiteral("cijferb"), QStringLiteral("bold smaller arial"), QStringLiteral("center")},
           } +
           titleClasses();
}

void GradeCalculationPage::writeBody(common::html::Page& page) const
{
    writeResultsHeader(page, QStringLiteral("Cijferberekening"), m_administration);
    page.line(QStringLiteral("<BR>"));
    page.line(QStringLiteral("<BR>"));
    page.line(QStringLiteral("<HR>"));
    // The cell padding is 0, and the Score/Cijfer heading row is repeated at the top of every
    // block.
    writeScoreTable(
        page, m_maximum, rowsPerBlock(m_maximum), 0,
        {QStringLiteral("      <TR>"), QStringLiteral("        <TD CLASS=\"cijferb\">&nbsp;Score&nbsp;</TD>"),
         QStringLiteral("        <TD CLASS=\"cijferb\">&nbsp;Cijfer&nbsp;</TD>"), QStringLiteral("      </TR>")},
        [&page, this](int score) {
            page.line(QStringLiteral("      <TR>"));
            page.line(QStringLiteral("        <TD CLASS=\"cijfer\">") + QString::number(score) +
                      QStringLiteral("</TD>"));
            page.line(QStringLiteral("        <TD CLASS=\"cijfer\">") +
                      plat::formatGeneral(computeGrade(qint16(score), m_line)) + QStringLiteral("</TD>"));
            page.line(QStringLiteral("      </TR>"));
        });
}

// ---- Resultaten ----

ResultsPage::ResultsPage(ScoreAdministration administration, QList<ScorePupil> pupils, bool grades, bool scores)
    : m_administration(std::move(administration)),
      m_pupils(std::move(pupils)),
      m_grades(grades),
      m_scores(scores)
{
}

QString ResultsPage::title() const
{
    return administrationTitle(QStringLiteral("Resultaten toets '"), m_administration);
}

QList<StyleClass> ResultsPage::styleClasses() const
{
    return QList<StyleClass>{
               {QStringLiteral("naam"), QStringLiteral("bold smaller arial"), QStringLiteral("left")},
               {QStringLiteral("cijfer"), QStringLiteral("smaller arial"), QStringLiteral("center")},
               {QStringLiteral("score"), QStringLiteral("smaller arial"), QStringLiteral("center")},
           } +
           titleClasses();
}

void ResultsPage::writeBody(common::html::Page& page) const
{
    writeResultsHeader(page, QStringLiteral("Resultaten"), m_administration);
    page.line(QStringLiteral("<HR>"));
    page.line(QStringLiteral("<TABLE BORDER=\"0\" CELLSPACING=\"3\">"));
    page.line(QStringLiteral("  <TR>"));
    page.line(QStringLiteral("    <TD CLASS=\"titel\">Naam</TD>"));
    // The score column always comes before the grade column, although the constructor takes grades
    // before scores.
    if (m_scores)
        page.line(QStringLiteral("    <TD CLASS=\"titel\">&nbsp;Score&nbsp;</TD>"));
    if (m_grades)
        page.line(QStringLiteral("    <TD CLASS=\"titel\">&nbsp;Cijfer&nbsp;</TD>"));
    page.line(QStringLiteral("  </TR>"));
    // Each cell spans three lines: opening tag, indented text, closing tag.
    auto cell = [&page](const QString& style, const QString& text) {
        page.line(QStringLiteral("    <TD CLASS=\"") + style + QStringLiteral("\">"));
        page.line(QStringLiteral("      ") + text);
        page.line(QStringLiteral("    </TD>"));
    };
    for (const ScorePupil& pupil : m_pupils) {
        page.line(QStringLiteral("  <TR>"));
        // A non-breaking space after the name keeps it apart from the next column.
        cell(QStringLiteral("naam"), pupil.entryText + QStringLiteral("&nbsp;"));
        if (m_scores)
            cell(QStringLiteral("score"), pupil.scoreText);
        if (m_grades)
            cell(QStringLiteral("cijfer"), pupil.gradeText);
        page.line(QStringLiteral("  </TR>"));
    }
    page.line(QStringLiteral("</TABLE>"));
    page.line(QStringLiteral("<HR>"));
}

} // namespace mr::reports
