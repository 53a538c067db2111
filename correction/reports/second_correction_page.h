#pragma once
// "Tweede correctie" (titled "Overzicht scores per leerling per vraag"): for a second marker, the points of every
// pupil on every question as a grid, one row per pupil with his name, number, total and the bonus, one column per
// question of the answer key, in blocks of 20 questions. Only for a test without versions, so the columns are the
// answer key's questions in their order.
#include "correction/reports/report_basis.h"

namespace mr::reports {

class SecondCorrectionPage : public ReportPage {
public:
    SecondCorrectionPage(ScoreAdministration administration, QList<ScorePupil> pupils);

    QString title() const override;

    // A pupil's name and number from his entry text in the pupil list ("[12] Jan" or "Jan", for an individual
    // administration followed by "  (<group>)"): with a "]" the number is the text before the first "]" from
    // after the last "[" before it, the name the text after the last "]" without leading and trailing blanks;
    // without one the number is "&nbsp;" and the name the whole text.
    struct NameAndNumber {
        QString name;
        QString number;
    };
    static NameAndNumber nameAndNumber(const QString& entryText);

protected:
    QList<StyleClass> styleClasses() const override;
    int styleIndent() const override { return 2; }
    void writeBody(common::html::Page& page) const override;

private:
    void writeBlock(common::html::Page& page, int first, int last) const;

    ScoreAdministration m_administration;
    QList<ScorePupil> m_pupils;
};

} // namespace mr::reports
