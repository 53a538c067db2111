#pragma once
// frmMR: MR's main window. It holds every other MR window as a child window, carries the menus with the database
// commands (choose, new empty database, backup, end), the three management areas that never stand open together
// (groups and pupils; tests; scores), the grade calculator, the information and options windows and the window
// list, and a hidden menu with two pop-up menus that other windows show: "Verplaatsen naar groep" (the groups
// window fills it) and "Afdrukken" (the score-entry window's reports).
//
// Windows come with their libraries and register by name (apps/mr); a menu item whose window is not registered
// stays disabled. The main window names them by their Name; they reach it only through MainMenus.
#include "correction/shell/main_menus.h"
#include "platform/widgets/windows.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace mr {

class FrmMR : public plat::MdiMainWindow, public MainMenus {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmMR";

    FrmMR();
    ~FrmMR() override;

    // Chooses, checks and opens the database. Initial (the first activation): the path of mr.ini is tried first,
    // without a dialog. Otherwise (the menu) the database is closed and the dialog shown at once; cancelling opens
    // the previous database again.
    void SelecteerDB(bool Initial);

    // Makes a new empty database from the template mr.dll under a name the user chooses; DBName receives it
    // (DatabasePath when cancelled). 0, 32755 (cancelled) or the number of a failure that has been reported. When
    // DBName is the database in use, that database is replaced by an empty one and opened again here.
    int NieuweDB(QString& DBName);

    // The first activation's work (runs once): the database choice, then the start-up logo.
    void runFirstActivation();
    bool FirstActivation() const { return m_firstActivation; }
    // Whether the first activation starts by itself when the window becomes active (tests run it themselves).
    static void setStartOnActivation(bool on);

    // A menu item or menu title by its name (tests and other windows drive the menus).
    QAction* menuAction(const QString& objectName) const override;
    // The window list ("Actieve schermen") and the two pop-up menus of the hidden "<Context>" menu.
    QMenu* windowListMenu() const { return m_menuSchermen; }
    QMenu* menuVerplaatsLeerling() const override { return m_menuVerplaatsLeerling; }
    QMenu* menuAfdrukken() const override { return m_menuAfdrukken; }

    // The item array menuVerplaatsGroep of "Verplaatsen naar groep" (MainMenus).
    int menuVerplaatsGroepCount() const override { return int(m_menuVerplaatsGroep.size()); }
    QAction* menuVerplaatsGroep(int index) const override;
    void loadMenuVerplaatsGroep(int index) override;
    void unloadMenuVerplaatsGroep(int index) override;
    void menuVerplaatsGroep_Click(int index);

    // Enables the menu items whose windows are registered.
    void updateWindowCommands();

    // The menu commands.
    void menuSelecteerDatabank_Click();
    void menuNieuweDatabank_Click();
    void menuBackupDatabank_Click();
    void menuEinde_Click();
    void menuBeheerGroep_Click();
    void menuBeheerToetsen_Click();
    void menuBeheerScores_Click();
    void menuBerekenCijfers_Click();
    void menuInformatie_Click();
    void menuOpties_Click();

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QString& tag,
                     void (FrmMR::*handler)());
    // Shows the window of an area unless a window of another area is open (then the refusal).
    void showInArea(const QString& formName, const QStringList& refusedWhileOpen, const QString& refusal);
    // OpenDatabank on DatabasePath; a failure is told (a refused file has been told by the store).
    int openCurrentDatabase();
    void reportOpenFailure(int result, const QString& path);

    bool m_firstActivation = true;
    bool m_firstActivationStarted = false;
    QMenu* m_menuSchermen = nullptr;
    QMenu* m_menuVerplaatsLeerling = nullptr;
    QMenu* m_menuAfdrukken = nullptr;
    QList<QAction*> m_menuVerplaatsGroep;
    QList<QPair<QAction*, QString>> m_windowItems; // menu items that show a window, with its name
};

} // namespace mr
