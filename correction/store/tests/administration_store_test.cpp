// Administrations, the answer key text and the score sheets.
#include "correction/store/administration_store.h"
#include "correction/store/tests/fake_list.h"
#include "correction/store/tests/store_fixture.h"

namespace {

using namespace mrtest;

// Fixture that writes pupils and answer-key questions straight into the tables with SQL, so each
// test can fix the IDs and key rows that the store functions then read back.
class AdministrationStoreTest : public StoreTest {
protected:
    // Inserts one answer-key row for question vraagNr into ToetsVragen and returns toetsID
    // unchanged; open is stored in VraagOpen, and normNeg is 0 unless given.
    qint32 addKeyQuestion(qint32 toetsID, int vraagNr, const QString& antwoorden, bool open, int normPos,
                          int normNeg = 0)
    {
        exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden, VraagOpen, NormPos, NormNeg) "
                            "VALUES (:T, :Q, :A, :O, :P, :N)"),
             {{"T", toetsID}, {"Q", vraagNr}, {"A", antwoorden}, {"O", open}, {"P", normPos}, {"N", normNeg}});
        return toetsID;
    }
    // Unlike addPupil, the test chooses the ID here, so an expected sheet text can name each pupil
    // by a fixed number such as 5 or 6.
    void addPupilWithID(qint32 id, const QString& naam, qint32 groepID)
    {
        exec(QStringLiteral("INSERT INTO Leerlingen (ID, Naam, GroepID) VALUES (:I, :N, :G)"),
             {{"I", id}, {"N", naam}, {"G", groepID}});
    }
    // Group 3A with Anna (ID 5) and Bert (ID 6), and an administration of a test to it.
    qint32 annaAndBertsAdministration()
    {
        // Sets the member groep as well, so later steps (such as the Toetsing built for every
        // failing case) refer to the same group.
        groep = addGroup(QStringLiteral("3A"));
        addPupilWithID(5, QStringLiteral("Anna"), groep);
        addPupilWithID(6, QStringLiteral("Bert"), groep);
        return addAdministration(addTest(QStringLiteral("Toets")), groep, QDate(2003, 3, 5));
    }
    // One administration's answer rows as text, ordered by pupil and then question; each row reads
    // "LeerlingID,VersieID,VraagNr,Antwoord,Score", and rows are joined by "|", as the expected
    // strings show.
    QString scoreRows(qint32 toetsingID)
    {
        return rows(QStringLiteral("SELECT LeerlingID, VersieID, VraagNr, Antwoord, Score FROM Scores "
                                   "WHERE ToetsingID = %1 ORDER BY LeerlingID, VraagNr")
                        .arg(toetsingID));
    }

    // Stays 0 until annaAndBertsAdministration or a test assigns it; tests that declare a local
    // groep shadow it.
    qint32 groep = 0;
};

// The key of a test without versions is "0#" followed by one "open,answers,NormPos,NormNeg" entry
// per question, joined by "^" and ordered by VraagNr.
TEST_F(AdministrationStoreTest, TheAnswerKeyOfATypedTestIsOneEntryWithVersionZero)
{
    const qint32 t = addTest(QStringLiteral("Getypt"));
    QString key;
    // With no questions yet, only the version and its separator remain: "0#".
    ASSERT_EQ(mr::GetToetsDefinitie(t, key), 0);
    EXPECT_EQ(key, QStringLiteral("0#"));
    // Question 2 is added before question 1, so the expected text shows that entries follow
    // VraagNr and not insertion order. For example, question 1 (closed, AC, norm 1) gives
    // "0,AC,1,0" and question 2 (open, no answers, norm 5) gives "1,,5,0".
    addKeyQuestion(t, 2, QString(), true, 5);
    addKeyQuestion(t, 1, QStringLiteral("AC"), false, 1);
    ASSERT_EQ(mr::GetToetsDefinitie(t, key), 0);
    EXPECT_EQ(key, QStringLiteral("0#0,AC,1,0^1,,5,0"));
    // Norms are given as stored, also beyond 16 bits: the score window refuses to score with them.
    addKeyQuestion(t, 3, QStringLiteral("B"), false, 40000, -70000);
    ASSERT_EQ(mr::GetToetsDefinitie(t, key), 0);
    EXPECT_EQ(key, QStringLiteral("0#0,AC,1,0^1,,5,0^0,B,40000,-70000"));
}

// Each version gives its own "VersieID#entries" part, the parts joined by "|" and ordered by
// VersieID. Within a version, the entries follow that version's VraagNr; open and the norms come
// from the ToetsVragen row named by ToetsVraagNr, while the answers come from the version's row.
// For example, version 2's question 1 maps to key question 2 and gives "1,,5,0", and version 1's
// "B" replaces the key's "AB".
TEST_F(AdministrationStoreTest, TheAnswerKeyOfAnImportedTestHasOneEntryPerVersionByVersieID)
{
    const qint32 t = addTest(QStringLiteral("Import"), 2);
    addKeyQuestion(t, 1, QStringLiteral("AB"), false, 1);
    addKeyQuestion(t, 2, QString(), true, 5);
    // Version 2 is stored first; its questions stand in the other order.
    exec(QStringLiteral("INSERT INTO ZVVersies (ToetsID, VersieID, VersieNaam) VALUES (:T, 2, 'b'), (:T, 1, 'a')"),
         {{"T", t}});
    exec(QStringLiteral("INSERT INTO ZVVersieVragen (ToetsID, VersieID, VraagNr, ToetsVraagNr, Antwoorden) VALUES "
                        "(:T, 2, 2, 1, 'AC'), (:T, 2, 1, 2, ''), (:T, 1, 1, 1, 'B'), (:T, 1, 2, 2, '')"),
         {{"T", t}});
    QString key;
    ASSERT_EQ(mr::GetToetsDefinitie(t, key), 0);
    EXPECT_EQ(key, QStringLiteral("1#0,B,1,0^1,,5,0|2#1,,5,0^0,AC,1,0"));
}

// GetLegeScores(count, group, pupil, sheet) gives each pupil "ID#0#" plus count empty answers ",0"
// joined by "^", with pupils joined by "|". Anna (12) comes before Bert (9), so the order is not
// by ID.
TEST_F(AdministrationStoreTest, GetLegeScoresGivesEveryPupilOfTheGroupEmptyAnswersInThePupilOrder)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    const qint32 leeg = addGroup(QStringLiteral("Leeg"));
    addPupilWithID(9, QStringLiteral("Bert"), groep);
    addPupilWithID(12, QStringLiteral("Anna"), groep);
    QString sheet;
    // Three questions: ",0^,0^,0" per pupil.
    ASSERT_EQ(mr::GetLegeScores(3, groep, 0, sheet), 0);
    EXPECT_EQ(sheet, QStringLiteral("12#0#,0^,0^,0|9#0#,0^,0^,0"));
    // With group 0, only the named pupil is listed, and zero questions leave just "9#0#".
    ASSERT_EQ(mr::GetLegeScores(0, 0, 9, sheet), 0);
    EXPECT_EQ(sheet, QStringLiteral("9#0#"));
    ASSERT_EQ(mr::GetLegeScores(2, 0, 9, sheet), 0);
    EXPECT_EQ(sheet, QStringLiteral("9#0#,0^,0"));
    // A group without pupils and a pupil that does not exist both give the empty text and still
    // result 0.
    ASSERT_EQ(mr::GetLegeScores(3, leeg, 0, sheet), 0);
    EXPECT_EQ(sheet, QString());
    ASSERT_EQ(mr::GetLegeScores(3, 0, 77, sheet), 0);
    EXPECT_EQ(sheet, QString()) << "a pupil that does not exist";
}

// SaveToetsing inserts when the given ID is 0 and returns the new ID; with a stored ID it updates
// that row and reports the same ID.
TEST_F(AdministrationStoreTest, SaveToetsingAddsOrChangesTheRowAndWritesBonusCorrectieZero)
{
    const qint32 t = addTest(QStringLiteral("Toets"));
    qint32 id = 0;
    ASSERT_EQ(mr::SaveToetsing(4, t, QDate(2003, 3, 5), 1, 10, 2, 30, 0, id), 0);
    EXPECT_GT(id, 0);
    // A nonzero BonusCorrectie makes it visible that the update writes 0 over it.
    exec(QStringLiteral("UPDATE Toetsingen SET BonusCorrectie = 7"));
    qint32 again = 0;
    ASSERT_EQ(mr::SaveToetsing(5, t, QDate(2004, 12, 31), 3, 9, 4, 28, id, again), 0);
    EXPECT_EQ(again, id);
    EXPECT_EQ(rows(QStringLiteral("SELECT ToetsingID, GroepID, ToetsID, Datum, BonusCorrectie, LaagsteCijfer, "
                                  "HoogsteCijfer, ScoreLaag, ScoreHoog FROM Toetsingen")),
              QStringLiteral("%1,5,%2,2004-12-31,0,3,9,4,28").arg(id).arg(t));

    mr::Toetsing toetsing;
    // Starts at -1, so a 0 afterwards proves GetToetsing wrote it.
    qint32 leerling = -1;
    ASSERT_EQ(mr::GetToetsing(id, toetsing, leerling), 0);
    EXPECT_EQ(toetsing.GroepID, 5);
    EXPECT_EQ(toetsing.ToetsID, t);
    EXPECT_EQ(toetsing.Datum, QDate(2004, 12, 31));
    EXPECT_EQ(toetsing.LaagsteCijfer, 3);
    EXPECT_EQ(toetsing.HoogsteCijfer, 9);
    EXPECT_EQ(toetsing.ScoreLaag, 4);
    EXPECT_EQ(toetsing.ScoreHoog, 28);
    EXPECT_EQ(leerling, 0) << "a group administration has no pupil of its own";

    // An ID that is not stored is refused with NoCurrentRecord instead of being inserted, so the
    // count stays at 1.
    EXPECT_EQ(mr::SaveToetsing(5, t, QDate(2004, 1, 1), 1, 10, 0, 20, id + 100, again), plat::err::NoCurrentRecord);
    EXPECT_EQ(count(QStringLiteral("Toetsingen")), 1);
}

// saveAdministration writes the Toetsing row and the sheet's answers together; a Toetsing with ID
// 0 is added, and one with a stored ID updates that row.
TEST_F(AdministrationStoreTest, SaveAdministrationStoresTheRowAndEveryAnswerAndUpdatesTheSameRowNextTime)
{
    const qint32 t = addTest(QStringLiteral("Toets"));
    groep = addGroup(QStringLiteral("3A"));
    addPupilWithID(5, QStringLiteral("Anna"), groep);
    addPupilWithID(6, QStringLiteral("Bert"), groep);
    // The 7 in the fifth field does not reach the stored row: its BonusCorrectie reads 0 below.
    const mr::Toetsing added{0, groep, t, QDate(2003, 3, 5), 7, 1, 10, 2, 30};
    qint32 id = 0;
    // Anna (5) has version 1 with "AB" for 0 points and an empty answer for 4, and Bert (6) has
    // version 0 with two empty answers, giving the four rows checked below.
    ASSERT_EQ(mr::saveAdministration(added, mr::readScoreSheet(QStringLiteral("5#1#AB,0^,4|6#0#,0^,0")), id), 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ToetsingID, GroepID, ToetsID, Datum, BonusCorrectie, LaagsteCijfer, "
                                  "HoogsteCijfer, ScoreLaag, ScoreHoog FROM Toetsingen")),
              QStringLiteral("%1,%2,%3,2003-03-05,0,1,10,2,30").arg(id).arg(groep).arg(t));
    EXPECT_EQ(scoreRows(id), QStringLiteral("5,1,1,AB,0|5,1,2,,4|6,0,1,,0|6,0,2,,0"));

    // This sheet names only Bert, so Anna's rows stay as they were and Bert's two rows are
    // replaced, version included.
    const mr::Toetsing changed{id, groep, t, QDate(2004, 12, 31), 0, 3, 9, 4, 28};
    qint32 again = 0;
    ASSERT_EQ(mr::saveAdministration(changed, mr::readScoreSheet(QStringLiteral("6#1#C,0^,2")), again), 0);
    EXPECT_EQ(again, id);
    EXPECT_EQ(rows(QStringLiteral("SELECT ToetsingID, Datum, LaagsteCijfer, HoogsteCijfer, ScoreLaag, ScoreHoog "
                                  "FROM Toetsingen")),
              QStringLiteral("%1,2004-12-31,3,9,4,28").arg(id));
    EXPECT_EQ(scoreRows(id), QStringLiteral("5,1,1,AB,0|5,1,2,,4|6,1,1,C,0|6,1,2,,2"));
}

// Every case must fail, leave saved at -1, and leave both tables exactly as they were, even when
// the failure comes after earlier writes have already succeeded.
TEST_F(AdministrationStoreTest, SaveAdministrationThatFailsHalfWayLeavesTheDatabaseAsItWas)
{
    const qint32 stored = annaAndBertsAdministration();
    addScore(5, stored, 1, QStringLiteral("Z"), 0);
    addScore(6, stored, 1, QStringLiteral("Y"), 0);
    // The test of the one stored administration, so every case's Toetsing matches it apart from
    // the ID.
    const qint32 t = qint32(scalar(QStringLiteral("SELECT ToetsID FROM Toetsingen")).toInt());
    const QString sheet = QStringLiteral("5#0#A,0^,3|6#0#B,0^,4");
    const struct {
        const char* name;
        qint32 toetsingID;
        QString sheet;
        QString failure; // a trigger that makes a write fail, or none
        int error;       // the result, or 0 where any refusal of the engine will do
    } cases[] = {
        {"a new administration whose second pupil's answers cannot be written", 0, sheet,
         QStringLiteral("BEFORE INSERT ON Scores WHEN NEW.LeerlingID = 6"), 0},
        {"a stored administration whose second pupil's answers cannot be written", stored, sheet,
         QStringLiteral("BEFORE INSERT ON Scores WHEN NEW.LeerlingID = 6"), 0},
        {"a new administration with points that do not fit", 0, QStringLiteral("5#0#A,0^,3|6#0#B,0^,99999"), QString(),
         plat::err::Overflow},
        {"a stored administration with a version that does not fit", stored,
         QStringLiteral("5#0#A,0^,3|6#40000#B,0^,4"), QString(), plat::err::Overflow},
        {"a stored administration whose row cannot be changed", stored, sheet,
         QStringLiteral("BEFORE UPDATE ON Toetsingen"), 0},
        {"an administration that is no longer stored", stored + 100, sheet, QString(), plat::err::NoCurrentRecord},
    };
    const QString administrations = QStringLiteral("SELECT * FROM Toetsingen ORDER BY ToetsingID");
    const QString answers = QStringLiteral("SELECT * FROM Scores ORDER BY ToetsingID, LeerlingID, VraagNr");
    // Snapshot of every administration and every answer row, compared as text after each case.
    const QString before = rows(administrations) + QStringLiteral(" / ") + rows(answers);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each trigger is named Fail and is dropped after the case (IF EXISTS covers the cases
        // without one), so no case inherits another case's trigger.
        if (!c.failure.isEmpty())
            exec(QStringLiteral("CREATE TRIGGER Fail %1 BEGIN SELECT RAISE(ABORT, 'test'); END").arg(c.failure));
        // A new date and new marks, so any update that leaked through would show up in the
        // comparison.
        const mr::Toetsing toetsing{c.toetsingID, groep, t, QDate(2004, 1, 2), 0, 2, 9, 1, 19};
        qint32 saved = -1;
        const int error = mr::saveAdministration(toetsing, mr::readScoreSheet(c.sheet), saved);
        // The exact code is checked only where the case gives one; trigger refusals report
        // whatever the database engine returns.
        EXPECT_NE(error, 0);
        if (c.error != 0) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(saved, -1);
        EXPECT_EQ(rows(administrations) + QStringLiteral(" / ") + rows(answers), before);
        exec(QStringLiteral("DROP TRIGGER IF EXISTS Fail"));
    }
}

// For an administration without a group (group 0), the pupil is found through its answer rows.
TEST_F(AdministrationStoreTest, GetToetsingFindsThePupilOfAnIndividualAdministrationThroughItsRows)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep);
    const qint32 t = addTest(QStringLiteral("Toets"));
    const qint32 individual = addAdministration(t, 0, QDate(2003, 3, 5));
    const qint32 empty = addAdministration(t, 0, QDate(2003, 3, 6));
    addScore(jan, individual, 1);
    mr::Toetsing toetsing;
    qint32 leerling = -1;
    ASSERT_EQ(mr::GetToetsing(individual, toetsing, leerling), 0);
    EXPECT_EQ(leerling, jan);
    // An individual administration without rows still reads, with pupil 0.
    ASSERT_EQ(mr::GetToetsing(empty, toetsing, leerling), 0);
    EXPECT_EQ(leerling, 0);
    EXPECT_EQ(toetsing.Datum, QDate(2003, 3, 6));
    // An unknown ID gives NoCurrentRecord.
    EXPECT_EQ(mr::GetToetsing(999, toetsing, leerling), plat::err::NoCurrentRecord);
}

// SaveScores splits the sheet into one row per answer, and GetScores builds the same text back
// from those rows.
TEST_F(AdministrationStoreTest, ASavedSheetReadsBackAsTheSameText)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    addPupilWithID(17, QStringLiteral("Anna"), groep);
    addPupilWithID(23, QStringLiteral("Bert"), groep);
    const qint32 toetsing = addAdministration(addTest(QStringLiteral("Toets")), groep, QDate(2003, 3, 5));

    const QString sheet = QStringLiteral("17#1#AB,0^,4|23#0#,0^,0");
    ASSERT_EQ(mr::SaveScores(toetsing, sheet), 0);
    EXPECT_EQ(scoreRows(toetsing), QStringLiteral("17,1,1,AB,0|17,1,2,,4|23,0,1,,0|23,0,2,,0"));
    QString back;
    ASSERT_EQ(mr::GetScores(toetsing, back), 0);
    EXPECT_EQ(back, sheet);

    // Both pupils are named again, so each of their rows is overwritten rather than added beside
    // the old ones.
    ASSERT_EQ(mr::SaveScores(toetsing, QStringLiteral("17#0#C,0^,2|23#1#D,0^,1")), 0);
    EXPECT_EQ(scoreRows(toetsing), QStringLiteral("17,0,1,C,0|17,0,2,,2|23,1,1,D,0|23,1,2,,1"))
        << "replaced, not added";

    // Points and versions are given as stored, also beyond 16 bits: the score window refuses to score with them.
    exec(QStringLiteral("UPDATE Scores SET Score = 99999, VersieID = 40000 WHERE LeerlingID = 23"));
    ASSERT_EQ(mr::GetScores(toetsing, back), 0);
    // All of pupil 23's rows were updated, so both of its answers read 99999 and its version reads
    // 40000.
    EXPECT_EQ(back, QStringLiteral("17#0#C,0^,2|23#40000#D,99999^,99999"));
}

// Each case starts from empty Scores and checks what SaveScores stored. The pupil, the version and
// the points are read by their leading number: "5abc" is 5, and in the injection case the points
// read 4 and the rest is dropped. Answers are reduced to sorted capital letters, so "ba1b" becomes
// "AB". The fraction cases give 2.5 to 2, 3.5 to 4, and " 1 2 " to 12.
TEST_F(AdministrationStoreTest, SaveScoresReadsEveryNumberByItsLeadingNumberAndNeverStoresTextAsGiven)
{
    const qint32 toetsing = annaAndBertsAdministration();
    const struct {
        const char* name;
        QString sheet;
        QString stored; // the administration's rows afterwards
    } cases[] = {
        {"points that try to end the statement", QStringLiteral("5#0#,4); DELETE FROM Scores; --"),
         QStringLiteral("5,0,1,,4")},
        {"letters out of order, twice, in lower case, with digits", QStringLiteral("5#0#ba1b,0"),
         QStringLiteral("5,0,1,AB,0")},
        {"letters outside A to Z", QStringLiteral("5#0#É'Ä;,0"), QStringLiteral("5,0,1,,0")},
        {"negative points", QStringLiteral("5#0#,-3"), QStringLiteral("5,0,1,,-3")},
        {"points with a fraction, rounded half to even", QStringLiteral("5#0#,2.5^,3.5^, 1 2 "),
         QStringLiteral("5,0,1,,2|5,0,2,,4|5,0,3,,12")},
        {"an answer without a comma", QStringLiteral("5#0#AB"), QStringLiteral("5,0,1,AB,0")},
        {"points split at the last comma", QStringLiteral("5#0#A,x,7"), QStringLiteral("5,0,1,A,7")},
        {"a version and a pupil read by their leading number", QStringLiteral(" 5abc#2x#A,0"),
         QStringLiteral("5,2,1,A,0")},
        {"an entry with too few fields stores nothing", QStringLiteral("5|5#1|6#0#B,0"), QStringLiteral("6,0,1,B,0")},
        {"an entry with too few fields is not read further", QStringLiteral("9999999999#40000|6#0#B,0"),
         QStringLiteral("6,0,1,B,0")},
        {"an entry without a pupil number stores nothing", QStringLiteral("x#0#A,0|0#0#A,0|-5#0#A,0"), QString()},
        {"the points of an entry without a pupil number are not read", QStringLiteral("0#0#,99999|6#0#B,0"),
         QStringLiteral("6,0,1,B,0")},
        {"an entry without answers stores nothing", QStringLiteral("5#0#"), QString()},
        {"the empty sheet", QString(), QString()},
        {"a pupil named twice: the last answer counts", QStringLiteral("5#0#A,0^B,0|5#1#C,0"),
         QStringLiteral("5,1,1,C,0|5,0,2,B,0")},
    };
    // The answer and points come from the first and last comma items, so "A,x,7" stores "A" with 7
    // points.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears every answer row, so the expected rows are only that case's.
        exec(QStringLiteral("DELETE FROM Scores"));
        ASSERT_EQ(mr::SaveScores(toetsing, c.sheet), 0);
        EXPECT_EQ(scoreRows(toetsing), c.stored);
    }
}

// Every sheet starts with a valid entry for Anna, yet any number that does not fit (points 99999
// or 1e300, version 40000, pupil 9999999999) refuses the whole sheet with Overflow and leaves the
// earlier row "Z" in place.
TEST_F(AdministrationStoreTest, SaveScoresRefusesNumbersThatDoNotFitAndStoresNothingOfTheSheet)
{
    const qint32 toetsing = annaAndBertsAdministration();
    addScore(5, toetsing, 1, QStringLiteral("Z"));
    for (const QString& sheet : {QStringLiteral("5#0#A,1|5#0#,99999"), QStringLiteral("5#0#A,1|5#40000#,1"),
                                 QStringLiteral("5#0#A,1|9999999999#0#,1"), QStringLiteral("5#0#A,1|5#0#,1e300"),
                                 // The pupil and the version of a whole entry are read also when it stores nothing.
                                 QStringLiteral("5#0#A,1|9999999999#0#"), QStringLiteral("5#0#A,1|-5#40000#A,0")}) {
        SCOPED_TRACE(sheet.toStdString());
        EXPECT_EQ(mr::SaveScores(toetsing, sheet), plat::err::Overflow);
        EXPECT_EQ(scoreRows(toetsing), QStringLiteral("5,0,1,Z,0"));
    }
}

// The trigger refuses only Bert's insert, after Anna's answers are written; none of them remain,
// and Anna's old row is still there.
TEST_F(AdministrationStoreTest, SaveScoresThatFailsHalfWayStoresNothing)
{
    const qint32 toetsing = annaAndBertsAdministration();
    addScore(5, toetsing, 1, QStringLiteral("Z"));
    failInsertsInto(QStringLiteral("Scores"), QStringLiteral("NEW.LeerlingID = 6"));
    EXPECT_NE(mr::SaveScores(toetsing, QStringLiteral("5#0#A,0^B,0|6#0#C,0")), 0);
    EXPECT_EQ(scoreRows(toetsing), QStringLiteral("5,0,1,Z,0"));
}

// Question q gets "B" unless q is a multiple of 3, and q % 7 points, so q = 3 gives ",3". Anna's
// 1234 rows plus Bert's one make 1235, and reading them back must give the same text.
TEST_F(AdministrationStoreTest, ASheetWithMoreAnswersThanOneStatementTakesIsStoredWhole)
{
    const qint32 toetsing = annaAndBertsAdministration();
    QStringList answers;
    for (int q = 1; q <= 1234; ++q)
        answers.append(QStringLiteral("%1,%2").arg(q % 3 ? QStringLiteral("B") : QString()).arg(q % 7));
    const QString sheet = QStringLiteral("5#1#") + answers.join(QLatin1Char('^')) + QStringLiteral("|6#0#A,0");
    ASSERT_EQ(mr::SaveScores(toetsing, sheet), 0);
    EXPECT_EQ(count(QStringLiteral("Scores")), 1235);
    QString back;
    ASSERT_EQ(mr::GetScores(toetsing, back), 0);
    EXPECT_EQ(back, sheet);
}

// Only the (pupil, question) rows that the sheet names are replaced: Anna's question 3, Bert's row
// and the other administration's row all stay.
TEST_F(AdministrationStoreTest, SaveScoresLeavesTheRowsTheSheetDoesNotMention)
{
    const qint32 toetsing = annaAndBertsAdministration();
    const qint32 other = addAdministration(addTest(QStringLiteral("Andere")), groep, QDate(2003, 3, 5));
    addScore(5, toetsing, 3, QStringLiteral("Z"));
    addScore(6, toetsing, 1, QStringLiteral("Y"));
    addScore(5, other, 1, QStringLiteral("X"));
    ASSERT_EQ(mr::SaveScores(toetsing, QStringLiteral("5#0#A,0^B,0")), 0);
    EXPECT_EQ(scoreRows(toetsing), QStringLiteral("5,0,1,A,0|5,0,2,B,0|5,0,3,Z,0|6,0,1,Y,0"));
    EXPECT_EQ(scoreRows(other), QStringLiteral("5,0,1,X,0"));
}

// Each pupil's rows form one entry even when two pupils share a name; the entries list only the
// rows that exist, so Piet's single question 3 gives "2#2#,5".
TEST_F(AdministrationStoreTest, GetScoresKeepsEachPupilsRowsTogetherEvenForPupilsOfTheSameName)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    addPupilWithID(7, QStringLiteral("Jan"), groep);
    addPupilWithID(4, QStringLiteral("Jan"), groep);
    addPupilWithID(2, QStringLiteral("Piet"), groep);
    const qint32 toetsing = addAdministration(addTest(QStringLiteral("Toets")), groep, QDate(2003, 3, 5));
    addScore(7, toetsing, 2, QStringLiteral("D"), 0, 1);
    addScore(4, toetsing, 2, QStringLiteral("B"), 0, 0);
    addScore(7, toetsing, 1, QStringLiteral("C"), 0, 1);
    addScore(4, toetsing, 1, QStringLiteral("A"), 0, 0);
    addScore(2, toetsing, 3, QString(), 5, 2);      // a pupil whose first rows are missing
    // A row whose pupil is not in Leerlingen gives no entry in the sheet.
    addScore(99, toetsing, 1, QStringLiteral("E")); // a pupil that no longer exists
    QString sheet;
    ASSERT_EQ(mr::GetScores(toetsing, sheet), 0);
    EXPECT_EQ(sheet, QStringLiteral("4#0#A,0^B,0|7#1#C,0^D,0|2#2#,5"));

    const qint32 none = addAdministration(addTest(QStringLiteral("Leeg")), groep, QDate(2003, 3, 5));
    // The text is preset, so the empty result proves that GetScores cleared it.
    sheet = QStringLiteral("x");
    ASSERT_EQ(mr::GetScores(none, sheet), 0);
    EXPECT_EQ(sheet, QString());
}

// IsToetsAfgenomen turns true once the test has a saved administration with answers, and
// DeleteToetsing removes the administration together with its Scores rows, turning it false again.
TEST_F(AdministrationStoreTest, ATestIsAdministeredWhileItHasAnAdministration)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep);
    const qint32 t = addTest(QStringLiteral("Toets"));
    // Starts true, so the false afterwards proves it was written.
    bool afgenomen = true;
    ASSERT_EQ(mr::IsToetsAfgenomen(t, afgenomen), 0);
    EXPECT_FALSE(afgenomen);
    qint32 id = 0;
    ASSERT_EQ(mr::SaveToetsing(groep, t, QDate(2003, 3, 5), 1, 10, 0, 20, 0, id), 0);
    ASSERT_EQ(mr::SaveScores(id, QStringLiteral("%1#0#A,0").arg(jan)), 0);
    ASSERT_EQ(mr::IsToetsAfgenomen(t, afgenomen), 0);
    EXPECT_TRUE(afgenomen);
    ASSERT_EQ(mr::DeleteToetsing(id), 0);
    ASSERT_EQ(mr::IsToetsAfgenomen(t, afgenomen), 0);
    EXPECT_FALSE(afgenomen);
    EXPECT_EQ(count(QStringLiteral("Scores")), 0) << "the administration's answers went with it";
}

// FillToetsingenList(list, group, pupil) shows "test (group, d-m-yy)" for group administrations
// and "test (pupil, d-m-yy)" for individual ones, found through their rows, with dates written
// without leading zeros. With no filter, group administrations come first; each item's data is its
// ToetsingID.
TEST_F(AdministrationStoreTest, FillToetsingenListListsByPupilByGroupOrGroupsFirstThenIndividuals)
{
    const qint32 a3 = addGroup(QStringLiteral("3A"));
    const qint32 b4 = addGroup(QStringLiteral("4B"));
    const qint32 jan = addPupil(QStringLiteral("Jan"), a3);
    const qint32 piet = addPupil(QStringLiteral("Piet"), b4);
    const qint32 taal = addTest(QStringLiteral("taal"));
    const qint32 rekenen = addTest(QStringLiteral("Rekenen"));
    const qint32 taal3A = addAdministration(taal, a3, QDate(2003, 3, 5));
    const qint32 rekenen3A = addAdministration(rekenen, a3, QDate(2003, 11, 12));
    const qint32 rekenen4B = addAdministration(rekenen, b4, QDate(2004, 1, 2));
    const qint32 taalJan = addAdministration(taal, 0, QDate(2003, 3, 6));
    const qint32 rekenenPiet = addAdministration(rekenen, 0, QDate(2004, 2, 1));
    // This one never appears in a list, because it has neither a group nor a row that names its
    // pupil.
    addAdministration(rekenen, 0, QDate(2004, 2, 2)); // individual, without rows: never listed
    addScore(jan, taal3A, 1);
    addScore(jan, taalJan, 1);
    addScore(jan, taalJan, 2);
    addScore(piet, rekenenPiet, 1);

    FakeList list;
    // An old item, so the checks show that filling replaces the list's contents and leaves no
    // current row and no clicks.
    list.fill({{QStringLiteral("oud"), 1}}, 0);
    ASSERT_EQ(mr::FillToetsingenList(list, 0, 0), 0);
    EXPECT_EQ(list.texts(),
              (QStringList{QStringLiteral("Rekenen (3A, 12-11-03)"), QStringLiteral("Rekenen (4B, 2-1-04)"),
                           QStringLiteral("taal (3A, 5-3-03)"), QStringLiteral("Rekenen (Piet, 1-2-04)"),
                           QStringLiteral("taal (Jan, 6-3-03)")}));
    EXPECT_EQ(list.itemDatas(), (QList<qint64>{rekenen3A, rekenen4B, taal3A, rekenenPiet, taalJan}));
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(list.clicks().isEmpty());

    // Filtered by group, the group is left out of the text.
    ASSERT_EQ(mr::FillToetsingenList(list, a3, 0), 0);
    EXPECT_EQ(list.texts(), (QStringList{QStringLiteral("Rekenen (12-11-03)"), QStringLiteral("taal (5-3-03)")}));
    // Jan's own administrations are listed (taal3A through his row, taalJan), not group 4B's.
    ASSERT_EQ(mr::FillToetsingenList(list, b4, jan), 0);
    EXPECT_EQ(list.texts(), (QStringList{QStringLiteral("taal (5-3-03)"), QStringLiteral("taal (6-3-03)")}))
        << "the pupil counts before the group; one test's administrations in the order they were made";
    EXPECT_EQ(list.itemDatas(), (QList<qint64>{taal3A, taalJan}));
}

} // namespace
