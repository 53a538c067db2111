#pragma once
// Test helpers for stores: fresh, writable copies of the template databases built into the program folder.
#include <QString>

namespace plat::test {

// The program folder of the build (build/bin): messages.ini, the templates, the pictures. The test main and
// TestFolders point ZOLVANO_PROGRAM_DIR at it, so the programs' own lookup (plat::programFile) finds it.
QString builtProgramFolder();

// The path of file `name` in the build's program folder. Example: templateFile("zv.dll").
QString templateFile(const QString& name);

// Copies `templatePath` into `targetFolder` (made when missing) under a new, unique name
// (`fileName` when given and not taken yet, else "<base>-<n>.kwb") and returns the copy's path, owner
// read-write. Returns "" when the template is missing or the copy fails; tests should ASSERT on that.
QString freshCopy(const QString& templatePath, const QString& targetFolder, const QString& fileName = QString());

} // namespace plat::test
