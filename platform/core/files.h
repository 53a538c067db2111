#pragma once
// File operations. Each returns 0 or an error number of plat::err (never throws).
#include <QString>

#include <functional>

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

// Writes all `size` bytes of `data` to the open file `descriptor`: 0, or the error number of the failed write.
int writeAll(int descriptor, const char* data, qint64 size);

// A new, empty file beside `target` that is to take its place or to be thrown away: hidden, named "." + the
// target's name + ".zolvano-werkbestand-" + six random letters and digits (a name that tells the file as one of
// ours, which nobody gives a file by hand), and made by this process alone. While the object lives the
// file carries a lock that other processes can see, so that removeLeftoverWorkingFiles of another run passes it by;
// it is deleted when the object goes, unless replaceTarget() put it in the target's place.
// The descriptor stays open as long as the object: close a database connection on the file before the object goes
// (closing any descriptor of a file gives up the engine's locks that this process holds on it).
class WorkingFile {
public:
    explicit WorkingFile(const QString& target);
    ~WorkingFile();
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    int error() const { return m_error; } // 0, or why the file could not be made (nothing was made then)
    QString path() const { return m_path; }
    int descriptor() const { return m_descriptor; }
    // Gives the file the permission bits `mode` (without set-user and set-group) and flushes it to disk: done
    // before the file takes a name that others read.
    int settle(unsigned mode);
    // Renames the file over the target and makes the new name durable; the file is the target's from then on.
    int replaceTarget();
    // Gives the file the name `name` (in the same folder) only when nothing stands there yet, and makes the name
    // durable; FileAlreadyExists, and the file stays a working file, when something does. The file is `name`'s
    // from then on: it stays when the object goes.
    int claimName(const QString& name);
    // True when `name` names this file now (a name it took that nobody has replaced since).
    bool isNamed(const QString& name) const;

private:
    QString m_target;
    QString m_path;
    int m_descriptor = -1;
    int m_error = 0;
    bool m_placed = false;
};

// Makes or replaces the file `target` as copyReplace does: `write` fills a WorkingFile beside the target (given its
// descriptor and path) and returns 0 or an error number; the file then gets the permission bits `mode` (without
// set-user and set-group), is flushed to disk and renamed over the target. Whatever fails, the target stays as it
// was and no working file stays behind. A target that is a folder fails with PathFileAccessError.
int replaceFile(const QString& target, unsigned mode,
                const std::function<int(int descriptor, const QString& path)>& write);

// Deletes what runs of a program that were killed left beside `target`: working files named as WorkingFile names
// them, owned by this user, that no process holds any more, with the side files the database engine keeps beside
// such a file ("-journal", "-wal", "-shm"; also when the file itself is gone). Files of any other name (also a
// name a user or another program gave by hand), files of another user, working files still held, folders and
// links stay. Returns the number of files deleted.
int removeLeftoverWorkingFiles(const QString& target);
// The same in `folder` for the working files of every target whose file name `isTarget` accepts.
int removeLeftoverWorkingFiles(const QString& folder, const std::function<bool(const QString& targetName)>& isTarget);

// A hold of one run of a program on a file it works on for a while (a bank it converts): a lock on the file that
// other processes can see (isFileHeld) and that the system gives up when the object goes or the process ends in any
// way. Only one run holds a file at a time (where the file system keeps no such locks, the object holds the file
// open and nothing more). The descriptor is open for reading and writing: close no database
// connection's descriptor of the file through it (see WorkingFile), and let the object go only after the
// connections of this process on the file are closed.
class FileHold {
public:
    explicit FileHold(const QString& path);
    // The hold on a file that the caller opened itself, for reading and writing, under `path`: `descriptor`, which the
    // object owns from here on and closes when the hold is refused. As above, a file that was renamed over `path`
    // since that opening is refused.
    FileHold(const QString& path, int descriptor);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // 0 when this object holds the file that `path` names now; FileAlreadyOpen when another run holds it (or it
    // was replaced while it was taken); else why the file could not be opened for writing.
    int error() const { return m_error; }
    int descriptor() const { return m_descriptor; }

private:
    void take(const QString& path, int descriptor);

    int m_descriptor = -1;
    int m_error = 0;
};

// True when a run holds the file at `path` (a FileHold, or a WorkingFile that was not yet let go), and when that
// cannot be told; false when nothing stands there.
bool isFileHeld(const QString& path);

// The absolute path of the file that `path` names, every symbolic link on the way followed; the clean absolute
// path itself when nothing stands there. A database's side files, its folder's rights and its stamps are those of
// that file, not of a link that names it.
QString resolvedFilePath(const QString& path);

// True when anything stands under `path`: a file, a folder, also a link that leads nowhere (it is in the way of
// a new file of that name all the same).
bool pathExists(const QString& path);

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
