// MR, the correction program: registers every window of the program, then starts it.
#include "correction/reports/frm_bereken_cijfers.h"
#include "correction/shell/mr_windows.h"
#include "correction/shell/startup.h"
#include "platform/core/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mr"));
    plat::installDutchTranslations(app);

    // Each window library registers its windows; a menu item whose window is not registered stays disabled.
    mr::registerWindows();
    mr::registerScoreWindows();
    mr::reports::registerReportWindows();

    if (!mr::Main())
        return 0;
    return app.exec();
}
