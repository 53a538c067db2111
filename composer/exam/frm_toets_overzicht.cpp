/*
 * Builds the window that lists the stored test designs and keeps its title box and three buttons
 * in step with the chosen entry. Each list entry carries an index into TestDefCache as item data,
 * and every handler checks that index against the cache size before using it. lstToetsen_Click
 * sets the buttons from the chosen entry: "Versies" for any chosen design, and "Inhoud" and
 * "Verwijderen" only when CountTestVersions reports no versions and no error. "Inhoud" and
 * "Versies" open another window, let events run, then hand it the design. "Verwijderen" deletes
 * the design, rereads the designs and refills the list.
 */
#include "composer/exam/frm_toets_overzicht.h"

#include "common/access_keys.h"
#include "common/messages.h"
#include "common/program_context.h"
#include "common/window_helpers.h"
#include "composer/exam/exam_forms.h"
#include "composer/exam/frm_toets_exemplaren.h"
#include "composer/exam/frm_toets_ontwerp.h"
#include "composer/exam/html.h"
#include "composer/store/caches.h"
#include "composer/store/exam_store.h"
#include "platform/core/events.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/ui.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace zv {

FrmToetsOverzicht::FrmToetsOverzicht() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Overzicht toetsen"));
    const plat::ControlBuilder ui(this);

    auto* frame = ui.add<QGroupBox>(QStringLiteral("Frame1"), {120, 60, 6000, 4020}, QStringLiteral(" Toetsen "));
    const plat::ControlBuilder in = ui.in(frame);
    lstToetsen = in.add<QListWidget>(QStringLiteral("lstToetsen"), {120, 300, 3600, 2340});
    m_list = new plat::ItemList(lstToetsen, true);
    btInhoud = in.add<QPushButton>(QStringLiteral("btInhoud"), {3840, 300, 2040, 375}, QStringLiteral("Inhoud"),
                                   common::kHotTag);
    btVersies = in.add<QPushButton>(QStringLiteral("btVersies"), {3840, 780, 2040, 375}, QStringLiteral("Versies"),
                                    common::kHotTag);
    btVerwijderen = in.add<QPushButton>(QStringLiteral("btVerwijderen"), {3840, 1260, 2040, 375},
                                        QStringLiteral("Verwijderen"), common::kHotTag);
    in.add<QLabel>(QStringLiteral("Label1"), {120, 2760, 1815, 255}, QStringLiteral("Titel"));
    txtTitel = in.add<QPlainTextEdit>(QStringLiteral("txtTitel"), {120, 3000, 5760, 855});
    // The title box is read-only and painted in the button colour, so it reads as a display and
    // not as a field to type in.
    txtTitel->setReadOnly(true);
    txtTitel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = txtTitel->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    txtTitel->setPalette(grey);
    // The buttons stay off until lstToetsen_Click finds a chosen design in the cache.
    disableButtons();

    setTabChain({lstToetsen, btInhoud, btVersies, btVerwijderen, txtTitel});

    connect(m_list, &plat::ItemList::clicked, this, [this] { lstToetsen_Click(); });
    // A click on the entry that is chosen already chooses nothing new, yet after "Verwijderen" it is how the user
    // gets the buttons back.
    connect(lstToetsen, &QListWidget::itemClicked, this, [this] {
        if (!btVersies->isEnabled())
            lstToetsen_Click();
    });
    // A click on the empty part of the list removes the choice, which the adapter raises no click for: the title
    // and the buttons must not go on naming the design that was chosen.
    connect(lstToetsen, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_list->currentRow() < 0)
            lstToetsen_Click();
    });
    connect(btInhoud, &QPushButton::clicked, this, &FrmToetsOverzicht::btInhoud_Click);
    connect(btVersies, &QPushButton::clicked, this, &FrmToetsOverzicht::btVersies_Click);
    connect(btVerwijderen, &QPushButton::clicked, this, &FrmToetsOverzicht::btVerwijderen_Click);
}

void FrmToetsOverzicht::onLoad()
{
    common::TranslateForm(this);
    common::AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, 6240, 4200);
    common::PlaceRandomly(this);
    common::ApplyScreenFont(txtTitel);
}

void FrmToetsOverzicht::onActivate()
{
    // The list is refilled on each activation so that designs saved or deleted in other windows
    // show up. The first entry is chosen only when the refill leaves nothing chosen.
    FillTestDefList(*m_list);
    if (m_list->count() > 0 && m_list->currentRow() < 0)
        m_list->setCurrentRow(0);
}

qint32 FrmToetsOverzicht::chosenTestID() const
{
    const int row = m_list->currentRow();
    if (row < 0)
        return 0;
    // The item data is an index into TestDefCache. An index outside the cache, for example after
    // the cache was reread since the list was filled, gives 0, the same as no choice.
    const qint64 index = m_list->itemData(row);
    return index >= 0 && index < TestDefCache.size() ? TestDefCache[index].TestID : 0;
}

void FrmToetsOverzicht::disableButtons()
{
    btInhoud->setEnabled(false);
    btVersies->setEnabled(false);
    btVerwijderen->setEnabled(false);
}

void FrmToetsOverzicht::lstToetsen_Click()
{
    const int row = m_list->currentRow();
    // -1 for no choice, so the one range check below covers both the empty choice and a stale
    // index.
    const qint64 index = row < 0 ? -1 : m_list->itemData(row);
    if (index < 0 || index >= TestDefCache.size()) {
        txtTitel->clear();
        disableButtons();
        return;
    }
    const TestDef& design = TestDefCache[index];
    plat::setWidgetText(txtTitel, design.Title);
    // Versions can be viewed whatever their count. Only changing and deleting depend on the count.
    btVersies->setEnabled(true);
    // A count that fails counts as versions: the design is then left as it is.
    int error = 0;
    const bool unchangeable = CountTestVersions(design.TestID, &error) > 0 || error != 0;
    btInhoud->setEnabled(!unchangeable);
    btVerwijderen->setEnabled(!unchangeable);
}

void FrmToetsOverzicht::btInhoud_Click()
{
    const qint32 testID = chosenTestID();
    if (testID == 0)
        return;
    // Versions may have been made since the design was chosen here.
    if (!mayChangeDesign(testID, QStringLiteral("Het toetsontwerp kan niet worden geopend"))) {
        // Rerunning the click rereads the version count, so "Inhoud" and "Verwijderen" are
        // switched off for a design that now has versions.
        lstToetsen_Click();
        return;
    }
    // QPointer becomes null if the editor is destroyed while events run. pumpEvents lets the
    // editor load and activate before BewerkToetsDef fills it.
    QPointer<FrmToetsOntwerp> editor =
        qobject_cast<FrmToetsOntwerp*>(plat::showWindow(QString::fromLatin1(FrmToetsOntwerp::Name)));
    plat::pumpEvents();
    if (editor && !editor->isClosing())
        editor->BewerkToetsDef(testID);
}

void FrmToetsOverzicht::btVersies_Click()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // The cache index itself, not the TestID, is handed over. chooseDesign is expected to take the
    // same index into TestDefCache.
    const int index = int(m_list->itemData(row));
    QPointer<FrmToetsExemplaren> versions =
        qobject_cast<FrmToetsExemplaren*>(plat::showWindow(QString::fromLatin1(FrmToetsExemplaren::Name)));
    // The versions window fills its design list when it is activated, once this command has let events run.
    for (int attempt = 0; attempt < HandOverAttempts; ++attempt) {
        // The loop stops as soon as chooseDesign returns true, or the window is gone or closing.
        // After HandOverAttempts rounds without success it gives up without a message.
        plat::pumpEvents();
        if (!versions || versions->isClosing() || versions->chooseDesign(index))
            return;
    }
}

void FrmToetsOverzicht::btVerwijderen_Click()
{
    const int row = m_list->currentRow();
    const qint64 index = row < 0 ? -1 : m_list->itemData(row);
    if (index < 0 || index >= TestDefCache.size())
        return;
    // The design is held as a copy, so it does not depend on the cache, which LoadTestDefs rereads
    // below.
    const TestDef design = TestDefCache[index];
    const plat::Answer answer = common::showMessage(QStringLiteral("Toets"), 2, common::program().ProgramName,
                                                    plat::Buttons::YesNo, plat::Icon::Question);
    // The version check runs only after a Yes, because of the short-circuit. It is repeated here
    // because versions may have been made since the design was chosen.
    if (answer == plat::Answer::Yes &&
        mayChangeDesign(design.TestID, QStringLiteral("Het toetsontwerp kon niet worden verwijderd"))) {
        // A nonzero result is an error code, passed on to reportFailure.
        if (const int e = DeleteTestDef(design)) {
            common::reportFailure(QStringLiteral("Het toetsontwerp kon niet worden verwijderd"), e);
        } else {
            // A failed reread is reported, but the list is still refilled from whatever the cache
            // then holds.
            if (const int e = LoadTestDefs())
                common::reportFailure(QStringLiteral("De toetsontwerpen konden niet opnieuw worden gelezen"), e);
            // The choice is cleared before the refill, so that no entry stays chosen in place of
            // the deleted design.
            m_list->setCurrentRow(-1);
            FillTestDefList(*m_list);
            txtTitel->clear();
        }
    }
    // This runs in every outcome, including a No. The itemClicked handler gives the buttons back
    // when the user clicks the chosen entry again.
    disableButtons();
}

} // namespace zv
