// Subject, group and picture management: which commands can be used while an entry is edited, the refusals of
// deleting what questions use, entering and changing entries, saves and deletions the bank refuses, and the
// picture catalogue with its file dialogs, preview, names and print size.
#include "bank_window_fixture.h"
#include "common/frm_image.h"
#include "composer/bank/bank_helpers.h"
#include "composer/bank/frm_beheer_afbeeldingen.h"
#include "composer/bank/frm_beheer_catalogus.h"
#include "platform/core/folders.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>

using zv::FrmBeheerAfbeeldingen;
using zv::FrmBeheerGroepen;
using zv::FrmBeheerOnderwerpen;
using zv::FrmEditGroep;
using zv::FrmEditOnderwerp;

namespace {

// Adds helpers to BankWindowTest for the management windows. They read the four command buttons by
// object name, choose a list entry by its text, and store a question that refers to a subject and
// a group, so that deleting either one is refused.
class Management : public zvtest::BankWindowTest {
public:
    QPushButton* button(QWidget* w, const char* name) { return control<QPushButton>(w, name); }

    // Nieuw, Wijzigen, Verwijderen, OK.
    QList<bool> states(QWidget* w)
    {
        // The order here is the same as in Case::states in the first test, so a table row compares
        // position by position with the enabled state of each button.
        return {button(w, "btNieuw")->isEnabled(), button(w, "btWijzigen")->isEnabled(),
                button(w, "btVerwijderen")->isEnabled(), button(w, "btOK")->isEnabled()};
    }

    void choose(FrmBeheerOnderwerpen* w, const QString& name)
    {
        w->list().setCurrentRow(w->list().findText(name));
        // Pumping events lets the window react to the new current row before the caller reads its
        // buttons or labels.
        plat::pumpEvents();
    }

    // A question that uses the subject and the group.
    void usedBy(qint32 topicID, qint32 groupID)
    {
        // The question has one item, marked correct, and refers to topicID and to groupID. This
        // gives the bank a row that uses both, which the deletion tests rely on.
        question(closedQuestion(QStringLiteral("v"), {{QStringLiteral("a"), true}}, {topicID}, {{groupID, 1}}));
    }
};

} // namespace

TEST_F(Management, WhichCommandsCanBeUsedWhileAnEntryIsEdited)
{
    topic(QStringLiteral("Aardrijkskunde"));
    topic(QStringLiteral("Biologie"));
    auto* w = open<FrmBeheerOnderwerpen>();
    EXPECT_EQ(w->caption(), "Beheer onderwerpen");
    EXPECT_EQ(texts(w->list()), (QStringList{"Aardrijkskunde", "Biologie"}));
    struct Case {
        const char* what;
        const char* edited;   // nullptr: no edit window; "": a new entry
        const char* selected; // nullptr: none
        QList<bool> states;   // Nieuw, Wijzigen, Verwijderen, OK
    };
    // The table shows these rules. OK is enabled only when no edit window is open. Nieuw turns off
    // only while an existing entry is being edited. Wijzigen during an edit is on only when the
    // edited entry is the selected one. Verwijderen is on for a selected entry unless that entry
    // is the one being edited. For example, "a new entry, an entry selected" gives Nieuw on,
    // Wijzigen off, Verwijderen on and OK off.
    const Case cases[] = {
        {"nothing open, nothing selected", nullptr, nullptr, {true, false, false, true}},
        {"nothing open, an entry selected", nullptr, "Biologie", {true, true, true, true}},
        {"a new entry, nothing selected", "", nullptr, {true, false, false, false}},
        {"a new entry, an entry selected", "", "Biologie", {true, false, true, false}},
        {"editing it, it selected", "Aardrijkskunde", "Aardrijkskunde", {false, true, false, false}},
        {"editing it, another selected", "Aardrijkskunde", "Biologie", {false, false, true, false}},
        {"editing it, nothing selected", "Aardrijkskunde", nullptr, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with no edit window. The edit window is unloaded by its name, so a
        // window left by the previous case cannot change this case's states.
        plat::unloadWindow(QStringLiteral("frmEditOnderwerp"));
        plat::pumpEvents();
        if (c.edited) {
            // The two kinds of edit are told apart here: nullptr means no edit window, and the
            // empty string means a new entry.
            if (*c.edited) {
                choose(w, QString::fromUtf8(c.edited));
                click(w, QStringLiteral("btWijzigen"));
            } else {
                click(w, QStringLiteral("btNieuw"));
            }
            ASSERT_TRUE(find<FrmEditOnderwerp>());
            // The management window is made active again while the edit window stays open, so the
            // selection below is changed in the window whose buttons are checked.
            activate(w);
        }
        // Row -1 stands for "nothing selected" in the cases where selected is nullptr.
        w->list().setCurrentRow(c.selected ? w->list().findText(QString::fromUtf8(c.selected)) : -1);
        plat::pumpEvents();
        // EnableButtons is called directly, so the states come from the current selection and the
        // open edit window, whether or not the selection change already refreshed them.
        w->EnableButtons();
        EXPECT_EQ(states(w), c.states);
    }
    // While the edit window is open, Enter and Esc do not close the management window.
    QTest::keyClick(w, Qt::Key_Escape);
    plat::pumpEvents();
    // Finding the same window after Escape shows that it stayed open while the edit window was up.
    EXPECT_EQ(find<FrmBeheerOnderwerpen>(), w);
}

TEST_F(Management, AnEntryThatQuestionsUseIsNotDeletedAnUnusedOneAtOnce)
{
    const qint32 used = topic(QStringLiteral("Gebruikt"));
    // The remark holds an ampersand, which is used below to check that the remark label shows
    // plain text.
    topic(QStringLiteral("Vrij"), QStringLiteral("met & teken"));
    const qint32 usedGroup = group(QStringLiteral("Klas"));
    group(QStringLiteral("Leeg"));
    // Only "Gebruikt" and "Klas" are referenced by a question. "Vrij" and "Leeg" stay unused.
    usedBy(used, usedGroup);

    auto* w = open<FrmBeheerOnderwerpen>();
    choose(w, QStringLiteral("Vrij"));
    EXPECT_EQ(w->remarkLabel()->text(), "met & teken"); // the ampersand shows as itself
    EXPECT_EQ(w->remarkLabel()->textFormat(), Qt::PlainText);
    choose(w, QStringLiteral("Gebruikt"));
    // The message box that the refused deletion must show is registered beforehand and answered
    // with OK. The topic count staying at 2 confirms that nothing was removed.
    expect(QStringLiteral("Beheer"), 3, QStringLiteral("Zolvano"), plat::Buttons::Ok, plat::Icon::Information);
    click(w, QStringLiteral("btVerwijderen"));
    EXPECT_EQ(count("Topics"), 2);
    // After the refusal the selection stays on the entry the user chose.
    EXPECT_EQ(w->list().currentRow(), w->list().findText(QStringLiteral("Gebruikt")));

    choose(w, QStringLiteral("Vrij"));
    click(w, QStringLiteral("btVerwijderen")); // no question asked
    EXPECT_EQ(count("Topics"), 1);
    EXPECT_EQ(texts(w->list()), (QStringList{"Gebruikt"}));
    // Once the deletion succeeds, the selection is cleared, the remark label is emptied and
    // Verwijderen turns off, because no entry is chosen any more.
    EXPECT_EQ(w->list().currentRow(), -1);
    EXPECT_EQ(w->remarkLabel()->text(), "");
    EXPECT_FALSE(button(w, "btVerwijderen")->isEnabled());

    // The groups window gets the same refusal for a group that a question uses. It shows its own
    // message and keeps both groups.
    auto* groups = open<FrmBeheerGroepen>();
    EXPECT_EQ(groups->caption(), "Beheer groepen");
    groups->list().setCurrentRow(groups->list().findText(QStringLiteral("Klas")));
    expect(QStringLiteral("Beheer"), 1, QStringLiteral("Zolvano"), plat::Buttons::Ok, plat::Icon::Information);
    click(groups, QStringLiteral("btVerwijderen"));
    EXPECT_EQ(count("Groups"), 2);
}

TEST_F(Management, DeletingActsOnTheEntryChosenEvenWhenTheListIsBehindTheCache)
{
    topic(QStringLiteral("Bbb"));
    const qint32 ccc = topic(QStringLiteral("Ccc"));
    auto* w = open<FrmBeheerOnderwerpen>();
    choose(w, QStringLiteral("Bbb"));
    topic(QStringLiteral("Aaa")); // the cache gains an entry before it; the list shows it only at its next activation
    click(w, QStringLiteral("btVerwijderen"));
    // "Bbb" is row 0 in the list, but "Aaa" now comes before it in the cache. A deletion that used
    // the list row as an index into the cache would have removed "Aaa". The sorted result
    // "Aaa,Ccc" shows that "Bbb", the entry chosen, was deleted.
    EXPECT_EQ(scalar("SELECT group_concat(TopicName) FROM (SELECT TopicName FROM Topics ORDER BY TopicName)"),
              "Aaa,Ccc");
    // The id is kept only for clarity, and Q_UNUSED silences the warning about it.
    Q_UNUSED(ccc);
}

TEST_F(Management, ANewSubjectIsEnteredAndStandsAtItsPlaceWithTheSelectionKept)
{
    topic(QStringLiteral("Aardrijkskunde"));
    topic(QStringLiteral("Wiskunde"));
    auto* w = open<FrmBeheerOnderwerpen>();
    choose(w, QStringLiteral("Wiskunde"));
    click(w, QStringLiteral("btNieuw"));
    auto* edit = find<FrmEditOnderwerp>();
    ASSERT_TRUE(edit);
    plat::pumpEvents();
    EXPECT_EQ(edit->caption(), "Nieuw onderwerp");
    // OnderwerpID -1 marks the edit window as holding a new subject rather than a stored one.
    EXPECT_EQ(edit->OnderwerpID(), -1);
    // Bewaren starts disabled because the name is empty.
    EXPECT_FALSE(button(edit, "btBewaren")->isEnabled());
    type(edit->nameBox(), QStringLiteral(" "));
    EXPECT_TRUE(button(edit, "btBewaren")->isEnabled()); // a blank counts
    // The box is cleared so that the blank typed before does not become part of the name checked
    // next.
    edit->nameBox()->clear();
    type(edit->nameBox(), QStringLiteral("Natuurkunde en scheikunde"));
    // "Natuurkunde en scheikunde" is 25 characters. Only the first 20 are accepted: "Natuurkunde"
    // (11), a space, "en", a space, and "schei".
    EXPECT_EQ(edit->nameBox()->text(), "Natuurkunde en schei"); // 20 characters typed
    // setText replaces the whole text at once, so the length limit on typing is not what this step
    // checks.
    edit->nameBox()->setText(QStringLiteral("Geschiedenis"));
    type(edit->descriptionBox(), QStringLiteral("Vaderlandse\ngeschiedenis"));
    // Away and back: the typed text stays.
    activate(w);
    activate(edit);
    EXPECT_EQ(edit->nameBox()->text(), "Geschiedenis");
    click(edit, QStringLiteral("btBewaren"));
    // A successful save closes the edit window.
    EXPECT_EQ(find<FrmEditOnderwerp>(), nullptr);
    activate(w);
    // The new subject is placed in alphabetical order between the existing two.
    EXPECT_EQ(texts(w->list()), (QStringList{"Aardrijkskunde", "Geschiedenis", "Wiskunde"}));
    // The selection follows "Wiskunde" by its text, although its row moved from 1 to 2 when
    // "Geschiedenis" was inserted.
    EXPECT_EQ(w->list().text(w->list().currentRow()), "Wiskunde");
    // The newline typed in the description is stored as a carriage return followed by a line feed.
    EXPECT_EQ(scalar("SELECT Remark FROM Topics WHERE TopicName = 'Geschiedenis'"), "Vaderlandse\r\ngeschiedenis");

    // The same name again, in other capitals: accepted.
    click(w, QStringLiteral("btNieuw"));
    edit = find<FrmEditOnderwerp>();
    plat::pumpEvents();
    type(edit->nameBox(), QStringLiteral("WISKUNDE"));
    click(edit, QStringLiteral("btBewaren"));
    // SQLite's LIKE ignores ASCII case, so 'wiskunde' matches both "Wiskunde" and "WISKUNDE". A
    // count of 2 means the second name was stored beside the first.
    EXPECT_EQ(count("Topics", "TopicName LIKE 'wiskunde'"), 2);
}

TEST_F(Management, ChangingAGroupShowsItsValuesAndStoresTheChange)
{
    const qint32 id = group(QStringLiteral("Klas 3"), QStringLiteral("derde klas"));
    auto* w = open<FrmBeheerGroepen>();
    w->list().setCurrentRow(0);
    plat::pumpEvents();
    click(w, QStringLiteral("btWijzigen"));
    auto* edit = find<FrmEditGroep>();
    ASSERT_TRUE(edit);
    plat::pumpEvents();
    EXPECT_EQ(edit->caption(), "Bewerk groep");
    // The edit window holds the id of the group it was opened on, not -1.
    EXPECT_EQ(edit->GroepID(), id);
    EXPECT_EQ(edit->nameBox()->text(), "Klas 3");
    // The whole name is selected when the window opens, so typing replaces it.
    EXPECT_EQ(edit->nameBox()->selectedText(), "Klas 3");
    EXPECT_EQ(plain(edit->descriptionBox()), "derde klas");
    edit->nameBox()->setText(QStringLiteral("Klas 3a"));
    click(edit, QStringLiteral("btBewaren"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GroupName FROM Groups WHERE GroupID = %1").arg(id)), "Klas 3a");
    // The name lookup returns the new name as well as the table, so the change reached both.
    EXPECT_EQ(zv::GetGroupName(id), "Klas 3a");
}

TEST_F(Management, ClosingTheManagementWindowClosesItsEditWindowWithoutSaving)
{
    auto* w = open<FrmBeheerOnderwerpen>();
    click(w, QStringLiteral("btNieuw"));
    auto* edit = find<FrmEditOnderwerp>();
    plat::pumpEvents();
    type(edit->nameBox(), QStringLiteral("Half af"));
    // The management window is unloaded while its edit window still holds typed text that was
    // never saved.
    w->unload();
    plat::pumpEvents();
    EXPECT_EQ(find<FrmEditOnderwerp>(), nullptr);
    EXPECT_EQ(find<FrmBeheerOnderwerpen>(), nullptr);
    // No topic was stored, so closing the window discards the unsaved edit.
    EXPECT_EQ(count("Topics"), 0);
}

TEST_F(Management, ASaveOrDeletionTheBankRefusesIsReportedAndNothingIsLost)
{
    topic(QStringLiteral("Bestaand"));
    auto* w = open<FrmBeheerOnderwerpen>();
    click(w, QStringLiteral("btNieuw"));
    auto* edit = find<FrmEditOnderwerp>();
    plat::pumpEvents();
    type(edit->nameBox(), QStringLiteral("Nieuw"));
    // From here on, inserts into Topics fail, so pressing Bewaren meets a refusal from the bank.
    failInsertsInto(QStringLiteral("Topics"));
    // The store-failure message is registered, and verifyAllAnswered below checks that it was
    // actually shown.
    expectStoreFailure();
    click(edit, QStringLiteral("btBewaren"));
    dialogs.verifyAllAnswered();
    // After the refusal the edit window stays open with its typed name, so the user loses nothing.
    EXPECT_EQ(find<FrmEditOnderwerp>(), edit);
    EXPECT_EQ(edit->nameBox()->text(), "Nieuw");
    // The cache still holds only "Bestaand", so the failed insert added nothing to it.
    EXPECT_EQ(zv::TopicCache.size(), 1);
    edit->unload();

    failDeletesFrom(QStringLiteral("Topics"));
    activate(w);
    // Row 0 is "Bestaand", the only entry, and its deletion will now be refused.
    w->list().setCurrentRow(0);
    plat::pumpEvents();
    expectStoreFailure();
    click(w, QStringLiteral("btVerwijderen"));
    dialogs.verifyAllAnswered();
    EXPECT_EQ(texts(w->list()), (QStringList{"Bestaand"}));
    // After the refused deletion the list still shows the entry and keeps it selected.
    EXPECT_EQ(w->list().currentRow(), 0);
}

// ---- Pictures -------------------------------------------------------------------------------------------------

namespace {

// Adds helpers for the picture management window. Two of them build the filter strings that the
// two open-file dialogs are expected to pass, and one scripts the dialog behind Nieuw. The others
// read the name box and the label that shows the print size.
class PictureManagement : public Management {
public:
    FrmBeheerAfbeeldingen* window() { return open<FrmBeheerAfbeeldingen>(); }

    // The formats this system's picture reader knows beyond the ones the dialogs always list, alphabetically.
    static QStringList otherFormats(const QStringList& listed)
    {
        QStringList others;
        // Format names are lower-cased before they are compared with the fixed ones, because the
        // reader can report names in any case.
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            if (!listed.contains(QString::fromLatin1(format).toLower()))
                others << QString::fromLatin1(format).toLower();
        others.sort();
        // The list is sorted first, so that after duplicates are removed it is still alphabetical.
        // Duplicates can arise because two reported names may become equal once lower-cased.
        others.removeDuplicates();
        return others;
    }

    // The string holds pairs of description and patterns, separated by '|'. With other formats png
    // and webp, for example, it reads "Afbeeldingen (JPEG, GIF, BMP, PNG,
    // WEBP)|*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.webp|Alle bestanden|*.*".
    static QString newPictureFilter()
    {
        const QStringList others = otherFormats({"bmp", "jpg", "jpeg", "gif"});
        QString names, patterns;
        for (const QString& format : others) {
            names += ", " + format.toUpper();
            patterns += ";*." + format;
        }
        return "Afbeeldingen (JPEG, GIF, BMP" + names + ")|*.bmp;*.jpg;*.jpeg;*.gif" + patterns + "|Alle bestanden|*.*";
    }

    // The fixed part here does not include jpeg, so a readable jpeg format is added after *.gif
    // together with the other formats, and no description names the formats.
    static QString replacedPictureFilter()
    {
        QString patterns;
        for (const QString& format : otherFormats({"bmp", "jpg", "gif"}))
            patterns += ";*." + format;
        return "Afbeeldingen|*.bmp;*.jpg;*.gif" + patterns + "|Alle bestanden|*.*";
    }

    // This scripts the dialog opened by Nieuw: its title, the filter built above, a start in the
    // "plaatjes" folder under the data path, and no file name filled in. The caller adds choose or
    // cancel.
    plat::test::FileScript& expectNewPicture()
    {
        return dialogs.expectOpenFile()
            .title(QStringLiteral("Nieuwe afbeelding"))
            .filter(newPictureFilter())
            .initialFolder(plat::dataPath(QStringLiteral("plaatjes")))
            .fileName(QString());
    }

    QLineEdit* name(QWidget* w) { return control<QLineEdit>(w, "txtNaam"); }
    QLabel* size(QWidget* w) { return control<QLabel>(w, "lblSize"); }
};

} // namespace

TEST_F(PictureManagement, BothPictureDialogsOfferEveryFormatThePictureReaderReads)
{
    const QString png = pictureFile(QStringLiteral("boom.png"), QSize(10, 10));
    QStringList readable;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        readable << QString::fromLatin1(format).toLower();
    // The png file only tests something if the reader can read png, so the test stops when it
    // cannot.
    ASSERT_TRUE(readable.contains(QStringLiteral("png")));

    FrmBeheerAfbeeldingen* w = window();
    // The Nieuw dialog is answered with the png file and the "..." dialog with a cancel. The
    // recorded requests then hold both filters in that order.
    dialogs.expectOpenFile().choose(png);
    click(w, QStringLiteral("btNieuw"));
    dialogs.expectOpenFile().cancel();
    click(w, QStringLiteral("btSelect"));
    const QList<plat::FileRequest> requests = dialogs.fileRequests();
    ASSERT_EQ(requests.size(), 2);

    // Each dialog's first patterns and their order are what they were; the formats added come after them.
    const struct {
        const char* dialog;
        const char* start;
        QStringList first;
    } cases[] = {
        {"Nieuw", "Afbeeldingen (JPEG, GIF, BMP, ", {"*.bmp", "*.jpg", "*.jpeg", "*.gif"}},
        {"...", "Afbeeldingen|", {"*.bmp", "*.jpg", "*.gif"}},
    };
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(cases[k].dialog);
        // Splitting on '|' must give four parts: the description, its patterns, "Alle bestanden"
        // and "*.*".
        const QStringList parts = requests[k].filter.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 4);
        // For the first dialog the expected start ends in ", " after BMP, so at least one more
        // format must be named there. Here that is the readable png.
        EXPECT_TRUE(requests[k].filter.startsWith(QString::fromLatin1(cases[k].start))) << parts[0].toStdString();
        EXPECT_EQ(parts[2] + "|" + parts[3], "Alle bestanden|*.*");
        const QStringList patterns = parts[1].split(QLatin1Char(';'));
        EXPECT_EQ(patterns.mid(0, cases[k].first.size()), cases[k].first);
        // If a pattern appeared twice, the set built from the patterns would be smaller than the
        // list.
        EXPECT_EQ(QSet<QString>(patterns.cbegin(), patterns.cend()).size(), patterns.size()) << "a pattern twice";
        for (const QString& format : readable)
            EXPECT_TRUE(patterns.contains("*." + format)) << format.toStdString();
        // The dialog shows the PNG file under its picture filter: the patterns in the last parentheses.
        const QString shown = plat::qtNameFilters(requests[k].filter).first();
        // The description of the first filter has parentheses of its own, so the last '(' is
        // searched for, to take the pattern list rather than the format names. chopped(1) drops
        // the closing ')'. QDir::match accepts several patterns separated by spaces or semicolons.
        const QString shownPatterns = shown.mid(shown.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
        EXPECT_TRUE(QDir::match(shownPatterns, QFileInfo(png).fileName())) << shown.toStdString();
    }
    // The first dialog names the formats it lists.
    EXPECT_TRUE(requests[0].filter.contains(QStringLiteral("PNG")));
}

TEST_F(PictureManagement, ANewPictureIsChosenNamedAndStored)
{
    const QString boom = pictureFile(QStringLiteral("boom.jpg"), QSize(800, 600));
    FrmBeheerAfbeeldingen* w = window();
    EXPECT_EQ(w->caption(), "Beheer afbeeldingen");
    expectNewPicture().choose(boom);
    click(w, QStringLiteral("btNieuw"));
    // The existing comment notes the folder is made for the dialog. Its path is the same data path
    // that expectNewPicture passes as the dialog's initial folder.
    EXPECT_TRUE(QFileInfo(plat::dataPath(QStringLiteral("plaatjes"))).isDir()); // made for the dialog
    // "boom.jpg" minus its last four characters gives the proposed name "boom".
    EXPECT_EQ(name(w)->text(), "boom");
    EXPECT_TRUE(w->isEditMode());
    EXPECT_TRUE(w->isNewPicture());
    // In edit mode the picture list is disabled, so the selection cannot change under the entry
    // being edited.
    EXPECT_FALSE(control<QWidget>(w, "lstAfbeeldingen")->isEnabled());
    for (const char* shown : {"btSelect", "btBewaren", "btAnnuleren", "scrSize"})
        EXPECT_TRUE(control<QWidget>(w, shown)->isVisibleTo(w)) << shown;
    EXPECT_FALSE(button(w, "btNieuw")->isEnabled());
    // A new picture starts at a print size of 100.
    EXPECT_EQ(size(w)->text(), "100");
    EXPECT_EQ(w->defaultButton(), button(w, "btBewaren"));
    // The preview: fitted and centred in its box, never enlarged.
    const QSize box = w->previewBox()->contentsRect().size();
    // The expected geometry is the rectangle fitPicture computes for an 800 by 600 picture in the
    // box's contents, with each edge rounded.
    const QRectF fitted = zv::fitPicture(QSizeF(800, 600), box);
    EXPECT_EQ(w->preview()->geometry(),
              QRect(qRound(fitted.x()), qRound(fitted.y()), qRound(fitted.width()), qRound(fitted.height())));

    // The print size goes up with the upper arrow, and stops at 400 and at 1.
    auto* spin = control<QScrollBar>(w, "scrSize");
    // The label shows the negative of the scroll bar's value. It starts at -100, and a step down
    // to -101 shows 101, so stepping toward the upper arrow raises the size.
    spin->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(size(w)->text(), "101");
    spin->setValue(-400);
    // From -400 a further step down would give -401. The value stays at -400, so the size tops out
    // at 400.
    spin->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(size(w)->text(), "400");
    spin->setValue(-1);
    // From -1 a step up would give 0. The value stays at -1, so the smallest size is 1.
    spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(size(w)->text(), "1");
    // A value of -150 sets the print size 150 that is stored below.
    spin->setValue(-150);

    type(control<QPlainTextEdit>(w, "txtOpmerking"), QStringLiteral("een\nboom"));
    click(w, QStringLiteral("btBewaren"));
    EXPECT_FALSE(w->isEditMode());
    EXPECT_EQ(count("Pictures"), 1);
    // The path is stored as the full path chosen in the dialog.
    EXPECT_EQ(scalar("SELECT PicturePath FROM Pictures"), boom);
    EXPECT_EQ(scalar("SELECT PrintSize FROM Pictures"), "150");
    EXPECT_EQ(scalar("SELECT Remark FROM Pictures"), "een\r\nboom");
    // HorSize matches the picture's width of 800 pixels.
    EXPECT_NEAR(scalar("SELECT HorSize FROM Pictures").toDouble(), 800, 0.1);
    EXPECT_EQ(texts(w->list()), (QStringList{"boom"}));
    // After saving, the new picture is selected, and the list and name show it.
    EXPECT_EQ(w->list().currentRow(), 0);
    EXPECT_EQ(size(w)->text(), "150");
    EXPECT_TRUE(button(w, "btZien")->isEnabled());

    // "Zien" shows it at its print size, a click on the preview at its natural size.
    click(w, QStringLiteral("btZien"));
    auto* image = find<common::FrmImage>();
    ASSERT_TRUE(image);
    // At a print size of 150 the 800 by 600 picture becomes 1200 by 900, and at 15 twips per pixel
    // that is 18000 by 13500.
    EXPECT_EQ(image->pictureSizeTwips(), QSize(1200 * 15, 900 * 15));
    w->imgAfbeelding_Click();
    // A click on the preview shows the picture at 800 by 600, that is 12000 by 9000 twips,
    // whatever its print size.
    EXPECT_EQ(image->pictureSizeTwips(), QSize(800 * 15, 600 * 15));
}

TEST_F(PictureManagement, TheProposedNameIsTheFileNameLessItsLastFourCharacters)
{
    struct Case {
        const char* file;
        const char* proposed;
        bool saveable;
    };
    // The proposed name is the file name minus its last four characters, cut to 20. "boom.jpeg"
    // keeps its dot. "ab.j" leaves nothing, so Bewaren is off. The 31-character long name becomes
    // 27 characters, of which the first 20 remain.
    const Case cases[] = {
        {"boom.jpg", "boom", true},
        {"boom.jpeg", "boom.", true},
        {"a.gif", "a", true},
        {"ab.j", "", false}, // four characters or fewer: no name
        {"een-heel-lange-bestandsnaam.png", "een-heel-lange-besta", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case opens a fresh window and unloads it at the end, so no edit mode carries over
        // to the next case.
        FrmBeheerAfbeeldingen* w = window();
        expectNewPicture().choose(pictureFile(QString::fromLatin1(c.file), QSize(10, 10)));
        click(w, QStringLiteral("btNieuw"));
        EXPECT_EQ(name(w)->text(), c.proposed);
        EXPECT_EQ(button(w, "btBewaren")->isEnabled(), c.saveable);
        w->unload();
        plat::pumpEvents();
    }
}

TEST_F(PictureManagement, ANameAnotherEntryHasInAnyCapitalsCannotBeSaved)
{
    picture(QStringLiteral("Boom"), pictureFile(QStringLiteral("b.png"), QSize(10, 10)));
    picture(QStringLiteral("Huis"), pictureFile(QStringLiteral("h.png"), QSize(10, 10)));
    picture(QStringLiteral("STRASSE"), pictureFile(QStringLiteral("s.png"), QSize(10, 10)));
    FrmBeheerAfbeeldingen* w = window();
    expectNewPicture().choose(pictureFile(QStringLiteral("x.png"), QSize(10, 10)));
    click(w, QStringLiteral("btNieuw"));
    name(w)->setText(QStringLiteral("boom"));
    // "boom" equals "Boom" apart from capitals, so Bewaren turns off.
    EXPECT_FALSE(button(w, "btBewaren")->isEnabled());
    name(w)->setText(QStringLiteral("boom "));
    EXPECT_TRUE(button(w, "btBewaren")->isEnabled()); // names are compared as they stand
    // Capitals beyond A-Z count as well: "Straße" is the name "STRASSE" another entry has.
    name(w)->setText(QString::fromUtf8("Straße"));
    EXPECT_FALSE(button(w, "btBewaren")->isEnabled());
    // Annuleren leaves edit mode and clears the proposed name.
    click(w, QStringLiteral("btAnnuleren"));
    EXPECT_FALSE(w->isEditMode());
    EXPECT_EQ(name(w)->text(), "");

    // Changing "Boom" keeps its own name allowed, but not another's.
    w->list().setCurrentRow(w->list().findText(QStringLiteral("Boom")));
    plat::pumpEvents();
    click(w, QStringLiteral("btWijzigen"));
    // When "Boom" is being changed, its own name in other capitals still counts as free.
    name(w)->setText(QStringLiteral("BOOM"));
    EXPECT_TRUE(button(w, "btBewaren")->isEnabled());
    name(w)->setText(QStringLiteral("huis"));
    // "huis" is "Huis" in other capitals, and that name belongs to another entry.
    EXPECT_FALSE(button(w, "btBewaren")->isEnabled());
    // Esc closes the whole window, also in edit mode, and stores nothing.
    QTest::keyClick(w, Qt::Key_Escape);
    plat::pumpEvents();
    EXPECT_EQ(find<FrmBeheerAfbeeldingen>(), nullptr);
    // After Escape the entry is still stored under "Boom", so the name typed was never saved.
    EXPECT_EQ(count("Pictures", "PictureName = 'Boom'"), 1);
}

TEST_F(PictureManagement, CancellingTheDialogOfNewLeavesNothingSelectedAndNothingToEdit)
{
    picture(QStringLiteral("Boom"), pictureFile(QStringLiteral("b.png"), QSize(10, 10)));
    FrmBeheerAfbeeldingen* w = window();
    // An entry is selected first, to show that cancelling the Nieuw dialog clears the selection.
    w->list().setCurrentRow(0);
    plat::pumpEvents();
    expectNewPicture().cancel();
    click(w, QStringLiteral("btNieuw"));
    EXPECT_FALSE(w->isEditMode());
    EXPECT_EQ(w->list().currentRow(), -1);
    EXPECT_EQ(name(w)->text(), "");
    EXPECT_FALSE(button(w, "btWijzigen")->isEnabled());
    EXPECT_FALSE(button(w, "btVerwijderen")->isEnabled());
    EXPECT_FALSE(control<QWidget>(w, "btSelect")->isVisibleTo(w));
    EXPECT_TRUE(button(w, "btZien")->isEnabled()); // keeps its state, on the file held last
    // The path held is still that of "Boom", the entry selected before Nieuw was clicked.
    EXPECT_EQ(w->heldPath(), folders.data() + QStringLiteral("/b.png"));
}

TEST_F(PictureManagement, DeletingAPictureThatAQuestionUsesIsRefusedAnUnusedOneLeavesItsFile)
{
    const qint32 t = topic(QStringLiteral("T"));
    const qint32 g = group(QStringLiteral("G"));
    const QString usedFile = pictureFile(QStringLiteral("gebruikt.png"), QSize(10, 10));
    const QString freeFile = pictureFile(QStringLiteral("vrij.png"), QSize(10, 10));
    const qint32 used = picture(QStringLiteral("Gebruikt"), usedFile);
    picture(QStringLiteral("Vrij"), freeFile);
    // The question refers to the "Gebruikt" picture, which makes its deletion be refused.
    zv::Question q = closedQuestion(QStringLiteral("v"), {{QStringLiteral("a"), true}}, {t}, {{g, 1}});
    q.HasPictures = true;
    q.Pictures = {used};
    question(q);

    FrmBeheerAfbeeldingen* w = window();
    w->list().setCurrentRow(w->list().findText(QStringLiteral("Gebruikt")));
    plat::pumpEvents();
    // The message of the refused deletion is registered and answered with OK. The count staying at
    // 2 confirms the refusal.
    expect(QStringLiteral("Beheer"), 2, QStringLiteral("Zolvano"), plat::Buttons::Ok, plat::Icon::Information);
    click(w, QStringLiteral("btVerwijderen"));
    EXPECT_EQ(count("Pictures"), 2);

    w->list().setCurrentRow(w->list().findText(QStringLiteral("Vrij")));
    plat::pumpEvents();
    click(w, QStringLiteral("btVerwijderen"));
    EXPECT_EQ(count("Pictures"), 1);
    // Deleting the entry removes only the database row. The picture file stays on disk.
    EXPECT_TRUE(QFileInfo::exists(freeFile));
    EXPECT_EQ(texts(w->list()), (QStringList{"Gebruikt"}));
    // With nothing selected, the name, the size, the preview and the commands that need an entry
    // are all cleared or turned off.
    EXPECT_EQ(name(w)->text(), "");
    EXPECT_EQ(size(w)->text(), "");
    EXPECT_FALSE(w->preview()->isVisible());
    for (const char* off : {"btWijzigen", "btVerwijderen", "btZien"})
        EXPECT_FALSE(button(w, off)->isEnabled()) << off;
}

TEST_F(PictureManagement, ASaveTheBankRefusesKeepsTheEntryInEditMode)
{
    FrmBeheerAfbeeldingen* w = window();
    expectNewPicture().choose(pictureFile(QStringLiteral("kaart.png"), QSize(30, 20)));
    click(w, QStringLiteral("btNieuw"));
    failInsertsInto(QStringLiteral("Pictures"));
    expectStoreFailure();
    click(w, QStringLiteral("btBewaren"));
    dialogs.verifyAllAnswered();
    // After the refusal the window stays in edit mode on the new picture, keeping its proposed
    // name, and nothing is stored.
    EXPECT_TRUE(w->isEditMode());
    EXPECT_TRUE(w->isNewPicture());
    EXPECT_EQ(name(w)->text(), "kaart");
    EXPECT_EQ(count("Pictures"), 0);

    // A deletion refused: the entry stays, shown and chosen.
    exec("DROP TRIGGER FailPictures");
    picture(QStringLiteral("Blijft"), pictureFile(QStringLiteral("blijft.png"), QSize(10, 10)));
    failDeletesFrom(QStringLiteral("Pictures"));
    w->unload(); // the list is read when the window loads
    plat::pumpEvents();
    w = window();
    // Row 0 is "Blijft", whose deletion will now be refused.
    w->list().setCurrentRow(0);
    plat::pumpEvents();
    expectStoreFailure();
    click(w, QStringLiteral("btVerwijderen"));
    dialogs.verifyAllAnswered();
    EXPECT_EQ(texts(w->list()), (QStringList{"Blijft"}));
    // The refused entry stays in the list and remains selected, with its name shown.
    EXPECT_EQ(name(w)->text(), "Blijft");
    EXPECT_EQ(count("Pictures"), 1);
}

TEST_F(PictureManagement, AFileThatIsNoPictureOrIsMissingShowsTheEmptyPicture)
{
    // One file holds text under a .jpg name and the other is empty. Neither can be read as a
    // picture.
    const QString text = folders.writeFile(QStringLiteral("data/geen.jpg"), "dit is geen plaatje");
    const QString empty = folders.writeFile(QStringLiteral("data/leeg.gif"), "");
    for (const QString& file : {text, empty}) {
        FrmBeheerAfbeeldingen* w = window();
        expectNewPicture().choose(file);
        click(w, QStringLiteral("btNieuw"));
        // Both files show the empty picture, 200 by 100, while the path held is still the file
        // chosen.
        EXPECT_EQ(w->preview()->pixmap().size(), QSize(200, 100));
        EXPECT_EQ(w->heldPath(), file);
        click(w, QStringLiteral("btBewaren")); // stored with the empty picture's size
        w->unload();
        plat::pumpEvents();
    }
    // HorSize between 199 and 201 for both rows means each entry was stored with the empty
    // picture's width of 200.
    EXPECT_EQ(count("Pictures", "HorSize > 199 AND HorSize < 201"), 2);

    // "..." replaces the file of an entry; the dialog starts at the file held.
    FrmBeheerAfbeeldingen* w = window();
    w->list().setCurrentRow(0);
    plat::pumpEvents();
    click(w, QStringLiteral("btWijzigen"));
    const QString real = pictureFile(QStringLiteral("echt.png"), QSize(40, 30));
    // The "..." dialog must get the replacement filter, start at the entry's current file and use
    // bmp as the default extension.
    dialogs.expectOpenFile()
        .filter(replacedPictureFilter())
        .fileName(w->heldPath())
        .defaultExt(QStringLiteral("bmp"))
        .choose(real);
    click(w, QStringLiteral("btSelect"));
    EXPECT_TRUE(w->isEditMode());
    EXPECT_FALSE(w->isNewPicture());
    click(w, QStringLiteral("btBewaren"));
    // Replacing the file changes the existing entry, so the count stays at 2 and no new row is
    // added.
    EXPECT_EQ(count("Pictures"), 2);
    EXPECT_EQ(count("Pictures", QStringLiteral("PicturePath = '%1'").arg(real)), 1);
}
