#include "composer/bank/picker_window.h"

#include "common/access_keys.h"
#include "common/frm_image.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/store/caches.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>

namespace zv {

namespace {

// The level panel stands fully outside its box until it slides in (pixels), in steps of 6 pixels.
constexpr int kPanelOut = -132;
constexpr int kPanelStep = 6;

QFont arrowFont()
{
    QFont font;
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

QSet<qint64> idsOf(const plat::ItemList& list)
{
    QSet<qint64> ids;
    for (int row = 0; row < list.count(); ++row)
        ids.insert(list.itemData(row));
    return ids;
}

} // namespace

// ---- The window ------------------------------------------------------------------------------------------------

PickerWindow::PickerWindow(PickerSetup setup) : plat::Form(setup.name), m_setup(std::move(setup))
{
    setCaption(m_setup.caption);
    if (m_setup.family.setFont)
        m_setup.family.setFont(this);
    buildControls();
    connectControls();
}

void PickerWindow::buildControls()
{
    const PickerLayout& at = m_setup.layout;
    const plat::ControlBuilder ui(this);
    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), at.frame);
    const plat::ControlBuilder frame = ui.in(Frame1);

    lbl0 = frame.add<QLabel>(QStringLiteral("lbl(0)"), at.availableLabel, QStringLiteral("Beschikbaar"));
    lstAvailable = frame.add<QListWidget>(m_setup.availableName, at.availableList);
    btAdd = frame.add<QPushButton>(QStringLiteral("btAdd"), at.addArrow,
                                   QStringLiteral("  ") + QChar(0x2192) + QStringLiteral("  "));
    btRemove = frame.add<QPushButton>(QStringLiteral("btRemove"), at.removeArrow,
                                      QStringLiteral("  ") + QChar(0x2190) + QStringLiteral("  "));
    for (QPushButton* arrow : {btAdd, btRemove}) {
        arrow->setFont(arrowFont());
        arrow->setEnabled(false);
    }

    const QString heading = QStringLiteral("Geselecteerd");
    if (!at.headingInBox)
        lbl1 = frame.add<QLabel>(QStringLiteral("lbl(1)"), at.chosenLabel, heading);
    if (at.chosenBox.isValid()) {
        picGeselecteerd = frame.add<QWidget>(QStringLiteral("picGeselecteerd"), at.chosenBox);
        const plat::ControlBuilder box = frame.in(picGeselecteerd);
        if (at.headingInBox)
            lbl1 = box.add<QLabel>(QStringLiteral("lbl(1)"), at.chosenLabel, heading);
        lstSelectie = box.add<QListWidget>(QStringLiteral("lstSelectie"), at.chosenList);
    } else {
        lstSelectie = frame.add<QListWidget>(QStringLiteral("lstSelectie"), at.chosenList);
    }
    for (QLabel* label : {lbl0, lbl1})
        setBlue(label);
    for (QListWidget* list : {lstAvailable, lstSelectie})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_available = new plat::ItemList(lstAvailable, true);
    m_chosen = new plat::ItemList(lstSelectie, true);

    if (!m_setup.family.management.isEmpty())
        btBeheer =
            ui.add<QPushButton>(QStringLiteral("btBeheer"), at.beheer, QStringLiteral("Beheer"), common::kHotTag);
    btAnnuleren =
        ui.add<QPushButton>(QStringLiteral("btAnnuleren"), at.annuleren, QStringLiteral("Annuleren"), common::kHotTag);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), at.ok, QStringLiteral("OK"), common::kHotTag);
    setCancelButton(btAnnuleren);
    setDefaultButton(btOK);
}

void PickerWindow::connectControls()
{
    connect(btAdd, &QPushButton::clicked, this, &PickerWindow::btAdd_Click);
    connect(btRemove, &QPushButton::clicked, this, &PickerWindow::btRemove_Click);
    if (btBeheer)
        connect(btBeheer, &QPushButton::clicked, this, &PickerWindow::btBeheer_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &PickerWindow::btAnnuleren_Click);
    connect(btOK, &QPushButton::clicked, this, &PickerWindow::btOK_Click);
    if (m_setup.doubleClicks) {
        connect(lstAvailable, &QListWidget::itemDoubleClicked, this, [this] { btAdd_Click(); });
        connect(lstSelectie, &QListWidget::itemDoubleClicked, this, [this] { btRemove_Click(); });
    }
    connect(m_available, &plat::ItemList::clicked, this, [this] { listClicked(Side::Available); });
    connect(m_chosen, &plat::ItemList::clicked, this, [this] { listClicked(Side::Chosen); });
    if (m_setup.family.arrowsFollowMarks) {
        connect(lstAvailable, &QListWidget::itemSelectionChanged, this, &PickerWindow::marksChanged);
        connect(lstSelectie, &QListWidget::itemSelectionChanged, this, &PickerWindow::marksChanged);
    }
    if (m_setup.family.altArrows) {
        installKeyPreview(this, [this](QKeyEvent* key) {
            if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
                return false;
            QPushButton* arrow = key->key() == Qt::Key_Right ? btAdd : key->key() == Qt::Key_Left ? btRemove : nullptr;
            if (!arrow)
                return false;
            if (arrow->isEnabled())
                arrow->click();
            return true;
        });
    }
}

void PickerWindow::onLoad()
{
    fixDialogFrame(this, m_setup.layout.inner.width(), m_setup.layout.inner.height());
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    prepareLoad();
    m_setup.family.read(*m_chosen);
    if (m_setup.fillsAtLoad)
        VulBeschikbaar();
}

void PickerWindow::onActivate()
{
    VulBeschikbaar();
}

void PickerWindow::VulBeschikbaar()
{
    m_setup.fill(*m_available);
    const QSet<qint64> existing = idsOf(*m_available);
    // Chosen records that no longer exist go (and, where the family wants it, a second entry of one record).
    QSet<qint64> chosenIds;
    QList<int> drop;
    for (int row = 0; row < m_chosen->count(); ++row) {
        const qint64 id = m_chosen->itemData(row);
        if (!existing.contains(id) || (m_setup.family.dropsSecondEntries && chosenIds.contains(id)))
            drop.prepend(row);
        else
            chosenIds.insert(id);
    }
    for (int row : drop)
        m_chosen->remove(row);
    for (int row = m_available->count() - 1; row >= 0; --row)
        if (chosenIds.contains(m_available->itemData(row)))
            m_available->remove(row);
    m_setup.refresh(*m_chosen);
    WerkKnoppenBij();
}

bool PickerWindow::hasMarks(const plat::ItemList& list)
{
    return !list.selectedRows().isEmpty();
}

void PickerWindow::moveMarked(plat::ItemList& from, plat::ItemList& to,
                              const std::function<QString(const QString&)>& textOf)
{
    const QList<int> rows = from.selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        to.add(textOf(from.text(*it)), from.itemData(*it));
        from.remove(*it);
    }
}

void PickerWindow::moveRight()
{
    moveMarked(*m_available, *m_chosen, [](const QString& text) { return text; });
}

void PickerWindow::moveLeft()
{
    moveMarked(*m_chosen, *m_available, [this](const QString& text) { return availableText(text); });
}

void PickerWindow::btAdd_Click()
{
    moveRight();
    arrowsAfterPress(Side::Available);
}

void PickerWindow::btRemove_Click()
{
    moveLeft();
    arrowsAfterPress(Side::Chosen);
}

void PickerWindow::btBeheer_Click()
{
    if (!m_setup.family.management.isEmpty())
        plat::showWindow(m_setup.family.management);
}

void PickerWindow::btAnnuleren_Click()
{
    unload();
}

void PickerWindow::btOK_Click()
{
    if (!btOK->isEnabled())
        return;
    completeChoice();
    m_setup.family.handBack(*m_chosen);
    unload();
}

// ---- The arrows ------------------------------------------------------------------------------------------------
//
// When each arrow can be used, in every picker of both families:
// - WerkKnoppenBij: each arrow while its list has a marked entry, the remove arrow also while the level panel shows
//   (it closes the panel). It runs after every refill and after the level panel's "OK"; in a picker of several
//   entries at a time also as the marks change (in a family whose arrows follow the marks) or when a list is
//   clicked (in the other: an entry unmarked in another way leaves the arrows as they are).
// - In a picker of one entry at a time (pictures) a click that chooses an entry makes that side's arrow usable and
//   the other's not; a refill leaves an arrow usable only while its list keeps its chosen entry.
// - A press leaves its own arrow unusable until its list is marked (or an entry chosen) again, and the other as it
//   was; in a group picker, whose level panel a press opens or closes, WerkKnoppenBij decides both anew and the add
//   arrow waits while the panel asks.
// - An arrow made unusable while it has the focus hands the focus to the list it works on (where a double click or
//   Alt+Right leave it), not to the next control, which may be the other arrow: so Enter goes to "OK" whichever
//   way the arrow was used.

bool PickerWindow::oneAtATime() const
{
    return lstAvailable->selectionMode() == QAbstractItemView::SingleSelection;
}

bool PickerWindow::levelPanelShows() const
{
    return levelPanel() && levelPanel()->isVisible();
}

void PickerWindow::setArrows(bool add, bool remove)
{
    const auto set = [](QPushButton* arrow, QListWidget* list, bool usable) {
        if (!usable && arrow->window()->focusWidget() == arrow)
            list->setFocus(Qt::OtherFocusReason);
        arrow->setEnabled(usable);
    };
    set(btAdd, lstAvailable, add);
    set(btRemove, lstSelectie, remove);
}

void PickerWindow::WerkKnoppenBij()
{
    if (oneAtATime())
        setArrows(btAdd->isEnabled() && hasMarks(*m_available), btRemove->isEnabled() && hasMarks(*m_chosen));
    else
        setArrows(hasMarks(*m_available), hasMarks(*m_chosen) || levelPanelShows());
    btOK->setEnabled(okUsable());
}

void PickerWindow::marksChanged()
{
    if (!oneAtATime())
        WerkKnoppenBij();
}

void PickerWindow::listClicked(Side side)
{
    if (!oneAtATime()) {
        if (!m_setup.family.arrowsFollowMarks)
            WerkKnoppenBij();
        return;
    }
    const int row = listOf(side).currentRow();
    if (row < 0)
        return;
    entryChosen(side, row);
    setArrows(side == Side::Available, side == Side::Chosen);
}

void PickerWindow::arrowsAfterPress(Side from)
{
    if (levelPanel()) {
        // The panel opened or closed, or groups went across: both anew, but the add arrow waits while it asks.
        WerkKnoppenBij();
        if (from == Side::Chosen)
            return;
    }
    // The pressed arrow waits for a new mark in its list; the other stays as it was.
    if (from == Side::Available)
        setArrows(false, btRemove->isEnabled());
    else
        setArrows(btAdd->isEnabled(), false);
}

// ---- Groups ----------------------------------------------------------------------------------------------------

namespace {

// The groups, their names renewed with the last `kept` characters of each entry (the tag without its blank).
PickerSetup listingGroups(PickerSetup setup, int kept)
{
    setup.fill = FillGroupList;
    setup.refresh = [kept](plat::ItemListInterface& list) { RefreshGroupList(list, kept); };
    return setup;
}

} // namespace

GroupPickerWindow::GroupPickerWindow(PickerSetup setup, const QString& tag)
    : PickerWindow(listingGroups(std::move(setup), int(tag.size()) - 1)),
      m_tagLength(int(tag.size()))
{
}

void GroupPickerWindow::setLevelPanel(QWidget* panel, const QList<QAbstractButton*>& levels, QPushButton* ok)
{
    picNiveau = panel;
    btNiveauOK = ok;
    m_levelControls = levels;
    m_levelControls.append(ok);
}

void GroupPickerWindow::prepareLoad()
{
    picNiveau->move(kPanelOut, picNiveau->y());
}

void GroupPickerWindow::slideLevelPanel(bool in)
{
    const int top = picNiveau->y();
    const int to = in ? 0 : kPanelOut;
    const int step = in ? kPanelStep : -kPanelStep;
    for (int left = in ? kPanelOut : 0; left != to; left += step)
        picNiveau->move(left, top);
    picNiveau->move(to, top);
}

void GroupPickerWindow::openLevelPanel()
{
    for (QAbstractButton* control : m_levelControls)
        control->hide();
    picNiveau->show();
    picNiveau->raise();
    slideLevelPanel(true);
    for (QAbstractButton* control : m_levelControls)
        control->show();
}

void GroupPickerWindow::closeLevelPanel()
{
    slideLevelPanel(false);
    picNiveau->hide();
}

void GroupPickerWindow::addWithTag(const QString& tag)
{
    slideLevelPanel(false);
    moveMarked(*m_available, *m_chosen, [&tag](const QString& text) { return text + tag; });
    picNiveau->hide();
    WerkKnoppenBij();
}

void GroupPickerWindow::moveLeft()
{
    if (picNiveau->isVisible())
        closeLevelPanel(); // the pending addition is dropped: nothing moves
    else
        PickerWindow::moveLeft();
}

QString GroupPickerWindow::availableText(const QString& chosenText) const
{
    // The tag comes off; an entry too short to carry one stays as it is.
    return chosenText.size() >= m_tagLength ? chosenText.left(chosenText.size() - m_tagLength) : chosenText;
}

// ---- Pictures --------------------------------------------------------------------------------------------------

PicturePickerWindow::PicturePickerWindow(PickerSetup setup, const QRect& availableBox, const QRect& chosenBox)
    : PickerWindow(std::move(setup))
{
    for (QListWidget* list : {lstAvailable, lstSelectie})
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    const plat::ControlBuilder frame(Frame1);
    pic1 = frame.add<QWidget>(QStringLiteral("pic1"), availableBox);
    pic2 = frame.add<QWidget>(QStringLiteral("pic2"), chosenBox);
    for (QWidget* box : {pic1, pic2}) {
        box->setBackgroundRole(QPalette::Base); // the system's window colour
        box->setAutoFillBackground(true);
    }
    img1 = plat::addControl<QLabel>(pic1, QStringLiteral("img1"), {});
    img2 = plat::addControl<QLabel>(pic2, QStringLiteral("img2"), {});
    for (QLabel* image : {img1, img2}) {
        image->setScaledContents(true);
        image->hide();
        image->installEventFilter(this);
    }
}

void PicturePickerWindow::prepareLoad()
{
    img1->setGeometry(pic1->contentsRect());
    img2->setGeometry(pic2->contentsRect());
}

void PicturePickerWindow::entryChosen(Side side, int row)
{
    ToonMiniatuur(side, qint32(listOf(side).itemData(row)));
}

void PicturePickerWindow::moveAcross(Side from)
{
    const Side to = from == Side::Available ? Side::Chosen : Side::Available;
    plat::ItemList& source = listOf(from);
    plat::ItemList& target = listOf(to);
    const int row = source.currentRow();
    if (row < 0)
        return; // nothing chosen: nothing to move
    const int moved = target.add(source.text(row), source.itemData(row));
    source.remove(row);
    target.setCurrentRow(moved); // chosen there, which shows its thumbnail there
    emptyThumbnail(from);
}

void PicturePickerWindow::moveRight()
{
    moveAcross(Side::Available);
}

void PicturePickerWindow::moveLeft()
{
    moveAcross(Side::Chosen);
}

void PicturePickerWindow::thumbnailClicked(Side side)
{
    if (thumbnailPath(side).isEmpty())
        return; // nothing shown there yet
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name)))
        showInViewer(*viewer, side);
}

void PicturePickerWindow::img1_Click()
{
    thumbnailClicked(Side::Available);
}

void PicturePickerWindow::img2_Click()
{
    thumbnailClicked(Side::Chosen);
}

bool PicturePickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == img1 || watched == img2) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        thumbnailClicked(watched == img1 ? Side::Available : Side::Chosen);
        return true;
    }
    return PickerWindow::eventFilter(watched, event);
}

} // namespace zv
