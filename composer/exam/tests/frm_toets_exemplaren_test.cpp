// The versions window: its lists and buttons, making a shuffled version, deleting one, failures of the store, and
// a close asked while a page is being written. The print dialog on its own, and the windows' registration.
#include "composer/exam/exam_forms.h"
#include "composer/exam/frm_print_settings.h"
#include "composer/exam/frm_toets_exemplaren.h"
#include "composer/exam/frm_toets_ontwerp.h"
#include "exam_fixture.h"
#include "platform/testsupport/scripted_random.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

using zv::FrmPrintSettings;
using zv::FrmToetsExemplaren;

// Adds helpers that read the versions window's button states, press its buttons and give today's
// date as the version list shows it.
class ExemplarenTest : public examtest::ExamTest {
protected:
    // Which of Maak nieuwe versie, Verwijder versie, Bewaren als HTML, Voorbeeld, Afdrukken are enabled.
    static QString buttons(FrmToetsExemplaren* w)
    {
        // One character per button in the order of the name list: "10000" means only Maak nieuwe
        // versie is enabled.
        QString s;
        for (const char* name : {"btNieuweVersie", "btVerwijderen", "btBewaren", "btVoorbeeld", "btAfdrukken"})
            s += child<QPushButton>(w, name)->isEnabled() ? '1' : '0';
        return s;
    }
    static void click(FrmToetsExemplaren* w, const char* name) { child<QPushButton>(w, name)->click(); }
    // The version list writes dates as "Versie n  (dd-MM-yyyy)".
    static QString today() { return QDate::currentDate().toString("dd-MM-yyyy"); }
};

TEST_F(ExemplarenTest, ListsDesignsVersionsAndProfilesAndEnablesWhatTheChoicesAllow)
{
    const qint32 q = closed("vraag");
    const zv::TestDef b = design("Bravo", {{q, false}});
    design("alfa", {{q, false}});
    version(b.TestID, QString("[%1,1,2,3]").arg(q));
    // Version 2 is inserted directly with a fixed date, so the test can check the list's date
    // format (14-05-2003); version 1 is stored today.
    exec("INSERT INTO TestsEx (TestID, Version, Date, Info) VALUES (:T, 2, '2003-05-14', :I)",
         {{"T", b.TestID}, {"I", QString("[%1,3,2,1]").arg(q)}});
    storeProfile({"Tweede", 2, "", "", 0, "", ""});
    // Stored in the order Tweede, Eerste; the profile list is expected in that table order, not
    // alphabetically.
    storeProfile({"Eerste", 2, "", "", 0, "", ""});

    FrmToetsExemplaren* w = show<FrmToetsExemplaren>();
    EXPECT_EQ(w->caption(), "Toets - versies");
    EXPECT_EQ(texts(w->designList()), QStringList({"alfa", "Bravo"}));
    EXPECT_EQ(w->designList()->currentRow(), 0); // none was chosen: the first
    EXPECT_EQ(w->versionList()->count(), 0);
    // The stored profiles in table order; the built-in default is current, so the first is chosen.
    EXPECT_EQ(texts(w->profileList()), QStringList({"Tweede", "Eerste"}));
    EXPECT_EQ(w->profileList()->currentRow(), 0);
    // No version is chosen yet, so only a new version can be made.
    EXPECT_EQ(buttons(w), "10000");

    w->designList()->setCurrentRow(1);
    EXPECT_EQ(w->design().TestID, b.TestID);
    EXPECT_EQ(texts(w->versionList()), QStringList({"Versie 1  (" + today() + ")", "Versie 2  (14-05-2003)"}));
    EXPECT_EQ(buttons(w), "10000");
    w->versionList()->setCurrentRow(1);
    // Once a version is chosen and a stored profile exists, all five buttons are enabled.
    EXPECT_EQ(buttons(w), "11111");

    // An activation keeps the choices and chooses the current profile.
    zv::LoadProfile("Eerste");
    show<FrmToetsExemplaren>();
    w->profileList()->setCurrentRow(-1);
    plat::showWindow("frmToetsOverzicht");
    plat::pumpEvents();
    w = show<FrmToetsExemplaren>();
    EXPECT_EQ(w->designList()->text(w->designList()->currentRow()), "Bravo");
    EXPECT_EQ(w->versionList()->currentRow(), 1);
    EXPECT_EQ(w->profileList()->text(w->profileList()->currentRow()), "Eerste");
    EXPECT_EQ(buttons(w), "11111");
}

TEST_F(ExemplarenTest, WithoutAStoredProfileNoOutputAndNoDeletingIsOffered)
{
    const qint32 q = closed("vraag");
    const zv::TestDef d = design("Toets", {{q, false}});
    version(d.TestID, QString("[%1,1,2,3]").arg(q));
    FrmToetsExemplaren* w = show<FrmToetsExemplaren>();
    w->versionList()->setCurrentRow(0);
    EXPECT_EQ(w->profileList()->count(), 0);
    // With no stored profile, choosing a version enables nothing beyond Maak nieuwe versie.
    EXPECT_EQ(buttons(w), "10000");
}

TEST_F(ExemplarenTest, MaakNieuweVersieShufflesStoresAndListsTheVersionAndClosesTheEditor)
{
    const qint32 a = open("a"), b = closed("b", 3), c = closed("c", 2), d = closed("d", 3);
    // b is the only entry with its flag set, and the expected order keeps it at place 2 while
    // places 1, 3 and 4 are shuffled.
    const zv::TestDef design1 = design("Toets", {{a, false}, {b, true}, {c, false}, {d, false}});
    FrmToetsExemplaren* w = show<FrmToetsExemplaren>();
    // Opens the design editor so the test can check that making a version closes it.
    show<zv::FrmToetsOntwerp>();
    w = show<FrmToetsExemplaren>();
    ASSERT_TRUE(loaded("frmToetsOntwerp"));

    {
        // P (1 3 4): 0.0 -> itself, 0.9 -> (1 4 3), 0.9 -> itself; places 1, 3, 4 receive a, d, c.
        // Then b (3 items): 0.9 0.9 0.9 -> (3 2 1), (3 1 2), (3 1 2); d: 0.0 0.0 0.0 -> (1 2 3), (2 1 3),
        // (3 1 2); c (2 items): 0.5 0.5 -> (2 1), then itself.
        plat::test::ScriptedRandomScope random({0.0, 0.9, 0.9, 0.9, 0.9, 0.9, 0.0, 0.0, 0.0, 0.5, 0.5});
        click(w, "btNieuweVersie");
        // Exactly the 11 scripted draws are used: three for the places and eight for the item
        // orders.
        EXPECT_EQ(random.drawCount(), 11);
    }
    plat::pumpEvents();
    EXPECT_FALSE(loaded("frmToetsOntwerp"));
    // The open question a is stored without an item order; each closed question is followed by its
    // drawn item order, and d and c fill places 3 and 4.
    EXPECT_EQ(scalar("SELECT Info FROM TestsEx WHERE TestID = :T AND Version = 1", {{"T", design1.TestID}}),
              QString("[%1] [%2,3,1,2] [%3,3,1,2] [%4,2,1]").arg(a).arg(b).arg(d).arg(c));
    EXPECT_EQ(w->version().Version, 1);
    EXPECT_EQ(texts(w->versionList()), QStringList({"Versie 1  (" + today() + ")"}));
    // After a new version no version is chosen, so only the first button stays enabled.
    EXPECT_EQ(buttons(w), "10000");

    {
        plat::test::ScriptedRandomScope random({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1});
        click(w, "btNieuweVersie");
    }
    EXPECT_EQ(texts(w->versionList()), QStringList({"Versie 1  (" + today() + ")", "Versie 2  (" + today() + ")"}));
}

TEST_F(ExemplarenTest, VerwijderVersieDeletesTheChosenVersionWithoutAsking)
{
    const qint32 q = closed("vraag");
    const zv::TestDef d = design("Toets", {{q, false}});
    version(d.TestID, QString("[%1,1,2,3]").arg(q));
    version(d.TestID, QString("[%1,2,1,3]").arg(q));
    storeProfile({"Profiel", 2, "", "", 0, "", ""});
    FrmToetsExemplaren* w = show<FrmToetsExemplaren>();
    w->versionList()->setCurrentRow(0);
    // No confirmation dialog is scripted, so the deletion must go through without a question, and
    // the choice is cleared.
    click(w, "btVerwijderen");
    EXPECT_EQ(texts(w->versionList()), QStringList({"Versie 2  (" + today() + ")"}));
    EXPECT_EQ(w->versionList()->currentRow(), -1);
    EXPECT_EQ(buttons(w), "10000");
    EXPECT_EQ(count("TestsEx"), 1);
}

TEST_F(ExemplarenTest, FailuresOfTheStoreAreReported)
{
    const qint32 q = closed("vraag");
    const zv::TestDef d = design("Toets", {{q, false}});
    version(d.TestID, QString("[%1,1,2,3]").arg(q));
    storeProfile({"Profiel", 2, "", "", 0, "", ""});
    FrmToetsExemplaren* w = show<FrmToetsExemplaren>();

    // The failed insert must raise a critical message titled with the program name and leave the
    // list at one version.
    failInsertsInto("TestsEx");
    dialogs.expectMessage()
        .textContains("De nieuwe versie kon niet worden bewaard (fout ")
        .title("Zolvano")
        .icon(plat::Icon::Critical);
    click(w, "btNieuweVersie");
    EXPECT_EQ(w->versionList()->count(), 1);

    w->versionList()->setCurrentRow(0);
    // The trigger aborts every delete on the table, so the window must report the failure and keep
    // the version.
    exec("CREATE TRIGGER NoDelete BEFORE DELETE ON TestsEx BEGIN SELECT RAISE(ABORT, 'test'); END");
    dialogs.expectMessage().textContains("De versie kon niet worden verwijderd (fout ").icon(plat::Icon::Critical);
    click(w, "btVerwijderen");
    EXPECT_EQ(w->versionList()->count(), 1);
}

TEST_F(ExemplarenTest, ACloseAskedWhileAPageIsWrittenWaitsForThePage)
{
    const qint32 q = closed("vraag");
    const zv::TestDef d = design("Toets", {{q, false}});
    version(d.TestID, QString("[%1,1,2,3]").arg(q));
    storeProfile({"Profiel", 2, "", "", 0, "", ""});
    FrmToetsExemplaren* w = show<FrmToetsExemplaren>();
    w->versionList()->setCurrentRow(0);
    // Becomes null once the window has been deleted, which the test checks after the deferred
    // deletes have run.
    QPointer<FrmToetsExemplaren> guard(w);
    bool closedAtOnce = true;
    // The queued unload runs only when events are pumped, which here happens inside the page's
    // progress; it returns false because the close waits.
    QMetaObject::invokeMethod(
        w, [&] { closedAtOnce = w->unload(); }, Qt::QueuedConnection);
    // The close arrives while the page's progress lets events run: the page is still finished.
    const QString path = newPage([&] { click(w, "btVoorbeeld"); });
    EXPECT_FALSE(closedAtOnce);
    EXPECT_FALSE(path.isEmpty());
    // Runs the pending deferred delete once the page is finished, which must remove the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ExemplarenTest, OKClosesTheWindow)
{
    FrmToetsExemplaren* w = show<FrmToetsExemplaren>();
    click(w, "btOK");
    EXPECT_FALSE(loaded("frmToetsExemplaren"));
}

// ---- The print dialog --------------------------------------------------------------------------------------

class PrintSettingsTest : public examtest::ExamTest {
protected:
    // T, A or - for the chosen page, then per box x or o, with "/" added when the box is disabled:
    // "Tx/x/x/" is the test with all boxes ticked and disabled.
    static QString state(const FrmPrintSettings& d)
    {
        QString s = d.optToets->isChecked() ? "T" : d.optAntwoordBlad->isChecked() ? "A" : "-";
        for (QCheckBox* box : {d.chkVraagTekst, d.chkAfbeeldingen, d.chkOpmerking})
            s += QString(box->isChecked() ? "x" : "o") + (box->isEnabled() ? "" : "/");
        return s;
    }
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    // The dialog writes its results into these.
    qint16 mode = -1, number = 0;
};

TEST_F(PrintSettingsTest, OpensOnTheTestWithEveryBoxTickedAndDisabled)
{
    FrmPrintSettings d(mode, number);
    EXPECT_EQ(d.windowTitle(), "Toets afdrukken");
    EXPECT_EQ(state(d), "Tx/x/x/");
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    d.optAntwoordBlad->click();
    EXPECT_EQ(state(d), "Axxx");
    d.chkOpmerking->click();
    d.optToets->click();
    EXPECT_EQ(state(d), "Tx/x/o/"); // the ticks stay as they are
    d.btOK->click();
    // The test alone gives mode 1.
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(zv::LastPrintMode(), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(PrintSettingsTest, TheNextDialogStartsFromTheLastConfirmedChoice)
{
    {
        FrmPrintSettings d(mode, number);
        d.optAntwoordBlad->click();
        d.chkOpmerking->click();
        d.btOK->click();
        EXPECT_EQ(mode, 8); // 2 + pictures 4 + question text 2
    }
    {
        FrmPrintSettings d(mode, number);
        EXPECT_EQ(state(d), "Axxo");
        d.btAnnuleren->click();
        // A cancel sets mode to 0 but leaves the remembered mode as it was.
        EXPECT_EQ(mode, 0);
    }
    EXPECT_EQ(zv::LastPrintMode(), 8); // a cancel leaves it
    {
        FrmPrintSettings d(mode, number);
        EXPECT_EQ(state(d), "Axxo");
        d.chkVraagTekst->click();
        d.chkAfbeeldingen->click();
        d.chkOpmerking->click();
        d.btOK->click();
        // Only the remark box is ticked: 2 for the answer sheet + 1 for the remark = 3.
        EXPECT_EQ(mode, 3);
    }
    // Setting the remembered mode back to the test makes the next dialog open on the test with the
    // boxes disabled.
    zv::LastPrintMode() = 1;
    FrmPrintSettings d(mode, number);
    EXPECT_EQ(state(d), "Tx/x/x/");
}

TEST_F(PrintSettingsTest, EnterConfirmsAndEscapeCancels)
{
    {
        FrmPrintSettings d(mode, number);
        d.show();
        d.optAntwoordBlad->click();
        d.chkVraagTekst->setFocus();
        // Return on a check box confirms the dialog; all three boxes are ticked, so the mode is 2
        // + 4 + 2 + 1 = 9.
        key(d.chkVraagTekst, Qt::Key_Return);
        EXPECT_EQ(mode, 9);
        EXPECT_FALSE(d.isVisible());
    }
    {
        mode = -1;
        FrmPrintSettings d(mode, number);
        d.show();
        // Escape cancels: mode becomes 0 and the remembered 9 stays.
        key(&d, Qt::Key_Escape);
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(zv::LastPrintMode(), 9);
    }
}

// ---- Registration ------------------------------------------------------------------------------------------

TEST_F(ExemplarenTest, EveryWindowIsRegisteredUnderItsName)
{
    // Each name must be registered, must open a window with that object name, and must give the
    // same window when shown a second time.
    for (const char* name : {"frmToetsOntwerp", "frmToetsExemplaren", "frmToetsOverzicht", "frmBeheerToetsProfielen",
                             "frmEditToetsProfiel"}) {
        EXPECT_TRUE(plat::isRegistered(name)) << name;
        plat::Form* w = plat::showWindow(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->objectName(), name);
        // A second command brings the one window to the front.
        EXPECT_EQ(plat::showWindow(name), w);
        EXPECT_EQ(plat::windows().mdiArea()->activeSubWindow(), w->subWindow());
    }
}

} // namespace
