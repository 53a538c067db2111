/*
 * Tests of ZV's main window: its menus, which window commands are on, the window list, and
 * choosing, making and backing up the question bank, with exit last. MainWindowTest starts ZV on a
 * freshly made bank; each test then queues the answers to every dialog and message it expects
 * (expectMain, expectQuestion, dialogs.expect…) and only then triggers a menu item, because the
 * handlers show their boxes while the trigger runs. Checks afterwards read the session,
 * CurrentDatabase, the caches and zv.ini on disk. RealSaveDialog and saveOverExisting let one test
 * go through the toolkit's own save dialog, and OpenFailureTest maps each open result to its
 * message.
 */
#include "common/window_helpers.h"
#include "composer/store/caches.h"
#include "composer/store/exam_store.h"
#include "platform/core/files.h"
#include "platform/testsupport/controls.h"
#include "platform/testsupport/database_checks.h"
#include "platform/testsupport/interrupted_writers.h"
#include "platform/testsupport/menus.h"
#include "zv_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace zv::test {
namespace {

class MainWindowTest : public ZvTest {
protected:
    void SetUp() override
    {
        ZvTest::SetUp();
        // An empty path means the bank could not be made; the assert stops before ZV starts on
        // nothing.
        bank = newBank();
        ASSERT_FALSE(bank.isEmpty());
        window = startWith(bank);
    }

    // The action's handler runs inside trigger(), so every scripted answer it needs must already
    // be queued.
    void click(const QString& item)
    {
        QAction* action = window->menuAction(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
    }

    // A second bank file whose Version row or content is set by statements.
    QString bankWith(const QString& name, const QStringList& statements)
    {
        const QString path = newBank(name);
        plat::dao::Database db;
        // Each statement must return 0; a failure is reported but the path is still returned.
        EXPECT_EQ(db.open(path), 0);
        for (const QString& sql : statements)
            EXPECT_EQ(db.executeSql(sql), 0);
        return path;
    }

    QString bank;
    FrmZV* window = nullptr;
};

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAccessLettersAndTags)
{
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles << action->text();
    // The top-level menus in their order on the menu bar.
    EXPECT_EQ(titles, QStringList({"&Bestand", "&Databank", "&Selectie", "&Toets", "&Algemeen"}));
    const QList<QPair<QString, QString>> items{{"menuSelecteerDatabank", "&Selecteer databank"},
                                               {"menuBackupDatabank", "&Maak backup"},
                                               {"menuNieuweDatabank", "M&aak lege databank"},
                                               {"menuEinde", "&Einde"},
                                               {"menuNieuweVraag", "&Nieuwe vraag"},
                                               {"menuBeheerOnderwerpen", "B&eheer onderwerpen"},
                                               {"menuBeheerGroepen", "&Beheer groepen"},
                                               {"menuBeheerAfbeeldingen", "Be&heer afbeeldingen"},
                                               {"menuNieuweSelectie", "&Nieuwe selectie"},
                                               {"menuSelectieOverzicht", "&Overzicht"},
                                               {"menuDefinitie", "&Eigenschappen"},
                                               {"menuHandmatig", "&Handmatig"},
                                               {"menuSamenstellen", "&Samenstellen"},
                                               {"menuNieuwToetsOntwerp", "&Nieuw toetsontwerp"},
                                               {"menuMaakToets", "&Maak toets"},
                                               {"menuBeheerProfielen", "&Beheer toetsprofielen"},
                                               {"menuToetsOverzicht", "&Overzicht toetsen"},
                                               {"menuInformatie", "&Informatie"},
                                               {"menuOpties", "&Opties"},
                                               {"menuSchermen", "A&ctieve schermen"}};
    for (const auto& [name, caption] : items) {
        QAction* action = window->menuAction(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action->text(), caption) << name.toStdString();
    }
    // The tags of three items, read through plat::tag.
    EXPECT_EQ(plat::tag(window->menuAction("menuSchermen")), "menu");
    EXPECT_EQ(plat::tag(window->menuAction("menuNieuweDatabank")), "menuBestand");
    EXPECT_EQ(plat::tag(window->menuAction("menuHandmatig")), "menuNieuweSelectie");
}

TEST_F(MainWindowTest, WindowCommandsWorkOnlyForWindowsThatExist)
{
    // With no window registered for them, Opties and Nieuwe vraag stay off; Selecteer databank
    // does not depend on one.
    window->updateWindowCommands();
    EXPECT_FALSE(window->menuAction("menuOpties")->isEnabled());
    EXPECT_FALSE(window->menuAction("menuNieuweVraag")->isEnabled());
    EXPECT_TRUE(window->menuAction("menuSelecteerDatabank")->isEnabled());

    // Registering a factory for the window is enough for its item to be turned on at the next
    // update.
    plat::registerWindow("frmOpties", [] { return new TestForm("frmOpties"); });
    window->updateWindowCommands();
    ASSERT_TRUE(window->menuAction("menuOpties")->isEnabled());
    click("menuOpties");
    // The lookup matches the upper-case name too, so names are compared without regard to case.
    EXPECT_TRUE(common::IsFormLoaded("FRMOPTIES"));
    click("menuOpties");
    // A second click while the window is open makes no second copy.
    EXPECT_EQ(plat::windows().loadedNames(), QStringList({"frmOpties"}));

    // The window list names the open child windows.
    window->windowListMenu()->aboutToShow();
    ASSERT_EQ(window->windowListMenu()->actions().size(), 1);
    EXPECT_EQ(window->windowListMenu()->actions().first()->text(), "frmOpties");
}

TEST_F(MainWindowTest, NewQuestionWhileTheEditorIsOpenSaysSo)
{
    plat::registerWindow("frmVraag", [] { return new TestForm("frmVraag"); });
    window->updateWindowCommands();
    click("menuNieuweVraag");
    ASSERT_TRUE(common::IsFormLoaded("frmVraag"));
    plat::registerWindow("frmOpties", [] { return new TestForm("frmOpties"); });
    plat::showWindow("frmOpties");
    // A second "Nieuwe vraag" while the editor is open must show message Vraag 1, titled Zolvano,
    // with OK and an exclamation icon.
    expect("Vraag", 1, "Zolvano", plat::Buttons::Ok, plat::Icon::Exclamation);
    click("menuNieuweVraag");
    // No second editor is made; the count of loaded windows stays at three.
    EXPECT_EQ(plat::loadedCount(), 3);
    // The open editor comes forward.
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), plat::findWindow("frmVraag")->subWindow());
}

TEST_F(MainWindowTest, RightClickOnTheFrameShowsTheWindowListAndTheInformationWindowStaysCentred)
{
    plat::registerWindow("frmOpties", [] { return new TestForm("frmOpties"); });
    plat::showWindow("frmOpties");
    QWidget* client = window->mdiArea()->viewport();
    QMenu* list = window->windowListMenu();
    plat::test::checkRightClickShowsWindowList(client, list, "frmOpties");

    // The information window has no caption: the list leaves it out rather than show an empty entry.
    plat::registerWindow("frmInfo", [] {
        auto* form = new TestForm("frmInfo");
        form->setCaption(QString());
        return form;
    });
    QWidget* info = plat::showWindow("frmInfo")->outerWindow();
    list->aboutToShow();
    ASSERT_EQ(list->actions().size(), 1);
    EXPECT_EQ(list->actions().first()->text(), "frmOpties");
    // The odd growth of 101 by 61 pixels checks that the centring rounds the same way as integer
    // division.
    window->resize(window->width() + 101, window->height() + 61);
    QCoreApplication::processEvents();
    // Centred in the client area: for example, a client 801 pixels wide and an information window
    // 400 wide give x = (801 - 400) / 2 = 200.
    EXPECT_EQ(info->x(), (client->width() - info->width()) / 2);
    EXPECT_EQ(info->y(), (client->height() - info->height()) / 2);
}

TEST_F(MainWindowTest, TheWindowListStaysUsableAfterItWasOpenedWithoutWindows)
{
    QMenu* algemeen = window->menuAction("menuAlgemeen")->menu();
    // The helper opens the list while no window exists, then makes one with the given step and
    // checks that the list still names it.
    plat::test::checkWindowListSurvivesBeingEmpty(
        algemeen, window->windowListMenu(), window->mdiArea()->viewport(),
        [] {
            plat::registerWindow("frmOpties", [] { return new TestForm("frmOpties"); });
            plat::showWindow("frmOpties");
        },
        "frmOpties");

    // The last window closed: the item is off again.
    plat::unloadWindow("frmOpties");
    plat::test::openMenu(algemeen);
    // With the last child window closed, "Actieve schermen" is off again.
    EXPECT_FALSE(window->menuAction("menuSchermen")->isEnabled());
    plat::test::closeMenus();
}

TEST_F(MainWindowTest, DatabaseChoiceWaitsForOtherWindowsAndLongOperations)
{
    plat::registerWindow("frmOpties", [] { return new TestForm("frmOpties"); });
    plat::showWindow("frmOpties");
    // While another window is open, choosing a database is refused with message 4, and the current
    // bank stays open.
    expectMain(4, plat::Icon::Exclamation);
    click("menuSelecteerDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    plat::unloadWindow("frmOpties");

    {
        // During a long operation all three database commands are refused with the same message.
        plat::BusyScope busy;
        expectMain(4, plat::Icon::Exclamation);
        click("menuSelecteerDatabank");
        expectMain(4, plat::Icon::Exclamation);
        click("menuNieuweDatabank");
        expectMain(4, plat::Icon::Exclamation);
        click("menuBackupDatabank");
    }
    EXPECT_TRUE(CurrentDatabase().isOpen());

    // While the start logo is on screen its window does not count.
    plat::registerWindow("frmLogo", [] { return new TestForm("frmLogo"); });
    plat::showWindow("frmLogo");
    // With the logo showing, its window does not block the choice. The dialog opens; it is
    // cancelled, and the previous bank is reopened (message 6).
    zv::session().LogoShowing = true;
    dialogs.expectOpenFile().cancel();
    expectMain(6, plat::Icon::Information, common::MessageFill::file(bank));
    click("menuSelecteerDatabank");
}

TEST_F(MainWindowTest, CancelledChoiceReopensThePreviousBankAndReloadsItsCaches)
{
    ASSERT_EQ(CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
    ASSERT_EQ(CurrentDatabase().executeSql("INSERT INTO TestProfiles (ProfileName) VALUES ('Examen')"), 0);
    // The profile setting is read again at the reload, not kept from the start.
    writeIni("[Data]\nDB=\n[Default]\nProfile=Examen\n");
    // The dialog starts in the bank's folder, with the bank's own file name filled in.
    dialogs.expectOpenFile().fileName("bank.kwb").initialFolder(folders.data() + "/Database").cancel();
    expectMain(6, plat::Icon::Information, common::MessageFill::file(bank));
    click("menuSelecteerDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(zv::session().DatabasePath, bank);
    // The reopened bank is written back to zv.ini as its DB.
    EXPECT_EQ(ini("Data", "DB"), bank);
    EXPECT_EQ(TopicCache.size(), 1);
    EXPECT_EQ(CurrentProfile.ProfileName, "Examen");
}

// Each case offers a file that cannot be used as a bank. Its message comes, both follow-up
// questions are answered No, and the dialog opens again with the refused name filled in, where a
// good bank is chosen.
TEST_F(MainWindowTest, EveryRefusedFileIsToldAndTheUserChoosesAgain)
{
    const QString text = folders.writeFile("data/Database/tekst.kwb", "geen databank\n");
    const QString empty = folders.writeFile("data/Database/leeg.kwb", "");
    const QString mr = bankWith("mr.kwb", {"UPDATE Version SET Program = 'Merabel', Version = '1.3'"});
    const QString old = bankWith("oud.kwb", {"UPDATE Version SET Version = '2.2'"});
    const QString missing = folders.data() + "/Database/weg.kwb";
    const QString folder = folders.data() + "/Database/map.kwb";
    QDir().mkpath(folder);
    // A path through a file, as if it were a folder, and a name longer than the file system takes.
    const QString underFile = text + "/bank.kwb";
    const QString tooLong = folders.data() + "/Database/" + QString(300, 'x') + ".kwb";
    const QString good = newBank("goed.kwb");

    struct Case {
        QString path;
        int message;
        common::MessageFill fill;
        plat::Icon icon;
    };
    const QList<Case> cases{
        {text, 13, common::MessageFill::error(plat::err::UnrecognisedDatabaseFormat), plat::Icon::Information},
        {empty, 13, common::MessageFill::error(plat::err::UnrecognisedDatabaseFormat), plat::Icon::Information},
        {mr, 19, {}, plat::Icon::Exclamation},
        {old, 19, {}, plat::Icon::Exclamation},
        {missing, 7, common::MessageFill::file(missing), plat::Icon::Information},
        {folder, 7, common::MessageFill::file(folder), plat::Icon::Information},
        {underFile, 8, common::MessageFill::file(underFile), plat::Icon::Information},
        {tooLong, 8, common::MessageFill::file(tooLong), plat::Icon::Information},
    };
    for (const Case& c : cases) {
        const QByteArray before = fileHash(c.path);
        dialogs.expectOpenFile().choose(c.path);
        expectMain(c.message, c.icon, c.fill);
        expectQuestion(14, plat::Answer::No);
        expectQuestion(16, plat::Answer::No);
        dialogs.expectOpenFile().fileName(plat::FileNamePart(c.path)).choose(good);
        expectMain(6, plat::Icon::Information, common::MessageFill::file(good));
        click("menuSelecteerDatabank");
        EXPECT_EQ(zv::session().DatabasePath, good) << c.path.toStdString();
        EXPECT_TRUE(CurrentDatabase().isOpen());
        // A refused file is never changed; for the missing file the hash is that of a file that
        // does not exist, before and after.
        EXPECT_EQ(fileHash(c.path), before) << c.path.toStdString();
        EXPECT_EQ(ini("Data", "DB"), good);
        // Checks that each scripted answer was used before the next case queues its own.
        dialogs.verifyAllAnswered();
    }
    // Refusing the missing file does not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(MainWindowTest, FailingFileDialogIsToldOnceAndThePreviousBankComesBack)
{
    dialogs.expectOpenFile().fail(plat::err::BadFileNameOrNumber);
    // A failing file dialog gives message 3 once, with the error filled in, and the previous bank
    // is open again.
    expectMain(3, plat::Icon::Critical, common::MessageFill::error(plat::err::BadFileNameOrNumber));
    click("menuSelecteerDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(zv::session().DatabasePath, bank);
}

TEST_F(MainWindowTest, FailingDialogAfterANewBankBringsBackThePreviousBankWithItsCaches)
{
    ASSERT_EQ(CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
    // Loads the bank's caches, so the test can show that they come back after the failed choice.
    window->GebruikDB();
    ASSERT_EQ(TopicCache.size(), 1);
    const QString missing = folders.data() + "/Database/weg.kwb";
    const QString made = folders.data() + "/Database/nieuw.kwb";
    dialogs.expectOpenFile().choose(missing);
    expectMain(7, plat::Icon::Information, common::MessageFill::file(missing));
    // The missing file is told (7); question 14 is answered Yes, which leads to a save dialog
    // where a new bank is made. Question 15 is answered No, and the next open dialog fails (3).
    expectQuestion(14, plat::Answer::Yes);
    dialogs.expectSaveFile().choose(made);
    expectQuestion(15, plat::Answer::No);
    dialogs.expectOpenFile().fail(plat::err::BadFileNameOrNumber);
    expectMain(3, plat::Icon::Critical, common::MessageFill::error(plat::err::BadFileNameOrNumber));
    click("menuSelecteerDatabank");
    // The bank just made stays on disk, but the previous bank and its one cached topic are back in
    // use.
    EXPECT_TRUE(QFileInfo::exists(made));
    EXPECT_EQ(zv::session().DatabasePath, bank);
    EXPECT_EQ(CurrentDatabase().path(), bank);
    EXPECT_EQ(TopicCache.size(), 1);
}

TEST_F(MainWindowTest, NewEmptyBankTakenIntoUseOrLeftOnDisk)
{
    const QString first = folders.data() + "/Database/eerste.kwb";
    dialogs.expectSaveFile().title("Geef naam voor lege databank").choose(first);
    // Answering No to question 5 leaves the new bank on disk; the current bank and zv.ini are
    // unchanged.
    expectQuestion(5, plat::Answer::No, common::MessageFill::file(first));
    click("menuNieuweDatabank");
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(zv::session().DatabasePath, bank);
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(ini("Data", "DB"), bank);

    const QString second = folders.data() + "/Database/tweede.kwb";
    dialogs.expectSaveFile().choose(second);
    expectQuestion(5, plat::Answer::Yes, common::MessageFill::file(second));
    // Answering Yes takes the new bank into use, tells so with message 6 and writes it to zv.ini.
    expectMain(6, plat::Icon::Information, common::MessageFill::file(second));
    click("menuNieuweDatabank");
    EXPECT_EQ(zv::session().DatabasePath, second);
    EXPECT_EQ(CurrentDatabase().path(), second);
    EXPECT_EQ(ini("Data", "DB"), second);

    // Another window open: the new bank is made but not taken into use.
    const QString third = folders.data() + "/Database/derde.kwb";
    plat::registerWindow("frmOpties", [] { return new TestForm("frmOpties"); });
    plat::showWindow("frmOpties");
    dialogs.expectSaveFile().choose(third);
    expectQuestion(5, plat::Answer::Yes, common::MessageFill::file(third));
    // With another window open, taking the bank into use is refused with message 4, after the file
    // has been made.
    expectMain(4, plat::Icon::Exclamation);
    click("menuNieuweDatabank");
    EXPECT_TRUE(QFileInfo::exists(third));
    EXPECT_EQ(zv::session().DatabasePath, second);
}

// The file dialogs of the toolkit for saving, the test's script for everything else.
class RealSaveDialog : public plat::DialogService {
public:
    // Only a reference to the scripted service is kept; it must outlive this object.
    explicit RealSaveDialog(plat::DialogService& scripted) : m_scripted(scripted) {}
    plat::Answer showMessage(const plat::MessageRequest& r) override { return m_scripted.showMessage(r); }
    plat::FileResult openFile(const plat::FileRequest& r) override { return m_scripted.openFile(r); }
    // Saving alone goes to the toolkit's real dialog, through a new QtDialogService each call.
    plat::FileResult saveFile(const plat::FileRequest& r) override { return plat::QtDialogService().saveFile(r); }
    plat::ColorResult chooseColor(const plat::ColorRequest& r) override { return m_scripted.chooseColor(r); }
    plat::FontResult chooseFont(const plat::FontRequest& r) override { return m_scripted.chooseFont(r); }

private:
    plat::DialogService& m_scripted;
};

// In the save dialog: names `file` and saves; the dialog asks before it replaces the file, the question is
// answered `answer`; the dialog, still open after a No, is cancelled then. Returns where the question's text goes.
// Everything happens while the dialog is open: nothing is left behind to act on a dialog of a later test.
std::shared_ptr<QString> saveOverExisting(const QString& file, QMessageBox::StandardButton answer)
{
    // Shared so that the text the nested callback writes stays reachable after this function
    // returns; the lambdas capture it by value.
    auto asked = std::make_shared<QString>();
    // Registers a callback for when a modal file dialog appears, which happens later, during the
    // test's click.
    plat::test::whenModal<QFileDialog>([=](QFileDialog* dialog) {
        // Registered from inside the file dialog's callback, so that it answers the replace
        // question that accept() raises.
        plat::test::whenModal<QMessageBox>([=](QMessageBox* box) {
            *asked = box->text();
            box->button(answer)->click();
        });
        // Typed as the user types it: selectFile() leaves the name box alone while it has the focus.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        static_cast<QDialog*>(dialog)->accept(); // what its Save button does; the question is answered inside
        // After a No the dialog is still open; rejecting it lets the click's handler return.
        if (dialog->isVisible())
            dialog->reject();
    });
    return asked;
}

TEST_F(MainWindowTest, NewEmptyBankAsksBeforeItReplacesAnExistingFile)
{
    const QString other = newBank("ander.kwb");
    {
        plat::dao::Database db;
        ASSERT_EQ(db.open(other, plat::dao::OpenMode::ReadWrite), 0);
        ASSERT_EQ(db.executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
    }
    const QByteArray before = fileHash(other);
    RealSaveDialog real(dialogs);
    // For the rest of the test, saves go through the real dialog and everything else through the
    // script.
    const plat::ScopedDialogService useReal(real);

    // No: the bank stays as it was and nothing else happens.
    std::shared_ptr<QString> asked = saveOverExisting(other, QMessageBox::No);
    click("menuNieuweDatabank");
    // The replace question names the file.
    EXPECT_TRUE(asked->contains("ander.kwb")) << asked->toStdString();
    EXPECT_EQ(fileHash(other), before);
    EXPECT_EQ(zv::session().DatabasePath, bank);
    EXPECT_TRUE(CurrentDatabase().isOpen());

    // Yes: the file becomes an empty bank, and only then comes the question whether to use it.
    asked = saveOverExisting(other, QMessageBox::Yes);
    expectQuestion(5, plat::Answer::No, common::MessageFill::file(other));
    click("menuNieuweDatabank");
    EXPECT_FALSE(asked->isEmpty());
    EXPECT_NE(fileHash(other), before);
    // After Yes, the replaced file is byte for byte the template zv.dll.
    EXPECT_EQ(fileHash(other), fileHash(plat::test::templateFile("zv.dll")));
    EXPECT_EQ(zv::session().DatabasePath, bank);
}

TEST_F(MainWindowTest, NewEmptyBankOverTheCurrentOneEmptiesItInPlace)
{
    ASSERT_EQ(CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
    // Choosing the current bank itself: no question 5 is expected, and the bank is emptied in
    // place and stays open.
    dialogs.expectSaveFile().choose(bank);
    click("menuNieuweDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(topicCount(), 0);
    EXPECT_EQ(zv::session().DatabasePath, bank);
}

TEST_F(MainWindowTest, PathsThatDifferInCaseAreDifferentFiles)
{
    ASSERT_EQ(CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
    // Differs from the current bank only in letter case; it is a separate file, and the current
    // bank keeps its topic.
    const QString other = folders.data() + "/Database/BANK.kwb";
    dialogs.expectSaveFile().choose(other);
    expectQuestion(5, plat::Answer::No, common::MessageFill::file(other));
    click("menuNieuweDatabank");
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_EQ(CurrentDatabase().path(), bank);
    EXPECT_EQ(topicCount(), 1);
}

TEST_F(MainWindowTest, FailedTemplateCopyLeavesTheOldBankAsItWas)
{
    ASSERT_EQ(CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
    // The test's own program folder holds no zv.dll here, so the template copy fails with
    // FileNotFound and message 13 is shown, titled "Nieuwe databank".
    useOwnProgramFolder();
    dialogs.expectSaveFile().choose(bank);
    dialogs.expectMessage(common::messageText("Main", 13, common::MessageFill::error(plat::err::FileNotFound)))
        .title("Nieuwe databank")
        .icon(plat::Icon::Critical);
    click("menuNieuweDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(topicCount(), 1);
}

TEST_F(MainWindowTest, NewBankThatCannotBeOpenedIsNotReportedInUse)
{
    // A template that is a database, but no question bank: the copy is made, the bank cannot be taken into use.
    useOwnProgramFolder();
    // A template that is a database but no question bank. The copy is made, but using it gives
    // message 19, the same message an open with NotAQuestionBank gives.
    ASSERT_TRUE(QFile::copy(plat::test::templateFile("mr.dll"), folders.root() + "/program/zv.dll"));
    const QString made = folders.data() + "/Database/nieuw.kwb";
    dialogs.expectSaveFile().choose(made);
    expectQuestion(5, plat::Answer::Yes, common::MessageFill::file(made));
    expectMain(19, plat::Icon::Exclamation);
    click("menuNieuweDatabank");
    EXPECT_EQ(zv::session().DatabasePath, bank);
    EXPECT_EQ(CurrentDatabase().path(), bank);
    EXPECT_EQ(ini("Data", "DB"), bank);
}

TEST_F(MainWindowTest, ATemplateThatIsNoDatabaseIsNotCopied)
{
    useOwnProgramFolder();
    // A template that is plain text is refused with UnrecognisedDatabaseFormat, and no copy is
    // made.
    folders.writeFile("program/zv.dll", "kapot sjabloon");
    const QString made = folders.data() + "/Database/nieuw.kwb";
    dialogs.expectSaveFile().choose(made);
    dialogs
        .expectMessage(
            common::messageText("Main", 13, common::MessageFill::error(plat::err::UnrecognisedDatabaseFormat)))
        .title("Nieuwe databank")
        .icon(plat::Icon::Critical);
    click("menuNieuweDatabank");
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_EQ(zv::session().DatabasePath, bank);
    EXPECT_EQ(CurrentDatabase().path(), bank);
}

TEST_F(MainWindowTest, BackupCopiesTheClosedBankAndReopensIt)
{
    ASSERT_EQ(CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
    const QString target = folders.data() + "/Database/Backup/kopie.kwb";
    // The dialog's title ends with the bank's path in lower case. It opens in the Backup folder,
    // with "Backup_" put before the bank's file name.
    dialogs.expectSaveFile()
        .title("Backup databank " + bank.toLower())
        .initialFolder(folders.data() + "/Database/Backup")
        .fileName("Backup_bank.kwb")
        .choose(target);
    expectMain(2, plat::Icon::Information, common::MessageFill::file(target));
    click("menuBackupDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    // The backup is byte for byte the bank, and the bank is open again afterwards.
    EXPECT_EQ(fileHash(target), fileHash(bank));

    // The bank itself as target is refused; the bank stays open.
    dialogs.expectSaveFile().choose(bank);
    // The bank itself as target gives message 1 with PathFileAccessError.
    dialogs.expectMessage(common::messageText("Main", 1, common::MessageFill::error(plat::err::PathFileAccessError)))
        .title("Backup databank")
        .icon(plat::Icon::Critical);
    click("menuBackupDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(topicCount(), 1);

    // A failing copy leaves the older backup intact, and the failure to reopen is told too.
    const QByteArray older = fileHash(target);
    // With the bank file gone, the copy fails (message 1, FileNotFound) and reopening fails too
    // (message 7).
    QFile::remove(bank);
    dialogs.expectSaveFile().choose(target);
    dialogs.expectMessage(common::messageText("Main", 1, common::MessageFill::error(plat::err::FileNotFound)))
        .title("Backup databank")
        .icon(plat::Icon::Critical);
    expectMain(7, plat::Icon::Information, common::MessageFill::file(bank));
    click("menuBackupDatabank");
    EXPECT_EQ(fileHash(target), older);

    dialogs.expectSaveFile().fail(plat::err::BadFileNameOrNumber);
    dialogs.expectMessage(common::messageText("Main", 3, common::MessageFill::error(plat::err::BadFileNameOrNumber)))
        .title("Backup databank")
        .icon(plat::Icon::Critical);
    // A failing dialog gives message 3; a cancelled one, next, shows nothing.
    click("menuBackupDatabank");
    dialogs.expectSaveFile().cancel();
    click("menuBackupDatabank");
}

// Another SQLite tool wrote to the bank in write-ahead-log mode while ZV had it open, and ended without closing:
// the backup holds its rows too, and is one file.
TEST_F(MainWindowTest, BackupHoldsTheRowsThatAnotherToolLeftInALog)
{
    ASSERT_TRUE(
        plat::test::leaveCommittedRowsInWal(bank, {"INSERT INTO Topics (TopicName) VALUES ('Uit het logboek')"}));
    const QString target = folders.data() + "/Database/Backup/kopie.kwb";
    dialogs.expectSaveFile().choose(target);
    expectMain(2, plat::Icon::Information, common::MessageFill::file(target));
    click("menuBackupDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    // The reopened bank shows the row that was left in the log.
    EXPECT_EQ(topicCount(), 1);
    plat::dao::Database copy;
    ASSERT_EQ(copy.open(target, plat::dao::OpenMode::ReadOnly), 0);
    EXPECT_EQ(plat::test::scalar(copy, "SELECT TopicName FROM Topics"), "Uit het logboek");
    copy.close();
    // The copy passes the helper's single-file check, which returns "ok".
    EXPECT_EQ(plat::test::soundSingleFile(target), "ok");
}

TEST_F(MainWindowTest, FolderChosenAsNewBankOrBackupIsRefusedAndTheBankStays)
{
    ASSERT_EQ(CurrentDatabase().executeSql("INSERT INTO Topics (TopicName) VALUES ('Rekenen')"), 0);
    const QString folder = folders.data() + "/Database/map.kwb";
    QDir().mkpath(folder);
    // A folder chosen as the new bank gives message 13, and as the backup message 1, both with
    // PathFileAccessError; the folder stays empty.
    dialogs.expectSaveFile().choose(folder);
    dialogs.expectMessage(common::messageText("Main", 13, common::MessageFill::error(plat::err::PathFileAccessError)))
        .title("Nieuwe databank")
        .icon(plat::Icon::Critical);
    click("menuNieuweDatabank");
    dialogs.expectSaveFile().choose(folder);
    dialogs.expectMessage(common::messageText("Main", 1, common::MessageFill::error(plat::err::PathFileAccessError)))
        .title("Backup databank")
        .icon(plat::Icon::Critical);
    click("menuBackupDatabank");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(CurrentDatabase().path(), bank);
    EXPECT_EQ(topicCount(), 1);
}

TEST_F(MainWindowTest, EindeAsksTheOpenWindowsFirst)
{
    // A test editor that refuses to close; it counts the close requests it gets.
    plat::registerWindow("frmVraag", [] { return new TestForm("frmVraag", true); });
    auto* editor = static_cast<TestForm*>(plat::showWindow("frmVraag"));
    click("menuEinde");
    EXPECT_EQ(editor->closeRequests, 1);
    // One refusing window stops the exit: no quit, and the database stays open.
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(CurrentDatabase().isOpen());

    editor->refuse = false;
    click("menuEinde");
    EXPECT_FALSE(common::IsFormLoaded("frmVraag"));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(CurrentDatabase().isOpen());
    // The exit writes the bank and First=0 to zv.ini.
    EXPECT_EQ(ini("Data", "DB"), bank);
    EXPECT_EQ(ini("Position", "First"), "0");
}

// No bank is started here; showOpenFailure is called on its own.
class OpenFailureTest : public ZvTest {};

TEST_F(OpenFailureTest, EveryResultHasItsMessage)
{
    zv::session().DatabasePath = "/data/Database/bank.kwb";
    // Built once from the session's path; it is what the messages naming the file expect.
    const common::MessageFill file = common::MessageFill::file(zv::session().DatabasePath);
    struct Case {
        int result;
        int message;
        plat::Icon icon;
        common::MessageFill fill;
    };
    const Case cases[] = {
        {NotAQuestionBank, 19, plat::Icon::Exclamation, {}},
        {plat::err::FileNotFound, 7, plat::Icon::Information, file},
        {plat::err::PathFileAccessError, 7, plat::Icon::Information, file},
        {plat::err::InvalidDatabaseName, 8, plat::Icon::Information, file},
        {plat::err::InvalidPath, 8, plat::Icon::Information, file},
        {plat::err::InvalidFileName, 8, plat::Icon::Information, file},
        {plat::err::DatabaseLockedExclusively, 9, plat::Icon::Information, file},
        {plat::err::DiskReadError, 10, plat::Icon::Information, {}},
        {plat::err::DiskOrNetworkError, 11, plat::Icon::Information, {}},
        {plat::err::CouldNotUseFile, 12, plat::Icon::Information, file},
        {plat::err::UnrecognisedDatabaseFormat, 13, plat::Icon::Information,
         common::MessageFill::error(plat::err::UnrecognisedDatabaseFormat)},
        {plat::err::PathNotFound, 13, plat::Icon::Information, common::MessageFill::error(plat::err::PathNotFound)},
    };
    for (const Case& c : cases) {
        expectMain(c.message, c.icon, c.fill);
        // Each result code must give exactly its own message, and that message must be used before
        // the next case.
        showOpenFailure(c.result);
        dialogs.verifyAllAnswered();
    }
}

} // namespace
} // namespace zv::test
