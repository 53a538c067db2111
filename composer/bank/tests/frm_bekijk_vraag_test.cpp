// The question viewer: captions and stepping through a selection, the read-only answer strip rebuilt for each
// question, names renewed on activation, "Bewerken" with and without an editor open, pictures at natural size.
#include "bank_window_fixture.h"
#include "common/frm_image.h"
#include "composer/bank/frm_bekijk_vraag.h"
#include "composer/bank/frm_vraag.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using zv::FrmBekijkVraag;
using zv::FrmVraag;

namespace {

// Every test starts with one subject and one group, and withItems uses both for each question it
// stores.
class QuestionViewer : public zvtest::BankWindowTest {
public:
    void SetUp() override
    {
        BankWindowTest::SetUp();
        t = topic(QStringLiteral("Rekenen"));
        g = group(QStringLiteral("Klas 3"));
    }

    // It stores a closed question with n items named "antwoord 1" to "antwoord n". Only the second
    // item is marked correct.
    qint32 withItems(int n, const QString& text = QStringLiteral("v"))
    {
        QList<zv::QuestionItem> items;
        for (int i = 0; i < n; ++i)
            items.append({QStringLiteral("antwoord %1").arg(i + 1), i == 1});
        return question(closedQuestion(text, items, {t}, {{g, 2}}));
    }

    FrmBekijkVraag* viewer() { return open<FrmBekijkVraag>(); }
    QPushButton* button(QWidget* w, const char* name) { return control<QPushButton>(w, name); }

    qint32 t = 0;
    qint32 g = 0;
};

} // namespace

TEST_F(QuestionViewer, CaptionsAndSteppingFollowThePositionInTheSelection)
{
    QList<qint32> ids;
    for (int i = 0; i < 17; ++i)
        ids.append(withItems(1, QStringLiteral("vraag %1").arg(i + 1)));
    FrmBekijkVraag* v = viewer();
    // Index 0 is the selection "Alle vragen". The viewer shows its last question, number 17 of 17,
    // so Next is off and Prev is on.
    v->BekijkSelectie(0);
    EXPECT_EQ(v->shownQuestion(), ids.last());
    EXPECT_EQ(v->caption(), "Bekijk vraag (Alle vragen - vraag 17/17)");
    EXPECT_FALSE(button(v, "btNext")->isEnabled());
    EXPECT_TRUE(button(v, "btPrev")->isEnabled());

    v->BekijkVraag(ids[2]);
    // The caption counts from 1, so ids[2] is "vraag 3/17".
    EXPECT_EQ(v->caption(), "Bekijk vraag (Alle vragen - vraag 3/17)");
    click(v, QStringLiteral("btNext"));
    EXPECT_EQ(v->shownQuestion(), ids[3]);
    click(v, QStringLiteral("btPrev"));
    // Next from question 3 goes to ids[3]. Three steps back from there reach ids[0], where Prev
    // turns off.
    click(v, QStringLiteral("btPrev"));
    click(v, QStringLiteral("btPrev"));
    EXPECT_EQ(v->shownQuestion(), ids[0]);
    EXPECT_FALSE(button(v, "btPrev")->isEnabled());
    EXPECT_EQ(plain(control<QPlainTextEdit>(v, "txtVraagTekst")), "vraag 1");

    // A selection of one question, and a question outside it.
    zv::AddSelection({QStringLiteral("Eén"), QString(), 1, {ids[5]}});
    v->SelIndex(1);
    EXPECT_EQ(v->caption(), QString::fromUtf8("Bekijk vraag (Eén)"));
    // ids[0] is not in the selection, so Prev is off. Next, as its comment says, goes to the
    // selection's first question.
    v->BekijkVraag(ids[0]);
    EXPECT_FALSE(button(v, "btPrev")->isEnabled());
    click(v, QStringLiteral("btNext")); // from outside: the selection's first question
    EXPECT_EQ(v->shownQuestion(), ids[5]);
    EXPECT_EQ(v->caption(), QString::fromUtf8("Bekijk vraag (Eén - vraag 1/1)"));
    EXPECT_FALSE(button(v, "btNext")->isEnabled());
    EXPECT_FALSE(button(v, "btPrev")->isEnabled());

    // An index the list does not have (selections dropped meanwhile) shows the question without stepping.
    v->SelIndex(7);
    v->BekijkVraag(ids[1]);
    // With an index beyond the list, no selection name is found, so the parentheses in the caption
    // stay empty.
    EXPECT_EQ(v->caption(), "Bekijk vraag ()");
    EXPECT_FALSE(button(v, "btNext")->isEnabled());
    EXPECT_FALSE(button(v, "btPrev")->isEnabled());
}

TEST_F(QuestionViewer, AnEmptySelectionShowsNoQuestionAndEmptyLists)
{
    withItems(2);
    zv::AddSelection({QStringLiteral("Leeg"), QString(), 0, {}});
    FrmBekijkVraag* v = viewer();
    v->BekijkSelectie(1);
    activate(v);
    EXPECT_EQ(v->caption(), "Bekijk vraag (Leeg)");
    // An empty selection shows no question, so the id shown is 0.
    EXPECT_EQ(v->shownQuestion(), 0);
    for (const char* name : {"lstOnderwerpen", "lstGroepen", "lstAfbeeldingen"})
        EXPECT_EQ(control<QListWidget>(v, name)->count(), 0) << name;
    EXPECT_FALSE(button(v, "btNext")->isEnabled());
}

TEST_F(QuestionViewer, TheAnswerStripHoldsOneBlockPerItemOfTheQuestionShown)
{
    const qint32 two = withItems(2);
    const qint32 five = withItems(5);
    const qint32 six = withItems(6);
    const qint32 one = withItems(1);
    const qint32 four = withItems(4);
    zv::Question openQ;
    openQ.QuestionText = QStringLiteral("open");
    openQ.Open = true;
    openQ.Items = {{QStringLiteral("het model"), true}};
    openQ.Topics = {t};
    openQ.Groups = {{g, 1}};
    const qint32 open = question(openQ);

    FrmBekijkVraag* v = viewer();
    zv::AnswerStrip* strip = v->answerStrip();
    auto* bar = control<QScrollBar>(v, "scrAntwoorden");
    const int mask = control<QWidget>(v, "picAntwoordMask")->height();
    // The visible height is 74, the same as one block, so the strip scrolls one whole answer at a
    // time.
    EXPECT_EQ(mask, 74);
    struct Step {
        qint32 id;
        int blocks;
    };
    // The steps make the strip both grow and shrink, for example six blocks followed by two. This
    // checks that blocks from a longer question do not remain.
    for (const Step& s : {Step{two, 2}, Step{five, 5}, Step{six, 6}, Step{two, 2}, Step{four, 4}, Step{one, 1}}) {
        v->BekijkVraag(s.id);
        EXPECT_EQ(strip->count(), s.blocks);
        EXPECT_EQ(strip->panes()->stripHeight(), s.blocks * 74);
        // The maximum is the strip height minus what is visible. For five blocks that is 5 × 74 -
        // 74 = 296.
        EXPECT_EQ(bar->maximum(), s.blocks * 74 - mask);
        // With a single block the whole strip fits in the visible area, so the bar is hidden.
        EXPECT_EQ(bar->isVisibleTo(v), s.blocks > 1);
        EXPECT_EQ(strip->block(s.blocks + 1), nullptr); // nothing of a longer question left to scroll to
        EXPECT_EQ(strip->panes()->stripTop(), 0);
        for (int n = 1; n <= s.blocks; ++n) {
            EXPECT_EQ(plain(strip->textBox(n)), QStringLiteral("antwoord %1").arg(n));
            // Only the second item was marked correct by withItems, so only block 2 reads "Goed".
            EXPECT_EQ(strip->markLabel(n)->text(), n == 2 ? "Goed" : "Fout");
            EXPECT_TRUE(strip->textBox(n)->isReadOnly());
        }
    }
    v->BekijkVraag(five);
    struct Snap {
        int set, snapped;
    };
    // The value snaps to the nearest multiple of 74: 100 is 1.35 blocks and becomes 74, 111 is 1.5
    // blocks and becomes 148, and 36 is 0.49 blocks and becomes 0. The strip moves up by the
    // snapped value.
    for (const Snap& s : {Snap{100, 74}, Snap{111, 148}, Snap{36, 0}}) {
        bar->setValue(s.set);
        EXPECT_EQ(bar->value(), s.snapped);
        EXPECT_EQ(strip->panes()->stripTop(), -s.snapped);
    }

    v->BekijkVraag(open);
    EXPECT_TRUE(control<QWidget>(v, "frameOpen")->isVisibleTo(v));
    EXPECT_FALSE(control<QWidget>(v, "frameGesloten")->isVisibleTo(v));
    EXPECT_EQ(plain(control<QPlainTextEdit>(v, "txtOpenAntwoord")), "het model");
    EXPECT_EQ(control<QLabel>(v, "lblVraagType")->text(), "Open");
    EXPECT_EQ(control<QLabel>(v, "lblVasteVolgorde")->text(), "Antwoorden geen vaste volgorde");
    v->BekijkVraag(six); // the next closed question rebuilds from the blocks left
    EXPECT_EQ(strip->count(), 6);
}

TEST_F(QuestionViewer, NamesChangedElsewhereShowOnTheNextActivation)
{
    const qint32 id = withItems(2);
    FrmBekijkVraag* v = viewer();
    v->BekijkVraag(id);
    // Group and subject names are read from the bank when the question is shown.
    EXPECT_EQ(texts(control<QListWidget>(v, "lstGroepen")), (QStringList{"Klas 3 [G]"}));
    EXPECT_EQ(texts(control<QListWidget>(v, "lstOnderwerpen")), (QStringList{"Rekenen"}));
    zv::Category renamed{t, QStringLiteral("Wiskunde"), QString()};
    // The subject is renamed in the bank, outside the viewer.
    ASSERT_EQ(zv::SaveTopic(renamed, false), 0);
    FrmVraag* other = open<FrmVraag>();
    activate(v);
    // The new name appears only after the viewer is activated again.
    EXPECT_EQ(texts(control<QListWidget>(v, "lstOnderwerpen")), (QStringList{"Wiskunde"}));
    // "Bewerken" cannot be used while an editor is open.
    EXPECT_FALSE(button(v, "btBewerken")->isEnabled());
    other->unload();
}

TEST_F(QuestionViewer, EditingWhileAnEditorIsOpenSaysSoAndBringsTheEditorForward)
{
    const qint32 id = withItems(3);
    FrmBekijkVraag* v = viewer();
    v->BekijkVraag(id);
    FrmVraag* editor = open<FrmVraag>(); // opened after the viewer's last activation
    v->showAndRaise();                   // no activation yet: "Bewerken" still enabled
    // The message is registered with the viewer's caption as its title and answered with OK.
    expect(QStringLiteral("Vraag"), 1, v->caption(), plat::Buttons::Ok, plat::Icon::Exclamation);
    button(v, "btBewerken")->click();
    plat::pumpEvents();
    EXPECT_EQ(find<FrmBekijkVraag>(), v);
    // Clicking Bewerken while an editor is open keeps the viewer and makes the editor the active
    // subwindow.
    EXPECT_EQ(plat::windows().mdiArea()->activeSubWindow(), editor->subWindow());
    EXPECT_EQ(editor->CurrentID(), -1); // still the new question it held

    editor->unload();
    plat::pumpEvents();
    activate(v);
    // With no editor open, Bewerken closes the viewer and opens the editor on the question shown,
    // with its three items.
    click(v, QStringLiteral("btBewerken"));
    EXPECT_EQ(find<FrmBekijkVraag>(), nullptr);
    auto* edit = find<FrmVraag>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->CurrentID(), id);
    EXPECT_EQ(edit->AnswerCount(), 3);
}

TEST_F(QuestionViewer, APictureOfTheQuestionShowsAtItsNaturalSize)
{
    // The picture is stored with a print size of 50, which the viewer does not apply.
    const qint32 p = picture(QStringLiteral("Kaart"), pictureFile(QStringLiteral("kaart.png"), QSize(120, 40)), 50);
    zv::Question q = closedQuestion(QStringLiteral("v"), {{QStringLiteral("a"), true}}, {t}, {{g, 1}});
    q.HasPictures = true;
    q.Pictures = {p};
    const qint32 id = question(q);
    FrmBekijkVraag* v = viewer();
    v->BekijkVraag(id);
    control<QListWidget>(v, "lstAfbeeldingen")->setCurrentRow(0);
    plat::pumpEvents();
    auto* image = find<common::FrmImage>();
    ASSERT_TRUE(image);
    // At its natural size of 120 by 40 pixels, and 15 twips per pixel, the picture is 1800 by 600
    // twips, not half that.
    EXPECT_EQ(image->pictureSizeTwips(), QSize(120 * 15, 40 * 15));
}
