// ZV, the test composer: registers every window of the program, then starts it.
#include "common/shared_windows.h"
#include "composer/exam/exam_windows.h"
#include "composer/shell/startup.h"
#include "platform/core/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zv"));
    plat::installDutchTranslations(app);

    // Each window library registers its windows; a menu item whose window is not registered stays disabled.
    // The question editor and the selection windows add their libraries' registrations here.
    common::registerSharedWindows();
    zv::registerExamWindows();

    if (!zv::Main())
        return 0;
    return app.exec();
}
