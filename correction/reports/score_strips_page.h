#pragma once
// "Scorestrookjes": a strip per pupil to hand out, with a framed header (name, date, group, score out of the
// maximum, test with the pupil's version, grade) and a framed table of his questions in his version's order (the
// number, the correct answer, what he filled in, his points out of the question's maximum) in blocks of 15, closed
// by the bonus and his total.
#include "correction/reports/report_basis.h"

namespace mr::reports {

class ScoreStripsPage : public ReportPage {
public:
    ScoreStripsPage(ScoreAdministration administration, QList<ScorePupil> pupils);

    QString title() const override;

    // The label of a version on a strip: its name up to its first "(", without leading and trailing blanks (the
    // whole name, trimmed, when it holds no "(").
    static QString versionLabel(const QString& versionName);

protected:
    QList<StyleClass> styleClasses() const override;
    int styleIndent() const override { return 2; }
    void writeBody(common::html::Page& page) const override;

private:
    void writeStrip(common::html::Page& page, const ScorePupil& pupil) const;
    void writeQuestions(common::html::Page& page, const ScorePupil& pupil) const;

    ScoreAdministration m_administration;
    QList<ScorePupil> m_pupils;
};

} // namespace mr::reports
