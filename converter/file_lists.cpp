#include "converter/file_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

namespace dbconv {

namespace {

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// True when `path` is `root` or lies below it.
bool isUnder(const QString& path, const QString& root)
{
    if (root == QLatin1String("/"))
        return path.startsWith(u'/');
    return path == root || path.startsWith(root + u'/');
}

constexpr int PathRole = Qt::UserRole;

} // namespace

// ---- Drives ----------------------------------------------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    for (const QString& root : systemDrives())
        addItem(root, root);
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(findData(driveOf(QDir::currentPath())));
    }
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

QStringList DriveList::systemDrives()
{
    QStringList media;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
             root.startsWith(QLatin1String("/run/media/"))))
            media << root;
    }
    std::sort(media.begin(), media.end());
    QStringList drives{QStringLiteral("/")};
    const QString home = cleanAbsolute(QDir::homePath());
    if (home != QLatin1String("/"))
        drives << home;
    for (const QString& root : media)
        if (!drives.contains(root))
            drives << root;
    return drives;
}

QString DriveList::drive() const
{
    return currentData(PathRole).toString();
}

QString DriveList::driveOf(const QString& path) const
{
    const QString clean = cleanAbsolute(path);
    QString best = QStringLiteral("/");
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i, PathRole).toString();
        if (!root.isEmpty() && isUnder(clean, root) && root.size() > best.size())
            best = root;
    }
    return best;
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
    return m_currentFolders.value(root, root);
}

void DriveList::setCurrentFolder(const QString& folder)
{
    const QString clean = cleanAbsolute(folder);
    m_currentFolders.insert(driveOf(clean), clean);
}

// ---- Folders ---------------------------------------------------------------------------------------------------

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setPath(QDir::currentPath());
    connect(this, &QListWidget::itemActivated, this, &FolderList::open);
}

bool FolderList::setPath(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString clean = cleanAbsolute(folder);
    const QFileInfo info(clean);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    const bool changedPath = clean != m_path;
    m_path = clean;
    refresh();
    if (changedPath)
        emit changed();
    return true;
}

void FolderList::refresh()
{
    const QSignalBlocker quiet(this);
    clear();
    // The way down from the root, each folder one step further in.
    QStringList chain;
    for (QString p = m_path;; p = QFileInfo(p).absolutePath()) {
        chain.prepend(p);
        if (p == QLatin1String("/"))
            break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = p == QLatin1String("/") ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, u' ') + name, this);
        item->setData(PathRole, p);
        ++depth;
    }
    setCurrentRow(count() - 1);
    QDir dir(m_path);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, u' ') + name, this);
        item->setData(PathRole, dir.filePath(name));
    }
}

void FolderList::open(QListWidgetItem* item)
{
    if (item)
        setPath(item->data(PathRole).toString());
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
    const bool hadChoice = currentRow() >= 0;
    {
        const QSignalBlocker quiet(this);
        clear();
        QDir dir(m_path);
        dir.setNameFilters({m_pattern});
        dir.setFilter(QDir::Files);
        dir.setSorting(QDir::Name | QDir::IgnoreCase);
        // QDir matches name filters without regard to case unless told otherwise: "BANK.KWB" shows too.
        addItems(dir.entryList());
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
