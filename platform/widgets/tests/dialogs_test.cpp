/*
 * Tests the dialog layer in three groups. The pure helpers translate classic filter strings, strip
 * foundry names from font families, add default extensions, pick escape answers and clamp font
 * sizes. ScopedScriptedDialogs installs itself as plat::dialogs(), answers boxes in scripted order
 * and records each box it is shown. It turns an unscripted, mismatched or leftover box into a
 * nonfatal test failure. The real QtDialogService is driven through whenModal, whose handler acts
 * on the next modal dialog of a given type while the service's blocking call waits. Size checks
 * run after settle(), so layout work posted while the dialog was being shown has been handled.
 */
#include "platform/core/translations.h"
#include "platform/testsupport/controls.h"
#include "platform/testsupport/qt_printers.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/widgets/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using plat::Answer;
using plat::Buttons;
using plat::Icon;
using plat::test::ScopedScriptedDialogs;
using plat::test::ScriptedDialogs;

// ---- Helpers of the service -------------------------------------------------------------------------------

TEST(DialogHelpers, ClassicFiltersBecomeQtNameFilters)
{
    // Each "description|pattern" pair becomes "description (pattern)", "*.*" becomes "*",
    // semicolons between patterns become spaces, a trailing description without a pattern is
    // dropped, and an empty filter gives no filters.
    EXPECT_EQ(plat::qtNameFilters("Databank|*.kwb|Alle bestanden|*.*"),
              QStringList({"Databank (*.kwb)", "Alle bestanden (*)"}));
    EXPECT_EQ(plat::qtNameFilters("Afbeeldingen|*.bmp;*.jpg;*.gif"), QStringList({"Afbeeldingen (*.bmp *.jpg *.gif)"}));
    EXPECT_EQ(plat::qtNameFilters("Programma|*.exe|Zonder patroon"), QStringList({"Programma (*.exe)"}));
    EXPECT_TRUE(plat::qtNameFilters("").isEmpty());
}

TEST(DialogHelpers, AFontFamilyLosesTheFoundryTheToolkitListsItWith)
{
    // Only a bracketed foundry at the end is removed, spaces included, as in "[URW ]". A name that
    // is nothing but brackets, or has brackets in its middle, is kept whole.
    const std::pair<const char*, const char*> cases[] = {
        {"Nimbus Roman [urw]", "Nimbus Roman"},
        {"Nimbus Sans [URW ]", "Nimbus Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"Arial", "Arial"},
        {"", ""},
        {"[urw]", "[urw]"},               // nothing but a foundry: left as it is
        {"Naam [x] Vet", "Naam [x] Vet"}, // brackets inside the name
    };
    for (const auto& [family, expected] : cases)
        EXPECT_EQ(plat::fontFamilyName(family), QString::fromLatin1(expected)) << family;
}

TEST(DialogHelpers, DefaultExtensionOnlyWhenTheNameHasNone)
{
    // A leading dot on the extension is not doubled, a dot in a folder name does not count as an
    // extension, an existing extension is kept, and an empty extension adds nothing.
    EXPECT_EQ(plat::withDefaultExtension("/tmp/a/bank", "kwb"), "/tmp/a/bank.kwb");
    EXPECT_EQ(plat::withDefaultExtension("/tmp/a/bank", ".kwb"), "/tmp/a/bank.kwb");
    EXPECT_EQ(plat::withDefaultExtension("/tmp/a/bank.mdb", "kwb"), "/tmp/a/bank.mdb");
    EXPECT_EQ(plat::withDefaultExtension("/tmp/a.b/bank", "kwb"), "/tmp/a.b/bank.kwb");
    EXPECT_EQ(plat::withDefaultExtension("/tmp/a/bank", ""), "/tmp/a/bank");
}

TEST(DialogHelpers, EscapeAnswerAndFontClamp)
{
    // The answer that Escape stands for: in these cases Ok for a lone Ok, No for Yes/No, Cancel
    // when Cancel is offered, and Abort for Abort/Retry/Ignore.
    EXPECT_EQ(plat::escapeAnswer(Buttons::Ok), Answer::Ok);
    EXPECT_EQ(plat::escapeAnswer(Buttons::YesNo), Answer::No);
    EXPECT_EQ(plat::escapeAnswer(Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(plat::escapeAnswer(Buttons::AbortRetryIgnore), Answer::Abort);
    plat::FontRequest r;
    r.minSize = 8;
    r.maxSize = 24;
    // Sizes outside minSize..maxSize move to the nearer bound; a fractional size inside the range
    // is kept as it is.
    EXPECT_EQ(plat::clampFontSize(6, r), 8);
    EXPECT_EQ(plat::clampFontSize(30, r), 24);
    EXPECT_EQ(plat::clampFontSize(11.5, r), 11.5);
    // With both bounds at zero there is no range, and 72 passes unchanged.
    r.minSize = r.maxSize = 0;
    EXPECT_EQ(plat::clampFontSize(72, r), 72);
}

// ---- The scripted double ----------------------------------------------------------------------------------

TEST(ScriptedDialogs, AnswersFromTheScriptAndRecordsEveryBox)
{
    // Each expectation is matched in the order it was scripted; the builder calls narrow what the
    // next box must look like and set what it returns.
    ScopedScriptedDialogs dlg;
    dlg.expectMessage("Bewaren?")
        .title("Bewaar vraag")
        .buttons(Buttons::YesNo)
        .icon(Icon::Question)
        .answer(Answer::Yes);
    // textContains matches part of the text, and with no answer scripted the box is expected to
    // return Ok.
    dlg.expectMessage().textContains("klaar");
    // The script chooses a path without an extension, and openFile applies the request's
    // defaultExt to it, giving "/data/bank.kwb".
    dlg.expectOpenFile().title("Open").choose("/data/bank");
    dlg.expectSaveFile().cancel();
    dlg.expectColor().initial(0x00FFFFFF).choose(0x000000FF);
    QFont big("DejaVu Sans", 40);
    big.setUnderline(true);
    // Scripted at 40 points and underlined. The request allows 8..20 points with effects off, so
    // the result comes back at 20 points and without underline.
    dlg.expectFont().choose(big);

    EXPECT_EQ(plat::dialogs().message("Bewaren?", "Bewaar vraag", Buttons::YesNo, Icon::Question), Answer::Yes);
    EXPECT_EQ(plat::dialogs().message("Backup is klaar", "Zolvano"), Answer::Ok);

    plat::FileRequest open;
    open.title = "Open";
    open.defaultExt = "kwb";
    const plat::FileResult opened = plat::dialogs().openFile(open);
    EXPECT_EQ(opened.error, 0);
    EXPECT_EQ(opened.path, "/data/bank.kwb");
    EXPECT_EQ(plat::dialogs().saveFile({}).error, plat::err::Cancel);

    const plat::ColorResult colour = plat::dialogs().chooseColor({"", 0x00FFFFFF});
    EXPECT_EQ(colour.error, 0);
    EXPECT_EQ(colour.color, 0x000000FFu);

    plat::FontRequest fr;
    fr.minSize = 8;
    fr.maxSize = 20;
    fr.effects = false;
    const plat::FontResult font = plat::dialogs().chooseFont(fr);
    EXPECT_EQ(font.error, 0);
    EXPECT_EQ(font.font.pointSizeF(), 20);
    EXPECT_FALSE(font.font.underline());

    // pending() is 0 once every scripted entry has been used. all() holds 2 messages, 2 file
    // requests, a colour and a font, which makes 6.
    EXPECT_EQ(dlg.pending(), 0);
    ASSERT_EQ(dlg.messages().size(), 2);
    EXPECT_EQ(dlg.messages()[0].icon, Icon::Question);
    EXPECT_EQ(dlg.messageTexts(), QStringList({"Bewaren?", "Backup is klaar"}));
    EXPECT_EQ(dlg.fileRequests().size(), 2);
    EXPECT_EQ(dlg.all().size(), 6);
}

TEST(ScriptedDialogs, FailuresOfTheDialogAreValues)
{
    ScopedScriptedDialogs dlg;
    // fail() makes the dialog report an error number instead of a choice.
    dlg.expectSaveFile().fail(plat::err::PathNotFound);
    dlg.expectColor().fail(plat::err::OutOfMemory);
    const plat::FileResult r = plat::dialogs().saveFile({});
    EXPECT_EQ(r.error, plat::err::PathNotFound);
    EXPECT_TRUE(r.path.isEmpty());
    const plat::ColorResult c = plat::dialogs().chooseColor({"", 0x123456});
    EXPECT_EQ(c.error, plat::err::OutOfMemory);
    // A failed colour dialog hands back the request's initial colour unchanged.
    EXPECT_EQ(c.color, 0x123456u);
}

TEST(ScriptedDialogs, AnUnexpectedBoxFailsTheTestWithItsTextAndGetsASafeAnswer)
{
    ScopedScriptedDialogs dlg;
    Answer answer = Answer::None;
    // The unscripted box raises a nonfatal failure containing its text, and still returns an
    // answer: No for a Yes/No box.
    EXPECT_NONFATAL_FAILURE(
        answer = plat::dialogs().message("Vraag verwijderen?", "Zolvano", Buttons::YesNo, Icon::Question),
        "Vraag verwijderen?");
    EXPECT_EQ(answer, Answer::No);
    ASSERT_EQ(dlg.all().size(), 1);
    // scripted is false for a recorded box that no script entry answered.
    EXPECT_FALSE(dlg.all()[0].scripted);

    plat::FileResult file;
    // An unscripted file dialog fails the test and reports Cancel.
    EXPECT_NONFATAL_FAILURE(file = plat::dialogs().openFile({}), "open-file dialog");
    EXPECT_EQ(file.error, plat::err::Cancel);
}

TEST(ScriptedDialogs, ADifferentBoxThanScriptedFailsTheTest)
{
    ScopedScriptedDialogs dlg;
    dlg.expectOpenFile().choose("/x");
    // The mismatch fails the test but leaves the open-file entry in place, so the next openFile
    // still gets "/x".
    EXPECT_NONFATAL_FAILURE(plat::dialogs().message("Iets anders", "T"), "expects a open-file dialog next");
    EXPECT_EQ(dlg.pending(), 1); // the open-file entry waits for its dialog
    EXPECT_EQ(plat::dialogs().openFile({}).path, "/x");

    dlg.expectMessage("Goed").title("Titel").icon(Icon::Critical).answer(Answer::Ok);
    // A wrong text is reported with the shown text in quotes, and a wrong icon names both icons.
    // An answer that is not among the box's buttons (Ok only by default) fails as well.
    EXPECT_NONFATAL_FAILURE(plat::dialogs().message("Fout", "Titel", Buttons::Ok, Icon::Critical), "\"Fout\"");
    dlg.expectMessage().title("Titel").icon(Icon::Critical);
    EXPECT_NONFATAL_FAILURE(plat::dialogs().message("Fout", "Titel", Buttons::Ok, Icon::Information),
                            "icon is Information, expected Critical");
    dlg.expectMessage().answer(Answer::Yes);
    EXPECT_NONFATAL_FAILURE(plat::dialogs().message("Fout", "Titel"), "answer Yes is not a button");
}

TEST(ScriptedDialogs, LeftoverScriptFailsTheTest)
{
    // Destroying a ScriptedDialogs that still holds entries fails the test and describes each box
    // never shown.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.expectMessage("Nooit getoond");
        },
        "Scripted dialog never shown: message box \"Nooit getoond\"");
}

TEST(ScriptedDialogs, InstallerRestoresThePreviousService)
{
    // Scoped installers nest like a stack: each one restores the service that was current before
    // it. Outside all of them, plat::dialogs() is a QtDialogService.
    plat::DialogService* before = &plat::dialogs();
    {
        ScopedScriptedDialogs outer;
        EXPECT_EQ(&plat::dialogs(), &outer);
        {
            ScopedScriptedDialogs inner;
            EXPECT_EQ(&plat::dialogs(), &inner);
        }
        EXPECT_EQ(&plat::dialogs(), &outer);
    }
    EXPECT_EQ(&plat::dialogs(), before);
    EXPECT_NE(dynamic_cast<plat::QtDialogService*>(before), nullptr);
}

// ---- The Qt service, driven for real ----------------------------------------------------------------------

using plat::test::whenModal;

namespace {

// Lets a shown dialog handle what it posted to itself while it was shown (a layout request resizes a message box
// again), so a test reads the size its user sees.
void settle()
{
    // Several rounds are used, since handling posted events can post further ones before the size
    // settles.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A request for a database file: `title`, `filter`, `folder` and `fileName` as given, extension "kwb".
plat::FileRequest kwbRequest(const QString& title, const QString& filter, const QString& folder,
                             const QString& fileName)
{
    plat::FileRequest r;
    r.title = title;
    r.filter = filter;
    r.initialFolder = folder;
    r.fileName = fileName;
    r.defaultExt = "kwb";
    return r;
}

// The least width a box needs for `title`: the title in a bold window font, and beside it the frame's icon and three
// buttons, each at least as wide as a line of text is high.
int titleRoom(const QString& title)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // One line height each for the frame's icon and its three buttons, beside the bold title. For
    // example, a 200 px title in a font 16 px high needs 200 + 4 × 16 = 264 px.
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

} // namespace

TEST(QtDialogs, MessageBoxShowsPlainTextWithLineBreaksAndReturnsThePressedButton)
{
    plat::QtDialogService service;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        format = box->textFormat();
        icon = box->icon();
        title = box->windowTitle();
        // The default button is the one named by the last argument of message(), here No.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    const Answer a =
        service.message("Eerste <b>regel</b>\r\nTweede", "Zolvano", Buttons::YesNo, Icon::Exclamation, Answer::No);
    EXPECT_EQ(a, Answer::Yes);
    EXPECT_EQ(shown, "Eerste <b>regel</b>\nTweede");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(title, "Zolvano");

    // Closing the box without a button, as Escape does, answers Cancel when Cancel is among the
    // buttons.
    whenModal<QMessageBox>([](QMessageBox* box) { box->reject(); });
    EXPECT_EQ(service.message("Weg?", "T", Buttons::YesNoCancel, Icon::Question), Answer::Cancel);
}

TEST(QtDialogs, AMessageBoxIsWideEnoughForItsTitleAndItsFirstLine)
{
    // The window manager draws the title in its own, often bold, font beside the frame's icon and buttons; the
    // first line of the text stays whole on its line.
    struct Case {
        QString title;
        QString text;
    };
    const Case cases[] = {
        {"ZV Database Update Tool", "Deze database is up to date."},
        {"Merabel", "U kunt geen leerlingen en groepen beheren als u toetsen en/of scores beheert.\r\n"
                    "Sluit deze andere schermen eerst af."},
        {"Een titel die veel langer is dan de korte tekst eronder", "Kort."},
    };
    plat::QtDialogService service;
    for (const Case& c : cases) {
        int boxWidth = 0, labelWidth = 0;
        QFont labelFont;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            // Sizes are read only after settle(), because the box may resize itself once more
            // after it is shown.
            settle();
            boxWidth = box->width();
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            labelWidth = label->contentsRect().width();
            labelFont = label->font();
            box->accept();
        });
        service.message(c.text, c.title, Buttons::Ok, Icon::Information);
        EXPECT_GE(boxWidth, titleRoom(c.title)) << c.title.toStdString();
        // Laid out at the label's width, as the label lays out its text, the first line stays one line.
        const QString firstLine = c.text.section("\r\n", 0, 0);
        const QFontMetrics text(labelFont);
        // A wrapped bounding height equal to one line height means the label's width did not force
        // a break in the first line.
        EXPECT_EQ(text.boundingRect(QRect(0, 0, labelWidth, 10000), Qt::TextWordWrap, firstLine).height(),
                  text.height())
            << firstLine.toStdString();
    }

    // A first line wider than the screen allows breaks, and the box with all of its text stays on the screen.
    const QString endless = QString("lang ").repeated(200).trimmed();
    whenModal<QMessageBox>([&](QMessageBox* box) {
        settle();
        const int screen = box->screen()->availableGeometry().width();
        EXPECT_LE(box->width(), screen);
        const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->geometry().right(), box->width());
        // The label is at least as high as its wrapped text needs at its width, so no line is cut
        // off at the bottom.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        box->accept();
    });
    service.message(endless, "Merabel", Buttons::Ok, Icon::Information);
}

TEST(QtDialogs, EveryLineOfAMessageShowsWholeWhateverItsFirstLine)
{
    // A short first line above a long one (the welcome of a first start), a long title above a short text, a
    // long first line: the label shows all of its text, broken where it must be, never cut off at its right edge.
    const QString longLine = "U start het programma voor de eerste keer. In het volgende venster geeft u de naam en "
                             "de map op voor uw eigen vragendatabank.";
    const std::pair<QString, QString> cases[] = {
        {"Zolvano", "Welkom bij Zolvano!\r\n\r\n" + longLine},
        {"Een titel die veel langer is dan de korte tekst eronder", "Kort.\r\n" + longLine},
        {"Zolvano", longLine + "\r\nKort."},
    };
    plat::QtDialogService service;
    for (const auto& [title, text] : cases) {
        // text is a structured binding, which a lambda could not capture before C++20, so it is
        // captured through an init-capture.
        whenModal<QMessageBox>([&, &text = text](QMessageBox* box) {
            settle();
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            const QRect room = label->contentsRect();
            const QFontMetrics metrics(label->font());
            const QString shown = QString(text).replace("\r\n", "\n");
            // The text is measured with wrapping only when the label itself wraps, so the check
            // follows the label's own layout.
            const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
            // A very large height leaves the width alone to decide where lines break.
            const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, shown);
            // The needed width and height must both fit inside the label's contents rectangle,
            // otherwise part of a line is hidden.
            EXPECT_LE(needed.width(), room.width()) << shown.toStdString();
            EXPECT_LE(needed.height(), room.height()) << shown.toStdString();
            EXPECT_LE(label->geometry().right(), box->width());
            box->accept();
        });
        service.message(text, title, Buttons::Ok, Icon::Information);
    }
}

// The toolkit's own question under a save dialog (the file exists: replace it?) carries the dialog's title, and is
// as wide as the program's own message boxes are for it.
TEST(QtDialogs, TheQuestionWhetherToReplaceAFileShowsTheWholeTitle)
{
    QTemporaryDir dir;
    QFile existing(QDir(dir.path()).filePath("mijnbank.kwb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    plat::QtDialogService service;
    plat::FileRequest r =
        kwbRequest("Geef naam voor lege databank", "ZV Gegevensbestanden|*.kwb", dir.path(), "mijnbank");
    // The file exists and confirmOverwrite is set, so accepting the save dialog makes the toolkit
    // ask whether to replace it.
    r.confirmOverwrite = true;
    QString title;
    int boxWidth = 0;
    // whenModal calls nest: the inner handler is armed before accept() opens the replace question,
    // and it answers Yes so saveFile completes.
    whenModal<QFileDialog>([&](QFileDialog* d) {
        whenModal<QMessageBox>([&](QMessageBox* box) {
            settle();
            title = box->windowTitle();
            boxWidth = box->width();
            box->button(QMessageBox::Yes)->click();
        });
        static_cast<QDialog*>(d)->accept();
    });
    const plat::FileResult chosen = service.saveFile(r);
    EXPECT_EQ(chosen.error, 0);
    // The replace question carries the request's title, and its width is held to the same
    // titleRoom rule as the program's own boxes.
    EXPECT_EQ(title, r.title);
    EXPECT_GE(boxWidth, titleRoom(r.title));
}

TEST(QtDialogs, SaveDialogAddsTheDefaultExtensionAndCancelIsTheCancelNumber)
{
    QTemporaryDir dir;
    plat::QtDialogService service;
    const plat::FileRequest r =
        kwbRequest("Backup databank", "Databank|*.kwb|Alle bestanden|*.*", dir.path(), "backup");
    QStringList filters;
    QString title;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        title = d->windowTitle();
        // The dialog is expected to be Qt's own widget-based dialog, not a native one.
        EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
        static_cast<QDialog*>(d)->accept();
    });
    const plat::FileResult saved = service.saveFile(r);
    EXPECT_EQ(saved.error, 0);
    // The name "backup" accepted in the temporary folder gains the default extension "kwb".
    EXPECT_EQ(saved.path, QDir(dir.path()).filePath("backup.kwb"));
    EXPECT_EQ(filters, QStringList({"Databank (*.kwb)", "Alle bestanden (*)"}));
    EXPECT_EQ(title, "Backup databank");

    // A rejected file dialog, here through openFile with the same request, gives err::Cancel and
    // an empty path.
    whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    const plat::FileResult cancelled = service.openFile(r);
    EXPECT_EQ(cancelled.error, plat::err::Cancel);
    EXPECT_TRUE(cancelled.path.isEmpty());
}

TEST(QtDialogs, AStartFolderThatCannotExistGivesTheHomeFolderAndEveryColumnIsReadable)
{
    // The working folder and the home folder differ; the start folder lies under a file, so it cannot be made.
    QTemporaryDir work;
    QTemporaryDir home;
    const QString previousWork = QDir::currentPath();
    const QByteArray previousHome = qgetenv("HOME");
    // The working folder and HOME are pointed at two separate temporary folders, so the test can
    // tell which one the dialog falls back to.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    qputenv("HOME", QFile::encodeName(home.path()));
    // A file named "Database" means the start folder "Database/Backup" can neither exist nor be
    // created.
    QFile blocker(home.filePath("Database"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString longName = "Backup_aardrijkskunde_2026.kwb";
    QFile file(home.filePath(longName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    plat::QtDialogService service;
    plat::FileRequest r;
    r.title = "Selecteer databank";
    r.filter = "ZV Gegevensbestanden|*.kwb|Alle bestanden|*.*";
    r.initialFolder = home.filePath("Database/Backup");
    QString folder;
    QSize size;
    QSize room;
    int nameWidth = 0;
    int nameNeeds = 0;
    int columnsWidth = 0;
    int viewWidth = 0;
    QStringList cutCaptions;
    whenModal<QFileDialog>([&](QFileDialog* d) {
        folder = d->directory().absolutePath();
        size = d->size();
        room = d->screen()->availableGeometry().size();
        auto* view = d->findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        QHeaderView* header = view->header();
        nameWidth = header->sectionSize(0);
        // The name column must hold the long file name, its icon and a small allowance beside
        // them.
        nameNeeds = view->fontMetrics().horizontalAdvance(longName) + view->iconSize().width() + 8;
        columnsWidth = header->length();
        viewWidth = view->viewport()->width();
        for (int section = 0; section < header->count(); ++section) {
            const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
            // A visible column narrower than its caption's advance counts as cut off.
            if (!header->isSectionHidden(section) &&
                header->sectionSize(section) < header->fontMetrics().horizontalAdvance(caption))
                cutCaptions << caption;
        }
        d->reject();
    });
    const plat::FileResult result = service.openFile(r);
    // The working folder and HOME are restored as soon as the dialog has closed.
    QDir::setCurrent(previousWork);
    qputenv("HOME", previousHome);

    EXPECT_EQ(result.error, plat::err::Cancel);
    // With the start folder impossible, the dialog opens in the home folder, not in the working
    // folder.
    EXPECT_EQ(folder, QDir(home.path()).absolutePath());
    // At least 840 × 520 px, or nine tenths of the available screen when that is smaller; on a
    // screen 800 px wide, 800 × 9 / 10 = 720.
    EXPECT_GE(size.width(), std::min(840, room.width() * 9 / 10));
    EXPECT_GE(size.height(), std::min(520, room.height() * 9 / 10));
    EXPECT_GE(nameWidth, nameNeeds);
    // All columns together must fit in the viewport, with none beyond the right edge.
    EXPECT_LE(columnsWidth, viewWidth) << "a column lies beyond the right edge";
    EXPECT_TRUE(cutCaptions.isEmpty()) << cutCaptions.join(", ").toStdString();
}

TEST(QtDialogs, ColourAndFontDialogs)
{
    plat::QtDialogService service;
    QColor initial;
    whenModal<QColorDialog>([&](QColorDialog* d) {
        initial = d->currentColor();
        d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        d->accept();
    });
    // The colour number holds red in its lowest byte: 0x00332211 opens the dialog at red 0x11,
    // green 0x22, blue 0x33. The same colour, chosen again, comes back as the same number.
    const plat::ColorResult c = service.chooseColor({"Kleur", 0x00332211});
    EXPECT_EQ(initial, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(c.error, 0);
    EXPECT_EQ(c.color, 0x00332211u);

    whenModal<QColorDialog>([](QColorDialog* d) { d->reject(); });
    EXPECT_EQ(service.chooseColor({"Kleur", 0x00FF0000}).error, plat::err::Cancel);

    plat::FontRequest fr;
    fr.initial = QFont("DejaVu Sans", 10);
    fr.minSize = 8;
    fr.maxSize = 12;
    whenModal<QFontDialog>([](QFontDialog* d) {
        QFont f = d->currentFont();
        f.setPointSize(30);
        d->setCurrentFont(f);
        d->accept();
    });
    // The 30 points set in the dialog lie above the request's 8..12 range and come back as 12.
    const plat::FontResult f = service.chooseFont(fr);
    EXPECT_EQ(f.error, 0);
    EXPECT_EQ(f.font.pointSizeF(), 12);
}

TEST(QtDialogs, TheFontDialogOffersOnlyTheSizesOfTheRequestsRange)
{
    plat::QtDialogService service;
    plat::FontRequest fr;
    fr.initial = QFont("DejaVu Sans", 10);
    fr.minSize = 6;
    fr.maxSize = 24;
    QStringList offered, offeredForSerif;
    QString chosenForSerif, sizeAtEnd;
    QString typed72;
    bool okFor2 = true, okFor20 = false;
    whenModal<QFontDialog>([&](QFontDialog* d) {
        // "sizeList" and "sizeEdit" are the object names of the size list and size box inside
        // QFontDialog.
        auto* sizes = d->findChild<QListView*>("sizeList");
        auto* sizeBox = d->findChild<QLineEdit*>("sizeEdit");
        QPushButton* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        if (!sizes || !sizeBox) {
            ADD_FAILURE() << "the size list or the size box is not found";
            d->reject();
            return;
        }
        const auto shown = [sizes] {
            QStringList texts;
            for (int row = 0; row < sizes->model()->rowCount(); ++row)
                texts << sizes->model()->index(row, 0).data().toString();
            return texts;
        };
        offered = shown();
        // Another family fills the list anew; its entry stays chosen.
        d->setCurrentFont(QFont("DejaVu Serif", 12));
        QCoreApplication::processEvents();
        offeredForSerif = shown();
        chosenForSerif = sizes->currentIndex().data().toString();
        // The last entry is the largest size of the range.
        sizes->setFocus();
        // End moves to the last entry, which must be the top of the range, 24.
        QTest::keyClick(sizes, Qt::Key_End);
        sizeAtEnd = sizeBox->text();
        // A size beyond the range cannot be typed; the beginning of one within it cannot be confirmed yet.
        sizeBox->selectAll();
        QTest::keyClicks(sizeBox, "72");
        typed72 = sizeBox->text();
        sizeBox->selectAll();
        // "2" is below the minimum of 6 but may begin 20, so it is accepted as text while OK stays
        // disabled; adding "0" makes 20 and enables OK.
        QTest::keyClicks(sizeBox, "2");
        okFor2 = ok->isEnabled();
        QTest::keyClicks(sizeBox, "0");
        okFor20 = ok->isEnabled();
        ok->click();
    });
    const plat::FontResult f = service.chooseFont(fr);
    // The standard sizes limited to the range 6..24.
    const QStringList standard = {"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24"};
    EXPECT_EQ(offered, standard);
    EXPECT_EQ(offeredForSerif, standard);
    EXPECT_EQ(chosenForSerif, "12");
    EXPECT_EQ(sizeAtEnd, "24");
    EXPECT_EQ(typed72, "7");
    EXPECT_FALSE(okFor2);
    EXPECT_TRUE(okFor20);
    EXPECT_EQ(f.error, 0);
    EXPECT_EQ(f.font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.font.pointSizeF(), 20);

    // Sizes taken out before the chosen one leave that one chosen.
    fr.minSize = 8;
    fr.maxSize = 12;
    QString chosen;
    whenModal<QFontDialog>([&](QFontDialog* d) {
        QCoreApplication::processEvents();
        if (auto* sizes = d->findChild<QListView*>("sizeList")) {
            offered.clear();
            for (int row = 0; row < sizes->model()->rowCount(); ++row)
                offered << sizes->model()->index(row, 0).data().toString();
            chosen = sizes->currentIndex().data().toString();
        }
        d->accept();
    });
    EXPECT_EQ(service.chooseFont(fr).font.pointSizeF(), 10);
    EXPECT_EQ(offered, QStringList({"8", "9", "10", "11", "12"}));
    EXPECT_EQ(chosen, "10");
}

TEST(QtDialogs, TheFontDialogReturnsTheFamilyWithoutItsFoundry)
{
    plat::QtDialogService service;
    plat::FontRequest fr;
    fr.initial = QFont("DejaVu Sans", 10);
    whenModal<QFontDialog>([](QFontDialog* d) {
        // The family name carries a foundry in brackets, as the toolkit lists it.
        d->setCurrentFont(QFont("Nimbus Roman [urw]", 12));
        d->accept();
    });
    const plat::FontResult f = service.chooseFont(fr);
    EXPECT_EQ(f.error, 0);
    EXPECT_EQ(f.font.family(), QStringLiteral("Nimbus Roman"));
    // Reading the name back chooses that font again (the toolkit names the one it chose with its foundry).
    EXPECT_EQ(plat::fontFamilyName(QFontInfo(f.font).family()), QStringLiteral("Nimbus Roman"));
}

// Clicks the entry `text` in whichever list of the font dialog holds it (a family or a style), as a user does.
bool clickEntry(QFontDialog* d, const QString& text)
{
    // The lists are searched for an exact match in the display role of the first column. The first
    // list holding the entry has it scrolled into view and clicked at its centre with the mouse,
    // so the dialog reacts as it would to a user.
    for (QListView* list : d->findChildren<QListView*>()) {
        const QModelIndexList found =
            list->model() ? list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly)
                          : QModelIndexList();
        if (found.isEmpty())
            continue;
        list->scrollTo(found.constFirst());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.constFirst()).center());
        QCoreApplication::processEvents();
        return true;
    }
    ADD_FAILURE() << "no list of the font dialog holds " << text.toStdString();
    return false;
}

// The font dialog shows the look of the font asked for, and another family clicked keeps the slant and weight of
// the style shown. The toolkit finds a style by its name only (at the start by the name it gives the font's look in
// the program's language), and in a family that names its styles otherwise ("Book" beside "Normaal") it took the
// first style the font system lists for it, often an oblique or a bold one; "OK" then gave that.
TEST(QtDialogs, TheFontDialogKeepsTheSlantAndWeightAskedForAcrossFamilies)
{
    // The Dutch translations are loaded, so the dialog names styles in the program's language,
    // which is the case the comment above describes.
    ASSERT_TRUE(plat::installDutchTranslations(*QCoreApplication::instance()));
    struct Case {
        const char* from;
        bool slanted; // italic or oblique
        QFont::Weight weight;
        const char* to; // the family clicked, or null for none
    };
    const Case cases[] = {
        {"DejaVu Sans", false, QFont::Normal, nullptr},
        {"DejaVu Serif", false, QFont::Bold, nullptr},
        {"DejaVu Sans Mono", true, QFont::Normal, nullptr},
        {"Sans Serif", false, QFont::Normal, "DejaVu Sans"},
        {"Sans Serif", false, QFont::Normal, "DejaVu Serif"},
        {"Sans Serif", false, QFont::Normal, "DejaVu Sans Mono"},
        {"DejaVu Sans", false, QFont::Bold, "DejaVu Serif"},
        {"DejaVu Serif", true, QFont::Normal, "DejaVu Sans"},
        {"DejaVu Sans", true, QFont::Bold, "DejaVu Sans Mono"},
    };
    plat::QtDialogService service;
    for (const Case& c : cases) {
        const std::string what = std::string(c.from) + " -> " + (c.to ? c.to : "(none)");
        plat::FontRequest fr;
        // The initial font sets family, 10 points, weight and italic; the dialog must show that
        // look, or keep it after the family click.
        fr.initial = QFont(c.from, 10, c.weight, c.slanted);
        QString style;
        whenModal<QFontDialog>([&](QFontDialog* d) {
            if (c.to && !clickEntry(d, c.to)) {
                d->reject();
                return;
            }
            // The style name is read before accept(), while the dialog still shows the style it
            // picked.
            style = d->currentFont().styleName();
            d->accept();
        });
        const plat::FontResult f = service.chooseFont(fr);
        EXPECT_EQ(f.font.family(), c.to ? c.to : c.from) << what;
        EXPECT_EQ(f.font.italic(), c.slanted) << what;
        // The weight may lie up to 50 away from the one asked for.
        EXPECT_NEAR(f.font.weight(), c.weight, 50) << what;
        // A condensed style in the dialog counts as a wrong pick, even when the family, slant and
        // weight are right.
        EXPECT_FALSE(style.contains("Condensed")) << what << ": " << style.toStdString();
    }

    // A style the user clicks is the look kept from then on.
    plat::FontRequest fr;
    fr.initial = QFont("DejaVu Sans", 10);
    whenModal<QFontDialog>([&](QFontDialog* d) {
        // The family is clicked only if the style click succeeded, so the clicked "Bold Oblique"
        // must carry over to "DejaVu Serif".
        if (clickEntry(d, "Bold Oblique"))
            clickEntry(d, "DejaVu Serif");
        d->accept();
    });
    const plat::FontResult f = service.chooseFont(fr);
    EXPECT_EQ(f.font.family(), "DejaVu Serif");
    EXPECT_TRUE(f.font.italic());
    EXPECT_EQ(f.font.weight(), QFont::Bold);
}
