/*
 * Takes the file-name part of picture paths written with "/" or "\" separators.
 */
#include "composer/store/file_names.h"

#include <algorithm>

namespace zv {

QString PathFileName(const QString& path)
{
    // Both searches give -1 without a separator, so mid(0) returns the whole text; "a\b/c.png"
    // gives "c.png".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString SafeFileName(const QString& path)
{
    const QString name = PathFileName(path);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

} // namespace zv
