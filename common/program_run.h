#pragma once
// The run of a program from Main to its end: the lock that keeps a second copy out, whether the program is
// ending, and the step that ends it. One per process, shared by the three programs' start-ups.
#include <QString>

#include <functional>

namespace common {

// Takes the lock of `programName` ("zv", "mr") for the rest of the run; false when another copy holds it.
bool takeInstanceLock(const QString& programName);

// True once the exit routine has begun (the program is ending). Handlers that may have called the exit
// routine check it and return.
bool isQuitting();

// Marks the program as ending; false when it was ending already (the exit routine then returns at once).
bool beginQuitting();

// The step that ends the program. The default gives the lock up and ends the process at once; tests install
// one that records.
using QuitHandler = std::function<void()>;
QuitHandler setQuitHandler(QuitHandler handler);

// Runs the step that ends the program.
void endProgram();

} // namespace common
