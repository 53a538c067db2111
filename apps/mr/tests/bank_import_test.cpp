// MR imports a test from a question bank that ZV's own store wrote: the bank check, the designs offered, the
// answer key, the versions with their letters, a name clash, and designs that cannot become an answer key.
#include "composer/store/catalogue_store.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_bank.h"
#include "composer/store/question_store.h"
#include "correction/shell/file_lists.h"
#include "correction/shell/frm_beheer_toetsen.h"
#include "correction/shell/frm_bewerk_toets.h"
#include "correction/shell/frm_importeer_toets.h"
#include "correction/shell/tests/mr_fixture.h"
#include "correction/store/test_key_store.h"
#include "platform/widgets/lists.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace mr::test {
namespace {

// A question bank made with ZV's store, in the data folder's Database folder.
class ZvBank {
public:
    // Starts from a copy of the template file under the given name and opens it with ZV's store,
    // so one test can keep several banks side by side (veel1.kwb, veel2.kwb and so on); the open
    // must return 0.
    explicit ZvBank(const QString& folder, const QString& name = QStringLiteral("bank.kwb"))
    {
        path = plat::test::freshCopy(plat::test::templateFile("zv.dll"), folder, name);
        EXPECT_EQ(zv::OpenQuestionBank(path), 0);
    }
    // The store's database is closed when the bank goes out of scope, so the tests keep each
    // ZvBank in a block or helper that ends before MR's dialog reads the file.
    ~ZvBank() { zv::CloseDatabase(); }

    // A question with its items; `correct` holds the 1-based numbers of its correct items.
    qint32 question(const QString& text, bool open, const QStringList& items, const QList<int>& correct)
    {
        zv::Question q;
        q.QuestionText = text;
        q.Open = open;
        // Numbers in `correct` are 1-based, hence i + 1: items {"2", "4", "7"} with correct {1, 3}
        // mark "2" and "7" as correct.
        for (int i = 0; i < items.size(); ++i)
            q.Items.append({items.at(i), correct.contains(i + 1)});
        EXPECT_EQ(zv::SaveQuestion(q, true), 0);
        // The ID is read back from q after the save, where the store leaves the new question's ID.
        return q.QuestionID;
    }

    qint32 design(const QString& name, const QList<qint32>& questions)
    {
        zv::TestDef d;
        d.TestName = name;
        for (qint32 id : questions)
            d.Questions.append({id, false});
        EXPECT_EQ(zv::SaveTestDef(d, true), 0);
        return d.TestID;
    }

    // A version in the design's order, or in the order given (per place: the question's ID and its item order).
    void version(qint32 testID, const QList<QPair<qint32, QList<qint16>>>& order = {})
    {
        zv::TestVersion v;
        v.TestID = testID;
        zv::PrepareTestVersion(v);
        if (!order.isEmpty()) {
            // Places are rebuilt in the order given, each found by question ID; a question the
            // order does not name is left out, and an empty item list keeps the prepared item
            // order. Example: {{q3, {2, 1}}, {q1, {3, 1, 2}}, {q2, {}}} puts q3 first with its two
            // items swapped, then q1, then q2 unchanged.
            QList<zv::TestVersionQuestion> arranged;
            for (const auto& [id, items] : order) {
                for (const zv::TestVersionQuestion& q : v.Questions) {
                    if (q.QuestionID == id) {
                        zv::TestVersionQuestion copy = q;
                        if (!items.isEmpty())
                            copy.ItemOrder = items;
                        arranged.append(copy);
                    }
                }
            }
            v.Questions = arranged;
        }
        EXPECT_EQ(zv::SaveNewTestVersion(v), 0);
    }

    // Raw SQL on the store's current database, for bank states the store's own calls do not
    // produce (dates, cleared flags, changed IDs).
    void exec(const QString& sql) { EXPECT_EQ(zv::CurrentDatabase().executeSql(sql), 0) << sql.toStdString(); }

    QString path;
};

class MrBankImportTest : public MrTest {
protected:
    void SetUp() override
    {
        MrTest::SetUp();
        // MR runs on a new correction database, so the row counts checked below start from zero.
        startOnNewDatabase();
        // The banks live in the data folder's Database folder, the folder the dialog is pointed
        // at.
        bankFolder = folders.data() + "/Database";
    }

    // The standard bank: "Breuken" with three questions and two versions, dated 5 March 2002, and a design
    // without versions.
    void makeBank()
    {
        ZvBank bank(bankFolder);
        q1 = bank.question("Welke getallen zijn priem?", false, {"2", "4", "7"}, {1, 3});
        q2 = bank.question("Leg uit wat een breuk is.", true, {"Een deel van een geheel."}, {1});
        q3 = bank.question("Hoeveel is 1/2 + 1/4?", false, {"2/6", "3/4"}, {2});
        const qint32 breuken = bank.design("Breuken", {q1, q2, q3});
        bank.version(breuken);
        bank.version(breuken, {{q3, {2, 1}}, {q1, {3, 1, 2}}, {q2, {}}});
        bank.design("Zonder versies", {q1});
        // Every version gets the same date, so the imported version names can be checked exactly:
        // 2002-03-05 becomes "5-3-02" in "Versie 1  (5-3-02)".
        bank.exec("UPDATE TestsEx SET Date = '2002-03-05'");
        bankPath = bank.path;
    }

    // Opens the import dialog on the bank's file (as the dialog's own lists choose it).
    FrmImporteerToets* openDialog(const QString& file)
    {
        // Setting the folder and then choosing the file is what makes the dialog read the bank and
        // fill its design list; the dialog is also kept in `dialog` for the other helpers.
        dialog = plat::form<FrmImporteerToets>("frmImporteerToets");
        EXPECT_TRUE(dialog->folderList()->setPath(QFileInfo(file).absolutePath()));
        EXPECT_TRUE(dialog->fileList()->chooseFile(QFileInfo(file).fileName()));
        return dialog;
    }
    QStringList designs()
    {
        QStringList out;
        for (int i = 0; i < dialog->designs()->count(); ++i)
            out << dialog->designs()->text(i);
        return out;
    }
    void importDesign(const QString& name)
    {
        const int row = dialog->designs()->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        dialog->designs()->setCurrentRow(row);
        // The import button only becomes enabled once a design row is current, so the row is
        // chosen first.
        ASSERT_TRUE(dialog->importButton()->isEnabled());
        dialog->importButton()->click();
    }

    QString bankFolder;
    QString bankPath;
    qint32 q1 = 0, q2 = 0, q3 = 0;
    FrmImporteerToets* dialog = nullptr;
};

TEST_F(MrBankImportTest, TheKeyTheVersionsAndTheirLettersComeOverRowByRow)
{
    makeBank();
    // The import dialog is reached as the user reaches it: through the menu, the test list and its
    // import button.
    click("menuBeheerToetsen");
    settle();
    auto* list = plat::form<FrmBeheerToetsen>("frmBeheerToetsen");
    // The dialog runs modally: the test acts on it from inside its loop.
    QTimer::singleShot(0, [&] {
        openDialog(bankPath);
        // "Zonder versies" is in the bank but has no versions, so the only design offered is
        // "Breuken"; no row is chosen yet, so import is disabled.
        EXPECT_EQ(designs(), QStringList({"Breuken"})) << "a design without versions is not offered";
        EXPECT_FALSE(dialog->importButton()->isEnabled());
        importDesign("Breuken");
    });
    // The click returns only after the modal dialog closes, so the checks below see the finished
    // import.
    control<QPushButton>(list, "btImporteer")->click();
    settle();
    // A successful import closes the dialog.
    EXPECT_FALSE(plat::IsFormLoaded("frmImporteerToets"));

    EXPECT_EQ(rows("SELECT ToetsNaam, BonusScore, ZVVersies FROM Toetsen"), "Breuken,0,2");
    const QString toets = scalar("SELECT ID FROM Toetsen");
    // Letters follow the design's item order: q1's correct items 1 and 3 give "AC", q3's item 2
    // gives "B", and the open question's single item gives "A".
    EXPECT_EQ(rows("SELECT VraagNr, ZVQuestionID, Antwoorden, VraagOpen, NormPos, NormNeg, VraagTekst, AntwoordTekst "
                   "FROM ToetsVragen ORDER BY VraagNr"),
              QString("1,%1,AC,0,1,0,Welke getallen zijn priem?,2,7|"
                      "2,%2,A,1,1,0,Leg uit wat een breuk is.,Een deel van een geheel.|"
                      "3,%3,B,0,1,0,Hoeveel is 1/2 + 1/4?,3/4")
                  .arg(q1)
                  .arg(q2)
                  .arg(q3));
    // In ZVVersieVragen, version 2 traces as: q3 with items {2, 1} puts its correct item 2 in
    // place 1, giving "A"; q1 with items {3, 1, 2} puts items 3 and 1 in places 1 and 2, giving
    // "AB"; the open question has no letters there.
    EXPECT_EQ(rows("SELECT VersieID, VersieNaam FROM ZVVersies ORDER BY VersieID"),
              "1,Versie 1  (5-3-02)|2,Versie 2  (5-3-02)");
    // Version 1 keeps the design's order; version 2 shows question 3 first with its items swapped, then question 1
    // with its items as 7, 2, 4, then the open question.
    EXPECT_EQ(rows("SELECT VersieID, VraagNr, ZVQuestionID, ToetsVraagNr, Antwoorden FROM ZVVersieVragen "
                   "ORDER BY VersieID, VraagNr"),
              QString("1,1,%1,1,AC|1,2,%2,2,|1,3,%3,3,B|2,1,%3,3,A|2,2,%1,1,AB|2,3,%2,2,").arg(q1).arg(q2).arg(q3));

    // The new test is chosen in the list and open in the answer-key editor.
    EXPECT_EQ(list->NewToetsID, 0);
    // After the import the list has the new test selected and the answer-key editor open on it,
    // marked as imported, with one row per question.
    EXPECT_EQ(list->tests()->text(list->tests()->currentRow()), "Breuken");
    auto* editor = plat::form<FrmBewerkToets>("frmBewerkToets");
    EXPECT_EQ(editor->toetsID(), toets.toInt());
    EXPECT_TRUE(editor->isImported());
    EXPECT_EQ(editor->rowCount(), 3);
}

TEST_F(MrBankImportTest, FormFeedsInTheTextsComeOverAsBlanks)
{
    {
        // ZV's editor keeps them out; a bank written by another tool may hold them.
        ZvBank bank(bankFolder);
        const qint32 first = bank.question("Eerste vraag", false, {"a b", "c", "d "}, {1, 3});
        const qint32 second = bank.question("Tweede vraag", true, {"Model antwoord"}, {1});
        const qint32 design = bank.design("Met pagina-einden", {first, second});
        bank.version(design);
        // char(12) is a form feed; every space in the question and item texts becomes one, and the
        // import must turn each back into a blank.
        bank.exec("UPDATE Questions SET QuestionText = replace(QuestionText, ' ', char(12))");
        bank.exec("UPDATE Items SET ItemText = replace(ItemText, ' ', char(12))");
        bankPath = bank.path;
    }
    openDialog(bankPath);
    importDesign("Met pagina-einden");
    // Only the correct items (1 and 3) are in AntwoordTekst, and the trailing blank of "d " is
    // kept.
    EXPECT_EQ(rows("SELECT VraagNr, VraagTekst, AntwoordTekst FROM ToetsVragen ORDER BY VraagNr"),
              "1,Eerste vraag,a b,d |2,Tweede vraag,Model antwoord");
}

TEST_F(MrBankImportTest, ANameClashAsksAndReplacesOnlyOnYes)
{
    makeBank();
    qint32 old = 0;
    // The existing test is named "breuken" in lower case, and the import of "Breuken" still counts
    // as a clash.
    ASSERT_EQ(AddToets("breuken", 0, 3, old), 0);
    ASSERT_EQ(AddToetsVraag(old, 1, "D", false, 1, 0), 0);
    exec("INSERT INTO Groepen (Naam) VALUES ('3A')");
    // An administration of the old test, used to show that replacing the test also removes its
    // results.
    exec("INSERT INTO Toetsingen (GroepID, ToetsID, Datum) VALUES (1, :T, '2003-01-01')", {{"T", old}});
    const QString question = "Er bestaat al een toets met deze naam." + kLB + kLB +
                             "Als u deze toets vervangt, dan worden ook de resultaten " + kLB +
                             "verwijderd die gekoppeld zijn aan de bestaande toets." + kLB + kLB +
                             "Weet u zeker dat u deze toets wilt vervangen?";
    openDialog(bankPath);
    // The scripted answer is set up before the import that asks the question.
    expectMessage(question, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::No);
    importDesign("Breuken");
    // After No the old test, its name, its zero versions and its administration are all untouched.
    EXPECT_TRUE(plat::IsFormLoaded("frmImporteerToets")) << "No keeps the dialog open";
    EXPECT_EQ(rows("SELECT ID, ToetsNaam, ZVVersies FROM Toetsen"), QString("%1,breuken,0").arg(old));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsingen"), "1");

    // After Yes the old test goes with its administration, and the bank's design takes its place
    // with its three questions and two versions.
    expectMessage(question, plat::Icon::Exclamation, plat::Buttons::YesNo).answer(plat::Answer::Yes);
    importDesign("Breuken");
    EXPECT_EQ(rows("SELECT ToetsNaam, ZVVersies FROM Toetsen"), "Breuken,2");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsingen"), "0") << "the old test's administrations went with it";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ToetsVragen"), "3");
}

TEST_F(MrBankImportTest, FilesThatAreNoQuestionBankAreRefusedWithAnEmptyList)
{
    makeBank();
    const QString refusal = "Het geselecteerde bestand is geen" + kLB + "geldige Zolvano databank.";
    // Three files that are not usable banks: the open correction database, a plain text file, and
    // a copy of the bank whose Version table is emptied.
    const QString text = folders.writeFile("data/Database/tekst.kwb", "geen databank");
    const QString noRows = bankFolder + "/leeg.kwb";
    ASSERT_TRUE(QFile::copy(bankPath, noRows));
    {
        plat::dao::Database db;
        ASSERT_EQ(db.open(noRows), 0);
        ASSERT_EQ(db.executeSql("DELETE FROM Version"), 0);
    }
    // The correction database's hash is taken before it is offered as a bank, to show at the end
    // that trying it leaves the file unchanged.
    const QString hash = QString::fromLatin1(plat::test::fileHash(session().DatabasePath).toHex());
    openDialog(bankPath);
    // A valid bank is loaded first, so each refusal must also empty a design list that was filled.
    ASSERT_EQ(designs().size(), 1);
    // A correction database, a text file and a bank with an empty Version table.
    for (const QString& file : {session().DatabasePath, text, noRows}) {
        SCOPED_TRACE(file.toStdString());
        expectMessage(refusal, plat::Icon::Exclamation);
        // The folder list is only moved when the file lies in another folder than the one shown.
        if (QFileInfo(file).absolutePath() != dialog->folderList()->path())
            dialog->folderList()->setPath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(dialog->fileList()->chooseFile(QFileInfo(file).fileName()));
        // The refusal is due as soon as the file is chosen, not at import.
        dialogs.verifyAllAnswered();
        EXPECT_TRUE(designs().isEmpty());
        EXPECT_FALSE(dialog->importButton()->isEnabled());
        dialog->fileList()->setPath(dialog->folderList()->path());
    }
    EXPECT_EQ(QString::fromLatin1(plat::test::fileHash(session().DatabasePath).toHex()), hash);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsen"), "0");
}

TEST_F(MrBankImportTest, ADesignWithAQuestionWithoutACorrectItemIsRefusedAndNothingIsWritten)
{
    {
        ZvBank bank(bankFolder);
        // Created with item 1 correct; the SQL on the next line clears that flag, which leaves the
        // question without a correct item.
        const qint32 good = bank.question("Goed", false, {"a", "b"}, {2});
        const qint32 bad = bank.question("Zonder antwoord", false, {"a", "b"}, {1});
        bank.exec(QString("UPDATE Items SET Correct = 0 WHERE QuestionID = %1").arg(bad));
        // `bad` is the design's second question, which is why the refusal names "Vraag 2"; `good`
        // appears twice.
        const qint32 design = bank.design("Kapot", {good, bad, good});
        bank.version(design);
        bankPath = bank.path;
    }
    openDialog(bankPath);
    expectMessage("De toets kan niet worden geïmporteerd." + kLB + kLB +
                      "Vraag 2 van deze toets heeft in de Zolvano databank geen goed antwoord.",
                  plat::Icon::Exclamation);
    importDesign("Kapot");
    EXPECT_TRUE(plat::IsFormLoaded("frmImporteerToets"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsen"), "0");
}

TEST_F(MrBankImportTest, AVersionThatCannotBeMatchedToTheKeyLeavesNothingBehind)
{
    makeBank();
    // A version that lists a question the design does not hold, after one that matches.
    const QString mismatch = "De toets kan niet worden geïmporteerd." + kLB + kLB + "De versies van toets 'Breuken' " +
                             "komen niet overeen met de vragen van de toets: versie 2 bevat een vraag die de toets " +
                             "niet heeft.";
    // Three Info values for version 2, all refused with the same message; only the middle one has
    // markers, filled with q1 and q2. Whatever is read from the bank, no version may be matched in
    // part.
    for (const char* info : {"[99999]", "[%1,1,2,3] [99999] [%2]", "[x]"}) {
        SCOPED_TRACE(info);
        {
            plat::dao::Database db;
            ASSERT_EQ(db.open(bankPath), 0);
            ASSERT_EQ(
                db.executeSql("UPDATE TestsEx SET Info = :I WHERE Version = 2", {{"I", QString(info).arg(q1).arg(q2)}}),
                0);
        }
        openDialog(bankPath);
        expectMessage(mismatch, plat::Icon::Exclamation);
        importDesign("Breuken");
        dialogs.verifyAllAnswered();
        EXPECT_TRUE(plat::IsFormLoaded("frmImporteerToets"));
        // Version 1 matches before version 2 fails, yet no test, question or version row remains.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsen"), "0");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ToetsVragen"), "0");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZVVersies"), "0");
        // Each case reopens the dialog, so it is unloaded here and events settle first.
        dialog->unload();
        settle();
    }
}

// A closed question of 30 items, whose correct item is item `correct`; versions in the design's order, or with the
// items of that question in the order given; then, where a case says so, the bank changed further (%1 stands for the
// question's ID).
TEST_F(MrBankImportTest, ACorrectItemThatNoLetterCanNameIsRefusedAndNothingIsWritten)
{
    // There are only 26 letters, A to Z, for thirty items; the cases put the correct item on
    // either side of that bound.
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QString("antwoord %1").arg(i);
    QList<qint16> reversed;
    // Item order 30 down to 1: item k is shown in place 31 - k, so item 26 is shown 5th, item 4 is
    // shown 27th and item 2 is shown 29th.
    for (int i = 30; i >= 1; --i)
        reversed << qint16(i);
    const QString failed = "De toets kan niet worden geïmporteerd." + kLB + kLB;
    struct Case {
        const char* name;
        int correct;
        bool reverseInSecondVersion;
        QString refusal;
        const char* bankChange = nullptr;
    };
    const Case cases[] = {
        {"item 27", 27, false,
         failed + "Het goede antwoord van vraag 2 van toets 'Veel antwoorden' is antwoord 27; Merabel kent alleen " +
             "de antwoorden A tot en met Z."},
        {"item 26 shown 5th", 26, true, QString()},
        {"item 2 shown 29th", 2, true,
         failed + "In versie 2 van toets 'Veel antwoorden' staat het goede antwoord van vraag 2 op plaats 29; " +
             "Merabel kent alleen de antwoorden A tot en met Z."},
        {"item 4 shown 27th", 4, true,
         failed + "In versie 2 van toets 'Veel antwoorden' staat het goede antwoord van vraag 2 op plaats 27; " +
             "Merabel kent alleen de antwoorden A tot en met Z."},
        {"item 0", 1, false,
         failed + "Het goede antwoord van vraag 2 van toets 'Veel antwoorden' is antwoord 0; Merabel kent alleen " +
             "de antwoorden A tot en met Z.",
         "UPDATE Items SET ItemID = 0 WHERE QuestionID = %1 AND ItemID = 1"},
    };
    // The counter gives each case its own bank file.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString file;
        qint32 many = 0;
        {
            ZvBank bank(bankFolder, QString("veel%1.kwb").arg(++n));
            // This question makes the thirty-item question the design's question 2, as every
            // refusal names it.
            const qint32 first = bank.question("Goed", false, {"a", "b"}, {2});
            many = bank.question("Kies", false, thirty, {c.correct});
            const qint32 design = bank.design("Veel antwoorden", {first, many});
            bank.version(design);
            // Version 1 keeps the design's order, so item 2 or item 4 is still placed within A to
            // Z there; only the reversed version 2 puts it past Z.
            if (c.reverseInSecondVersion)
                bank.version(design, {{first, {}}, {many, reversed}});
            // In the "item 0" case the correct item's ItemID is set to 0, and the refusal reports
            // it as answer 0.
            if (c.bankChange)
                bank.exec(QString(c.bankChange).arg(many));
            file = bank.path;
        }
        openDialog(file);
        if (!c.refusal.isEmpty())
            expectMessage(c.refusal, plat::Icon::Exclamation);
        importDesign("Veel antwoorden");
        dialogs.verifyAllAnswered();
        if (c.refusal.isEmpty()) {
            // Item 26 is letter Z in version 1 and is shown 5th in version 2, so it becomes E.
            EXPECT_EQ(rows("SELECT VersieID, Antwoorden FROM ZVVersieVragen WHERE VraagNr = 2 ORDER BY VersieID"),
                      "1,Z|2,E");
            // The accepted import is removed so that the next case's "Veel antwoorden" does not
            // meet a name clash, which would ask a question no case scripts.
            exec("DELETE FROM Toetsen");
            continue;
        }
        EXPECT_TRUE(plat::IsFormLoaded("frmImporteerToets"));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Toetsen"), "0");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ToetsVragen"), "0");
        dialog->unload();
        settle();
    }
}

TEST_F(MrBankImportTest, TheDialogStartsInTheFolderOfZvsBankAndEmptiesTheListOnAFolderChange)
{
    makeBank();
    // zv.ini names the bank by its full path; the dialog opens in that file's folder, where
    // bank.kwb is the only file.
    folders.writeFile("config/zv.ini", "[Data]\nDB=" + bankPath.toUtf8() + "\n");
    dialog = plat::form<FrmImporteerToets>("frmImporteerToets");
    EXPECT_EQ(dialog->folderList()->path(), bankFolder);
    EXPECT_EQ(dialog->fileList()->count(), 1);
    EXPECT_FALSE(dialog->importButton()->isEnabled());
    ASSERT_TRUE(dialog->fileList()->chooseFile("bank.kwb"));
    ASSERT_EQ(designs().size(), 1);
    dialog->designs()->setCurrentRow(0);
    EXPECT_TRUE(dialog->importButton()->isEnabled());
    // Moving to another folder empties the design list and disables import again.
    dialog->folderList()->setPath(folders.data());
    EXPECT_TRUE(designs().isEmpty());
    EXPECT_FALSE(dialog->importButton()->isEnabled());
    dialog->unload();

    // Without a usable zv.ini the dialog opens on the current folder.
    settle();
    // A bare file name does not point to a folder, so the dialog falls back to the current folder.
    folders.writeFile("config/zv.ini", "[Data]\nDB=bank.kwb\n");
    dialog = plat::form<FrmImporteerToets>("frmImporteerToets");
    EXPECT_EQ(dialog->folderList()->path(), QDir::currentPath());
}

} // namespace
} // namespace mr::test
