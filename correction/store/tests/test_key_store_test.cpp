// Tests, answer keys and imported versions.
#include "correction/store/test_key_store.h"
#include "correction/store/tests/fake_list.h"
#include "correction/store/tests/store_fixture.h"

namespace {

using namespace mrtest;

// Adds to StoreTest a ready-made imported test and a dump of a test's version questions.
class TestKeyStoreTest : public StoreTest {
protected:
    // An imported test with key questions for bank questions 12 (closed, "AC") and 15 (open).
    qint32 importedTest()
    {
        // Uses EXPECT rather than ASSERT, because gtest's fatal assertions can only stand in
        // functions that return void, and this one returns the ID.
        qint32 id = 0;
        EXPECT_EQ(mr::AddToets(QStringLiteral("Import"), 0, 0, id), 0);
        // The arguments, as the key dumps below show them: question number 1, bank question 12,
        // key letters, not open, norms 1 and 0, then the question text and the answer text.
        EXPECT_EQ(mr::AddImportedToetsVraag(id, 1, 12, QStringLiteral("AC"), false, 1, 0, QStringLiteral("Vraag 12"),
                                            QStringLiteral("een,drie")),
                  0);
        // Question 2 is open with norm 5. Its letters "A" are still stored, as the key dump in the
        // answer-key test shows.
        EXPECT_EQ(mr::AddImportedToetsVraag(id, 2, 15, QStringLiteral("A"), true, 5, 0, QStringLiteral("Vraag 15"),
                                            QStringLiteral("model")),
                  0);
        return id;
    }

    QString versionRows(qint32 toetsID)
    {
        // One row per version question: the version, the place in the version, the bank question,
        // the key question number and the letters translated into the version.
        return rows(
            QStringLiteral("SELECT VersieID, VraagNr, ZVQuestionID, ToetsVraagNr, Antwoorden FROM ZVVersieVragen "
                           "WHERE ToetsID = %1 ORDER BY VersieID, VraagNr")
                .arg(toetsID));
    }
};

// AddToets compares names without regard to case. It reports a taken name by setting the ID to -1
// with a result of 0.
TEST_F(TestKeyStoreTest, AddToetsRefusesANameTakenInAnyCaseButUpdateToetsDoesNotLook)
{
    qint32 first = 0;
    // The arguments after the name land in ZVVersies and BonusScore, giving "toets 1,0,2".
    ASSERT_EQ(mr::AddToets(QStringLiteral("toets 1"), 0, 2, first), 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ToetsNaam, ZVVersies, BonusScore FROM Toetsen")),
              QStringLiteral("toets 1,0,2"));

    qint32 second = 0;
    // "Toets 1" differs from "toets 1" only in case, so the test is refused and no row is added.
    ASSERT_EQ(mr::AddToets(QStringLiteral("Toets 1"), 0, 0, second), 0);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(count(QStringLiteral("Toetsen")), 1);

    ASSERT_EQ(mr::AddToets(QStringLiteral("Toets 2"), 3, 0, second), 0);
    // UpdateToets renames and sets the bonus without checking the name, so two tests now share
    // "toets 1".
    ASSERT_EQ(mr::UpdateToets(second, QStringLiteral("toets 1"), 4), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ToetsNaam, BonusScore FROM Toetsen WHERE ID = %1").arg(second)),
              QStringLiteral("toets 1,4"));
}

// The comparison without regard to case covers letters beyond A to Z, "ß" against "SS" included.
// It applies both to refusing a name and to deleting by name.
TEST_F(TestKeyStoreTest, TestNamesAreComparedWithoutRegardToCaseBeyondAToZ)
{
    // Pairs that name one test; the engine's own comparison would let both stand side by side.
    const std::pair<const char*, const char*> pairs[] = {
        {"Één toets", "één TOETS"}, {"Ärger", "ärger"}, {"Straße", "STRASSE"}};
    for (const auto& [stored, asked] : pairs) {
        SCOPED_TRACE(stored);
        exec(QStringLiteral("DELETE FROM Toetsen"));
        qint32 first = 0, second = 0;
        // Each pass stores one name, gives it a key question and adds a second test. The deletion
        // can then show it takes only the named test and its key.
        ASSERT_EQ(mr::AddToets(QString::fromUtf8(stored), 0, 0, first), 0);
        exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr) VALUES (:T, 1)"), {{"T", first}});
        const qint32 other = addTest(QStringLiteral("Ander"));
        // The asked spelling is refused as a taken name. The count stays 2: the stored test and
        // Ander.
        ASSERT_EQ(mr::AddToets(QString::fromUtf8(asked), 0, 0, second), 0);
        EXPECT_EQ(second, -1);
        EXPECT_EQ(count(QStringLiteral("Toetsen")), 2);

        // The import replaces a test of the name: the one it names, with what belongs to it, and no other.
        ASSERT_EQ(mr::DeleteToetsByNaam(QString::fromUtf8(asked)), 0);
        // Only Ander is left, and the stored test's key question went with it.
        EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM Toetsen")), QString::number(other));
        EXPECT_EQ(count(QStringLiteral("ToetsVragen")), 0);
    }
}

TEST_F(TestKeyStoreTest, AKeyQuestionIsStoredWithCanonicalLettersOrRefusedWhole)
{
    const qint32 t = addTest(QStringLiteral("Toets"));
    // Letters are stored upper case and in alphabetical order, so "ca" becomes "AC". The arguments
    // are the number, the letters, the open flag, then the two norms.
    EXPECT_EQ(mr::AddToetsVraag(t, 1, QStringLiteral("ca"), false, 2, 1), 0);
    // A second question 1 for the same test fails with DuplicateKey and leaves the first row as it
    // was.
    EXPECT_EQ(mr::AddToetsVraag(t, 1, QStringLiteral("B"), false, 1, 0), plat::err::DuplicateKey);
    // A typed question stores bank question 0 and an empty question text.
    EXPECT_EQ(rows(QStringLiteral("SELECT VraagNr, ZVQuestionID, Antwoorden, VraagOpen, NormPos, NormNeg, VraagTekst "
                                  "FROM ToetsVragen")),
              QStringLiteral("1,0,AC,0,2,1,"));
    // A failing insert of an imported question returns non-zero and adds no row.
    failInsertsInto(QStringLiteral("ToetsVragen"));
    EXPECT_NE(
        mr::AddImportedToetsVraag(t, 2, 7, QStringLiteral("A"), false, 1, 0, QStringLiteral("q"), QStringLiteral("a")),
        0);
    EXPECT_EQ(count(QStringLiteral("ToetsVragen")), 1);
}

// An update that matches no row is not an error.
TEST_F(TestKeyStoreTest, UpdatesOfRowsThatDoNotExistWriteNothingAndFailNothing)
{
    const qint32 t = addTest(QStringLiteral("Toets"));
    exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden, NormPos) VALUES (:T, 1, 'A', 1)"),
         {{"T", t}});
    const QString before =
        rows(QStringLiteral("SELECT * FROM Toetsen")) + rows(QStringLiteral("SELECT * FROM ToetsVragen"));
    // Test 999 does not exist, UpdateVersieCount is given test ID 0, and t has no question 2.
    EXPECT_EQ(mr::UpdateToets(999, QStringLiteral("X"), 1), 0);
    EXPECT_EQ(mr::UpdateVersieCount(0), 0);
    EXPECT_EQ(mr::UpdateToetsVraagNorm(t, 2, 5, 5), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Toetsen")) + rows(QStringLiteral("SELECT * FROM ToetsVragen")),
              before);

    // Only the two norms change; the key letters stay "A".
    EXPECT_EQ(mr::UpdateToetsVraagNorm(t, 1, 3, 2), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Antwoorden, NormPos, NormNeg FROM ToetsVragen")), QStringLiteral("A,3,2"));
}

TEST_F(TestKeyStoreTest, DeletingByIDOrByNameTakesWhatBelongsToTheTest)
{
    // Rekenen and rekenen are two tests that differ only in case. Each has one key question, as
    // does Taal.
    const qint32 a = addTest(QStringLiteral("Rekenen"));
    const qint32 b = addTest(QStringLiteral("rekenen"));
    const qint32 c = addTest(QStringLiteral("Taal"));
    for (qint32 t : {a, b, c})
        exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr) VALUES (:T, 1)"), {{"T", t}});

    // DeleteToetsVragen removes Taal's key and leaves the test itself.
    ASSERT_EQ(mr::DeleteToetsVragen(c), 0);
    EXPECT_EQ(count(QStringLiteral("ToetsVragen")), 2);
    EXPECT_EQ(count(QStringLiteral("Toetsen")), 3);

    // Deleting by name takes every test whose name matches without regard to case, two here, with
    // their questions.
    ASSERT_EQ(mr::DeleteToetsByNaam(QStringLiteral("REKENEN")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ToetsNaam FROM Toetsen")), QStringLiteral("Taal"));
    EXPECT_EQ(count(QStringLiteral("ToetsVragen")), 0);

    // DeleteToets takes the test by ID, after its key is already gone.
    ASSERT_EQ(mr::DeleteToets(c), 0);
    EXPECT_EQ(count(QStringLiteral("Toetsen")), 0);
}

// Each bracketed entry names a bank question, then for a closed question the version's order of
// its items: entry i is the original item at place i. For [12,3,1,2], the key "AC" marks items 1
// and 3. Item 1 stands at place 2 (B) and item 3 at place 1 (A), so the version's letters are
// "AB", sorted. Places in the version follow the entries: 12 first, 15 second.
TEST_F(TestKeyStoreTest, AddVersieTranslatesTheKeyLettersToTheVersionsOrderOfItems)
{
    const qint32 t = importedTest();
    qint32 versie = 0;
    ASSERT_EQ(mr::AddVersie(t, QStringLiteral("Versie 1  (5-3-02)"), QStringLiteral("[12,3,1,2] [15]"), versie), 0);
    EXPECT_EQ(versie, 1);
    EXPECT_EQ(versionRows(t), QStringLiteral("1,1,12,1,AB|1,2,15,2,"));

    // Blanks around the text are passed over. In [12,2,3,1] item 1 stands at place 3 (C) and item
    // 3 at place 2 (B), giving "BC". Question 15 now comes first.
    ASSERT_EQ(mr::AddVersie(t, QStringLiteral("Versie 2  (5-3-02)"), QStringLiteral("  [15] [12,2,3,1]  "), versie), 0);
    EXPECT_EQ(versie, 2) << "numbered after the versions the test has";
    EXPECT_EQ(versionRows(t), QStringLiteral("1,1,12,1,AB|1,2,15,2,|2,1,15,2,|2,2,12,1,BC"));
    // Each version keeps its name as given, inner blanks included.
    EXPECT_EQ(rows(QStringLiteral("SELECT VersieID, VersieNaam FROM ZVVersies ORDER BY VersieID")),
              QStringLiteral("1,Versie 1  (5-3-02)|2,Versie 2  (5-3-02)"));
}

// Each case gives a new test one key question, bank question 7 with the case's letters. It then
// adds a version from the case's order text.
TEST_F(TestKeyStoreTest, AddVersieReadsTheOrderTextAsItsPiecesStand)
{
    const struct {
        const char* name;
        const char* keyLetters;
        const char* info;
        const char* expected; // VraagNr,ZVQuestionID,ToetsVraagNr,Antwoorden of the version's questions
    } cases[] = {
        {"a key letter whose item the version does not list", "AD", "[7,2,1,3]", "1,7,1,B"},
        {"text between entries is passed over", "B", "x[7,2,1] and [7,1,2]", "1,7,1,A|2,7,1,B"},
        {"an empty order text", "A", "", ""},
        {"only blanks", "A", "   ", ""},
        {"the piece after the last bracket is no entry", "A", "[7,1] [8", "1,7,1,A"},
        {"an item number beyond Z gives no letter", "A",
         "[7,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,1]", "1,7,1,"},
        {"a number read by its leading digits", "B", "[ 7 ,2x,1]", "1,7,1,A"},
    };
    // For "AD" against [7,2,1,3], item 1 stands at place 2 (B), and item 4 (D) has no place and is
    // dropped. In "x[7,2,1] and [7,1,2]" both entries count, so question 7 appears twice: item 2
    // is at place 1 (A), then at place 2 (B). "[ 7 ,2x,1]" reads 7 and 2, so B's item 2 stands at
    // place 1, giving A.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new test, so its version is numbered 1.
        exec(QStringLiteral("DELETE FROM Toetsen"));
        const qint32 t = addTest(QStringLiteral("Toets"));
        exec(QStringLiteral(
                 "INSERT INTO ToetsVragen (ToetsID, VraagNr, ZVQuestionID, Antwoorden) VALUES (:T, 1, 7, :A)"),
             {{"T", t}, {"A", QString::fromLatin1(c.keyLetters)}});
        qint32 versie = 0;
        // Even an empty or blank order text makes a version row, only without questions. The
        // unclosed "[8" is not read, so the missing key question 8 does not refuse the version.
        ASSERT_EQ(mr::AddVersie(t, QStringLiteral("v"), QString::fromLatin1(c.info), versie), 0);
        EXPECT_EQ(versie, 1);
        EXPECT_EQ(count(QStringLiteral("ZVVersies"), QStringLiteral("ToetsID = %1").arg(t)), 1);
        // In the case beyond Z, item 1 stands at place 27, which has no letter, so the translated
        // letters are empty.
        EXPECT_EQ(rows(QStringLiteral("SELECT VraagNr, ZVQuestionID, ToetsVraagNr, Antwoorden FROM ZVVersieVragen "
                                      "WHERE ToetsID = %1 ORDER BY VraagNr")
                           .arg(t)),
                  QString::fromLatin1(c.expected));
    }
}

// Bank question 99 is not in the key, so the call fails with NoCurrentRecord although [12,1,2,3]
// was valid. No version row or question row stays, and versie is not set.
TEST_F(TestKeyStoreTest, AVersionWithAQuestionTheKeyDoesNotHaveIsRefusedWhole)
{
    const qint32 t = importedTest();
    qint32 versie = -5;
    EXPECT_EQ(mr::AddVersie(t, QStringLiteral("v"), QStringLiteral("[12,1,2,3] [99,1]"), versie),
              plat::err::NoCurrentRecord);
    EXPECT_EQ(versie, -5);
    EXPECT_EQ(count(QStringLiteral("ZVVersies")), 0);
    EXPECT_EQ(count(QStringLiteral("ZVVersieVragen")), 0);
}

// StoreTransaction groups the calls. Leaving its scope without a commit discards them all, and a
// commit keeps them.
TEST_F(TestKeyStoreTest, AnImportRunInOneStoreTransactionLeavesNothingWhenAStepFails)
{
    {
        // An error() of 0 means the transaction began.
        mr::StoreTransaction tx;
        ASSERT_EQ(tx.error(), 0);
        const qint32 t = importedTest();
        qint32 versie = 0;
        ASSERT_EQ(mr::AddVersie(t, QStringLiteral("Versie 1"), QStringLiteral("[12,1,2,3] [15]"), versie), 0);
        // Bank question 13 is not in the key, so this version fails after the first one was
        // stored.
        EXPECT_NE(mr::AddVersie(t, QStringLiteral("Versie 2"), QStringLiteral("[13]"), versie), 0);
        // The import gives up here: the transaction ends without a commit.
    }
    // The test, its key and version 1, all written inside the transaction, are gone.
    for (const char* table : {"Toetsen", "ToetsVragen", "ZVVersies", "ZVVersieVragen"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;

    mr::StoreTransaction tx;
    const qint32 t = importedTest();
    qint32 versie = 0;
    ASSERT_EQ(mr::AddVersie(t, QStringLiteral("Versie 1"), QStringLiteral("[12,1,2,3] [15]"), versie), 0);
    // UpdateVersieCount sets the test's ZVVersies column to its number of versions, 1 here.
    ASSERT_EQ(mr::UpdateVersieCount(t), 0);
    ASSERT_EQ(tx.commit(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZVVersies FROM Toetsen")), QStringLiteral("1"));
}

// A key question as the answer-key editor hands it to the store.
mr::ToetsVraag keyQuestion(const char* letters, bool open, qint16 normPos, qint16 normNeg)
{
    // Sets only the fields a typed key carries; the rest keep the defaults of a fresh ToetsVraag.
    mr::ToetsVraag vraag;
    vraag.Antwoorden = QString::fromLatin1(letters);
    vraag.VraagOpen = open;
    vraag.NormPos = normPos;
    vraag.NormNeg = normNeg;
    return vraag;
}

// An ID of 0 asks for a new test. The key questions are numbered by their place in the list, and
// their letters are stored upper case and sorted.
TEST_F(TestKeyStoreTest, SaveAnswerKeyAddsANewTestWithItsKeyUnlessTheNameIsTaken)
{
    qint32 id = 0;
    ASSERT_EQ(mr::saveAnswerKey(0, QStringLiteral("Breuken"), 2, false,
                                {keyQuestion("ca", false, 2, 1), keyQuestion("", true, 5, 0)}, id),
              0);
    // The ID returned is the new test's row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID FROM Toetsen")), QString::number(id));
    EXPECT_EQ(rows(QStringLiteral("SELECT ToetsNaam, ZVVersies, BonusScore FROM Toetsen")),
              QStringLiteral("Breuken,0,2"));
    const QString key = QStringLiteral("SELECT ToetsID, VraagNr, Antwoorden, VraagOpen, NormPos, NormNeg "
                                       "FROM ToetsVragen ORDER BY ToetsID, VraagNr");
    EXPECT_EQ(rows(key), QStringLiteral("%1,1,AC,0,2,1|%1,2,,1,5,0").arg(id));

    qint32 other = 0;
    // "BREUKEN" matches the stored name without regard to case. id becomes -1, the result is 0,
    // and neither the test nor its key changes.
    ASSERT_EQ(mr::saveAnswerKey(0, QStringLiteral("BREUKEN"), 0, false, {keyQuestion("B", false, 1, 0)}, other), 0);
    EXPECT_EQ(other, -1);
    EXPECT_EQ(count(QStringLiteral("Toetsen")), 1);
    EXPECT_EQ(rows(key), QStringLiteral("%1,1,AC,0,2,1|%1,2,,1,5,0").arg(id));
}

TEST_F(TestKeyStoreTest, SaveAnswerKeyReplacesATypedKeyAndChangesOnlyTheNormsOfAnImportedOne)
{
    // The typed test has three key questions, all "A" with norm 1.
    const qint32 typed = addTest(QStringLiteral("Rekenen"), 0, 1);
    for (int q = 1; q <= 3; ++q)
        exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden, NormPos) VALUES (:T, :Q, 'A', 1)"),
             {{"T", typed}, {"Q", q}});
    const qint32 imported = importedTest();
    // The ID saveAnswerKey gives, then the test's name and bonus as stored.
    auto save = [](qint32 toetsID, const char* naam, qint16 bonus, bool asImported,
                   const QList<mr::ToetsVraag>& vragen) {
        qint32 id = 0;
        EXPECT_EQ(mr::saveAnswerKey(toetsID, QString::fromUtf8(naam), bonus, asImported, vragen, id), 0);
        return QString::number(id) + QLatin1Char(';') +
               rows(QStringLiteral("SELECT ToetsNaam, BonusScore FROM Toetsen WHERE ID = %1").arg(toetsID));
    };
    // Lists every column in which the two kinds of key differ, so a change to any of them shows.
    auto keyOf = [](qint32 toetsID) {
        return rows(QStringLiteral("SELECT VraagNr, ZVQuestionID, Antwoorden, VraagOpen, NormPos, NormNeg, VraagTekst, "
                                   "AntwoordTekst FROM ToetsVragen WHERE ToetsID = %1 ORDER BY VraagNr")
                        .arg(toetsID));
    };
    // Taken before any save, to show that the typed test's save leaves the imported test alone.
    const QString importedBefore = keyOf(imported);

    // A stored test's name is not compared with the others'.
    EXPECT_EQ(save(typed, "Import", 4, false, {keyQuestion("DB", false, 3, 2), keyQuestion("", true, 6, 0)}),
              QStringLiteral("%1;Import,4").arg(typed));
    // The typed key is replaced by the two given questions. Question 3 is gone, "DB" is stored as
    // "BD", and the bank question and texts stay empty.
    EXPECT_EQ(keyOf(typed), QStringLiteral("1,0,BD,0,3,2,,|2,0,,1,6,0,,"));
    EXPECT_EQ(keyOf(imported), importedBefore);

    // An imported test keeps its answers, types and texts; only the norms follow the rows.
    EXPECT_EQ(save(imported, "Import 2", 3, true, {keyQuestion("B", true, 4, 1), keyQuestion("C", false, 2, 0)}),
              QStringLiteral("%1;Import 2,3").arg(imported));
    // Question 1 takes the norms 4 and 1 from the first row but keeps "AC" and closed, though that
    // row says "B" and open. Question 2 takes 2 and 0.
    EXPECT_EQ(keyOf(imported), QStringLiteral("1,12,AC,0,4,1,Vraag 12,een,drie|2,15,A,1,2,0,Vraag 15,model"));
}

TEST_F(TestKeyStoreTest, SaveAnswerKeyThatFailsHalfWayLeavesEveryTestAsItWas)
{
    const qint32 typed = addTest(QStringLiteral("Rekenen"), 0, 1);
    exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden, NormPos) VALUES (:T, 1, 'A', 1)"),
         {{"T", typed}});
    const qint32 imported = importedTest();
    // The dump of both tables before any save, in a fixed order, to compare as a whole after each
    // failing save.
    const QString before = rows(QStringLiteral("SELECT * FROM Toetsen ORDER BY ID")) +
                           rows(QStringLiteral("SELECT * FROM ToetsVragen ORDER BY ToetsID, VraagNr"));
    // The second key question's write fails, after the test and the first question have been written.
    exec(QStringLiteral("CREATE TRIGGER FailInsert BEFORE INSERT ON ToetsVragen WHEN NEW.VraagNr = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'test'); END"));
    // Together the triggers abort any write of question 2, by insert or by update.
    exec(QStringLiteral("CREATE TRIGGER FailUpdate BEFORE UPDATE ON ToetsVragen WHEN NEW.VraagNr = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'test'); END"));
    struct Case {
        const char* name;
        qint32 toetsID;
        bool imported;
    };
    // A new test, a typed test whose key is replaced, and an imported test whose norms are
    // updated. Each save path must undo its own partial writes.
    const Case cases[] = {
        {"a new test", 0, false}, {"a typed test", typed, false}, {"an imported test", imported, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // id starts at 7, so the check shows a failure leaves it untouched.
        qint32 id = 7;
        EXPECT_NE(mr::saveAnswerKey(c.toetsID, QStringLiteral("Nieuw"), 9, c.imported,
                                    {keyQuestion("B", false, 2, 0), keyQuestion("C", false, 2, 0)}, id),
                  0);
        EXPECT_EQ(id, 7) << "no ID on a failure";
        // For the new test too, the row it added to Toetsen is gone.
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Toetsen ORDER BY ID")) +
                      rows(QStringLiteral("SELECT * FROM ToetsVragen ORDER BY ToetsID, VraagNr")),
                  before);
    }
}

TEST_F(TestKeyStoreTest, FillToetsenListKeepsTheChosenTestOrTakesTheDefault)
{
    const qint32 rekenen = addTest(QStringLiteral("Rekenen"));
    const qint32 taal = addTest(QStringLiteral("taal"));
    const qint32 aardrijkskunde = addTest(QStringLiteral("Aardrijkskunde"));
    FakeList list;
    // Nothing was chosen before, so the default taal is chosen, with one click. The order ignores
    // case, so lower-case "taal" comes after Rekenen.
    ASSERT_EQ(mr::FillToetsenList(list, taal), 0);
    EXPECT_EQ(list.texts(),
              (QStringList{QStringLiteral("Aardrijkskunde"), QStringLiteral("Rekenen"), QStringLiteral("taal")}));
    EXPECT_EQ(list.itemDatas(), (QList<qint64>{aardrijkskunde, rekenen, taal}));
    EXPECT_EQ(list.currentText(), QStringLiteral("taal"));
    EXPECT_EQ(list.clicks().size(), 1);

    list.setCurrentRow(0);
    ASSERT_EQ(mr::FillToetsenList(list, taal), 0);
    EXPECT_EQ(list.currentText(), QStringLiteral("Aardrijkskunde")) << "the chosen test wins over the default";

    // Row 2 held taal. After its deletion the list has two rows, so row 2 no longer exists and the
    // list box takes the last entry.
    list.setCurrentRow(2);
    ASSERT_EQ(mr::DeleteToets(taal), 0);
    ASSERT_EQ(mr::FillToetsenList(list, 0), 0);
    EXPECT_EQ(list.currentText(), QStringLiteral("Rekenen")) << "the last entry when the position is gone";

    ASSERT_EQ(mr::DeleteToets(rekenen), 0);
    ASSERT_EQ(mr::DeleteToets(aardrijkskunde), 0);
    list.clearClicks();
    // An empty list chooses nothing and raises no click.
    ASSERT_EQ(mr::FillToetsenList(list, 0), 0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.clicks().isEmpty());
}

TEST_F(TestKeyStoreTest, TheReadersOfATestGiveItsNameBonusCountAndQuestions)
{
    // A typed test with bonus 3 and two key questions, one closed "AB" and one open.
    const qint32 typed = addTest(QStringLiteral("Getypt"), 0, 3);
    exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden, VraagOpen, NormPos, NormNeg) "
                        "VALUES (:T, 1, 'AB', 0, 2, 1), (:T, 2, '', 1, 5, 0)"),
         {{"T", typed}});
    const qint32 imported = importedTest();
    // 250 characters, more than the 200 the question tooltip keeps.
    const QString longText = QStringLiteral("x").repeated(250);
    exec(QStringLiteral("UPDATE ToetsVragen SET VraagTekst = :L WHERE ToetsID = :T AND VraagNr = 1"),
         {{"L", longText}, {"T", imported}});

    QString naam = QStringLiteral("onveranderd");
    bool isImported = true;
    ASSERT_EQ(mr::GetToetsNaam(typed, naam, isImported), 0);
    EXPECT_EQ(naam, QStringLiteral("Getypt"));
    EXPECT_FALSE(isImported);
    // After ZVVersies is set to 2 the imported test reads as imported; the typed test, with 0,
    // does not.
    exec(QStringLiteral("UPDATE Toetsen SET ZVVersies = 2 WHERE ID = :T"), {{"T", imported}});
    ASSERT_EQ(mr::GetToetsNaam(imported, naam, isImported), 0);
    EXPECT_EQ(naam, QStringLiteral("Import"));
    EXPECT_TRUE(isImported);
    naam = QStringLiteral("onveranderd");
    // A test with no row still returns 0. The name is left as it was and isImported is set false.
    ASSERT_EQ(mr::GetToetsNaam(999, naam, isImported), 0);
    EXPECT_EQ(naam, QStringLiteral("onveranderd"));
    EXPECT_FALSE(isImported);

    qint16 bonus = 0;
    ASSERT_EQ(mr::GetBonusScore(typed, bonus), 0);
    EXPECT_EQ(bonus, 3);
    // GetBonusScore of a missing test fails with NoCurrentRecord, unlike GetToetsNaam.
    EXPECT_EQ(mr::GetBonusScore(999, bonus), plat::err::NoCurrentRecord);
    qint16 questions = -1;
    ASSERT_EQ(mr::CountToetsVragen(typed, questions), 0);
    EXPECT_EQ(questions, 2);
    // Counting the key of a missing test gives 0 questions with a result of 0.
    ASSERT_EQ(mr::CountToetsVragen(999, questions), 0);
    EXPECT_EQ(questions, 0);

    mr::ToetsVraag vraag;
    bool found = false;
    // A typed question's fields come back as stored.
    ASSERT_EQ(mr::GetToetsVraag(typed, 1, vraag, found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(vraag.Antwoorden, QStringLiteral("AB"));
    EXPECT_FALSE(vraag.VraagOpen);
    EXPECT_EQ(vraag.NormPos, 2);
    EXPECT_EQ(vraag.NormNeg, 1);
    EXPECT_FALSE(vraag.questionToolTip.has_value()) << "a typed question has no text";
    EXPECT_FALSE(vraag.answerToolTip.has_value());

    // vraag is reused from the last call. Both tooltips of the imported question are set: the
    // question text cut to its first 200 characters, and the answer text whole.
    ASSERT_EQ(mr::GetToetsVraag(imported, 1, vraag, found), 0);
    EXPECT_EQ(vraag.VraagTekst, longText);
    EXPECT_EQ(vraag.questionToolTip, std::optional<QString>(longText.left(200)));
    EXPECT_EQ(vraag.answerToolTip, std::optional<QString>(QStringLiteral("een,drie")));

    // A question that is not found sets found false and leaves vraag untouched, so the marker "ZZ"
    // survives.
    vraag.Antwoorden = QStringLiteral("ZZ");
    ASSERT_EQ(mr::GetToetsVraag(imported, 9, vraag, found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(vraag.Antwoorden, QStringLiteral("ZZ"));
}

TEST_F(TestKeyStoreTest, FillVersiesComboShowsTheVersionsByNumberOrNoVersions)
{
    const qint32 typed = addTest(QStringLiteral("Getypt"));
    FakeList combo;
    // The combo starts with one old entry, to show that the fill replaces it.
    combo.fill({{QStringLiteral("oud"), 5}}, 0);
    bool hasVersions = true;
    // A test without versions gives one entry, "<geen versies>" with data 0, chosen at row 0 with
    // one click, and hasVersions false.
    ASSERT_EQ(mr::FillVersiesCombo(combo, typed, hasVersions), 0);
    EXPECT_FALSE(hasVersions);
    EXPECT_EQ(combo.texts(), QStringList{QStringLiteral("<geen versies>")});
    EXPECT_EQ(combo.itemDatas(), QList<qint64>{0});
    EXPECT_EQ(combo.clicks(), QList<int>{0});

    const qint32 imported = addTest(QStringLiteral("Import"), 3);
    // Versions inserted as 2, 3, 1 come back in VersieID order, and the first is chosen.
    for (int v : {2, 3, 1})
        exec(QStringLiteral("INSERT INTO ZVVersies (ToetsID, VersieID, VersieNaam) VALUES (:T, :V, :N)"),
             {{"T", imported}, {"V", v}, {"N", QStringLiteral("Versie %1").arg(v)}});
    combo.clearClicks();
    ASSERT_EQ(mr::FillVersiesCombo(combo, imported, hasVersions), 0);
    EXPECT_TRUE(hasVersions);
    EXPECT_EQ(combo.texts(),
              (QStringList{QStringLiteral("Versie 1"), QStringLiteral("Versie 2"), QStringLiteral("Versie 3")}));
    EXPECT_EQ(combo.itemDatas(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(combo.clicks(), QList<int>{0});

    // A missing test fails with NoCurrentRecord before the combo is touched.
    EXPECT_EQ(mr::FillVersiesCombo(combo, 999, hasVersions), plat::err::NoCurrentRecord);
    EXPECT_EQ(combo.count(), 3) << "a failed fill leaves the combo as it was";
}

TEST_F(TestKeyStoreTest, GetMaxScoreAddsTheNormsPerLetterAndTheBonusInThirtyTwoBits)
{
    const qint32 t = addTest(QStringLiteral("Toets"), 0, 3);
    exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden, VraagOpen, NormPos) "
                        "VALUES (:T, 1, 'ABC', 0, 2), (:T, 2, 'A', 1, 5), (:T, 3, 'AB', NULL, 1)"),
         {{"T", t}});
    qint32 maxScore = 0;
    qint16 bonus = 0;
    // Question 1 is closed with three letters at norm 2, which gives 6. Question 2 is open, so its
    // norm 5 counts once. Question 3 gives 2 × 1 = 2, and the bonus 3 is added: 16 in all.
    ASSERT_EQ(mr::GetMaxScore(t, maxScore, bonus), 0);
    EXPECT_EQ(maxScore, 6 + 5 + 2 + 3) << "a question without a type counts as closed";
    EXPECT_EQ(bonus, 3);

    const qint32 big = addTest(QStringLiteral("Groot"));
    // Three questions of ten letters at norm 2000 give 3 × 10 × 2000 = 60000. That is beyond the
    // 32767 a qint16 holds, so the sum must be kept in 32 bits.
    for (int q = 1; q <= 3; ++q)
        exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden, VraagOpen, NormPos) "
                            "VALUES (:T, :Q, 'ABCDEFGHIJ', 0, 2000)"),
             {{"T", big}, {"Q", q}});
    ASSERT_EQ(mr::GetMaxScore(big, maxScore, bonus), 0);
    EXPECT_EQ(maxScore, 60000);
    // A missing test fails with NoCurrentRecord.
    EXPECT_EQ(mr::GetMaxScore(999, maxScore, bonus), plat::err::NoCurrentRecord);
}

TEST_F(TestKeyStoreTest, GetVersieVragenMapsEveryKeyQuestionToItsPlaceInEachVersion)
{
    const qint32 t = importedTest();
    qint32 versie = 0;
    // The failed call stores no version, so the next one is numbered 1.
    ASSERT_EQ(mr::AddVersie(t, QStringLiteral("Versie 1"), QStringLiteral("[15] [99999,1] [12,2,1,3]"), versie),
              plat::err::NoCurrentRecord);
    ASSERT_EQ(mr::AddVersie(t, QStringLiteral("Versie 1"), QStringLiteral("[15] [12,3,2,1]"), versie), 0);
    ASSERT_EQ(mr::AddVersie(t, QStringLiteral("Versie 2"), QStringLiteral("[12,1,2,3] [15]"), versie), 0);

    QString map, questions, answers;
    // The map has one part per key question, split by "|": the key question number, "#", then one
    // group per version, split by "^". Each group holds the version ID, the question's place in
    // that version and its letters there. Key question 1 (bank 12) is at place 2 in version 1,
    // where [12,3,2,1] turns "AC" into "AC" again, and at place 1 in version 2. The texts follow
    // key order, split by form feeds.
    ASSERT_EQ(mr::GetVersieVragen(t, map, questions, answers), 0);
    EXPECT_EQ(map, QStringLiteral("1#1,2,AC^2,1,AC|2#1,1,^2,2,"));
    EXPECT_EQ(questions, QStringLiteral("Vraag 12\fVraag 15"));
    EXPECT_EQ(answers, QStringLiteral("een,drie\fmodel"));

    // A number of a version edited by hand is read by its leading number, whatever the database holds it as.
    const struct {
        const char* stored;
        const char* read;
    } numberCases[] = {
        {"'2x'", "2"},
        {"' 1 2'", "12"},
        {"'abc'", "0"},
        {"2.5", "2"},
        {"1e20", "9223372036854775807"},
        {"-1e20", "-9223372036854775808"},
    };
    for (const auto& c : numberCases) {
        // Sets the place of key question 1 in version 2 to each stored form in turn, either as a
        // text or as a number.
        exec(QStringLiteral("UPDATE ZVVersieVragen SET VraagNr = %1 WHERE ToetsID = :T AND VersieID = 2 "
                            "AND ToetsVraagNr = 1")
                 .arg(c.stored),
             {{"T", t}});
        ASSERT_EQ(mr::GetVersieVragen(t, map, questions, answers), 0) << c.stored;
        // The place is read by its leading number. "2x" gives 2 and "abc" gives 0. The blanks
        // inside " 1 2" are dropped to give 12, and 2.5 is cut to 2. Values beyond 64 bits are
        // held at the largest or smallest qint64.
        EXPECT_EQ(map, QStringLiteral("1#1,2,AC^2,%1,AC|2#1,1,^2,2,").arg(c.read)) << c.stored;
    }

    // Both an empty string and NULL count as an empty text for question 1.
    exec(QStringLiteral("UPDATE ToetsVragen SET VraagTekst = '', AntwoordTekst = NULL WHERE VraagNr = 1"));
    ASSERT_EQ(mr::GetVersieVragen(t, map, questions, answers), 0);
    EXPECT_EQ(questions, QStringLiteral("\fVraag 15")) << "an empty first text keeps its place";
    EXPECT_EQ(answers, QStringLiteral("\fmodel"));

    const qint32 typed = addTest(QStringLiteral("Getypt"));
    // Every output is preset to "x", so the check shows each one is cleared.
    map = questions = answers = QStringLiteral("x");
    ASSERT_EQ(mr::GetVersieVragen(typed, map, questions, answers), 0);
    // A typed test has no versions, and all three outputs come back empty.
    EXPECT_EQ(map + questions + answers, QString());
}

TEST_F(TestKeyStoreTest, AFormFeedInAQuestionsTextNeverMovesATextToAnotherQuestion)
{
    // Imported now: the separator of the text lists becomes a blank as the texts are stored.
    const qint32 t = importedTest();
    // Each form feed turns into one blank: "Vraag\f17\f" becomes "Vraag 17 " and "\ftwee\fdrie"
    // becomes " twee drie".
    ASSERT_EQ(mr::AddImportedToetsVraag(t, 3, 17, QStringLiteral("B"), false, 1, 0, QStringLiteral("Vraag\f17\f"),
                                        QStringLiteral("\ftwee\fdrie")),
              0);
    EXPECT_EQ(rows(QStringLiteral("SELECT VraagTekst, AntwoordTekst FROM ToetsVragen WHERE VraagNr = 3")),
              QStringLiteral("Vraag 17 , twee drie"));
    qint32 versie = 0;
    // In [17,2,1], the key "B" is item 2, which stands at place 1, giving "A".
    ASSERT_EQ(mr::AddVersie(t, QStringLiteral("Versie 1"), QStringLiteral("[12,1,2,3] [15] [17,2,1]"), versie), 0);

    // Stored before: the texts are shown with a blank in place of each form feed, each at its own question.
    exec(QStringLiteral("UPDATE ToetsVragen SET VraagTekst = 'Vraag' || char(12) || '12', "
                        "AntwoordTekst = char(12) || char(12) WHERE VraagNr = 1"));
    QString map, questions, answers;
    // GetVersieVragen also turns each stored form feed into a blank. The lists therefore split
    // into exactly three texts, one per key question, and question 1's answer text of two form
    // feeds reads as two blanks.
    ASSERT_EQ(mr::GetVersieVragen(t, map, questions, answers), 0);
    // Version 1 is the only version; key questions 1, 2 and 3 stand at its places 1, 2 and 3.
    EXPECT_EQ(map, QStringLiteral("1#1,1,AC|2#1,2,|3#1,3,A"));
    EXPECT_EQ(questions.split(QChar(12)),
              (QStringList{QStringLiteral("Vraag 12"), QStringLiteral("Vraag 15"), QStringLiteral("Vraag 17 ")}));
    EXPECT_EQ(answers.split(QChar(12)),
              (QStringList{QStringLiteral("  "), QStringLiteral("model"), QStringLiteral(" twee drie")}));
}

} // namespace
