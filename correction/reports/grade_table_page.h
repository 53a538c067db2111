#pragma once
// The page of the grade table calculator: every score from 0 to a maximum with its grade under three gradings,
// a lenient one (A), a strict one (C) and one halfway between them (B), in blocks of rows placed side by side.
#include "correction/reports/report_basis.h"

namespace mr::reports {

// The values of the calculator's boxes as its page reads them: the maximum a whole number, the rest as typed.
struct GradeTableValues {
    QString name; // the test's name, used in the title only
    qint16 maximum = 0;
    double lowestGrade = 0;
    double highestGrade = 0;
    double lowestScoreA = 0;
    double highestScoreA = 0;
    double lowestScoreC = 0;
    double highestScoreC = 0;
};

class GradeTablePage : public ReportPage {
public:
    explicit GradeTablePage(GradeTableValues values);

    QString title() const override;

    // The rows per block: 10 up to a maximum of 50; above it (maximum + 3) / 4 rounded to the nearest whole
    // number, a half to the even neighbour, so that the table has four blocks.
    static int rowsPerBlock(int maximum);

protected:
    QList<StyleClass> styleClasses() const override;
    int styleIndent() const override { return 0; }
    void writeBody(common::html::Page& page) const override;

private:
    GradeTableValues m_values;
};

// The grade of one score under one grading, as the calculator's page shows it: the lowest grade at or below the
// lowest score, else the highest grade at or above the highest score, else on the straight line between them
// (product before division), rounded to one decimal with halves upward; in the general number format.
QString CijferBijScore(qint16 score, double lowestScore, double highestScore, double lowestGrade, double highestGrade);

} // namespace mr::reports
