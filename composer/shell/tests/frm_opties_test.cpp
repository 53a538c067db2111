// The shared windows on ZV as it starts: the options window, and the main window's "Informatie", "Opties" and
// start-up logo.
#include "common/frm_bekijk_text.h"
#include "common/frm_info.h"
#include "common/frm_opties.h"
#include "common/html_page.h"
#include "common/program_context.h"
#include "common/shared_windows.h"
#include "composer/shell/frm_zv.h"
#include "composer/shell/session.h"
#include "composer/shell/startup.h"
#include "platform/core/events.h"
#include "platform/core/ini.h"
#include "platform/testsupport/label_text.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/ui.h"
#include "platform/widgets/windows.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using common::FrmOpties;

namespace {

// A test-folder fixture that starts ZV through Main and keeps its main window. Exits are counted
// by a recording quit handler, so the process never ends during a test.
class ZvStarted : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        // Off, so the logo and first-run steps do not run by themselves when the window activates;
        // the logo tests call runFirstActivation when they want them.
        zv::FrmZV::setStartOnActivation(false);
        // SaveSettingsAndQuit ends through this handler, so tests check that it was reached by
        // looking at quits.
        zv::setQuitHandler([this] { ++quits; });
    }

    // Starts ZV on the zv.ini in the config folder (the installer's defaults when there is none).
    void start()
    {
        // Without the shared windows registered, the main window's menu items for them have no
        // window to show and stay disabled.
        common::registerSharedWindows(); // as ZV's main does
        // Main returns false when another copy of ZV runs; the assert stops the test there rather
        // than go on with no main window.
        ASSERT_TRUE(zv::Main());
        main = zv::mainWindow();
        ASSERT_NE(main, nullptr);
        // Lets the shown main window be placed and settle before the test looks at it.
        plat::pumpEvents();
    }

    // Reads straight from zv.ini on disk, not from memory, so a test can tell a value written when
    // OK is pressed from one written only at exit.
    QString ini(const QString& section, const QString& key) const
    {
        return plat::readProfileString(folders.config() + "/zv.ini", section, key);
    }

    // Opens the options window the way the user does, through the menu item, then finds it by
    // name. Returns nullptr when no window was loaded, so callers assert on it. EXPECT is used
    // because gtest's ASSERT only works in functions returning void.
    common::FrmOpties* openOptions()
    {
        QAction* item = main->menuAction("menuOpties");
        EXPECT_TRUE(item && item->isEnabled());
        item->trigger();
        plat::pumpEvents();
        return qobject_cast<common::FrmOpties*>(plat::findWindow("frmOpties"));
    }

    // Returns nullptr when the window has no button with that object name.
    QPushButton* button(common::FrmOpties* w, const char* name) { return w->findChild<QPushButton*>(name); }

    // A left click at (2, 2) inside the label: a press, then a release whose button state is
    // already empty, both delivered at once through sendEvent.
    static void clickLabel(QLabel* label)
    {
        const QPointF p(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, p, label->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, label->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &release);
    }

    // Sends only a key press, with no release, straight to the target widget.
    static void press(QWidget* target, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }

    // Every box and dialog is answered from the test's script; an unexpected one fails the test.
    plat::test::ScopedScriptedDialogs dialogs;
    zv::FrmZV* main = nullptr;
    int quits = 0;
};

// The colour as a number: 0x00FFFFFF, written to zv.ini as its decimal 16777215.
constexpr quint32 kWhite = 0x00FFFFFF;

} // namespace

// For each family the options window is opened anew and closed again. The assert at the end of
// each pass makes sure the next pass builds a new window in the new application font, because
// reopening while open hands back the same window.
TEST_F(ZvStarted, TheDefaultColourLabelShowsItsWholeTextInTheFontsOfThisMachine)
{
    start();
    // The label's design font is missing here; each of these stands in for it and is the application's font.
    for (const char* family : {"DejaVu Sans", "Nimbus Sans", "DejaVu Sans Mono", "URW Bookman"}) {
        SCOPED_TRACE(family);
        QFont font(QString::fromLatin1(family));
        font.setPointSize(11);
        // Scoped, so each font holds only for its own pass of the loop.
        const plat::test::ScopedApplicationFont wider(font, {"MS Sans Serif"});
        FrmOpties* w = openOptions();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(plat::test::showsWholeText(w->defaultColorLabel()));
        EXPECT_TRUE(w->defaultColorLabel()->font().bold());
        w->close();
        plat::pumpEvents();
        ASSERT_FALSE(plat::findWindow("frmOpties"));
    }
}

TEST_F(ZvStarted, OptionsOpenWithTheCurrentSettings)
{
    start();
    common::FrmOpties* w = openOptions();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Opties");
    // The inner area holds every control whole; the frame and title bar come around it.
    EXPECT_EQ(plat::pixelsToTwips(QRect(QPoint(), w->size())).size(), QSize(6150, 3045));
    // Only direct children are checked; each must lie wholly inside the window's rectangle.
    for (QWidget* control : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(w->rect().contains(control->geometry())) << control->objectName().toStdString();
    // Each caption carries the access letter after its "&".
    const std::pair<const char*, const char*> captions[] = {
        {"btAchtergrond", "A&chtergrondkleur"}, {"btSchermFont", "L&ettertype Zolvano"},
        {"btPrintFont", "&Lettertype HTML"},    {"btSelecteerBrowser", "&Selecteer Browser"},
        {"btAnnuleren", "&Annuleren"},          {"btOK", "&OK"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(button(w, name)->text(), caption) << name;
    EXPECT_EQ(w->defaultColorLabel()->text(), " >>");
    // The whole " >>" shows inside the label's frame, whatever font stands in for the design's one.
    EXPECT_TRUE(plat::test::showsWholeText(w->defaultColorLabel()));
    EXPECT_TRUE(w->defaultColorLabel()->font().bold());
    EXPECT_EQ(w->backColorLabel()->text(), "");
    for (const char* sample : {"lblSchermFont", "lblPrintFont"})
        EXPECT_EQ(w->findChild<QLabel*>(sample)->text(), "abcdefghijklmnopqrstuvwxyz") << sample;

    // The pending values start from the current settings: the installer's white, the program's two
    // fonts at 10 points and the desktop's browser opener.
    EXPECT_EQ(w->pendingBackColor(), kWhite);
    EXPECT_EQ(w->pendingScreenFont().family(), common::program().ScreenFont.family());
    EXPECT_EQ(w->pendingScreenFont().pointSizeF(), 10);
    EXPECT_EQ(w->pendingPrintFont().family(), common::program().PrintFont.family());
    EXPECT_EQ(w->browserBox()->text(), "xdg-open");
    // The browser box cannot be typed in; only the Selecteer Browser button changes it.
    EXPECT_TRUE(w->browserBox()->isReadOnly());

    // Opening it again while open keeps what is pending.
    clickLabel(w->defaultColorLabel());
    EXPECT_EQ(openOptions(), w);
    EXPECT_EQ(w->pendingBackColor(), common::FrmOpties::DefaultColor);
}

TEST_F(ZvStarted, DefaultColourReachesTheMainWindowAtOnceAndZvIniAtExit)
{
    start();
    common::FrmOpties* w = openOptions();
    clickLabel(w->defaultColorLabel());
    // A click on the label only changes what is pending; the main window keeps white until OK.
    EXPECT_EQ(main->backColor(), kWhite); // still pending
    w->browserBox()->setFocus();
    press(w->browserBox(), Qt::Key_Return); // Enter presses OK
    EXPECT_FALSE(plat::IsFormLoaded("frmOpties"));
    // OK applies the default colour 0x00C0FFC0 to the main window and to its MDI background at
    // once.
    EXPECT_EQ(main->backColor(), 0x00C0FFC0u);
    EXPECT_EQ(main->mdiArea()->background().color(), QColor(192, 255, 192));
    EXPECT_EQ(ini("Default", "Background"), QString::number(kWhite)); // written only at exit

    zv::SaveSettingsAndQuit();
    EXPECT_EQ(quits, 1);
    // 12648384 is 0xC0FFC0 written in decimal.
    EXPECT_EQ(ini("Default", "Background"), "12648384");
}

TEST_F(ZvStarted, ColourDialogStartsFromTheMainWindowsColourAndCancelDiscards)
{
    start();
    // All three colour dialogs must start from white, the main window's colour, even after blue
    // was chosen as pending.
    dialogs.expectColor().initial(kWhite).choose(0x000000FF);
    dialogs.expectColor().initial(kWhite).cancel(); // not the colour just chosen
    // A dialog failing with OutOfMemory must be taken as quietly as a cancel.
    dialogs.expectColor().initial(kWhite).fail(plat::err::OutOfMemory);

    common::FrmOpties* w = openOptions();
    button(w, "btAchtergrond")->click();
    EXPECT_EQ(w->pendingBackColor(), 0x000000FFu);
    button(w, "btAchtergrond")->click();
    button(w, "btAchtergrond")->click();
    EXPECT_EQ(w->pendingBackColor(), 0x000000FFu); // a cancel or a failure changes nothing
    EXPECT_TRUE(dialogs.messages().isEmpty());     // and shows nothing

    w->browserBox()->setFocus();
    // With the focus in the browser box, Escape acts as Annuleren: the window closes and nothing
    // is applied.
    press(w->browserBox(), Qt::Key_Escape); // Escape presses Annuleren
    EXPECT_FALSE(plat::IsFormLoaded("frmOpties"));
    EXPECT_EQ(main->backColor(), kWhite);
    plat::pumpEvents();
    // Opened again, the window starts once more from the main window's white, not from the
    // discarded blue.
    EXPECT_EQ(openOptions()->pendingBackColor(), kWhite);
}

TEST_F(ZvStarted, FontsStayWithinSixToTwentyFourPointsAndApplyOnOk)
{
    start();
    QFont big("DejaVu Serif");
    big.setPointSizeF(30);
    big.setBold(true);
    big.setUnderline(true);
    QFont small("DejaVu Sans Mono");
    small.setPointSizeF(3);
    small.setItalic(true);
    // Each of the three font dialogs must be asked with a range of 6 to 24 points. The answers
    // fall outside it: 30 points for the print font, 3 for the screen font, then a cancel.
    dialogs.expectFont().minSize(6).maxSize(24).choose(big);
    dialogs.expectFont().minSize(6).maxSize(24).choose(small);
    dialogs.expectFont().minSize(6).maxSize(24).cancel();

    common::FrmOpties* w = openOptions();
    button(w, "btPrintFont")->click();
    button(w, "btSchermFont")->click();
    button(w, "btSchermFont")->click(); // cancelled: the pending screen font stays
    ASSERT_EQ(dialogs.all().size(), 3);
    EXPECT_EQ(dialogs.all()[0].font.initial.family(), common::program().PrintFont.family());
    // The first dialog also offers effects such as underline.
    EXPECT_TRUE(dialogs.all()[0].font.effects);
    // Each dialog starts from its sample's pending font, every field of it.
    const QFont& firstInitial = dialogs.all()[0].font.initial;
    EXPECT_EQ(firstInitial.pointSizeF(), common::program().PrintFont.pointSizeF());
    EXPECT_EQ(firstInitial.bold(), common::program().PrintFont.bold());
    const QFont& thirdInitial = dialogs.all()[2].font.initial;
    EXPECT_EQ(thirdInitial.family(), "DejaVu Sans Mono");
    // The third dialog starts from the pending screen font, already raised from 3 to 6 points and
    // still italic.
    EXPECT_EQ(thirdInitial.pointSizeF(), 6);
    EXPECT_TRUE(thirdInitial.italic());
    EXPECT_FALSE(thirdInitial.bold());

    // The chosen 30 points are held at the maximum of 24 and the chosen 3 at the minimum of 6.
    EXPECT_EQ(w->pendingPrintFont().pointSizeF(), 24);
    EXPECT_EQ(w->pendingScreenFont().pointSizeF(), 6);
    // Nothing reaches the program's fonts before OK.
    EXPECT_EQ(common::program().PrintFont.pointSizeF(), 10); // nothing applied yet

    button(w, "btOK")->click();
    const QFont& print = common::program().PrintFont;
    EXPECT_EQ(print.family(), "DejaVu Serif");
    EXPECT_EQ(print.pointSizeF(), 24);
    EXPECT_TRUE(print.bold());
    EXPECT_TRUE(print.underline());
    // The big font was never italic, and none is added.
    EXPECT_FALSE(print.italic());
    const QFont& screen = common::program().ScreenFont;
    EXPECT_EQ(screen.family(), "DejaVu Sans Mono");
    EXPECT_EQ(screen.pointSizeF(), 6);
    EXPECT_TRUE(screen.italic());

    zv::SaveSettingsAndQuit();
    EXPECT_EQ(ini("PrintFont", "Name"), "DejaVu Serif");
    // Sizes are written in thousandths of a point: 24 points becomes "24000" and 6 becomes "6000";
    // flags are written as "1".
    EXPECT_EQ(ini("PrintFont", "Size"), "24000");
    EXPECT_EQ(ini("PrintFont", "Bold"), "1");
    EXPECT_EQ(ini("PrintFont", "Underline"), "1");
    EXPECT_EQ(ini("ScreenFont", "Size"), "6000");
    EXPECT_EQ(ini("ScreenFont", "Italic"), "1");
}

TEST_F(ZvStarted, AFontTheToolkitListsWithItsFoundryIsKeptByTheFamilyABrowserKnows)
{
    start();
    // A family name carrying the foundry in brackets, in the form the toolkit lists it.
    QFont listed("Nimbus Roman [urw]");
    listed.setPointSizeF(12);
    dialogs.expectFont().choose(listed);
    common::FrmOpties* w = openOptions();
    button(w, "btPrintFont")->click();
    button(w, "btOK")->click();
    EXPECT_EQ(common::program().PrintFont.family(), "Nimbus Roman"); // the name every page's FONT FACE carries

    zv::SaveSettingsAndQuit();
    EXPECT_EQ(ini("PrintFont", "Name"), "Nimbus Roman");
    // Read back, the name chooses that font again.
    zv::readStartupSettings();
    const QFont& print = common::program().PrintFont;
    EXPECT_EQ(print.family(), "Nimbus Roman");
    // The family the toolkit resolves for the font read back is again Nimbus Roman, so the stored
    // name picks that installed font.
    EXPECT_EQ(plat::fontFamilyName(QFontInfo(print).family()), "Nimbus Roman");
}

TEST_F(ZvStarted, OkGivesTheTextFieldsOfOpenWindowsTheNewScreenFontAtOnce)
{
    start();
    // A text viewer is open before the options change, so the test can check that a window already
    // on screen follows the new font.
    auto* viewer = qobject_cast<common::FrmBekijkText*>(plat::showWindow("frmBekijkText"));
    ASSERT_NE(viewer, nullptr);
    plat::pumpEvents();
    auto* text = viewer->findChild<QPlainTextEdit*>("txtShowText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font().family(), common::program().ScreenFont.family());
    auto* close = viewer->findChild<QPushButton*>("btSluiten");
    ASSERT_NE(close, nullptr);
    // Kept to show that a control that never had the screen font is left alone.
    const QFont closeBefore = close->font();

    QFont chosen("DejaVu Serif");
    chosen.setPointSizeF(16);
    chosen.setItalic(true);
    dialogs.expectFont().choose(chosen);
    // The answer for the second change, later in the test.
    dialogs.expectFont().choose(QFont("DejaVu Sans Mono", 8));
    common::FrmOpties* w = openOptions();
    button(w, "btSchermFont")->click();
    EXPECT_EQ(text->font().family(), common::program().ScreenFont.family()); // pending only
    button(w, "btOK")->click();
    EXPECT_EQ(text->font().family(), "DejaVu Serif");
    EXPECT_EQ(text->font().pointSizeF(), 16);
    EXPECT_TRUE(text->font().italic());
    EXPECT_EQ(close->font(), closeBefore); // what never had the screen font keeps its own

    // A later change follows again.
    w = openOptions();
    button(w, "btSchermFont")->click();
    button(w, "btOK")->click();
    EXPECT_EQ(text->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(text->font().pointSizeF(), 8);
}

TEST_F(ZvStarted, BrowserIsWrittenWhenOkIsPressed)
{
    start();
    // The first request is cancelled; the title is Dutch because the installer's defaults choose
    // Dutch texts.
    dialogs.expectOpenFile().title("Kies een internet browserprogramma").cancel();
    // Programs here have no ".exe": every file is offered, from the folder that holds the programs.
    dialogs.expectOpenFile()
        .title("Kies een internet browserprogramma")
        .filter("Applicaties|*|Alle bestanden|*")
        .initialFolder("/usr/bin")
        .fileName("")
        .defaultExt("")
        .choose("/usr/bin/firefox");

    common::FrmOpties* w = openOptions();
    button(w, "btSelecteerBrowser")->click();
    EXPECT_EQ(w->browserBox()->text(), "xdg-open"); // cancelled: as before
    button(w, "btSelecteerBrowser")->click();
    EXPECT_EQ(w->browserBox()->text(), "/usr/bin/firefox");
    ASSERT_EQ(dialogs.fileRequests().size(), 2);
    // The request hides the read-only option and does not demand that the file exist.
    EXPECT_TRUE(dialogs.fileRequests()[1].hideReadOnly);
    EXPECT_FALSE(dialogs.fileRequests()[1].mustExist);
    EXPECT_TRUE(dialogs.fileRequests()[1].defaultExt.isEmpty()); // a common::program keeps its own name
    // Before OK, zv.ini still names the old browser.
    EXPECT_EQ(ini("Browser", "Name"), "xdg-open");

    button(w, "btOK")->click();
    EXPECT_EQ(common::program().BrowserCommand, "/usr/bin/firefox");
    EXPECT_EQ(ini("Browser", "Name"), "/usr/bin/firefox"); // at once, not only at exit
}

TEST_F(ZvStarted, BrowserChoiceCancelledWithAnnulerenWritesNothing)
{
    start();
    dialogs.expectOpenFile().choose("/usr/bin/firefox");
    common::FrmOpties* w = openOptions();
    w->btSelecteerBrowser_Click(); // as the browser start does after a failed start
    button(w, "btAnnuleren")->click();
    // Annuleren drops the chosen browser from memory and writes nothing to the file.
    EXPECT_EQ(common::program().BrowserCommand, "xdg-open");
    EXPECT_EQ(ini("Browser", "Name"), "xdg-open");
}

TEST_F(ZvStarted, OkRewritesTheBrowserWithoutPlaceholderAndQuotes)
{
    // An English zv.ini whose browser command is quoted and carries a "%1" placeholder.
    folders.writeFile("config/zv.ini",
                      "[Language]\r\nlanguage=english\r\n[Browser]\r\nName=\"/opt/web browser/run\" \"%1\"\r\n");
    start();
    // At start-up the quotes and the placeholder are stripped, and only the program's path is
    // kept.
    EXPECT_EQ(common::program().BrowserCommand, "/opt/web browser/run");
    dialogs.expectOpenFile().title("").cancel(); // not Dutch: the dialog's own title
    common::FrmOpties* w = openOptions();
    button(w, "btSelecteerBrowser")->click();
    button(w, "btOK")->click();
    // OK writes the stripped form back, even though the dialog was cancelled and no new browser
    // was chosen.
    EXPECT_EQ(ini("Browser", "Name"), "/opt/web browser/run");
}

TEST_F(ZvStarted, InformatieShowsThePanel)
{
    start();
    // The path is set straight in the session; the panel must show exactly this path.
    zv::session().DatabasePath = folders.data() + "/Database/bank.kwb";
    QAction* item = main->menuAction("menuInformatie");
    ASSERT_TRUE(item && item->isEnabled());
    EXPECT_EQ(item->text(), "&Informatie");
    item->trigger();
    auto* info = qobject_cast<common::FrmInfo*>(plat::findWindow("frmInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->showingInfo());
    EXPECT_TRUE(info->isVisible());
    // The panel, not the logo, is showing.
    EXPECT_FALSE(zv::session().LogoShowing);
    EXPECT_EQ(info->databaseBox()->text(), folders.data() + "/Database/bank.kwb");
}

TEST_F(ZvStarted, FirstActivationShowsTheLogoAndInformatieTakesItOver)
{
    // A fresh copy of the template bank in the Database folder; an empty result means the copy
    // failed.
    const QString bank = plat::test::freshCopy(plat::test::templateFile("zv.dll"), folders.data() + "/Database");
    ASSERT_FALSE(bank.isEmpty());
    folders.writeFile("config/zv.ini",
                      ("[Language]\nlanguage=dutch\n[Position]\nFirst=0\n[Data]\nDB=" + bank + "\n").toUtf8());
    start();
    // Run by hand because the fixture turned off the start on activation.
    main->runFirstActivation();
    auto* info = qobject_cast<common::FrmInfo*>(plat::findWindow("frmInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(zv::session().LogoShowing);
    EXPECT_TRUE(info->showingLogo());
    // The logo's timer runs while it is on screen.
    EXPECT_TRUE(info->logoTimer()->isActive());

    // While the logo is on screen the database may still be chosen; "Informatie" turns it into the panel.
    main->menuAction("menuInformatie")->trigger();
    EXPECT_FALSE(zv::session().LogoShowing);
    EXPECT_FALSE(info->logoTimer()->isActive());
    EXPECT_TRUE(info->showingInfo());
    EXPECT_EQ(info->databaseBox()->text(), bank);
}

TEST_F(ZvStarted, LogoClosesWhenItsTimerFires)
{
    const QString bank = plat::test::freshCopy(plat::test::templateFile("zv.dll"), folders.data() + "/Database");
    folders.writeFile("config/zv.ini", ("[Position]\nFirst=0\n[Data]\nDB=" + bank + "\n").toUtf8());
    start();
    main->runFirstActivation();
    auto* info = qobject_cast<common::FrmInfo*>(plat::findWindow("frmInfo"));
    ASSERT_NE(info, nullptr);
    // Calls the timer's handler directly instead of waiting for it to fire.
    info->tmrLogo_Timer();
    EXPECT_FALSE(zv::session().LogoShowing);
    // When the timer fires, the logo's flag is cleared and the information window is unloaded.
    EXPECT_FALSE(plat::IsFormLoaded("frmInfo"));
}
