#pragma once
// "Cijfers berekenen": which grade every possible score of a test would give under three gradings at once, before
// or without any administration. The teacher types a name and a maximum score, the lowest and highest grade, and
// for a lenient grading (A) and a strict one (C) the scores at which those grades are given; "Berekening
// afdrukken" writes the table of all scores with their grades under A, C and B (halfway between them) as a page
// and shows it in the browser. The window uses no database and keeps nothing: closing it forgets its values.
//
// Every text is accepted as typed and only read, as the number it begins with, when the page is made; a maximum
// that does not fit -32768 .. 32767 is refused with a message.
#include "correction/reports/grade_table_page.h"
#include "platform/widgets/windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mr::reports {

class FrmBerekenCijfers : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBerekenCijfers";
    FrmBerekenCijfers();

    // Writes and shows the page of the values in the boxes.
    void PrintBerekening();

    void btAfdrukken_Click();
    void btAnnuleren_Click();
    void txtMaxScore_LostFocus();

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The values the page is made of; false (and nothing in *values) when the maximum does not fit 16 bits.
    bool readValues(GradeTableValues* values) const;

    QGroupBox* Frame3;
    QLineEdit* txtNaam;
    QLineEdit* txtMaxScore;
    QLineEdit* txtLaagsteCijfer;
    QLineEdit* txtHoogsteCijfer;
    QGroupBox* Frame2;
    QLineEdit* txtLaagsteScoreA;
    QLineEdit* txtHoogsteScoreA;
    QGroupBox* Frame1;
    QLineEdit* txtLaagsteScoreC;
    QLineEdit* txtHoogsteScoreC;
    QPushButton* btAfdrukken;
    QPushButton* btAnnuleren;
    QList<QLineEdit*> m_boxes; // the eight boxes, whose whole text is selected when they get the focus
};

// Registers the window under its name, so that the main window's "Cijfers berekenen" opens it.
void registerReportWindows();

} // namespace mr::reports
