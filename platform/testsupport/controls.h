#pragma once
// Controls found and pressed as a window test needs them: by their design name, with a failure of the running test
// naming the control that is missing or cannot be pressed.
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace plat::test {

// The child of `window` named `name`; reports a failure of the running test when there is none.
template <class T = QWidget>
T* control(QWidget* window, const QString& name)
{
    T* found = window ? window->findChild<T*>(name) : nullptr;
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Presses the button `name` of `window` as the user does: it must be there and enabled; what its click queued runs
// afterwards.
void pressButton(QWidget* window, const QString& name);

// Calls `act` with the dialog of kind `Dialog` once it is on screen as the modal window (or, where the platform names
// none, as a visible top-level window). The check runs from the event loop, where the dialog's own exec() runs it,
// and again every few milliseconds until the dialog is there: a window that shows its dialog only after other events
// have run is met all the same. When none comes within five seconds, the running test fails.
void whenModalWidget(const QMetaObject& kind, const std::function<void(QWidget*)>& act);

template <class Dialog>
void whenModal(const std::function<void(Dialog*)>& act)
{
    whenModalWidget(Dialog::staticMetaObject, [act](QWidget* w) { act(static_cast<Dialog*>(w)); });
}

} // namespace plat::test
