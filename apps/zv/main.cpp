// ZV, the test composer: registers every window of the program, then starts it.
#include "common/shared_windows.h"
#include "composer/bank/bank_windows.h"
#include "composer/exam/exam_windows.h"
#include "composer/exam/html.h"
#include "composer/shell/session.h"
#include "composer/shell/startup.h"
#include "platform/core/translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zv"));
    plat::installDutchTranslations(app);

    // Each window library registers its windows; a menu item whose window is not registered stays disabled.
    // The selection windows add their library's registration here.
    common::registerSharedWindows();
    zv::registerExamWindows();

    zv::BankServices bank;
    bank.newQuestionAfterSave = [] { return zv::session().NewQuestionAfterSave; };
    bank.setNewQuestionAfterSave = [](bool on) { zv::session().NewQuestionAfterSave = on; };
    bank.showQuestionPage = [](const zv::Question& question, const QString& title) {
        const QString path = zv::OpenHTMLFile();
        zv::WriteHTMLHead(title);
        zv::WriteQuestionHTML(question);
        zv::WriteHTMLTail();
        zv::showWrittenPage(path, zv::CloseHTMLFile());
    };
    zv::registerBankWindows(bank);

    if (!zv::Main())
        return 0;
    return app.exec();
}
