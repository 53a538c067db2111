#pragma once
// frmPrintSettings ("Toets afdrukken"): the modal choice between the test and its answer sheet, and for the
// answer sheet whether it shows the question texts, the pictures and the remarks. "OK" hands the choice to the
// versions window (PrintMode) and remembers it for the rest of the run (LastPrintMode), from which the next dialog
// starts; "Annuleren" (or Escape) hands over 0.
#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace zv {

class FrmPrintSettings : public QDialog {
    Q_OBJECT
public:
    // printMode and printNumber receive the choice (the versions window's PrintMode and PrintNumber).
    FrmPrintSettings(qint16& printMode, qint16& printNumber, QWidget* parent = nullptr);

    void optToets_Click();
    void optAntwoordBlad_Click();
    void btOK_Click();
    void btAnnuleren_Click();

    // Shows a new dialog modally and returns when it has closed; printMode is then set.
    static void ask(qint16& printMode, qint16& printNumber, QWidget* parent = nullptr);
    // How ask() runs the dialog: exec() unless a test installs a runner that drives the controls itself (and
    // ends by pressing OK or Annuleren). An empty function restores exec().
    static void setModalRunner(std::function<void(FrmPrintSettings&)> runner);

    QRadioButton* optToets;
    QRadioButton* optAntwoordBlad;
    QCheckBox* chkVraagTekst;
    QCheckBox* chkAfbeeldingen;
    QCheckBox* chkOpmerking;
    QPushButton* btAnnuleren;
    QPushButton* btOK;

protected:
    void reject() override;

private:
    void enableBoxes(bool enabled);

    qint16& m_printMode;
    qint16& m_printNumber;
};

} // namespace zv
