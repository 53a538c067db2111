#include "platform/widgets/dialogs.h"

#include "platform/core/text.h"
#include "platform/widgets/ui.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QValidator>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace plat {

QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

Answer escapeAnswer(Buttons buttons)
{
    const QList<Answer> set = answersOf(buttons);
    if (set.contains(Answer::Cancel))
        return Answer::Cancel;
    if (set.contains(Answer::No))
        return Answer::No;
    if (set.contains(Answer::Abort))
        return Answer::Abort;
    return Answer::Ok;
}

QString toString(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return "Ok";
    case Buttons::OkCancel:
        return "OkCancel";
    case Buttons::AbortRetryIgnore:
        return "AbortRetryIgnore";
    case Buttons::YesNoCancel:
        return "YesNoCancel";
    case Buttons::YesNo:
        return "YesNo";
    case Buttons::RetryCancel:
        return "RetryCancel";
    }
    return "?";
}

QString toString(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return "None";
    case Icon::Critical:
        return "Critical";
    case Icon::Exclamation:
        return "Exclamation";
    case Icon::Information:
        return "Information";
    case Icon::Question:
        return "Question";
    }
    return "?";
}

QString toString(Answer answer)
{
    switch (answer) {
    case Answer::None:
        return "None";
    case Answer::Ok:
        return "Ok";
    case Answer::Cancel:
        return "Cancel";
    case Answer::Abort:
        return "Abort";
    case Answer::Retry:
        return "Retry";
    case Answer::Ignore:
        return "Ignore";
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    }
    return "?";
}

double clampFontSize(double pointSize, const FontRequest& request)
{
    if (request.maxSize > 0 && pointSize > request.maxSize)
        pointSize = request.maxSize;
    if (request.minSize > 0 && pointSize < request.minSize)
        pointSize = request.minSize;
    return pointSize;
}

QString fontFamilyName(const QString& family)
{
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    if (open <= 0 || !family.endsWith(QLatin1Char(']')))
        return family;
    return family.left(open).trimmed();
}

FontResult chosenFont(QFont font, const FontRequest& request)
{
    font.setFamily(fontFamilyName(font.family()));
    font.setPointSizeF(clampFontSize(font.pointSizeF(), request));
    if (!request.effects) {
        font.setUnderline(false);
        font.setStrikeOut(false);
    }
    return {0, font};
}

QStringList qtNameFilters(const QString& classicFilter)
{
    QStringList result;
    if (classicFilter.isEmpty())
        return result;
    const QStringList parts = classicFilter.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == "*.*")
                p = "*";
            if (!p.isEmpty())
                patterns << p;
        }
        if (patterns.isEmpty())
            patterns << "*";
        result << QString("%1 (%2)").arg(parts[i].trimmed(), patterns.join(' '));
    }
    return result;
}

QString withDefaultExtension(const QString& path, const QString& defaultExt)
{
    QString ext = defaultExt;
    while (ext.startsWith('.'))
        ext.remove(0, 1);
    if (ext.isEmpty() || path.isEmpty())
        return path;
    const int slash = path.lastIndexOf('/');
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name.contains('.'))
        return path;
    return path + '.' + ext;
}

DialogService::~DialogService() = default;

Answer DialogService::message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                              Answer defaultButton)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    return showMessage(request);
}

// ---- Qt dialogs -------------------------------------------------------------------------------------------

QWidget* QtDialogService::dialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return windows().mainWindow();
}

namespace {

// The least size a file dialog opens with (pixels), when the screen has room for it.
constexpr int kFileDialogWidth = 840;
constexpr int kFileDialogHeight = 520;

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::None:
        break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon messageIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The stored CR LF line ends as a widget shows them; a lone CR breaks the line as well.
QString shownText(const QString& text)
{
    QString t = toWidgetText(text);
    t.replace('\r', '\n');
    return t;
}

// Where a widget stands in a grid layout: its first row and column and how many of each it spans.
struct GridCell {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
};

GridCell cellOf(QGridLayout* grid, QWidget* widget)
{
    GridCell cell;
    grid->getItemPosition(grid->indexOf(widget), &cell.row, &cell.column, &cell.rows, &cell.columns);
    return cell;
}

// The widest a message box grows on its screen, as the toolkit reckons it: the whole width of a small screen, else
// that width less 480 pixels, at most 1000.
int messageBoxWidthLimit(const QWidget* box)
{
    const QScreen* screen = box->screen();
    const int width = screen ? screen->availableGeometry().width() : 1024;
    return width <= 1024 ? width : std::min(width - 480, 1000);
}

// The width a window manager's title bar needs for a title: the text in a bold window font, with a quarter more
// for a title font larger than the program's own, and beside it the frame's icon and its buttons.
int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) * 5 / 4 + 6 * metrics.height();
}

// The width of the first line of a message box's text as its label lays it out, margins included.
int firstLineWidth(const QLabel* label)
{
    const QMargins margins = label->contentsMargins();
    const QRect unbroken = QFontMetrics(label->font())
                               .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::TextWordWrap,
                                             label->text().section(u'\n', 0, 0));
    return unbroken.width() + margins.left() + margins.right() + 2 * label->margin();
}

// Holds a message box's title and the first line of its text unbroken, as far as the box can grow on its screen:
// left alone, the toolkit breaks every line beyond half the screen or 500 pixels, and reckons the title bar narrower
// than window managers draw it (so a short text under a long title cut the title). The toolkit sizes the box again
// from its layout whenever the layout asks (at the show and after it), so the two widths are held inside the layout,
// as room that the text's cell and the button row take at the least; the toolkit then sizes the box around them and
// breaks the text to the width it gives, so no line of the text is ever cut off. Done once per box, before it shows.
void holdTitleAndFirstLine(QMessageBox* box)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* buttons = box->findChild<QDialogButtonBox*>();
    const char* held = "zolvanoWidthsHeld";
    if (box->property(held).toBool() || !grid || !label || !buttons || grid->indexOf(label) < 0 ||
        grid->indexOf(buttons) < 0)
        return;
    box->setProperty(held, true);
    // Room of `width` pixels in the cell of `item`, which it shares.
    auto holdInCellOf = [grid](QWidget* item, int width) {
        const GridCell cell = cellOf(grid, item);
        grid->addItem(new QSpacerItem(std::max(0, width), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), cell.row,
                      cell.column, cell.rows, cell.columns);
    };
    const QMargins margins = grid->contentsMargins();
    const int limit = messageBoxWidthLimit(box) - margins.left() - margins.right();
    int besideLabel = 0;
    if (auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        icon && grid->indexOf(icon) >= 0)
        besideLabel = icon->sizeHint().width() + std::max(0, grid->horizontalSpacing());
    holdInCellOf(label, std::min(firstLineWidth(label), limit - besideLabel));
    holdInCellOf(buttons, std::min(titleBarWidth(box->windowTitle()) - margins.left() - margins.right(), limit));
}

// Gives every message box it watches its title and first line (see above) just before the box shows: the program's
// own boxes, and the toolkit's own boxes under a dialog it watches (a file dialog's question whether to replace a
// file, say), which are children made while the dialog runs.
class MessageBoxFitter : public QObject {
public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                holdTitleAndFirstLine(box);
        } else if (event->type() == QEvent::ChildAdded) {
            // The child is still being made: what it is shows by the time it is shown.
            if (auto* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
                child->installEventFilter(this);
        }
        return false;
    }
};

// A start folder that does not exist (it could not be made) gives the home folder: the folder the program happens
// to run in means nothing to its user.
QString startFolder(const QString& initialFolder)
{
    if (!initialFolder.isEmpty() && QFileInfo(initialFolder).isDir())
        return initialFolder;
    return QDir::homePath();
}

// Opens the dialog large enough to read the file names and every column beside them: the toolkit's own size is
// small, and it brings back column widths from an earlier run, however narrow they were left.
void makeReadable(QFileDialog& dialog)
{
    QSize size = dialog.sizeHint().expandedTo(QSize(kFileDialogWidth, kFileDialogHeight));
    const QWidget* parent = dialog.parentWidget();
    QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    if (QLayout* layout = dialog.layout())
        layout->activate();

    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    const QFontMetrics metrics = view->fontMetrics();
    // Beside the name: the size, the kind of file and the date with its time, each as wide as its caption and its
    // widest text. The name takes the rest of the room, also when the user makes the dialog larger.
    const QString widestText[] = {
        QString(), QStringLiteral("1023,9 KB"), QStringLiteral("kwb-bestand"),
        QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat)};
    header->setStretchLastSection(false);
    for (int section = 1; section < header->count(); ++section) {
        const QString widest = section < int(std::size(widestText)) ? widestText[section] : QString();
        header->setSectionResizeMode(section, QHeaderView::Interactive);
        header->resizeSection(
            section, std::max(header->sectionSizeHint(section), metrics.horizontalAdvance(widest) + metrics.height()));
    }
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

FileResult runFileDialog(const FileRequest& request, bool save)
{
    QFileDialog dialog(QtDialogService::dialogParent(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        dialog.selectNameFilter(filters.value(index >= 0 && index < filters.size() ? index : 0));
    }
    QString ext = request.defaultExt;
    while (ext.startsWith('.'))
        ext.remove(0, 1);
    if (!ext.isEmpty())
        dialog.setDefaultSuffix(ext);
    dialog.setDirectory(startFolder(request.initialFolder));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    makeReadable(dialog);
    MessageBoxFitter fitter;
    fitter.watch(&dialog);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {err::Cancel, {}};
    const QString path = withDefaultExtension(dialog.selectedFiles().constFirst(), ext);
    const QFileInfo info(path);
    if (request.mustExist) {
        if (!save && !info.exists())
            return {err::FileNotFound, {}};
        if (!info.dir().exists())
            return {err::PathNotFound, {}};
    }
    return {0, path};
}

} // namespace

Answer QtDialogService::showMessage(const MessageRequest& request)
{
    QMessageBox box(dialogParent());
    MessageBoxFitter fitter;
    fitter.watch(&box);
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(request.text));
    box.setWindowTitle(request.title);
    box.setIcon(messageIcon(request.icon));
    const QList<Answer> set = answersOf(request.buttons);
    QMessageBox::StandardButtons standard;
    for (Answer a : set)
        standard |= standardButton(a);
    box.setStandardButtons(standard);
    const Answer def = set.contains(request.defaultButton) ? request.defaultButton : set.constFirst();
    box.setDefaultButton(standardButton(def));
    box.setEscapeButton(standardButton(escapeAnswer(request.buttons)));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (Answer a : set)
        if (clicked && clicked == box.button(standardButton(a)))
            return a;
    return escapeAnswer(request.buttons);
}

FileResult QtDialogService::openFile(const FileRequest& request)
{
    return runFileDialog(request, false);
}

FileResult QtDialogService::saveFile(const FileRequest& request)
{
    return runFileDialog(request, true);
}

ColorResult QtDialogService::chooseColor(const ColorRequest& request)
{
    const QColor chosen = QColorDialog::getColor(colorFromBgr(request.initial), dialogParent(), request.title,
                                                 QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return {err::Cancel, request.initial};
    return {0, bgrFromColor(chosen)};
}

namespace {

// A point size in whole points within limits, typed digit by digit: digits that no size within the limits begins
// with are refused (so "72" stops at "7" below 25), and a beginning that is no size yet ("2" on the way to "20") is
// kept but not yet acceptable.
class PointSizeValidator : public QValidator {
public:
    PointSizeValidator(int lowest, int highest, QObject* parent)
        : QValidator(parent),
          m_lowest(lowest),
          m_highest(highest)
    {
    }

    State validate(QString& input, int&) const override
    {
        if (input.isEmpty())
            return Intermediate;
        for (const QChar c : input)
            if (c < u'0' || c > u'9')
                return Invalid;
        const int size = input.size() <= 4 ? input.toInt() : -1;
        if (size >= m_lowest && size <= m_highest)
            return Acceptable;
        for (int candidate = m_lowest; candidate <= m_highest; ++candidate)
            if (QString::number(candidate).startsWith(input))
                return Intermediate;
        return Invalid;
    }

private:
    int m_lowest;
    int m_highest;
};

// The font dialog's three columns, found in its grid (it names none of them): a box with the list below it, for the
// family, the style and the size from left to right. The size box is the one with a number validator. Null where
// the dialog is laid out otherwise.
struct FontDialogColumns {
    QListView* families = nullptr;
    QListView* styles = nullptr;
    QLineEdit* sizeBox = nullptr;
    QListView* sizes = nullptr;
};

FontDialogColumns fontDialogColumns(QFontDialog& dialog)
{
    FontDialogColumns found;
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return found;
    std::vector<std::pair<int, QLineEdit*>> boxes; // by column
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (grid->indexOf(box) >= 0)
            boxes.emplace_back(cellOf(grid, box).column, box);
    }
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (boxes.size() != 3 || !qobject_cast<const QIntValidator*>(boxes.back().second->validator()))
        return found;
    const auto listBelow = [grid](QLineEdit* box) -> QListView* {
        const GridCell cell = cellOf(grid, box);
        QLayoutItem* below = grid->itemAtPosition(cell.row + cell.rows, cell.column);
        auto* list = below ? qobject_cast<QListView*>(below->widget()) : nullptr;
        return list && list->model() && list->selectionModel() ? list : nullptr;
    };
    found.families = listBelow(boxes.at(0).second);
    found.styles = listBelow(boxes.at(1).second);
    found.sizeBox = boxes.at(2).second;
    found.sizes = listBelow(found.sizeBox);
    return found;
}

// Shows and keeps the slant and weight of the font asked for. The dialog finds a style by its name only: at the
// start by the name it gives the font's look in the program's language ("Normaal", "Vet"), and when another family
// is clicked by the name of the style shown; where the family names its styles otherwise ("Book", "Roman",
// "Bold"), it takes the first style the font system lists for the family, as often an oblique or a bold one as
// not. So once the dialog has chosen, the style nearest to the look wanted is taken, and of equally near ones the
// one with the shortest name ("Book" before "Condensed"). The look wanted is the requested font's, until the user
// chooses a style; a style that a family change brought (the dialog's or the nearest one a family has) changes it
// not, so a family without an italic passed on the way (typing a family's name) does not lose the italic.
void keepStyleAcrossFamilies(const FontDialogColumns& columns, const QFont& initial)
{
    QListView* families = columns.families;
    QListView* styles = columns.styles;
    if (!families || !styles)
        return;
    struct Look {
        bool slanted = false;
        int weight = QFont::Normal;
    };
    struct State {
        Look wanted;
        QString family; // the family and style the last family change left
        QString style;
    };
    const auto family = [families] { return families->currentIndex().data().toString(); };
    const auto style = [styles] { return styles->currentIndex().data().toString(); };
    const auto lookOf = [family](const QString& styleName) {
        const QFont font = QFontDatabase::font(family(), styleName, 12);
        return Look{font.italic(), font.weight()};
    };
    auto state = std::make_shared<State>(State{Look{initial.italic(), initial.weight()}, {}, {}});
    const auto takeNearest = [styles, state, family, style, lookOf] {
        // How far a style lies from the look wanted: a slant apart outweighs every weight; of equal ones the
        // shorter name comes first.
        const auto distance = [&](const QModelIndex& index) {
            const QString name = index.data().toString();
            const Look look = lookOf(name);
            return std::pair((look.slanted != state->wanted.slanted ? 10000 : 0) +
                                 std::abs(look.weight - state->wanted.weight),
                             name.size());
        };
        QAbstractItemModel* model = styles->model();
        QModelIndex best = styles->currentIndex();
        if (!best.isValid())
            return;
        auto bestDistance = distance(best);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex candidate = model->index(row, 0);
            if (const auto d = distance(candidate); d < bestDistance) {
                best = candidate;
                bestDistance = d;
            }
        }
        if (best != styles->currentIndex())
            styles->setCurrentIndex(best);
        state->family = family();
        state->style = style();
    };
    takeNearest();
    // Queued: by the time it runs, a family change has taken its nearest style.
    QObject::connect(
        styles->selectionModel(), &QItemSelectionModel::currentChanged, styles,
        [state, family, style, lookOf] {
            if (!style().isEmpty() && (family() != state->family || style() != state->style))
                state->wanted = lookOf(style());
        },
        Qt::QueuedConnection);
    // Connected after the dialog's own handling of the family list, so it runs once the dialog has chosen.
    QObject::connect(families->selectionModel(), &QItemSelectionModel::currentChanged, styles, takeNearest);
}

// Lets the font dialog offer only the sizes within the request's limits. The dialog has no setting for it: every
// time it fills its size list, the other sizes are taken out of it once the dialog has chosen its entry (it chooses
// by the position in the list it filled); the size box takes only the digits of a size within them, and "OK" waits
// for a whole size.
void limitFontSizes(QFontDialog& dialog, const FontDialogColumns& columns, const FontRequest& request)
{
    if (request.minSize <= 0 && request.maxSize <= 0)
        return;
    QLineEdit* sizeBox = columns.sizeBox;
    QListView* sizeList = columns.sizes;
    if (!sizeBox || !sizeList)
        return;
    sizeBox->setObjectName(QStringLiteral("sizeEdit"));
    sizeList->setObjectName(QStringLiteral("sizeList"));

    const auto* own = qobject_cast<const QIntValidator*>(sizeBox->validator());
    const int lowest = request.minSize > 0 ? request.minSize : own->bottom();
    const int highest = request.maxSize > 0 ? request.maxSize : own->top();
    sizeBox->setValidator(new PointSizeValidator(lowest, highest, sizeBox));
    const auto inRange = [lowest, highest](const QString& text) {
        bool ok = false;
        const int size = text.toInt(&ok);
        return ok && size >= lowest && size <= highest;
    };
    // Rows taken out one by one keep the chosen entry where it is.
    const auto takeOutOthers = [sizeList, inRange] {
        QAbstractItemModel* sizes = sizeList->model();
        for (int r = sizes->rowCount() - 1; r >= 0; --r)
            if (!inRange(sizes->index(r, 0).data().toString()))
                sizes->removeRows(r, 1);
    };
    QObject::connect(sizeList->model(), &QAbstractItemModel::modelReset, sizeList, takeOutOthers, Qt::QueuedConnection);
    takeOutOthers();

    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (!ok)
        return;
    const auto renewOk = [ok, sizeBox, inRange] { ok->setEnabled(inRange(sizeBox->text())); };
    QObject::connect(sizeBox, &QLineEdit::textChanged, ok, renewOk);
    renewOk();
}

} // namespace

FontResult QtDialogService::chooseFont(const FontRequest& request)
{
    QFontDialog dialog(dialogParent());
    dialog.setOptions(QFontDialog::DontUseNativeDialog);
    QFont initial = request.initial;
    // A stored size beyond the limits would leave nothing to confirm.
    if (initial.pointSizeF() > 0)
        initial.setPointSizeF(clampFontSize(initial.pointSizeF(), request));
    dialog.setCurrentFont(initial);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    const FontDialogColumns columns = fontDialogColumns(dialog);
    // The style first: choosing it fills the size list anew, which the limits then take in hand.
    keepStyleAcrossFamilies(columns, initial);
    limitFontSizes(dialog, columns, request);
    if (dialog.exec() != QDialog::Accepted)
        return {err::Cancel, request.initial};
    return chosenFont(dialog.selectedFont(), request);
}

// ---- The program-wide service -----------------------------------------------------------------------------

namespace {
DialogService* installed = nullptr;
}

DialogService& dialogs()
{
    if (installed)
        return *installed;
    static QtDialogService qtService;
    return qtService;
}

DialogService* setDialogService(DialogService* service)
{
    DialogService* previous = installed;
    installed = service;
    return previous;
}

} // namespace plat
