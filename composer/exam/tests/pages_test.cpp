// The pages of a version as the versions window writes them, compared byte for byte with golden pages written by
// hand: the test in print and preview form and the answer sheet with all and with none of its parts, numbered by
// two profiles; the test saved as HTML with its picture; versions whose questions changed since.
#include "composer/exam/frm_print_settings.h"
#include "composer/exam/frm_toets_exemplaren.h"
#include "composer/exam/pages.h"
#include "exam_fixture.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

namespace {

using zv::FrmPrintSettings;
using zv::FrmToetsExemplaren;

// Golden pages lie in the folder that EXAM_GOLDEN_DIR names, and are joined with a forward slash.
QString golden(const QString& name)
{
    return QStringLiteral(EXAM_GOLDEN_DIR) + QLatin1Char('/') + name;
}

// SetUp stores one design with four questions, one version of it and two profiles. The window,
// print and expectGolden helpers then drive the versions window and compare what it writes.
class PagesTest : public examtest::ExamTest {
protected:
    void SetUp() override
    {
        ExamTest::SetUp();
        // The picture is stored first so that its ID can be attached to q3, the question flagged
        // in the design.
        const qint32 kat = picture(QStringLiteral("kat.png"), 40, 30, 150);
        q1 = question("Wat is 2 + 2?", true, {{"4", true}});
        // q2 carries the remark that the answer sheet prints only when Opmerking is ticked.
        q2 = question("Welke kleur heeft de lucht?", false, {{"Rood", false}, {"Blauw", true}, {"Groen", false}}, false,
                      "Let op: bij mooi weer.");
        q3 = question("Kijk naar de foto.\r\nWat zie je?", false, {{"Een kat", true}, {"Een hond", false}}, true, {},
                      {kat});
        q4 = question("Welke getallen zijn even?", false, {{"3", false}, {"4", true}, {"6", true}, {"7", false}});
        zv::TestDef d = design("Toets H1: breuken", {{q1, false}, {q2, false}, {q3, true}, {q4, false}}, "Hoofdstuk 1");
        d.Header = "Lees eerst alle vragen.";
        d.Footer = "Succes!";
        d.Remark = "Klas 2B";
        // SaveTestDef gives 0 on success and fills d.TestID, which the version needs. A fatal
        // failure here keeps the test body from running.
        ASSERT_EQ(zv::SaveTestDef(d, false), 0);
        testID = d.TestID;
        // Each bracket holds a question ID and then the stored places of its items in version
        // order. q4 shows its items as 4, 1, 3, 2, and q1 stands alone with no order.
        version(testID, QString("[%1,4,1,3,2] [%2,3,1,2] [%3] [%4,1,2]").arg(q4).arg(q2).arg(q1).arg(q3));
        // The fields are the name, the question style, its text before and after, the item style,
        // and its text before and after. Standaard gives "Vraag 1" and "a.  ", and Romeins gives
        // "I. " and "(A) ".
        storeProfile({"Standaard", 2, "Vraag ", "", 0, "", ".  "});
        storeProfile({"Romeins", 4, "", ". ", 1, "(", ") "});
    }

    // The versions window with version 1 and the profile chosen.
    FrmToetsExemplaren* window(const QString& profile)
    {
        // Row 0 is version 1. The profile row is looked up by its text, so the order of the list
        // does not matter.
        auto* w = show<FrmToetsExemplaren>();
        w->versionList()->setCurrentRow(0);
        w->profileList()->setCurrentRow(w->profileList()->findText(profile));
        return w;
    }

    // "Afdrukken" with the print dialog answered by `choose`, which ends with OK.
    QString print(FrmToetsExemplaren* w, std::function<void(FrmPrintSettings&)> choose)
    {
        // The runner stands in for the modal loop, so the dialog is answered inside click. newPage
        // gives the path of the page that the click writes.
        FrmPrintSettings::setModalRunner(std::move(choose));
        return newPage([&] { child<QPushButton>(w, "btAfdrukken")->click(); });
    }

    // Comparing lines first makes a failure show which lines differ. The byte comparison then also
    // covers anything the line split leaves out.
    void expectGolden(const QString& path, const QString& name)
    {
        EXPECT_EQ(pageLines(path), pageLines(golden(name))) << name.toStdString();
        EXPECT_EQ(bytes(path), bytes(golden(name))) << name.toStdString();
    }

    // These stay zero until SetUp has stored the questions and the design.
    qint32 q1 = 0, q2 = 0, q3 = 0, q4 = 0, testID = 0;
};

TEST_F(PagesTest, PrintedTestMatchesItsGoldenPage)
{
    auto* w = window("Standaard");
    const QString path = print(w, [](FrmPrintSettings& d) {
        d.optToets->click();
        d.btOK->click();
    });
    expectGolden(path, "toets_afdrukken.html");
    // Mode 1 is the test itself. The answer sheet modes appear in the tests below.
    EXPECT_EQ(w->PrintMode, 1);
    // The picture lies beside the page.
    EXPECT_EQ(bytes(zv::HTMLTempFolder() + "/kat.png"), bytes(folders.data() + "/kat.png"));
}

TEST_F(PagesTest, PreviewMatchesItsGoldenPageNumberedByTheChosenProfile)
{
    auto* w = window("Romeins");
    // Voorbeeld writes the page without the print dialog. The page saved by Bewaren with the same
    // profile matches this same golden file.
    const QString path = newPage([&] { child<QPushButton>(w, "btVoorbeeld")->click(); });
    expectGolden(path, "toets_voorbeeld.html");
    // Choosing a profile row loads that profile as CurrentProfile, and the page is numbered with
    // it.
    EXPECT_EQ(zv::CurrentProfile.ProfileName, "Romeins");
}

TEST_F(PagesTest, TheDesignPreviewIsWrittenFromTheDesignAsGivenWithTheQuestionsAsStored)
{
    zv::TestDef shown;
    shown.Title = "Concept";
    shown.Header = "Voor";
    shown.Footer = "Na";
    // This ID lies past every question ID that SetUp stored, so the bank has no such question.
    const qint32 missing = q4 + 100;
    shown.Questions = {{q2, false}, {missing, false}, {q1, true}};
    // writeDesignPreview numbers with CurrentProfile, and the default profile gives the "Vraag N"
    // headings that are checked below.
    zv::CurrentProfile = zv::defaultProfile();
    common::html::Page page(zv::zvPageSettings());
    const QString path = page.open();
    QList<std::pair<int, int>> reported;
    // The progress callback gets the question count so far and the total. Returning true lets the
    // writing go on.
    EXPECT_TRUE(zv::writeDesignPreview(page, shown, "Titel - Voorbeeld Toets", [&](int done, int total) {
        reported.append({done, total});
        return true;
    }));
    ASSERT_EQ(page.close(), 0);
    // The callback runs once for each question in the design, the missing one included: three
    // questions give (1,3), (2,3), (3,3).
    EXPECT_EQ(reported, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    const QStringList lines = pageLines(path);
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[2], "  <TITLE>Titel - Voorbeeld Toets</TITLE>");
    EXPECT_EQ(lines.mid(7, 2), QStringList({"<H2>Concept</H2>", "Voor<BR><BR>"}));
    // Numbered in the given order; a question that is not in the bank is an empty block.
    const qsizetype first = lines.indexOf("        <B>Vraag 1</B><BR><BR>");
    const qsizetype second = lines.indexOf("        <B>Vraag 2</B><BR><BR>");
    const qsizetype third = lines.indexOf("        <B>Vraag 3</B><BR><BR>");
    ASSERT_TRUE(first > 0 && second > first && third > second);
    EXPECT_EQ(lines[first + 1], "        Welke kleur heeft de lucht?<BR><BR>");
    EXPECT_EQ(lines[second + 1], "        <BR><BR>");
    EXPECT_EQ(lines[third + 1], "        Wat is 2 + 2?<BR><BR>");
    // The page ends with a spacer, the footer and the closing tags.
    EXPECT_EQ(lines.mid(lines.size() - 4), QStringList({"<BR><BR>", "Na", "</BODY>", "</HTML>"}));

    // A progress that stops it ends the writing before the next question.
    common::html::Page stopped(zv::zvPageSettings());
    const QString stoppedPath = stopped.open();
    // The callback answers true for done 1 and false for done 2. So Vraag 1 is written, Vraag 2
    // and the footer are not, and the call returns false.
    EXPECT_FALSE(zv::writeDesignPreview(stopped, shown, "T", [](int done, int) { return done < 2; }));
    // The close result is not checked here; the cut page is still read back.
    stopped.close();
    const QStringList cut = pageLines(stoppedPath);
    EXPECT_TRUE(cut.contains("        <B>Vraag 1</B><BR><BR>"));
    EXPECT_FALSE(cut.contains("        <B>Vraag 2</B><BR><BR>"));
    EXPECT_FALSE(cut.contains("Na"));
}

TEST_F(PagesTest, AnswerSheetWithEveryPartMatchesItsGoldenPage)
{
    auto* w = window("Standaard");
    const QString path = print(w, [](FrmPrintSettings& d) {
        d.optAntwoordBlad->click();
        d.btOK->click(); // the three boxes are ticked at first
    });
    // Answer sheet modes start at 2 and add 2 for question text, 4 for pictures and 1 for the
    // remark, so all three parts give 2+2+4+1 = 9.
    EXPECT_EQ(w->PrintMode, 9);
    expectGolden(path, "antwoordblad_alles.html");
}

TEST_F(PagesTest, AnswerSheetWithNoPartMatchesItsGoldenPage)
{
    auto* w = window("Romeins");
    const QString path = print(w, [](FrmPrintSettings& d) {
        d.optAntwoordBlad->click();
        // Each click turns off a box that starts ticked, which leaves the bare mode 2.
        d.chkVraagTekst->click();
        d.chkAfbeeldingen->click();
        d.chkOpmerking->click();
        d.btOK->click();
    });
    EXPECT_EQ(w->PrintMode, 2);
    expectGolden(path, "antwoordblad_kaal.html");
}

TEST_F(PagesTest, AnswerSheetPartsComeAndGoOneByOne)
{
    auto* w = window("Standaard");
    struct Case {
        bool text, pictures, remark;
        int mode;
    };
    // With one part each, the modes are 2+2 = 4, 2+4 = 6 and 2+1 = 3.
    for (const Case c : {Case{true, false, false, 4}, Case{false, true, false, 6}, Case{false, false, true, 3}}) {
        // c is captured by reference, which works because the runner runs inside click while c is
        // alive.
        const QString path = print(w, [&](FrmPrintSettings& d) {
            d.optAntwoordBlad->click();
            // setChecked sets the wanted state whatever the box held after the last round.
            d.chkVraagTekst->setChecked(c.text);
            d.chkAfbeeldingen->setChecked(c.pictures);
            d.chkOpmerking->setChecked(c.remark);
            d.btOK->click();
        });
        EXPECT_EQ(w->PrintMode, c.mode);
        const QStringList lines = pageLines(path);
        EXPECT_EQ(lines.contains("Welke kleur heeft de lucht?<BR>"), c.text) << c.mode;
        EXPECT_EQ(lines.contains("      <I>Let op: bij mooi weer.</I><BR>"), c.remark) << c.mode;
        // With pictures the sheet has exactly three empty cells and a right-aligned cell at the
        // top. Without pictures it has neither.
        EXPECT_EQ(lines.count("    <TD>&nbsp;</TD>"), c.pictures ? 3 : 0) << c.mode;
        EXPECT_EQ(lines.contains("    <TD ALIGN=\"right\" VALIGN=\"top\">"), c.pictures) << c.mode;
    }
}

TEST_F(PagesTest, CancelledPrintDialogWritesNoPage)
{
    auto* w = window("Standaard");
    // No newPage wrapper is used here, since no page should appear; the page files are compared
    // before and after instead.
    FrmPrintSettings::setModalRunner([](FrmPrintSettings& d) { d.btAnnuleren->click(); });
    const auto before = pageFiles();
    child<QPushButton>(w, "btAfdrukken")->click();
    EXPECT_EQ(pageFiles(), before);
    // The mode stays 0 and the button is enabled again, so a cancel leaves the window as it was.
    EXPECT_EQ(w->PrintMode, 0);
    EXPECT_TRUE(child<QPushButton>(w, "btAfdrukken")->isEnabled());
}

TEST_F(PagesTest, SavedTestLiesInTheDesignsFolderWithItsPictures)
{
    auto* w = window("Romeins");
    // The folder is named after the design title with the spaces and the colon left out: "Toets
    // H1: breuken" becomes "ToetsH1breuken".
    const QString folder = folders.data() + "/HTML/ToetsH1breuken";
    const QString file = folder + "/Versie 1.html";
    dialogs.expectMessage(common::messageText("Toets", 1, common::MessageFill::file(file)))
        .title("Zolvano")
        .icon(plat::Icon::None)
        .buttons(plat::Buttons::Ok);
    child<QPushButton>(w, "btBewaren")->click();
    // The saved page is the same page as the preview with the Romeins profile.
    expectGolden(file, "toets_voorbeeld.html");
    EXPECT_EQ(bytes(folder + "/kat.png"), bytes(folders.data() + "/kat.png"));

    // Saving again replaces the file.
    QFile::remove(folder + "/kat.png");
    // Removing the copied picture and putting "oud" in the page shows that a second save writes
    // both again.
    QFile stale(file);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("oud");
    stale.close();
    dialogs.expectMessage(common::messageText("Toets", 1, common::MessageFill::file(file)));
    child<QPushButton>(w, "btBewaren")->click();
    expectGolden(file, "toets_voorbeeld.html");
    EXPECT_TRUE(QFileInfo::exists(folder + "/kat.png"));
}

TEST_F(PagesTest, TheSavedPageGetsTheModeOfANewFileLikeItsPictures)
{
    auto* w = window("Standaard");
    const QString folder = folders.data() + "/HTML/ToetsH1breuken";
    const QString file = folder + "/Versie 1.html";
    // The source picture gets mode 0644 so that its copy can be checked after the saves.
    ASSERT_TRUE(QFile::setPermissions(folders.data() + "/kat.png",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        // Only the permission bits are kept; the file type bits are dropped.
        return st.st_mode & 07777;
    };
    // umask returns the mask in force, which is put back after the loop. The page must get 0666 &
    // ~mask: 022 gives 0644 and 027 gives 0640.
    const mode_t before = ::umask(022);
    for (const mode_t mask : {mode_t(022), mode_t(027)}) {
        ::umask(mask);
        dialogs.expectMessage(common::messageText("Toets", 1, common::MessageFill::file(file)));
        child<QPushButton>(w, "btBewaren")->click();
        EXPECT_EQ(modeOf(file), 0666 & ~mask) << "umask " << std::oct << mask;
    }
    ::umask(before);
    // The copied picture still reads 0644 after the round with mask 027.
    EXPECT_EQ(modeOf(folder + "/kat.png"), 0644u);
}

TEST_F(PagesTest, APictureNamedLikeTheSavedPageNeverReplacesIt)
{
    auto* w = window("Standaard");
    const QString folder = folders.data() + "/HTML/ToetsH1breuken";
    const QString file = folder + "/Versie 1.html";
    // The bank's picture file bears the name the saved page gets.
    QDir().mkpath(folders.data() + "/bank");
    // The bank's picture gets the page's own file name, and every Pictures row points at it.
    // Copying pictures beside the page would then aim at the page path.
    ASSERT_TRUE(QFile::copy(folders.data() + "/kat.png", folders.data() + "/bank/Versie 1.html"));
    exec("UPDATE Pictures SET PicturePath = :P", {{"P", folders.data() + "/bank/Versie 1.html"}});
    dialogs.expectMessage(common::messageText("Toets", 1, common::MessageFill::file(file)));
    child<QPushButton>(w, "btBewaren")->click();
    const QStringList lines = plat::test::pageLines(file);
    ASSERT_FALSE(lines.isEmpty());
    // Opening and closing HTML tags show that the file is still the page and not the picture's
    // bytes.
    EXPECT_EQ(lines.first(), "<HTML>");
    EXPECT_EQ(lines.last(), "</HTML>");
}

TEST_F(PagesTest, ADesignNameOfOnlyDotsIsSavedInTheFolderToets)
{
    // A title made only of dots gives no folder name, so the save goes to the folder Toets.
    const zv::TestDef dots = design("..", {{q1, false}});
    version(dots.TestID, QString("[%1]").arg(q1));
    // The designs are loaded again so that the new design shows in the window's list.
    zv::LoadTestDefs();
    auto* w = show<FrmToetsExemplaren>();
    w->designList()->setCurrentRow(w->designList()->findText(".."));
    w->versionList()->setCurrentRow(0);
    w->profileList()->setCurrentRow(0);
    const QString file = folders.data() + "/HTML/Toets/Versie 1.html";
    dialogs.expectMessage(common::messageText("Toets", 1, common::MessageFill::file(file)));
    child<QPushButton>(w, "btBewaren")->click();
    EXPECT_TRUE(QFileInfo::exists(file));
    // Nothing lands one level above HTML, where ".." would lead.
    EXPECT_FALSE(QFileInfo::exists(folders.data() + "/Versie 1.html"));
}

TEST_F(PagesTest, SaveThatCannotWriteOrCopyIsReportedWithoutTheSuccessMessage)
{
    auto* w = window("Standaard");
    const QString folder = folders.data() + "/HTML/ToetsH1breuken";

    // A folder where the page should go.
    ASSERT_TRUE(QDir().mkpath(folder + "/Versie 1.html"));
    dialogs.expectMessage()
        .textContains("De toets kon niet worden bewaard als " + folder + "/Versie 1.html (fout ")
        .icon(plat::Icon::Critical)
        .title("Zolvano");
    child<QPushButton>(w, "btBewaren")->click();
    // The directory goes so that the next case gets past writing the page to the picture copy.
    ASSERT_TRUE(QDir(folder + "/Versie 1.html").removeRecursively());

    // A picture file that is gone.
    QFile::remove(folders.data() + "/kat.png");
    dialogs.expectMessage()
        .textContains("De afbeeldingen van de toets konden niet worden gekopieerd naar " + folder)
        .icon(plat::Icon::Critical);
    child<QPushButton>(w, "btBewaren")->click();
    // Exactly two messages came, so neither failure also showed the success message.
    EXPECT_EQ(dialogs.messages().size(), 2);

    // A design folder that leads out of the HTML folder is not written through.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QString elsewhere = folders.root() + "/elders";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The design folder becomes a link to a folder outside HTML. Saving through it fails, and the
    // outside folder stays empty.
    ASSERT_TRUE(QFile::link(elsewhere, folder));
    dialogs.expectMessage().textContains("De toets kon niet worden bewaard als").icon(plat::Icon::Critical);
    child<QPushButton>(w, "btBewaren")->click();
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(PagesTest, VersionOfChangedQuestionsPrintsWhatStillExists)
{
    // Question 2 lost an item; question 4 was deleted from the bank; the order text names an item 9.
    zv::Question changed;
    zv::GetQuestion(q2, changed);
    changed.Items.removeLast();
    ASSERT_EQ(zv::SaveQuestion(changed, false), 0);
    exec("DELETE FROM Questions WHERE QuestionID = :Q", {{"Q", q4}});
    // q2 now holds Rood and Blauw. Its order 3, 9, 1, 2 drops the places 3 and 9 and keeps Rood,
    // then Blauw. q4 would have been Vraag 2, and q1 stays Vraag 3, so the numbers keep their
    // places.
    const int v = version(testID, QString("[%1,3,9,1,2] [%2,1,2] [%3]").arg(q2).arg(q4).arg(q1));

    auto* w = show<FrmToetsExemplaren>();
    // The new version is chosen by its ID, not by its row.
    w->versionList()->setCurrentRow(w->versionList()->findData(v));
    w->profileList()->setCurrentRow(0);
    const QString test = print(w, [](FrmPrintSettings& d) {
        d.optToets->click();
        d.btOK->click();
    });
    const QStringList lines = pageLines(test);
    EXPECT_TRUE(lines.contains("        <B>Vraag 1</B><BR><BR>"));
    EXPECT_FALSE(lines.contains("        <B>Vraag 2</B><BR><BR>")); // the deleted question
    EXPECT_TRUE(lines.contains("        <B>Vraag 3</B><BR><BR>"));
    EXPECT_TRUE(lines.contains("            Rood"));
    EXPECT_TRUE(lines.contains("            Blauw"));
    EXPECT_FALSE(lines.contains("            c.  ")); // two items left

    const QString sheet = print(w, [](FrmPrintSettings& d) {
        d.optAntwoordBlad->click();
        d.btOK->click();
    });
    const QStringList sheetLines = pageLines(sheet);
    // The correct item, and q1's open answer "4", are printed in bold on the sheet. The count of
    // two rules belongs to the questions still in the bank.
    EXPECT_TRUE(sheetLines.contains("      <B>b.  Blauw</B><BR>"));
    EXPECT_TRUE(sheetLines.contains("      <B>4</B><BR>"));
    EXPECT_EQ(sheetLines.count("<HR>"), 2);
}

TEST_F(PagesTest, AVersionDeletedMeanwhileIsReportedAndWritesNoPage)
{
    auto* w = window("Standaard");
    // The versions are deleted after the window has listed them, so reading the chosen version
    // finds no record, and the failure is shown instead of a page.
    exec("DELETE FROM TestsEx");
    dialogs.expectMessage(failure("De versie kon niet worden gelezen", plat::err::NoCurrentRecord))
        .icon(plat::Icon::Critical)
        .title("Zolvano");
    const auto before = pageFiles();
    child<QPushButton>(w, "btVoorbeeld")->click();
    EXPECT_EQ(pageFiles(), before);
}

TEST(ItemsInVersionOrder, PlacesFollowTheOrderAndSkipItemsThatAreGone)
{
    zv::Question q;
    q.Items = {{"een", true}, {"twee", false}, {"drie", false}};
    zv::TestVersionQuestion entry;
    // Places are 1-based and name stored items: 3, 1, 2 gives drie, een and twee, and een keeps
    // its correct flag.
    entry.ItemOrder = {3, 1, 2};
    auto texts = [](const QList<zv::QuestionItem>& items) {
        QStringList out;
        for (const auto& i : items)
            out << i.ItemText + (i.Correct ? "*" : "");
        return out;
    };
    EXPECT_EQ(texts(zv::itemsInVersionOrder(q, entry)), QStringList({"drie", "een*", "twee"}));
    // Places outside 1 to 3, here 0, 4 and -1, are dropped, leaving 2 and 1.
    entry.ItemOrder = {0, 2, 4, -1, 1};
    EXPECT_EQ(texts(zv::itemsInVersionOrder(q, entry)), QStringList({"twee", "een*"}));
    // Stored as open (or without an order): the items as they are stored.
    entry.ItemOrder.clear();
    EXPECT_EQ(texts(zv::itemsInVersionOrder(q, entry)), QStringList({"een*", "twee", "drie"}));
    // An open entry ignores any order it holds.
    entry.Open = true;
    entry.ItemOrder = {2};
    EXPECT_EQ(texts(zv::itemsInVersionOrder(q, entry)), QStringList({"een*", "twee", "drie"}));
}

} // namespace
