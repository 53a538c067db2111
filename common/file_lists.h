#pragma once
// What the lists a file is picked with (a drive list, a folder list, a file list) read from this system, for the
// converter's window and MR's import dialog alike; each window's lists keep their own signals and choices.
//
// There are no drive letters here: the "drives" are the places files live on, the root folder, the user's home
// folder and the media mounted under /media, /mnt or /run/media. Hidden files and folders (names starting with
// ".") are not listed.
#include <QDir>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace common::files {

// The path made absolute and clean ("/a/b/../c" -> "/a/c").
QString cleanAbsolute(const QString& path);

// The drives of this system: "/", the home folder, then the mounted media that can be read, by name.
QStringList systemDrives();

// The root among `roots` that holds `path`: the longest one that is the path or lies above it ("/" at the least).
QString driveOf(const QStringList& roots, const QString& path);

// True when the folder can be listed: a folder that can be read and entered.
bool canOpenFolder(const QString& path);

// One entry of a folder list.
struct FolderEntry {
    QString text; // the folder's name after two blanks for each step down
    QString path; // the folder's clean absolute path
    bool onPath;  // the folder itself or one above it (shown open); else one of its subfolders
};

// The entries a folder list shows for a folder (clean and absolute): the path from the root down to the folder,
// each one step further in, then the folder's subfolders one step further still, by name without regard to case.
QList<FolderEntry> folderEntries(const QString& folder);

// The names of the files of the folder that match the pattern (without regard to case), by name without regard to
// case; `filters` may ask for more than QDir::Files (readable ones only).
QStringList matchingFiles(const QString& folder, const QString& pattern, QDir::Filters filters = QDir::Files);

// A folder list: the entries of folderEntries for its folder, the folder itself chosen. Each window's list adds
// how an entry is opened (open) and what else it shows.
class FolderListBase : public QListWidget {
    Q_OBJECT
public:
    enum class Icons { None, OpenAndClosed };

    QString path() const { return m_path; }
    // Moves to the folder (made absolute and clean). False, and nothing changes, when it is no folder that can be
    // read. Raises changed when the folder differs from before.
    bool setPath(const QString& folder);
    // Reads the current folder's subfolders again.
    void refresh();

signals:
    void changed();

protected:
    explicit FolderListBase(Icons icons, QWidget* parent = nullptr);
    // Moves to the entry's folder.
    void open(QListWidgetItem* item);

private:
    QString m_path;
    Icons m_icons;
};

} // namespace common::files
