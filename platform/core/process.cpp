#include "platform/core/process.h"

#include "platform/core/program_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QTimer>

#include <unistd.h>
#include <vector>

namespace plat {

bool splitCommand(const QString& command, QStringList* words)
{
    QStringList out;
    QString word;
    bool inWord = false;
    enum { Plain, Single, Double } state = Plain;
    const int n = int(command.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = command.at(i);
        switch (state) {
        case Plain:
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                if (inWord) {
                    out << word;
                    word.clear();
                    inWord = false;
                }
            } else if (c == u'\'') {
                state = Single;
                inWord = true;
            } else if (c == u'"') {
                state = Double;
                inWord = true;
            } else if (c == u'\\') {
                if (i + 1 >= n) {
                    words->clear();
                    return false;
                }
                word += command.at(++i);
                inWord = true;
            } else {
                word += c;
                inWord = true;
            }
            break;
        case Single:
            if (c == u'\'')
                state = Plain;
            else
                word += c;
            break;
        case Double:
            if (c == u'"') {
                state = Plain;
            } else if (c == u'\\' && i + 1 < n &&
                       (command.at(i + 1) == u'"' || command.at(i + 1) == u'\\' || command.at(i + 1) == u'$' ||
                        command.at(i + 1) == u'`')) {
                word += command.at(++i);
            } else {
                word += c;
            }
            break;
        }
    }
    if (state != Plain) {
        words->clear();
        return false;
    }
    if (inWord)
        out << word;
    *words = out;
    return true;
}

namespace {

// The programs started here that have not ended, each with what runs when it fails while still watched (empty
// once its watch is over). A QProcess kills its program when it is deleted, so one is deleted only after its
// program ended; those still running when we end are left as they are, and their programs run on.
struct Started {
    QProcess* process;
    std::function<void()> onEarlyFailure;
};

std::vector<Started>& started()
{
    static std::vector<Started> list;
    return list;
}

Started* findStarted(const QProcess* process)
{
    for (Started& s : started())
        if (s.process == process)
            return &s;
    return nullptr;
}

// Between tests: a test's failure callbacks never reach the next test, and the programs it started (short scripts
// standing in for a browser) are waited for and their processes deleted, so none is left behind when the test
// program ends. One that runs on past the wait stays, as in the programs.
const StateReset resetWatches(ResetStage::Platform, [] {
    endStartWatches();
    std::vector<QProcess*> running;
    for (const Started& s : started())
        running.push_back(s.process);
    for (QProcess* process : running)
        process->waitForFinished(5000); // its finished handler takes it off the list and deletes it later
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
});

} // namespace

bool startWatched(const QString& program, const QStringList& arguments, std::function<void()> onEarlyFailure)
{
    if (program.isEmpty())
        return false;
    // Our own child, not a detached start: only the parent learns how a program ended.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels); // what it prints goes where ours goes
    process->setChildProcessModifier([] { ::setsid(); }); // as a detached one: an interrupt in our terminal spares it
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    started().push_back({process, std::move(onEarlyFailure)});
    QObject::connect(process, &QProcess::finished, process, [process](int exitCode, QProcess::ExitStatus status) {
        std::function<void()> onFailure;
        if (Started* s = findStarted(process))
            onFailure = std::move(s->onEarlyFailure);
        std::erase_if(started(), [process](const Started& s) { return s.process == process; });
        process->deleteLater();
        if (onFailure && (status == QProcess::CrashExit || exitCode != 0))
            onFailure();
    });
    QTimer::singleShot(startWatchMs, process, [process] {
        if (Started* s = findStarted(process))
            s->onEarlyFailure = {};
    });
    return true;
}

bool startProgram(const QString& command, const QStringList& extraArgs, std::function<void()> onEarlyFailure)
{
    QStringList words;
    if (!splitCommand(command, &words) || words.isEmpty() || words.first().isEmpty())
        return false;
    const QString program = words.takeFirst();
    return startWatched(program, words + extraArgs, std::move(onEarlyFailure));
}

int startedProgramsRunning()
{
    return int(started().size());
}

void endStartWatches()
{
    for (Started& s : started())
        s.onEarlyFailure = {};
}

} // namespace plat
