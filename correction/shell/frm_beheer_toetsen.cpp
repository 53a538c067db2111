/*
 * Lists the tests and opens the answer-key editor for a new or chosen test, runs the import dialog
 * modally, and deletes a test after a warning. activationSteps is the common refresh: it runs on
 * every activation and after an import or a deletion, refills the list, sets the buttons, and,
 * when the import dialog has left a new test's ID in NewToetsID, chooses that test and opens it.
 * While the editor is loaded the four action buttons are off, so one test is edited at a time.
 */
#include "correction/shell/frm_beheer_toetsen.h"

#include "common/access_keys.h"
#include "common/window_helpers.h"
#include "correction/shell/frm_bewerk_toets.h"
#include "correction/shell/frm_importeer_toets.h"
#include "correction/shell/shell_helpers.h"
#include "correction/store/test_key_store.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/lists.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace mr {

namespace {

const QString kEditor = QString::fromLatin1(FrmBewerkToets::Name);

} // namespace

FrmBeheerToetsen::FrmBeheerToetsen() : plat::Form(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("Beheer toetsen"));
    const plat::ControlBuilder ui(this);
    auto* heading = ui.add<QLabel>(QStringLiteral("lbl_0"), {120, 120, 3735, 255}, QStringLiteral("Toetsen"));
    QPalette blue = heading->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    heading->setPalette(blue);
    lstToetsen = ui.add<QListWidget>(QStringLiteral("lstToetsen"), {120, 420, 3735, 3375});
    btNieuw = ui.add<QPushButton>(QStringLiteral("btNieuw"), {3990, 420, 2895, 375}, QStringLiteral("Nieuwe toets"),
                                  common::kHotTag);
    btImporteer = ui.add<QPushButton>(QStringLiteral("btImporteer"), {3990, 900, 2895, 375},
                                      QStringLiteral("Importeer toets uit Zolvano"), common::kHotTag);
    btBewerken = ui.add<QPushButton>(QStringLiteral("btBewerken"), {3990, 1380, 2895, 375}, QStringLiteral("Bewerken"),
                                     common::kHotTag);
    btVerwijderen = ui.add<QPushButton>(QStringLiteral("btVerwijderen"), {3990, 1860, 2895, 375},
                                        QStringLiteral("Verwijderen"), common::kHotTag);
    btSluiten = ui.add<QPushButton>(QStringLiteral("btSluiten"), {3990, 3420, 2895, 375}, QStringLiteral("Sluiten"),
                                    common::kHotTag);
    setCancelButton(btSluiten);

    // The list is driven through an ItemList adapter; its clicked signal refreshes the buttons.
    m_tests = new plat::ItemList(lstToetsen);
    connect(m_tests, &plat::ItemList::clicked, this, &FrmBeheerToetsen::lstToetsen_Click);
    connect(lstToetsen, &QListWidget::itemDoubleClicked, this, &FrmBeheerToetsen::lstToetsen_DblClick);
    connect(btNieuw, &QPushButton::clicked, this, &FrmBeheerToetsen::btNieuw_Click);
    connect(btImporteer, &QPushButton::clicked, this, &FrmBeheerToetsen::btImporteer_Click);
    connect(btBewerken, &QPushButton::clicked, this, &FrmBeheerToetsen::btBewerken_Click);
    connect(btVerwijderen, &QPushButton::clicked, this, &FrmBeheerToetsen::btVerwijderen_Click);
    connect(btSluiten, &QPushButton::clicked, this, &FrmBeheerToetsen::btSluiten_Click);
}

void FrmBeheerToetsen::onLoad()
{
    AssignAccessKeys(this, common::kHotTag);
    common::setFixedInnerSizeTwips(this, 7005, 3945);
    common::PlaceRandomly(this);
    // The buttons are set once before the first activation, with nothing chosen yet.
    EnableButtons();
}

void FrmBeheerToetsen::onActivate()
{
    // The list takes the focus only when the focus is not already inside this window, so coming
    // back to it keeps the control last used.
    if (!isAncestorOf(QApplication::focusWidget()))
        lstToetsen->setFocus();
    activationSteps();
}

void FrmBeheerToetsen::activationSteps()
{
    FillToetsenList(*m_tests, 0);
    EnableButtons();
    // An ID the refilled list does not hold is kept for a later activation; it is reset only once
    // the test has been found, chosen and opened. Example: the import leaves 42 and the refill
    // puts it at row 5; row 5 is chosen, NewToetsID goes back to 0 and the test opens in the
    // editor.
    if (NewToetsID == 0)
        return;
    const int row = m_tests->findData(NewToetsID);
    if (row < 0)
        return;
    m_tests->setCurrentRow(row);
    NewToetsID = 0;
    btBewerken_Click();
}

void FrmBeheerToetsen::EnableButtons()
{
    // The editor counts as open as long as it is loaded, shown or not.
    const bool editorOpen = common::IsFormLoaded(kEditor);
    const bool chosen = m_tests->currentRow() >= 0;
    btNieuw->setEnabled(!editorOpen);
    btImporteer->setEnabled(!editorOpen);
    btBewerken->setEnabled(!editorOpen && chosen);
    btVerwijderen->setEnabled(!editorOpen && chosen);
    btSluiten->setEnabled(true);
}

void FrmBeheerToetsen::lstToetsen_Click()
{
    EnableButtons();
}

void FrmBeheerToetsen::lstToetsen_DblClick()
{
    // Like "Bewerken", which waits while the editor is open: a test being edited is not replaced by another.
    if (m_tests->currentRow() >= 0 && !common::IsFormLoaded(kEditor))
        btBewerken_Click();
}

void FrmBeheerToetsen::btNieuw_Click()
{
    // The editor is shown empty for a new test; the buttons are then set again, and with the
    // editor loaded they go off.
    plat::showWindow(kEditor);
    EnableButtons();
}

void FrmBeheerToetsen::openInEditor(qint32 id)
{
    // When no editor form can be had, only the buttons are set again.
    if (auto* editor = plat::form<FrmBewerkToets>(kEditor)) {
        editor->BewerkToets(id);
        editor->showAndRaise();
    }
    EnableButtons();
}

void FrmBeheerToetsen::btBewerken_Click()
{
    const int row = m_tests->currentRow();
    if (row >= 0)
        openInEditor(qint32(m_tests->itemData(row)));
}

void FrmBeheerToetsen::btImporteer_Click()
{
    const QString name = QString::fromLatin1(FrmImporteerToets::Name);
    if (auto* dialog = plat::form<FrmImporteerToets>(name))
        connect(dialog, &FrmImporteerToets::imported, this, [this](qint32 newID) { NewToetsID = newID; });
    showModal(name);
    activationSteps();
}

void FrmBeheerToetsen::btVerwijderen_Click()
{
    const int row = m_tests->currentRow();
    if (row < 0)
        return;
    if (message(QStringLiteral("Als u deze toets verwijdert, worden ook alle scores ") + lineBreak() +
                    QStringLiteral("verwijderd die gekoppeld zijn aan deze toets.") + lineBreak() + lineBreak() +
                    QStringLiteral("Weet u zeker dat u deze toets wilt verwijderen?"),
                plat::Icon::Exclamation, plat::Buttons::YesNo) != plat::Answer::Yes)
        return;
    // The list is refilled at once, without the deleted test.
    reportStoreError(DeleteToets(qint32(m_tests->itemData(row))));
    activationSteps();
}

void FrmBeheerToetsen::btSluiten_Click()
{
    unload();
}

} // namespace mr
