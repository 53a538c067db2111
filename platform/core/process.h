#pragma once
// Starting another program (the user's web browser) without a shell.
#include <QString>
#include <QStringList>

#include <functional>

namespace plat {

// Splits a command the way a POSIX shell splits words, without running one: blanks separate words;
// single quotes keep everything literally; inside double quotes a backslash escapes ", \, $ and `; a
// backslash outside quotes escapes the next character. No expansion of any kind. Returns false (and an
// empty list) for an unterminated quote or a trailing lone backslash.
bool splitCommand(const QString& command, QStringList* words);

// Starts `program` with `arguments` without waiting for it, and watches it for a short while (startWatchMs): a
// program that ends within that while with a failure (a non-zero exit status, or killed by a signal) did not do
// its work, as a browser command that found no browser to hand the page to; then `onEarlyFailure` runs, once, from
// the event loop. A program that ends well, or runs on past the watch, counts as started. The program runs in a
// session of its own and keeps running after ours ends. Returns false when it cannot be started at all (empty
// name, not found, not executable); `onEarlyFailure` then never runs.
bool startWatched(const QString& program, const QStringList& arguments, std::function<void()> onEarlyFailure = {});

// startWatched with the program and its own arguments split from `command` as above and `extraArgs` appended, each
// as one argument (a page path with blanks stays one argument). False also for an empty or malformed command.
bool startProgram(const QString& command, const QStringList& extraArgs = {}, std::function<void()> onEarlyFailure = {});

// How long a started program is watched for an early failure. A browser command that finds no browser ends
// within a second; one that found one keeps running or hands the page on and ends well.
constexpr int startWatchMs = 5000;

// The programs started here that have not ended yet (watched or not).
int startedProgramsRunning();

// Ends the watch of every program started here, as when its time has passed: their ends no longer count.
void endStartWatches();

} // namespace plat
