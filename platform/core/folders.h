#pragma once
// Where the programs keep their files on this system.
//
//   settings (zv.ini, mr.ini)            settingsDir()   $ZOLVANO_CONFIG_DIR, else $XDG_CONFIG_HOME/zolvano,
//                                                        else ~/.config/zolvano (one folder for all programs)
//   writable data (Database, Backup, ...) dataDir()      $ZOLVANO_DATA_DIR, else $XDG_DATA_HOME/zolvano,
//                                                        else ~/.local/share/zolvano
//   read-only program files              programDir()    $ZOLVANO_PROGRAM_DIR, else the executable's folder
//   temporary pages                      userTempFolder() a private folder per program under QDir::tempPath()
//
// An environment variable that is set but empty counts as not set. None of the folder functions creates
// a folder, except userTempFolder. Paths come back without a trailing slash.
#include <QString>

namespace plat {

QString settingsDir();
QString dataDir();
QString programDir();

// settingsDir() + "/" + fileName, and the same for the other two.
QString settingsFile(const QString& fileName);
QString dataPath(const QString& relative);
QString programFile(const QString& fileName);

// The system's temporary folder: QDir::tempPath() (TMPDIR), or /tmp when that names no folder. No trailing
// slash. The private folders below are made in it.
QString systemTempFolder();

// The program's private temporary folder: QDir::tempPath() + "/" + programName, created with mode 0700
// when missing. It is used only when it is a real folder (not a symbolic link) owned by this user;
// otherwise <tmp>/<programName>-<uid> is used, made and checked the same way; if that fails as well, a
// fresh private folder <tmp>/<programName>-<uid>-XXXXXX is made once per run and returned from then on.
// Never reports an error: a folder that cannot be made shows up as a failure of the first file
// operation in it. No trailing slash.
QString userTempFolder(const QString& programName);

// The rule userTempFolder applies to each name it tries: makes `path` with mode 0700 when missing, then
// tells whether it is a real folder (not a symbolic link) owned by this user; a folder of ours that others
// may use is narrowed to 0700 first. False when something else is in the way or the folder cannot be made.
bool makePrivateFolder(const QString& path);

// A private folder of one run in the system's temporary folder, named `prefix` + six random letters and digits
// (mode 0700), that the run holds while the object lives (a lock that other processes see) and that goes with the
// files in it when the object goes. A run killed meanwhile leaves it behind; removeLeftoverTemporaryFolders of a
// later run removes it.
class HeldTemporaryFolder {
public:
    explicit HeldTemporaryFolder(const QString& prefix);
    ~HeldTemporaryFolder();
    HeldTemporaryFolder(const HeldTemporaryFolder&) = delete;
    HeldTemporaryFolder& operator=(const HeldTemporaryFolder&) = delete;

    bool isValid() const { return m_descriptor >= 0; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + u'/' + name; }

private:
    QString m_path;
    int m_descriptor = -1;
};

// Removes what killed runs left in the system's temporary folder: the folders named `prefix` + six letters or
// digits that are this user's and that no run holds, with the files and links in them (links are not followed). A
// folder of another user, a held one, a link of such a name and a folder with a folder in it stay. Returns the
// number of folders removed.
int removeLeftoverTemporaryFolders(const QString& prefix);

// Creates a new, empty page file in `folder` named prefix + 1 to 4 upper-case hexadecimal digits +
// ".html" (e.g. "ZV1A2F.html"). The file is created exclusively, so no existing file is ever
// overwritten or reused. Returns 0 and the full path in *path, or an error number (plat::err) when no
// file could be created (missing folder, no permission, all names taken).
int newPageFile(const QString& folder, const QString& prefix, QString* path);

// Deletes the regular files directly in `folder`: no recursion, symbolic links are neither followed nor
// removed, subfolders stay, errors are ignored. The folder itself stays.
void clearFolderFiles(const QString& folder);

} // namespace plat
