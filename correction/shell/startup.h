#pragma once
// MR's start-up (Main) with its exit routine (SaveSettingsAndQuit, exit_routine.h), and the settings of mr.ini they
// read and write:
//   [Data] DB              the current database (also written when another one is taken into use)
//   [Browser] Name         the browser program (also written by the options window's OK)
//   [Position] Left, Top, Width, Height, State   the main window's normal bounds in twips and its state
//   [Default] Background   the main window's background colour, 0x00BBGGRR as a decimal number
#include "correction/shell/exit_routine.h"

#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace mr {

class FrmMR;

// Sets the program-wide names and files: ProgramName "Merabel", ProgramVersion "1.2", LineBreak CR LF, mr.ini in
// the settings folder, zv.ini beside it (for the import), messages.ini in the program folder, page prefix "MR";
// binds the shared windows to MR's session and installs the store's message reporter (message boxes titled
// "Merabel"). MR's pages have no browser fall-back.
void setProgramValues();

// An mr.ini that does not exist is first written with what an installer gives a new user: a white background and
// the desktop's browser opener; what the file cannot take holds in memory for the run. Returns true when the file
// did not exist.
bool writeInstallerDefaultsIfMissing();

// [Data] DB into the session and [Browser] Name, without "%1" and double quotes and trimmed, into BrowserCommand.
void readStartupSettings();

// The program's start: false when the program must end at once (another copy of MR runs: "Merabel is al actief op
// deze computer." has been shown and nothing was written). Otherwise the main window is shown and placed.
bool Main();

// The main window Main made (nullptr before Main; plat::resetForTests() deletes it).
FrmMR* mainWindow();

} // namespace mr
