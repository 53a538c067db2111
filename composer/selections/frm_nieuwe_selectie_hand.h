#pragma once
// The selection by hand "Nieuwe selectie - Handmatig": every question of a source selection as a pane with a check
// box, all ticked; the user unticks what is not wanted, or lets the window tick a chosen number of them at random,
// names the new selection, adds a remark if wanted, and adds it with "Maak Selectie". The selection viewer then
// shows it and this window closes.
//
// The panes belong to the source as it was when they were loaded (its position, name and questions): when an
// activation finds the source changed (a question saved or deleted meanwhile) or gone, the panes are loaded again,
// keeping the ticks of the questions still there; the new selection is built from the questions shown.
#include "platform/widgets/windows.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace plat {
class ItemList;
}

namespace zv {

class QuestionPanes;

class FrmNieuweSelectieHand : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmNieuweSelectieHand";
    FrmNieuweSelectieHand();

    void cmbBronSelectie_Click();
    void chkGeselecteerd_Click(int pane, bool on);
    void btSelecteerAlles_Click();
    void btSelecteerNiets_Click();
    void btSelecteerRandom_Click();
    void scrAantalRandom_Change();
    void txtSelectieNaam_Change();
    void btMaakSelectie_Click();
    void btDetails_Click(int pane);
    void btVoorbeeld_Click(int pane);
    void btAnnuleren_Click();

    void WerkKnoppenBij();

    // Read by tests.
    int SourceIndex() const { return m_sourceIndex; }
    int QuestionCount() const { return m_questionCount; }
    int CheckedCount() const { return m_checkedCount; }
    QuestionPanes* panes() const { return m_panes; }

protected:
    void onLoad() override;
    void onActivate() override;

private:
    // Loads the panes of Selections[SourceIndex]; keepTicks keeps the ticks of questions shown before.
    void LeesVragen(bool keepTicks = false);
    void VerversVraagteksten();
    void noPanes();
    void chainTabOrder();
    // The source as loaded differs from the selection at its position now (or that is gone).
    bool sourceChanged() const;
    void randomCaption();

    QLabel* lblVragenlijst;
    QComboBox* cmbBronSelectie;
    QLabel* lbl;
    QLineEdit* txtSelectieNaam;
    QPushButton* btAnnuleren;
    QPushButton* btMaakSelectie;
    QGroupBox* Frame1;
    QWidget* picVraagMask;
    QScrollBar* scrVraag;
    QLabel* Label1;
    QLineEdit* txtOpmerking;
    QGroupBox* Frame2;
    QPushButton* btSelecteerAlles;
    QPushButton* btSelecteerNiets;
    QPushButton* btSelecteerRandom;
    QScrollBar* scrAantalRandom;

    plat::ItemList* m_source;
    QuestionPanes* m_panes;
    int m_sourceIndex = -1;
    int m_questionCount = 0;
    int m_checkedCount = 0;
    QString m_randomCaptionBase;
    bool m_firstActivation = true;
    // The source as its panes were loaded.
    QString m_sourceName;
    QList<qint32> m_sourceIDs;
};

} // namespace zv
