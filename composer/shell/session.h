#pragma once
// ZV's session: the program-wide state that is ZV's own, beside the suite-wide context (common::program()).
//
// Main reads it from zv.ini, the database commands of the main window change DatabasePath, the information window
// sets LogoShowing through the context's hook (bound by Main), the exit routine writes it back. Windows of other
// composer libraries that need a value of it get it from their registration in apps/zv, which may reach
// everything (the question editor's NewQuestionAfterSave, for one).
//
// A test starts with a fresh session: plat::resetForTests() (platform/core/program_state.h) puts it back
// together with everything else the program holds.
#include <QString>

namespace zv {

struct Session {
    bool FirstRun = false;             // [Position] First read as the number 1
    QString DatabasePath;              // full path of the current question bank; "" when none
    bool NewQuestionAfterSave = false; // [Default] NewQuestion
    bool LogoShowing = false;          // true while the information window shows the start logo
};

Session& session();

} // namespace zv
