/*
 * Helpers shared by the selection windows: fonts for a window and a heading frame, a picture box's
 * background colour, mapping a selection list's chosen row to a position in Selections, unchecking
 * option buttons, and showing the newest selection in the viewer.
 */
#include "composer/selections/window_parts.h"

#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/store/caches.h"
#include "platform/core/text.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>

namespace zv {

void setDesignFont(QWidget* window)
{
    QFont f = QApplication::font(window);
    // The window's application font is kept, with only its size set to 8.25 points.
    f.setPointSizeF(8.25);
    window->setFont(f);
}

void setHeadingFont(QGroupBox* frame)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setItalic(true);
    frame->setFont(f);
    // The controls inside keep the window's font: set as a whole, so that nothing of the heading's passes on.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Each direct child gets a copy of the frame's parent font, or the application font when
        // the frame has no parent. Marking every property as resolved stops the child from taking
        // the frame's italic 9.75-point font.
        QFont normal = frame->parentWidget() ? frame->parentWidget()->font() : QApplication::font(child);
        normal.setResolveMask(QFont::AllPropertiesResolved);
        child->setFont(normal);
    }
}

void setBackColour(QWidget* box, quint32 bgr)
{
    QPalette p = box->palette();
    // The colour arrives as a BGR integer. autoFillBackground is needed for the Window colour of
    // the palette to be painted at all.
    p.setColor(QPalette::Window, plat::colorFromBgr(bgr));
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

int chosenSelection(const plat::ItemList& list)
{
    const int row = list.currentRow();
    if (row < 0)
        return -1;
    // The row's item data is a position in Selections. It is checked against the current size
    // because selections may have been dropped since the list was filled: for example, data 3 with
    // three selections gives -1.
    const qint64 position = list.itemData(row);
    return position >= 0 && position < Selections.size() ? int(position) : -1;
}

void clearOptions(const QList<QAbstractButton*>& options)
{
    for (QAbstractButton* option : options) {
        if (!option->isChecked())
            continue;
        // An auto-exclusive button that is checked cannot be unchecked by setChecked(false).
        // Exclusivity is therefore switched off for the change and then restored.
        const bool exclusive = option->autoExclusive();
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(exclusive);
    }
}

void showNewSelection()
{
    auto* viewer = qobject_cast<FrmBekijkSelectie*>(plat::showWindow(QString::fromLatin1(FrmBekijkSelectie::Name)));
    // Nothing happens when the window cannot be shown or is not a selection viewer.
    if (!viewer)
        return;
    // By its place, not by its name: another window may have taken the name meanwhile (during a search).
    viewer->showSelection(int(Selections.size() - 1));
    viewer->showAndRaise();
}

} // namespace zv
