/*
 * Provides the drive box, folder list and file list of a file chooser. DriveList offers the
 * system's drive roots, starts on the drive of the working folder and remembers one current folder
 * per drive. FileList shows the files of its folder that match its pattern and reports when its
 * choice changes. Setting a folder or a pattern rebuilds the list at once.
 */
#include "converter/file_lists.h"

#include "common/file_lists.h"

#include <QDir>
#include <QSignalBlocker>

namespace dbconv {

namespace {

using common::files::cleanAbsolute;

constexpr int PathRole = Qt::UserRole;

} // namespace

// ---- Drives ----------------------------------------------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    for (const QString& root : common::files::systemDrives())
        addItem(root, root);
    {
        const QSignalBlocker quiet(this);
        // Signals are blocked so choosing the starting drive raises no changed; when no root holds
        // the working folder, findData gives -1 and the box starts with no drive.
        setCurrentIndex(findData(driveOf(QDir::currentPath())));
    }
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

QString DriveList::drive() const
{
    return currentData(PathRole).toString();
}

QString DriveList::driveOf(const QString& path) const
{
    QStringList roots;
    for (int i = 0; i < count(); ++i)
        roots << itemData(i, PathRole).toString();
    return common::files::driveOf(roots, path);
}

void DriveList::setDrive(const QString& path)
{
    const int row = findData(driveOf(path), PathRole);
    if (row >= 0)
        setCurrentIndex(row); // raises changed only for another drive
}

QString DriveList::currentFolder() const
{
    const QString root = drive();
    // A drive whose folder was never set yields its root.
    return m_currentFolders.value(root, root);
}

void DriveList::setCurrentFolder(const QString& folder)
{
    const QString clean = cleanAbsolute(folder);
    // Folders are keyed by their drive, so setting one replaces only that drive's remembered
    // folder.
    m_currentFolders.insert(driveOf(clean), clean);
}

// ---- Folders ---------------------------------------------------------------------------------------------------

FolderList::FolderList(QWidget* parent) : FolderListBase(Icons::OpenAndClosed, parent)
{
    setPath(QDir::currentPath());
    connect(this, &QListWidget::itemActivated, this, &FolderList::open);
}

// ---- Files -----------------------------------------------------------------------------------------------------

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setPath(QDir::currentPath());
    connect(this, &QListWidget::currentRowChanged, this, &FileList::choiceChanged);
    connect(this, &QListWidget::itemDoubleClicked, this, &FileList::fileDoubleClicked);
}

void FileList::setPath(const QString& folder)
{
    m_path = cleanAbsolute(folder);
    refresh();
}

void FileList::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    refresh();
}

void FileList::refresh()
{
    // Every rebuild clears the choice; choiceChanged is emitted once afterwards, and only when a
    // row had been chosen, so listeners learn the choice is gone without hearing the clear and the
    // refill.
    const bool hadChoice = currentRow() >= 0;
    {
        const QSignalBlocker quiet(this);
        clear();
        addItems(common::files::matchingFiles(m_path, m_pattern));
        setCurrentRow(-1);
    }
    if (hadChoice)
        emit choiceChanged();
}

QString FileList::fileName() const
{
    const QListWidgetItem* item = currentItem();
    return item && currentRow() >= 0 ? item->text() : QString();
}

} // namespace dbconv
