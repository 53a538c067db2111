/*
 * Tests the exam store against a test bank: test designs with their positioned question rows and
 * the TestDefCache, numbered test versions in TestsEx with their bracketed Info text, layout
 * profiles, and copying a design's pictures to a folder. Each test builds its data either through
 * the store itself (questions, designs) or by writing raw rows with exec, so it can also plant
 * rows the store would never write. Results are checked by reading tables back with scalar and
 * count. failInsertsInto makes inserts fail, so failure paths can be checked for leaving rows and
 * caches untouched. FakeItemList stands in for list widgets to check entry order, chosen row and
 * click count.
 */
#include "bank_fixture.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_store.h"
#include "platform/core/errors.h"
#include "platform/testsupport/fake_item_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using zv::TestDef;
using zv::TestVersion;

class ExamStoreTest : public zvtest::BankTest {
protected:
    // Saves a question with items named "1".."items", where only the first item is marked true,
    // linked to topic 1 and group {1, 1}, and returns the ID that SaveQuestion set; a failed save
    // shows up as a test failure, not an exception.
    qint32 question(bool open, int items, bool fixedAnswers = false)
    {
        zv::Question q;
        q.QuestionText = "vraag";
        q.Open = open;
        q.FixedAnswers = fixedAnswers;
        for (int i = 0; i < items; ++i)
            q.Items.append({QString::number(i + 1), i == 0});
        q.Topics = {1};
        q.Groups = {{1, 1}};
        EXPECT_EQ(zv::SaveQuestion(q, true), 0);
        return q.QuestionID;
    }

    // Saves a new design with fixed texts and the given question rows, and returns it with the
    // TestID that SaveTestDef filled in, so callers can edit and save it again.
    TestDef design(QList<zv::TestDefQuestion> questions, const QString& name = "Toets")
    {
        TestDef d;
        d.TestName = name;
        d.Title = "Titel";
        d.Header = "Voor";
        d.Footer = "Na";
        d.Remark = "Opm";
        d.Questions = std::move(questions);
        EXPECT_EQ(zv::SaveTestDef(d, true), 0);
        return d;
    }

    // Writes a TestsEx row straight into the table, bypassing SaveNewTestVersion, so a test can
    // choose any version number, date text or Info text, including old or broken forms.
    void addVersion(qint32 testID, int number, const QString& info = "[1]", const QString& date = "2002-03-05")
    {
        exec("INSERT INTO TestsEx (TestID, Version, Date, Info) VALUES (:T, :V, :D, :I)",
             {{"T", testID}, {"V", number}, {"D", date}, {"I", info}});
    }

    // Renders a design's question rows as space-separated "ID@Position", with "f" appended for a
    // fixed position; for example, question 12 fixed at position 2 reads "12@2f". This makes a
    // design's whole row set comparable in one string.
    static QString positions(qint32 testID)
    {
        return scalar(
            "SELECT group_concat(QuestionID || '@' || Position || (CASE WHEN FixedPosition THEN 'f' ELSE '' END), ' ') "
            "FROM (SELECT * FROM TQuestions WHERE TestID = :T ORDER BY Position)",
            {{"T", testID}});
    }
};

// Saving a design writes one row per question at positions 1..n in list order and keeps each
// FixedPosition flag. Every save reloads TestDefCache, so it always matches what GetTestDef reads.
TEST_F(ExamStoreTest, DesignsAreStoredReadAndCached)
{
    const qint32 a = question(true, 1), b = question(false, 3), c = question(false, 2);
    TestDef d = design({{a, false}, {b, true}, {c, false}});
    ASSERT_GT(d.TestID, 0);
    EXPECT_EQ(positions(d.TestID), QString("%1@1 %2@2f %3@3").arg(a).arg(b).arg(c));
    ASSERT_EQ(zv::TestDefCache.size(), 1);
    EXPECT_EQ(zv::TestDefCache[0].TestName, "Toets");
    EXPECT_EQ(zv::TestDefCache[0].Questions.size(), 3);

    const TestDef back = zv::GetTestDef(d.TestID);
    EXPECT_EQ(back.TestID, d.TestID);
    EXPECT_EQ(QStringList({back.TestName, back.Title, back.Header, back.Footer, back.Remark}),
              QStringList({"Toets", "Titel", "Voor", "Na", "Opm"}));
    ASSERT_EQ(back.Questions.size(), 3);
    EXPECT_EQ(back.Questions[1].QuestionID, b);
    EXPECT_TRUE(back.Questions[1].FixedPosition);

    // Editing replaces the question rows as a whole.
    d.Title = "Nieuwe titel";
    d.Questions = {{c, true}, {a, false}};
    // Three rows shrink to two here; the expected positions show that the old third row does not
    // survive the edit.
    ASSERT_EQ(zv::SaveTestDef(d, false), 0);
    EXPECT_EQ(count("TestsDef"), 1);
    EXPECT_EQ(positions(d.TestID), QString("%1@1f %2@2").arg(c).arg(a));
    EXPECT_EQ(zv::TestDefCache[0].Title, "Nieuwe titel");

    // The cache holds every design as GetTestDef reads it, in stored order.
    design({}, "Leeg");
    ASSERT_EQ(zv::TestDefCache.size(), 2);
    for (const auto& cached : zv::TestDefCache) {
        const TestDef read = zv::GetTestDef(cached.TestID);
        EXPECT_EQ(cached.TestName, read.TestName);
        EXPECT_EQ(cached.Questions.size(), read.Questions.size());
    }
    EXPECT_EQ(zv::TestDefCache[1].TestName, "Leeg");
}

TEST_F(ExamStoreTest, FailedDesignSaveLeavesNothingHalfWritten)
{
    const qint32 a = question(true, 1);
    TestDef d = design({{a, false}});
    // Only the insert for question 666 fails, so each save breaks partway through, after any
    // earlier rows have already gone in.
    failInsertsInto("TQuestions", "NEW.QuestionID = 666");
    // This row is added behind the cache's back: if a failed save reloaded the cache, its size
    // would become 2 instead of 1.
    exec("INSERT INTO TestsDef (TestName) VALUES ('buiten')"); // a failed save does not reload the cache

    TestDef fresh;
    fresh.TestName = "Nieuw";
    fresh.Questions = {{a, false}, {666, false}};
    EXPECT_NE(zv::SaveTestDef(fresh, true), 0);
    // The new design's row is not kept (TestsDef keeps only the first design and 'buiten'), and
    // the record is not given its ID.
    EXPECT_EQ(fresh.TestID, 0);
    EXPECT_EQ(count("TestsDef"), 2);
    EXPECT_EQ(zv::TestDefCache.size(), 1);

    d.TestName = "Anders";
    d.Questions = {{666, false}};
    EXPECT_NE(zv::SaveTestDef(d, false), 0);
    // The failed edit leaves both the old question row and the old name in place.
    EXPECT_EQ(positions(d.TestID), QString("%1@1").arg(a));
    EXPECT_EQ(zv::GetTestDef(d.TestID).TestName, "Toets");

    // fresh was never stored, so there is no row to delete.
    EXPECT_EQ(zv::DeleteTestDef(fresh), plat::err::NoCurrentRecord);
}

// GetTestDef sizes the question list to the number of rows, then puts each row at slot Position-1.
// NULL text columns read as empty strings, and any nonzero FixedPosition (here -1) reads as true.
TEST_F(ExamStoreTest, DesignReadsRowsByPositionAndPassesOverOddOnes)
{
    exec("INSERT INTO TestsDef (TestID, TestName, Title, Header, Footer, Remark) VALUES (7, 'X', NULL, NULL, 'n', "
         "NULL)");
    exec("INSERT INTO TQuestions (TestID, QuestionID, Position, FixedPosition) VALUES "
         "(7, 30, 3, 0), (7, 10, 1, -1), (7, 20, 2, 0), (7, 99, 9, 0)");
    const TestDef d = zv::GetTestDef(7);
    EXPECT_EQ(d.Title, "");
    EXPECT_EQ(d.Footer, "n");
    ASSERT_EQ(d.Questions.size(), 4); // sized to the rows; the row at position 9 is passed over
    EXPECT_EQ(d.Questions[0].QuestionID, 10);
    EXPECT_TRUE(d.Questions[0].FixedPosition);
    EXPECT_EQ(d.Questions[1].QuestionID, 20);
    EXPECT_EQ(d.Questions[2].QuestionID, 30);
    // No row has position 4, so the last slot stays a default entry with QuestionID 0.
    EXPECT_EQ(d.Questions[3].QuestionID, 0);
    zv::LoadTestDefs();
    ASSERT_EQ(zv::TestDefCache.size(), 1);
    EXPECT_EQ(zv::TestDefCache[0].Questions.size(), 4);
    EXPECT_EQ(zv::TestDefCache[0].Questions[2].QuestionID, 30);

    // Two rows claiming one position: the cache places them as GetTestDef does (the later row wins).
    exec("INSERT INTO TestsDef (TestID, TestName) VALUES (8, 'Y')");
    exec("INSERT INTO TQuestions (TestID, QuestionID, Position, FixedPosition) VALUES "
         "(8, 41, 1, 0), (8, 42, 2, 0), (8, 43, 1, 0)");
    zv::LoadTestDefs();
    ASSERT_EQ(zv::TestDefCache.size(), 2);
    QList<qint32> cached, read;
    for (const auto& q : zv::TestDefCache[1].Questions)
        cached << q.QuestionID;
    for (const auto& q : zv::GetTestDef(8).Questions)
        read << q.QuestionID;
    // Positions 1, 2, 1 give three slots: 43 overwrites 41 in slot 0, and slot 2 is never filled.
    EXPECT_EQ(read, (QList<qint32>{43, 42, 0}));
    EXPECT_EQ(cached, read);

    // An unknown ID gives an empty design and no versions, not an error.
    const TestDef none = zv::GetTestDef(12345);
    EXPECT_EQ(none.TestID, 0);
    EXPECT_EQ(none.TestName, "");
    EXPECT_TRUE(none.Questions.isEmpty());
    EXPECT_EQ(zv::CountTestVersions(12345), 0);
}

// A new version gets one more than the highest stored number (after 1, 2 and 5 comes 6), not one
// more than the count. Gaps stay, and a deleted top number is given out again.
TEST_F(ExamStoreTest, NewVersionsAreNumberedAfterTheHighest)
{
    const TestDef d = design({});
    TestVersion v;
    v.TestID = d.TestID;
    ASSERT_EQ(zv::SaveNewTestVersion(v), 0);
    EXPECT_EQ(v.Version, 1);
    // The date is stored as today's date in ISO text.
    EXPECT_EQ(scalar("SELECT Date FROM TestsEx WHERE Version = 1"), QDate::currentDate().toString(Qt::ISODate));

    addVersion(d.TestID, 2);
    addVersion(d.TestID, 5);
    TestVersion w;
    w.TestID = d.TestID;
    ASSERT_EQ(zv::SaveNewTestVersion(w), 0);
    EXPECT_EQ(w.Version, 6);
    EXPECT_EQ(zv::CountTestVersions(d.TestID), 4);
    ASSERT_EQ(zv::DeleteTestVersion(d.TestID, 6), 0);
    ASSERT_EQ(zv::SaveNewTestVersion(w), 0);
    EXPECT_EQ(w.Version, 6);
    EXPECT_EQ(zv::DeleteTestVersion(d.TestID, 42), plat::err::NoCurrentRecord);

    // A failing store is told to the caller and leaves the record's number alone.
    failInsertsInto("TestsEx");
    TestVersion x;
    x.TestID = d.TestID;
    // Preset so the test can see the failed save does not overwrite it.
    x.Version = 3;
    EXPECT_NE(zv::SaveNewTestVersion(x), 0);
    EXPECT_EQ(x.Version, 3);
    EXPECT_EQ(zv::CountTestVersions(d.TestID), 4);
}

// Each stored value is unreadable as a whole 16-bit number, or (32767) has no successor that fits.
// Version 1 is already present, so any fallback to "no versions yet" would make a second version
// 1.
TEST_F(ExamStoreTest, AHighestVersionThatCannotBeReadIsNeverTakenForNone)
{
    // What a damaged bank may hold as the highest version number: each refuses with an overflow and stores
    // nothing, so no second "version 1" is made.
    const QVariant stored[] = {QString("tekst"), QString("12abc"), qint64(1) << 40, 1e300, 2.5, 32767};
    for (const QVariant& value : stored) {
        SCOPED_TRACE(value.toString().toStdString());
        const TestDef d = design({});
        addVersion(d.TestID, 1);
        exec("INSERT INTO TestsEx (TestID, Version, Info) VALUES (:T, :V, '[1]')", {{"T", d.TestID}, {"V", value}});
        TestVersion v;
        v.TestID = d.TestID;
        v.Version = 9;
        EXPECT_EQ(zv::SaveNewTestVersion(v), plat::err::Overflow);
        EXPECT_EQ(v.Version, 9);
        // Only the two planted rows remain: nothing was stored.
        EXPECT_EQ(count("TestsEx", QString("TestID = %1").arg(d.TestID)), 2);
    }
    // The highest number that still has a successor, also when stored as a whole real number.
    for (const QVariant& value : {QVariant(32766), QVariant(41.0)}) {
        const TestDef d = design({});
        exec("INSERT INTO TestsEx (TestID, Version, Info) VALUES (:T, :V, '[1]')", {{"T", d.TestID}, {"V", value}});
        TestVersion v;
        v.TestID = d.TestID;
        ASSERT_EQ(zv::SaveNewTestVersion(v), 0);
        // 32766 becomes 32767, and 41.0 becomes 42.
        EXPECT_EQ(v.Version, value.toInt() + 1);
    }
}

// With an error pointer, a real zero is told apart from a failed count. Renaming the table makes
// the query fail.
TEST_F(ExamStoreTest, CountingVersionsTellsAFailureApartFromNoneAndAFailureReadsAsVersions)
{
    const TestDef d = design({});
    addVersion(d.TestID, 1);
    int error = -1;
    EXPECT_EQ(zv::CountTestVersions(d.TestID, &error), 1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(zv::CountTestVersions(d.TestID + 1, &error), 0);
    EXPECT_EQ(error, 0);

    // A count that cannot be read reads as versions, also for a caller that does not ask for the error: the
    // design then stays as it is.
    exec("ALTER TABLE TestsEx RENAME TO TestsExWeg");
    // A failed count comes back positive, so callers that change or delete a design only when it
    // has no versions leave it alone.
    EXPECT_GT(zv::CountTestVersions(d.TestID, &error), 0);
    EXPECT_NE(error, 0);
    EXPECT_GT(zv::CountTestVersions(d.TestID + 1), 0);
}

// PrepareTestVersion copies the design's questions in design order, along with each question's
// Open, FixedPosition and FixedAnswers flags. Closed questions get the item order 1..n, even when
// their answers are fixed.
TEST_F(ExamStoreTest, VersionsAreStoredWithTheirOrderAndLoadBack)
{
    const qint32 open = question(true, 1), closed = question(false, 3), fixed = question(false, 2, true);
    const TestDef d = design({{open, true}, {closed, false}, {fixed, false}});
    TestVersion v;
    v.TestID = d.TestID;
    zv::PrepareTestVersion(v);
    ASSERT_EQ(v.Questions.size(), 3);
    EXPECT_TRUE(v.Questions[0].Open);
    EXPECT_TRUE(v.Questions[0].FixedPosition);
    EXPECT_EQ(v.Questions[1].ItemOrder, (QList<qint16>{1, 2, 3}));
    EXPECT_TRUE(v.Questions[2].FixedAnswers);
    EXPECT_EQ(v.Questions[2].ItemOrder, (QList<qint16>{1, 2})); // fixed answers still get their order

    // The stored Info follows the version's own list, not the design's order.
    std::swap(v.Questions[0], v.Questions[1]);
    v.Questions[0].ItemOrder = {2, 1, 3};
    ASSERT_EQ(zv::SaveNewTestVersion(v), 0);
    // Info holds one bracket group per question: the ID, then the item order if there is one. The
    // open question is just "[ID]", and the swapped closed one is "[ID,2,1,3]".
    EXPECT_EQ(scalar("SELECT Info FROM TestsEx"), QString("[%1,2,1,3] [%2] [%3,1,2]").arg(closed).arg(open).arg(fixed));

    TestVersion back;
    back.TestID = d.TestID;
    back.Version = v.Version;
    ASSERT_EQ(zv::LoadTestVersion(back), 0);
    EXPECT_EQ(back.Date, QDate::currentDate());
    ASSERT_EQ(back.Questions.size(), 3);
    EXPECT_EQ(back.Questions[0].QuestionID, closed);
    EXPECT_EQ(back.Questions[0].ItemOrder, (QList<qint16>{2, 1, 3}));
    EXPECT_TRUE(back.Questions[1].Open);

    TestVersion gone;
    gone.TestID = d.TestID;
    gone.Version = 9;
    // Loading a version number with no row reports NoCurrentRecord.
    EXPECT_EQ(zv::LoadTestVersion(gone), plat::err::NoCurrentRecord);

    // A design without question rows leaves the list as it was passed; a link to a missing question stays as
    // the design gave it.
    TestVersion empty;
    empty.TestID = design({}).TestID;
    empty.Questions = {zv::TestVersionQuestion{}};
    // A design without rows leaves the passed list as it is, here one default entry.
    zv::PrepareTestVersion(empty);
    EXPECT_EQ(empty.Questions.size(), 1);
    TestVersion dangling;
    dangling.TestID = design({{4444, true}}).TestID;
    // A link to a question with no row keeps its ID and fixed flag from the design.
    zv::PrepareTestVersion(dangling);
    ASSERT_EQ(dangling.Questions.size(), 1);
    EXPECT_EQ(dangling.Questions[0].QuestionID, 4444);
    EXPECT_TRUE(dangling.Questions[0].FixedPosition);
}

// Loading still succeeds for old date and Info forms. These date texts all read as 5 March 2002:
// an ISO date, an ISO date-time, day-month-year, and the bare number 37320. An unreadable text
// gives an invalid date. Only closed bracket groups count as questions: "[12" gives none, "] [7]"
// gives one, and "[1] [2" gives one.
TEST_F(ExamStoreTest, OldVersionRowsLoadAsWellAsTheyCan)
{
    struct Case {
        const char* date;
        QDate expected;
        const char* info;
        int questions;
    };
    const Case cases[] = {
        {"2002-03-05", QDate(2002, 3, 5), "[12] [15,2,1,3]", 2},
        {"2002-03-05 00:00:00", QDate(2002, 3, 5), "[12", 0},
        {"05-03-2002", QDate(2002, 3, 5), "] [7]", 1},
        {"37320", QDate(2002, 3, 5), "", 0},
        {"gisteren", QDate(), "[1] [2", 1},
    };
    int number = 1;
    for (const auto& c : cases) {
        addVersion(50, number, c.info, c.date);
        TestVersion v;
        v.TestID = 50;
        v.Version = qint16(number++);
        ASSERT_EQ(zv::LoadTestVersion(v), 0);
        EXPECT_EQ(v.Date, c.expected) << c.date;
        EXPECT_EQ(v.Questions.size(), c.questions) << c.info;
    }
    // NULL Date and Info still load, as an invalid date and an empty question list.
    exec("INSERT INTO TestsEx (TestID, Version, Date, Info) VALUES (50, 99, NULL, NULL)");
    TestVersion v;
    v.TestID = 50;
    v.Version = 99;
    ASSERT_EQ(zv::LoadTestVersion(v), 0);
    EXPECT_FALSE(v.Date.isValid());
    EXPECT_TRUE(v.Questions.isEmpty());
}

// Entries come in version-number order whatever the insert order, read "Versie N  (dd-MM-yyyy)",
// and carry the number as item data.
TEST_F(ExamStoreTest, VersionListShowsNumberAndDateAndKeepsTheChoice)
{
    const TestDef d = design({});
    addVersion(d.TestID, 1, "[1]", "2002-03-04");
    addVersion(d.TestID, 3, "[1]", "2002-03-05");
    addVersion(d.TestID, 2, "[1]", "2003-05-14");
    plat::test::FakeItemList list;
    zv::FillVersionList(d.TestID, list);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.text(1), "Versie 2  (14-05-2003)");
    EXPECT_EQ(list.text(2), "Versie 3  (05-03-2002)");
    EXPECT_EQ(list.itemData(2), 3);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(list.clicks().size(), 0);

    list.setCurrentRow(1);
    list.clearClicks();
    // A refill puts the chosen version back as the current row, which fires one click; a list with
    // no choice stays unselected and fires none.
    zv::FillVersionList(d.TestID, list);
    EXPECT_EQ(list.itemData(list.currentRow()), 2);
    EXPECT_EQ(list.clicks().size(), 1);
}

TEST_F(ExamStoreTest, Profiles)
{
    // An unknown name loads the built-in default profile, and that default has no stored row to
    // delete.
    zv::LoadProfile("bestaat niet");
    EXPECT_EQ(zv::CurrentProfile, zv::defaultProfile());
    EXPECT_EQ(zv::DeleteCurrentProfile(), plat::err::NoCurrentRecord);

    zv::CurrentProfile = {"Eigen", 4, "Opgave ", ":", 1, "(", ")"};
    ASSERT_EQ(zv::SaveCurrentProfile(), 0);
    // A second save of the same name updates the row instead of adding one.
    ASSERT_EQ(zv::SaveCurrentProfile(), 0);
    EXPECT_EQ(count("TestProfiles"), 1);
    // Names are unique without regard to case: saving "EIGEN" changes the stored profile.
    zv::CurrentProfile.ProfileName = "EIGEN";
    zv::CurrentProfile.QStyle = 3;
    ASSERT_EQ(zv::SaveCurrentProfile(), 0);
    EXPECT_EQ(count("TestProfiles"), 1);
    zv::CurrentProfile = {"Tweede", 2, "", "", 5, "", ""};
    ASSERT_EQ(zv::SaveCurrentProfile(), 0);

    zv::LoadProfile("eigen");
    EXPECT_EQ(zv::CurrentProfile, (zv::TestProfile{"EIGEN", 3, "Opgave ", ":", 1, "(", ")"}));

    plat::test::FakeItemList list;
    zv::FillProfileList(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.text(0), "EIGEN");
    // The list is in name order and selects the current profile's name, matched without regard to
    // case.
    EXPECT_EQ(list.currentRow(), 0);
    zv::CurrentProfile.ProfileName = "tweede";
    zv::FillProfileList(list);
    EXPECT_EQ(list.currentRow(), 1);
    zv::LoadProfile("nergens");
    zv::FillProfileList(list);
    EXPECT_EQ(list.currentRow(), 0); // the built-in default chooses the first entry

    zv::LoadProfile("Tweede");
    // Deleting removes only the stored row; the in-memory profile keeps its values.
    ASSERT_EQ(zv::DeleteCurrentProfile(), 0);
    EXPECT_EQ(zv::CurrentProfile.ProfileName, "Tweede");
    EXPECT_EQ(count("TestProfiles"), 1);

    // A profile that cannot be stored is told to the caller.
    failInsertsInto("TestProfiles");
    zv::CurrentProfile.ProfileName = "Derde";
    EXPECT_NE(zv::SaveCurrentProfile(), 0);
    EXPECT_EQ(count("TestProfiles"), 1);
}

// Names must match under full Unicode case folding, including ß against SS. The comparisons run in
// the store, not in the database engine.
TEST_F(ExamStoreTest, ProfileNamesAreComparedWithoutRegardToCaseBeyondAToZ)
{
    // Pairs that name one profile; the engine's own comparison would make two profiles of each.
    const std::pair<const char*, const char*> pairs[] = {{"Één", "één"}, {"ÄRGER", "ärger"}, {"Straße", "STRASSE"}};
    for (const auto& [stored, asked] : pairs) {
        SCOPED_TRACE(stored);
        exec("DELETE FROM TestProfiles");
        zv::CurrentProfile = {QString::fromUtf8(stored), 4, "Opgave ", ":", 1, "(", ")"};
        ASSERT_EQ(zv::SaveCurrentProfile(), 0);

        zv::LoadProfile(QString::fromUtf8(asked));
        EXPECT_EQ(zv::CurrentProfile.ProfileName, QString::fromUtf8(stored));
        EXPECT_EQ(zv::CurrentProfile.QStyle, 4);
        plat::test::FakeItemList list;
        list.add("Ander");
        zv::CurrentProfile.ProfileName = QString::fromUtf8(asked);
        zv::FillProfileList(list);
        EXPECT_EQ(list.text(list.currentRow()), QString::fromUtf8(stored));

        zv::CurrentProfile.QStyle = 1;
        ASSERT_EQ(zv::SaveCurrentProfile(), 0);
        EXPECT_EQ(count("TestProfiles"), 1);
        // The update went to the one stored row, under its first spelling.
        EXPECT_EQ(scalar("SELECT QStyle FROM TestProfiles"), "1");
        ASSERT_EQ(zv::DeleteCurrentProfile(), 0);
        EXPECT_EQ(count("TestProfiles"), 0);
    }
}

// Each NULL column keeps the built-in default for that field, while non-NULL columns are used as
// stored.
TEST_F(ExamStoreTest, ProfileRowsWithNullsKeepTheDefaults)
{
    exec("INSERT INTO TestProfiles (ProfileName, QStyle, AStyle, QHead, QTail, AHead, ATail) "
         "VALUES ('Oud', NULL, 3, NULL, 'x', NULL, NULL)");
    zv::LoadProfile("Oud");
    EXPECT_EQ(zv::CurrentProfile, (zv::TestProfile{"Oud", 2, "Vraag ", "x", 3, "", ".  "}));
}

TEST_F(ExamStoreTest, DesignPicturesAreCopiedUnderTheirFileNames)
{
    const QString source = folders.data() + "/bron";
    QDir().mkpath(source);
    folders.writeFile("data/bron/a.gif", "A");
    folders.writeFile("data/bron/b.png", "B");
    auto picture = [&](const QString& path) {
        exec("INSERT INTO Pictures (PicturePath, PictureName, HorSize, VerSize, PrintSize) VALUES (:P, 'x', 1, 1, 100)",
             {{"P", path}});
        return qint32(db().lastInsertId());
    };
    const qint32 pa = picture(source + "/a.gif");
    // This path ends in "..", so it has no file name to copy under; the single file in each target
    // shows that nothing was made for it.
    const qint32 unsafe = picture(source + "/..");
    zv::Question q;
    q.QuestionText = "q";
    q.Open = true;
    q.Items = {{"m", true}};
    q.HasPictures = true;
    q.Pictures = {pa, unsafe};
    ASSERT_EQ(zv::SaveQuestion(q, true), 0);
    const TestDef d = design({{q.QuestionID, false}});

    // A target with or without a trailing slash gives the same result.
    for (const QString& target : {folders.data() + "/uit", folders.data() + "/uit2/"}) {
        QDir().mkpath(target);
        ASSERT_EQ(zv::CopyTestPictures(d.TestID, target), 0);
        QFile copy(QDir(target).filePath("a.gif"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), "A");
        EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 1) << target.toStdString();
    }
    // Files the caller names are never replaced by a picture of the same name (the saved page, its pixel).
    folders.writeFile("data/bron/Versie 1.html", "plaatje");
    const qint32 pageNamed = picture(source + "/Versie 1.html");
    q.Pictures = {pa, pageNamed};
    ASSERT_EQ(zv::SaveQuestion(q, false), 0);
    folders.writeFile("data/uit/Versie 1.html", "pagina");
    // Names passed by the caller are skipped even when a picture carries that file name, so the
    // page written before stays as it was.
    ASSERT_EQ(zv::CopyTestPictures(d.TestID, folders.data() + "/uit", {"Versie 1.html", "pixel.gif"}), 0);
    QFile page(folders.data() + "/uit/Versie 1.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), "pagina");
    // No folder is refused: nothing lands in the root or the working folder.
    for (const QString& none : {QString(), QString("  ")}) {
        EXPECT_EQ(zv::CopyTestPictures(d.TestID, none), plat::err::PathNotFound);
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("a.gif")));
        EXPECT_FALSE(QFileInfo::exists("/a.gif"));
    }
    // A copy that fails ends the copying with its error.
    exec("UPDATE Pictures SET PicturePath = :P WHERE PictureID = :I", {{"P", source + "/weg.gif"}, {"I", pa}});
    // The picture's file no longer exists, so copying it fails and the error is returned.
    EXPECT_NE(zv::CopyTestPictures(d.TestID, folders.data() + "/uit"), 0);
}

} // namespace
