#include "composer/selections/criteria_pickers.h"

#include "common/access_keys.h"
#include "common/frm_image.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/selections/frm_nieuwe_selectie_def.h"
#include "composer/selections/window_parts.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>

namespace zv {

namespace {

const QString kHot = QStringLiteral("hot");

// The level panel stands fully outside its box until it slides in (pixels), in steps of 6 pixels.
constexpr int kPanelOut = -132;
constexpr int kPanelStep = 6;

QFont arrowFont()
{
    QFont f;
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

FrmNieuweSelectieDef* criteriaWindow()
{
    // Loaded anew (its own loading first) when it was closed meanwhile.
    return plat::form<FrmNieuweSelectieDef>(QString::fromLatin1(FrmNieuweSelectieDef::Name));
}

// The picture of a preview at its natural size in the picture viewer (nothing before a picture was shown there).
void showInPictureViewer(const QString& path)
{
    if (path.isEmpty())
        return;
    if (auto* viewer = plat::form<common::FrmImage>(QString::fromLatin1(common::FrmImage::Name))) {
        viewer->showAndRaise();
        viewer->ShowPicture(path);
    }
}

QSet<qint64> idsOf(const plat::ItemList& list)
{
    QSet<qint64> ids;
    for (int row = 0; row < list.count(); ++row)
        ids.insert(list.itemData(row));
    return ids;
}

} // namespace

// ---- What the three share -------------------------------------------------------------------------------------

CriteriaPicker::CriteriaPicker(const QString& name, const QString& caption, const QString& availableName,
                               bool severalAtOnce, int frameHeight, int buttonsTop, QSize windowTwips, bool chosenInBox)
    : plat::Form(name),
      m_windowTwips(windowTwips)
{
    setCaption(caption);
    setDesignFont(this);
    const plat::ControlBuilder ui(this);
    Frame1 = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 0, 5055, frameHeight});
    const plat::ControlBuilder frame = ui.in(Frame1);
    lbl0 = frame.add<QLabel>(QStringLiteral("lbl(0)"), {120, 240, 1935, 255}, QStringLiteral("Beschikbaar"));
    lstAvailable = frame.add<QListWidget>(availableName, {120, 480, 1935, 2400});
    btAdd = frame.add<QPushButton>(QStringLiteral("btAdd"), {2160, 1200, 735, 375},
                                   QStringLiteral("  ") + QChar(0x2192) + QStringLiteral("  "));
    btRemove = frame.add<QPushButton>(QStringLiteral("btRemove"), {2160, 1680, 735, 375},
                                      QStringLiteral("  ") + QChar(0x2190) + QStringLiteral("  "));
    for (QPushButton* arrow : {btAdd, btRemove}) {
        arrow->setFont(arrowFont());
        arrow->setEnabled(false);
    }
    if (chosenInBox) {
        picGeselecteerd = frame.add<QWidget>(QStringLiteral("picGeselecteerd"), {3000, 120, 1995, 2835});
        lbl1 = frame.in(picGeselecteerd)
                   .add<QLabel>(QStringLiteral("lbl(1)"), {0, 120, 1935, 255}, QStringLiteral("Geselecteerd"));
        lstSelectie = frame.in(picGeselecteerd).add<QListWidget>(QStringLiteral("lstSelectie"), {0, 360, 1935, 2400});
    } else {
        lbl1 = frame.add<QLabel>(QStringLiteral("lbl(1)"), {3000, 240, 1935, 255}, QStringLiteral("Geselecteerd"));
        lstSelectie = frame.add<QListWidget>(QStringLiteral("lstSelectie"), {3000, 480, 1935, 2400});
    }
    setTextColour(lbl0, kBlue);
    setTextColour(lbl1, kBlue);
    const auto mode = severalAtOnce ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    lstAvailable->setSelectionMode(mode);
    lstSelectie->setSelectionMode(mode);
    m_available = new plat::ItemList(lstAvailable, true);
    m_chosen = new plat::ItemList(lstSelectie, true);

    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {2880, buttonsTop, 1095, 375},
                                      QStringLiteral("Annuleren"), kHot);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {4080, buttonsTop, 1095, 375}, QStringLiteral("OK"), kHot);
    setCancelButton(btAnnuleren);
    setDefaultButton(btOK);

    connect(btAdd, &QPushButton::clicked, this, &CriteriaPicker::btAdd_Click);
    connect(btRemove, &QPushButton::clicked, this, &CriteriaPicker::btRemove_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &CriteriaPicker::btAnnuleren_Click);
    connect(btOK, &QPushButton::clicked, this, &CriteriaPicker::btOK_Click);
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this, &CriteriaPicker::btAdd_Click);
    connect(lstSelectie, &QListWidget::itemDoubleClicked, this, &CriteriaPicker::btRemove_Click);
    // The arrows follow the marks of the lists when they are clicked.
    connect(m_available, &plat::ItemList::clicked, this, &CriteriaPicker::WerkKnoppenBij);
    connect(m_chosen, &plat::ItemList::clicked, this, &CriteriaPicker::WerkKnoppenBij);
}

void CriteriaPicker::onLoad()
{
    fixDialogFrame(this, m_windowTwips.width(), m_windowTwips.height());
    common::AssignAccessKeys(this, kHot);
    common::PlaceRandomly(this);
    afterLoad();
    if (FrmNieuweSelectieDef* criteria = criteriaWindow())
        readCriteria(*criteria);
    if (fillsAtLoad())
        VulBeschikbaar();
}

void CriteriaPicker::onActivate()
{
    VulBeschikbaar();
}

void CriteriaPicker::VulBeschikbaar()
{
    fillAvailable();
    const QSet<qint64> existing = idsOf(*m_available);
    for (int row = m_chosen->count() - 1; row >= 0; --row)
        if (!existing.contains(m_chosen->itemData(row)))
            m_chosen->remove(row); // deleted meanwhile
    const QSet<qint64> chosenIds = idsOf(*m_chosen);
    for (int row = m_available->count() - 1; row >= 0; --row)
        if (chosenIds.contains(m_available->itemData(row)))
            m_available->remove(row);
    refreshChosen();
    WerkKnoppenBij();
}

void CriteriaPicker::WerkKnoppenBij()
{
    btAdd->setEnabled(!m_available->selectedRows().isEmpty());
    btRemove->setEnabled(!m_chosen->selectedRows().isEmpty());
}

void CriteriaPicker::moveRight()
{
    const QList<int> rows = m_available->selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        m_chosen->add(m_available->text(*it), m_available->itemData(*it));
        m_available->remove(*it);
    }
    btAdd->setEnabled(false);
}

void CriteriaPicker::moveLeft()
{
    const QList<int> rows = m_chosen->selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        m_available->add(availableText(m_chosen->text(*it)), m_chosen->itemData(*it));
        m_chosen->remove(*it);
    }
    btRemove->setEnabled(false);
}

void CriteriaPicker::btAdd_Click()
{
    moveRight();
}

void CriteriaPicker::btRemove_Click()
{
    moveLeft();
}

void CriteriaPicker::btAnnuleren_Click()
{
    unload();
}

void CriteriaPicker::btOK_Click()
{
    if (FrmNieuweSelectieDef* criteria = criteriaWindow())
        handBack(*criteria);
    unload();
}

// ---- Subjects --------------------------------------------------------------------------------------------------

FrmSelecteerSelectieOnderwerpen::FrmSelecteerSelectieOnderwerpen()
    : CriteriaPicker(QString::fromLatin1(Name), QStringLiteral("Selectie - Onderwerpen selecteren"),
                     QStringLiteral("lstOnderwerpen"), true, 3015, 3120, QSize(5265, 3600), false)
{
}

void FrmSelecteerSelectieOnderwerpen::fillAvailable()
{
    FillTopicList(*m_available);
}

void FrmSelecteerSelectieOnderwerpen::refreshChosen()
{
    RefreshTopicList(*m_chosen);
}

void FrmSelecteerSelectieOnderwerpen::readCriteria(FrmNieuweSelectieDef& criteria)
{
    criteria.LeesOnderwerpen(*m_chosen);
}

void FrmSelecteerSelectieOnderwerpen::handBack(FrmNieuweSelectieDef& criteria)
{
    criteria.UpdateOnderwerpen(*m_chosen);
}

// ---- Groups ----------------------------------------------------------------------------------------------------

FrmSelecteerSelectieGroepen::FrmSelecteerSelectieGroepen()
    : CriteriaPicker(QString::fromLatin1(Name), QStringLiteral("Selectie - Groepen selecteren"),
                     QStringLiteral("lstGroepen"), true, 3015, 3120, QSize(5280, 3585), true)
{
    const plat::ControlBuilder box(picGeselecteerd);
    picNiveau = box.add<QWidget>(QStringLiteral("picNiveau"), {0, 360, 1935, 2370});
    setBackColour(picNiveau, 0x00C0C0C0);
    const plat::ControlBuilder panel(picNiveau);
    lbl2 = panel.add<QLabel>(QStringLiteral("lbl(2)"), {240, 240, 1215, 255}, QStringLiteral("Niveau"));
    QFont niveau = lbl2->font();
    niveau.setPointSizeF(9.75);
    lbl2->setFont(niveau);
    setTextColour(lbl2, kBlue);
    chkEenvoudig =
        panel.add<QCheckBox>(QStringLiteral("chkEenvoudig"), {240, 600, 1215, 255}, QStringLiteral("Eenvoudig"), kHot);
    chkGemiddeld =
        panel.add<QCheckBox>(QStringLiteral("chkGemiddeld"), {240, 960, 1215, 255}, QStringLiteral("Gemiddeld"), kHot);
    chkMoeilijk =
        panel.add<QCheckBox>(QStringLiteral("chkMoeilijk"), {240, 1320, 1215, 255}, QStringLiteral("Moeilijk"), kHot);
    btNiveauOK =
        panel.add<QPushButton>(QStringLiteral("btNiveauOK"), {480, 1800, 975, 375}, QStringLiteral("OK"), kHot);
    for (QCheckBox* level : {chkEenvoudig, chkGemiddeld, chkMoeilijk}) {
        level->setChecked(true);
        connect(level, &QCheckBox::clicked, this, &FrmSelecteerSelectieGroepen::chkNiveau_Click);
    }
    picNiveau->hide();
    connect(btNiveauOK, &QPushButton::clicked, this, &FrmSelecteerSelectieGroepen::btNiveauOK_Click);
    setTabOrder(lstSelectie, chkEenvoudig);
    setTabOrder(chkEenvoudig, chkGemiddeld);
    setTabOrder(chkGemiddeld, chkMoeilijk);
    setTabOrder(chkMoeilijk, btNiveauOK);
}

void FrmSelecteerSelectieGroepen::afterLoad()
{
    picNiveau->move(kPanelOut, picNiveau->y());
    m_niveauOpen = false;
}

void FrmSelecteerSelectieGroepen::fillAvailable()
{
    FillGroupList(*m_available);
}

void FrmSelecteerSelectieGroepen::refreshChosen()
{
    RefreshGroupList(*m_chosen, 5);
}

void FrmSelecteerSelectieGroepen::readCriteria(FrmNieuweSelectieDef& criteria)
{
    criteria.LeesGroepen(*m_chosen);
}

void FrmSelecteerSelectieGroepen::handBack(FrmNieuweSelectieDef& criteria)
{
    if (m_niveauOpen)
        addWithLevels(); // the pending addition, with the levels as they stand
    criteria.UpdateGroepen(*m_chosen);
}

QString FrmSelecteerSelectieGroepen::availableText(const QString& chosenText) const
{
    // The blank and the level tag come off; an entry too short to carry them stays as it is.
    return chosenText.size() >= 6 ? chosenText.left(chosenText.size() - 6) : chosenText;
}

void FrmSelecteerSelectieGroepen::slide(bool in)
{
    const int top = picNiveau->y();
    if (in)
        for (int left = kPanelOut; left <= 0; left += kPanelStep)
            picNiveau->move(left, top);
    else
        for (int left = 0; left >= kPanelOut; left -= kPanelStep)
            picNiveau->move(left, top);
}

void FrmSelecteerSelectieGroepen::moveRight()
{
    for (QWidget* w : {static_cast<QWidget*>(chkEenvoudig), static_cast<QWidget*>(chkGemiddeld),
                       static_cast<QWidget*>(chkMoeilijk), static_cast<QWidget*>(btNiveauOK)})
        w->hide();
    picNiveau->show();
    picNiveau->raise();
    slide(true);
    for (QWidget* w : {static_cast<QWidget*>(chkEenvoudig), static_cast<QWidget*>(chkGemiddeld),
                       static_cast<QWidget*>(chkMoeilijk), static_cast<QWidget*>(btNiveauOK)})
        w->show();
    m_niveauOpen = true;
    WerkKnoppenBij();
    btAdd->setEnabled(false);
}

void FrmSelecteerSelectieGroepen::addWithLevels()
{
    slide(false);
    QString tag = QStringLiteral("[___]");
    if (chkEenvoudig->isChecked())
        tag[1] = u'E';
    if (chkGemiddeld->isChecked())
        tag[2] = u'G';
    if (chkMoeilijk->isChecked())
        tag[3] = u'M';
    const QList<int> rows = m_available->selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        m_chosen->add(m_available->text(*it) + QLatin1Char(' ') + tag, m_available->itemData(*it));
        m_available->remove(*it);
    }
    picNiveau->hide();
    m_niveauOpen = false;
}

void FrmSelecteerSelectieGroepen::btNiveauOK_Click()
{
    addWithLevels();
    WerkKnoppenBij();
}

void FrmSelecteerSelectieGroepen::chkNiveau_Click()
{
    btNiveauOK->setEnabled(chkEenvoudig->isChecked() || chkGemiddeld->isChecked() || chkMoeilijk->isChecked());
}

void FrmSelecteerSelectieGroepen::moveLeft()
{
    if (picNiveau->isVisible()) {
        // The pending addition is dropped: nothing moves.
        slide(false);
        picNiveau->hide();
    } else {
        const QList<int> rows = m_chosen->selectedRows();
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            m_available->add(availableText(m_chosen->text(*it)), m_chosen->itemData(*it));
            m_chosen->remove(*it);
        }
    }
    m_niveauOpen = false;
    WerkKnoppenBij();
}

void FrmSelecteerSelectieGroepen::WerkKnoppenBij()
{
    btRemove->setEnabled(!m_chosen->selectedRows().isEmpty() || picNiveau->isVisible());
    btAdd->setEnabled(!m_available->selectedRows().isEmpty());
}

// ---- Pictures --------------------------------------------------------------------------------------------------

FrmSelecteerSelectieAfbeeldingen::FrmSelecteerSelectieAfbeeldingen()
    : CriteriaPicker(QString::fromLatin1(Name), QStringLiteral("Selectie - Afbeeldingen selecteren"),
                     QStringLiteral("lstAfbeeldingen"), false, 4455, 4560, QSize(5265, 5025), false)
{
    const plat::ControlBuilder frame(Frame1);
    pic1 = frame.add<QWidget>(QStringLiteral("pic1"), {120, 3000, 1935, 1335});
    pic2 = frame.add<QWidget>(QStringLiteral("pic2"), {3000, 3000, 1935, 1335});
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
    // The picture picker decides its arrows by the list clicked last, not by the marks.
    disconnect(m_available, &plat::ItemList::clicked, this, nullptr);
    disconnect(m_chosen, &plat::ItemList::clicked, this, nullptr);
    connect(m_available, &plat::ItemList::clicked, this, &FrmSelecteerSelectieAfbeeldingen::lstAfbeeldingen_Click);
    connect(m_chosen, &plat::ItemList::clicked, this, &FrmSelecteerSelectieAfbeeldingen::lstSelectie_Click);
}

void FrmSelecteerSelectieAfbeeldingen::afterLoad()
{
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowFlags(sub->windowFlags() | Qt::WindowMinimizeButtonHint);
    for (auto [box, image] : {std::pair{pic1, img1}, std::pair{pic2, img2}})
        image->setGeometry(box->contentsRect());
}

void FrmSelecteerSelectieAfbeeldingen::fillAvailable()
{
    FillPictureList(*m_available);
}

void FrmSelecteerSelectieAfbeeldingen::refreshChosen()
{
    RefreshPictureNames(*m_chosen);
}

void FrmSelecteerSelectieAfbeeldingen::readCriteria(FrmNieuweSelectieDef& criteria)
{
    criteria.LeesAfbeeldingen(*m_chosen);
}

void FrmSelecteerSelectieAfbeeldingen::handBack(FrmNieuweSelectieDef& criteria)
{
    criteria.UpdateAfbeeldingen(*m_chosen);
}

void FrmSelecteerSelectieAfbeeldingen::WerkKnoppenBij()
{
    // After a refill nothing is chosen on the left: its arrow waits for a choice there.
    btAdd->setEnabled(m_available->currentRow() >= 0);
}

void FrmSelecteerSelectieAfbeeldingen::ToonMiniatuur(int side, qint32 pictureID)
{
    QString name, path, remark;
    qint16 width = 0, height = 0;
    GetPictureScaled(pictureID, name, path, remark, width, height);
    QWidget* box = side == 1 ? pic1 : pic2;
    QLabel* image = side == 1 ? img1 : img2;
    (side == 1 ? m_path1 : m_path2) = path;
    if (path.isEmpty()) {
        // A picture without a file to measure cannot be fitted: the preview shows nothing.
        image->hide();
        return;
    }
    showFittedPicture(box, image, path);
}

void FrmSelecteerSelectieAfbeeldingen::lstAfbeeldingen_Click()
{
    const int row = m_available->currentRow();
    if (row < 0)
        return;
    ToonMiniatuur(1, qint32(m_available->itemData(row)));
    btAdd->setEnabled(true);
    btRemove->setEnabled(false);
}

void FrmSelecteerSelectieAfbeeldingen::lstSelectie_Click()
{
    const int row = m_chosen->currentRow();
    if (row < 0)
        return;
    ToonMiniatuur(2, qint32(m_chosen->itemData(row)));
    btRemove->setEnabled(true);
    btAdd->setEnabled(false);
}

void FrmSelecteerSelectieAfbeeldingen::move(plat::ItemList& from, plat::ItemList& to, int toSide)
{
    const int row = from.currentRow();
    if (row < 0)
        return; // nothing chosen: nothing to move
    const QString text = from.text(row);
    const qint64 id = from.itemData(row);
    from.remove(row);
    // Choosing the moved entry acts as a click in its new list: its preview and arrows follow.
    to.setCurrentRow(to.add(text, id));
    QLabel* emptied = toSide == 2 ? img1 : img2;
    emptied->setPixmap(QPixmap()); // the path stays remembered
    (toSide == 2 ? btAdd : btRemove)->setEnabled(false);
}

void FrmSelecteerSelectieAfbeeldingen::moveRight()
{
    move(*m_available, *m_chosen, 2);
}

void FrmSelecteerSelectieAfbeeldingen::moveLeft()
{
    move(*m_chosen, *m_available, 1);
}

void FrmSelecteerSelectieAfbeeldingen::img1_Click()
{
    showInPictureViewer(m_path1);
}

void FrmSelecteerSelectieAfbeeldingen::img2_Click()
{
    showInPictureViewer(m_path2);
}

bool FrmSelecteerSelectieAfbeeldingen::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == img1 || watched == img2) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        watched == img1 ? img1_Click() : img2_Click();
        return true;
    }
    return CriteriaPicker::eventFilter(watched, event);
}

} // namespace zv
