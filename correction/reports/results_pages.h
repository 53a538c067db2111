#pragma once
// The two simplest reports of an administration: "Cijferberekening", the grade of every possible score under the
// grading line the window shows, and "Resultaten", the pupils with their score, their grade or both.
#include "correction/reports/report_basis.h"

namespace mr::reports {

// The title cell, test, group or pupil and date table that heads both pages.
void writeResultsHeader(common::html::Page& page, const QString& heading, const ScoreAdministration& administration);

// "Cijferberekening": the scores 0 .. maximum with their grades along the grading line, in blocks of rows placed
// side by side (10 rows up to a maximum of 50, else (maximum + 4) / 5 rounded).
class GradeCalculationPage : public ReportPage {
public:
    GradeCalculationPage(ScoreAdministration administration, qint16 maximum, GradingLine line);

    QString title() const override;
    // The rows per block for a maximum score.
    static int rowsPerBlock(int maximum);

protected:
    QList<StyleClass> styleClasses() const override;
    int styleIndent() const override { return 0; }
    void writeBody(common::html::Page& page) const override;

private:
    ScoreAdministration m_administration;
    qint16 m_maximum;
    GradingLine m_line;
};

// "Resultaten": one row per pupil with his entry text, when asked his score (score column first) and his grade.
class ResultsPage : public ReportPage {
public:
    ResultsPage(ScoreAdministration administration, QList<ScorePupil> pupils, bool grades, bool scores);

    QString title() const override;

protected:
    QList<StyleClass> styleClasses() const override;
    int styleIndent() const override { return 0; }
    void writeBody(common::html::Page& page) const override;

private:
    ScoreAdministration m_administration;
    QList<ScorePupil> m_pupils;
    bool m_grades;
    bool m_scores;
};

} // namespace mr::reports
