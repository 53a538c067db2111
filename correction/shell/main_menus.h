#pragma once
// What MR's windows use of the main window frmMR: a menu item by its name and the two pop-up menus of its hidden
// menu, with the item array of "Verplaatsen naar groep" that the groups window fills. The main window derives from
// this beside plat::MdiMainWindow. It shows the other windows and knows them by their Name; they reach it only
// through this, so that they need nothing of it.
#include <QString>

class QAction;
class QMenu;

namespace mr {

class MainMenus {
public:
    virtual ~MainMenus();

    // A menu item or menu title by its name.
    virtual QAction* menuAction(const QString& objectName) const = 0;
    // The pop-up menus "Verplaatsen naar groep" and "Afdrukken" (the score-entry window's reports).
    virtual QMenu* menuVerplaatsLeerling() const = 0;
    virtual QMenu* menuAfdrukken() const = 0;

    // The item array menuVerplaatsGroep of "Verplaatsen naar groep": item 0 exists from the start ("<groep>"), the
    // groups window loads and unloads the others. A click on item i moves the chosen pupils to the group whose ID
    // is item i's tag.
    virtual int menuVerplaatsGroepCount() const = 0;
    virtual QAction* menuVerplaatsGroep(int index) const = 0;
    virtual void loadMenuVerplaatsGroep(int index) = 0;   // adds item `index` (after the last one) when it is missing
    virtual void unloadMenuVerplaatsGroep(int index) = 0; // removes item `index` (never item 0)
};

// The menus of the program's main window; nullptr while there is none.
MainMenus* mainMenus();

} // namespace mr
