#pragma once
// The three lists a question bank is picked with in the import dialog: places ("drives"), folders and files (what
// they read from the system is common/file_lists.h, which the converter's lists read with too).
//
// There are no drive letters on this system: the drive list holds the places files live on, the root folder, the
// user's home folder and the media mounted under /media, /mnt and /run/media. The folder list shows the current
// folder's path from the root down, then its subfolders (hidden ones left out); a double click or Enter on an entry
// moves there. The file list shows the files of one folder that match a pattern (without regard to case), by name.
#include "common/file_lists.h"

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace mr {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    // The root of the chosen place.
    QString drive() const;
    // The root of the place that holds `path` (the longest root that begins it).
    QString driveOf(const QString& path) const;
    // Chooses the place that holds `path`; raises changed when that is another place than before.
    void setDrive(const QString& path);

signals:
    // The user or the code chose another place.
    void changed();
};

// The folder list: a double click or Enter on an entry moves there.
class FolderList : public common::files::FolderListBase {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    QString path() const { return m_path; }
    void setPattern(const QString& pattern) { m_pattern = pattern; }
    // Shows the matching files of the folder; nothing is chosen afterwards.
    void setPath(const QString& folder);
    // The full path of the chosen file, "" when none is chosen.
    QString chosenFile() const;
    // Chooses the file of this name (raising the click), false when it is not listed.
    bool chooseFile(const QString& name);

signals:
    // A file was chosen, by the user or by the code.
    void fileClicked();

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*");
    bool m_filling = false;
};

} // namespace mr
