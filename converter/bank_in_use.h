#pragma once
// Whether a question bank is in use by a running program, so it is not replaced under it. On this system a
// file that a program holds open can still be renamed over; the program would then go on writing to a file
// nobody sees again, and its changes would be lost.
#include <QString>

namespace dbconv {

// True when a running process (this one included) holds the file open. Only the processes whose open files
// this user may see are looked at (as a rule: the user's own). This process's descriptor `ownDescriptor` (when
// given) is passed by.
bool isFileOpenByAProcess(const QString& path, int ownDescriptor = -1);

// True when ZV runs (its instance lock is taken) and its settings name this file as its question bank: ZV
// opens that bank when it starts.
bool isComposerBank(const QString& path);

// Either of the two, or a run of a program (of any user: a conversion on a shared folder) holds the file
// (plat::FileHold). A run that holds the bank itself passes its hold's descriptor: its own hold does not count.
bool isBankInUse(const QString& path, int heldDescriptor = -1);

} // namespace dbconv
