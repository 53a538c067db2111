#pragma once
// Test helpers for stores: fresh, writable copies of the template databases built into the program folder.
#include <QString>

namespace plat::test {

// The path of file `name` in the program folder of the build (env ZOLVANO_PROGRAM_DIR, which ctest sets to
// build/bin; otherwise the folder of the running test program's "../bin"). Example: templateFile("zv.dll").
QString templateFile(const QString& name);

// Copies `templatePath` into `targetFolder` (made when missing) under a new, unique name
// (`fileName` when given and not taken yet, else "<base>-<n>.kwb") and returns the copy's path, owner
// read-write. Returns "" when the template is missing or the copy fails; tests should ASSERT on that.
QString freshCopy(const QString& templatePath, const QString& targetFolder, const QString& fileName = QString());

} // namespace plat::test
