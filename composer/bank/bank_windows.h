#pragma once
// The question-bank windows: the question editor and viewer, the three pickers, the subject, group and picture
// management. registerBankWindows makes them known to the window registry (ZV's main calls it once); the main
// window's menu items for them are enabled from then on.
//
// Two things the windows use belong to other parts of ZV, which this library may not reach: the program's
// "Nieuwe vraag na bewaren" flag (ZV's session) and the page writer (composer/exam). ZV's main hands them in:
//
//     zv::BankServices services;
//     services.newQuestionAfterSave = [] { return zv::session().NewQuestionAfterSave; };
//     services.setNewQuestionAfterSave = [](bool on) { zv::session().NewQuestionAfterSave = on; };
//     services.showQuestionPage = [](const zv::Question& q, const QString& title) { ...write and show the page... };
//     zv::registerBankWindows(services);
//
// A window of a layer above that shows stored questions and must close before the editor stores one (the
// selection viewer) is named to this library by that layer, as it registers its windows.
#include "composer/store/question.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zv {

struct BankServices {
    // The program-wide flag "Nieuwe vraag na bewaren" (false and nothing kept while unset).
    std::function<bool()> newQuestionAfterSave;
    std::function<void(bool)> setNewQuestionAfterSave;
    // Writes a page holding the one question (numbered 1) under the title and shows it in the browser; the
    // editor's preview (nothing happens while unset).
    std::function<void(const Question& question, const QString& title)> showQuestionPage;
};

// Registers the ten windows and keeps the services for them.
void registerBankWindows(BankServices services);

// The services handed in (every member unset in a fresh program).
const BankServices& bankServices();

// Names a window that the editor closes, when it is open, before it stores a question.
void closeBeforeQuestionSave(const QString& windowName);
// The windows named so (none in a fresh program).
const QStringList& windowsClosedBeforeQuestionSave();

} // namespace zv
