/*
 * Tests the plat window registry and form classes: named factories give one form per name, looked
 * up without regard to case, loaded hidden on first access and shown as MDI children of the main
 * window unless marked top-level. TestForm and TestMain count their load, activation, unload and
 * resize hooks so the tests can check how often and when they run. The Windows fixture resets the
 * registry and builds a fresh main window for each test; activations and deletions are posted, so
 * tests call runQueued before checking their effects. The close tests show unload questions
 * reaching hidden windows too, and one refusal stopping a whole close.
 */
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lets queued calls (activation) and deferred deletions run; the test fires them, nothing waits.
void runQueued()
{
    // Three rounds so work posted by an earlier round also runs; deferred deletions are sent
    // explicitly in each round so forms and frames removed later are gone before the test checks.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class TestForm : public plat::Form {
public:
    explicit TestForm(const QString& name) : plat::Form(name) { resize(300, 200); }

    // A public value an opener sets within the command that shows the window.
    int selIndex = 0;
    // Counts onLoad per instance, so a form loaded again after an unload shows 1, not 2.
    int loads = 0;
    QList<int> activationsSaw; // selIndex as seen by each activation
    bool refuseClose = false;
    int unloadQueries = 0;
    int resizes = 0;

protected:
    void onLoad() override { ++loads; }
    // Records selIndex at the moment activation runs, which shows whether it came after the opener
    // set the value.
    void onActivate() override { activationsSaw << selIndex; }
    void onUnload(bool& cancel) override
    {
        ++unloadQueries;
        // Setting cancel refuses the close; unloadQueries shows how often the form was asked.
        cancel = refuseClose;
    }
    void onResize() override { ++resizes; }
};

class TestMain : public plat::MdiMainWindow {
public:
    TestMain() : plat::MdiMainWindow("frmZV") { resize(1000, 800); }
    int unloads = 0;
    int activations = 0;

protected:
    void onActivate() override { ++activations; }
    void onUnload(bool&) override { ++unloads; }
};

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is global, so each test starts from a reset one.
        plat::windows().reset();
        main = std::make_unique<TestMain>();
        main->show();
        for (const char* name : {"frmVraag", "frmBekijkSelectie", "frmInfo"}) {
            // Each factory counts its calls in created, so tests can tell a reused instance from a
            // new one.
            plat::registerWindow(name, [this, name] {
                ++created[name];
                return new TestForm(name);
            });
        }
        plat::registerWindow("frmVoortgang", [] {
            auto* f = new TestForm("frmVoortgang");
            // This form becomes a separate top-level window instead of an MDI child.
            f->setTopLevelForm(true);
            return f;
        });
    }
    void TearDown() override
    {
        // The registry is reset before the main window is destroyed, and queued work runs last so
        // nothing the test posted reaches the next test.
        plat::windows().reset();
        main.reset();
        runQueued();
    }

    // Typed lookup that loads the form hidden when it is not yet loaded.
    TestForm* form(const char* name) { return plat::form<TestForm>(name); }

    std::unique_ptr<TestMain> main;
    QMap<QString, int> created;
};

} // namespace

TEST_F(Windows, OneInstancePerNameAndLoadRunsOnce)
{
    EXPECT_TRUE(plat::isRegistered("FRMVRAAG"));
    EXPECT_FALSE(plat::isRegistered("frmOnbekend"));
    // The main window counts as loaded from the start, so counts below include it.
    EXPECT_EQ(plat::loadedCount(), 1); // the main window
    EXPECT_TRUE(plat::IsFormLoaded("FRMZV"));
    EXPECT_FALSE(plat::IsFormLoaded("frmVraag"));

    TestForm* a = form("frmVraag"); // a public method on an unloaded window loads it (hidden)
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(plat::IsFormLoaded("FRMVRAAG"));
    EXPECT_TRUE(plat::IsFormLoaded("frmvraag"));
    EXPECT_EQ(plat::showWindow("frmVraag"), a);
    EXPECT_EQ(plat::showWindow("FrmVraag"), a);
    // Show and load return the existing instance: the factory ran once and onLoad ran once.
    EXPECT_EQ(plat::loadWindow("frmVraag"), a);
    EXPECT_EQ(created["frmVraag"], 1);
    EXPECT_EQ(a->loads, 1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(a->subWindow()->mdiArea(), main->mdiArea());

    plat::loadWindow("frmInfo"); // hidden windows count too
    EXPECT_EQ(plat::loadedCount(), 3);
    // loadedNames lists forms in load order and leaves out the main window.
    EXPECT_EQ(plat::windows().loadedNames(), QStringList({"frmVraag", "frmInfo"}));
    EXPECT_EQ(plat::loadWindow("frmOnbekend"), nullptr);

    // Unloading drops the form from the registry at once; its frame goes only after the queued
    // deletion runs.
    EXPECT_TRUE(plat::unloadWindow("FRMVRAAG"));
    EXPECT_FALSE(plat::IsFormLoaded("frmVraag"));
    EXPECT_EQ(plat::findWindow("frmVraag"), nullptr);
    EXPECT_EQ(plat::loadedCount(), 2);
    runQueued();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1); // only frmInfo's frame is left

    TestForm* again = form("frmVraag");
    // Loading after an unload calls the factory again and gets a fresh instance whose onLoad ran
    // once.
    EXPECT_EQ(created["frmVraag"], 2);
    EXPECT_EQ(again->loads, 1);
}

TEST_F(Windows, ActivationRunsAfterTheCommandThatShowedTheWindow)
{
    // The opener shows the window and sets its public value afterwards, within one command.
    TestForm* viewer = form("frmBekijkSelectie");
    plat::showWindow("frmBekijkSelectie");
    viewer->selIndex = 7;
    // Activation is posted, so it has not run yet and will see the value set after showWindow.
    EXPECT_TRUE(viewer->activationsSaw.isEmpty());
    runQueued();
    EXPECT_EQ(viewer->activationsSaw, QList<int>({7}));

    // Another window in front, then the first one again: it activates again and sees the new value.
    plat::showWindow("frmVraag");
    runQueued();
    EXPECT_EQ(form("frmVraag")->activationsSaw.size(), 1);
    plat::showWindow("frmBekijkSelectie");
    viewer->selIndex = 8;
    runQueued();
    EXPECT_EQ(viewer->activationsSaw, QList<int>({7, 8}));

    // Shown twice within one command: one activation; and only the window left in front activates.
    plat::showWindow("frmVraag");
    plat::showWindow("frmBekijkSelectie");
    plat::showWindow("frmBekijkSelectie");
    runQueued();
    // Two shows in one command add one activation seeing 8, and frmVraag, shown first but covered
    // within the same command, gets none.
    EXPECT_EQ(viewer->activationsSaw, QList<int>({7, 8, 8}));
    EXPECT_EQ(form("frmVraag")->activationsSaw.size(), 1);
}

TEST_F(Windows, ClosingTheActiveChildActivatesTheChildThatWasActiveBeforeIt)
{
    // The oldest child, then a list, then an editor the list opened.
    plat::showWindow("frmBekijkSelectie");
    runQueued();
    plat::showWindow("frmVraag");
    runQueued();
    TestForm* editor = form("frmInfo");
    plat::showWindow("frmInfo");
    runQueued();
    TestForm* list = form("frmVraag");
    const qsizetype listActivations = list->activationsSaw.size();

    editor->unload();
    runQueued();
    // The list, active just before the editor, becomes active again rather than the oldest child.
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), list->subWindow());
    EXPECT_EQ(list->activationsSaw.size(), listActivations + 1) << "the list is activated again";
    EXPECT_EQ(form("frmBekijkSelectie")->activationsSaw.size(), 1);
}

TEST_F(Windows, ARefusingChildCancelsTheWholeCloseOfTheMainWindow)
{
    TestForm* editor = form("frmVraag");
    plat::showWindow("frmVraag");
    plat::showWindow("frmInfo");
    editor->refuseClose = true; // unsaved changes

    // close returns false and leaves everything loaded; the main window's onUnload does not run
    // because a child refused.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(plat::IsFormLoaded("frmVraag"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(main->unloads, 0);
    EXPECT_EQ(editor->unloadQueries, 1);

    editor->refuseClose = false;
    EXPECT_TRUE(main->close());
    // Without a refusal the main window's onUnload runs once and every child is unloaded.
    EXPECT_EQ(main->unloads, 1);
    EXPECT_FALSE(plat::IsFormLoaded("frmVraag"));
    EXPECT_FALSE(plat::IsFormLoaded("frmInfo"));
    EXPECT_EQ(plat::loadedCount(), 1);
}

TEST_F(Windows, ClosingThroughTheFrameOrTheFormAsksTheWindowOnce)
{
    TestForm* editor = form("frmVraag");
    plat::showWindow("frmVraag");
    editor->refuseClose = true;
    // Closing through the frame and through the form each asks onUnload once: two refusals, two
    // questions.
    EXPECT_FALSE(editor->subWindow()->close()); // the frame's close box
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(plat::IsFormLoaded("frmVraag"));
    EXPECT_EQ(editor->unloadQueries, 2);

    editor->refuseClose = false;
    QPointer<QMdiSubWindow> frame = editor->subWindow();
    QPointer<TestForm> guard = editor;
    // The guards watch the form and its frame, which are deleted only once the queued deletions
    // run.
    EXPECT_TRUE(editor->close()); // closed directly: the frame goes with it
    EXPECT_FALSE(plat::IsFormLoaded("frmVraag"));
    EXPECT_EQ(editor->unloadQueries, 3);
    runQueued();
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST_F(Windows, TopLevelWindowsLiveOutsideTheClientArea)
{
    TestForm* progress = form("frmVoortgang");
    plat::showWindow("frmVoortgang");
    EXPECT_TRUE(progress->isWindow());
    // A top-level form has no MDI frame and adds nothing to the client area, yet counts as loaded.
    EXPECT_EQ(progress->subWindow(), nullptr);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(plat::loadedCount(), 2);
    progress->selIndex = 3;
    runQueued();
    EXPECT_EQ(progress->activationsSaw, QList<int>({3})); // the top-level window's own activation, queued
    EXPECT_TRUE(progress->unload());
    runQueued();
    EXPECT_FALSE(plat::IsFormLoaded("frmVoortgang"));
}

TEST_F(Windows, EnterAndEscapeClickTheDefaultAndCancelButtons)
{
    TestForm* f = form("frmVraag");
    auto* edit = new QLineEdit(f);
    auto* memo = new QTextEdit(f);
    auto* ok = new QPushButton("OK", f);
    auto* cancel = new QPushButton("Annuleren", f);
    auto* other = new QPushButton("Anders", f);
    memo->move(0, 40);
    ok->move(0, 150);
    cancel->move(100, 150);
    other->move(200, 150);
    f->setDefaultButton(ok);
    f->setCancelButton(cancel);
    int okClicks = 0, cancelClicks = 0, otherClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelClicks; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    plat::showWindow("frmVraag");
    runQueued();

    edit->setFocus();
    // Return and keypad Enter in a single-line edit click the default button; Escape clicks the
    // cancel button.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(okClicks, 2);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1);

    memo->setFocus(); // a multi-line box keeps Enter for itself
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(okClicks, 2);
    EXPECT_EQ(memo->toPlainText(), "\n");

    other->setFocus(); // Enter on a focused button clicks that button
    ASSERT_EQ(QApplication::focusWidget(), other);
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(okClicks, 2);

    ok->setEnabled(false); // a disabled default button does nothing
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks, 2);
}

TEST(Twips, FifteenTwipsPerPixel)
{
    struct Case {
        int twips;
        int pixels;
    };
    // At 15 twips per pixel values round to the nearest pixel: 7/15 is 0.47 so 0, 8/15 is 0.53 so
    // 1, 23/15 is 1.53 so 2, and -8 gives -1 by the same rule.
    const Case cases[] = {{0, 0}, {4740, 316}, {6840, 456}, {7, 0}, {8, 1}, {22, 1}, {23, 2}, {-8, -1}, {-7, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(plat::twipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(plat::pixelsToTwips(316), 4740);
    // A rectangle converts each field: 150/15 = 10, 300/15 = 20, 4740/15 = 316, 6840/15 = 456.
    EXPECT_EQ(plat::twipsToPixels(QRect(150, 300, 4740, 6840)), QRect(10, 20, 316, 456));
}

TEST_F(Windows, AltLetterPressesTheButtonOfTheActiveChildBeforeAMenuOfTheSameLetter)
{
    QMenu* general = main->menuBar()->addMenu("&Algemeen");
    general->addAction("&Informatie");
    QMenu* file = main->menuBar()->addMenu("&Bestand");
    file->addAction("&Einde");
    TestForm* f = form("frmVraag");
    auto* edit = new QLineEdit(f);
    auto* cancel = new QPushButton("&Annuleren", f);
    cancel->move(0, 150);
    int cancelClicks = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelClicks; });
    // Both calls make the main window the active window, so its menu bar can take Alt shortcuts.
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    plat::showWindow("frmVraag");
    runQueued();
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    // The underlined letter of the window's own button wins over the menu title with that letter.
    QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_FALSE(general->isVisible());
    EXPECT_EQ(edit->text(), "");

    // A letter no control of the window uses still opens its menu.
    QTest::keyClick(edit, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_TRUE(file->isVisible());
    file->hide();

    // A hidden or disabled button gives its letter back to the menu.
    cancel->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_TRUE(general->isVisible());
    general->hide();
}

TEST_F(Windows, GeometryInTwipsIsTheOuterWindow)
{
    TestForm* f = form("frmVraag");
    f->setGeometryTwips(150, 300, 4740, 6840);
    // Twip geometry sets the frame around the form, not the form itself, converted as in the Twips
    // test.
    EXPECT_EQ(f->subWindow()->geometry(), QRect(10, 20, 316, 456));
    EXPECT_EQ(f->geometryTwips(), QRect(150, 300, 4740, 6840));
    f->moveTwips(1500, 0);
    EXPECT_EQ(f->subWindow()->pos(), QPoint(100, 0));
    const int before = f->resizes;
    f->resizeTwips(3000, 3000);
    // The resize hook has run by the time the form is shown after the twip resize.
    plat::showWindow("frmVraag");
    EXPECT_GT(f->resizes, before);

    auto* label = new QWidget(f);
    plat::setGeometryTwips(label, 120, 240, 1215, 285);
    // For a plain widget the twips apply to its own geometry: 120, 240, 1215, 285 become 8, 16,
    // 81, 19.
    EXPECT_EQ(label->geometry(), QRect(8, 16, 81, 19));

    f->setCaption("Vraag bewerken");
    // The caption goes to the frame's title.
    EXPECT_EQ(f->subWindow()->windowTitle(), "Vraag bewerken");
}

TEST(Tags, DynamicPropertyTag)
{
    QPushButton b;
    EXPECT_EQ(plat::tag(&b), "");
    plat::setTag(&b, "hot");
    EXPECT_EQ(plat::tag(&b), "hot");
    // The tag is kept as the dynamic property named tag, so it can also be read by that name.
    EXPECT_EQ(b.property("tag").toString(), "hot");
    // A null widget reads as an empty tag.
    EXPECT_EQ(plat::tag(nullptr), "");
}

TEST_F(Windows, ReturningFromAnotherTopLevelWindowDoesNotActivateTheChildAgain)
{
    runQueued();
    EXPECT_EQ(main->activations, 1); // the main window's own activation, queued like the children's
    TestForm* f = form("frmVraag");
    plat::showWindow("frmVraag");
    runQueued();
    ASSERT_EQ(f->activationsSaw.size(), 1);

    QWidget box; // e.g. a message box over the main window
    box.show();
    box.activateWindow();
    runQueued();
    box.close();
    main->activateWindow();
    runQueued();
    // Coming back from another top-level window activates the main window again but not its active
    // child, which stays active without a new activation.
    EXPECT_EQ(main->activations, 2);
    EXPECT_EQ(f->activationsSaw.size(), 1);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), f->subWindow());
}

TEST_F(Windows, HiddenWindowsAreNotActivatedAndCloseLikeOthers)
{
    TestForm* info = form("frmInfo");
    TestForm* editor = form("frmVraag");
    runQueued();
    EXPECT_TRUE(info->activationsSaw.isEmpty());
    EXPECT_TRUE(editor->activationsSaw.isEmpty());
    EXPECT_EQ(plat::loadedCount(), 3);

    editor->refuseClose = true; // a hidden window is asked too, and may refuse
    EXPECT_FALSE(plat::windows().closeAll());
    EXPECT_EQ(editor->unloadQueries, 1);
    // closeAll asks the newest-loaded form first and stops at the first refusal, so frmInfo,
    // loaded earlier, is never asked.
    EXPECT_EQ(info->unloadQueries, 0); // loaded before the editor: not reached
    EXPECT_EQ(plat::loadedCount(), 3);

    // Shown later, it activates once, whatever the client area did with it while it was hidden.
    plat::showWindow("frmVraag");
    editor->selIndex = 4;
    runQueued();
    // Showing the formerly hidden form activates it once, after the value set in the same command.
    EXPECT_EQ(editor->activationsSaw, QList<int>({4}));

    editor->refuseClose = false;
    EXPECT_TRUE(plat::windows().closeAll());
    // Once closeAll succeeds, only the main window is still counted.
    EXPECT_EQ(plat::loadedCount(), 1);
    runQueued();
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}
