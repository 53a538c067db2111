#pragma once
// ZV's pages: the one open page the windows write to, the page head with a notice, the block of one question
// numbered by CurrentProfile (with its pictures copied beside the page), the page of a whole selection, and the
// start of the browser with its fall-back to the browser choice of the options window.
//
// A window writes a whole page within one command:
//     const QString path = OpenHTMLFile();
//     WriteHTMLHead(title);  ... WriteQuestionHTML(q, 1) ...  WriteHTMLTail();
//     if (showWrittenPage(path, CloseHTMLFile())) ...   // reports a page that could not be written
#include "common/html_page.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/question.h"

#include <QFont>
#include <QHash>

#include <functional>

namespace zv {

// ---- The page core with ZV's settings (ProgramName, prefix "ZV") ----

// The program's HTML temporary folder (<tmp>/Zolvano), made when missing.
QString HTMLTempFolder();
// Makes a new, empty page file "ZV<hex>.html" in the temporary folder and returns its path ("" on failure).
QString NewHTMLFileName();
// Starts a new page (the open page from now on) and returns its path; "" when it could not be made, in which
// case the writes below do nothing and CloseHTMLFile reports the failure.
QString OpenHTMLFile();
void WriteHTMLLine(const QString& text);
// Closes the open page: 0 when the whole page was written, else the error number of the first failure.
int CloseHTMLFile();
// The open page (for writers that keep their own common::html::Page, use the overloads taking one).
common::html::Page& currentHTMLPage();
// What ZV's pages are made with: a page of ZV's own for a writer that keeps one (common::html::Page page(...)).
common::html::PageSettings zvPageSettings();

void WriteHTMLHead(const QString& title);
// The head whose script shows the notice when the page has loaded ("\n" in the notice is the script's line
// break).
void WriteHTMLHeadWithAlert(const QString& title, const QString& notice);
void WriteHTMLHeadWithAlert(common::html::Page& page, const QString& title, const QString& notice);
void WriteHTMLTail();

// ---- Question blocks ----

// The block of one question, in the print font, numbered by CurrentProfile. Closed questions show their items
// in the record's order; pictures (when HasPictures) are copied into the temporary folder under their file
// names and shown at their print size.
void WriteQuestionHTML(const Question& question, int number = 1);
// The block of a stored question (an empty question when the ID is not in the bank).
void WriteQuestionHTMLByID(qint32 questionID, int number = 1);
// The blocks of every question of Selections[index], in order, numbered from 1. The questions are read in a
// few reads for the whole selection.
void WriteSelectionHTML(int index);

// The questions of a page read together (a few reads for all), with their pictures.
struct PageQuestions {
    QHash<qint32, Question> questions; // the IDs that are in the bank
    QHash<qint32, ScaledPicture> pictures;
    // The question of the ID; the empty question GetQuestion gives when it is not in the bank.
    Question question(qint32 id) const;
};
PageQuestions readPageQuestions(const QList<qint32>& questionIDs, bool withPictures = true);

// The same on a page of the caller's own.
void WriteQuestionHTML(common::html::Page& page, const Question& question, int number = 1);
// The same with the question's pictures read beforehand (getPicturesScaled); a picture missing there shows as an
// empty reference of size 0.
void WriteQuestionHTML(common::html::Page& page, const Question& question, int number,
                       const QHash<qint32, ScaledPicture>& pictures);
void writeQuestionsHTML(common::html::Page& page, const QList<qint32>& questionIDs, int firstNumber = 1);

// Puts the picture's file into the temporary folder beside the page (once per page and name; a failed copy shows
// as a missing picture) and returns the name the page refers to it by ("" for a path without a usable file name).
// A picture whose file name is that of the page itself, of another page of the program or of the layout pixel
// is not copied: it shows as a missing picture.
QString pagePicture(const common::html::Page& page, const ScaledPicture& picture);

// The print font's size (plus `extra` points) in whole points, halves rounded up (10.5 -> 11, 7.5 -> 8).
int roundedPointSize(const QFont& font, double extra = 0);

// ---- The browser ----

// Starts the browser command on the page, without waiting. When it cannot be started: message 1 of section
// "HTML" (exclamation, title "Internet Browser"), then the browser fall-back ZV's start-up installed (the options
// window with its browser choice, common::html::setBrowserFallback).
void ShowInBrowser(const QString& path);
// ShowInBrowser when closeResult is 0; otherwise tells the user that the page could not be written (critical
// message, program name as title) and starts no browser. Returns whether the page was handed to the browser.
bool showWrittenPage(const QString& path, int closeResult);

} // namespace zv
