// ZV, the test composer: registers every window of the program, then starts it.
#include "common/shared_windows.h"
#include "composer/bank/bank_windows.h"
#include "composer/exam/exam_windows.h"
#include "composer/exam/html.h"
#include "composer/selections/selection_windows.h"
#include "composer/shell/session.h"
#include "composer/shell/startup.h"
#include "platform/core/translations.h"

#include <QApplication>

#include <functional>

namespace {

// Writes one page of ZV, its head under `title` and its body by `body`, and shows it in the browser.
void showPage(const QString& title, const std::function<void()>& body)
{
    const QString path = zv::OpenHTMLFile();
    zv::WriteHTMLHead(title);
    body();
    zv::WriteHTMLTail();
    zv::showWrittenPage(path, zv::CloseHTMLFile());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zv"));
    plat::installDutchTranslations(app);

    // Each window library registers its windows; a menu item whose window is not registered stays disabled.
    common::registerSharedWindows();
    zv::registerExamWindows();

    zv::BankServices bank;
    bank.newQuestionAfterSave = [] { return zv::session().NewQuestionAfterSave; };
    bank.setNewQuestionAfterSave = [](bool on) { zv::session().NewQuestionAfterSave = on; };
    bank.showQuestionPage = [](const zv::Question& question, const QString& title) {
        showPage(title, [&] { zv::WriteQuestionHTML(question); });
    };
    zv::registerBankWindows(bank);

    zv::SelectionServices selections;
    selections.showQuestionPage = [](qint32 questionID, int number, const QString& title) {
        showPage(title, [&] { zv::WriteQuestionHTMLByID(questionID, number); });
    };
    selections.showSelectionPage = [](int index, const QString& title) {
        showPage(title, [&] { zv::WriteSelectionHTML(index); });
    };
    zv::registerSelectionWindows(selections);

    if (!zv::Main())
        return 0;
    return app.exec();
}
