/*
 * Implements the shared management and edit windows for subjects and groups, each driven by a
 * CatalogueKind that supplies names, sizes, the cache and the store functions. The management
 * window refills its list from the cache on every activation and finds or loads the edit window by
 * name, setting EditAsNew or the held entry before showing it, since the edit window reads them
 * only on its first activation. While an edit window exists, EnableButtons limits the management
 * commands to those that cannot clash with it. Saving hands the entry to the kind's save function,
 * and the management window shows the result at its next activation.
 */
#include "composer/bank/frm_beheer_catalogus.h"

#include "common/accent_composer.h"
#include "common/access_keys.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/bank/bank_helpers.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zv {

namespace {

// Longest name the edit box accepts, for subjects and groups alike.
constexpr int kNameLength = 20;

} // namespace

const CatalogueKind& topicKind()
{
    // Built once on the first call and kept for the program's life, which the windows need because
    // they keep only a reference to it. The values follow the field order of CatalogueKind: window
    // name, caption, size, list name, label, cache, the four store functions, the refusal message,
    // then the edit window's values.
    static const CatalogueKind kind{QString::fromLatin1(FrmBeheerOnderwerpen::Name),
                                    QStringLiteral("Beheer onderwerpen"),
                                    QSize(3855, 3720),
                                    QStringLiteral("lstOnderwerpen"),
                                    QStringLiteral("Onderwerpen"),
                                    &TopicCache,
                                    &FillTopicList,
                                    &IsTopicUnused,
                                    &DeleteTopic,
                                    &SaveTopic,
                                    3,
                                    QString::fromLatin1(FrmEditOnderwerp::Name),
                                    QSize(3645, 2655),
                                    QStringLiteral("Nieuw onderwerp"),
                                    QStringLiteral("Bewerk onderwerp"),
                                    QStringLiteral("Naam onderwerp"),
                                    QStringLiteral("txtOnderwerp")};
    return kind;
}

const CatalogueKind& groupKind()
{
    // Same layout as topicKind; groups differ in sizes, names, cache, store functions and refusal
    // message 1.
    static const CatalogueKind kind{QString::fromLatin1(FrmBeheerGroepen::Name),
                                    QStringLiteral("Beheer groepen"),
                                    QSize(3855, 3735),
                                    QStringLiteral("lstGroepen"),
                                    QStringLiteral("Groepen"),
                                    &GroupCache,
                                    &FillGroupList,
                                    &IsGroupUnused,
                                    &DeleteGroup,
                                    &SaveGroup,
                                    1,
                                    QString::fromLatin1(FrmEditGroep::Name),
                                    QSize(3600, 2655),
                                    QStringLiteral("Nieuwe groep"),
                                    QStringLiteral("Bewerk groep"),
                                    QStringLiteral("Naam groep"),
                                    QStringLiteral("txtGroep")};
    return kind;
}

// ---- The management window ------------------------------------------------------------------------------------

CatalogueWindow::CatalogueWindow(const CatalogueKind& kind) : plat::Form(kind.managementName), m_kind(kind)
{
    setCaption(kind.managementCaption);
    const plat::ControlBuilder ui(this);
    lbl0 = ui.add<QLabel>(QStringLiteral("lbl(0)"), {120, 120, 1935, 255}, kind.listLabel);
    setBlue(lbl0);
    lstEntries = ui.add<QListWidget>(kind.listName, {120, 360, 1935, 2400});
    m_list = new plat::ItemList(lstEntries, false); // in cache order
    btNieuw = ui.add<QPushButton>(QStringLiteral("btNieuw"), {2400, 360, 1335, 375}, QStringLiteral("Nieuw"),
                                  common::kHotTag);
    btWijzigen = ui.add<QPushButton>(QStringLiteral("btWijzigen"), {2400, 840, 1335, 375}, QStringLiteral("Wijzigen"),
                                     common::kHotTag);
    btVerwijderen = ui.add<QPushButton>(QStringLiteral("btVerwijderen"), {2400, 1320, 1335, 375},
                                        QStringLiteral("Verwijderen"), common::kHotTag);
    btOK = ui.add<QPushButton>(QStringLiteral("btOK"), {2400, 2400, 1335, 375}, QStringLiteral("OK"), common::kHotTag);
    // OK is both the default and the cancel button, so Enter and Esc close the window.
    setDefaultButton(btOK);
    setCancelButton(btOK);
    lbl1 = ui.add<QLabel>(QStringLiteral("lbl(1)"), {120, 2880, 1935, 255}, QStringLiteral("Omschrijving"));
    setBlue(lbl1);
    lblOpmerking = ui.add<QLabel>(QStringLiteral("lblOpmerking"), {120, 3120, 3615, 495});
    lblOpmerking->setFrameShape(QFrame::Box);
    lblOpmerking->setBackgroundRole(QPalette::Base);
    lblOpmerking->setAutoFillBackground(true);
    lblOpmerking->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblOpmerking->setWordWrap(true);

    connect(btNieuw, &QPushButton::clicked, this, &CatalogueWindow::btNieuw_Click);
    connect(btWijzigen, &QPushButton::clicked, this, &CatalogueWindow::btWijzigen_Click);
    connect(btVerwijderen, &QPushButton::clicked, this, &CatalogueWindow::btVerwijderen_Click);
    connect(btOK, &QPushButton::clicked, this, &CatalogueWindow::btOK_Click);
    connect(m_list, &plat::ItemList::clicked, this, &CatalogueWindow::list_Click);
}

void CatalogueWindow::onLoad()
{
    fixDialogFrame(this, m_kind.managementTwips.width(), m_kind.managementTwips.height());
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::ApplyScreenFont(lblOpmerking);
    EnableButtons();
}

void CatalogueWindow::onActivate()
{
    // Refilled on each activation, so entries saved or changed in the edit window appear when this
    // window is activated again.
    m_kind.fill(*m_list);
    EnableButtons();
}

CatalogueEditWindow* CatalogueWindow::editWindow() const
{
    // Null when no edit window of this kind is loaded.
    return qobject_cast<CatalogueEditWindow*>(plat::findWindow(m_kind.editName));
}

bool CatalogueWindow::selectedEntry(Category& entry) const
{
    const int row = m_list->currentRow();
    if (row < 0)
        return false;
    const qint64 id = m_list->itemData(row);
    // Linear search of the cache; an ID the cache no longer holds yields false.
    for (const Category& c : *m_kind.cache) {
        if (c.ID == id) {
            entry = c;
            return true;
        }
    }
    return false;
}

void CatalogueWindow::EnableButtons()
{
    const bool selected = m_list->currentRow() >= 0;
    CatalogueEditWindow* edit = editWindow();
    // Without an edit window everything is free except what needs a selection.
    if (!edit) {
        btNieuw->setEnabled(true);
        btOK->setEnabled(true);
        btWijzigen->setEnabled(selected);
        btVerwijderen->setEnabled(selected);
        return;
    }
    // While an edit window exists, OK is off.
    btOK->setEnabled(false);
    // A new entry is being entered: Nieuw only raises that window, Wijzigen is off, and any
    // selected entry may be deleted.
    if (edit->heldID() == -1) {
        btNieuw->setEnabled(true);
        btWijzigen->setEnabled(false);
        btVerwijderen->setEnabled(selected);
        return;
    }
    // The entry being changed can never be deleted.
    btNieuw->setEnabled(false);
    // Example: while ID 7 is changed, selecting 7 enables Wijzigen, which raises the open window,
    // and disables Verwijderen; selecting 9 does the reverse.
    const bool editing = selected && m_list->itemData(m_list->currentRow()) == edit->heldID();
    btWijzigen->setEnabled(selected && editing);
    btVerwijderen->setEnabled(selected && !editing);
}

void CatalogueWindow::list_Click()
{
    Category entry;
    // The remark shown follows the selection, and stays empty when the entry is not in the cache.
    lblOpmerking->setText(selectedEntry(entry) ? entry.Remark : QString());
    EnableButtons();
}

void CatalogueWindow::btNieuw_Click()
{
    // An open edit window is only raised, keeping what is typed there, whether it holds a new
    // entry or a changed one.
    if (CatalogueEditWindow* edit = editWindow()) {
        edit->showAndRaise();
    } else if (auto* fresh = qobject_cast<CatalogueEditWindow*>(plat::loadWindow(m_kind.editName))) {
        // Set before showing, because the edit window reads EditAsNew on its first activation
        // only.
        fresh->EditAsNew = true;
        fresh->showAndRaise();
    }
    EnableButtons();
}

void CatalogueWindow::btWijzigen_Click()
{
    if (CatalogueEditWindow* edit = editWindow()) {
        edit->showAndRaise();
    } else {
        Category entry;
        if (!selectedEntry(entry))
            return;
        if (auto* fresh = qobject_cast<CatalogueEditWindow*>(plat::loadWindow(m_kind.editName))) {
            // The entry is held before the first activation copies it into the boxes.
            fresh->hold(entry.ID, entry.Name, entry.Remark);
            fresh->EditAsNew = false;
            fresh->showAndRaise();
        }
    }
    EnableButtons();
}

void CatalogueWindow::btVerwijderen_Click()
{
    Category entry;
    if (!selectedEntry(entry))
        return;
    int error = 0;
    // A failed check with error set is a store failure; without it the entry is in use and the
    // kind's refusal message is shown.
    if (!m_kind.isUnused(entry, &error)) {
        if (error)
            reportStoreFailure(error);
        else
            common::showMessage(QStringLiteral("Beheer"), m_kind.refusal, common::program().ProgramName,
                                plat::Buttons::Ok, plat::Icon::Information);
        return;
    }
    if (const int e = m_kind.remove(entry)) {
        reportStoreFailure(e);
        return;
    }
    // The list is refilled and the remark cleared, since the deleted entry was the one shown.
    m_kind.fill(*m_list);
    lblOpmerking->clear();
    EnableButtons();
}

void CatalogueWindow::btOK_Click()
{
    unload();
}

// cancel is never set, so closing always goes ahead.
void CatalogueWindow::onUnload(bool& cancel)
{
    // The edit window goes with it, and what was typed there with it.
    plat::unloadWindow(m_kind.editName);
}

// ---- The edit window ------------------------------------------------------------------------------------------

CatalogueEditWindow::CatalogueEditWindow(const CatalogueKind& kind) : plat::Form(kind.editName), m_kind(kind)
{
    setCaption(kind.newCaption);
    const plat::ControlBuilder ui(this);
    lbl0 = ui.add<QLabel>(QStringLiteral("lbl(0)"), {120, 120, 3375, 255}, kind.nameLabel);
    setBlue(lbl0);
    txtNaam = ui.add<QLineEdit>(kind.nameBox, {120, 360, 3375, 285});
    txtNaam->setMaxLength(kNameLength);
    lbl1 = ui.add<QLabel>(QStringLiteral("lbl(1)"), {120, 840, 3375, 255}, QStringLiteral("Omschrijving"));
    setBlue(lbl1);
    txtOmschrijving = ui.add<QPlainTextEdit>(QStringLiteral("txtOmschrijving"), {120, 1080, 3375, 975});
    txtOmschrijving->setTabChangesFocus(true);
    btAnnuleren = ui.add<QPushButton>(QStringLiteral("btAnnuleren"), {720, 2160, 1335, 375},
                                      QStringLiteral("Annuleren"), common::kHotTag);
    btBewaren = ui.add<QPushButton>(QStringLiteral("btBewaren"), {2160, 2160, 1335, 375}, QStringLiteral("Bewaren"),
                                    common::kHotTag);
    // Esc acts as Annuleren.
    setCancelButton(btAnnuleren);

    // Bewaren is enabled exactly while the name is not empty.
    connect(txtNaam, &QLineEdit::textChanged, this, [this] { btBewaren->setEnabled(!txtNaam->text().isEmpty()); });
    connect(btBewaren, &QPushButton::clicked, this, &CatalogueEditWindow::btBewaren_Click);
    connect(btAnnuleren, &QPushButton::clicked, this, &CatalogueEditWindow::btAnnuleren_Click);
}

void CatalogueEditWindow::hold(qint32 id, const QString& name, const QString& remark)
{
    // Only stored; the boxes get it on the first activation after loading.
    m_held = Category{id, name, remark};
}

void CatalogueEditWindow::onLoad()
{
    fixDialogFrame(this, m_kind.editTwips.width(), m_kind.editTwips.height());
    common::AssignAccessKeys(this, common::kHotTag);
    common::PlaceRandomly(this);
    common::ApplyScreenFont(txtNaam);
    common::ApplyScreenFont(txtOmschrijving);
    common::installAccentComposer(this);
    // Each load makes the next activation fill the boxes once more.
    m_firstActivation = true;
}

void CatalogueEditWindow::onActivate()
{
    // The boxes are filled once; later activations leave them as the user left them.
    if (!m_firstActivation)
        return;
    if (EditAsNew) {
        txtNaam->clear();
        txtOmschrijving->clear();
        setCaption(m_kind.newCaption);
        // Disabled explicitly, since clearing a name that is already empty emits no textChanged.
        btBewaren->setEnabled(false);
    } else {
        setStoredName(txtNaam, m_held.Name, kNameLength);
        txtNaam->selectAll();
        plat::setWidgetText(txtOmschrijving, m_held.Remark);
        setCaption(m_kind.editCaption);
    }
    txtNaam->setFocus();
    m_firstActivation = false;
}

void CatalogueEditWindow::btBewaren_Click()
{
    if (txtNaam->text().isEmpty())
        return;
    // Starting from the held entry keeps its ID when an existing entry is changed.
    Category entry = m_held;
    entry.Name = txtNaam->text();
    entry.Remark = plat::widgetText(txtOmschrijving);
    // save takes the entry by reference and EditAsNew tells it to add or to change; m_held then
    // takes the entry as save left it.
    if (const int error = m_kind.save(entry, EditAsNew)) {
        // Nothing stored: the window stays with what was typed.
        reportStoreFailure(error);
        return;
    }
    m_held = entry;
    // Once this window is gone, EnableButtons in the management window finds no edit window and
    // frees all its commands again.
    unload();
}

void CatalogueEditWindow::btAnnuleren_Click()
{
    // Discards what was typed; nothing is stored.
    unload();
}

} // namespace zv
