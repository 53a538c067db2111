// ZV, the test composer.
#include "composer/shell/startup.h"
#include "composer/shell/windows_registration.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zv"));
    zv::RegisterComposerWindows();
    if (!zv::Main())
        return 0;
    return app.exec();
}
