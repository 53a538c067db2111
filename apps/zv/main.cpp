// ZV, the test composer.
#include "composer/shell/startup.h"
#include "composer/shell/windows_registration.h"
#include "platform/core/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zv"));
    plat::installDutchTranslations(app);
    zv::RegisterComposerWindows();
    if (!zv::Main())
        return 0;
    return app.exec();
}
