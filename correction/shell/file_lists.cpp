#include "correction/shell/file_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>

namespace mr {

namespace {

constexpr int PathRole = Qt::UserRole;

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isMediaRoot(const QString& root)
{
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
           root.startsWith(QLatin1String("/run/media/"));
}

// The root folder, the home folder and the readable mounted media.
QStringList systemDrives()
{
    QStringList drives{QStringLiteral("/")};
    const QString home = cleanAbsolute(QDir::homePath());
    if (home != QLatin1String("/") && QFileInfo(home).isDir())
        drives << home;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = cleanAbsolute(volume.rootPath());
        if (volume.isValid() && volume.isReady() && isMediaRoot(root) && !drives.contains(root))
            drives << root;
    }
    return drives;
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    addItems(systemDrives());
    connect(this, &QComboBox::activated, this, [this] { emit changed(); });
}

QString DriveList::drive() const
{
    return currentText();
}

QString DriveList::driveOf(const QString& path) const
{
    const QString clean = cleanAbsolute(path);
    QString best = QStringLiteral("/");
    for (int i = 0; i < count(); ++i) {
        const QString root = itemText(i);
        const bool holds =
            clean == root || clean.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (holds && root.size() > best.size())
            best = root;
    }
    return best;
}

void DriveList::setDrive(const QString& path)
{
    const int index = findText(driveOf(path));
    if (index < 0 || index == currentIndex())
        return;
    setCurrentIndex(index);
    emit changed();
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::open);
}

bool FolderList::setPath(const QString& folder)
{
    const QString clean = cleanAbsolute(folder);
    const QFileInfo info(clean);
    if (!info.isDir() || !info.isReadable())
        return false;
    const bool changedFolder = clean != m_path;
    m_path = clean;
    fill();
    if (changedFolder)
        emit changed();
    return true;
}

void FolderList::fill()
{
    clear();
    // The path from the root down, each step one deeper, then the subfolders one deeper still.
    QStringList steps;
    for (QDir dir(m_path);;) {
        steps.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& step : steps) {
        const QString name = depth == 0 ? step : QFileInfo(step).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(PathRole, step);
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QFileInfoList subfolders =
        QDir(m_path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub.fileName(), this);
        item->setData(PathRole, sub.absoluteFilePath());
    }
}

void FolderList::open(QListWidgetItem* item)
{
    if (item)
        setPath(item->data(PathRole).toString());
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
        currentItem()) {
        open(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            emit fileClicked();
    });
}

void FileList::setPath(const QString& folder)
{
    m_filling = true;
    clear();
    m_path = cleanAbsolute(folder);
    const QFileInfoList files =
        QDir(m_path).entryInfoList(QStringList{m_pattern}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        addItem(file.fileName());
    setCurrentRow(-1);
    m_filling = false;
}

QString FileList::chosenFile() const
{
    const QListWidgetItem* item = currentItem();
    if (!item || currentRow() < 0)
        return QString();
    return QDir(m_path).filePath(item->text());
}

bool FileList::chooseFile(const QString& name)
{
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    if (currentItem() == found.first())
        emit fileClicked();
    else
        setCurrentItem(found.first());
    return true;
}

} // namespace mr
