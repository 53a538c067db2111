#pragma once
// The page writer both programs share: each program's HTML temporary folder, new page files in it, and one page
// written line by line (UTF-8 with a byte-order mark, every line ended by CR LF), the standard head lines with the
// generator comment, the tail, and the start of the browser on a written page.
//
// A page keeps the first failure it meets (making or opening the file, writing, closing); close() reports it, so a
// caller shows the page only when close() returned 0.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace common::html {

// What sets one program's pages apart.
struct PageSettings {
    QString programName; // the temporary folder's name and the generator comment ("Zolvano")
    QString prefix;      // the page names' prefix ("ZV", "MR")
};

// The program's HTML temporary folder (created when missing, failures ignored).
QString tempFolder(const QString& programName);

// Copies a file into the folder under the given name, replacing a file of that name. 0 or an error number.
int copyReplacing(const QString& source, const QString& folder, const QString& name);

// Starts the browser command on a page, never through a shell: the command's first word (or the whole command when
// it names an existing program file) is the program, its further words its arguments, the page path one more
// argument. 0 when it started; an empty command or a failed start gives an error number. A browser command that
// then ends at once with a failure (plat::startWatched) runs `onEarlyFailure` from the event loop.
int startBrowser(const QString& browserCommand, const QString& pagePath, std::function<void()> onEarlyFailure = {});

// What the program does after a failed browser start, once the user has been told: ZV's start-up installs the
// options window's browser choice (common::showBrowserChoice); MR installs its own. Unset, nothing more happens.
void setBrowserFallback(std::function<void()> fallback);
// Runs the installed fall-back; false when none is installed.
bool runBrowserFallback();

// What follows when the browser could not be started and the user has been told: ZV runs the installed fall-back,
// MR nothing more (its options window is where the browser is set).
enum class AfterFailedStart { TellOnly, RunFallback };

// Starts the program's browser command (program().BrowserCommand) on the page, without waiting. When it cannot be
// started, or ends at once with a failure (then a moment later, from the event loop): message 1 of section "HTML"
// (exclamation icon, title "Internet Browser", OK), then what `after` says. Returns whether the browser started
// (false only when it could not be started at all).
bool openInBrowser(const QString& path, AfterFailedStart after);

// True when the page was written whole (closeResult 0) and has a path; otherwise tells the user that the page
// could not be written (reportFailure, "De pagina kon niet worden geschreven") and gives false.
bool pageWritten(const QString& path, int closeResult);

// openInBrowser when pageWritten; otherwise starts no browser. Returns whether the browser was asked.
bool showWrittenPage(const QString& path, int closeResult, AfterFailedStart after);

class Page {
public:
    explicit Page(PageSettings settings);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Makes a new page file "<prefix><1-4 hex digits>.html" in the temporary folder, never replacing a file, and
    // opens it. Returns its full path ("" when it could not be made; close() then reports why).
    QString open();

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_file.isOpen(); }
    int error() const { return m_error; }

    // The text and a line end.
    void line(const QString& text);

    // "<HTML>", "<HEAD>", "  <TITLE>title</TITLE>", "</HEAD>", the generator comment and an empty line.
    void headStart(const QString& title);
    // headStart and "<BODY BGCOLOR=\"#FFFFFF\">".
    void head(const QString& title);
    // "</BODY>", "</HTML>".
    void tail();

    // Writes what is buffered and closes the file; 0 when the whole page was written, else the first error.
    int close();

private:
    void flush();

    PageSettings m_settings;
    QString m_path;
    QFile m_file;
    QByteArray m_buffer;
    int m_error = 0;
};

} // namespace common::html
