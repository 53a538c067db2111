#pragma once
// frmBeheer, "Beheer groepen en leerlingen": the groups of pupils and the pupils of each group. Groups are added,
// renamed and (when empty) deleted; pupils are added with a name and an optional number, changed, deleted and moved
// to another group through the main window's pop-up menu "Verplaatsen naar groep", which this window fills.
//
// The group box adds a new group or renames the chosen one, the pupil boxes add a pupil to the chosen group or
// change the pupil being edited; "Toevoegen" of each box is the window's Enter button while its box holds a usable
// name. Every character typed in the window passes through the accent composer.
#include "platform/widgets/windows.h"

#include <memory>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plat {
class ItemList;
}

namespace mr {

class ListMarks;

class FrmBeheer : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBeheer";

    FrmBeheer();
    ~FrmBeheer() override;

    // Moves the chosen pupils to group GroepID (called by the main window's pop-up menu); nothing when that is the
    // group they are in.
    void VerplaatsLeerlingen(qint32 GroepID);

    // The window's routines and handlers.
    void lstGroepen_Click();
    void lstLeerlingen_Click();
    void lstGroepen_DblClick();
    void lstLeerlingen_DblClick();
    void txtGroep_Change();
    void txtLeerling_Change();
    void btGroepOK_Click();
    void btLeerlingOK_Click();
    void btWijzigGroep_Click();
    void btVerwijderGroep_Click();
    void btWijzigLeerling_Click();
    void btVerwijderLeerling_Click();
    void btVerplaatsLeerling_Click();
    void btSluiten_Click();
    void WijzigGroep();
    void DelGroep();
    void WijzigLeerling();
    void DelLeerlingen();
    void EnableBeheerButtons();

    // The lists' adapters (read by tests).
    plat::ItemList* groups() const { return m_groups; }
    plat::ItemList* pupils() const { return m_pupils; }
    bool renamingGroup() const { return m_renamingGroup; }
    bool editingPupil() const { return m_editingPupil; }

protected:
    void onLoad() override;
    void onActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The group selection: what a change of the chosen group (or of its absence) does to the rest.
    void groupChosen();
    void emptyPupilBoxes();
    void setPupilBoxesEnabled(bool enabled);
    // Makes the button the Enter button when it is enabled; takes that role away when it is not.
    void applyDefaultRule(QPushButton* button, bool usable);
    void refillPupils();
    qint32 chosenGroupID() const;

    QGroupBox* frameGroep;
    QListWidget* lstGroepen;
    QPushButton* btWijzigGroep;
    QPushButton* btVerwijderGroep;
    QGroupBox* frameLeerling;
    QListWidget* lstLeerlingen;
    QPushButton* btWijzigLeerling;
    QPushButton* btVerwijderLeerling;
    QPushButton* btVerplaatsLeerling;
    QPushButton* btSluiten;
    QGroupBox* frmBewerkGroep;
    QLineEdit* txtGroep;
    QPushButton* btGroepOK;
    QGroupBox* frmBewerkLeerling;
    QLineEdit* txtLeerling;
    QLineEdit* txtLeerlingNummer;
    QPushButton* btLeerlingOK;

    plat::ItemList* m_groups;
    plat::ItemList* m_pupils;
    std::unique_ptr<ListMarks> m_marks;

    bool m_renamingGroup = false;
    qint32 m_renamingGroupID = 0;
    bool m_editingPupil = false;
    qint32 m_editingPupilID = 0;
    bool m_keepPupilEdit = false;
};

} // namespace mr
