// The groups and pupils window: adding, renaming and deleting groups, adding, changing, deleting and moving pupils.
#include "correction/shell/frm_beheer.h"
#include "correction/store/pupil_store.h"
#include "mr_fixture.h"
#include "platform/widgets/lists.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace mr::test {
namespace {

// Fixture for the groups and pupils window: each test starts on an empty database and fills it
// through the store calls. It then opens the window from the main menu, so the lists show what was
// stored beforehand.
class MrGroupsWindowTest : public MrTest {
protected:
    void SetUp() override
    {
        MrTest::SetUp();
        // The base SetUp runs first; startOnNewDatabase then gives each test its own empty
        // database, so the IDs and counts the tests check start from nothing.
        startOnNewDatabase();
    }

    // Clicks the menu item and settles so the form is loaded, then caches the form and its
    // controls in the fields below. Every helper that reads a field needs open() to have run, and
    // after an unload open() must run again so the fields point at the new form.
    FrmBeheer* open()
    {
        click("menuBeheerGroep");
        settle();
        window = plat::form<FrmBeheer>("frmBeheer");
        groepen = window->groups();
        leerlingen = window->pupils();
        txtGroep = control<QLineEdit>(window, "txtGroep");
        txtLeerling = control<QLineEdit>(window, "txtLeerling");
        txtNummer = control<QLineEdit>(window, "txtLeerlingNummer");
        btGroepOK = control<QPushButton>(window, "btGroepOK");
        btLeerlingOK = control<QPushButton>(window, "btLeerlingOK");
        return window;
    }
    // Looks a button up by object name on each call, for the buttons that have no field of their
    // own.
    QPushButton* button(const char* name) { return control<QPushButton>(window, name); }
    // Returns the caption of a group box, which the window uses to show its mode, such as "Nieuwe
    // groep" against "Wijzig groep".
    QString frame(const char* name) { return control<QGroupBox>(window, name)->title(); }

    // Stores the group through the store with -1 as the ID, as a new group, and reads its ID back
    // by name. A store refusal, such as a duplicate name, fails the EXPECT but the lookup still
    // runs.
    qint32 addGroup(const QString& naam)
    {
        bool saved = false;
        EXPECT_EQ(SaveGroep(-1, naam, saved), 0);
        return scalar("SELECT ID FROM Groepen WHERE Naam = :N", {{"N", naam}}).toInt();
    }
    // Takes MAX(ID) as the new pupil's ID, which holds while each insert gets a higher ID than
    // every row before it.
    qint32 addPupil(const QString& naam, qint32 groep, const QString& nummer = QString())
    {
        bool saved = false;
        EXPECT_EQ(SaveLeerling(-1, naam, nummer, groep, saved), 0);
        return scalar("SELECT MAX(ID) FROM Leerlingen").toInt();
    }
    // Captions in display order, so comparing with a QStringList checks the sorting too: "4B" is
    // added before "3A" but must come second.
    QStringList texts(plat::ItemList* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->text(i);
        return out;
    }
    // Makes the named group the current row, as a click in the group list would.
    void chooseGroup(const QString& naam) { groepen->setCurrentRow(groepen->findText(naam)); }
    // Marks each caption and emits clicked after selecting it, as a user's click does, so the
    // window's click handling runs for every row. A caption that is not in the list fails the test
    // and leaves the helper at that row.
    void markPupils(const QStringList& captions)
    {
        for (const QString& caption : captions) {
            const int row = leerlingen->findText(caption);
            ASSERT_GE(row, 0) << caption.toStdString();
            leerlingen->setSelected(row, true);
            emit leerlingen->clicked(row);
        }
    }

    // All of these stay null until open() fills them.
    FrmBeheer* window = nullptr;
    plat::ItemList* groepen = nullptr;
    plat::ItemList* leerlingen = nullptr;
    QLineEdit* txtGroep = nullptr;
    QLineEdit* txtLeerling = nullptr;
    QLineEdit* txtNummer = nullptr;
    QPushButton* btGroepOK = nullptr;
    QPushButton* btLeerlingOK = nullptr;
};

// With nothing chosen, every control that acts on a group or pupil is disabled. The maximum
// lengths checked at the end are the ones the truncation test relies on.
TEST_F(MrGroupsWindowTest, OpensWithTheGroupsAndNothingChosen)
{
    addGroup("4B");
    addGroup("3A");
    open();
    EXPECT_EQ(window->caption(), "Beheer groepen en leerlingen");
    EXPECT_EQ(texts(groepen), QStringList({"3A", "4B"}));
    EXPECT_EQ(groepen->currentRow(), -1);
    EXPECT_FALSE(btGroepOK->isEnabled());
    EXPECT_FALSE(txtLeerling->isEnabled());
    EXPECT_FALSE(button("btWijzigGroep")->isEnabled());
    EXPECT_FALSE(button("btVerplaatsLeerling")->isEnabled());
    EXPECT_EQ(frame("frmBewerkGroep"), "Nieuwe groep");
    EXPECT_EQ(btGroepOK->text(), "&Toevoegen");
    EXPECT_EQ(txtGroep->maxLength(), 20);
    EXPECT_EQ(txtLeerling->maxLength(), 50);
    EXPECT_EQ(txtNummer->maxLength(), 10);
}

TEST_F(MrGroupsWindowTest, AGroupIsAddedTrimmedAndADuplicateIsRefusedKeepingTheName)
{
    open();
    // A name of blanks only must keep the add button disabled.
    txtGroep->setText("   ");
    EXPECT_FALSE(btGroepOK->isEnabled()) << "blanks are no name";
    // The blanks around " 3A " are trimmed before storing, so the list shows "3A".
    txtGroep->setText(" 3A ");
    ASSERT_TRUE(btGroepOK->isEnabled());
    EXPECT_EQ(window->defaultButton(), btGroepOK);
    sendKey(txtGroep, Qt::Key_Return); // Enter is "Toevoegen"
    EXPECT_EQ(texts(groepen), QStringList({"3A"}));
    EXPECT_EQ(groepen->currentRow(), -1) << "after adding no group is chosen";
    EXPECT_EQ(txtGroep->text(), "");
    // Once the box is emptied after adding, no button is the default any more.
    EXPECT_EQ(window->defaultButton(), nullptr);

    // The same name again is refused with a message, and the text stays so the user can correct
    // it.
    txtGroep->setText("3A");
    expectMessage("Er bestaat al een groep met deze naam.", plat::Icon::Exclamation);
    btGroepOK->click();
    EXPECT_EQ(txtGroep->text(), "3A");
    EXPECT_EQ(texts(groepen), QStringList({"3A"}));
}

// A refused rename ends the renaming mode but leaves the typed text. A successful rename chooses
// the renamed group again.
TEST_F(MrGroupsWindowTest, RenamingAGroupOntoAnotherNameIsRefusedAndRenamingEnds)
{
    addGroup("3A");
    addGroup("4B");
    open();
    chooseGroup("4B");
    EXPECT_EQ(frame("frameLeerling"), "Leerlingen 4B");
    button("btWijzigGroep")->click();
    EXPECT_TRUE(window->renamingGroup());
    EXPECT_EQ(frame("frmBewerkGroep"), "Wijzig groep");
    EXPECT_EQ(txtGroep->text(), "4B");
    EXPECT_EQ(groepen->currentRow(), -1) << "the name in the box takes the choice away";
    EXPECT_EQ(window->defaultButton(), btGroepOK);

    // "3A" already exists, so this rename is refused.
    txtGroep->setText("3A");
    expectMessage("Er bestaat al een groep met deze naam.", plat::Icon::Exclamation);
    btGroepOK->click();
    EXPECT_EQ(txtGroep->text(), "3A");
    // The frame falls back to "Nieuwe groep" even though the box still holds the refused name.
    EXPECT_EQ(frame("frmBewerkGroep"), "Nieuwe groep");
    EXPECT_FALSE(window->renamingGroup());

    // Starts a new rename to show that the successful path keeps the renamed group chosen.
    chooseGroup("4B");
    button("btWijzigGroep")->click();
    txtGroep->setText("4C");
    btGroepOK->click();
    EXPECT_EQ(texts(groepen), QStringList({"3A", "4C"}));
    EXPECT_EQ(groepen->text(groepen->currentRow()), "4C") << "the renamed group is chosen again";
}

// Choosing another group while renaming empties the box and leaves renaming mode. "5C" is
// therefore added as a third group and does not rename "3A".
TEST_F(MrGroupsWindowTest, ChoosingAnotherGroupWhileRenamingMakesTheNextNameANewGroup)
{
    addGroup("3A");
    addGroup("4B");
    open();
    chooseGroup("3A");
    button("btWijzigGroep")->click();
    chooseGroup("4B");
    EXPECT_EQ(txtGroep->text(), "");
    EXPECT_FALSE(window->renamingGroup());
    txtGroep->setText("5C");
    btGroepOK->click();
    EXPECT_EQ(texts(groepen), QStringList({"3A", "4B", "5C"}));
}

// The delete button is disabled for a group that still holds pupils, and the Delete key on the
// list answers with a message instead of deleting.
TEST_F(MrGroupsWindowTest, AGroupWithPupilsCannotBeDeletedAndDeletingChoosesTheNextGroup)
{
    const qint32 a = addGroup("3A");
    addGroup("4B");
    addGroup("5C");
    addPupil("Jan", a);
    open();
    chooseGroup("3A");
    EXPECT_FALSE(button("btVerwijderGroep")->isEnabled());
    expectMessage("Deze groep bevat nog leerlingen en" + kLB + "kan niet worden verwijderd.", plat::Icon::Exclamation);
    // The Delete key bypasses the disabled button, so the window has to refuse this case itself;
    // all three groups remain.
    sendKey(control<QListWidget>(window, "lstGroepen"), Qt::Key_Delete);
    EXPECT_EQ(texts(groepen).size(), 3);

    // "5C" is the last entry, so after deleting it the new last group, "4B", becomes the choice.
    chooseGroup("5C");
    ASSERT_TRUE(button("btVerwijderGroep")->isEnabled());
    button("btVerwijderGroep")->click();
    EXPECT_EQ(texts(groepen), QStringList({"3A", "4B"}));
    EXPECT_EQ(groepen->text(groepen->currentRow()), "4B") << "the new last group";
    EXPECT_FALSE(txtLeerling->isEnabled()) << "the pupil boxes wait for a click on a group";
}

// With no group left, the pupil list and its frame caption are empty and the group buttons go back
// to disabled.
TEST_F(MrGroupsWindowTest, DeletingTheOnlyGroupLeavesBothListsEmpty)
{
    addGroup("3A");
    open();
    chooseGroup("3A");
    button("btVerwijderGroep")->click();
    EXPECT_EQ(groepen->count(), 0);
    EXPECT_EQ(leerlingen->count(), 0);
    EXPECT_EQ(frame("frameLeerling"), "");
    EXPECT_FALSE(button("btWijzigGroep")->isEnabled());
}

// Names with brackets are refused because the list uses brackets for the number. Name and number
// are both trimmed, and a number is shown as "[12] Jan".
TEST_F(MrGroupsWindowTest, PupilsAreAddedWithAnOptionalNumberAndANameWithoutBrackets)
{
    addGroup("3A");
    open();
    chooseGroup("3A");
    ASSERT_TRUE(txtLeerling->isEnabled());
    // Brackets in the name keep the add button disabled.
    txtLeerling->setText("Jan (de oude)");
    EXPECT_FALSE(btLeerlingOK->isEnabled());
    txtLeerling->setText(" Jan ");
    txtNummer->setText("12");
    ASSERT_TRUE(btLeerlingOK->isEnabled());
    EXPECT_EQ(window->defaultButton(), btLeerlingOK);
    btLeerlingOK->click();
    txtLeerling->setText("Anna");
    btLeerlingOK->click();
    // After each add both boxes are cleared and no pupil is marked.
    EXPECT_EQ(texts(leerlingen), QStringList({"Anna", "[12] Jan"}));
    EXPECT_EQ(txtLeerling->text(), "");
    EXPECT_EQ(txtNummer->text(), "");
    EXPECT_TRUE(leerlingen->selectedRows().isEmpty());
    // The rows helper joins columns with "," and rows with "|", so Anna's empty number shows up as
    // "Anna,".
    EXPECT_EQ(rows("SELECT Naam, Nummer FROM Leerlingen ORDER BY Naam"), "Anna,|Jan,12");

    // The number is stored without the blanks around it, as the name is.
    txtLeerling->setText("Kees");
    txtNummer->setText("  3 ");
    btLeerlingOK->click();
    EXPECT_EQ(texts(leerlingen), QStringList({"Anna", "[12] Jan", "[3] Kees"}));
    EXPECT_EQ(rows("SELECT Naam, Nummer FROM Leerlingen WHERE Naam = 'Kees'"), "Kees,3");
}

// Editing splits the caption "[12] Jan" into number and name. A name that itself begins with
// brackets is read as a whole name and not as a number.
TEST_F(MrGroupsWindowTest, ChangingAPupilReadsHisNameAndNumberAsStored)
{
    const qint32 a = addGroup("3A");
    addPupil("Jan", a, "12");
    // Stored through the store, which takes a bracketed name that the window's box would refuse.
    const qint32 piet = addPupil("[x] Piet", a);
    open();
    chooseGroup("3A");
    markPupils({"[12] Jan"});
    button("btWijzigLeerling")->click();
    EXPECT_EQ(txtNummer->text(), "12");
    EXPECT_EQ(txtLeerling->text(), "Jan");
    EXPECT_EQ(frame("frmBewerkLeerling"), "Wijzig leerling");
    EXPECT_TRUE(window->editingPupil());
    // Clearing the number and saving stores Jan without one, and the window returns to "Nieuwe
    // leerling" mode.
    txtNummer->setText("");
    btLeerlingOK->click();
    EXPECT_EQ(texts(leerlingen), QStringList({"[x] Piet", "Jan"}));
    EXPECT_EQ(frame("frmBewerkLeerling"), "Nieuwe leerling");
    EXPECT_FALSE(window->editingPupil());

    // A name that begins like a number in brackets stays a name.
    leerlingen->setSelected(leerlingen->findText("Jan"), false);
    markPupils({"[x] Piet"});
    button("btWijzigLeerling")->click();
    EXPECT_EQ(txtLeerling->text(), "[x] Piet");
    EXPECT_EQ(txtNummer->text(), "");
    txtNummer->setText("7");
    btLeerlingOK->click();
    EXPECT_EQ(rows(QString("SELECT Naam, Nummer FROM Leerlingen WHERE ID = %1").arg(piet)), "[x] Piet,7");
}

// A pupil with the same name and number as an existing one is refused with a message, and both
// boxes keep their text. A different number makes the pupil distinct.
TEST_F(MrGroupsWindowTest, APupilThatAnotherPupilAlreadyIsIsToldAndTheInputStays)
{
    const qint32 a = addGroup("3A");
    addPupil("Jan", a, "12");
    open();
    chooseGroup("3A");
    txtLeerling->setText("Jan");
    txtNummer->setText("12");
    expectMessage("Er bestaat al een leerling met deze naam en dit nummer.", plat::Icon::Exclamation);
    btLeerlingOK->click();
    EXPECT_EQ(txtLeerling->text(), "Jan");
    EXPECT_EQ(txtNummer->text(), "12");
    // The database still holds only the first Jan.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Leerlingen"), "1");
    txtNummer->setText("13");
    btLeerlingOK->click();
    EXPECT_EQ(texts(leerlingen), QStringList({"[12] Jan", "[13] Jan"}));
}

// No expectMessage is set up, so the Delete key must remove the marked pupils without asking.
// Marking two pupils disables the change button.
TEST_F(MrGroupsWindowTest, TheDeleteKeyDeletesTheMarkedPupilsWithoutAQuestion)
{
    const qint32 a = addGroup("3A");
    addPupil("Anna", a);
    addPupil("Bert", a);
    addPupil("Cees", a);
    open();
    chooseGroup("3A");
    markPupils({"Anna", "Cees"});
    EXPECT_TRUE(button("btVerwijderLeerling")->isEnabled());
    EXPECT_FALSE(button("btWijzigLeerling")->isEnabled()) << "two pupils marked";
    sendKey(control<QListWidget>(window, "lstLeerlingen"), Qt::Key_Delete);
    EXPECT_EQ(texts(leerlingen), QStringList({"Bert"}));
    EXPECT_EQ(rows("SELECT Naam FROM Leerlingen"), "Bert");
}

// The move button opens a pop-up menu held by the main window, with one item per group. The
// current group's item is checked, and each item's tag is the group ID.
TEST_F(MrGroupsWindowTest, MovingPupilsGoesThroughThePopUpMenuOfTheMainWindow)
{
    const qint32 a = addGroup("3A");
    const qint32 b = addGroup("4B & co");
    addPupil("Anna", a);
    addPupil("Bert", a);
    open();
    FrmMR* main = mainWindow();
    chooseGroup("3A");
    button("btVerplaatsLeerling")->click();
    // With no pupil marked the button does not show the menu.
    EXPECT_FALSE(main->menuVerplaatsLeerling()->isVisible()) << "no pupil marked";
    markPupils({"Bert"});
    button("btVerplaatsLeerling")->click();
    ASSERT_EQ(main->menuVerplaatsGroepCount(), 2);
    EXPECT_EQ(main->menuVerplaatsGroep(0)->text(), "3A");
    EXPECT_TRUE(main->menuVerplaatsGroep(0)->isChecked());
    // Qt reads a single & in menu text as an accelerator mark, so a literal & in a group name
    // appears doubled in the item's text.
    EXPECT_EQ(main->menuVerplaatsGroep(1)->text(), "4B && co");
    EXPECT_EQ(plat::tag(main->menuVerplaatsGroep(1)), QString::number(b));
    EXPECT_FALSE(main->menuVerplaatsGroep(1)->isChecked());
    // The menu is hidden because the test triggers its actions directly.
    main->menuVerplaatsLeerling()->hide();

    main->menuVerplaatsGroep(0)->trigger(); // the group they are in: nothing
    EXPECT_EQ(texts(leerlingen), QStringList({"Anna", "Bert"}));
    main->menuVerplaatsGroep(1)->trigger();
    EXPECT_EQ(texts(leerlingen), QStringList({"Anna"}));
    EXPECT_EQ(scalar("SELECT GroepID FROM Leerlingen WHERE Naam = 'Bert'").toInt(), b);
    // After the move the source group stays chosen, and only the moved pupil leaves its list.
    EXPECT_EQ(groepen->text(groepen->currentRow()), "3A");

    // With one group left the menu has nothing to offer.
    exec("DELETE FROM Leerlingen WHERE GroepID = :B", {{"B", b}});
    exec("DELETE FROM Groepen WHERE ID = :B", {{"B", b}});
    window->unload();
    settle();
    open();
    chooseGroup("3A");
    markPupils({"Anna"});
    button("btVerplaatsLeerling")->click();
    EXPECT_FALSE(main->menuVerplaatsLeerling()->isVisible());
}

// A pupil with scores in an administration of his group gets the store's message, naming the test
// and its date. Afterwards the group's list is empty.
TEST_F(MrGroupsWindowTest, AMoveOfAPupilWithResultsShowsTheStoresMessage)
{
    const qint32 a = addGroup("3A");
    const qint32 b = addGroup("4B");
    const qint32 jan = addPupil("Jan", a);
    // On a new database the first test and the first administration get ID 1, which the next two
    // inserts rely on.
    exec("INSERT INTO Toetsen (ToetsNaam, ZVVersies, BonusScore) VALUES ('Breuken', 0, 0)");
    exec("INSERT INTO Toetsingen (GroepID, ToetsID, Datum) VALUES (:A, 1, '2003-03-05')", {{"A", a}});
    exec("INSERT INTO Scores (LeerlingID, ToetsingID, VersieID, VraagNr, Antwoord, Score) VALUES (:J, 1, 0, 1, 'A', 1)",
         {{"J", jan}});
    open();
    chooseGroup("3A");
    markPupils({"Jan"});
    // The stored date 2003-03-05 appears as "5-3-03" in the message.
    dialogs.expectMessage().textContains("Breuken (5-3-03)").title("Merabel").icon(plat::Icon::Exclamation);
    // Calls the move directly with the target group ID, without the pop-up menu.
    window->VerplaatsLeerlingen(b);
    EXPECT_EQ(leerlingen->count(), 0);
}

// Escape closes the window without storing a half-typed pupil. The next opening starts again with
// no group chosen and empty boxes.
TEST_F(MrGroupsWindowTest, EscapeClosesAndTheNextOpeningStartsWithoutAChoice)
{
    addGroup("3A");
    open();
    chooseGroup("3A");
    txtLeerling->setText("half getypt");
    sendKey(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(plat::IsFormLoaded("frmBeheer"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Leerlingen"), "0");
    open();
    EXPECT_EQ(groepen->currentRow(), -1);
    EXPECT_EQ(txtLeerling->text(), "");
}

// An apostrophe followed by e is composed into é, so typing "Ren'ee" gives "Renée". Over-long text
// is cut to each box's maximum length: 60 characters store as 50 and 25 as 20.
TEST_F(MrGroupsWindowTest, TypedAccentsAreComposedAndLongNamesKeepWhatTheBoxesHold)
{
    addGroup("3A");
    open();
    chooseGroup("3A");
    for (QChar c : QString("Ren'ee")) {
        // Each key is sent with the upper-case character as its key code and the typed character
        // as its text.
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(txtLeerling, &press);
    }
    EXPECT_EQ(txtLeerling->text(), QString::fromUtf8("Ren\u00e9e"));
    btLeerlingOK->click();
    EXPECT_EQ(scalar("SELECT Naam FROM Leerlingen"), QString::fromUtf8("Ren\u00e9e"));

    txtLeerling->setText(QString(60, QLatin1Char('x')));
    btLeerlingOK->click();
    EXPECT_EQ(scalar("SELECT LENGTH(Naam) FROM Leerlingen WHERE Naam LIKE 'x%'"), "50");
    txtGroep->setText(QString(25, QLatin1Char('g')));
    btGroepOK->click();
    EXPECT_EQ(scalar("SELECT LENGTH(Naam) FROM Groepen WHERE Naam LIKE 'g%'"), "20");
}

// When no button is the default, Enter on the group list starts renaming the chosen group, as the
// rename button would.
TEST_F(MrGroupsWindowTest, EnterOnTheGroupListStartsRenamingWhenNoButtonIsTheDefault)
{
    addGroup("3A");
    open();
    chooseGroup("3A");
    ASSERT_EQ(window->defaultButton(), nullptr);
    sendKey(control<QListWidget>(window, "lstGroepen"), Qt::Key_Return);
    EXPECT_TRUE(window->renamingGroup());
    EXPECT_EQ(txtGroep->text(), "3A");
}

} // namespace
} // namespace mr::test
