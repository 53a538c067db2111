/*
 * Test helpers that press a window's buttons by name and act on a dialog once it appears.
 * pressButton clicks and then pumps events, so work queued by the click runs before the test goes
 * on; whenModalWidget schedules a timer-driven search that retries until the dialog shows or its
 * deadline passes.
 */
#include "platform/testsupport/controls.h"

#include "platform/core/events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace plat::test {

void pressButton(QWidget* window, const QString& name)
{
    auto* button = control<QAbstractButton>(window, name);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
    button->click();
    plat::pumpEvents();
}

namespace {

QWidget* shownDialog(const QMetaObject& kind)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && kind.cast(modal))
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && kind.cast(w))
            return w;
    return nullptr;
}

void lookFor(const QMetaObject* kind, const std::function<void(QWidget*)>& act, QDeadlineTimer deadline, int delay)
{
    // The timer fires from the event loop, so it runs even while a dialog's exec() blocks the
    // caller; each miss reschedules itself 5 ms later with the same deadline.
    QTimer::singleShot(delay, [kind, act, deadline] {
        if (QWidget* dialog = shownDialog(*kind))
            act(dialog);
        else if (deadline.hasExpired())
            ADD_FAILURE() << "no " << kind->className() << " came on screen";
        else
            lookFor(kind, act, deadline, 5);
    });
}

} // namespace

void whenModalWidget(const QMetaObject& kind, const std::function<void(QWidget*)>& act)
{
    // A delay of 0 checks at the first turn of the event loop.
    lookFor(&kind, act, QDeadlineTimer(5000), 0);
}

} // namespace plat::test
