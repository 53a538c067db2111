/*
 * Gives the import dialog's place, folder and file lists their behaviour on top of common::files.
 * The drive combo box fills from systemDrives and raises changed both on a user pick and on a code
 * change of place. The folder list opens an entry on double click or unmodified Enter. The file
 * list refills from a folder and a pattern, raising fileClicked only for choices made after the
 * refill.
 */
#include "correction/shell/file_lists.h"

#include "common/file_lists.h"

#include <QDir>
#include <QKeyEvent>

namespace mr {

namespace {

using common::files::cleanAbsolute;

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    addItems(common::files::systemDrives());
    // activated comes only from the user and also when the same place is picked again; code
    // changes raise changed in setDrive instead.
    connect(this, &QComboBox::activated, this, [this] { emit changed(); });
}

QString DriveList::drive() const
{
    return currentText();
}

QString DriveList::driveOf(const QString& path) const
{
    QStringList roots;
    for (int i = 0; i < count(); ++i)
        roots << itemText(i);
    return common::files::driveOf(roots, path);
}

void DriveList::setDrive(const QString& path)
{
    const int index = findText(driveOf(path));
    // A root that is not listed, or the place already chosen, raises nothing.
    if (index < 0 || index == currentIndex())
        return;
    setCurrentIndex(index);
    emit changed();
}

FolderList::FolderList(QWidget* parent) : FolderListBase(Icons::None, parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::open);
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
    // m_filling keeps clear, addItems and setCurrentRow(-1) from raising fileClicked through
    // currentRowChanged while the list refills.
    m_filling = true;
    clear();
    m_path = cleanAbsolute(folder);
    addItems(common::files::matchingFiles(m_path, m_pattern, QDir::Files | QDir::Readable));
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
    // Choosing the item that is already current changes no row, so currentRowChanged would not
    // fire; the click is raised directly instead.
    if (currentItem() == found.first())
        emit fileClicked();
    else
        setCurrentItem(found.first());
    return true;
}

} // namespace mr
