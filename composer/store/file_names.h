#pragma once
// File names of picture paths as the bank stores them (written on this system or on another one).
#include <QString>

namespace zv {

// The text after a path's last "/" or "\"; the whole text when it has neither; "" when it ends with one.
QString PathFileName(const QString& path);

// PathFileName, or "" when that is "", "." or "..": a name that can safely be placed in a folder of ours.
QString SafeFileName(const QString& path);

} // namespace zv
