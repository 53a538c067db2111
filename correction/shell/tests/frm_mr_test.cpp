// MR's main window: menus, the rules that keep the management areas apart, the database commands and the options.
#include "common/frm_info.h"
#include "correction/shell/frm_opties.h"
#include "correction/shell/score_reports.h"
#include "mr_fixture.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/testsupport/database_checks.h"
#include "platform/testsupport/interrupted_writers.h"
#include "platform/testsupport/label_text.h"
#include "platform/testsupport/menus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

namespace mr::test {
namespace {

// Fixture for the main-window tests: each test starts on a fresh, empty klas.kwb with the logo
// gone, and keeps the main window and that database's path for its checks.
class MrMainWindowTest : public MrTest {
protected:
    // Runs the shared start first, so `session()` and the opened database exist before their
    // values are read below.
    void SetUp() override
    {
        MrTest::SetUp();
        window = startOnNewDatabase();
        database = session().DatabasePath;
    }

    // Makes a window name openable by registering a TestForm factory for it, so a command can open
    // it without the real window.
    void registerTestWindow(const QString& name)
    {
        plat::registerWindow(name, [name] { return new TestForm(name); });
        // The enabled state of the window commands follows the registry only when refreshed;
        // without this call a newly registered window would keep its item disabled.
        window->updateWindowCommands();
    }

    QString database;
    FrmMR* window = nullptr;
};

// Checks the visible top-level captions in their order, then each named item's caption with its
// access letter.
TEST_F(MrMainWindowTest, MenusCarryTheirCaptionsAccessLettersAndTags)
{
    QStringList titles;
    // Hidden actions such as the context menu are skipped, so only the four visible menus are
    // compared.
    for (QAction* action : window->menuBar()->actions())
        if (action->isVisible())
            titles << action->text();
    EXPECT_EQ(titles, QStringList({"&Databank", "&Beheer", "&Extra", "&Algemeen"}));
    const QList<QPair<QString, QString>> items{{"menuSelecteerDatabank", "&Selecteer databank"},
                                               {"menuNieuweDatabank", "&Nieuwe databank"},
                                               {"menuBackupDatabank", "&Maak backup"},
                                               {"menuEinde", "&Einde"},
                                               {"menuBeheerGroep", "&Groepen/Leerlingen"},
                                               {"menuBeheerToetsen", "&Toetsen"},
                                               {"menuBeheerScores", "&Scores"},
                                               {"menuBerekenCijfers", "&Cijfers berekenen"},
                                               {"menuInformatie", "&Informatie"},
                                               {"menuOpties", "&Opties"},
                                               {"menuSchermen", "&Actieve schermen"},
                                               {"menuVerplaatsLeerling", "&Verplaatsen naar groep"},
                                               {"menuAfdrukkenResultaten", "&Resultaten"},
                                               {"menuAfdrukkenOverzichten", "&Overzicht ..."},
                                               {"menuAfdrukkenScoreCijfers", "A&lleen cijfers"},
                                               {"menuAfdrukkenTweedeCorrectie", "&Tweede correctie"}};
    for (const auto& [name, caption] : items) {
        QAction* action = window->menuAction(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action->text(), caption) << name.toStdString();
    }
    // The context menu exists but is hidden; its caption is only a marker.
    EXPECT_FALSE(window->menuAction("menuContext")->isVisible());
    EXPECT_EQ(window->menuAction("menuContext")->text(), "<Context>");
    EXPECT_EQ(window->menuAction("menuAfdrukken")->text(), "Afdrukken");
    // The tag records which menu an item belongs to, e.g. menuSchermen sits under menuAlgemeen.
    EXPECT_EQ(plat::tag(window->menuAction("menuSchermen")), "menuAlgemeen");
    EXPECT_EQ(plat::tag(window->menuAction("menuVerplaatsLeerling")), "menuLeerling");
    // The move-to-group menu starts with exactly one marker entry, "<groep>".
    ASSERT_EQ(window->menuVerplaatsGroepCount(), 1);
    EXPECT_EQ(window->menuVerplaatsGroep(0)->text(), "<groep>");
}

// An item is enabled only when its window has been registered; the score and grade commands start
// disabled.
TEST_F(MrMainWindowTest, WindowsThatAreNotRegisteredYetHaveTheirItemsDisabled)
{
    EXPECT_TRUE(window->menuAction("menuBeheerGroep")->isEnabled());
    EXPECT_TRUE(window->menuAction("menuBeheerToetsen")->isEnabled());
    EXPECT_TRUE(window->menuAction("menuOpties")->isEnabled());
    EXPECT_FALSE(window->menuAction("menuBeheerScores")->isEnabled());
    EXPECT_FALSE(window->menuAction("menuBerekenCijfers")->isEnabled());
    registerTestWindow("frmBeheerScores");
    // After registering frmBeheerScores and refreshing, its item becomes enabled.
    EXPECT_TRUE(window->menuAction("menuBeheerScores")->isEnabled());
}

// Three areas are checked: groups (frmBeheer), tests (frmBeheerToetsen, frmBewerkToets) and scores
// (frmBewerkScore). A command from another area is refused; one from the same area, or with
// frmInfo open, goes ahead.
TEST_F(MrMainWindowTest, TheThreeManagementAreasNeverStandOpenTogether)
{
    // The score windows are registered as test forms so the score command can open them in the
    // allowed cases.
    for (const char* name : {"frmBeheerScores", "frmBewerkScore"})
        registerTestWindow(name);
    // kLB is a CR LF pair, so each refusal ends with the close-first sentence on its own line.
    const QString closeFirst = kLB + "Sluit deze andere schermen eerst af.";
    const QString groups = "U kunt geen leerlingen en groepen beheren als u toetsen en/of scores beheert." + closeFirst;
    const QString tests = "U kunt geen toetsen beheren als u leerlingen, groepen en/of scores beheert." + closeFirst;
    const QString scores = "U kunt geen scores beheren als u leerlingen, groepen en/of toetsen beheert." + closeFirst;
    struct Case {
        const char* open;
        const char* command;
        QString refusal; // empty: allowed
    };
    // Each refusal case pairs an open window with a command from a different area; the last three
    // pair a window with its own area or with frmInfo, which belongs to none.
    const Case cases[] = {
        {"frmBewerkScore", "menuBeheerGroep", groups},  {"frmBeheerToetsen", "menuBeheerGroep", groups},
        {"frmBewerkToets", "menuBeheerGroep", groups},  {"frmBeheer", "menuBeheerToetsen", tests},
        {"frmBewerkScore", "menuBeheerToetsen", tests}, {"frmBewerkToets", "menuBeheerScores", scores},
        {"frmBeheer", "menuBeheerScores", scores},      {"frmBewerkToets", "menuBeheerToetsen", QString()},
        {"frmBeheer", "menuBeheerGroep", QString()},    {"frmInfo", "menuBeheerScores", QString()},
    };
    // Each case starts with no windows loaded, because the previous pass unloads them all.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open) + " then " + c.command);
        plat::showWindow(c.open);
        ASSERT_TRUE(plat::IsFormLoaded(c.open));
        // Snapshot of the loaded windows, to show that a refused command opens nothing.
        const QStringList before = plat::windows().loadedNames();
        // The message is scripted before the click, so the scripted dialogs answer the box the
        // command raises.
        if (!c.refusal.isEmpty())
            expectMessage(c.refusal, plat::Icon::Information);
        click(c.command);
        // Fails the case if a scripted refusal was never shown.
        dialogs.verifyAllAnswered();
        // An allowed command must add a window. With frmBeheer open, menuBeheerGroep only has to
        // keep the count, e.g. 2 names before still passes at 2; in every other case the count
        // must grow.
        if (c.refusal.isEmpty())
            EXPECT_GT(plat::windows().loadedNames().size(), before.size() - (QString(c.open) == "frmBeheer" ? 1 : 0));
        else
            EXPECT_EQ(plat::windows().loadedNames(), before);
        // Unloading everything and settling lets queued activations run, so they cannot leak into
        // the next case.
        for (const QString& name : plat::windows().loadedNames())
            plat::unloadWindow(name);
        settle();
    }
}

// While another window is open the choice is refused with a warning and the current database stays
// open. The info window showing the logo does not count as another window.
TEST_F(MrMainWindowTest, ChoosingADatabaseNeedsTheOtherWindowsClosedTheLogoApart)
{
    const QString refusal =
        "Alle schermen moeten gesloten zijn voordat u een" + kLB + "nieuwe databank kunt selecteren.";
    plat::showWindow("frmBeheer");
    expectMessage(refusal, plat::Icon::Exclamation);
    click("menuSelecteerDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    plat::unloadWindow("frmBeheer");

    // The logo may still stand: the choice goes on, and cancelling opens the database of before again.
    plat::form<common::FrmInfo>("frmInfo")->ShowLogo();
    ASSERT_TRUE(session().LogoShowing);
    // The dialog must propose klas.kwb in the data folder; cancelling it must change nothing.
    dialogs.expectOpenFile().fileName("klas.kwb").initialFolder(dataFolder()).cancel();
    // Keeps the ini text so the test can show that a cancelled choice writes nothing back.
    const QString iniBefore = folders.readFile("config/mr.ini");
    click("menuSelecteerDatabank");
    EXPECT_EQ(session().DatabasePath, database);
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(folders.readFile("config/mr.ini"), iniBefore);
}

// A valid choice updates the session, the [Data] DB key of mr.ini and the open database, and is
// announced with the full path.
TEST_F(MrMainWindowTest, AChosenDatabaseIsCheckedWrittenAndAnnounced)
{
    const QString other = newDatabase("ander.kwb");
    dialogs.expectOpenFile().choose(other);
    expectMessage("De volgende databank is vanaf nu in gebruik:" + kLB + kLB + other, plat::Icon::Information);
    click("menuSelecteerDatabank");
    EXPECT_EQ(session().DatabasePath, other);
    EXPECT_EQ(ini("Data", "DB"), other);
    EXPECT_EQ(CurrentDatabase().path(), other);
}

// Every refused file brings the open dialog back, so the expectations are queued in the order the
// files are tried, and a final cancel ends the loop.
TEST_F(MrMainWindowTest, FilesThatCannotBeOpenedAreToldAndTheChoiceComesAgain)
{
    const QString missing = dataFolder() + "/weg.kwb";
    const QString text = folders.writeFile("data/Data/tekst.kwb", "geen databank");
    const QString folder = dataFolder() + "/map.kwb";
    // A folder named like a database counts as a missing database, just as a missing file does.
    QDir().mkpath(folder);
    dialogs.expectOpenFile().choose(missing);
    expectMessage("De databank " + missing + " is niet aanwezig.", plat::Icon::Information);
    dialogs.expectOpenFile().choose(folder);
    expectMessage("De databank " + folder + " is niet aanwezig.", plat::Icon::Information);
    // A path through a file, as if it were a folder, and a name longer than the file system takes.
    for (const QString& invalid : {text + "/bank.kwb", dataFolder() + "/" + QString(300, 'x') + ".kwb"}) {
        dialogs.expectOpenFile().choose(invalid);
        expectMessage(invalid + " is geen geldige bestandsnaam.", plat::Icon::Information);
    }
    // A plain text file passes the name checks but is refused by the store, which gives two
    // messages in turn.
    dialogs.expectOpenFile().choose(text);
    // The store tells its refusal, the choice adds what the engine said.
    expectMessage("Het geselecteerde bestand is geen" + kLB + "geldige Merabel databank.", plat::Icon::Exclamation);
    expectMessage("Onverwachte fout 3343 tijdens inlezen van databestand:" + kLB + kLB +
                      plat::err::description(plat::err::UnrecognisedDatabaseFormat),
                  plat::Icon::Information);
    dialogs.expectOpenFile().cancel();
    click("menuSelecteerDatabank");
    // After all the refusals and the cancel, the session, the open database and the ini still name
    // the starting database.
    EXPECT_EQ(session().DatabasePath, database);
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(ini("Data", "DB"), database);
}

// A failed upgrade shows the update error and the store's refusal, then the choice dialog comes
// again.
TEST_F(MrMainWindowTest, AFailedUpgradeIsToldByItsTwoMessagesOnly)
{
    // A file that says it is of version 1.2 but already has the pupil numbers: adding them again fails.
    const QString old = newDatabase("oud.kwb");
    {
        // This connection only lives in this block, so it is gone before MR opens the file.
        plat::dao::Database db;
        ASSERT_EQ(db.open(old), 0);
        ASSERT_EQ(db.executeSql("UPDATE Version SET Version = '1.2'"), 0);
    }
    dialogs.expectOpenFile().choose(old);
    // Only the start of the text is matched, because the engine's error detail follows it.
    dialogs.expectMessage().textContains("Fout in updaten van databank: ").title("Merabel").icon(plat::Icon::Critical);
    expectMessage("Het geselecteerde bestand is geen" + kLB + "geldige Merabel databank.", plat::Icon::Exclamation);
    dialogs.expectOpenFile().cancel();
    click("menuSelecteerDatabank");
    // Fails the test if any scripted dialog was not shown.
    dialogs.verifyAllAnswered();
    EXPECT_EQ(session().DatabasePath, database);
    EXPECT_TRUE(CurrentDatabase().isOpen());
}

// A new database is a byte-for-byte copy of the template. Answering Yes makes it the database in
// use and writes it to mr.ini.
TEST_F(MrMainWindowTest, ANewDatabaseIsACopyOfTheTemplateTakenIntoUseOnYes)
{
    const QString made = dataFolder() + "/nieuw.kwb";
    // The save dialog proposes no file name and starts in the data folder.
    dialogs.expectSaveFile()
        .title("Geef naam voor lege databank")
        .filter("MR Gegevensbestanden|*.kwb|Alle bestanden|*.*")
        .initialFolder(dataFolder())
        .fileName("")
        .choose(made);
    expectQuestion("De lege databank is bewaard als" + kLB + made + kLB + kLB +
                       "Wilt u deze databank vanaf nu gebruiken?",
                   plat::Answer::Yes);
    expectMessage("De volgende databank is vanaf nu in gebruik:" + kLB + kLB + made, plat::Icon::Information);
    click("menuNieuweDatabank");
    EXPECT_EQ(session().DatabasePath, made);
    EXPECT_EQ(CurrentDatabase().path(), made);
    EXPECT_EQ(ini("Data", "DB"), made);
    // Equal hashes show the file is an unchanged copy of the template that newDatabase also
    // copies.
    EXPECT_EQ(plat::test::fileHash(made), plat::test::fileHash(plat::test::templateFile("mr.dll")));
    // The copy must be writable, whatever the template's own file attributes are.
    EXPECT_TRUE(QFileInfo(made).isWritable());
}

// Yes to "use it" is refused while frmBeheer is open: the file still exists, but the session keeps
// the old database.
TEST_F(MrMainWindowTest, ANewDatabaseWithAnotherWindowOpenIsMadeButNotTakenIntoUse)
{
    const QString made = dataFolder() + "/nieuw.kwb";
    plat::showWindow("frmBeheer");
    dialogs.expectSaveFile().choose(made);
    expectQuestion("De lege databank is bewaard als" + kLB + made + kLB + kLB +
                       "Wilt u deze databank vanaf nu gebruiken?",
                   plat::Answer::Yes);
    expectMessage("Alle schermen moeten gesloten zijn voordat u een" + kLB + "nieuwe databank kunt selecteren.",
                  plat::Icon::Exclamation);
    click("menuNieuweDatabank");
    EXPECT_TRUE(QFileInfo::exists(made));
    EXPECT_EQ(session().DatabasePath, database);
    EXPECT_EQ(CurrentDatabase().path(), database);
}

// Saving the new database over the one in use replaces its contents with the empty template and
// keeps it open under the same path.
TEST_F(MrMainWindowTest, ANewDatabaseOverTheOneInUseEmptiesItAndKeepsItInUse)
{
    exec("INSERT INTO Groepen (Naam) VALUES ('3A')");
    dialogs.expectSaveFile().choose(database);
    click("menuNieuweDatabank");
    EXPECT_EQ(session().DatabasePath, database);
    ASSERT_TRUE(CurrentDatabase().isOpen());
    // The group added beforehand is gone, so the old file was really replaced.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groepen"), "0");
}

TEST_F(MrMainWindowTest, ANewDatabaseThatCannotBeMadeLeavesTheChosenFileAndTheDatabaseAsTheyWere)
{
    // A row is added first so the test can check later that the database in use was not emptied.
    exec("INSERT INTO Groepen (Naam) VALUES ('3A')");
    // A program folder without the template: the copy fails after the overwrite question was answered.
    const QString program = folders.root() + "/program";
    QDir().mkpath(program);
    // Only messages.ini is copied into the new program folder, so that folder lacks the template.
    QFile::copy(plat::test::builtProgramFolder() + "/messages.ini", program + "/messages.ini");
    qputenv("ZOLVANO_PROGRAM_DIR", QFile::encodeName(program));
    const QString existing = folders.writeFile("data/Data/oud.kwb", "oude inhoud");
    dialogs.expectSaveFile().choose(existing);
    // The failed copy is reported with error 53 under the title "Nieuwe databank".
    expectMessage("Onverwachte fout 53 tijdens inlezen van databestand:" + kLB + kLB +
                      plat::err::description(plat::err::FileNotFound),
                  plat::Icon::Critical)
        .title("Nieuwe databank");
    click("menuNieuweDatabank");
    // The existing file chosen as target keeps its old text, so the copy failed without touching
    // it.
    EXPECT_EQ(folders.readFile("data/Data/oud.kwb"), "oude inhoud");
    // Only the two files remain, so the failed copy leaves no partial or temporary file.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList({"klas.kwb", "oud.kwb"})) << "no file left over";
    EXPECT_EQ(CurrentDatabase().path(), database);

    // The same over the database in use: it is opened again, whole.
    dialogs.expectSaveFile().choose(database);
    dialogs.expectMessage().textContains("Onverwachte fout 53").title("Nieuwe databank");
    click("menuNieuweDatabank");
    ASSERT_TRUE(CurrentDatabase().isOpen());
    // The database in use is reopened with its row intact, so a failed copy over it leaves the
    // data whole.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Groepen"), "1");

    // A folder that does not exist.
    dialogs.expectSaveFile().choose(folders.data() + "/weg/nieuw.kwb");
    dialogs.expectMessage().textContains("Onverwachte fout").title("Nieuwe databank").icon(plat::Icon::Critical);
    click("menuNieuweDatabank");
    // A target in a folder that does not exist also fails, and the session keeps its database.
    EXPECT_EQ(session().DatabasePath, database);
}

// The backup dialog proposes Backup_<name> in the Backup subfolder. An older backup with that name
// is overwritten, and the database stays open afterwards.
TEST_F(MrMainWindowTest, ABackupIsACopyUnderTheProposedNameAndTheDatabaseStaysOpen)
{
    exec("INSERT INTO Groepen (Naam) VALUES ('3A')");
    const QString target = dataFolder() + "/Backup/Backup_klas.kwb";
    // An older backup with the same name is put in place first, so the hash check shows it was
    // overwritten.
    folders.writeFile("data/Data/Backup/Backup_klas.kwb", "een oudere backup");
    dialogs.expectSaveFile()
        .title("Backup databank " + database.toLower())
        .initialFolder(dataFolder() + "/Backup")
        .fileName("Backup_klas.kwb")
        .choose(target);
    expectMessage("Een backup van de databank is bewaard als " + kLB + target, plat::Icon::Information);
    click("menuBackupDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    // An identical hash shows the backup is an exact copy of the database file.
    EXPECT_EQ(plat::test::fileHash(target), plat::test::fileHash(database));
    plat::dao::Database copy;
    ASSERT_EQ(copy.open(target), 0);
    plat::dao::Recordset rs;
    ASSERT_EQ(copy.openSql(rs, "SELECT Naam FROM Groepen"), 0);
    EXPECT_EQ(rs.text("Naam"), "3A");
}

// Another SQLite tool wrote to the database in write-ahead-log mode while MR had it open, and ended without
// closing: the backup holds its rows too, and is one file.
TEST_F(MrMainWindowTest, ABackupHoldsTheRowsThatAnotherToolLeftInALog)
{
    // Leaves committed rows in a write-ahead log beside the database, which a plain file copy
    // would miss.
    ASSERT_TRUE(
        plat::test::leaveCommittedRowsInWal(database, {"INSERT INTO Groepen (Naam) VALUES ('Uit het logboek')"}));
    const QString target = dataFolder() + "/Backup/Backup_klas.kwb";
    dialogs.expectSaveFile().choose(target);
    expectMessage("Een backup van de databank is bewaard als " + kLB + target, plat::Icon::Information);
    click("menuBackupDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    plat::dao::Database copy;
    // The copy is opened read-only, so reading it does not change the file that soundSingleFile
    // checks next.
    ASSERT_EQ(copy.open(target, plat::dao::OpenMode::ReadOnly), 0);
    EXPECT_EQ(plat::test::scalar(copy, "SELECT Naam FROM Groepen"), "Uit het logboek");
    copy.close();
    // "ok" means the backup is a complete single file that needs no log beside it.
    EXPECT_EQ(plat::test::soundSingleFile(target), "ok");
}

// Backing up onto the database itself fails with error 75, and the database is opened again at its
// own path.
TEST_F(MrMainWindowTest, ABackupOntoTheDatabaseItselfIsRefusedAndTheDatabaseReopened)
{
    dialogs.expectSaveFile().choose(database);
    dialogs.expectMessage()
        .textContains("Onverwachte fout 75 tijdens backup:" + kLB + kLB)
        .title("Backup databank")
        .icon(plat::Icon::Critical);
    click("menuBackupDatabank");
    EXPECT_TRUE(CurrentDatabase().isOpen());
    EXPECT_EQ(CurrentDatabase().path(), database);
}

// A right-click on the empty MDI background shows the window list with the open Opties window.
TEST_F(MrMainWindowTest, RightClickOnTheFreeAreaShowsTheWindowList)
{
    plat::showWindow("frmOpties");
    plat::test::checkRightClickShowsWindowList(window->mdiArea()->viewport(), window->windowListMenu(), "Opties");
}

// Opening the window list while no windows exist must not stop it listing a window opened later.
TEST_F(MrMainWindowTest, TheWindowListStaysUsableAfterItWasOpenedWithoutWindows)
{
    plat::test::checkWindowListSurvivesBeingEmpty(
        window->menuAction("menuAlgemeen")->menu(), window->windowListMenu(), window->mdiArea()->viewport(),
        [] { plat::showWindow("frmOpties"); }, "Opties");
}

class ReportWindow : public plat::Form, public ScoreReports {
public:
    ReportWindow() : plat::Form("frmBewerkScore") {}
    void PrintScoreOverzicht(bool Cijfers, bool Scores) override
    {
        // The booleans appear as 1 and 0, e.g. Cijfers true and Scores false give "overzicht 1 0".
        calls << QString("overzicht %1 %2").arg(Cijfers).arg(Scores);
    }
    void PrintScoreStrookjes() override { calls << "strookjes"; }
    void PrintWaardering() override { calls << "waardering"; }
    void PrintScoresPerVraag() override { calls << "per vraag"; }
    void PrintTweedeCorrectie() override { calls << "tweede"; }
    QStringList calls;
};

TEST_F(MrMainWindowTest, ThePrintMenuCallsTheReportsOfTheScoreWindow)
{
    // Before any score window is loaded these items have nothing to call and must not fail.
    for (const char* item : {"menuAfdrukkenScoreCijfers", "menuAfdrukkenTweedeCorrectie"})
        click(item); // no score window: nothing happens
    // This registration makes showWindow build a ReportWindow, so the static_cast below matches
    // the real type.
    plat::registerWindow("frmBewerkScore", [] { return new ReportWindow; });
    auto* scores = static_cast<ReportWindow*>(plat::showWindow("frmBewerkScore"));
    for (const char* item : {"menuAfdrukkenScoreCijfers", "menuAfdrukkenScoreScores",
                             "menuAfdrukkenScoreCijfersEnScores", "menuAfdrukkenScoreStrookjes",
                             "menuAfdrukkenWaardering", "menuAfdrukkenScoresPerVraag", "menuAfdrukkenTweedeCorrectie"})
        click(item);
    // The calls follow the click order: "alleen cijfers" gives (1,0), scores (0,1), both (1,1),
    // then one call for each of the other reports.
    EXPECT_EQ(scores->calls, QStringList({"overzicht 1 0", "overzicht 0 1", "overzicht 1 1", "strookjes", "waardering",
                                          "per vraag", "tweede"}));
}

// ---- The options window ----------------------------------------------------------------------------------------

class MrOptionsTest : public MrMainWindowTest {
protected:
    // Opens the options window through its menu item and returns the loaded form.
    FrmOpties* open()
    {
        click("menuOpties");
        return plat::form<FrmOpties>("frmOpties");
    }
};

TEST_F(MrOptionsTest, ShowsTheColourAndBrowserInUseAndOkAppliesTheChoices)
{
    // The colour is set before opening, to show that the window reads the current colour.
    window->setBackColor(0x00112233);
    common::program().BrowserCommand = "firefox";
    FrmOpties* options = open();
    EXPECT_EQ(options->caption(), "Opties");
    EXPECT_EQ(options->chosenBackColor(), 0x00112233u);
    EXPECT_EQ(options->browserBox()->text(), "firefox");
    EXPECT_TRUE(options->browserBox()->isReadOnly());
    // The access letter is on the c, as in "A&chtergrondkleur".
    EXPECT_EQ(control<QPushButton>(options, "btAchtergrond")->text(), QString("A&chtergrondkleur"));

    dialogs.expectColor().initial(0x00112233).choose(0x00445566);
    control<QPushButton>(options, "btAchtergrond")->click();
    EXPECT_EQ(options->chosenBackColor(), 0x00445566u);
    // The colour choice is only kept in the options window until OK is pressed.
    EXPECT_EQ(window->backColor(), 0x00112233u) << "nothing changes before OK";
    dialogs.expectOpenFile().title("Kies een internet browserprogramma").choose("/usr/bin/chromium");
    control<QPushButton>(options, "btSelecteerBrowser")->click();
    EXPECT_EQ(options->browserBox()->text(), "/usr/bin/chromium");

    control<QPushButton>(options, "btOK")->click();
    EXPECT_EQ(window->backColor(), 0x00445566u);
    EXPECT_EQ(common::program().BrowserCommand, "/usr/bin/chromium");
    // OK writes the browser to mr.ini right away, under [Browser] Name.
    EXPECT_EQ(ini("Browser", "Name"), "/usr/bin/chromium");
    EXPECT_FALSE(plat::IsFormLoaded("frmOpties"));
    // The background colour is only written to mr.ini when settings are saved at quit, so this
    // check comes after SaveSettingsAndQuit. It is stored in decimal.
    SaveSettingsAndQuit();
    EXPECT_EQ(ini("Default", "Background"), QString::number(0x00445566));
}

TEST_F(MrOptionsTest, TheDefaultColourLabelShowsItsWholeTextInTheFontsOfThisMachine)
{
    // Each pass swaps the application font for one family at 11 points while it is in scope, and
    // opens the window again under that font.
    for (const char* family : {"DejaVu Sans", "Nimbus Sans", "DejaVu Sans Mono", "URW Bookman"}) {
        SCOPED_TRACE(family);
        QFont font(QString::fromLatin1(family));
        font.setPointSize(11);
        const plat::test::ScopedApplicationFont wider(font, {"MS Sans Serif"});
        FrmOpties* options = open();
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(plat::test::showsWholeText(options->defaultColorLabel()));
        EXPECT_TRUE(options->defaultColorLabel()->font().bold());
        // Escape closes the window, so the next pass builds a new one with the new font.
        sendKey(options, Qt::Key_Escape);
        ASSERT_FALSE(plat::IsFormLoaded("frmOpties"));
    }
}

TEST_F(MrOptionsTest, TheDefaultColourLabelAndCancelledDialogs)
{
    window->setBackColor(0x00112233);
    FrmOpties* options = open();
    // A cancelled colour dialog keeps the colour the window started with.
    dialogs.expectColor().cancel();
    control<QPushButton>(options, "btAchtergrond")->click();
    EXPECT_EQ(options->chosenBackColor(), 0x00112233u);
    QLabel* defaultLabel = options->defaultColorLabel();
    EXPECT_EQ(defaultLabel->text(), " >>");
    // The label's background is the default colour that a click on it selects.
    EXPECT_EQ(defaultLabel->palette().color(QPalette::Window), QColor(255, 224, 192));
    // The choice is made on the mouse release, so a release event alone is sent.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), defaultLabel->mapToGlobal(QPointF(3, 3)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(defaultLabel, &release);
    EXPECT_EQ(options->chosenBackColor(), plat::rgbColor(255, 224, 192));
    dialogs.expectOpenFile().cancel();
    control<QPushButton>(options, "btSelecteerBrowser")->click();
    // A cancelled browser dialog keeps "true", the value the start-up mr.ini gave [Browser] Name.
    EXPECT_EQ(options->chosenBrowser(), "true");

    // Escape is "Annuleren": nothing changes.
    sendKey(options, Qt::Key_Escape);
    EXPECT_FALSE(plat::IsFormLoaded("frmOpties"));
    // Escape discards the default colour picked above, so the main window keeps 0x00112233.
    EXPECT_EQ(window->backColor(), 0x00112233u);
}

} // namespace
} // namespace mr::test
