/*
 * Drives the criteria window for a new selection the way a user would, through the fixture's
 * helpers (open, click, type, choose, find), and checks which commands it enables, what
 * MaakSelectie stores in zv::Selections and which windows it opens. Each test first seeds the bank
 * with topics, questions, pictures or selections and then opens the window. zv::Selections already
 * holds one entry before a test adds any, as the counts after a refused search show. Tests that
 * must act while a search is still going use duringNextLoop, and the last test measures each
 * button's caption against its size and its neighbours.
 */
#include "common/frm_bekijk_text.h"
#include "common/window_helpers.h"
#include "composer/selections/criteria_pickers.h"
#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/selections/frm_nieuwe_selectie_def.h"
#include "composer/selections/matcher.h"
#include "selection_window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

using zv::FrmNieuweSelectieDef;
using zv::FrmNieuwSelectieWoord;

// Fixture for the criteria window: it opens the window and reaches its controls by object name, so
// each test reads as the user's steps.
class CriteriaWindowTest : public zvtest::SelectionWindowTest {
protected:
    // Each call opens a new criteria window through the fixture's generic open; the first test
    // asserts the pointer is non-null before using it.
    FrmNieuweSelectieDef* openCriteria() { return open<FrmNieuweSelectieDef>(); }

    // Adds a word through the word window, as the user does.
    void addWord(FrmNieuweSelectieDef* w, const QString& word)
    {
        click(w, "btNieuwWoord");
        // The word window exists only after btNieuwWoord; if it is missing, ASSERT_TRUE returns
        // from this helper only, not from the calling test, which then goes on without the word.
        auto* wordWindow = find<FrmNieuwSelectieWoord>();
        ASSERT_TRUE(wordWindow);
        type(control(wordWindow, "txtWoord"), word);
        click(wordWindow, "btToevoegen");
    }

    // Typed shortcuts over control<T>; they are static because they need nothing but the window
    // passed in.
    static QRadioButton* option(QWidget* w, const char* name) { return control<QRadioButton>(w, name); }
    static QCheckBox* box(QWidget* w, const char* name) { return control<QCheckBox>(w, name); }
    static QLineEdit* nameBox(QWidget* w) { return control<QLineEdit>(w, "txtSelectieNaam"); }

    static void setName(QWidget* w, const QString& name)
    {
        // Clears the offered name so the box holds exactly the typed text afterwards.
        nameBox(w)->clear();
        type(nameBox(w), name);
    }
};

TEST_F(CriteriaWindowTest, FreshWindowOffersTheFirstFreeNameAndWaitsForASourceAndACriterion)
{
    // With Selectie 1 taken, the window offers Selectie 2, the first numbered name not in use.
    selection("Selectie 1", {});
    auto* w = openCriteria();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Nieuwe selectie - Eigenschappen");
    EXPECT_EQ(nameBox(w)->text(), "Selectie 2");
    EXPECT_EQ(nameBox(w)->maxLength(), 30);
    EXPECT_EQ(chosenText(control(w, "cmbBronSelectie")), "");
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    EXPECT_FALSE(enabled(w, "btOmschrijving"));
    // Focus starts on the source combo.
    EXPECT_EQ(control<QComboBox>(w, "cmbBronSelectie"), QApplication::focusWidget());

    // A source alone is not enough: the three place boxes stay ticked but disabled while there is
    // no word to search for.
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    EXPECT_FALSE(enabled(w, "btMaakSelectie")); // no criterion yet
    for (const char* place : {"chkVraagtekst", "chkAntwoorden", "chkOpmerking"}) {
        EXPECT_TRUE(box(w, place)->isChecked());
        EXPECT_FALSE(box(w, place)->isEnabled());
    }

    // One word supplies a criterion and unlocks the place boxes, and together with the source
    // chosen above it enables MaakSelectie and Omschrijving.
    addWord(w, "kat");
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
    EXPECT_TRUE(enabled(w, "btOmschrijving"));
    for (const char* place : {"chkVraagtekst", "chkAntwoorden", "chkOpmerking"})
        EXPECT_TRUE(box(w, place)->isEnabled());
    // The first word chooses "Alle woorden"; a second one offers both with "Alle" still chosen.
    EXPECT_TRUE(option(w, "optAlleWoorden")->isChecked());
    // optEenWoord is offered only from the second word on.
    EXPECT_FALSE(option(w, "optEenWoord")->isEnabled());
    addWord(w, "hond");
    EXPECT_TRUE(option(w, "optEenWoord")->isEnabled());
    EXPECT_TRUE(option(w, "optAlleWoorden")->isChecked());
    EXPECT_FALSE(option(w, "optEn")->isEnabled()); // one criterion in use
}

TEST_F(CriteriaWindowTest, PickersHandOverTheirListsAndTwoCriteriaOfferEnAndOfWithNeitherChosen)
{
    // The ids are kept to compare with the data the criteria list carries, since the list shows
    // names but holds ids.
    const qint32 a = topic("Algebra"), b = topic("Breuken"), c = topic("Cirkels");
    auto* w = openCriteria();
    click(w, "btSelecteerOnderwerpen");
    auto* picker = find<zv::FrmSelecteerSelectieOnderwerpen>();
    ASSERT_TRUE(picker);
    // In the picker, items are selected in its list, moved across with btAdd and handed back with
    // btOK, which also closes the picker.
    select(control<QListWidget>(picker, "lstOnderwerpen"), {"Algebra", "Breuken", "Cirkels"});
    click(picker, "btAdd");
    click(picker, "btOK");
    EXPECT_FALSE(find<zv::FrmSelecteerSelectieOnderwerpen>());
    EXPECT_EQ(texts(control<QListWidget>(w, "lstOnderwerpen")).size(), 3);
    // The list's data comes back as qint64 while topic() gives qint32; comparing as sets ignores
    // the order in which the picker hands the topics over.
    const QList<qint64> ids = data(list(control(w, "lstOnderwerpen")));
    EXPECT_EQ(QSet<qint64>({a, b, c}), QSet<qint64>(ids.cbegin(), ids.cend()));
    // Three subjects: both options offered, "Minstens één" still chosen.
    EXPECT_TRUE(option(w, "optEenOnderwerp")->isEnabled());
    EXPECT_TRUE(option(w, "optAlleOnderwerpen")->isEnabled());
    EXPECT_TRUE(option(w, "optEenOnderwerp")->isChecked());

    // A word puts a second kind of criterion in use, so optEn and optOf are offered, yet neither
    // is chosen for the user.
    addWord(w, "kat");
    EXPECT_TRUE(option(w, "optEn")->isEnabled());
    EXPECT_TRUE(option(w, "optOf")->isEnabled());
    EXPECT_FALSE(option(w, "optEn")->isChecked());
    EXPECT_FALSE(option(w, "optOf")->isChecked());
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    // With neither optEn nor optOf chosen, MaakOmschrijving still writes the sentence checked here
    // rather than leaving the combination out.
    EXPECT_TRUE(w->MaakOmschrijving().contains("Gezocht wordt naar één van de volgende eigenschappen:"));
}

TEST_F(CriteriaWindowTest, NamesInUseEmptyNamesMissingSourcesAndWordsWithoutPlacesKeepMaakSelectieDisabled)
{
    selection("Selectie 1", {});
    auto* w = openCriteria();
    addWord(w, "kat");
    // A name and a word but no source: the button waits for all three.
    setName(w, "Nieuw");
    EXPECT_FALSE(enabled(w, "btMaakSelectie")); // a name, but no source
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
    // The name check ignores case and surrounding blanks, so this matches the existing Selectie 1.
    setName(w, "  selectie 1 ");
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    setName(w, "");
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    setName(w, "   "); // blanks only: a name no selection bears once trimmed
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
    for (const char* place : {"chkVraagtekst", "chkAntwoorden", "chkOpmerking"})
        box(w, place)->click();
    // With all three places unticked the word has nowhere to be searched, which disables both
    // commands; ticking any one back enables MaakSelectie again.
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    EXPECT_FALSE(enabled(w, "btOmschrijving"));
    box(w, "chkOpmerking")->click();
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
}

TEST_F(CriteriaWindowTest, OneKindOfQuestionAlwaysStaysTicked)
{
    auto* w = openCriteria();
    // Unticking one kind is allowed while the other stays ticked.
    box(w, "chkGeslotenVragen")->click();
    EXPECT_FALSE(box(w, "chkGeslotenVragen")->isChecked());
    box(w, "chkOpenVragen")->click(); // the last one ticked: the other comes back
    EXPECT_FALSE(box(w, "chkOpenVragen")->isChecked());
    EXPECT_TRUE(box(w, "chkGeslotenVragen")->isChecked());
}

TEST_F(CriteriaWindowTest, TheWordWindowStripsBlanksAndAddsAWordTwice)
{
    auto* w = openCriteria();
    click(w, "btNieuwWoord");
    auto* words = find<FrmNieuwSelectieWoord>();
    ASSERT_TRUE(words);
    EXPECT_EQ(words->caption(), "Nieuw zoekwoord");
    type(control(words, "txtWoord"), "   ");
    // Blanks only give no word, so btToevoegen stays disabled.
    EXPECT_FALSE(enabled(words, "btToevoegen"));
    type(control(words, "txtWoord"), "kat  ");
    // Trailing blanks are stripped on adding, and a word already in the list is added again rather
    // than refused.
    click(words, "btToevoegen");
    addWord(w, "kat");
    addWord(w, "appel");
    // The list comes back sorted, with the duplicate kept as its own entry.
    EXPECT_EQ(texts(control<QListWidget>(w, "lstWoorden")), (QStringList{"appel", "kat", "kat"}));
    // The word window is emptied at every activation; Annuleren adds nothing.
    click(w, "btNieuwWoord");
    words = find<FrmNieuwSelectieWoord>();
    EXPECT_EQ(control<QLineEdit>(words, "txtWoord")->text(), "");
    type(control(words, "txtWoord"), "peer");
    // Annuleren closes the word window without adding peer.
    click(words, "btAnnuleren");
    EXPECT_EQ(texts(control<QListWidget>(w, "lstWoorden")).size(), 3);
}

TEST_F(CriteriaWindowTest, TheWordWindowComposesAccentsFromDeadKeys)
{
    auto* w = openCriteria();
    click(w, "btNieuwWoord");
    auto* words = find<FrmNieuwSelectieWoord>();
    // The apostrophe after the e is taken as a dead key and combined with the letter, so the list
    // shows the composed letter.
    type(control(words, "txtWoord"), "caf'e");
    click(words, "btToevoegen");
    EXPECT_EQ(texts(control<QListWidget>(w, "lstWoorden")), QStringList{"café"});
}

TEST_F(CriteriaWindowTest, RemovingTheOnlyWordGreysThePlacesAndChoosesNothing)
{
    auto* w = openCriteria();
    addWord(w, "kat");
    addWord(w, "appel");
    auto* words = control<QListWidget>(w, "lstWoorden");
    // kat is the last entry of the sorted list, which sets up the case checked by the comment
    // below.
    choose(words, "kat");
    EXPECT_TRUE(enabled(w, "btWoordVerwijderen"));
    click(w, "btWoordVerwijderen");
    EXPECT_EQ(chosenText(words), "appel"); // the last one removed: the new last one is chosen
    // Removing the only word left leaves nothing chosen, disables removal and greys the place
    // boxes and their label.
    click(w, "btWoordVerwijderen");
    EXPECT_EQ(words->count(), 0);
    EXPECT_EQ(chosenText(words), "");
    EXPECT_FALSE(enabled(w, "btWoordVerwijderen"));
    for (const char* place : {"chkVraagtekst", "chkAntwoorden", "chkOpmerking"})
        EXPECT_FALSE(box(w, place)->isEnabled());
    // The label's text colour is compared with a fixed mid grey, the colour of the greyed look.
    EXPECT_EQ(control<QLabel>(w, "lblZoekenIn")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
}

TEST_F(CriteriaWindowTest, MaakSelectieKeepsTheMatchingQuestionsInTheSourcesOrderAndShowsThem)
{
    QList<qint32> ids;
    // Ten questions, of which numbers 2, 5 and 9 contain the word; the source lists the tenth
    // first and the first last, so its order differs from creation order.
    for (int i = 1; i <= 10; ++i)
        ids.append(
            ask(i == 2 || i == 5 || i == 9 ? QStringLiteral("Een kat %1").arg(i) : QStringLiteral("Vraag %1").arg(i)));
    const int source =
        selection("Tien", {ids[9], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6], ids[7], ids[8], ids[0]});
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Tien");
    // The word is typed in capitals while the questions hold it capitalised differently, so the
    // match ignores case.
    addWord(w, "KAT");
    setName(w, " Katten ");
    const int before = int(zv::Selections.size());
    click(w, "btMaakSelectie");

    ASSERT_EQ(zv::Selections.size(), before + 1);
    const zv::Selection& made = zv::Selections.last();
    EXPECT_EQ(made.Name, " Katten "); // as typed
    // ids[1], ids[4] and ids[8] are questions 2, 5 and 9, listed in the order in which they appear
    // in the source.
    EXPECT_EQ(made.QuestionIDs, (QList<qint32>{ids[1], ids[4], ids[8]}));
    EXPECT_EQ(made.Count, 3);
    // The stored description keeps a <sel id> placeholder for the source and CR LF line ends;
    // names replace placeholders only when the text is shown.
    EXPECT_EQ(made.Description,
              "Bron: <sel" + QString::number(source) +
                  ">\r\n\r\nWoorden (Allemaal)\r\n  [Voorkomend in de vraagtekst, de antwoorden of de "
                  "opmerking]\r\n- KAT\r\n\r\n");
    auto* viewer = find<zv::FrmBekijkSelectie>();
    ASSERT_TRUE(viewer);
    // The caption joins a fixed prefix and the name with its blanks, which gives the doubled
    // space.
    EXPECT_EQ(viewer->caption(), "Bekijk Selectie -  Katten ");
    // After the search no progress window is left and the search flag is cleared.
    EXPECT_FALSE(common::IsFormLoaded("frmProgress"));
    EXPECT_FALSE(zv::searchRunning());
    // The window stays with its criteria; the name is taken now.
    activate(w);
    EXPECT_EQ(chosenText(control(w, "cmbBronSelectie")), "Tien");
    // Katten is now taken, so the same name keeps the button disabled.
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    click(w, "btNieuw");
    // btNieuw offers the first free numbered name again; Selectie 1 is free because only Tien and
    // Katten were added.
    EXPECT_EQ(nameBox(w)->text(), "Selectie 1");
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
}

TEST_F(CriteriaWindowTest, AnEmptyResultIsRefusedWithItsMessageAndTheCriteriaStay)
{
    ask("Vraag zonder");
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    addWord(w, "giraf");
    // The empty result must raise exactly this information message with an OK button; expect()
    // registers it before the click that raises it.
    expect("Selectie", 1, "Maak Selectie", plat::Buttons::Ok, plat::Icon::Information);
    click(w, "btMaakSelectie");
    // Only the entry present from the start remains, so nothing was stored.
    EXPECT_EQ(zv::Selections.size(), 1);
    EXPECT_FALSE(find<zv::FrmBekijkSelectie>());
    EXPECT_FALSE(enabled(w, "btMaakSelectie")); // until something changes
    EXPECT_EQ(texts(control<QListWidget>(w, "lstWoorden")), QStringList{"giraf"});
    // Any change, here the name, lifts the block on the button.
    setName(w, "Anders");
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
}

TEST_F(CriteriaWindowTest, OmschrijvingShowsTheDescriptionWithTheNamesOfNow)
{
    const qint32 algebra = topic("Algebra");
    selection("Proefwerk", {});
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Proefwerk");
    click(w, "btSelecteerOnderwerpen");
    auto* picker = find<zv::FrmSelecteerSelectieOnderwerpen>();
    select(control<QListWidget>(picker, "lstOnderwerpen"), {"Algebra"});
    click(picker, "btAdd");
    click(picker, "btOK");
    // Proefwerk is the first selection created, hence <sel1>; the topic appears as an <ond id>
    // placeholder.
    EXPECT_EQ(w->MaakOmschrijving(),
              "Bron: <sel1>\r\n\r\nOnderwerpen (Allemaal)\r\n- <ond" + QString::number(algebra) + ">\r\n\r\n");
    activate(w);
    click(w, "btOmschrijving");
    auto* text = find<common::FrmBekijkText>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->caption(), "Nieuwe selectie - Eigenschappen - Omschrijving");
    // The Omschrijving window shows the same text with placeholders replaced by current names and
    // plain line ends.
    EXPECT_EQ(text->textBox()->toPlainText(), "Bron: Proefwerk\n\nOnderwerpen (Allemaal)\n- Algebra\n\n");
}

TEST_F(CriteriaWindowTest, WissenEmptiesEveryListAndTheSourceButKeepsTheOptionChoices)
{
    const qint32 algebra = topic("Algebra");
    const QString image = pictureFile("p.png", {20, 20});
    picture("Plaatje", image);
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    addWord(w, "kat");
    addWord(w, "hond");
    option(w, "optEenWoord")->click();
    QListWidget chosen;
    auto* topics = new plat::ItemList(&chosen);
    topics->add("Algebra", algebra);
    // The topic goes in through UpdateOnderwerpen directly instead of through the picker window.
    w->UpdateOnderwerpen(*topics);
    option(w, "optEn")->click();
    box(w, "chkOpmerking")->click();
    box(w, "chkGeslotenVragen")->click();
    setName(w, "Iets");

    // Wissen empties all four lists and the source and ticks the place and question-kind boxes
    // again, while the option buttons keep their choice.
    click(w, "btWissen");
    for (const char* l : {"lstOnderwerpen", "lstGroepen", "lstAfbeeldingen", "lstWoorden"})
        EXPECT_EQ(control<QListWidget>(w, l)->count(), 0) << l;
    EXPECT_EQ(chosenText(control(w, "cmbBronSelectie")), "");
    EXPECT_TRUE(box(w, "chkOpmerking")->isChecked());
    EXPECT_FALSE(box(w, "chkOpmerking")->isEnabled());
    EXPECT_TRUE(box(w, "chkGeslotenVragen")->isChecked());
    EXPECT_EQ(nameBox(w)->text(), "Selectie 1");
    EXPECT_TRUE(option(w, "optEn")->isChecked()); // the choices stay, now disabled
    EXPECT_FALSE(option(w, "optEn")->isEnabled());
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    EXPECT_EQ(control<QComboBox>(w, "cmbBronSelectie"), QApplication::focusWidget());
}

// ---- Mends -----------------------------------------------------------------------------------------------------

TEST_F(CriteriaWindowTest, ASearchUsesTheChosenEntryEvenWhenTwoSelectionsShareItsName)
{
    // Two selections share the name Twee; the search must use the entry chosen by its data, the
    // second selection's id, not the first match on the name.
    const QList<qint32> ids = questions(4, "Kat %1");
    selection("Twee", {ids[0]});
    const int second = selection("Twee", {ids[2], ids[3]}); // renamed to the same name
    auto* w = openCriteria();
    auto& source = list(control(w, "cmbBronSelectie"));
    // Choosing the row by data rather than by text is what tells the two entries apart.
    source.setCurrentRow(source.findData(second));
    addWord(w, "kat");
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.last().QuestionIDs, (QList<qint32>{ids[2], ids[3]}));
    // The second selection was created second, so its placeholder is <sel2>.
    EXPECT_TRUE(zv::Selections.last().Description.startsWith("Bron: <sel2>"));
}

TEST_F(CriteriaWindowTest, AnActivationThatLosesTheSourceDisablesTheCommands)
{
    const qint32 only = ask("Kat");
    ask("Hond");
    selection("Eén", {only});
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Eén");
    addWord(w, "kat");
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
    ASSERT_EQ(zv::DeleteQuestion(only), 0); // drops the selection "Eén"
    // comeBack activates the window again; the source it had chosen is gone, so the choice empties
    // and both commands turn off.
    comeBack(w);
    EXPECT_EQ(chosenText(control(w, "cmbBronSelectie")), "");
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    EXPECT_FALSE(enabled(w, "btOmschrijving"));
}

TEST_F(CriteriaWindowTest, ASubjectDeletedMeanwhileLeavesTheListAtTheNextActivationAndTheButtonsFollow)
{
    zv::Category algebra{0, "Algebra", QString()};
    // SaveTopic with ID 0 is expected to fill in algebra.ID, which the item list then carries.
    ASSERT_EQ(zv::SaveTopic(algebra, true), 0);
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    QListWidget chosen;
    auto* topics = new plat::ItemList(&chosen);
    topics->add("Algebra", algebra.ID);
    w->UpdateOnderwerpen(*topics);
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
    ASSERT_EQ(zv::DeleteTopic(algebra), 0);
    // At the next activation the deleted topic drops out of the list, leaving no criterion.
    comeBack(w);
    EXPECT_EQ(control<QListWidget>(w, "lstOnderwerpen")->count(), 0);
    EXPECT_FALSE(enabled(w, "btMaakSelectie")); // no criterion left: no search that keeps everything
}

TEST_F(CriteriaWindowTest, OnlyOneSearchRunsAlsoInAWindowOpenedAnewDuringIt)
{
    // 300 questions keep the search running past the first loop, so the duringNextLoop callback
    // runs while it is still going.
    questions(300, "Kat %1");
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    addWord(w, "kat");
    bool checked = false;
    duringNextLoop([&] {
        // The user closes the window during the search and opens it again.
        EXPECT_TRUE(plat::isBusy());
        // The window is closed and opened again mid-search; the new window must not start a second
        // search while the first one runs.
        w->unload();
        plat::pumpEvents();
        auto* again = open<FrmNieuweSelectieDef>();
        choose(control(again, "cmbBronSelectie"), "Alle vragen");
        addWord(again, "kat");
        setName(again, "Tweede");
        EXPECT_FALSE(enabled(again, "btMaakSelectie"));
        // WerkKnoppenBij is called directly to show that recomputing the buttons keeps
        // MaakSelectie off while a search runs; Omschrijving stays usable.
        again->WerkKnoppenBij();
        EXPECT_FALSE(enabled(again, "btMaakSelectie"));
        EXPECT_TRUE(enabled(again, "btOmschrijving"));
        checked = true;
    });
    // The click starts the search, and pumping events lets it and the queued callback run to the
    // end.
    control<QPushButton>(w, "btMaakSelectie")->click();
    plat::pumpEvents();
    EXPECT_TRUE(checked);
    // The closed window's search finished: its selection is there and shown.
    ASSERT_EQ(zv::Selections.size(), 2);
    EXPECT_EQ(zv::Selections[1].Name, "Selectie 1");
    EXPECT_EQ(zv::Selections[1].Count, 300);
    ASSERT_TRUE(find<zv::FrmBekijkSelectie>());
    // ViewIndex 1 is the new selection's position in zv::Selections, right after the entry present
    // from the start.
    EXPECT_EQ(find<zv::FrmBekijkSelectie>()->ViewIndex(), 1);
    // Once it ended, the window opened anew may search.
    auto* again = find<FrmNieuweSelectieDef>();
    // Activation recomputes the buttons now that no search runs.
    activate(again);
    EXPECT_TRUE(enabled(again, "btMaakSelectie"));
}

TEST_F(CriteriaWindowTest, ASearchWhoseReadsFailStopsSaysSoAndAddsNothing)
{
    questions(300, "Kat %1");
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    addWord(w, "kat");
    // The first chunk is read; then the bank loses a table the next reads need.
    duringNextLoop([] { exec("DROP TABLE QPictures"); });
    // The failure must show a critical message with this text, title and only an OK button.
    dialogs.expectMessage()
        .textContains("Er is een fout opgetreden.")
        .title("Maak Selectie")
        .buttons(plat::Buttons::Ok)
        .icon(plat::Icon::Critical);
    click(w, "btMaakSelectie");
    // Nothing is added, and the progress window, search flag and viewer are all gone.
    EXPECT_EQ(zv::Selections.size(), 1);
    EXPECT_FALSE(common::IsFormLoaded("frmProgress"));
    EXPECT_FALSE(zv::searchRunning());
    EXPECT_FALSE(find<zv::FrmBekijkSelectie>());
}

TEST_F(CriteriaWindowTest, ABankWithoutTheQueriesOfTheSearchIsReportedNotFoundEmpty)
{
    ask("Kat");
    // Without the stored query the search needs, it fails with InvalidSqlStatement, whose number
    // the message must contain.
    exec("DELETE FROM StoredQueries WHERE Name = 'Get Items by QID'");
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    addWord(w, "kat");
    dialogs.expectMessage()
        .textContains(QString::number(plat::err::InvalidSqlStatement))
        .title("Maak Selectie")
        .icon(plat::Icon::Critical);
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.size(), 1);
}

TEST_F(CriteriaWindowTest, QuestionsDeletedDuringTheSearchStayOutOfTheNewSelection)
{
    const QList<qint32> ids = questions(300, "Kat %1");
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    addWord(w, "kat");
    duringNextLoop([&] { ASSERT_EQ(zv::DeleteQuestion(ids[3]), 0); }); // already read and kept
    click(w, "btMaakSelectie");
    ASSERT_EQ(zv::Selections.size(), 2);
    // 300 minus the deleted question gives 299: it is left out even though it was read before it
    // was deleted.
    EXPECT_EQ(zv::Selections[1].Count, 299);
    EXPECT_EQ(zv::Selections[1].QuestionIDs.size(), 299);
    EXPECT_FALSE(zv::Selections[1].QuestionIDs.contains(ids[3]));
}

TEST_F(CriteriaWindowTest, ClosingTheMainWindowDuringASearchEndsItWithoutASelectionOrAMessage)
{
    questions(300, "Kat %1");
    auto* w = openCriteria();
    choose(control(w, "cmbBronSelectie"), "Alle vragen");
    addWord(w, "kat");
    duringNextLoop([&] {
        // What the main window's close does: every child closes, then the exit routine closes the bank.
        EXPECT_TRUE(main->closeChildren());
        zv::CloseDatabase();
    });
    control<QPushButton>(w, "btMaakSelectie")->click();
    plat::pumpEvents();
    // The search ends with nothing stored, no progress window or viewer left and the flag cleared.
    EXPECT_EQ(zv::Selections.size(), 1);
    EXPECT_FALSE(zv::searchRunning());
    EXPECT_FALSE(common::IsFormLoaded("frmProgress"));
    EXPECT_FALSE(common::IsFormLoaded("frmBekijkSelectie"));
    // No connection is left on the file: it opens for writing at once.
    plat::dao::Database again;
    EXPECT_EQ(again.open(bankPath), 0);
    // Deleting through the new connection checks that the file accepts writes.
    EXPECT_EQ(again.executeSql("DELETE FROM Questions"), 0);
}

TEST_F(CriteriaWindowTest, EveryCaptionShowsWholeInItsOwnPlace)
{
    auto* w = openCriteria();
    const QList<QAbstractButton*> buttons = w->findChildren<QAbstractButton*>();
    // Requiring at least 25 buttons keeps the check from passing because the lookup found too few
    // children.
    ASSERT_GE(buttons.size(), 25);
    for (QAbstractButton* button : buttons) {
        const std::string name = button->objectName().toStdString();
        const QStyle* style = button->style();
        // The caption in the window's font, and what the style draws beside it: a button's frame, an option's or
        // check box's mark with its spacing.
        int need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        // qobject_cast picks the kind: radio buttons and check boxes add their own indicator and
        // spacing, and every other button is measured as a push button.
        if (qobject_cast<QRadioButton*>(button))
            need += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        else if (qobject_cast<QCheckBox*>(button))
            need += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        else
            need += 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 2;
        EXPECT_GE(button->width(), need) << name;
        // Nothing of it is cut off by the box or frame that holds it, nor hidden under a neighbour.
        const QRect place = button->geometry();
        // geometry() is in the parent's coordinates, so it must lie within the parent's rect.
        EXPECT_TRUE(button->parentWidget()->rect().contains(place)) << name;
        // (The design puts some neighbours a pixel into each other; none lies across another.)
        for (QAbstractButton* other : buttons) {
            // Only siblings are compared, since buttons under different parents measure from
            // different origins.
            if (other == button || other->parentWidget() != button->parentWidget())
                continue;
            const QRect shared = place.intersected(other->geometry());
            // An overlap up to one pixel wide or high passes: two buttons sharing a 1×20 strip
            // pass, while a 3×20 overlap fails.
            EXPECT_TRUE(shared.width() <= 1 || shared.height() <= 1)
                << name << " and " << other->objectName().toStdString();
        }
    }
}

} // namespace
