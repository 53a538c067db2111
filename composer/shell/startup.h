#pragma once
// ZV's start-up (Main) and exit routine (SaveSettingsAndQuit), and the settings of zv.ini they read and
// write.
#include "common/program_run.h"

#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace zv {

class FrmZV;

// Sets the program-wide names and files (Main steps 1 and 2): ProgramName "Zolvano", ProgramVersion "2.3",
// LineBreak CR LF, SettingsFile zv.ini in the settings folder, MessagesFile messages.ini in the program folder,
// page prefix "ZV"; and binds the shared code to ZV: the context's hooks to ZV's session, the page writer's
// browser fall-back to the options window's browser choice.
void setProgramValues();

// A zv.ini that does not exist is first written with the values an installer would give a new user:
// Dutch texts, a first run, readable 10-point fonts, a white background and the desktop's browser opener.
// What the file cannot take holds in memory for the run (common::writeInstallerDefaults).
// Returns true when the file did not exist.
bool writeInstallerDefaultsIfMissing();

// Main steps 5 to 7: language, first run, database path, new-question flag, the two fonts and the browser.
void readStartupSettings();

// The program's start: returns false when the program must end at once (another copy of ZV runs: message
// Global 1 has been shown and nothing was written). Otherwise the main window is shown and placed, and
// the program lives in its event handlers from now on.
bool Main();

// The main window Main made (nullptr before Main; plat::resetForTests() deletes it).
FrmZV* mainWindow();

// The exit routine: closes the database, writes the settings back in their fixed order, empties the
// program's temporary page folder and ends the program at once (through the quit handler).
void SaveSettingsAndQuit();

// Whether the program is ending, and the step that ends it (tests install one that records): the run shared by
// the programs' start-ups.
using common::isQuitting;
using common::QuitHandler;
using common::setQuitHandler;

// The name of the profile written to [Default] Profile at exit.
QString currentProfileNameForSettings();

} // namespace zv
