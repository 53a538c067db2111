/*
 * Lists the stored administrations of tests, narrowed by a group combo and a pupil combo, and
 * hands a new or chosen administration to the score-entry window. Both combos get a placeholder at
 * row 0 whose data is 0, meaning no narrowing on that side. The first activation fills the groups
 * and chooses row 0, and that choice cascades through cmbGroepen_Click and cmbLeerlingen_Click
 * down to the list. Later activations only refill the list for the filter in force, which picks up
 * what the score-entry window stored. WerkSchermBij runs after each change to set the buttons and
 * the heading.
 */
#include "correction/shell/frm_beheer_scores.h"

#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "correction/shell/frm_bewerk_score.h"
#include "correction/shell/shell_helpers.h"
#include "correction/store/administration_store.h"
#include "correction/store/pupil_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace mr {

namespace {

// Name under which the score-entry window is registered, checked and shown.
const QString kScoreWindow = QString::fromLatin1(FrmBewerkScore::Name);
// These placeholders stand at row 0 with data 0; kAlleLeerlingen heads the pupils when all groups
// are chosen, kHeleGroep when one group is.
const QString kAlleGroepen = QStringLiteral("<alle groepen>");
const QString kAlleLeerlingen = QStringLiteral("<alle leerlingen>");
const QString kHeleGroep = QStringLiteral("<hele groep>");
const QString kVan = QStringLiteral("Gescoorde toetsen van ");
const QColor kBlue(0, 0, 255);

} // namespace

// Builds the controls. Bewerk and Verwijder start disabled because no administration is chosen
// until the list is filled and clicked. The combos and the list are read and driven through
// ItemList adapters, whose clicked signals call the handlers.
FrmBeheerScores::FrmBeheerScores() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Beheer scores"));
    const plat::ControlBuilder ui(this);

    auto* frameScores =
        ui.add<QGroupBox>(QStringLiteral("frameScores"), {120, 60, 5400, 4560}, QStringLiteral("Bestaande scores"));
    const plat::ControlBuilder frame = ui.in(frameScores);
    auto* groep = frame.add<QLabel>(QStringLiteral("lbl_0"), {120, 330, 1080, 255}, QStringLiteral("Groep"));
    auto* cmbGroepen = frame.add<QComboBox>(QStringLiteral("cmbGroepen"), {1200, 300, 4080, 315});
    auto* leerling = frame.add<QLabel>(QStringLiteral("lbl_1"), {120, 750, 1080, 255}, QStringLiteral("Leerling"));
    auto* cmbLeerlingen = frame.add<QComboBox>(QStringLiteral("cmbLeerlingen"), {1200, 720, 4080, 315});
    lblScores =
        frame.add<QLabel>(QStringLiteral("lblScores"), {120, 1230, 5160, 255}, QStringLiteral("Gescoorde toetsen"));
    lstToetsingen = frame.add<QListWidget>(QStringLiteral("lstToetsingen"), {120, 1530, 5160, 2910});
    for (QLabel* label : {groep, leerling, lblScores})
        common::setTextColour(label, kBlue);
    setFrameTitleColour(frameScores, kBlue);

    btNieuw = ui.add<QPushButton>(QStringLiteral("btNieuw"), {5700, 180, 1935, 375}, QStringLiteral("Nieuwe score"),
                                  common::kHotTag);
    btBewerk = ui.add<QPushButton>(QStringLiteral("btBewerk"), {5700, 660, 1935, 375}, QStringLiteral("Bewerk score"),
                                   common::kHotTag);
    btBewerk->setEnabled(false);
    btVerwijder = ui.add<QPushButton>(QStringLiteral("btVerwijder"), {5700, 1140, 1935, 375},
                                      QStringLiteral("Verwijder score"), common::kHotTag);
    btVerwijder->setEnabled(false);
    btSluiten = ui.add<QPushButton>(QStringLiteral("btSluiten"), {5700, 4245, 1935, 375}, QStringLiteral("Sluiten"),
                                    common::kHotTag);
    setCancelButton(btSluiten);

    m_groepen = new plat::ItemList(cmbGroepen);
    m_leerlingen = new plat::ItemList(cmbLeerlingen);
    m_toetsingen = new plat::ItemList(lstToetsingen);
    connect(m_groepen, &plat::ItemList::clicked, this, &FrmBeheerScores::cmbGroepen_Click);
    connect(m_leerlingen, &plat::ItemList::clicked, this, &FrmBeheerScores::cmbLeerlingen_Click);
    connect(m_toetsingen, &plat::ItemList::clicked, this, &FrmBeheerScores::lstToetsingen_Click);
    connect(lstToetsingen, &QListWidget::itemDoubleClicked, this, &FrmBeheerScores::lstToetsingen_DblClick);
    connect(btNieuw, &QPushButton::clicked, this, &FrmBeheerScores::btNieuw_Click);
    connect(btBewerk, &QPushButton::clicked, this, &FrmBeheerScores::btBewerk_Click);
    connect(btVerwijder, &QPushButton::clicked, this, &FrmBeheerScores::btVerwijder_Click);
    connect(btSluiten, &QPushButton::clicked, this, &FrmBeheerScores::btSluiten_Click);
}

void FrmBeheerScores::onLoad()
{
    AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, 7755, 4740);
    common::PlaceRandomly(this);
    // Reset on every load, so a window loaded again fills its groups afresh at its first
    // activation.
    m_firstActivation = true;
}

void FrmBeheerScores::onActivate()
{
    if (m_firstActivation) {
        m_groepen->clear();
        reportStoreError(FillGroepenCombo(*m_groepen, 0));
        putInFront(*m_groepen, kAlleGroepen, 0);
        m_firstActivation = false;
        // Choosing the first group fills the pupils, whose first entry, chosen, fills the list.
        m_groepen->setCurrentRow(0);
    } else {
        // Later activations keep the group and pupil and only refill the list, for instance after
        // the score-entry window has stored or changed an administration; cmbLeerlingen_Click
        // already updates the screen, hence the return.
        cmbLeerlingen_Click();
        return;
    }
    WerkSchermBij();
}

void FrmBeheerScores::cmbGroepen_Click()
{
    const int row = m_groepen->currentRow();
    if (row < 0)
        return;
    const qint32 groepID = qint32(m_groepen->itemData(row));
    m_leerlingen->clear();
    reportStoreError(FillLeerlingenCombo(*m_leerlingen, groepID));
    // Example: choosing a group with ID 3 lists its pupils under "<hele groep>"; choosing "<alle
    // groepen>" (ID 0) puts "<alle leerlingen>" on top.
    putInFront(*m_leerlingen, groepID == 0 ? kAlleLeerlingen : kHeleGroep, 0);
    m_leerlingen->setCurrentRow(0);
    WerkSchermBij();
}

void FrmBeheerScores::cmbLeerlingen_Click()
{
    const qint32 groepID = qint32(m_groepen->itemData(m_groepen->currentRow()));
    const qint32 leerlingID = qint32(m_leerlingen->itemData(m_leerlingen->currentRow()));
    // The placeholders' data 0 reaches FillToetsingenList for the side that is not narrowed.
    reportStoreError(FillToetsingenList(*m_toetsingen, groepID, leerlingID));
    // The refill leaves nothing chosen, so Bewerk and Verwijder go off until a row is clicked.
    m_toetsingen->setCurrentRow(-1);
    WerkSchermBij();
}

void FrmBeheerScores::lstToetsingen_Click()
{
    WerkSchermBij();
}

void FrmBeheerScores::lstToetsingen_DblClick()
{
    if (m_toetsingen->currentRow() >= 0)
        btBewerk_Click();
}

// Rows above 0 are real entries, row 0 being the placeholder. Example: pupil P chosen in group G
// gives "Gescoorde toetsen van P  (G)"; only the group gives "Gescoorde toetsen van G".
void FrmBeheerScores::WerkSchermBij()
{
    const bool chosen = m_toetsingen->currentRow() >= 0;
    btBewerk->setEnabled(chosen);
    btVerwijder->setEnabled(chosen);

    const int group = m_groepen->currentRow();
    const int pupil = m_leerlingen->currentRow();
    const bool aGroup = group > 0;
    const bool aPupil = pupil > 0;
    if (aGroup && aPupil)
        lblScores->setText(kVan + m_leerlingen->text(pupil) + QStringLiteral("  (") + m_groepen->text(group) +
                           QStringLiteral(")"));
    else if (aGroup)
        lblScores->setText(kVan + m_groepen->text(group));
    else if (aPupil)
        lblScores->setText(kVan + m_leerlingen->text(pupil));
    else
        lblScores->setText(QStringLiteral("Alle gescoorde toetsen"));
}

// Disables the outer window of every loaded form, this one included; the score-entry window
// enables them all again when it unloads.
void FrmBeheerScores::BlokkeerSchermen()
{
    // The loaded windows are the MDI children: the main window, which is none of them, stays usable.
    for (const QString& name : plat::windows().loadedNames()) {
        if (plat::Form* window = plat::findWindow(name))
            window->outerWindow()->setEnabled(false);
    }
}

void FrmBeheerScores::btNieuw_Click()
{
    // An unregistered score-entry window leaves everything as it is, the other windows included.
    if (!plat::isRegistered(kScoreWindow))
        return;
    BlokkeerSchermen();
    plat::showWindow(kScoreWindow);
}

void FrmBeheerScores::btBewerk_Click()
{
    const int row = m_toetsingen->currentRow();
    if (row < 0 || !plat::isRegistered(kScoreWindow))
        return;
    const qint32 toetsingID = qint32(m_toetsingen->itemData(row));
    const int pupilRow = m_leerlingen->currentRow();
    // A placeholder pupil row gives 0.
    const qint32 pupil = pupilRow > 0 ? qint32(m_leerlingen->itemData(pupilRow)) : 0;
    BlokkeerSchermen();
    plat::showWindow(kScoreWindow);
    if (auto* scores = plat::form<FrmBewerkScore>(kScoreWindow))
        scores->BewerkScore(toetsingID, pupil);
}

void FrmBeheerScores::btVerwijder_Click()
{
    const int row = m_toetsingen->currentRow();
    if (row < 0)
        return;
    if (message(QStringLiteral("Weet u zeker dat u deze score wilt verwijderen?"), plat::Icon::Question,
                plat::Buttons::YesNo) != plat::Answer::Yes)
        return;
    // After the deletion cmbLeerlingen_Click refills the list with the same filter and leaves
    // nothing chosen.
    reportStoreError(DeleteToetsing(qint32(m_toetsingen->itemData(row))));
    cmbLeerlingen_Click();
}

void FrmBeheerScores::btSluiten_Click()
{
    unload();
}

} // namespace mr
