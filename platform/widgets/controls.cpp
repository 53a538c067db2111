/*
 * Builds and adjusts the controls of windows. setUpControl names a new control, places it in twips
 * and routes the caption to the control's own caption or to the first text of an edit box or
 * editable combo; menus and menu items are named and tagged alike. hasCaption, controlCaption and
 * setControlCaption share one set of casts. captionWidth feeds both fitToCaption, which widens a
 * control, and fitCaptionFont, which shrinks its font instead.
 */
#include "platform/widgets/controls.h"

#include "platform/widgets/ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>

#include <algorithm>

namespace plat {

void setUpControl(QWidget* control, const QString& name, const QRect& twips, const QString& caption, const QString& tag)
{
    control->setObjectName(name);
    // Set before the caption below, so a label's first text is already shown as plain text.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setTextFormat(Qt::PlainText);
    // A rectangle of zero width and height, as QRect() gives, leaves the geometry to Qt.
    if (!twips.isNull())
        setGeometryTwips(control, twips.left(), twips.top(), twips.width(), twips.height());
    if (!caption.isEmpty()) {
        // Controls with a real caption take it first; a non-editable combo or any other control
        // drops it.
        if (hasCaption(control))
            setControlCaption(control, caption);
        else if (auto* line = qobject_cast<QLineEdit*>(control))
            setWidgetText(line, caption);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
            setWidgetText(plain, caption);
        else if (auto* text = qobject_cast<QTextEdit*>(control))
            setWidgetText(text, caption);
        else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
            combo->setEditText(caption);
    }
    if (!tag.isEmpty())
        setTag(control, tag);
}

namespace {

QMenu* nameMenu(QMenu* menu, const QString& name, const QString& tag)
{
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    // The tag goes on the menu's action only, not on the QMenu.
    setTag(menu->menuAction(), tag);
    return menu;
}

} // namespace

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption, const QString& tag)
{
    return nameMenu(bar->addMenu(caption), name, tag);
}

QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption, const QString& tag)
{
    return nameMenu(parent->addMenu(caption), name, tag);
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& tag)
{
    // The menu is the action's QObject parent, so the action is deleted with it.
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    setTag(action, tag);
    menu->addAction(action);
    return action;
}

bool hasCaption(const QObject* control)
{
    // hasCaption, controlCaption and setControlCaption test the same four kinds, actions first; a
    // new kind needs all three changed.
    if (auto* action = qobject_cast<const QAction*>(control))
        return !action->isSeparator();
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLabel*>(control) ||
           qobject_cast<const QGroupBox*>(control);
}

QString controlCaption(const QObject* control)
{
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    return QString();
}

void setControlCaption(QObject* control, const QString& caption)
{
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(caption);
}

void setTabOrder(const QList<QWidget*>& order)
{
    // Tab focus is a bit of the policy, so StrongFocus and WheelFocus count, while ClickFocus and
    // NoFocus do not.
    const auto takesTab = [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
    QList<QWidget*> chain;
    for (QWidget* control : order) {
        if (takesTab(control)) {
            chain.append(control);
            continue;
        }
        // findChildren searches all descendants in creation order; child windows, such as dialogs
        // parented here, are skipped.
        for (QWidget* inside : control->findChildren<QWidget*>()) {
            if (takesTab(inside) && !inside->isWindow())
                chain.append(inside);
        }
    }
    // Each neighbouring pair is linked: the chain A, B, C puts B after A and C after B, and fewer
    // than two controls change nothing.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

int captionWidth(const QWidget* control)
{
    if (auto* push = qobject_cast<const QPushButton*>(control)) {
        if (push->text().isEmpty())
            return 0;
        // The style's own reckoning of a button around its text, without its usual minimum width.
        const QStyle* style = push->style();
        // TextShowMnemonic measures the caption without the ampersand of the access letter.
        const int text = push->fontMetrics().size(Qt::TextShowMnemonic, push->text()).width();
        return text + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
    }
    // The size hint of an option or check box includes its indicator beside the text.
    if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control))
        return static_cast<const QAbstractButton*>(control)->text().isEmpty() ? 0 : control->sizeHint().width();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text().isEmpty() || label->wordWrap() ? 0 : label->sizeHint().width();
    return 0;
}

bool fitToCaption(QWidget* control)
{
    const int need = captionWidth(control);
    const QRect at = control->geometry();
    if (need <= at.width())
        return false;
    int left = at.left();
    if (qobject_cast<const QPushButton*>(control))
        left = std::max(0, left - (need - at.width()) / 2);
    control->setGeometry(left, at.top(), need, at.height());
    return true;
}

void fitCaptionFont(QWidget* control)
{
    control->setFont(QFont()); // the parent's font again: a shorter caption may take it back
    QFont font = control->font();
    // Each step lowers the font half a point and measures again, so 9 points goes to 8.5, then 8,
    // and so on. It stops at 6 points even when the caption still does not fit. A font set in
    // pixels has pointSizeF -1, so the loop never runs.
    while (captionWidth(control) > control->width() && font.pointSizeF() > 6) {
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
        control->setFont(font);
    }
}

} // namespace plat
