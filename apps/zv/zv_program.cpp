#include "apps/zv/zv_program.h"

#include "common/shared_windows.h"
#include "composer/bank/bank_windows.h"
#include "composer/exam/exam_windows.h"
#include "composer/exam/html.h"
#include "composer/selections/selection_windows.h"
#include "composer/shell/session.h"

#include <functional>

namespace zv {

namespace {

// Writes one page of ZV, its head under `title` and its body by `body`, and shows it in the browser.
void showPage(const QString& title, const std::function<void()>& body)
{
    const QString path = OpenHTMLFile();
    WriteHTMLHead(title);
    body();
    WriteHTMLTail();
    showWrittenPage(path, CloseHTMLFile());
}

} // namespace

void registerProgramWindows()
{
    // Each window library registers its windows; a menu item whose window is not registered stays disabled.
    common::registerSharedWindows();
    registerExamWindows();

    BankServices bank;
    bank.newQuestionAfterSave = [] { return session().NewQuestionAfterSave; };
    bank.setNewQuestionAfterSave = [](bool on) { session().NewQuestionAfterSave = on; };
    bank.showQuestionPage = [](const Question& question, const QString& title) {
        showPage(title, [&] { WriteQuestionHTML(question); });
    };
    registerBankWindows(bank);

    SelectionServices selections;
    selections.showQuestionPage = [](qint32 questionID, int number, const QString& title) {
        showPage(title, [&] { WriteQuestionHTMLByID(questionID, number); });
    };
    selections.showSelectionPage = [](int index, const QString& title) {
        showPage(title, [&] { WriteSelectionHTML(index); });
    };
    registerSelectionWindows(selections);
}

} // namespace zv
