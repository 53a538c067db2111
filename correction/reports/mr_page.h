#pragma once
// The frame every page of MR follows: a new file in MR's temporary folder (<tmp>/Merabel, names "MR<hex>.html"),
// the page head without a body line, the page's own style sheet and body, the tail, and the browser start, which
// unlike ZV's has no fall-back to the browser choice (MR's options window is where the browser is set).
//
//     common::html::Page page(mr::reports::pageSettings());
//     const QString path = page.open();
//     mr::reports::WriteHTMLHeadOnly(page, title);
//     mr::reports::writeStyleSheet(page, {{"cijfer", "smaller arial", "center"}, ...});
//     page.line("<BODY BGCOLOR=\"#FFFFFF\">");  ... body lines ...
//     page.tail();
//     mr::reports::showWrittenPage(path, page.close());
//
// The values come from the running program's context (common::program()): ProgramName for the folder and the
// generator comment, TempFilePrefix for the file names, BrowserCommand for the start.
#include "common/html_page.h"

#include <QList>
#include <QString>

namespace mr::reports {

// One class rule of a page's style sheet: the rule for table cells of that class.
struct StyleClass {
    QString name;      // "cijfer"
    QString font;      // "smaller arial"
    QString alignment; // "center"
};

// The program's name and page prefix as the page core takes them.
common::html::PageSettings pageSettings();

// "<HTML>", "<HEAD>", "  <TITLE>" + title + "</TITLE>", "</HEAD>" and the generator comment; the title is written
// unchanged.
void WriteHTMLHeadOnly(common::html::Page& page, const QString& title);

// The page's style sheet: "<STYLE TYPE=\"text/css\">", for each class in order the four lines "TD.<name> {",
// "  font : <font>;", "  text-align : <alignment>;" and "}", each after `indent` more blanks, then "</STYLE>".
void writeStyleSheet(common::html::Page& page, const QList<StyleClass>& classes, int indent = 0);

// Starts the browser command on the page, without waiting. When it cannot be started: message 1 of section
// "HTML" (exclamation icon, title "Internet Browser", OK) and nothing more.
void OpenInBrowser(const QString& path);

// OpenInBrowser when the page was written whole (closeResult 0); otherwise tells the user that the page could not
// be written (critical icon, program name as title) and starts no browser. Returns whether the browser was asked.
bool showWrittenPage(const QString& path, int closeResult);

} // namespace mr::reports
