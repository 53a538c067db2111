#pragma once
// The three lists a file is picked with: the drive list, the folder list and the file list (what they read from
// the system is common/file_lists.h, which MR's import dialog reads with too).
//
// There are no drive letters here: the "drives" are the places files live on this system, the root folder,
// the user's home folder and the media mounted under /media, /mnt or /run/media. A drive's current folder is
// the folder last visited on it (its root at first), so going to another drive and back returns there. The folder list shows the folders from the root down to the current folder, then the
// current folder's subfolders; a double-click (or Enter) on one moves there. The file list shows the files of
// one folder that match a pattern, compared without regard to case, in name order. Hidden files and folders
// (names starting with ".") are not shown.
//
// Each list raises its change only when its value really changes (a new drive, a new folder), and the file
// list raises choiceChanged for every change of its choice, by the user or by the code, as the windows
// expect.
#include "common/file_lists.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace dbconv {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The root folder of the chosen drive.
    QString drive() const;
    // Chooses the drive that holds `path` (the drive whose root is the longest leading part of it). Raises
    // changed when that is another drive than before.
    void setDrive(const QString& path);
    // The root of the drive that holds `path`.
    QString driveOf(const QString& path) const;

    // Each drive's current folder: the folder last noted for it, else its root.
    QString currentFolder() const;
    void setCurrentFolder(const QString& folder);

signals:
    void changed();

private:
    QHash<QString, QString> m_currentFolders; // drive root -> folder
};

// The folder list: a double click or Enter on an entry moves there.
class FolderList : public common::files::FolderListBase {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
};

class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // Shows the matching files of the folder; nothing is chosen afterwards.
    void setPath(const QString& folder);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);
    // Reads the folder again; nothing is chosen afterwards.
    void refresh();

    // The name of the chosen file, "" when none is chosen.
    QString fileName() const;

signals:
    // The choice changed (also to none, also by the code).
    void choiceChanged();
    // A file was double-clicked (after the press that chose it).
    void fileDoubleClicked();

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
};

} // namespace dbconv
