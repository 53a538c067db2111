// ZV, the test composer: registers every window of the program, then starts it.
#include "apps/zv/zv_program.h"
#include "composer/shell/startup.h"
#include "platform/core/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zv"));
    plat::installDutchTranslations(app);

    zv::registerProgramWindows();

    if (!zv::Main())
        return 0;
    return app.exec();
}
