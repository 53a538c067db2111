#pragma once
// The overview of the run's selections, "Overzicht selecties": every selection by name with the expanded
// description of the chosen one, and three commands on it: "Bekijken" (the selection viewer), "Naam wijzigen" (the
// rename window) and "Bekijk in browser" (a page with all its questions). Each activation shows new selections, new
// names and dropped selections.
//
// The rename window "Selectie - Naam wijzigen" gives one selection a new name: any text that differs from the old
// one and that no other selection bears (compared as the windows that make selections compare names).
#include "platform/widgets/windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace plat {
class ItemList;
}

namespace zv {

class FrmSelectieOverzicht : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelectieOverzicht";
    FrmSelectieOverzicht();

    void lstSelecties_Click();
    void btBekijken_Click();
    void btNaamWijzigen_Click();
    void btBrowser_Click();

protected:
    void onLoad() override;
    void onActivate() override;

private:
    // The commands act on a chosen entry only.
    void commandsAvailable();

    QGroupBox* Frame1;
    QListWidget* lstSelecties;
    QPushButton* btBekijken;
    QPushButton* btNaamWijzigen;
    QPushButton* btBrowser;
    QLabel* Label2;
    QPlainTextEdit* txtOmschrijving;

    plat::ItemList* m_selections;
    bool m_firstActivation = true;
};

class FrmSelectieNaamWijzigen : public plat::Form {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmSelectieNaamWijzigen";
    FrmSelectieNaamWijzigen();

    // The selection to rename: its name now and its position in Selections.
    void SetName(const QString& name, int index);

    void txtNaam_Change();
    void btOK_Click();
    void btAnnuleren_Click();

protected:
    void onLoad() override;

private:
    QLabel* Label1;
    QLineEdit* txtNaam;
    QPushButton* btAnnuleren;
    QPushButton* btOK;

    QString m_oldName;
    int m_renameIndex = -1;
};

} // namespace zv
