#pragma once
// The selection windows: by criteria (with its word window and three pickers), by hand, by combining, the viewer,
// the overview and the rename window. registerSelectionWindows makes them known to the window registry (ZV's main
// calls it once); the main window's menu items for them are enabled from then on.
//
// The pages of questions and selections belong to the page writer (composer/exam), which this library may not
// reach; ZV's main hands in the two page commands:
//
//     zv::SelectionServices services;
//     services.showQuestionPage = [](qint32 id, int number, const QString& title) { ...write, show... };
//     services.showSelectionPage = [](int index, const QString& title) { ...write, show... };
//     zv::registerSelectionWindows(services);
#include <QString>

#include <functional>

namespace zv {

struct SelectionServices {
    // Writes a page holding the stored question numbered `number` under the title and shows it in the browser.
    std::function<void(qint32 questionID, int number, const QString& title)> showQuestionPage;
    // Writes a page holding every question of Selections[index], numbered from 1, under the title and shows it.
    std::function<void(int index, const QString& title)> showSelectionPage;
};

// Registers the windows and keeps the services for them.
void registerSelectionWindows(SelectionServices services);

// The services handed in (every member unset in a fresh program: the page commands then do nothing).
const SelectionServices& selectionServices();

// A pane's "Voorbeeld": the page of one question numbered `number`, titled by the window's caption followed by
// " - Voorbeeld Vraag " and the number.
void showQuestionPreview(const QString& windowCaption, qint32 questionID, int number);

} // namespace zv
