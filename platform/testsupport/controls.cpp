#include "platform/testsupport/controls.h"

#include "platform/core/events.h"

#include <QAbstractButton>

namespace plat::test {

void pressButton(QWidget* window, const QString& name)
{
    auto* button = control<QAbstractButton>(window, name);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
    button->click();
    plat::pumpEvents();
}

} // namespace plat::test
