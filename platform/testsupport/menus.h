#pragma once
// Menus driven as a user drives them: opened at a point of the screen, submenus opened from the keyboard, right
// clicks on a widget. "On screen" means what the user sees: the menu is shown and its window exposed (a menu the
// toolkit believes shown can stay unexposed, and then nobody sees it).
#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace plat::test {

// Lets the pending events (showing, exposing, queued calls) run.
void settle();

// True when the widget is shown and its window exposed.
bool isOnScreen(const QWidget* widget);

// Opens `menu` as a pop-up at `globalPos` and lets its events run.
void openMenu(QMenu* menu, const QPoint& globalPos = QPoint(40, 40));

// In the open `holder`, moves to `item` and presses the Right key, as a user opens a submenu from the keyboard.
// Returns the submenu when it is on screen afterwards, else nullptr.
QMenu* openSubmenu(QMenu* holder, QAction* item);

// Closes every open pop-up menu.
void closeMenus();

// Presses and releases the right mouse button at `pos` (widget coordinates) of `widget`.
void rightClick(QWidget* widget, const QPoint& pos = QPoint(5, 5));

// Presses the right mouse button on the main window's client area `client` and reports to the running test
// unless the window list `list` is shown holding only `caption`; hides the list again.
void checkRightClickShowsWindowList(QWidget* client, QMenu* list, const QString& caption);

// Drives a main window's window list (`list`, an item of the menu `holder`) as its user would, and reports to the
// running test: with no child window open, neither the item nor a right click on the client area opens it; once
// `openWindow` has opened a window, the list shows only `caption`, from the menu and from the client area, every
// time.
void checkWindowListSurvivesBeingEmpty(QMenu* holder, QMenu* list, QWidget* client,
                                       const std::function<void()>& openWindow, const QString& caption);

} // namespace plat::test
