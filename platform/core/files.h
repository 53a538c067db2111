#pragma once
// File operations. Each returns 0 or an error number of plat::err (never throws).
#include <QString>

namespace plat {

// The file name of a path: the part after its last "/" or "\" (paths written on this system or on another one);
// the whole text when it has neither; "" when it ends with one.
QString FileNamePart(const QString& path);
// FileNamePart, or "" when that is "", "." or "..": a name that can safely be placed in a folder of ours.
QString safeFileName(const QString& path);

// The permission bits a copy gets: the source's, or those of any new file the user makes (0666 less the umask).
enum class CopyPermissions { Source, NewFile };

// Copies `source` over `target`: the data goes to a temporary file beside the target, is flushed to disk
// and then renamed over the target, so a failed copy (missing source, disk full, no permission) leaves
// the target exactly as it was and no temporary file behind. The copy gets the source's permission bits
// (a read-only template gives a read-only copy: see clearReadOnly), or with NewFile those of a new file, for a
// copy of a private file that is handed to the user. Refuses (PathFileAccessError, nothing touched) when source
// and target are the same file, also under another name (same device and inode). A target that is a folder fails
// with PathFileAccessError.
int copyReplace(const QString& source, const QString& target, CopyPermissions permissions = CopyPermissions::Source);

// True when both paths name the same existing file (same device and inode).
bool isSameFile(const QString& a, const QString& b);

// True when both paths name one file: their absolute forms are equal (case counts on this system), or they lead to
// the same existing file. An empty path names no file.
bool isSamePath(const QString& a, const QString& b);

// Deletes one regular file (a symbolic link is removed itself, never followed).
int deleteFile(const QString& path);

// Deletes the regular files directly in `folder` whose names match the wildcard `pattern` ("*" any run,
// "?" one character, compared case-sensitively; "*.*" matches every name, also names without a dot).
// No recursion; links are not followed. Returns 0 when every matching file is gone (also when none
// matched), else the error of the first file that could not be deleted (the others are still tried).
int deleteFiles(const QString& folder, const QString& pattern);

// Wildcard match of one file name as deleteFiles does it.
bool wildcardMatch(const QString& name, const QString& pattern);

// Makes the folder and any missing parents. 0 also when it exists already; an error when the path exists
// as something else or cannot be made.
int makeFolder(const QString& path);

// Gives the owner write permission on `path` (the "clear read-only attribute" of copied templates).
int clearReadOnly(const QString& path);

} // namespace plat
