/*
 * Test helpers that drive menus with synthetic input and check the window-list menu. Events are
 * sent directly with sendEvent, then settle() runs a few event-loop passes so popups can show or
 * close before the checks. checkWindowListSurvivesBeingEmpty first tries to open the list while it
 * is empty, then opens a window and opens the list twice through both the menu and a right click.
 */
#include "platform/testsupport/menus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace plat::test {

void settle()
{
    // Several passes let events that are posted while earlier ones are handled be processed too.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool isOnScreen(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QWindow* handle = widget->window()->windowHandle();
    // isVisible can be true before the native window is shown, so exposure of its handle is
    // checked as well.
    return handle && handle->isExposed();
}

void openMenu(QMenu* menu, const QPoint& globalPos)
{
    menu->popup(globalPos);
    settle();
}

QMenu* openSubmenu(QMenu* holder, QAction* item)
{
    // The item is made active and Right is pressed, as a keyboard user opens a submenu; nullptr
    // comes back when no submenu appears, as for a disabled item.
    holder->setActiveAction(item);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(holder, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(holder, &release);
    settle();
    QMenu* submenu = item->menu();
    return isOnScreen(submenu) ? submenu : nullptr;
}

void closeMenus()
{
    // Closing one popup can leave its parent as the active popup, so the loop runs until none is
    // left.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    settle();
}

void rightClick(QWidget* widget, const QPoint& pos)
{
    const QPointF local(pos);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    settle();
}

void checkRightClickShowsWindowList(QWidget* client, QMenu* list, const QString& caption)
{
    // Only the press is sent: the list must already be visible right after it, before any release
    // or settle.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), client->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &press);
    EXPECT_TRUE(list->isVisible()) << "a right click on the client area does not show the window list";
    const QList<QAction*> entries = list->actions();
    EXPECT_EQ(entries.size(), 1);
    if (entries.size() == 1) {
        EXPECT_EQ(entries.first()->text(), caption);
    }
    list->hide();
}

void checkWindowListSurvivesBeingEmpty(QMenu* holder, QMenu* list, QWidget* client,
                                       const std::function<void()>& openWindow, const QString& caption)
{
    QAction* item = list->menuAction();
    openMenu(holder);
    EXPECT_FALSE(item->isEnabled()) << "an empty window list can be opened";
    EXPECT_EQ(openSubmenu(holder, item), nullptr);
    closeMenus();
    rightClick(client);
    EXPECT_FALSE(isOnScreen(list)) << "a right click opens an empty window list";
    closeMenus();

    openWindow();
    // Two rounds show that opening and closing the list once leaves it working the next time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        openMenu(holder);
        ASSERT_EQ(openSubmenu(holder, item), list) << "the window list does not open from the menu";
        ASSERT_EQ(list->actions().size(), 1);
        EXPECT_EQ(list->actions().first()->text(), caption);
        closeMenus();
        rightClick(client);
        EXPECT_TRUE(isOnScreen(list)) << "the window list does not open at a right click";
        closeMenus();
    }
}

} // namespace plat::test
