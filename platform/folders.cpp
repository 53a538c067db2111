/*
 * Locations of settings, data and program files: the three folder functions return an empty
 * string, so every path joined onto them starts at a lone "/".
 */
#include "platform/folders.h"

#include "platform/errors.h"

namespace plat {

QString settingsDir() { return {}; }
QString dataDir() { return {}; }
QString programDir() { return {}; }
// With settingsDir() empty, settingsFile("x.ini") gives "/x.ini".
QString settingsFile(const QString& f) { return settingsDir() + u'/' + f; }
QString dataPath(const QString& r) { return dataDir() + u'/' + r; }
QString programFile(const QString& f) { return programDir() + u'/' + f; }
QString userTempFolder(const QString&) { return {}; }
int newPageFile(const QString&, const QString&, QString*) { return err::PathFileAccessError; }
void clearFolderFiles(const QString&) {}

} // namespace plat
