// The editor's pickers: the level panel of the group picker, the hand-over in both directions (also to an editor
// opened for it), the refill on activation with records renamed or deleted meanwhile, a record at most once, the
// keyboard arrows, and the picture picker's thumbnails.
#include "bank_window_fixture.h"
#include "common/frm_image.h"
#include "composer/bank/bank_helpers.h"
#include "composer/bank/editor_pickers.h"
#include "composer/bank/frm_beheer_afbeeldingen.h"
#include "composer/bank/frm_beheer_catalogus.h"
#include "composer/bank/frm_vraag.h"

#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using zv::FrmSelecteerAfbeeldingen;
using zv::FrmSelecteerGroepen;
using zv::FrmSelecteerOnderwerpen;
using zv::FrmVraag;
using Side = zv::PickerWindow::Side;

namespace {

// Adds shortcuts to the bank window fixture. Every test builds its records first and then opens
// the question editor, so the editor and its pickers read a bank that already holds them.
class Pickers : public zvtest::BankWindowTest {
public:
    // Goes through open<FrmVraag>, which shows the editor as a menu command does and pumps events
    // so its activation has run. The cast yields null if the window found is no FrmVraag.
    FrmVraag* editor() { return open<FrmVraag>(); }
    QListWidget* list(QWidget* w, const char* name) { return control<QListWidget>(w, name); }
    QPushButton* button(QWidget* w, const char* name) { return control<QPushButton>(w, name); }

    // Pairs each row's text with its item data, so a test checks both what the user sees and the
    // record ID behind it. For example, "Klas A [G]" must still carry the ID of the group "Klas
    // A".
    static QList<std::pair<QString, qint64>> entries(const plat::ItemList& list)
    {
        QList<std::pair<QString, qint64>> result;
        for (int row = 0; row < list.count(); ++row)
            result.append({list.text(row), list.itemData(row)});
        return result;
    }

    // The events are pumped after the key, so whatever the picker queues in answer has run before
    // the test reads its lists.
    static void altKey(QWidget* target, Qt::Key key)
    {
        QTest::keyClick(target, key, Qt::AltModifier);
        plat::pumpEvents();
    }
};

} // namespace

TEST_F(Pickers, TwoGroupsChosenAtOnceGetTheLevelTagAndComeBackWithoutIt)
{
    const qint32 a = group(QStringLiteral("Klas A"));
    const qint32 b = group(QStringLiteral("Klas B"));
    const qint32 c = group(QStringLiteral("Klas C"));
    FrmVraag* w = editor();
    click(w, QStringLiteral("btSelecteerGroepen"));
    auto* p = find<FrmSelecteerGroepen>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->caption(), "Vraag - Groepen selecteren");
    EXPECT_EQ(texts(p->available()), (QStringList{"Klas A", "Klas B", "Klas C"}));
    // Nothing is marked on the left yet, so the add arrow starts disabled.
    EXPECT_FALSE(button(p, "btAdd")->isEnabled());

    select(list(p, "lstGroepen"), {QStringLiteral("Klas A"), QStringLiteral("Klas B")});
    click(p, QStringLiteral("btAdd"));
    QWidget* panel = p->levelPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(0, 0)); // in place over the chosen list
    EXPECT_FALSE(button(p, "btAdd")->isEnabled());
    EXPECT_TRUE(button(p, "btRemove")->isEnabled());
    EXPECT_FALSE(button(p, "btOK")->isEnabled());
    EXPECT_FALSE(button(p, "btNiveauOK")->isEnabled()); // until a level is chosen
    for (const char* option : {"optEenvoudig", "optGemiddeld", "optMoeilijk"})
        EXPECT_FALSE(control<QRadioButton>(p, option)->isChecked()) << option;
    QTest::keyClick(p, Qt::Key_Return); // OK cannot be used while the panel shows
    plat::pumpEvents();
    // The same picker is still found, so Enter did not act as OK and close it.
    EXPECT_EQ(find<FrmSelecteerGroepen>(), p);

    click(p, QStringLiteral("optGemiddeld"));
    click(p, QStringLiteral("btNiveauOK"));
    EXPECT_FALSE(panel->isVisible());
    // Once a level is confirmed, the panel rests at x -132, outside the visible area on the left.
    EXPECT_EQ(panel->pos(), QPoint(-132, 0));
    // Both groups marked together get the one level tag and keep their own IDs a and b, in the
    // order of the available list.
    EXPECT_EQ(entries(p->chosen()), (QList<std::pair<QString, qint64>>{{"Klas A [G]", a}, {"Klas B [G]", b}}));
    EXPECT_EQ(texts(p->available()), (QStringList{"Klas C"}));
    EXPECT_TRUE(button(p, "btOK")->isEnabled());

    // The left arrow while the panel shows only closes it, also when a chosen group is marked.
    select(list(p, "lstSelectie"), {QStringLiteral("Klas A [G]")});
    select(list(p, "lstGroepen"), {QStringLiteral("Klas C")});
    click(p, QStringLiteral("btAdd"));
    ASSERT_TRUE(panel->isVisible());
    // While the panel shows, the remove arrow only closes it. Klas C goes back to waiting on the
    // left, and the marked "Klas A [G]" stays chosen.
    click(p, QStringLiteral("btRemove"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(texts(p->chosen()), (QStringList{"Klas A [G]", "Klas B [G]"}));
    EXPECT_EQ(texts(p->available()), (QStringList{"Klas C"}));

    // Given back: the plain name, the same record.
    select(list(p, "lstSelectie"), {QStringLiteral("Klas A [G]")});
    // Removing strips the level tag. "Klas A" returns with ID a and stands before "Klas C" in the
    // available list.
    click(p, QStringLiteral("btRemove"));
    EXPECT_EQ(entries(p->available()), (QList<std::pair<QString, qint64>>{{"Klas A", a}, {"Klas C", c}}));

    click(p, QStringLiteral("btOK"));
    EXPECT_EQ(find<FrmSelecteerGroepen>(), nullptr);
    // OK closes the picker and hands the chosen entries to the editor's lstGroepen, with texts and
    // IDs as they stood in the picker.
    EXPECT_EQ(entries(*plat::ItemList::of(list(w, "lstGroepen"))),
              (QList<std::pair<QString, qint64>>{{"Klas B [G]", b}}));
    EXPECT_TRUE(w->isChanged());
    // Copies the screen into the question. The "[G]" tag on group b is expected to come out as
    // level 2.
    w->SchermNaarVraag();
    EXPECT_EQ(w->question().Groups, (QList<zv::QuestionGroup>{{b, 2}}));
}

TEST_F(Pickers, APickerStartsFromTheEditorsListAndTheEditorFollowsOnlyOnOk)
{
    const qint32 x = topic(QStringLiteral("X"));
    const qint32 y = topic(QStringLiteral("Y"));
    topic(QStringLiteral("Z"));
    FrmVraag* w = editor();
    handTo(w, &FrmVraag::UpdateOnderwerpen, {{QStringLiteral("X"), x}, {QStringLiteral("Y"), y}});
    click(w, QStringLiteral("btSelecteerOnderwerpen"));
    auto* p = find<FrmSelecteerOnderwerpen>();
    ASSERT_TRUE(p);
    EXPECT_EQ(texts(p->chosen()), (QStringList{"X", "Y"}));
    EXPECT_EQ(texts(p->available()), (QStringList{"Z"}));

    // Deleted and renamed in the management window meanwhile: so in the picker at its next activation, and in the
    // editor at its own.
    zv::Category gone{y, QStringLiteral("Y"), QString()};
    // The topics are deleted and renamed straight through the store while both windows stay open.
    // Neither list changes until its window is activated again.
    ASSERT_EQ(zv::DeleteTopic(gone), 0);
    zv::Category renamed{x, QStringLiteral("Xenon"), QString()};
    ASSERT_EQ(zv::SaveTopic(renamed, false), 0);
    // Each window refills from the bank at its own activation, so both are activated before the
    // lists are checked.
    activate(w);
    activate(p);
    EXPECT_EQ(texts(p->chosen()), (QStringList{"Xenon"}));
    EXPECT_EQ(texts(p->available()), (QStringList{"Z"}));
    EXPECT_EQ(texts(list(w, "lstOnderwerpen")), (QStringList{"Xenon"}));
    // Double clicks move entries across.
    emit list(p, "lstOnderwerpen")->itemDoubleClicked(list(p, "lstOnderwerpen")->item(0));
    list(p, "lstOnderwerpen")->item(0)->setSelected(true);
    emit list(p, "lstOnderwerpen")->itemDoubleClicked(list(p, "lstOnderwerpen")->item(0));
    EXPECT_EQ(texts(p->chosen()), (QStringList{"Xenon", "Z"}));
    // The editor's list takes the picker's chosen list only now, on OK.
    click(p, QStringLiteral("btOK"));
    EXPECT_EQ(texts(list(w, "lstOnderwerpen")), (QStringList{"Xenon", "Z"}));
}

TEST_F(Pickers, ARecordStandsAtMostOnceInTheTwoListsTogether)
{
    const qint32 a = group(QStringLiteral("A"));
    group(QStringLiteral("B"));
    FrmVraag* w = editor();
    // An editor list with one group twice (a question of an older bank may hold that).
    handTo(w, &FrmVraag::UpdateGroepen, {{QStringLiteral("A [E]"), a}, {QStringLiteral("A [M]"), a}});
    click(w, QStringLiteral("btSelecteerGroepen"));
    auto* p = find<FrmSelecteerGroepen>();
    // Of the two editor entries with ID a, only the first ("A [E]") is taken. B stays available,
    // and A is never offered on the left.
    EXPECT_EQ(texts(p->chosen()), (QStringList{"A [E]"}));
    EXPECT_EQ(texts(p->available()), (QStringList{"B"}));
    // The refill at activation keeps the same rule, so the duplicate does not come back.
    activate(w);
    activate(p);
    EXPECT_EQ(texts(p->chosen()), (QStringList{"A [E]"}));
    EXPECT_EQ(texts(p->available()), (QStringList{"B"}));
}

TEST_F(Pickers, OkAfterTheEditorClosedGoesToTheEditorOpenThenOrToANewOne)
{
    const qint32 t = topic(QStringLiteral("Meten"));
    const qint32 g = group(QStringLiteral("Klas"));
    FrmVraag* w = editor();
    type(control<QPlainTextEdit>(w, "txtVraagTekst"), QStringLiteral("v"));
    type(control<QPlainTextEdit>(w, "txtOpenAntwoord"), QStringLiteral("a"));
    type(control<QPlainTextEdit>(w, "txtOpmerking"), QStringLiteral("o"));
    // The editor gets text in its three boxes and a group, so that Bewaren below can store the
    // question.
    handTo(w, &FrmVraag::UpdateGroepen, {{QStringLiteral("Klas [E]"), g}});
    click(w, QStringLiteral("btSelecteerOnderwerpen"));
    auto* p = find<FrmSelecteerOnderwerpen>();
    select(list(p, "lstOnderwerpen"), {QStringLiteral("Meten")});
    // A first round hands Meten to the editor. This is separate from the picker that is opened
    // again afterwards.
    click(p, QStringLiteral("btAdd"));
    click(p, QStringLiteral("btOK"));
    click(w, QStringLiteral("btSelecteerOnderwerpen")); // open again, left open while the editor saves
    p = find<FrmSelecteerOnderwerpen>();
    activate(w);
    // Saving closes the editor. No new one is opened here, because the fixture's "Nieuwe vraag na
    // bewaren" flag starts false.
    click(w, QStringLiteral("btBewaren"));
    ASSERT_EQ(find<FrmVraag>(), nullptr);
    ASSERT_EQ(find<FrmSelecteerOnderwerpen>(), p); // a save leaves the pickers open

    activate(p);
    // OK with no editor open creates a new editor captioned "Nieuwe vraag" and shows it. It holds
    // Meten with ID t and counts as changed, since the hand-over is an edit.
    click(p, QStringLiteral("btOK"));
    FrmVraag* fresh = find<FrmVraag>();
    ASSERT_TRUE(fresh); // opened and shown for the choice
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(fresh->caption(), "Nieuwe vraag");
    EXPECT_EQ(entries(*plat::ItemList::of(list(fresh, "lstOnderwerpen"))),
              (QList<std::pair<QString, qint64>>{{"Meten", t}}));
    EXPECT_TRUE(fresh->isChanged());
}

TEST_F(Pickers, AltRightAndAltLeftMoveOnlyWhatIsSelected)
{
    topic(QStringLiteral("Een"));
    topic(QStringLiteral("Twee"));
    FrmVraag* w = editor();
    click(w, QStringLiteral("btSelecteerOnderwerpen"));
    auto* p = find<FrmSelecteerOnderwerpen>();
    QListWidget* available = list(p, "lstOnderwerpen");
    altKey(available, Qt::Key_Right); // nothing selected: nothing moves
    EXPECT_EQ(texts(p->chosen()), QStringList());
    select(available, {QStringLiteral("Twee")});
    altKey(available, Qt::Key_Right);
    EXPECT_EQ(texts(p->chosen()), (QStringList{"Twee"}));
    EXPECT_EQ(texts(p->available()), (QStringList{"Een"}));
    // Alt+Left on the chosen list does nothing while nothing is marked there.
    altKey(list(p, "lstSelectie"), Qt::Key_Left);
    EXPECT_EQ(texts(p->chosen()), (QStringList{"Twee"}));
    select(list(p, "lstSelectie"), {QStringLiteral("Twee")});
    altKey(list(p, "lstSelectie"), Qt::Key_Left);
    EXPECT_EQ(texts(p->chosen()), QStringList());
    // "Beheer" opens the management window of the records; the picker stays.
    click(p, QStringLiteral("btBeheer"));
    EXPECT_TRUE(find<zv::FrmBeheerOnderwerpen>());
    EXPECT_TRUE(find<FrmSelecteerOnderwerpen>());
}

TEST_F(Pickers, PicturesFitTheirBoxNeverEnlargedAndCentred)
{
    // Each case gives a picture size, a box and the rectangle where fitPicture is expected to
    // place the picture in the box.
    struct Case {
        QSizeF picture, box;
        QRectF shown;
    };
    // The picture is scaled by the smaller of the two ratios, never above 1, and centred. For
    // 800x600 in 180x160 the ratio is 180/800 = 0.225, giving 180x135 with y = (160-135)/2 = 12.5.
    // For 90x640 it is 160/640 = 0.25, giving 22.5x160 with x = (180-22.5)/2 = 78.75. A 100x50
    // picture keeps its size at (40, 55).
    const Case cases[] = {
        {{800, 600}, {180, 160}, {0, 12.5, 180, 135}}, // scaled down by the width
        {{100, 50}, {180, 160}, {40, 55, 100, 50}},    // smaller: its own size
        {{100, 80}, {180, 160}, {40, 40, 100, 80}},
        {{90, 640}, {180, 160}, {78.75, 0, 22.5, 160}}, // scaled down by the height
        {{180, 160}, {180, 160}, {0, 0, 180, 160}},
    };
    // The failure message names the picture size, so a failing case can be found among the rows.
    for (const Case& c : cases)
        EXPECT_EQ(zv::fitPicture(c.picture, c.box), c.shown) << c.picture.width() << "x" << c.picture.height();
}

TEST_F(Pickers, PicturesOfOneBitAPaletteOrGreysShowTheirOwnColoursInBoxesOfEverySize)
{
    // Pictures of 120 x 200 as drawing programs save them, each of two halves: its left and right colours.
    const QRgb green = qRgb(0, 128, 0), red = qRgb(200, 30, 40);
    const QRgb navy = qRgb(0, 0, 160), orange = qRgb(230, 120, 0);
    const QRgb dark = qRgb(60, 60, 60), light = qRgb(200, 200, 200);
    // stored is the format the file must end up with when read back. left and right are the
    // colours expected in the shown picture; for the one-colour picture both halves are expected
    // green.
    struct Picture {
        const char* file;
        const char* format;
        QImage::Format stored;
        QList<QRgb> palette; // empty: no palette
        QRgb left, right;
    };
    const Picture pictures[] = {
        {"een bit.png", "PNG", QImage::Format_Mono, {green, red}, green, red},
        {"een bit.bmp", "BMP", QImage::Format_Mono, {green, red}, green, red}, // a reader that cannot scale
        {"een kleur.png", "PNG", QImage::Format_Mono, {green, qRgb(255, 255, 255)}, green, green},
        {"palet.png", "PNG", QImage::Format_Indexed8, {qRgb(255, 255, 0), navy, qRgb(9, 9, 9), orange}, navy, orange},
        {"grijs.png", "PNG", QImage::Format_Grayscale8, {}, dark, light},
    };
    // The boxes span smaller sizes with other aspect ratios, a tiny 9x13, the exact 120x200 and a
    // bigger 300x300, where the picture must keep its own size.
    const QSize boxes[] = {{54, 90}, {60, 100}, {37, 61}, {100, 150}, {9, 13}, {120, 200}, {300, 300}};

    for (const Picture& picture : pictures) {
        // Each picture is drawn in full colour with its halves split at x = 60, then converted to
        // the format under test.
        QImage drawn(120, 200, QImage::Format_RGB32);
        drawn.fill(picture.left);
        for (int y = 0; y < 200; ++y)
            for (int x = 60; x < 120; ++x)
                drawn.setPixel(x, y, picture.right);
        // Converting with an explicit palette fixes which colours the indexed or one-bit file
        // holds.
        const QImage stored = picture.palette.isEmpty() ? drawn.convertToFormat(picture.stored)
                                                        : drawn.convertToFormat(picture.stored, picture.palette);
        const QString path = folders.data() + QStringLiteral("/") + QString::fromLatin1(picture.file);
        ASSERT_TRUE(stored.save(path, picture.format)) << picture.file;
        ASSERT_EQ(QImageReader(path).imageFormat(), picture.stored) << picture.file; // stored as meant

        // Each box is a frame of that size with a label inside. showFittedPicture reports the
        // picture's own size of 120x200 whatever the box is.
        for (const QSize box : boxes) {
            QWidget frame;
            frame.resize(box);
            auto* label = new QLabel(&frame);
            EXPECT_EQ(zv::showFittedPicture(&frame, label, path), QSize(120, 200));
            const QImage shown = label->pixmap().toImage();
            const QRectF fitted = zv::fitPicture(QSizeF(120, 200), box);
            // A picture bigger than its box is read at the size shown.
            EXPECT_LE(shown.width(), std::max(qRound(fitted.width()), 1)) << picture.file;
            EXPECT_LE(shown.height(), std::max(qRound(fitted.height()), 1)) << picture.file;
            // The colours are sampled at a quarter of the width from each side on the middle row.
            // This stays clear of the centre, where scaling blends the two halves.
            const int middle = shown.height() / 2;
            // A tolerance of 2 per channel leaves room for rounding when the picture is converted
            // and scaled.
            const auto near = [](QRgb a, QRgb b) {
                return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
                       std::abs(qBlue(a) - qBlue(b)) <= 2;
            };
            const QRgb left = shown.pixel(shown.width() / 4, middle);
            const QRgb right = shown.pixel(shown.width() - 1 - shown.width() / 4, middle);
            EXPECT_TRUE(near(left, picture.left))
                << picture.file << " in " << box.width() << "x" << box.height() << ": left " << std::hex << left;
            EXPECT_TRUE(near(right, picture.right))
                << picture.file << " in " << box.width() << "x" << box.height() << ": right " << std::hex << right;
        }
    }
}

TEST_F(Pickers, ThePicturePickerShowsAThumbnailOnTheSideOfTheChosenEntry)
{
    // Groot is 800x600 with print size 50. Kwijt points to a file that is never written. Weg is a
    // small picture that is deleted later.
    const qint32 big = picture(QStringLiteral("Groot"), pictureFile(QStringLiteral("groot.png"), QSize(800, 600)), 50);
    const qint32 lost = picture(QStringLiteral("Kwijt"), folders.data() + QStringLiteral("/weg.png"));
    const qint32 deleted = picture(QStringLiteral("Weg"), pictureFile(QStringLiteral("w.png"), QSize(5, 5)));
    FrmVraag* w = editor();
    handTo(w, &FrmVraag::UpdateAfbeeldingen, {{QStringLiteral("Weg"), deleted}});
    click(w, QStringLiteral("btSelecteerAfbeelding"));
    auto* p = find<FrmSelecteerAfbeeldingen>();
    ASSERT_TRUE(p);
    EXPECT_EQ(texts(p->chosen()), (QStringList{"Weg"}));
    // Weg is deleted while the picker already shows it as chosen.
    ASSERT_EQ(zv::DeletePicture(deleted), 0);
    activate(w);
    activate(p); // the deleted picture drops out
    EXPECT_EQ(texts(p->chosen()), QStringList());
    EXPECT_EQ(texts(p->available()), (QStringList{"Groot", "Kwijt"}));

    // A click on a thumbnail box before anything was shown there does nothing.
    p->img2_Click();
    EXPECT_EQ(find<common::FrmImage>(), nullptr);

    // Marking Groot on the left fills the left thumbnail box, pic1.
    list(p, "lstAfbeeldingen")->setCurrentRow(0);
    plat::pumpEvents();
    QLabel* left = p->thumbnail(Side::Available);
    EXPECT_TRUE(left->isVisibleTo(p));
    const QSize box = control<QWidget>(p, "pic1")->contentsRect().size();
    const QRectF fitted = zv::fitPicture(QSizeF(800, 600), box);
    // The thumbnail label takes exactly the fitted rectangle inside pic1's contents, with each
    // coordinate rounded.
    EXPECT_EQ(left->geometry(),
              QRect(qRound(fitted.x()), qRound(fitted.y()), qRound(fitted.width()), qRound(fitted.height())));
    EXPECT_LE(left->pixmap().width(), box.width()); // a big file is read at the size shown
    EXPECT_TRUE(button(p, "btAdd")->isEnabled());
    EXPECT_FALSE(button(p, "btRemove")->isEnabled());

    // After the add, the moved entry becomes current on the right. The left thumbnail hides and
    // the right one shows the entry.
    click(p, QStringLiteral("btAdd"));
    EXPECT_EQ(texts(p->chosen()), (QStringList{"Groot"}));
    EXPECT_EQ(p->chosen().currentRow(), 0);
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(p->thumbnail(Side::Chosen)->isVisibleTo(p));
    EXPECT_FALSE(button(p, "btAdd")->isEnabled());
    EXPECT_TRUE(button(p, "btRemove")->isEnabled());
    // A click on the thumbnail shows the picture at its print size.
    p->img2_Click();
    auto* viewer = find<common::FrmImage>();
    ASSERT_TRUE(viewer);
    // The print size is 50% of 800x600, so 400x300 pixels. At 15 twips per pixel that gives
    // 6000x4500 twips.
    EXPECT_EQ(viewer->pictureSizeTwips(), QSize(400 * 15, 300 * 15));
    viewer->unload();

    // A picture whose file is missing shows the empty picture.
    list(p, "lstAfbeeldingen")->setCurrentRow(0);
    plat::pumpEvents();
    EXPECT_EQ(p->thumbnailPath(Side::Available), folders.data() + QStringLiteral("/weg.png"));
    // A missing file shows the empty picture at 200x100.
    EXPECT_EQ(left->pixmap().size(), QSize(200, 100));
    click(p, QStringLiteral("btOK"));
    // The editor receives only Groot's ID. Kwijt was never moved, and Weg is gone from the bank.
    EXPECT_EQ(data(*plat::ItemList::of(list(w, "lstAfbeeldingen"))), (QList<qint64>{big}));
    // Kwijt is needed only as the row with a missing file; its ID is not checked.
    Q_UNUSED(lost);
}

TEST_F(Pickers, APictureGivenBackIsChosenOnTheLeftWithItsThumbnailAndTheRightOneIsCleared)
{
    picture(QStringLiteral("Groot"), pictureFile(QStringLiteral("groot.png"), QSize(800, 600)));
    const QString klein = pictureFile(QStringLiteral("klein.png"), QSize(40, 20));
    picture(QStringLiteral("Klein"), klein);
    FrmVraag* w = editor();
    click(w, QStringLiteral("btSelecteerAfbeelding"));
    plat::pumpEvents();
    auto* p = find<FrmSelecteerAfbeeldingen>();
    ASSERT_TRUE(p);
    // The available list is sorted Groot, Klein, so row 1 is Klein.
    p->available().setCurrentRow(1); // a click on "Klein"
    click(p, QStringLiteral("btAdd"));
    // Current rows are set on both sides, so both thumbnail boxes hold a picture before the
    // removal.
    p->available().setCurrentRow(0);
    p->chosen().setCurrentRow(0);
    ASSERT_TRUE(p->thumbnail(Side::Chosen)->isVisibleTo(p));

    // The returned picture becomes current on the left at row 1 and shows its thumbnail there. At
    // 40x20 it is smaller than the box and keeps its own size. The right box is hidden and its
    // path is cleared.
    click(p, QStringLiteral("btRemove"));
    EXPECT_EQ(texts(p->available()), (QStringList{"Groot", "Klein"}));
    EXPECT_EQ(texts(p->chosen()), QStringList());
    EXPECT_EQ(p->available().currentRow(), 1); // chosen on the left, shown there
    EXPECT_EQ(p->thumbnailPath(Side::Available), klein);
    EXPECT_EQ(p->thumbnail(Side::Available)->size(), QSize(40, 20));
    EXPECT_FALSE(p->thumbnail(Side::Chosen)->isVisible());
    EXPECT_EQ(p->thumbnailPath(Side::Chosen), QString()); // nothing left to show in the viewer there
    EXPECT_TRUE(button(p, "btAdd")->isEnabled());
    EXPECT_FALSE(button(p, "btRemove")->isEnabled());
}

TEST_F(Pickers, ADoubleClickMovesOnlyInTheSubjectPicker)
{
    group(QStringLiteral("Klas"));
    picture(QStringLiteral("Klein"), pictureFile(QStringLiteral("klein.png"), QSize(40, 20)));
    FrmVraag* w = editor();
    struct Case {
        const char* button;
        const char* window;
        const char* availableList;
    };
    const Case cases[] = {
        {"btSelecteerGroepen", FrmSelecteerGroepen::Name, "lstGroepen"},
        {"btSelecteerAfbeelding", FrmSelecteerAfbeeldingen::Name, "lstAfbeeldingen"},
    };
    for (const Case& c : cases) {
        click(w, QString::fromLatin1(c.button));
        plat::pumpEvents();
        auto* p = qobject_cast<zv::PickerWindow*>(plat::findWindow(QString::fromLatin1(c.window)));
        ASSERT_TRUE(p) << c.window;
        QListWidget* available = list(p, c.availableList);
        available->setCurrentRow(0);
        plat::pumpEvents();
        ASSERT_TRUE(button(p, "btAdd")->isEnabled()) << c.window;
        // In the group and picture pickers a double click moves nothing. The entry stays on the
        // left and the chosen list stays empty.
        emit available->itemDoubleClicked(available->item(0));
        EXPECT_EQ(p->available().count(), 1) << c.window;
        EXPECT_EQ(p->chosen().count(), 0) << c.window;
        EXPECT_TRUE(button(p, "btOK")->isEnabled()) << c.window; // no level panel asks
        click(p, QStringLiteral("btAnnuleren"));
    }
}

TEST_F(Pickers, EnterRightAfterAMouseClickOnTheAddArrowPressesOkOrWaitsWhileTheLevelPanelShows)
{
    const qint32 meten = topic(QStringLiteral("Meten"));
    topic(QStringLiteral("Tellen"));
    group(QStringLiteral("Klas"));
    picture(QStringLiteral("Klein"), pictureFile(QStringLiteral("klein.png"), QSize(40, 20)));
    FrmVraag* w = editor();
    handTo(w, &FrmVraag::UpdateOnderwerpen, {{QStringLiteral("Meten"), meten}});
    const MarkedPicker cases[] = {
        {"btSelecteerGroepen", FrmSelecteerGroepen::Name, "lstGroepen", "Klas", nullptr, {}},
        {"btSelecteerOnderwerpen",
         FrmSelecteerOnderwerpen::Name,
         "lstOnderwerpen",
         "Tellen",
         "Meten",
         {"Meten", "Tellen"}},
        {"btSelecteerAfbeelding", FrmSelecteerAfbeeldingen::Name, "lstAfbeeldingen", "Klein", nullptr, {"Klein"}},
    };
    for (const MarkedPicker& c : cases) {
        zv::PickerWindow* p = openMarked(w, c);
        ASSERT_TRUE(p);
        // After the add arrow has moved the only marked entry it can no longer be used, so the
        // focus must land on the available list. Enter then goes to that list.
        mouseClickThenEnter(p, "btAdd", c.list);
        // An empty handedBack marks the group picker. Its level panel appeared on the add, so
        // Enter must not close it, and nothing moves until a level is chosen.
        if (c.handedBack.isEmpty()) {
            ASSERT_EQ(plat::findWindow(QString::fromLatin1(c.window)), p) << c.window;
            auto* groups = qobject_cast<FrmSelecteerGroepen*>(p);
            ASSERT_TRUE(groups);
            EXPECT_TRUE(groups->levelPanel()->isVisible()); // still asking for the level
            EXPECT_EQ(texts(p->chosen()), QStringList());
            EXPECT_EQ(texts(p->available()), (QStringList{c.available}));
            click(p, QStringLiteral("btAnnuleren"));
        } else {
            // In the other two pickers Enter works as OK and closes the picker.
            EXPECT_EQ(plat::findWindow(QString::fromLatin1(c.window)), nullptr) << c.window;
        }
        // For the group picker the editor's list stays empty, because nothing was handed over.
        EXPECT_EQ(texts(list(w, c.list)), c.handedBack) << c.window;
    }
}

TEST_F(Pickers, AMouseClickLeavesTheFocusOnAnArrowThatCanStillBeUsedAndElseOnTheListItWorksOn)
{
    const qint32 meten = topic(QStringLiteral("Meten"));
    topic(QStringLiteral("Tellen"));
    const qint32 klas = group(QStringLiteral("Klas"));
    group(QStringLiteral("Klas 2"));
    const qint32 klein = picture(QStringLiteral("Klein"), pictureFile(QStringLiteral("klein.png"), QSize(40, 20)));
    FrmVraag* w = editor();
    handTo(w, &FrmVraag::UpdateOnderwerpen, {{QStringLiteral("Meten"), meten}});
    handTo(w, &FrmVraag::UpdateGroepen, {{QStringLiteral("Klas [G]"), klas}});
    handTo(w, &FrmVraag::UpdateAfbeeldingen, {{QStringLiteral("Klein"), klein}});
    // The three group cases cover the add arrow, the remove arrow with nothing more to remove, and
    // the remove arrow that only closes the level panel.
    const char* groups = FrmSelecteerGroepen::Name;
    const ArrowClick cases[] = {
        {"btSelecteerGroepen", groups, "lstGroepen", "Klas 2", false, nullptr, "btAdd", "lstGroepen", false},
        {"btSelecteerGroepen", groups, "lstGroepen", nullptr, false, "Klas [G]", "btRemove", "lstSelectie", false},
        // The remove arrow closes the level panel; the chosen group stays marked, so the arrow stays usable.
        {"btSelecteerGroepen", groups, "lstGroepen", "Klas 2", true, "Klas [G]", "btRemove", "btRemove", true},
        {"btSelecteerOnderwerpen", FrmSelecteerOnderwerpen::Name, "lstOnderwerpen", nullptr, false, "Meten", "btRemove",
         "lstSelectie", false},
        {"btSelecteerAfbeelding", FrmSelecteerAfbeeldingen::Name, "lstAfbeeldingen", nullptr, false, "Klein",
         "btRemove", "lstSelectie", false},
    };
    // Each case opens its picker afresh and cancels it at the end, so the editor's lists stay as
    // they were handed in above.
    for (const ArrowClick& c : cases)
        clickArrow(w, c);
}
