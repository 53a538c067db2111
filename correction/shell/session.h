#pragma once
// MR's session: the program-wide state that is MR's own, beside the suite-wide context (common::program(), which
// holds ProgramName "Merabel", ProgramVersion "1.2", LineBreak, BrowserCommand, the settings and message files).
//
// Main reads DatabasePath from mr.ini, the database commands of the main window change it, the information window
// sets LogoShowing through the context's hook (bound by Main), the exit routine writes DatabasePath back. The
// database versions are the store's (correction/store/correction_database.h: DatabaseVersion(),
// MinDatabaseVersion).
//
// A test starts with a fresh session: plat::resetForTests() puts it back with everything else the program holds.
#include <QString>

namespace mr {

struct Session {
    QString DatabasePath;     // full path of the current MR database; "" when none has been chosen yet
    bool LogoShowing = false; // true while the information window shows the start-up logo
    QString ZVSettingsFile;   // ZV's zv.ini: only the import window reads it (the folder of ZV's bank)
};

Session& session();

} // namespace mr
