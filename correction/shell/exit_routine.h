#pragma once
// MR's exit routine, which the main window runs when it closes or when the database choice ends the program, and
// whether the program is ending. It writes back the settings of mr.ini that start-up reads (startup.h lists them);
// the main window it writes them from is the one the window registry holds, so that the routine needs nothing of
// the main window's own and the main window can run it.
#include "common/program_run.h"

namespace mr {

// The exit routine: closes the database, writes Background, DB, the browser, the state and the normal bounds to
// mr.ini, empties MR's temporary page folder and ends the program at once (through the quit handler). Windows
// still open get no close handling of their own.
void SaveSettingsAndQuit();

// Whether the program is ending, and the step that ends it (tests install one that records): the run shared by
// the programs' start-ups.
using common::isQuitting;
using common::QuitHandler;
using common::setQuitHandler;

} // namespace mr
