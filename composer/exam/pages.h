#pragma once
// The pages of a test design: the preview of a design as the design editor holds it, and the pages of one version
// of a design: the test (in its print form, whose notice tells the user to print from the browser, or its preview
// form) and the answer sheet, numbered by CurrentProfile.
//
// The versions window loads the version (LoadTestVersion) and writes each page on a page of its own:
//     common::html::Page page(zvPageSettings());
//     const QString path = page.open();
//     writeTestPage(page, design, version, true, QString(), step);
//     if (common::html::pageWritten(path, page.close())) ShowInBrowser(path);
//
// A version made before its questions were changed may name questions or answer items that are not there any
// more: what still exists is written, under the numbers the version gives; nothing else.
#include "common/html_page.h"
#include "composer/store/exam_records.h"
#include "composer/store/question.h"

#include <functional>

namespace zv {

// Reports that question `done` of `total` is being written; false stops the writing (the window that asked for
// the page has gone). May let pending events run.
using PageProgress = std::function<bool(int done, int total)>;

// The items of a question in the order a version shows them: item ItemOrder[k] - 1 at place k + 1, for a closed
// question the version stored as closed. Places whose item number names no item are left out; a question that
// the version holds without an item order (stored as open) shows its items as stored.
QList<QuestionItem> itemsInVersionOrder(const Question& question, const TestVersionQuestion& entry);

// The preview of a design not yet stored as it is: headed `title`, the design's Title as a heading, its foreword,
// the block of every question of its Questions in that order, numbered from 1 and read as they are stored now (a
// question not in the bank shows as an empty block), each followed by an empty line, and its afterword. Returns
// false when `progress` stopped it.
bool writeDesignPreview(common::html::Page& page, const TestDef& design, const QString& title,
                        const PageProgress& progress = {});

// The test page: the title, "versie n", the foreword, every question's block in version order, the afterword.
// printForm: the head shows the notice to print from the browser (and the title " "); else the head is titled
// previewTitle. Returns false when `progress` stopped it.
bool writeTestPage(common::html::Page& page, const TestDef& design, const TestVersion& version, bool printForm,
                   const QString& previewTitle, const PageProgress& progress = {});

// The answer sheet, headed `title`: per question its number, with the question text, its remark and its pictures
// as asked, and the correct answers with their labels in version order. Returns false when `progress` stopped it.
bool writeAnswerSheet(common::html::Page& page, const TestDef& design, const TestVersion& version, const QString& title,
                      bool withQuestionText, bool withRemarks, bool withPictures, const PageProgress& progress = {});

// The notices of the two printable pages ("\n" standing as a backslash and an "n", the script's line break),
// passed through Translate.
QString testPageNotice();
QString answerSheetNotice();

} // namespace zv
