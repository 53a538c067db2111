/*
 * File operations for the plat namespace: in this build each operation returning a code reports
 * err::PathFileAccessError without touching the disk, and each yes/no check answers false.
 */
#include "platform/files.h"

#include "platform/errors.h"

namespace plat {

int copyReplace(const QString&, const QString&) { return err::PathFileAccessError; }
bool isSameFile(const QString&, const QString&) { return false; }
int deleteFile(const QString&) { return err::PathFileAccessError; }
int deleteFiles(const QString&, const QString&) { return err::PathFileAccessError; }
bool wildcardMatch(const QString&, const QString&) { return false; }
int makeFolder(const QString&) { return err::PathFileAccessError; }
int clearReadOnly(const QString&) { return err::PathFileAccessError; }

} // namespace plat
