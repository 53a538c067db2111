/*
 * Reads the drives, folders and files that the pick lists show, and keeps a folder list widget in
 * step with a current folder. Paths are made clean and absolute first. systemDrives and driveOf
 * find the root a path belongs to, and folderEntries turns a folder into the indented chain from
 * "/" plus its subfolders. FolderListBase::setPath checks a folder with canOpenFolder before
 * storing it and rebuilding the list through refresh; open sends a chosen entry back through
 * setPath using the path stored under PathRole.
 */
#include "common/file_lists.h"

#include <QFileInfo>
#include <QIcon>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

namespace common::files {

namespace {

// Each item keeps its folder's full path here, since the item text is only the indented name.
constexpr int PathRole = Qt::UserRole;

bool isMediaRoot(const QString& root)
{
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
           root.startsWith(QLatin1String("/run/media/"));
}

// True when `path` is `root` or lies below it.
bool isUnder(const QString& path, const QString& root)
{
    // "/" needs its own test: root + "/" would be "//", which no clean path starts with.
    if (root == QLatin1String("/"))
        return path.startsWith(u'/');
    // The added slash keeps "/home/al" from counting as under "/home/a".
    return path == root || path.startsWith(root + u'/');
}

} // namespace

QString cleanAbsolute(const QString& path)
{
    // Relative paths resolve against the process's current folder.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QStringList systemDrives()
{
    QStringList media;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = cleanAbsolute(volume.rootPath());
        // Only valid, ready volumes whose roots lie under the media prefixes are kept; other mount
        // points are left out.
        if (volume.isValid() && volume.isReady() && isMediaRoot(root))
            media << root;
    }
    std::sort(media.begin(), media.end());
    // The order is "/" first, then home when it is a separate folder, then media by name. The
    // contains test keeps a media root that equals home from showing twice.
    QStringList drives{QStringLiteral("/")};
    const QString home = cleanAbsolute(QDir::homePath());
    if (home != QLatin1String("/") && QFileInfo(home).isDir())
        drives << home;
    for (const QString& root : media)
        if (!drives.contains(root))
            drives << root;
    return drives;
}

QString driveOf(const QStringList& roots, const QString& path)
{
    const QString clean = cleanAbsolute(path);
    // A root starting from "/" (length 1) replaces the best only by being longer. With roots "/",
    // "/home/u" and "/media/usb" and path "/home/u/docs", the result is "/home/u".
    QString best = QStringLiteral("/");
    for (const QString& root : roots)
        if (!root.isEmpty() && isUnder(clean, root) && root.size() > best.size())
            best = root;
    return best;
}

bool canOpenFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QList<FolderEntry> folderEntries(const QString& folder)
{
    QStringList chain;
    // Walks upward with absolutePath until "/" or an empty path, prepending each folder so the
    // chain reads from the root down.
    for (QString p = folder;; p = QFileInfo(p).absolutePath()) {
        chain.prepend(p);
        if (p == QLatin1String("/") || p.isEmpty())
            break;
    }
    QList<FolderEntry> entries;
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = p == QLatin1String("/") ? p : QFileInfo(p).fileName();
        // Example: "/home/u" gives "/", "  home" and "    u"; its subfolders then follow with six
        // blanks, since depth is 3 by then.
        entries.append({QString(depth * 2, u' ') + name, p, true});
        ++depth;
    }
    const QDir dir(folder);
    // Without QDir::Hidden, folders whose names start with "." are left out.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        entries.append({QString(depth * 2, u' ') + name, dir.filePath(name), false});
    return entries;
}

QStringList matchingFiles(const QString& folder, const QString& pattern, QDir::Filters filters)
{
    // QDir matches name filters without regard to case unless told otherwise: "BANK.KWB" shows too.
    return QDir(folder).entryList({pattern}, filters | QDir::Files, QDir::Name | QDir::IgnoreCase);
}

FolderListBase::FolderListBase(Icons icons, QWidget* parent) : QListWidget(parent), m_icons(icons) {}

bool FolderListBase::setPath(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString clean = cleanAbsolute(folder);
    if (!canOpenFolder(clean))
        return false;
    // The comparison is made before m_path is overwritten. Setting the same folder again still
    // refreshes the list but raises no changed.
    const bool changedPath = clean != m_path;
    m_path = clean;
    refresh();
    if (changedPath)
        emit changed();
    return true;
}

void FolderListBase::refresh()
{
    // Blocks the list's own signals while it is emptied and refilled, including the current-row
    // change from setCurrentRow below.
    const QSignalBlocker quiet(this);
    clear();
    QIcon open;
    QIcon closed;
    if (m_icons == Icons::OpenAndClosed) {
        open = style()->standardIcon(QStyle::SP_DirOpenIcon);
        closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    }
    // The last on-path entry is the folder itself, so that row ends up chosen; -1 would leave no
    // row chosen.
    int current = -1;
    for (const FolderEntry& entry : folderEntries(m_path)) {
        auto* item = new QListWidgetItem(entry.onPath ? open : closed, entry.text, this);
        item->setData(PathRole, entry.path);
        if (entry.onPath)
            current = row(item);
    }
    setCurrentRow(current);
}

void FolderListBase::open(QListWidgetItem* item)
{
    // setPath checks the folder again, so an entry that can no longer be opened leaves the list as
    // it is.
    if (item)
        setPath(item->data(PathRole).toString());
}

} // namespace common::files
