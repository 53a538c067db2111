// ZV_DBConv, the question-bank converter: registers its one window, then starts.
#include "converter/frm_converteer_db.h"
#include "converter/startup.h"
#include "platform/core/translations.h"
#include "platform/widgets/windows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zv_dbconv"));
    plat::installDutchTranslations(app);
    plat::registerForm<dbconv::FrmConverteerDB>();
    if (!dbconv::Main())
        return 0;
    return app.exec();
}
