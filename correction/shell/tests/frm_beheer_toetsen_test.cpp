// The test list: its buttons, opening the editor, deleting a test, and what follows an import.
#include "correction/shell/frm_beheer_toetsen.h"
#include "correction/shell/frm_bewerk_toets.h"
#include "correction/store/test_key_store.h"
#include "mr_fixture.h"
#include "platform/widgets/lists.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace mr::test {
namespace {

// Fixture for the test list window, opened from the main menu on a new, empty database.
class MrTestListTest : public MrTest {
protected:
    void SetUp() override
    {
        MrTest::SetUp();
        startOnNewDatabase();
    }

    // Clicks the menu item, settles, and keeps the form in list for the other helpers; call it
    // before any of them.
    FrmBeheerToetsen* open()
    {
        click("menuBeheerToetsen");
        settle();
        list = plat::form<FrmBeheerToetsen>("frmBeheerToetsen");
        return list;
    }
    QPushButton* button(const char* name) { return control<QPushButton>(list, name); }
    // Which of Nieuwe toets, Importeer, Bewerken, Verwijderen, Sluiten are enabled.
    QString enabled()
    {
        QString out;
        for (const char* name : {"btNieuw", "btImporteer", "btBewerken", "btVerwijderen", "btSluiten"})
            out += button(name)->isEnabled() ? '1' : '0';
        return out;
    }
    // Each test gets one question so it is complete. The store calls must return 0, and id
    // receives the new test's ID.
    qint32 addTest(const QString& naam)
    {
        qint32 id = 0;
        EXPECT_EQ(AddToets(naam, 0, 0, id), 0);
        EXPECT_EQ(AddToetsVraag(id, 1, "A", false, 1, 0), 0);
        return id;
    }
    // The caption of the current row of the list.
    QString chosen() { return list->tests()->text(list->tests()->currentRow()); }

    FrmBeheerToetsen* list = nullptr;
};

// With no tests, only the new, import and close buttons are enabled.
TEST_F(MrTestListTest, AnEmptyDatabaseOffersOnlyANewOrImportedTest)
{
    open();
    EXPECT_EQ(list->caption(), "Beheer toetsen");
    EXPECT_EQ(list->tests()->count(), 0);
    EXPECT_EQ(enabled(), "11001");
    EXPECT_EQ(button("btImporteer")->text(), "&Importeer toets uit Zolvano");
}

// While the editor is open only the close button is enabled, whether it was opened for a new test
// or for an existing one.
TEST_F(MrTestListTest, WhileTheEditorIsOpenTheTestButtonsWait)
{
    addTest("Breuken");
    open();
    list->tests()->setCurrentRow(0);
    EXPECT_EQ(enabled(), "11111");
    button("btNieuw")->click();
    settle();
    ASSERT_TRUE(plat::IsFormLoaded("frmBewerkToets"));
    EXPECT_EQ(enabled(), "00001");
    plat::unloadWindow("frmBewerkToets");
    settle();
    list->tests()->setCurrentRow(0); // a click in the list after the editor closed
    EXPECT_EQ(enabled(), "11111");

    button("btBewerken")->click();
    settle();
    auto* editor = plat::form<FrmBewerkToets>("frmBewerkToets");
    EXPECT_EQ(editor->caption(), "Bewerk Toets - Breuken");
    EXPECT_EQ(enabled(), "00001");

    // A double click on another test while the editor is open leaves the editor's test alone.
    const qint32 other = addTest("Cijfers");
    // The activation steps run before findData so that the test added after opening can be found
    // by its ID in the list.
    list->activationSteps();
    list->tests()->setCurrentRow(list->tests()->findData(other));
    list->lstToetsen_DblClick();
    EXPECT_EQ(editor->caption(), "Bewerk Toets - Breuken");
}

// Deleting asks first, and answering No keeps the test. After a delete, the test that took the
// deleted row becomes the choice, or the new last entry when the last one went.
TEST_F(MrTestListTest, DeletingAsksFirstAndChoosesTheEntryThatTookItsPlace)
{
    addTest("Aardrijkskunde");
    addTest("Breuken");
    addTest("Cijfers");
    open();
    const QString question = "Als u deze toets verwijdert, worden ook alle scores " + kLB +
                             "verwijderd die gekoppeld zijn aan deze toets." + kLB + kLB +
                             "Weet u zeker dat u deze toets wilt verwijderen?";
    list->tests()->setCurrentRow(1);
    expectMessage(question, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::No);
    button("btVerwijderen")->click();
    EXPECT_EQ(list->tests()->count(), 3);

    expectMessage(question, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::Yes);
    button("btVerwijderen")->click();
    EXPECT_EQ(rows("SELECT ToetsNaam FROM Toetsen ORDER BY ToetsNaam"), "Aardrijkskunde|Cijfers");
    EXPECT_EQ(chosen(), "Cijfers");
    expectMessage(question, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::Yes);
    button("btVerwijderen")->click();
    EXPECT_EQ(chosen(), "Aardrijkskunde") << "the new last entry";
    // Each test had one question, so a single remaining question shows the deleted tests'
    // questions went with them.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ToetsVragen"), "1");
}

// NewToetsID stands for a test an import made. On activation it is chosen, opened once in the
// editor, and reset to 0 so a later activation does not open it again.
TEST_F(MrTestListTest, ATestTheImportMadeIsChosenAndOpenedOnce)
{
    addTest("Aardrijkskunde");
    const qint32 made = addTest("Breuken");
    open();
    list->NewToetsID = made;
    list->activationSteps();
    settle();
    EXPECT_EQ(chosen(), "Breuken");
    EXPECT_EQ(list->NewToetsID, 0);
    ASSERT_TRUE(plat::IsFormLoaded("frmBewerkToets"));
    EXPECT_EQ(plat::form<FrmBewerkToets>("frmBewerkToets")->toetsID(), made);
}

// A cancelled import still refills the list from the database and keeps the choice that was made
// before it.
TEST_F(MrTestListTest, ACancelledImportRefillsTheListAndKeepsTheChoice)
{
    addTest("Aardrijkskunde");
    addTest("Breuken");
    open();
    list->tests()->setCurrentRow(1);
    bool dialogShown = false;
    // The click below blocks in the modal dialog, so this timer runs inside the dialog's event
    // loop. It checks the dialog and closes it with Escape.
    QTimer::singleShot(0, [&] {
        plat::Form* dialog = plat::findWindow("frmImporteerToets");
        dialogShown = dialog && dialog->isVisible() && dialog->isModal();
        EXPECT_EQ(dialog ? dialog->caption() : QString(), "Merabel - Importeer uit Zolvano");
        if (dialog)
            sendKey(dialog, Qt::Key_Escape);
    });
    // Inserted just before the import so the count of 3 afterwards proves the list was read again.
    exec("INSERT INTO Toetsen (ToetsNaam) VALUES ('Cijfers')");
    button("btImporteer")->click();
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(plat::IsFormLoaded("frmImporteerToets"));
    EXPECT_EQ(list->tests()->count(), 3);
    EXPECT_EQ(chosen(), "Breuken");
    EXPECT_FALSE(plat::IsFormLoaded("frmBewerkToets"));
}

} // namespace
} // namespace mr::test
