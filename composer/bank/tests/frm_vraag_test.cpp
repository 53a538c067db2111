// The question editor driven through its controls: a closed question written, saved and found back whole in the
// editor and the viewer; the checks before saving; a save the bank refuses; closing with changes; the preview;
// "Nieuwe vraag na bewaren" and "Alle vragen..."; the answer strip; the remark's limit; questions an older or
// damaged bank holds.
#include "bank_window_fixture.h"
#include "common/frm_image.h"
#include "composer/bank/editor_pickers.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/frm_vraag.h"
#include "platform/core/text.h"
#include "platform/testsupport/test_folders.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

using zv::AnswerStrip;
using zv::FrmBekijkVraag;
using zv::FrmVraag;

namespace {

// Fixture that drives a live FrmVraag through its named controls. Tests reach the editor the way a
// user would, and they reach its picker slots the way the pickers would.
class QuestionEditor : public zvtest::BankWindowTest {
public:
    FrmVraag* editor() { return open<FrmVraag>(); }

    // Controls are looked up by object name, so renaming a widget in the form breaks these lookups
    // at run time, not at compile time.
    QPlainTextEdit* box(FrmVraag* w, const char* name) { return control<QPlainTextEdit>(w, name); }
    QListWidget* list(QWidget* w, const char* name) { return control<QListWidget>(w, name); }

    // Passes the pairs straight to FrmVraag::UpdateOnderwerpen, the slot the subject picker calls.
    // Each pair is a display text and an id, so a test can set subjects without opening the
    // picker.
    static void handTopics(FrmVraag* w, const QList<std::pair<QString, qint64>>& entries)
    {
        handTo(w, &FrmVraag::UpdateOnderwerpen, entries);
    }
    // Same as handTopics for UpdateGroepen. The display text carries the level suffix as the group
    // list shows it, for example "Klas 1 [E]".
    static void handGroups(FrmVraag* w, const QList<std::pair<QString, qint64>>& entries)
    {
        handTo(w, &FrmVraag::UpdateGroepen, entries);
    }

    // An editor holding a closed question with the given blocks (text, correct), one subject and one group.
    FrmVraag* closedEditor(const QList<std::pair<QString, bool>>& blocks, bool withRemark = true)
    {
        // The subject and group rows are created in the bank first, so the ids handed to the lists
        // below exist when the question is saved.
        const qint32 t = topic(QStringLiteral("Rekenen"));
        const qint32 g = group(QStringLiteral("Klas 1"));
        FrmVraag* w = editor();
        type(box(w, "txtVraagTekst"), QStringLiteral("Vraag"));
        click(w, QStringLiteral("optVraagGesloten"));
        // Block 1 already exists, so btNieuw is clicked only from the second block on. Three
        // blocks take two clicks and fill textBox(1) to textBox(3).
        for (int n = 1; n <= blocks.size(); ++n) {
            if (n > 1)
                click(w, QStringLiteral("btNieuw"));
            // AnswerStrip blocks are numbered from 1, hence the n - 1 index into blocks.
            type(w->answerStrip()->textBox(n), blocks[n - 1].first);
            (blocks[n - 1].second ? w->answerStrip()->goedButton(n) : w->answerStrip()->foutButton(n))->click();
        }
        handTopics(w, {{QStringLiteral("Rekenen"), t}});
        handGroups(w, {{QStringLiteral("Klas 1 [E]"), g}});
        // With withRemark false the remark stays empty, which the save checks answer with warning
        // 6 (see the checks test).
        if (withRemark)
            type(box(w, "txtOpmerking"), QStringLiteral("opm"));
        return w;
    }

    // Sends a FocusIn with TabFocusReason straight to the widget. Code that reacts to keyboard
    // focus runs without a real Tab key or a shown window.
    static void focusByTab(QWidget* w)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }
};

} // namespace

// Four items, pickers, a remark and line breaks go through save, viewer and editor. The text is
// compared at each hop.
TEST_F(QuestionEditor, AClosedQuestionWrittenInTheEditorComesBackWholeInTheViewerAndTheEditor)
{
    // More subjects, groups and pictures exist than are chosen, so the pickers must pass on only
    // the selected rows.
    const qint32 rekenen = topic(QStringLiteral("Rekenen"));
    const qint32 meten = topic(QStringLiteral("Meten"));
    topic(QStringLiteral("Taal"));
    const qint32 klas3 = group(QStringLiteral("Klas 3"));
    group(QStringLiteral("Klas 4"));
    const qint32 boom = picture(QStringLiteral("Boom"), pictureFile(QStringLiteral("boom.png"), QSize(80, 60)));

    FrmVraag* w = editor();
    EXPECT_EQ(w->caption(), "Nieuwe vraag");
    // -1 is the id of a question that has no stored row yet.
    EXPECT_EQ(w->CurrentID(), -1);
    // type() feeds keystrokes; the stored text below shows the 'e sequence arriving as é and the
    // lone \n stored as CR LF.
    type(box(w, "txtVraagTekst"), QStringLiteral("Hoeveel kost de caf'e\nper kopje?"));
    click(w, QStringLiteral("optVraagGesloten"));
    AnswerStrip* strip = w->answerStrip();
    type(strip->textBox(1), QStringLiteral("1 euro"));
    for (const QString& text :
         {QStringLiteral("2 euro"), QStringLiteral("3 euro"), QStringLiteral("4 euro\nof meer")}) {
        click(w, QStringLiteral("btNieuw"));
        // AnswerCount() is the block just added by btNieuw, so each text lands in the newest
        // block.
        type(strip->textBox(w->AnswerCount()), text);
    }
    ASSERT_EQ(w->AnswerCount(), 4);
    // Block 1 starts as Goed; flipping it and marking block 2 leaves exactly one correct item, so
    // no warning stops the save.
    strip->foutButton(1)->click();
    strip->goedButton(2)->click();
    click(w, QStringLiteral("chkAntwoordenVast"));

    // Subjects, a group with its level and a picture through the pickers.
    click(w, QStringLiteral("btSelecteerOnderwerpen"));
    auto* subjects = find<zv::FrmSelecteerOnderwerpen>();
    ASSERT_TRUE(subjects);
    // Chosen as Rekenen, Meten; the editor list below comes back sorted as Meten, Rekenen.
    select(list(subjects, "lstOnderwerpen"), {QStringLiteral("Rekenen"), QStringLiteral("Meten")});
    click(subjects, QStringLiteral("btAdd"));
    click(subjects, QStringLiteral("btOK"));
    click(w, QStringLiteral("btSelecteerGroepen"));
    auto* groups = find<zv::FrmSelecteerGroepen>();
    ASSERT_TRUE(groups);
    select(list(groups, "lstGroepen"), {QStringLiteral("Klas 3")});
    click(groups, QStringLiteral("btAdd"));
    // The level is set in the group picker before btOK. It shows as the [G] suffix and is stored
    // as Level 2, checked after the second save.
    click(groups, QStringLiteral("optGemiddeld"));
    click(groups, QStringLiteral("btNiveauOK"));
    click(groups, QStringLiteral("btOK"));
    click(w, QStringLiteral("btSelecteerAfbeelding"));
    auto* pictures = find<zv::FrmSelecteerAfbeeldingen>();
    ASSERT_TRUE(pictures);
    // Row 0 is Boom, the only picture in this bank.
    list(pictures, "lstAfbeeldingen")->setCurrentRow(0);
    click(pictures, QStringLiteral("btAdd"));
    click(pictures, QStringLiteral("btOK"));
    EXPECT_EQ(texts(list(w, "lstOnderwerpen")), (QStringList{"Meten", "Rekenen"}));
    EXPECT_EQ(texts(list(w, "lstGroepen")), (QStringList{"Klas 3 [G]"}));
    EXPECT_EQ(texts(list(w, "lstAfbeeldingen")), (QStringList{"Boom"}));
    type(box(w, "txtOpmerking"), QStringLiteral("Let op\nde eenheid"));
    EXPECT_TRUE(w->isChanged());

    // Several items, one correct and a remark: no check asks anything, so the click stores and
    // closes in one go.
    click(w, QStringLiteral("btBewaren"));
    EXPECT_EQ(find<FrmVraag>(), nullptr); // saved and closed, no messages
    // The stored id is read from Selections[0], which holds this one question after the save.
    ASSERT_EQ(zv::Selections[0].Count, 1);
    const qint32 id = zv::Selections[0].QuestionIDs[0];
    EXPECT_EQ(scalar("SELECT QuestionText FROM Questions"), QString::fromUtf8("Hoeveel kost de café\r\nper kopje?"));
    EXPECT_EQ(scalar("SELECT Remark FROM Questions"), "Let op\r\nde eenheid");
    // In this fresh bank the items got ids 1 to 4 in block order, so ItemID 4 is the last block
    // with its line break stored as CR LF.
    EXPECT_EQ(scalar("SELECT ItemText FROM Items WHERE ItemID = 4"), "4 euro\r\nof meer");
    EXPECT_EQ(count("Items"), 4);

    // The viewer shows every field.
    auto* v = open<FrmBekijkVraag>();
    // Views selection 0; the caption then counts the position within it, here 1 of 1.
    v->BekijkSelectie(0);
    plat::pumpEvents();
    EXPECT_EQ(v->caption(), "Bekijk vraag (Alle vragen - vraag 1/1)");
    EXPECT_EQ(plain(control<QPlainTextEdit>(v, "txtVraagTekst")),
              QString::fromUtf8("Hoeveel kost de café\nper kopje?"));
    EXPECT_EQ(control<QLabel>(v, "lblVraagType")->text(), "Gesloten");
    EXPECT_EQ(control<QLabel>(v, "lblVasteVolgorde")->text(), "Antwoorden vaste volgorde");
    // frameOpen holds the open-question answer and is hidden for a closed question.
    EXPECT_FALSE(control<QWidget>(v, "frameOpen")->isVisibleTo(v));
    ASSERT_EQ(v->answerStrip()->count(), 4);
    const QStringList marks{"Fout", "Goed", "Fout", "Fout"};
    const QStringList answers{"1 euro", "2 euro", "3 euro", "4 euro\nof meer"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(plain(v->answerStrip()->textBox(n)), answers[n - 1]) << n;
        EXPECT_EQ(v->answerStrip()->markLabel(n)->text(), marks[n - 1]) << n;
        EXPECT_EQ(v->answerStrip()->numberLabel(n)->text(), QString::number(n));
    }
    EXPECT_EQ(texts(list(v, "lstOnderwerpen")), (QStringList{"Meten", "Rekenen"}));
    // The item data holds the topic ids in display order, meten before rekenen, matching the
    // sorted texts.
    EXPECT_EQ(data(*plat::ItemList::of(list(v, "lstOnderwerpen"))), (QList<qint64>{meten, rekenen}));
    EXPECT_EQ(texts(list(v, "lstGroepen")), (QStringList{"Klas 3 [G]"}));
    EXPECT_EQ(texts(list(v, "lstAfbeeldingen")), (QStringList{"Boom"}));
    EXPECT_EQ(plain(control<QPlainTextEdit>(v, "txtOpmerking")), "Let op\nde eenheid");

    // "Bewerken" hands it to the editor, which shows it as typed.
    click(v, QStringLiteral("btBewerken"));
    EXPECT_EQ(find<FrmBekijkVraag>(), nullptr);
    w = find<FrmVraag>();
    ASSERT_TRUE(w);
    plat::pumpEvents();
    EXPECT_EQ(w->caption(), "Bewerk Vraag");
    EXPECT_EQ(w->CurrentID(), id);
    // Loading a stored question into the controls does not count as a change.
    EXPECT_FALSE(w->isChanged());
    EXPECT_EQ(plain(box(w, "txtVraagTekst")), QString::fromUtf8("Hoeveel kost de café\nper kopje?"));
    EXPECT_EQ(plain(box(w, "txtOpmerking")), "Let op\nde eenheid");
    EXPECT_TRUE(control<QCheckBox>(w, "chkAntwoordenVast")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(w, "optVraagGesloten")->isChecked());
    ASSERT_EQ(w->AnswerCount(), 4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(plain(w->answerStrip()->textBox(n)), answers[n - 1]) << n;
        EXPECT_EQ(w->answerStrip()->goedButton(n)->isChecked(), n == 2) << n;
    }
    EXPECT_EQ(texts(list(w, "lstOnderwerpen")), (QStringList{"Meten", "Rekenen"}));
    EXPECT_EQ(texts(list(w, "lstGroepen")), (QStringList{"Klas 3 [G]"}));
    EXPECT_EQ(data(*plat::ItemList::of(list(w, "lstGroepen"))), (QList<qint64>{klas3}));
    EXPECT_EQ(data(*plat::ItemList::of(list(w, "lstAfbeeldingen"))), (QList<qint64>{boom}));
    // In edit mode the type and the number of items are fixed; "Nieuwe vraag na bewaren" and "Alle vragen..." go.
    for (const char* fixed : {"btNieuw", "btVerwijderen", "optVraagOpen", "optVraagGesloten"})
        EXPECT_FALSE(control<QWidget>(w, fixed)->isEnabled()) << fixed;
    EXPECT_FALSE(control<QWidget>(w, "chkNieuweVraag")->isVisibleTo(w));
    EXPECT_FALSE(control<QWidget>(w, "btAlleVragen")->isVisibleTo(w));

    // The record from the screen is the stored question; saving it again changes nothing.
    w->SchermNaarVraag();
    zv::Question stored;
    zv::GetQuestion(id, stored);
    EXPECT_EQ(w->question(), stored);
    // setPlainText changes item 3 without keystrokes, enough to have something to store.
    w->answerStrip()->textBox(3)->setPlainText(QStringLiteral("drie euro"));
    click(w, QStringLiteral("btBewaren"));
    EXPECT_EQ(find<FrmVraag>(), nullptr);
    // Still one row: saving an edited question updates it by id instead of inserting a new one.
    EXPECT_EQ(count("Questions"), 1);
    EXPECT_EQ(scalar("SELECT ItemText FROM Items WHERE ItemID = 3"), "drie euro");
    // Level 2 is the level picked with optGemiddeld; subjects and picture links keep their counts.
    EXPECT_EQ(scalar("SELECT Level FROM QGroups"), "2");
    EXPECT_EQ(count("QTopics"), 2);
    EXPECT_EQ(count("QPictures"), 1);
}

// Each case builds an editor, queues the dialogs it expects, clicks btBewaren, then checks whether
// a row was stored and which picker opened.
TEST_F(QuestionEditor, ChecksBeforeSavingStopAtTheFirstErrorAndAskTheWarningsInOrder)
{
    // what labels the trace and setUp builds the editor. script queues the expected dialogs, saved
    // says whether the click stores and closes, and pickerOpened names the form that must be
    // loaded afterwards, or is null.
    struct Case {
        const char* what;
        std::function<FrmVraag*(QuestionEditor&)> setUp;
        std::function<void(QuestionEditor&)> script;
        bool saved;
        const char* pickerOpened;
    };
    // Queues one critical Ok message titled "Bewaar vraag". nr fills the message's number only
    // when given, so error(9, "1") names item 1.
    auto error = [](int number, const QString& nr = QString()) {
        return [number, nr](QuestionEditor& t) {
            common::MessageFill fill;
            if (!nr.isEmpty()) {
                fill.nr = nr;
                fill.hasNr = true;
            }
            t.expectVraag(number, plat::Icon::Critical, QStringLiteral("Bewaar vraag"), plat::Buttons::Ok, fill);
        };
    };
    // Queues Yes/No questions in the listed order with their answers. A No ends the list, since
    // later warnings are never asked.
    auto warnings = [](QList<std::pair<int, plat::Answer>> asked) {
        return [asked](QuestionEditor& t) {
            for (const auto& [number, answer] : asked)
                t.expectVraag(number, plat::Icon::Question, QStringLiteral("Bewaar vraag"), plat::Buttons::YesNo)
                    .answer(answer);
        };
    };
    const Case cases[] = {
        {"no question text", [](QuestionEditor& t) { return t.editor(); }, error(7), false, nullptr},
        {"an open question without a model answer",
         [](QuestionEditor& t) {
             FrmVraag* w = t.editor();
             type(t.box(w, "txtVraagTekst"), QStringLiteral("   ")); // blanks are a text
             return w;
         },
         error(8), false, nullptr},
        {"two empty answer items: the lower number",
         [](QuestionEditor& t) {
             // Both blocks are empty, yet only message 9 for item 1 is expected: the check stops
             // at the first empty item.
             return t.closedEditor({{QString(), true}, {QString(), false}});
         },
         error(9, QStringLiteral("1")), false, nullptr},
        {"no item marked correct",
         [](QuestionEditor& t) {
             // The blank " " item passes the empty-item check, so the missing correct mark gives
             // error 10 before any warning.
             return t.closedEditor({{QStringLiteral("a"), false}, {QStringLiteral(" "), false}});
         },
         error(10), false, nullptr},
        {"no subject and no group: the subject first",
         [](QuestionEditor& t) {
             // Text and model answer only. Error 11 for the subject comes first and also opens the
             // subject picker; the group check is not reached.
             FrmVraag* w = t.editor();
             type(t.box(w, "txtVraagTekst"), QStringLiteral("v"));
             type(t.box(w, "txtOpenAntwoord"), QStringLiteral("a"));
             return w;
         },
         error(11), false, "frmSelecteerOnderwerpen"},
        {"no group",
         [](QuestionEditor& t) {
             FrmVraag* w = t.editor();
             type(t.box(w, "txtVraagTekst"), QStringLiteral("v"));
             type(t.box(w, "txtOpenAntwoord"), QStringLiteral("a"));
             // The subject now exists and is handed in, so the group check fails next and opens
             // the group picker.
             handTopics(w, {{QStringLiteral("X"), topic(QStringLiteral("X"))}});
             return w;
         },
         error(12), false, "frmSelecteerGroepen"},
        {"one item and no remark, both accepted",
         [](QuestionEditor& t) {
             // One item and no remark raise warning 4, then warning 6; two Yes answers let the
             // save go through.
             return t.closedEditor({{QStringLiteral("a"), true}}, false);
         },
         warnings({{4, plat::Answer::Yes}, {6, plat::Answer::Yes}}), true, nullptr},
        {"one item declined",
         [](QuestionEditor& t) {
             // No at warning 4 ends the checks, so warning 6 is never asked and nothing is stored.
             return t.closedEditor({{QStringLiteral("a"), true}}, false);
         },
         warnings({{4, plat::Answer::No}}), false, nullptr},
        {"two items marked correct declined",
         [](QuestionEditor& t) {
             // Two items marked correct raise warning 5, which is declined here.
             return t.closedEditor({{QStringLiteral("a"), true}, {QStringLiteral("b"), true}});
         },
         warnings({{5, plat::Answer::No}}), false, nullptr},
        {"no remark declined",
         [](QuestionEditor& t) {
             // Two items with one correct pass warnings 4 and 5, so only the missing remark (6) is
             // asked.
             return t.closedEditor({{QStringLiteral("a"), true}, {QStringLiteral("b"), false}}, false);
         },
         warnings({{6, plat::Answer::No}}), false, nullptr},
        {"an open question never warns of its hidden item",
         [](QuestionEditor& t) {
             // The closed item, marked Fout, stays in its hidden block after switching to Open. No
             // dialog is queued, so it must not be checked.
             FrmVraag* w = t.closedEditor({{QStringLiteral("a"), false}});
             click(w, QStringLiteral("optVraagOpen"));
             type(t.box(w, "txtOpenAntwoord"), QStringLiteral("model"));
             return w;
         },
         [](QuestionEditor&) {}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrmVraag* w = c.setUp(*this);
        c.script(*this);
        click(w, QStringLiteral("btBewaren"));
        // Fails if a queued dialog was never shown, which also proves the order of the warnings.
        dialogs.verifyAllAnswered();
        EXPECT_EQ(count("Questions"), c.saved ? 1 : 0);
        // The editor closes exactly when the question was stored.
        EXPECT_EQ(find<FrmVraag>() == nullptr, c.saved);
        if (c.pickerOpened) {
            EXPECT_TRUE(plat::IsFormLoaded(QString::fromLatin1(c.pickerOpened)));
        }
        // The next case starts on an empty bank without windows.
        plat::resetForTests();
        SetUp();
    }
}

TEST_F(QuestionEditor, ASaveTheBankRefusesIsReportedAndTheEditorKeepsEverything)
{
    // With the flag set, a successful save would open a fresh editor; a refused one must not.
    newQuestionAfterSave = true;
    FrmVraag* w = closedEditor({{QStringLiteral("a"), true}, {QStringLiteral("b"), false}});
    // Inserts into Items fail, so the question row and its items must not be stored; the trigger
    // dropped below is FailItems.
    failInsertsInto(QStringLiteral("Items"));
    // Queues the store-failure message the refused save shows.
    expectStoreFailure();
    click(w, QStringLiteral("btBewaren"));
    dialogs.verifyAllAnswered();
    EXPECT_EQ(find<FrmVraag>(), w); // still open, no second editor
    EXPECT_EQ(plat::windows().loadedNames().count(QStringLiteral("frmVraag")), 1);
    EXPECT_TRUE(w->isChanged());
    EXPECT_EQ(plain(box(w, "txtVraagTekst")), "Vraag");
    EXPECT_EQ(w->AnswerCount(), 2);
    EXPECT_EQ(count("Questions"), 0);
    // Selections[0] stays empty when the store fails.
    EXPECT_EQ(zv::Selections[0].Count, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the hourglass is gone

    // Changing a question that was deleted meanwhile is refused too, and the editor stays with its input.
    exec("DROP TRIGGER FailItems");
    click(w, QStringLiteral("btBewaren"));
    ASSERT_EQ(count("Questions"), 1);
    const qint32 id = zv::Selections[0].QuestionIDs[0];
    w = find<FrmVraag>(); // the fresh editor that "Nieuwe vraag na bewaren" opened
    ASSERT_TRUE(w);
    w->unload();
    plat::pumpEvents();
    w = open<FrmVraag>();
    w->BewerkVraag(id);
    // The row is deleted while the editor still holds it; 0 is DeleteQuestion's success value.
    ASSERT_EQ(zv::DeleteQuestion(id), 0);
    w->answerStrip()->textBox(1)->setPlainText(QStringLiteral("anders"));
    expectStoreFailure();
    // The update of the vanished row is reported as a store failure, and no new row appears.
    click(w, QStringLiteral("btBewaren"));
    EXPECT_EQ(find<FrmVraag>(), w);
    EXPECT_TRUE(w->isChanged());
    EXPECT_EQ(count("Questions"), 0);
}

TEST_F(QuestionEditor, ClosingAsksOnlyWithChangesAndNoKeepsItAndStopsTheMainWindowsClose)
{
    FrmVraag* w = editor();
    // btAnnuleren closes an untouched editor without asking.
    click(w, QStringLiteral("btAnnuleren")); // untouched: no question
    EXPECT_EQ(find<FrmVraag>(), nullptr);

    w = editor();
    // The checkbox writes newQuestionAfterSave as soon as it is clicked.
    click(w, QStringLiteral("chkNieuweVraag"));
    EXPECT_TRUE(newQuestionAfterSave); // at once
    type(box(w, "txtOpmerking"), QStringLiteral("x"));
    click(w, QStringLiteral("btSelecteerGroepen"));
    ASSERT_TRUE(find<zv::FrmSelecteerGroepen>());
    activate(w);
    // Unchecking leaves the box off, which the close below copies into the flag.
    click(w, QStringLiteral("chkNieuweVraag"));
    newQuestionAfterSave = true; // the program's flag, until the close sets it from the box
    // A changed editor asks message 3 under "Annuleren"; No keeps it open.
    expectVraag(3, plat::Icon::Question, QStringLiteral("Annuleren"), plat::Buttons::YesNo).answer(plat::Answer::No);
    // closeChildren returns false when a child refuses to close, so the main window's close stops.
    EXPECT_FALSE(main->closeChildren());
    EXPECT_EQ(find<FrmVraag>(), w);
    EXPECT_TRUE(w->isChanged());
    // The refused close still set the flag from the unchecked box.
    EXPECT_FALSE(newQuestionAfterSave);

    activate(w);
    click(w, QStringLiteral("btSelecteerGroepen"));
    click(w, QStringLiteral("btSelecteerOnderwerpen"));
    // After both picker buttons the group picker is still loaded, so closing the editor must also
    // close two pickers.
    ASSERT_TRUE(find<zv::FrmSelecteerGroepen>());
    activate(w);
    expectVraag(3, plat::Icon::Question, QStringLiteral("Annuleren"), plat::Buttons::YesNo).answer(plat::Answer::Yes);
    // Escape goes the same way as btAnnuleren: asked, and Yes closes.
    QTest::keyClick(w, Qt::Key_Escape);
    plat::pumpEvents();
    EXPECT_EQ(find<FrmVraag>(), nullptr);
    // The pickers go with it.
    EXPECT_EQ(find<zv::FrmSelecteerGroepen>(), nullptr);
    EXPECT_EQ(find<zv::FrmSelecteerOnderwerpen>(), nullptr);
}

TEST_F(QuestionEditor, ThePreviewShowsTheQuestionOnTheScreenWithoutCheckingOrStoring)
{
    FrmVraag* w = editor();
    // Each preview appends one entry to pages with its title and the question record.
    click(w, QStringLiteral("btVoorbeeld"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].title, "Nieuwe vraag - Voorbeeld");
    // An untouched editor previews as emptyEditorQuestion, and the preview itself marks nothing as
    // changed.
    EXPECT_EQ(pages[0].question, zv::emptyEditorQuestion()); // an empty open question
    EXPECT_FALSE(w->isChanged());

    type(box(w, "txtVraagTekst"), QStringLiteral("Twee\nregels"));
    click(w, QStringLiteral("optVraagGesloten"));
    type(w->answerStrip()->textBox(1), QStringLiteral("ja"));
    click(w, QStringLiteral("btVoorbeeld"));
    ASSERT_EQ(pages.size(), 2);
    // The preview record already holds CR LF, as a stored question would.
    EXPECT_EQ(pages[1].question.QuestionText, "Twee\r\nregels");
    EXPECT_FALSE(pages[1].question.Open);
    // The single item counts as correct because block 1 starts as Goed.
    EXPECT_EQ(pages[1].question.Items, (QList<zv::QuestionItem>{{QStringLiteral("ja"), true}}));
    EXPECT_TRUE(w->isChanged());
    EXPECT_EQ(count("Questions"), 0);
}

TEST_F(QuestionEditor, SavingANewQuestionOpensAFreshEditorWhenAskedButSavingAChangeNever)
{
    FrmVraag* w = closedEditor({{QStringLiteral("a"), true}, {QStringLiteral("b"), false}});
    // Checked here, so after the save a fresh editor opens.
    click(w, QStringLiteral("chkNieuweVraag"));
    click(w, QStringLiteral("btBewaren"));
    FrmVraag* fresh = find<FrmVraag>();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, w);
    plat::pumpEvents();
    EXPECT_EQ(fresh->caption(), "Nieuwe vraag");
    // The fresh editor's own box is checked too, so the choice carries on.
    EXPECT_TRUE(control<QCheckBox>(fresh, "chkNieuweVraag")->isChecked());
    EXPECT_EQ(plain(box(fresh, "txtVraagTekst")), "");
    // A fresh editor has one empty block and empty lists.
    EXPECT_EQ(fresh->AnswerCount(), 1);
    EXPECT_TRUE(texts(list(fresh, "lstOnderwerpen")).isEmpty());
    fresh->unload();
    plat::pumpEvents();

    w = open<FrmVraag>();
    // The flag is still set from the checked box, yet saving an edited question closes the editor
    // and opens no new one.
    w->BewerkVraag(zv::Selections[0].QuestionIDs[0]);
    type(box(w, "txtVraagTekst"), QStringLiteral("!"));
    click(w, QStringLiteral("btBewaren"));
    EXPECT_EQ(find<FrmVraag>(), nullptr);
}

TEST_F(QuestionEditor, AllQuestionsOpensTheViewerOnTheLastQuestionOnlyWhileItIsClosed)
{
    FrmVraag* w = editor();
    // With no questions in the bank, btAlleVragen is disabled.
    EXPECT_FALSE(control<QWidget>(w, "btAlleVragen")->isEnabled()); // an empty bank
    w->unload();
    plat::pumpEvents();
    const qint32 t = topic(QStringLiteral("T"));
    const qint32 g = group(QStringLiteral("G"));
    question(closedQuestion(QStringLiteral("eerste"), {{QStringLiteral("a"), true}}, {t}, {{g, 1}}));
    const qint32 last =
        question(closedQuestion(QStringLiteral("tweede"), {{QStringLiteral("b"), true}}, {t}, {{g, 1}}));
    w = editor();
    click(w, QStringLiteral("btAlleVragen"));
    auto* v = find<FrmBekijkVraag>();
    ASSERT_TRUE(v);
    // The viewer opens on the last stored question, here 2 of 2.
    EXPECT_EQ(v->shownQuestion(), last);
    EXPECT_EQ(v->caption(), "Bekijk vraag (Alle vragen - vraag 2/2)");
    // Moves the viewer to question 1, so a reopen on the last question would show in the caption.
    v->btPrev_Click();
    activate(w);
    // With the viewer loaded the click changes nothing and the viewer stays at 1 of 2.
    click(w, QStringLiteral("btAlleVragen")); // the viewer is open: nothing happens
    EXPECT_EQ(v->caption(), "Bekijk vraag (Alle vragen - vraag 1/2)");
}

TEST_F(QuestionEditor, AddingAndRemovingAnswerBlocks)
{
    FrmVraag* w = editor();
    AnswerStrip* strip = w->answerStrip();
    auto* bar = control<QScrollBar>(w, "scrAntwoorden");
    auto* verwijderen = control<QWidget>(w, "btVerwijderen");
    auto* open = control<QRadioButton>(w, "optVraagOpen");
    // One block needs no scrolling, and the last block cannot be removed.
    EXPECT_FALSE(bar->isVisibleTo(w));
    EXPECT_FALSE(verwijderen->isEnabled());
    EXPECT_TRUE(strip->goedButton(1)->isChecked()); // block 1 starts as "Goed"

    click(w, QStringLiteral("btNieuw"));
    EXPECT_TRUE(bar->isVisibleTo(w));
    // Each block after the first adds 74 to the bar. Two blocks give 74, three give 148, and the
    // value moves to the new block.
    EXPECT_EQ(bar->maximum(), 74);
    EXPECT_EQ(bar->value(), 74);
    // The strip is drawn at minus the bar value, so the new block is in view.
    EXPECT_EQ(strip->panes()->stripTop(), -74);
    // The current answer is the block in view.
    EXPECT_EQ(w->CurrentAnswer(), 2);
    EXPECT_TRUE(control<QRadioButton>(w, "optVraagGesloten")->isChecked());
    // More than one block only fits a closed question, so Open is disabled.
    EXPECT_FALSE(open->isEnabled());
    EXPECT_TRUE(verwijderen->isEnabled());
    // New blocks start as Fout, while existing marks stay as set.
    EXPECT_TRUE(strip->foutButton(2)->isChecked());
    EXPECT_TRUE(strip->goedButton(1)->isChecked()); // kept
    strip->foutButton(1)->click();
    click(w, QStringLiteral("btNieuw"));
    EXPECT_TRUE(strip->foutButton(1)->isChecked()); // kept as "Fout" as well
    click(w, QStringLiteral("btNieuw"));
    ASSERT_EQ(w->AnswerCount(), 4);
    const QStringList letters{"a", "b", "c", "d"};
    const QList<bool> marks{true, false, true, false};
    for (int n = 1; n <= 4; ++n) {
        strip->textBox(n)->setPlainText(letters[n - 1]);
        (marks[n - 1] ? strip->goedButton(n) : strip->foutButton(n))->click();
    }

    // Block 2 holds text: asked first; "No" changes nothing.
    strip->scrollToBlock(2);
    EXPECT_EQ(w->CurrentAnswer(), 2);
    // Block 2 holds text, so removing it asks message 2 first.
    expectVraag(2, plat::Icon::Question, QStringLiteral("Verwijderen"), plat::Buttons::YesNo).answer(plat::Answer::No);
    click(w, QStringLiteral("btVerwijderen"));
    EXPECT_EQ(w->AnswerCount(), 4);
    expectVraag(2, plat::Icon::Question, QStringLiteral("Verwijderen"), plat::Buttons::YesNo).answer(plat::Answer::Yes);
    click(w, QStringLiteral("btVerwijderen"));
    ASSERT_EQ(w->AnswerCount(), 3);
    // Later blocks move up with their marks and are numbered again from 1.
    EXPECT_EQ(strip->items(), (QList<zv::QuestionItem>{{"a", true}, {"c", true}, {"d", false}}));
    EXPECT_EQ(plain(strip->textBox(2)), "c");
    EXPECT_TRUE(strip->goedButton(2)->isChecked());
    EXPECT_EQ(strip->numberLabel(3)->text(), "3");
    // Three blocks: 2 × 74 = 148.
    EXPECT_EQ(bar->maximum(), 148);

    // The last block in view and blank: removed without a question; the new last block is in view and current.
    strip->textBox(3)->setPlainText(QStringLiteral("   "));
    strip->scrollToBlock(3);
    click(w, QStringLiteral("btVerwijderen"));
    EXPECT_EQ(w->AnswerCount(), 2);
    // After removing the last block the bar moves to the new last block, 74, which becomes
    // current.
    EXPECT_EQ(bar->value(), 74);
    EXPECT_EQ(strip->panes()->stripTop(), -74);
    EXPECT_EQ(w->CurrentAnswer(), 2);

    // Back to one block: "Open" can be chosen again, "Verwijderen" not.
    expectVraag(2, plat::Icon::Question, QStringLiteral("Verwijderen"), plat::Buttons::YesNo).answer(plat::Answer::Yes);
    click(w, QStringLiteral("btVerwijderen"));
    EXPECT_EQ(w->AnswerCount(), 1);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(verwijderen->isEnabled());
    // One block left: no bar, Open available, and "a" stays in block 1.
    EXPECT_FALSE(bar->isVisibleTo(w));
    EXPECT_EQ(plain(strip->textBox(1)), "a");
}

TEST_F(QuestionEditor, TabbingOntoAMarkGlidesItsBlockIntoView)
{
    FrmVraag* w = editor();
    click(w, QStringLiteral("btNieuw"));
    click(w, QStringLiteral("btNieuw"));
    AnswerStrip* strip = w->answerStrip();
    // Value 0 shows block 1, which is then current.
    strip->panes()->setValue(0);
    EXPECT_EQ(w->CurrentAnswer(), 1);
    // Tab onto block 3's Goed button scrolls to 2 × 74 = 148 and makes block 3 current.
    focusByTab(strip->goedButton(3));
    EXPECT_EQ(strip->panes()->value(), 148);
    EXPECT_EQ(strip->panes()->stripTop(), -148);
    EXPECT_EQ(w->CurrentAnswer(), 3);
    // An answer text reached by Tab comes into view as well.
    focusByTab(strip->textBox(2));
    EXPECT_EQ(strip->panes()->value(), 74);
    EXPECT_EQ(w->CurrentAnswer(), 2);
}

TEST_F(QuestionEditor, TheRemarkTakesAtMost255CharactersByTypingButShowsALongerStoredOneWhole)
{
    FrmVraag* w = editor();
    QPlainTextEdit* remark = box(w, "txtOpmerking");
    // 257 characters are typed, but the limit counts the line end as two stored characters, so
    // "def" is refused.
    type(remark, QString(250, QLatin1Char('x')) + QStringLiteral("\nabcdef"));
    // 250 + a line end (2 as stored) + "abc" = 255.
    EXPECT_EQ(plain(remark), QString(250, QLatin1Char('x')) + QStringLiteral("\nabc"));
    EXPECT_EQ(plat::fromWidgetText(plain(remark)).size(), 255);

    const qint32 t = topic(QStringLiteral("T"));
    const qint32 g = group(QStringLiteral("G"));
    zv::Question q = closedQuestion(QStringLiteral("v"), {{QStringLiteral("a"), true}}, {t}, {{g, 1}});
    q.Remark = QString(300, QLatin1Char('r'));
    const qint32 id = question(q);
    // The typed remark made the editor changed, so unloading asks message 3; Yes discards it.
    expectVraag(3, plat::Icon::Question, QStringLiteral("Annuleren"), plat::Buttons::YesNo).answer(plat::Answer::Yes);
    w->unload();
    plat::pumpEvents();
    w = open<FrmVraag>();
    w->BewerkVraag(id);
    remark = box(w, "txtOpmerking");
    // A 300-character stored remark loads whole, past the typing limit.
    EXPECT_EQ(plain(remark).size(), 300);
    type(remark, QStringLiteral("z"));
    // Over the limit no typed character is taken, but Backspace still removes one.
    EXPECT_EQ(plain(remark).size(), 300); // no room for more
    remark->moveCursor(QTextCursor::End);
    QTest::keyClick(remark, Qt::Key_Backspace);
    EXPECT_EQ(plain(remark).size(), 299);
}

TEST_F(QuestionEditor, QuestionsOfAnOlderOrDamagedBankShowWhatTheyCanAndNothingIsWrittenUnsaved)
{
    const qint32 kept = topic(QStringLiteral("Blijft"));
    const qint32 gone = topic(QStringLiteral("Weg"));
    const qint32 klas = group(QStringLiteral("Klas"));
    const qint32 oldGroup = group(QStringLiteral("Oud"));
    const qint32 missingFile = picture(QStringLiteral("Kwijt"), folders.data() + QStringLiteral("/bestaat-niet.png"));
    const qint32 deleted = picture(QStringLiteral("Verwijderd"), pictureFile(QStringLiteral("p.png"), QSize(10, 10)));
    // 50000 a, CR LF and 49998 b make 100000 stored characters.
    const QString longText =
        QString(50000, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(49998, QLatin1Char('b'));
    zv::Question q = closedQuestion(longText, {{QStringLiteral("x"), true}, {QStringLiteral("y"), false}}, {kept, gone},
                                    {{klas, 3}, {oldGroup, 1}});
    q.HasPictures = true;
    q.Pictures = {missingFile, deleted};
    const qint32 id = question(q);
    // Removed behind the program's back, as another tool or an older version could leave a bank.
    exec(QStringLiteral("DELETE FROM Topics WHERE TopicID = %1").arg(gone));
    exec(QStringLiteral("DELETE FROM Groups WHERE GroupID = %1").arg(oldGroup));
    exec(QStringLiteral("DELETE FROM Pictures WHERE PictureID = %1").arg(deleted));
    // A row with only an id: every other column NULL and no items.
    exec("INSERT INTO Questions (QuestionID) VALUES (900)"); // every column NULL, no items
    // Reloading the caches makes the program's lists miss the rows deleted above.
    zv::LoadTopics();
    zv::LoadGroups();
    zv::InitSelections();
    // The file is hashed while closed, so any write from viewing or editing without saving changes
    // the hash compared at the end.
    zv::CloseDatabase();
    const QByteArray before = plat::test::fileHash(bankPath);
    ASSERT_EQ(zv::OpenQuestionBank(bankPath), 0);

    auto* v = open<FrmBekijkVraag>();
    v->BekijkVraag(id);
    activate(v);
    // The CR LF pair shows as one \n, so 100000 stored characters display as 99999.
    EXPECT_EQ(plain(control<QPlainTextEdit>(v, "txtVraagTekst")).size(), 100000 - 1); // CR LF shows as one break
    EXPECT_EQ(texts(list(v, "lstOnderwerpen")), (QStringList{"Blijft"}));
    // Oud is gone and Klas keeps its level 3, shown as [M].
    EXPECT_EQ(texts(list(v, "lstGroepen")), (QStringList{"Klas [M]"}));
    // Verwijderd is dropped because its row is gone. Kwijt stays although its file is missing.
    EXPECT_EQ(texts(list(v, "lstAfbeeldingen")), (QStringList{"Kwijt"}));
    // The picture whose file is missing shows the empty picture.
    list(v, "lstAfbeeldingen")->setCurrentRow(0);
    plat::pumpEvents();
    auto* image = find<common::FrmImage>();
    ASSERT_TRUE(image);
    // A missing file shows the empty picture, 200 by 100, rather than an error.
    EXPECT_EQ(image->image()->pixmap().size(), QSize(200, 100));
    image->unload();

    // The all-NULL row views as a closed question with one block and no subjects.
    v->BekijkVraag(900);
    EXPECT_EQ(control<QLabel>(v, "lblVraagType")->text(), "Gesloten");
    EXPECT_EQ(v->answerStrip()->count(), 1);
    EXPECT_TRUE(texts(list(v, "lstOnderwerpen")).isEmpty());
    v->unload();

    FrmVraag* w = open<FrmVraag>();
    w->BewerkVraag(id);
    activate(w);
    EXPECT_EQ(texts(list(w, "lstOnderwerpen")), (QStringList{"Blijft"}));
    EXPECT_EQ(texts(list(w, "lstGroepen")), (QStringList{"Klas [M]"}));
    EXPECT_EQ(texts(list(w, "lstAfbeeldingen")), (QStringList{"Kwijt"}));
    // Skipping the vanished subject, group and picture does not count as a change.
    EXPECT_FALSE(w->isChanged());
    w->unload();
    w = open<FrmVraag>();
    w->BewerkVraag(900);
    activate(w);
    // The row without items still opens with one block and unchanged.
    EXPECT_EQ(w->AnswerCount(), 1);
    EXPECT_FALSE(w->isChanged());
    w->unload();
    plat::pumpEvents();
    // Each window opened above was unloaded before the file is compared.
    EXPECT_TRUE(plat::windows().loadedNames().isEmpty());
    zv::CloseDatabase();
    // Viewing and editing without saving left the file byte for byte the same.
    EXPECT_EQ(plat::test::fileHash(bankPath), before);

    // Saved, the long text comes back to the letter.
    ASSERT_EQ(zv::OpenQuestionBank(bankPath), 0);
    // Caches are loaded again after reopening, so the editor sees the bank's current rows.
    zv::loadBankCaches(QString());
    w = open<FrmVraag>();
    w->BewerkVraag(id);
    click(w, QStringLiteral("btBewaren"));
    zv::Question stored;
    zv::GetQuestion(id, stored);
    // Saving writes the long text back unchanged, including its CR LF.
    EXPECT_EQ(stored.QuestionText, longText);
    // Only the subject and picture that still exist are stored again.
    EXPECT_EQ(stored.Topics, (QList<qint32>{kept}));
    EXPECT_EQ(stored.Pictures, (QList<qint32>{missingFile}));
}
