#include "common/html_page.h"

#include "common/messages.h"
#include "common/program_context.h"
#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/folders.h"
#include "platform/core/process.h"
#include "platform/core/program_state.h"
#include "platform/widgets/dialogs.h"

#include <QFileInfo>

#include <cerrno>

namespace common::html {

namespace {

constexpr char lineEnd[] = "\r\n";

std::function<void()>& browserFallback()
{
    static std::function<void()> fallback;
    return fallback;
}

const plat::StateReset resetFallback(plat::ResetStage::Common, [] { browserFallback() = {}; });

} // namespace

QString tempFolder(const QString& programName)
{
    // A program without a name would get the bare temporary folder, which the exit routine would empty.
    return plat::userTempFolder(programName.isEmpty() ? QStringLiteral("Zolvano") : programName);
}

int copyReplacing(const QString& source, const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return plat::err::BadFileNameOrNumber;
    const QString target = folder + QLatin1Char('/') + name;
    if (plat::isSameFile(source, target))
        return 0; // the picture lies there already
    return plat::copyReplace(source, target);
}

int startBrowser(const QString& browserCommand, const QString& pagePath, std::function<void()> onEarlyFailure)
{
    const QString command = browserCommand.trimmed();
    if (command.isEmpty())
        return plat::err::FileNotFound;
    // A command that names an existing program file as a whole (a path with blanks) is started as it is.
    const QFileInfo whole(command);
    bool started = false;
    if (whole.isFile() && whole.isExecutable())
        started = plat::startWatched(command, {pagePath}, std::move(onEarlyFailure));
    else
        started = plat::startProgram(command, {pagePath}, std::move(onEarlyFailure));
    return started ? 0 : plat::err::FileNotFound;
}

void setBrowserFallback(std::function<void()> fallback)
{
    browserFallback() = std::move(fallback);
}

bool runBrowserFallback()
{
    // A copy: the fall-back may install another one while it runs.
    const std::function<void()> fallback = browserFallback();
    if (!fallback)
        return false;
    fallback();
    return true;
}

namespace {

void tellFailedStart(AfterFailedStart after)
{
    plat::dialogs().message(GetMessage(QStringLiteral("HTML"), 1), QStringLiteral("Internet Browser"),
                            plat::Buttons::Ok, plat::Icon::Exclamation);
    if (after == AfterFailedStart::RunFallback)
        runBrowserFallback();
}

} // namespace

bool openInBrowser(const QString& path, AfterFailedStart after)
{
    // A browser command that starts but finds no browser to show the page ends at once with a failure; the user
    // hears of it as of a command that could not be started, only a moment later.
    if (startBrowser(program().BrowserCommand, path, [after] { tellFailedStart(after); }) == 0)
        return true;
    tellFailedStart(after);
    return false;
}

bool pageWritten(const QString& path, int closeResult)
{
    if (closeResult != 0 || path.isEmpty()) {
        reportFailure(QStringLiteral("De pagina kon niet worden geschreven"),
                      closeResult ? closeResult : plat::err::BadFileNameOrNumber);
        return false;
    }
    return true;
}

bool showWrittenPage(const QString& path, int closeResult, AfterFailedStart after)
{
    if (!pageWritten(path, closeResult))
        return false;
    openInBrowser(path, after);
    return true;
}

Page::Page(PageSettings settings) : m_settings(std::move(settings)) {}

Page::~Page()
{
    if (m_file.isOpen())
        close();
}

QString Page::open()
{
    if (m_file.isOpen())
        close();
    m_path.clear();
    m_buffer.clear();
    m_error = 0;
    const int result = plat::newPageFile(tempFolder(m_settings.programName), m_settings.prefix, &m_path);
    if (result) {
        m_error = result;
        m_path.clear();
        return {};
    }
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = plat::err::fromFileError(int(m_file.error()), errno);
        if (!m_error)
            m_error = plat::err::PathFileAccessError;
        return m_path;
    }
    m_buffer.append("\xEF\xBB\xBF");
    return m_path;
}

void Page::line(const QString& text)
{
    if (!m_file.isOpen())
        return;
    m_buffer.append(text.toUtf8());
    m_buffer.append(lineEnd);
    if (m_buffer.size() > (1 << 16))
        flush();
}

void Page::flush()
{
    if (m_buffer.isEmpty() || !m_file.isOpen())
        return;
    if (m_file.write(m_buffer) != m_buffer.size() && !m_error) {
        m_error = plat::err::fromFileError(int(m_file.error()), errno);
        if (!m_error)
            m_error = plat::err::DeviceIOError;
    }
    // Keep the buffer's memory: a long page is flushed many times, and a fresh allocation each time costs
    // more than the writing itself.
    m_buffer.resize(0);
}

void Page::headStart(const QString& title)
{
    line(QStringLiteral("<HTML>"));
    line(QStringLiteral("<HEAD>"));
    line(QStringLiteral("  <TITLE>") + title + QStringLiteral("</TITLE>"));
    line(QStringLiteral("</HEAD>"));
    line(QStringLiteral("<!-- This file is automatically generated by ") + m_settings.programName +
         QStringLiteral(" -->"));
    line(QString());
}

void Page::head(const QString& title)
{
    headStart(title);
    line(QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">"));
}

void Page::tail()
{
    line(QStringLiteral("</BODY>"));
    line(QStringLiteral("</HTML>"));
}

int Page::close()
{
    if (m_file.isOpen()) {
        flush();
        if (!m_file.flush() && !m_error)
            m_error = plat::err::DeviceIOError;
        m_file.close();
    } else if (!m_error && m_path.isEmpty()) {
        m_error = plat::err::BadFileNameOrNumber; // nothing was opened
    }
    return m_error;
}

} // namespace common::html
