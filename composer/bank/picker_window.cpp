#include "composer/bank/picker_window.h"

#include "common/access_keys.h"
#include "common/frm_image.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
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
    const QString hot = QStringLiteral("hot");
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
        m_setup.family.setBlue(label);
    const auto mode = m_setup.severalAtOnce ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    lstAvailable->setSelectionMode(mode);
    lstSelectie->setSelectionMode(mode);
    m_available = new plat::ItemList(lstAvailable, true);
    m_chosen = new plat::ItemList(lstSelectie, true);

    if (!m_setup.family.management.isEmpty())
        btBeheer = ui.add<QPushButton>(QStringLiteral("btBeheer"), at.beheer, QStringLiteral("Beheer"), hot);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), at.annuleren, QStringLiteral("Annuleren"), hot);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), at.ok, QStringLiteral("OK"), hot);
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
    // A picker of one entry at a time decides its arrows by the list clicked (PicturePickerWindow).
    if (m_setup.severalAtOnce) {
        if (m_setup.family.arrowsFollowMarks) {
            connect(lstAvailable, &QListWidget::itemSelectionChanged, this, &PickerWindow::WerkKnoppenBij);
            connect(lstSelectie, &QListWidget::itemSelectionChanged, this, &PickerWindow::WerkKnoppenBij);
        } else {
            connect(m_available, &plat::ItemList::clicked, this, &PickerWindow::WerkKnoppenBij);
            connect(m_chosen, &plat::ItemList::clicked, this, &PickerWindow::WerkKnoppenBij);
        }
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
    common::AssignAccessKeys(this, QStringLiteral("hot"));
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

void PickerWindow::setArrowEnabled(QPushButton* arrow, bool enabled)
{
    if (!enabled && arrow->window()->focusWidget() == arrow)
        (arrow == btAdd ? lstAvailable : lstSelectie)->setFocus(Qt::OtherFocusReason);
    arrow->setEnabled(enabled);
}

void PickerWindow::WerkKnoppenBij()
{
    setArrowEnabled(btAdd, hasMarks(*m_available));
    setArrowEnabled(btRemove, hasMarks(*m_chosen));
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
    setArrowEnabled(btAdd, false);
}

void PickerWindow::moveLeft()
{
    moveMarked(*m_chosen, *m_available, [this](const QString& text) { return availableText(text); });
    setArrowEnabled(btRemove, false);
}

void PickerWindow::btAdd_Click()
{
    moveRight();
    if (m_setup.afterMove == ArrowsAfterMove::Renewed) {
        WerkKnoppenBij();
        setArrowEnabled(btAdd, false); // until an available entry is marked again
    }
}

void PickerWindow::btRemove_Click()
{
    moveLeft();
    if (m_setup.afterMove == ArrowsAfterMove::Renewed)
        WerkKnoppenBij();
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

// ---- Groups ----------------------------------------------------------------------------------------------------

GroupPickerWindow::GroupPickerWindow(PickerSetup setup, int tagLength)
    : PickerWindow(std::move(setup)),
      m_tagLength(tagLength)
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

void GroupPickerWindow::WerkKnoppenBij()
{
    setArrowEnabled(btRemove, hasMarks(*m_chosen) || picNiveau->isVisible());
    setArrowEnabled(btAdd, hasMarks(*m_available));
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

PicturePickerWindow::PicturePickerWindow(PickerSetup setup, const QRect& box1, const QRect& box2)
    : PickerWindow(std::move(setup))
{
    const plat::ControlBuilder frame(Frame1);
    pic1 = frame.add<QWidget>(QStringLiteral("pic1"), box1);
    pic2 = frame.add<QWidget>(QStringLiteral("pic2"), box2);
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
    connect(m_available, &plat::ItemList::clicked, this, &PicturePickerWindow::lstAfbeeldingen_Click);
    connect(m_chosen, &plat::ItemList::clicked, this, &PicturePickerWindow::lstSelectie_Click);
}

void PicturePickerWindow::prepareLoad()
{
    img1->setGeometry(pic1->contentsRect());
    img2->setGeometry(pic2->contentsRect());
}

void PicturePickerWindow::listClicked(int side)
{
    const int row = (side == 1 ? m_available : m_chosen)->currentRow();
    if (row < 0)
        return;
    ToonMiniatuur(side, qint32((side == 1 ? m_available : m_chosen)->itemData(row)));
    // That side's arrow can be used, the other's not.
    setArrowEnabled(btAdd, side == 1);
    setArrowEnabled(btRemove, side == 2);
}

void PicturePickerWindow::lstAfbeeldingen_Click()
{
    listClicked(1);
}

void PicturePickerWindow::lstSelectie_Click()
{
    listClicked(2);
}

void PicturePickerWindow::moveAcross(int fromSide)
{
    plat::ItemList& from = fromSide == 1 ? *m_available : *m_chosen;
    plat::ItemList& to = fromSide == 1 ? *m_chosen : *m_available;
    const int row = from.currentRow();
    if (row < 0)
        return; // nothing chosen: nothing to move
    const int moved = to.add(from.text(row), from.itemData(row));
    from.remove(row);
    to.setCurrentRow(moved); // chosen there, which shows its thumbnail there
    emptyThumbnail(fromSide);
    setArrowEnabled(fromSide == 1 ? btAdd : btRemove, false);
}

void PicturePickerWindow::moveRight()
{
    moveAcross(1);
}

void PicturePickerWindow::moveLeft()
{
    moveAcross(2);
}

void PicturePickerWindow::thumbnailClicked(int side)
{
    if (thumbnailPath(side).isEmpty())
        return; // nothing shown there yet
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name)))
        showInViewer(*viewer, side);
}

void PicturePickerWindow::img1_Click()
{
    thumbnailClicked(1);
}

void PicturePickerWindow::img2_Click()
{
    thumbnailClicked(2);
}

bool PicturePickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == img1 || watched == img2) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        thumbnailClicked(watched == img1 ? 1 : 2);
        return true;
    }
    return PickerWindow::eventFilter(watched, event);
}

} // namespace zv
