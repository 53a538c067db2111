#pragma once
// Starting another program (the user's web browser) without a shell.
#include <QString>
#include <QStringList>

namespace plat {

// Splits a command the way a POSIX shell splits words, without running one: blanks separate words;
// single quotes keep everything literally; inside double quotes a backslash escapes ", \, $ and `; a
// backslash outside quotes escapes the next character. No expansion of any kind. Returns false (and an
// empty list) for an unterminated quote or a trailing lone backslash.
bool splitCommand(const QString& command, QStringList* words);

// Starts `command` (a program and its own arguments, split as above) with `extraArgs` appended, each as
// one argument (a page path with blanks stays one argument), detached: the program keeps running after
// ours ends and is not waited for. Returns false for an empty or malformed command and for a program
// that cannot be started (not found, not executable).
bool startProgram(const QString& command, const QStringList& extraArgs = {});

} // namespace plat
