#pragma once
// Controls found and pressed as a window test needs them: by their design name, with a failure of the running test
// naming the control that is missing or cannot be pressed.
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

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

} // namespace plat::test
