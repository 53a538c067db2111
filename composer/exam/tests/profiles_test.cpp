// The profile list and the profile editor: the example, the buttons of the list while the editor is open, new
// names, the name check, saving, deleting the chosen profile, and styles outside the lists.
#include "composer/exam/frm_beheer_toets_profielen.h"
#include "composer/exam/frm_edit_toets_profiel.h"
#include "composer/exam/numbering.h"
#include "exam_fixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using zv::FrmBeheerToetsProfielen;
using zv::FrmEditToetsProfiel;

// The default profile's example with CRLF breaks; the windows show it with LF.
const QString defaultExample = "Vraag 1\r\n\r\nDit is de vraagtekst. Bla blabla bla bla blabla blablabla?\r\n\r\n"
                               "a.  Dit is het eerste antwoord.\r\nb.  Dit is het tweede antwoord.";

// Helpers for both profile windows. They read buttons, lists and boxes by object name and send key
// presses straight to a widget.
class ProfilesTest : public examtest::ExamTest {
protected:
    // Nieuw, Bewerken, Verwijderen, OK of the list window.
    static QString buttons(FrmBeheerToetsProfielen* w)
    {
        QString s;
        // One character per button in this order. For example, "1101" means every button but
        // Verwijderen is enabled.
        for (const char* name : {"btNieuw", "btBewerken", "btVerwijderen", "btOK"})
            s += child<QPushButton>(w, name)->isEnabled() ? '1' : '0';
        return s;
    }
    static void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }
    static void choose(FrmBeheerToetsProfielen* w, const QString& name)
    {
        w->list()->setCurrentRow(w->list()->findText(name));
    }
    static FrmEditToetsProfiel* editor()
    {
        // Found by window name; null when the editor is not open.
        return qobject_cast<FrmEditToetsProfiel*>(plat::findWindow("frmEditToetsProfiel"));
    }
    static plat::ItemList* styles(FrmEditToetsProfiel* e, const char* name)
    {
        return plat::ItemList::of(e->findChild<QComboBox*>(name));
    }
    static QLineEdit* box(FrmEditToetsProfiel* e, const char* name) { return child<QLineEdit>(e, name); }
    static QStringList storedNames()
    {
        // Names come in insert order by rowid and are joined with '|' and split again.
        // SkipEmptyParts turns an empty result into an empty list rather than one empty name.
        return scalar("SELECT group_concat(ProfileName, '|') FROM (SELECT ProfileName FROM TestProfiles ORDER BY "
                      "rowid)")
            .split('|', Qt::SkipEmptyParts);
    }
    static void key(QWidget* target, int k)
    {
        // Only a press is sent, without a release; the windows act on the press.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
};

TEST(ProfileExample, ShowsTheNumberingOfAProfileOnTheSampleTexts)
{
    EXPECT_EQ(zv::profileExample(zv::defaultProfile(), "\r\n"), defaultExample);
    // Style 4 gives "(I)" from the text before and after. Item style 5 puts a tick box before each
    // answer.
    const zv::TestProfile tick{"x", 4, "(", ")", 5, "", ""};
    EXPECT_EQ(zv::profileExample(tick, "\r\n"),
              "(I)\r\n\r\nDit is de vraagtekst. Bla blabla bla bla blabla blablabla?\r\n\r\n"
              "[  ]Dit is het eerste antwoord.\r\n[  ]Dit is het tweede antwoord.");
    // Styles -1 and 7 are outside the lists and give empty labels. Only the texts around them are
    // left: "V" and ". ".
    const zv::TestProfile none{"x", -1, "V", "", 7, "", ". "};
    EXPECT_EQ(zv::profileExample(none, "|"),
              "V||Dit is de vraagtekst. Bla blabla bla bla blabla blablabla?||. Dit is het eerste antwoord.|. Dit is "
              "het tweede antwoord.");
}

TEST_F(ProfilesTest, ListChoosesTheCurrentProfileAndShowsItsExample)
{
    storeProfile({"Romeins", 4, "", ". ", 1, "(", ") "});
    storeProfile({"basis", 2, "Vraag ", "", 0, "", ".  "});
    // Loading Romeins makes it current, so the list opens on that row.
    zv::LoadProfile("Romeins");
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    EXPECT_EQ(w->caption(), "Beheer toetsprofielen");
    // The list is sorted without regard to case. "basis" comes before "Romeins", although plain
    // character order would put 'R' before 'b'.
    EXPECT_EQ(texts(w->list()), QStringList({"basis", "Romeins"}));
    EXPECT_EQ(w->list()->text(w->list()->currentRow()), "Romeins");
    EXPECT_EQ(w->example()->text(), "I. \n\nDit is de vraagtekst. Bla blabla bla bla blabla blablabla?\n\n"
                                    "(A) Dit is het eerste antwoord.\n(B) Dit is het tweede antwoord.");
    EXPECT_EQ(buttons(w), "1111");

    choose(w, "basis");
    // Choosing a row makes its profile current, and the example follows.
    EXPECT_EQ(zv::CurrentProfile.ProfileName, "basis");
    EXPECT_EQ(w->example()->text(), QString(defaultExample).replace("\r\n", "\n"));

    // Enter and Escape press OK.
    key(child<QWidget>(w, "lstToetsProfielen"), Qt::Key_Escape);
    plat::pumpEvents();
    // Escape closes the list once events are pumped.
    EXPECT_FALSE(loaded("frmBeheerToetsProfielen"));
    w = show<FrmBeheerToetsProfielen>();
    key(child<QWidget>(w, "lstToetsProfielen"), Qt::Key_Return);
    EXPECT_FALSE(loaded("frmBeheerToetsProfielen"));
}

TEST_F(ProfilesTest, WithTheBuiltInDefaultCurrentTheFirstEntryIsChosenAndMadeCurrent)
{
    // Zeta is stored first, but Alfa sorts first. When no stored name matches the current built-in
    // default, the first row is chosen and loaded.
    storeProfile({"Zeta", 1, "", "", 1, "", ""});
    storeProfile({"Alfa", 3, "", "", 3, "", ""});
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    EXPECT_EQ(w->list()->text(w->list()->currentRow()), "Alfa");
    EXPECT_EQ(zv::CurrentProfile.ProfileName, "Alfa");
}

TEST_F(ProfilesTest, TheOnlyProfileCannotBeDeleted)
{
    storeProfile({"Enige", 2, "", "", 0, "", ""});
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    // With a single profile only Verwijderen is disabled.
    EXPECT_EQ(buttons(w), "1101");
}

TEST_F(ProfilesTest, NieuwProposesTheFirstFreeNameAndSavesOnlyAFreeNameWithBothStyles)
{
    // Profiel 1 and 2 are taken, so the first free number is 3.
    storeProfile({"Profiel 1", 2, "", "", 0, "", ""});
    storeProfile({"Profiel 2", 2, "", "", 0, "", ""});
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    click(w, "btNieuw");
    plat::pumpEvents();
    FrmEditToetsProfiel* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), "Nieuw toetsprofiel");
    EXPECT_TRUE(e->EditAsNew());
    EXPECT_EQ(e->ProfielNaam(), "Profiel 3");
    EXPECT_FALSE(box(e, "txtProfielNaam")->isReadOnly());
    // Opening the editor for a new profile makes the built-in default current.
    EXPECT_EQ(zv::CurrentProfile.ProfileName, zv::DefaultProfileName);
    // While the editor is open, the list allows only Nieuw until a row is chosen.
    EXPECT_EQ(buttons(w), "1000");
    auto* bewaren = child<QPushButton>(e, "btBewaren");
    EXPECT_FALSE(bewaren->isEnabled());
    // Questions have five styles. Items have a sixth, the tick box.
    EXPECT_EQ(styles(e, "cmbVraagNummering")->count(), 5);
    EXPECT_EQ(texts(styles(e, "cmbItemNummering")),
              QStringList({"a, b, c, d  ...", "A, B, C, D ...", "1, 2, 3, 4 ...", "i, ii, iii, iv  ...",
                           "I, II, III, IV, ...", "<aankruisen op formulier>"}));

    // Both style lists need a choice before the name counts.
    styles(e, "cmbVraagNummering")->setCurrentRow(3);
    EXPECT_FALSE(bewaren->isEnabled());
    styles(e, "cmbItemNummering")->setCurrentRow(5);
    EXPECT_TRUE(bewaren->isEnabled());
    // A taken name blocks Bewaren whatever its case. An empty name does not.
    box(e, "txtProfielNaam")->setText("profiel 1"); // taken, whatever its case
    EXPECT_FALSE(bewaren->isEnabled());
    box(e, "txtProfielNaam")->setText("");
    EXPECT_TRUE(bewaren->isEnabled());
    box(e, "txtProfielNaam")->setText("Mijn profiel");
    EXPECT_TRUE(bewaren->isEnabled());
    EXPECT_EQ(box(e, "txtProfielNaam")->maxLength(), 20);

    box(e, "txtVraagVoorloop")->setText("Opgave ");
    box(e, "txtVraagNaloop")->setText(":");
    // Question row 3 is lower Roman, so 1 shows as "i", and item row 5 is the tick box.
    EXPECT_EQ(e->exampleText(), "Opgave i:\r\n\r\nDit is de vraagtekst. Bla blabla bla bla blabla blablabla?\r\n\r\n"
                                "[  ]Dit is het eerste antwoord.\r\n[  ]Dit is het tweede antwoord.");
    EXPECT_EQ(child<QPlainTextEdit>(e, "txtVoorbeeld")->toPlainText(), QString(e->exampleText()).replace("\r\n", "\n"));

    key(box(e, "txtItemNaloop"), Qt::Key_Return); // Enter presses Bewaren
    plat::pumpEvents();
    EXPECT_FALSE(loaded("frmEditToetsProfiel"));
    // The new profile is stored last, in insert order.
    EXPECT_EQ(storedNames(), QStringList({"Profiel 1", "Profiel 2", "Mijn profiel"}));
    // The saved profile becomes current.
    EXPECT_EQ(zv::CurrentProfile, (zv::TestProfile{"Mijn profiel", 3, "Opgave ", ":", 5, "", ""}));
    w = show<FrmBeheerToetsProfielen>();
    EXPECT_EQ(w->list()->text(w->list()->currentRow()), "Mijn profiel");
    EXPECT_EQ(buttons(w), "1111");
}

TEST_F(ProfilesTest, NewNamesAreBareNumbersWhenTheLanguageIsNotDutch)
{
    storeProfile({"1", 2, "", "", 0, "", ""});
    // With any language but Dutch, names are bare numbers: "1" is taken, so "2" is proposed, and
    // the caption is empty.
    common::program().LanguageSetting = "english";
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    click(w, "btNieuw");
    EXPECT_EQ(editor()->ProfielNaam(), "2");
    EXPECT_EQ(editor()->caption(), "");
}

TEST_F(ProfilesTest, AStoredProfileNamedLikeTheDefaultCountsAsFree)
{
    // A stored profile named like the built-in default does not block that name.
    storeProfile({zv::DefaultProfileName, 2, "", "", 0, "", ""});
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    click(w, "btNieuw");
    FrmEditToetsProfiel* e = editor();
    styles(e, "cmbVraagNummering")->setCurrentRow(0);
    styles(e, "cmbItemNummering")->setCurrentRow(0);
    box(e, "txtProfielNaam")->setText(zv::DefaultProfileName);
    EXPECT_TRUE(child<QPushButton>(e, "btBewaren")->isEnabled());
}

TEST_F(ProfilesTest, EditingShowsTheProfileLocksItsNameAndReplacesItsValues)
{
    storeProfile({"Aap", 4, "V", ".", 1, "(", ")"});
    storeProfile({"Noot", 2, "", "", 0, "", ""});
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    choose(w, "Aap");
    click(w, "btBewerken");
    FrmEditToetsProfiel* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), "Bewerk toetsprofiel");
    EXPECT_FALSE(e->EditAsNew());
    EXPECT_EQ(e->ProfielNaam(), "Aap");
    // When editing, the name is locked. The style rows show the stored styles 4 and 1.
    EXPECT_TRUE(box(e, "txtProfielNaam")->isReadOnly());
    EXPECT_EQ(styles(e, "cmbVraagNummering")->currentRow(), 4);
    EXPECT_EQ(styles(e, "cmbItemNummering")->currentRow(), 1);
    EXPECT_EQ(box(e, "txtVraagVoorloop")->text(), "V");
    EXPECT_EQ(box(e, "txtItemNaloop")->text(), ")");
    EXPECT_TRUE(child<QPushButton>(e, "btBewaren")->isEnabled());
    // While editing, Bewerken stays enabled only on the edited row, and Verwijderen only on any
    // other row.
    EXPECT_EQ(buttons(w), "0100");

    // The profile being edited cannot be deleted; another one can, and then it is not the one edited.
    choose(w, "Noot");
    EXPECT_EQ(buttons(w), "0010");
    choose(w, "Aap");
    EXPECT_EQ(buttons(w), "0100");

    styles(e, "cmbVraagNummering")->setCurrentRow(2);
    box(e, "txtItemVoorloop")->setText("[");
    click(e, "btBewaren");
    plat::pumpEvents();
    // Saving replaces the values under the same name and adds no row.
    EXPECT_EQ(storedNames(), QStringList({"Aap", "Noot"}));
    zv::LoadProfile("Aap");
    EXPECT_EQ(zv::CurrentProfile, (zv::TestProfile{"Aap", 2, "V", ".", 1, "[", ")"}));
}

TEST_F(ProfilesTest, AStoredStyleOutsideItsListLeavesTheListWithoutAChoice)
{
    // Style 5 has no question entry, and 9 has no item entry.
    storeProfile({"Vreemd", 5, "", "", 9, "", ""});
    storeProfile({"Gewoon", 1, "", "", 1, "", ""});
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    choose(w, "Vreemd");
    click(w, "btBewerken");
    FrmEditToetsProfiel* e = editor();
    EXPECT_EQ(styles(e, "cmbVraagNummering")->currentRow(), -1);
    EXPECT_EQ(styles(e, "cmbItemNummering")->currentRow(), -1);
    // Bewaren stays enabled when editing, even with no style chosen. The example starts with empty
    // labels.
    EXPECT_TRUE(child<QPushButton>(e, "btBewaren")->isEnabled());
    EXPECT_TRUE(e->exampleText().startsWith("\r\n\r\nDit is de vraagtekst."));
}

TEST_F(ProfilesTest, VerwijderenDeletesTheChosenEntrysProfileWhateverIsCurrent)
{
    storeProfile({"Aap", 2, "", "", 0, "", ""});
    storeProfile({"Mies", 2, "", "", 0, "", ""});
    storeProfile({"Noot", 2, "", "", 0, "", ""});
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    click(w, "btNieuw");
    // Choosing a row while the editor is open still makes its profile current.
    choose(w, "Mies");
    EXPECT_EQ(zv::CurrentProfile.ProfileName, "Mies");
    // The new profile's name check makes the built-in default current.
    FrmEditToetsProfiel* e = editor();
    styles(e, "cmbVraagNummering")->setCurrentRow(0);
    styles(e, "cmbItemNummering")->setCurrentRow(0);
    box(e, "txtProfielNaam")->setText("Vrij");
    EXPECT_EQ(zv::CurrentProfile.ProfileName, zv::DefaultProfileName);
    EXPECT_EQ(buttons(w), "1010");
    // Verwijderen deletes the chosen row's profile, Mies, not the current one. Row 0, Aap, is then
    // chosen and loaded.
    click(w, "btVerwijderen");
    EXPECT_EQ(storedNames(), QStringList({"Aap", "Noot"}));
    EXPECT_EQ(texts(w->list()), QStringList({"Aap", "Noot"}));
    EXPECT_EQ(w->list()->currentRow(), 0);
    EXPECT_EQ(zv::CurrentProfile.ProfileName, "Aap");
}

TEST_F(ProfilesTest, AnnulerenStoresNothingAndAFailedSaveIsReported)
{
    storeProfile({"Aap", 2, "", "", 0, "", ""});
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    click(w, "btNieuw");
    FrmEditToetsProfiel* e = editor();
    styles(e, "cmbVraagNummering")->setCurrentRow(0);
    styles(e, "cmbItemNummering")->setCurrentRow(0);
    // Escape in the editor presses Annuleren, and nothing is stored.
    key(box(e, "txtItemNaloop"), Qt::Key_Escape);
    plat::pumpEvents();
    EXPECT_FALSE(loaded("frmEditToetsProfiel"));
    EXPECT_EQ(storedNames(), QStringList({"Aap"}));

    w = show<FrmBeheerToetsProfielen>();
    click(w, "btNieuw");
    e = editor();
    styles(e, "cmbVraagNummering")->setCurrentRow(0);
    styles(e, "cmbItemNummering")->setCurrentRow(0);
    // Inserts into TestProfiles now fail. The editor reports the error with its code, stays open
    // and stores nothing.
    failInsertsInto("TestProfiles");
    dialogs.expectMessage().textContains("Het toetsprofiel kon niet worden bewaard (fout ").icon(plat::Icon::Critical);
    click(e, "btBewaren");
    EXPECT_TRUE(loaded("frmEditToetsProfiel"));
    EXPECT_EQ(storedNames(), QStringList({"Aap"}));
}

TEST_F(ProfilesTest, ATextBoxSelectsItsWholeTextWhenItGetsTheFocus)
{
    FrmBeheerToetsProfielen* w = show<FrmBeheerToetsProfielen>();
    click(w, "btNieuw");
    FrmEditToetsProfiel* e = editor();
    plat::pumpEvents();
    QLineEdit* head = box(e, "txtVraagVoorloop");
    head->setText("Vraag ");
    head->deselect();
    // The focus event is sent straight to the box; getting focus selects all its text.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(head, &focus);
    plat::pumpEvents();
    EXPECT_EQ(head->selectedText(), "Vraag ");
}

} // namespace
