#include "platform/testsupport/menus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

namespace plat::test {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool isOnScreen(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QWindow* handle = widget->window()->windowHandle();
    return handle && handle->isExposed();
}

void openMenu(QMenu* menu, const QPoint& globalPos)
{
    menu->popup(globalPos);
    settle();
}

QMenu* openSubmenu(QMenu* holder, QAction* item)
{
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

} // namespace plat::test
