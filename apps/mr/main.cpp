// MR, the correction program: registers every window of the program, then starts it.
#include "apps/mr/mr_program.h"
#include "correction/shell/startup.h"
#include "platform/core/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mr"));
    plat::installDutchTranslations(app);

    mr::registerProgramWindows();

    if (!mr::Main())
        return 0;
    return app.exec();
}
