/*
 * Runs the form for managing groups and their pupils. It has a group list with a box to add or
 * rename a group, and a pupil list for the chosen group with boxes to add or edit a pupil's name
 * and number. Choosing a group fills the pupil list and enables the pupil boxes. Typing in a box
 * while list entries are chosen drops that choice. m_renamingGroup and m_editingPupil, with their
 * stored IDs, decide whether OK saves under an existing ID or -1 for a new entry. Store calls go
 * through reportStoreError, and EnableBeheerButtons re-derives the list buttons after each action.
 */
#include "correction/shell/frm_beheer.h"

#include "common/accent_composer.h"
#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "correction/shell/main_menus.h"
#include "correction/shell/shell_helpers.h"
#include "correction/store/pupil_store.h"
#include "platform/core/text.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace mr {

namespace {

// Titles of the edit frames while their OK button adds; WijzigGroep and WijzigLeerling switch them
// to change titles, and each save or reset puts these back.
const QString kNieuweGroep = QStringLiteral("Nieuwe groep");
const QString kNieuweLeerling = QStringLiteral("Nieuwe leerling");

} // namespace

FrmBeheer::FrmBeheer() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Beheer groepen en leerlingen"));
    const plat::ControlBuilder ui(this);

    frameGroep = ui.add<QGroupBox>(QStringLiteral("frameGroep"), {120, 60, 3375, 3735}, QStringLiteral("Groepen"));
    const plat::ControlBuilder inGroep = ui.in(frameGroep);
    lstGroepen = inGroep.add<QListWidget>(QStringLiteral("lstGroepen"), {120, 300, 3135, 2775});
    btWijzigGroep = inGroep.add<QPushButton>(QStringLiteral("btWijzigGroep"), {120, 3210, 1515, 375},
                                             QStringLiteral("Wijzigen"), common::kHotTag);
    btVerwijderGroep = inGroep.add<QPushButton>(QStringLiteral("btVerwijderGroep"), {1740, 3210, 1515, 375},
                                                QStringLiteral("Verwijderen"), common::kHotTag);

    frmBewerkGroep = ui.add<QGroupBox>(QStringLiteral("frmBewerkGroep"), {120, 3900, 3375, 1455}, kNieuweGroep);
    const plat::ControlBuilder inBewerkGroep = ui.in(frmBewerkGroep);
    inBewerkGroep.add<QLabel>(QStringLiteral("lblGroepNaam"), {120, 390, 735, 255}, QStringLiteral("Naam"));
    txtGroep = inBewerkGroep.add<QLineEdit>(QStringLiteral("txtGroep"), {960, 330, 2295, 315});
    txtGroep->setMaxLength(20);
    btGroepOK = inBewerkGroep.add<QPushButton>(QStringLiteral("btGroepOK"), {1740, 870, 1515, 375},
                                               QStringLiteral("Toevoegen"), common::kHotTag);
    // OK stays off until its box holds non-blank text; txtGroep_Change and txtLeerling_Change
    // switch it through applyDefaultRule.
    btGroepOK->setEnabled(false);

    frameLeerling =
        ui.add<QGroupBox>(QStringLiteral("frameLeerling"), {3600, 60, 4215, 3735}, QStringLiteral("Leerlingen"));
    const plat::ControlBuilder inLeerling = ui.in(frameLeerling);
    lstLeerlingen = inLeerling.add<QListWidget>(QStringLiteral("lstLeerlingen"), {120, 300, 3975, 2775});
    // Several pupils can be marked at once for delete or move; editing needs exactly one marked
    // pupil.
    lstLeerlingen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btWijzigLeerling = inLeerling.add<QPushButton>(QStringLiteral("btWijzigLeerling"), {120, 3210, 1215, 375},
                                                   QStringLiteral("Wijzigen"), common::kHotTag);
    btVerwijderLeerling = inLeerling.add<QPushButton>(QStringLiteral("btVerwijderLeerling"), {1440, 3210, 1335, 375},
                                                      QStringLiteral("Verwijderen"), common::kHotTag);
    btVerplaatsLeerling = inLeerling.add<QPushButton>(QStringLiteral("btVerplaatsLeerling"), {2880, 3210, 1215, 375},
                                                      QStringLiteral("Verplaatsen"), common::kHotTag);

    frmBewerkLeerling =
        ui.add<QGroupBox>(QStringLiteral("frmBewerkLeerling"), {3600, 3900, 4215, 1455}, kNieuweLeerling);
    const plat::ControlBuilder inBewerkLeerling = ui.in(frmBewerkLeerling);
    inBewerkLeerling.add<QLabel>(QStringLiteral("lblLeerlingNaam"), {120, 390, 855, 255}, QStringLiteral("Naam"));
    txtLeerling = inBewerkLeerling.add<QLineEdit>(QStringLiteral("txtLeerling"), {1020, 330, 3075, 315});
    txtLeerling->setMaxLength(50);
    inBewerkLeerling.add<QLabel>(QStringLiteral("lblLeerlingNummer"), {120, 810, 855, 255}, QStringLiteral("Nummer"));
    txtLeerlingNummer = inBewerkLeerling.add<QLineEdit>(QStringLiteral("txtLeerlingNummer"), {1020, 750, 1215, 315});
    txtLeerlingNummer->setMaxLength(10);
    btLeerlingOK = inBewerkLeerling.add<QPushButton>(QStringLiteral("btLeerlingOK"), {2580, 870, 1515, 375},
                                                     QStringLiteral("Toevoegen"), common::kHotTag);
    btLeerlingOK->setEnabled(false);
    // The pupil boxes stay off until groupChosen finds a chosen group.
    setPupilBoxesEnabled(false);

    btSluiten = ui.add<QPushButton>(QStringLiteral("btSluiten"), {6300, 5490, 1515, 375}, QStringLiteral("Sluiten"),
                                    common::kHotTag);
    setCancelButton(btSluiten);

    // The clicked signals handled below come from these wrappers, and each row's itemData carries
    // the store ID that the handlers pass on.
    m_groups = new plat::ItemList(lstGroepen);
    m_pupils = new plat::ItemList(lstLeerlingen);
    // m_marks is built on m_pupils and goes with it into every FillLeerlingenList call.
    m_marks = std::make_unique<ListMarks>(*m_pupils);

    for (QLineEdit* box : {txtGroep, txtLeerling, txtLeerlingNummer})
        common::selectAllOnFocus(box);
    // The filters let eventFilter take Enter and Delete on both lists before the lists handle
    // them.
    lstGroepen->installEventFilter(this);
    lstLeerlingen->installEventFilter(this);

    connect(m_groups, &plat::ItemList::clicked, this, &FrmBeheer::lstGroepen_Click);
    connect(m_pupils, &plat::ItemList::clicked, this, &FrmBeheer::lstLeerlingen_Click);
    connect(lstGroepen, &QListWidget::itemDoubleClicked, this, &FrmBeheer::lstGroepen_DblClick);
    connect(lstLeerlingen, &QListWidget::itemDoubleClicked, this, &FrmBeheer::lstLeerlingen_DblClick);
    connect(txtGroep, &QLineEdit::textChanged, this, &FrmBeheer::txtGroep_Change);
    connect(txtLeerling, &QLineEdit::textChanged, this, &FrmBeheer::txtLeerling_Change);
    connect(btGroepOK, &QPushButton::clicked, this, &FrmBeheer::btGroepOK_Click);
    connect(btLeerlingOK, &QPushButton::clicked, this, &FrmBeheer::btLeerlingOK_Click);
    connect(btWijzigGroep, &QPushButton::clicked, this, &FrmBeheer::btWijzigGroep_Click);
    connect(btVerwijderGroep, &QPushButton::clicked, this, &FrmBeheer::btVerwijderGroep_Click);
    connect(btWijzigLeerling, &QPushButton::clicked, this, &FrmBeheer::btWijzigLeerling_Click);
    connect(btVerwijderLeerling, &QPushButton::clicked, this, &FrmBeheer::btVerwijderLeerling_Click);
    connect(btVerplaatsLeerling, &QPushButton::clicked, this, &FrmBeheer::btVerplaatsLeerling_Click);
    connect(btSluiten, &QPushButton::clicked, this, &FrmBeheer::btSluiten_Click);
}

FrmBeheer::~FrmBeheer() = default;

void FrmBeheer::onLoad()
{
    // Access keys are assigned here, once the constructor has made every control with its kHotTag
    // mark.
    AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, 7935, 5985);
    common::PlaceRandomly(this);
    common::installAccentComposer(this);
    EnableBeheerButtons();
}

void FrmBeheer::onActivate()
{
    // Focus moves to the group list only when it is outside this form, so returning to the form
    // keeps the user's place.
    if (!isAncestorOf(QApplication::focusWidget()))
        lstGroepen->setFocus();
    // The groups are reloaded on each activation, passing 0 as the group to choose; if no row ends
    // up chosen, groupChosen empties and locks the pupil side.
    FillGroepenList(*m_groups, 0);
    if (m_groups->currentRow() < 0)
        groupChosen();
    EnableBeheerButtons();
}

// 0 stands for no chosen group. refillPupils, btLeerlingOK_Click, DelLeerlingen and
// VerplaatsLeerlingen do nothing when they get it.
qint32 FrmBeheer::chosenGroupID() const
{
    const int row = m_groups->currentRow();
    return row < 0 ? 0 : qint32(m_groups->itemData(row));
}

void FrmBeheer::setPupilBoxesEnabled(bool enabled)
{
    txtLeerling->setEnabled(enabled);
    txtLeerlingNummer->setEnabled(enabled);
}

void FrmBeheer::emptyPupilBoxes()
{
    txtLeerling->clear();
    txtLeerlingNummer->clear();
}

// While usable the button is enabled and made the default, so Enter presses it. When unusable it
// loses the default role only if it held it, which leaves another button's default role alone.
void FrmBeheer::applyDefaultRule(QPushButton* button, bool usable)
{
    button->setEnabled(usable);
    if (usable)
        setDefaultButton(button);
    else if (defaultButton() == button)
        setDefaultButton(nullptr);
}

void FrmBeheer::refillPupils()
{
    // With no group chosen, the pupil list is left as it is.
    if (const qint32 groep = chosenGroupID())
        FillLeerlingenList(*m_pupils, *m_marks, groep);
}

// ---- The lists -------------------------------------------------------------------------------------------------

void FrmBeheer::lstGroepen_Click()
{
    groupChosen();
}

void FrmBeheer::groupChosen()
{
    // Both branches end in EnableBeheerButtons. With a row, any rename and pupil edit in progress
    // is dropped, the boxes are emptied and the list filled for that group. Without one, the
    // rename flag and ID are left alone.
    const int row = m_groups->currentRow();
    if (row < 0) {
        m_pupils->clear();
        frameLeerling->setTitle(QString());
        setPupilBoxesEnabled(false);
    } else {
        txtGroep->clear();
        frmBewerkGroep->setTitle(kNieuweGroep);
        m_renamingGroup = false;
        // The pupil frame's title names the chosen group, e.g. "Leerlingen 3A".
        frameLeerling->setTitle(QStringLiteral("Leerlingen ") + m_groups->text(row));
        m_editingPupil = false;
        frmBewerkLeerling->setTitle(kNieuweLeerling);
        emptyPupilBoxes();
        FillLeerlingenList(*m_pupils, *m_marks, qint32(m_groups->itemData(row)));
        setPupilBoxesEnabled(true);
    }
    EnableBeheerButtons();
}

void FrmBeheer::lstLeerlingen_Click()
{
    // A click that leaves pupils marked ends an edit and empties the boxes. m_keepPupilEdit, set
    // by a double click or by WijzigLeerling, makes the next click keep the boxes just filled;
    // that click clears the flag either way.
    if (!m_pupils->selectedRows().isEmpty() && !m_keepPupilEdit) {
        emptyPupilBoxes();
        frmBewerkLeerling->setTitle(kNieuweLeerling);
        applyDefaultRule(btLeerlingOK, false);
        m_editingPupil = false;
    }
    m_keepPupilEdit = false;
    EnableBeheerButtons();
}

void FrmBeheer::lstGroepen_DblClick()
{
    if (m_groups->currentRow() >= 0)
        WijzigGroep();
}

void FrmBeheer::lstLeerlingen_DblClick()
{
    m_keepPupilEdit = true;
    if (m_pupils->selectedRows().size() == 1)
        WijzigLeerling();
}

bool FrmBeheer::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lstGroepen || watched == lstLeerlingen) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys with any modifier besides KeypadModifier get the form's normal handling. Keypad
        // Enter carries KeypadModifier, so it still counts as Enter.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return plat::Form::eventFilter(watched, event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter belongs to the default button while there is one.
        const bool noDefault = !defaultButton() || !defaultButton()->isEnabled();
        if (watched == lstGroepen) {
            // Enter is consumed even when no group is chosen, so it never reaches the list itself.
            if (enter && noDefault) {
                if (m_groups->currentRow() >= 0)
                    WijzigGroep();
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                DelGroep();
                return true;
            }
        } else {
            if (enter && noDefault) {
                // Enter edits only when exactly one pupil is marked; with several marked it is
                // consumed and does nothing.
                if (m_pupils->selectedRows().size() == 1)
                    WijzigLeerling();
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                DelLeerlingen();
                return true;
            }
        }
    }
    return plat::Form::eventFilter(watched, event);
}

// ---- The boxes -------------------------------------------------------------------------------------------------

void FrmBeheer::txtGroep_Change()
{
    // Typing a name unchooses the chosen group, so OK adds a new one. WijzigGroep's setText passes
    // here too: the group is unchosen and the pupil side emptied. The rename still goes on,
    // because the empty branch of groupChosen keeps m_renamingGroup and m_renamingGroupID.
    if (!txtGroep->text().isEmpty() && m_groups->currentRow() >= 0) {
        m_groups->setCurrentRow(-1);
        groupChosen();
    }
    // OK is usable only for a name that is not blank after trimming, and it becomes the default so
    // Enter in the box saves.
    applyDefaultRule(btGroepOK, !plat::Trim(txtGroep->text()).isEmpty());
}

void FrmBeheer::txtLeerling_Change()
{
    // Typing unmarks all pupils. lstLeerlingen_Click then finds nothing marked, so an edit started
    // by WijzigLeerling survives its own setText.
    if (!txtLeerling->text().isEmpty() && !m_pupils->selectedRows().isEmpty()) {
        for (int row : m_pupils->selectedRows())
            m_pupils->setSelected(row, false);
        lstLeerlingen_Click();
    }
    const QString name = txtLeerling->text();
    // Names that are blank after trimming, or that contain "(", keep OK off.
    applyDefaultRule(btLeerlingOK, !plat::Trim(name).isEmpty() && !name.contains(QLatin1Char('(')));
}

// ---- Groups ----------------------------------------------------------------------------------------------------

void FrmBeheer::WijzigGroep()
{
    const int row = m_groups->currentRow();
    if (row < 0)
        return;
    m_editingPupil = false;
    frmBewerkLeerling->setTitle(kNieuweLeerling);
    emptyPupilBoxes();
    m_renamingGroup = true;
    m_renamingGroupID = qint32(m_groups->itemData(row));
    frmBewerkGroep->setTitle(QStringLiteral("Wijzig groep"));
    txtGroep->setText(m_groups->text(row));
    txtGroep->setFocus();
}

void FrmBeheer::btGroepOK_Click()
{
    const bool wasRenaming = m_renamingGroup;
    // -1 asks SaveGroep for a new group. A saved value of false means another group already has
    // this name.
    const qint32 id = wasRenaming ? m_renamingGroupID : -1;
    bool saved = false;
    // On a store error the form returns at once, keeping the box text, the title and the rename
    // state.
    if (reportStoreError(SaveGroep(id, plat::Trim(txtGroep->text()), saved)))
        return;
    if (!saved) {
        message(QStringLiteral("Er bestaat al een groep met deze naam."), plat::Icon::Exclamation);
    } else {
        // After a rename the renamed group's ID is passed to the refill; after an add, -1 is
        // passed.
        FillGroepenList(*m_groups, wasRenaming ? m_renamingGroupID : -1);
        txtGroep->clear();
    }
    // A refused rename ends here as well. The flag is cleared but the box keeps the refused name,
    // so pressing OK again sends it with -1.
    frmBewerkGroep->setTitle(kNieuweGroep);
    if (wasRenaming) {
        m_renamingGroup = false;
        lstGroepen->setFocus();
    } else {
        txtGroep->setFocus();
    }
    EnableBeheerButtons();
}

void FrmBeheer::DelGroep()
{
    const int row = m_groups->currentRow();
    if (row >= 0) {
        bool deleted = false;
        // deleted comes back false for a group that still has pupils, which the message reports;
        // the list is left unchanged then.
        if (!reportStoreError(DeleteGroep(qint32(m_groups->itemData(row)), deleted))) {
            if (deleted) {
                // Reloaded with 0 as the group to choose; if no row is chosen afterwards,
                // groupChosen empties and locks the pupil side.
                FillGroepenList(*m_groups, 0);
                if (m_groups->currentRow() < 0)
                    groupChosen();
            } else {
                message(QStringLiteral("Deze groep bevat nog leerlingen en") + lineBreak() +
                            QStringLiteral("kan niet worden verwijderd."),
                        plat::Icon::Exclamation);
            }
        }
    }
    // Also when another group was chosen meanwhile: a click on a group enables the boxes again.
    emptyPupilBoxes();
    setPupilBoxesEnabled(false);
    applyDefaultRule(btLeerlingOK, false);
}

void FrmBeheer::btWijzigGroep_Click()
{
    WijzigGroep();
    EnableBeheerButtons();
}

void FrmBeheer::btVerwijderGroep_Click()
{
    DelGroep();
    EnableBeheerButtons();
}

// ---- Pupils ----------------------------------------------------------------------------------------------------

void FrmBeheer::WijzigLeerling()
{
    // Set before any check, so the click that follows a double click keeps the boxes even when no
    // edit starts.
    m_keepPupilEdit = true;
    const QList<int> selected = m_pupils->selectedRows();
    if (selected.size() != 1)
        return;
    const int row = selected.first();
    const int top = lstLeerlingen->verticalScrollBar()->value();
    const qint32 id = qint32(m_pupils->itemData(row));
    // Name and number as stored: the list's text cannot tell a number from a name that begins with "[".
    QString naam, nummer;
    // On a store error the edit does not start and the boxes keep what they held.
    if (reportStoreError(GetLeerling(id, naam, nummer)))
        return;
    m_editingPupil = true;
    m_editingPupilID = id;
    txtLeerlingNummer->setText(nummer);
    txtLeerling->setText(naam);
    // Setting the name unmarks the pupil through txtLeerling_Change; the saved scroll value puts
    // the list back where it was.
    lstLeerlingen->verticalScrollBar()->setValue(top);
    frmBewerkLeerling->setTitle(QStringLiteral("Wijzig leerling"));
    txtLeerling->setFocus();
}

void FrmBeheer::btLeerlingOK_Click()
{
    const qint32 groep = chosenGroupID();
    // Without a chosen group there is no group to save the pupil into.
    if (groep == 0)
        return;
    const bool wasEditing = m_editingPupil;
    // -1 asks SaveLeerling for a new pupil; an edit saves under the ID that WijzigLeerling stored.
    const qint32 id = wasEditing ? m_editingPupilID : -1;
    bool saved = false;
    if (reportStoreError(
            SaveLeerling(id, plat::Trim(txtLeerling->text()), plat::Trim(txtLeerlingNummer->text()), groep, saved)))
        return;
    if (!saved) {
        // Refused: another pupil has this name and number. The input stays for the user to change.
        message(QStringLiteral("Er bestaat al een leerling met deze naam en dit nummer."), plat::Icon::Exclamation);
        txtLeerling->setFocus();
        return;
    }
    // The list is reloaded only after a successful save; on refusal the boxes and the edit state
    // stay as they were.
    refillPupils();
    emptyPupilBoxes();
    frmBewerkLeerling->setTitle(kNieuweLeerling);
    if (wasEditing) {
        m_editingPupil = false;
        lstLeerlingen->setFocus();
    } else {
        // After an add every mark is dropped, so the buttons show no marked pupil and the next
        // entry adds again.
        for (int row : m_pupils->selectedRows())
            m_pupils->setSelected(row, false);
        txtLeerling->setFocus();
    }
    EnableBeheerButtons();
}

void FrmBeheer::DelLeerlingen()
{
    m_editingPupil = false;
    // The edit ends even when no group is chosen and nothing is deleted.
    if (chosenGroupID() == 0)
        return;
    QList<qint32> ids;
    for (int row : m_pupils->selectedRows())
        ids.append(qint32(m_pupils->itemData(row)));
    // All marked pupils go to the store in one deletePupils call. The list is reloaded even after
    // an error, so it shows what the store holds.
    reportStoreError(deletePupils(ids));
    refillPupils();
}

void FrmBeheer::btWijzigLeerling_Click()
{
    WijzigLeerling();
    EnableBeheerButtons();
}

void FrmBeheer::btVerwijderLeerling_Click()
{
    DelLeerlingen();
    EnableBeheerButtons();
}

void FrmBeheer::btVerplaatsLeerling_Click()
{
    MainMenus* main = mainMenus();
    // The menu is shown only with a marked pupil and at least two groups to move between.
    if (!main || m_pupils->selectedRows().isEmpty() || m_groups->count() < 2)
        return;
    const int groupCount = m_groups->count();
    main->menuAction(QStringLiteral("menuVerplaatsLeerling"))->setEnabled(true);
    // Menu group items beyond groupCount are unloaded first. loadMenuVerplaatsGroep then gets
    // groupCount - 1, and items 0 to groupCount - 1 are filled. With 3 groups and 5 items, items
    // above 3 are unloaded, 2 is passed, and items 0, 1 and 2 are set.
    if (main->menuVerplaatsGroepCount() > groupCount)
        main->unloadMenuVerplaatsGroep(groupCount);
    main->loadMenuVerplaatsGroep(groupCount - 1);
    const int chosen = m_groups->currentRow();
    for (int i = 0; i < groupCount; ++i) {
        QAction* item = main->menuVerplaatsGroep(i);
        // A group's name is shown as it is: an "&" in it is no access letter.
        item->setText(QString(m_groups->text(i)).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Each item's tag holds its group's store ID as text, and only the chosen group's item is
        // checked.
        plat::setTag(item, QString::number(m_groups->itemData(i)));
        item->setChecked(i == chosen);
    }
    // popup shows the menu at the mouse pointer and returns without waiting for a choice.
    main->menuVerplaatsLeerling()->popup(QCursor::pos());
}

void FrmBeheer::VerplaatsLeerlingen(qint32 GroepID)
{
    m_editingPupil = false;
    const qint32 groep = chosenGroupID();
    // A move to the group that is already chosen does nothing.
    if (groep == 0 || GroepID == groep)
        return;
    for (int row : m_pupils->selectedRows())
        if (reportStoreError(MoveLeerling(qint32(m_pupils->itemData(row)), GroepID)))
            break;
    refillPupils();
    // The moved pupils have left the list: their buttons go with them.
    EnableBeheerButtons();
}

void FrmBeheer::btSluiten_Click()
{
    unload();
}

void FrmBeheer::EnableBeheerButtons()
{
    // A group can be deleted only while its pupil list is empty. Edit needs exactly one marked
    // pupil; delete and move need one or more.
    const bool group = m_groups->currentRow() >= 0;
    btWijzigGroep->setEnabled(group);
    btVerwijderGroep->setEnabled(group && m_pupils->count() == 0);
    const int marked = int(m_pupils->selectedRows().size());
    btVerwijderLeerling->setEnabled(marked > 0);
    btVerplaatsLeerling->setEnabled(marked > 0);
    btWijzigLeerling->setEnabled(marked == 1);
}

} // namespace mr
