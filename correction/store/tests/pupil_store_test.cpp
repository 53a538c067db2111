// Groups and pupils: uniqueness, deleting, the lists that show them and keep their choice, and moving a pupil.
#include "correction/store/pupil_store.h"
#include "correction/store/test_key_store.h"
#include "correction/store/tests/fake_list.h"
#include "correction/store/tests/store_fixture.h"

namespace {

using namespace mrtest;

// Adds nothing to StoreTest. Each test starts on a fresh database with no groups or pupils, which
// the counts below rely on: two groups added, then a third, gives 3.
class PupilStoreTest : public StoreTest {};

TEST_F(PupilStoreTest, SaveGroepKeepsNamesUniqueByExactComparison)
{
    const qint32 a3 = addGroup(QStringLiteral("3A"));
    const qint32 b4 = addGroup(QStringLiteral("4B"));
    bool saved = false;

    // An ID of -1 asks for a new group. The name check compares exactly, so "3a" stands beside
    // "3A" and the count goes from 2 to 3.
    ASSERT_EQ(mr::SaveGroep(-1, QStringLiteral("3a"), saved), 0);
    EXPECT_TRUE(saved) << "a name that differs in case only is another name";
    EXPECT_EQ(count(QStringLiteral("Groepen")), 3);

    // A taken name is refused through saved, not through the return value. The result stays 0 and
    // no row is written.
    ASSERT_EQ(mr::SaveGroep(-1, QStringLiteral("3A"), saved), 0);
    EXPECT_FALSE(saved);
    EXPECT_EQ(count(QStringLiteral("Groepen")), 3);

    // Renaming a group onto another group's name is refused the same way, and the group keeps its
    // own name as stored.
    ASSERT_EQ(mr::SaveGroep(b4, QStringLiteral("3A"), saved), 0);
    EXPECT_FALSE(saved) << "renamed onto another group's name";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Naam FROM Groepen WHERE ID = %1").arg(b4)), QStringLiteral("4B"));

    // A rename to a free name is written under the same ID.
    ASSERT_EQ(mr::SaveGroep(a3, QStringLiteral("3c"), saved), 0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Naam FROM Groepen WHERE ID = %1").arg(a3)), QStringLiteral("3c"));
}

TEST_F(PupilStoreTest, SaveGroepWithTheGroupsOwnNameWritesNothing)
{
    const qint32 a3 = addGroup(QStringLiteral("3A"));
    // The trigger aborts every update of Groepen, so the call succeeds only if SaveGroep sees the
    // name is unchanged and writes nothing. The name check must also not count the group's own row
    // as a clash, or saved would be false.
    failUpdatesOf(QStringLiteral("Groepen"));
    bool saved = false;
    EXPECT_EQ(mr::SaveGroep(a3, QStringLiteral("3A"), saved), 0);
    EXPECT_TRUE(saved);
}

TEST_F(PupilStoreTest, SaveGroepOfAGroupThatIsGoneFailsAndAFailedAddStoresNothing)
{
    bool saved = false;
    // The fresh database has no group 77. Renaming an ID that has no row gives NoCurrentRecord,
    // not a refusal through saved.
    EXPECT_EQ(mr::SaveGroep(77, QStringLiteral("3A"), saved), plat::err::NoCurrentRecord);
    // From here every insert into Groepen aborts. The failure comes back as a non-zero result,
    // saved stays false and no row is left.
    failInsertsInto(QStringLiteral("Groepen"));
    saved = false;
    EXPECT_NE(mr::SaveGroep(-1, QStringLiteral("3A"), saved), 0);
    EXPECT_FALSE(saved);
    EXPECT_EQ(count(QStringLiteral("Groepen")), 0);
}

// Pupils are unique by the pair of name and number, with the name compared exactly, across all
// groups. The first case clashes with Jan, who is in groep, although the new pupil goes into
// other.
TEST_F(PupilStoreTest, SaveLeerlingKeepsThePairOfNameAndNumberUnique)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    const qint32 other = addGroup(QStringLiteral("4B"));
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep, QStringLiteral("12"));
    const struct {
        const char* name;
        QString naam;
        QString nummer;
        bool saved;
    } cases[] = {
        {"the same name and number", QStringLiteral("Jan"), QStringLiteral("12"), false},
        {"another number", QStringLiteral("Jan"), QStringLiteral("13"), true},
        {"no number", QStringLiteral("Jan"), QStringLiteral(""), true},
        {"the name in another case", QStringLiteral("jan"), QStringLiteral("12"), true},
        {"no number again", QStringLiteral("Jan"), QStringLiteral(""), false},
    };
    // The cases run in order on one database and build on each other. "no number" adds Jan with an
    // empty number, so "no number again" then clashes with that pupil.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = count(QStringLiteral("Leerlingen"));
        // saved starts as the opposite of the expected value, so each check proves the call set
        // it.
        bool saved = !c.saved;
        ASSERT_EQ(mr::SaveLeerling(-1, c.naam, c.nummer, other, saved), 0);
        EXPECT_EQ(saved, c.saved);
        // Each saved case adds one row and each refusal adds none, counted from the number before
        // the call.
        EXPECT_EQ(count(QStringLiteral("Leerlingen")), before + (c.saved ? 1 : 0));
    }
    // Three cases were saved into other: Jan 13, Jan with no number, and jan 12.
    EXPECT_EQ(count(QStringLiteral("Leerlingen"), QStringLiteral("GroepID = %1").arg(other)), 3);

    bool saved = false;
    // An update compares the pair with the other pupils only, so Jan keeping his own name and
    // number is no clash.
    ASSERT_EQ(mr::SaveLeerling(jan, QStringLiteral("Jan"), QStringLiteral("12"), other, saved), 0);
    EXPECT_TRUE(saved) << "the pupil's own name and number";
    // Jan 13 belongs to the pupil added by the second case, so this update is refused.
    ASSERT_EQ(mr::SaveLeerling(jan, QStringLiteral("Jan"), QStringLiteral("13"), other, saved), 0);
    EXPECT_FALSE(saved) << "another pupil's name and number";
    // other is passed as the group, yet the stored row read below still shows groep.
    ASSERT_EQ(mr::SaveLeerling(jan, QStringLiteral("Jan de Wit"), QStringLiteral("14"), other, saved), 0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(rows(QStringLiteral("SELECT Naam, Nummer, GroepID FROM Leerlingen WHERE ID = %1").arg(jan)),
              QStringLiteral("Jan de Wit,14,%1").arg(groep))
        << "a change keeps the pupil's group";
    // An update of an ID with no row fails with NoCurrentRecord instead of adding a pupil.
    EXPECT_EQ(mr::SaveLeerling(999, QStringLiteral("X"), QString(), groep, saved), plat::err::NoCurrentRecord);
}

// Checks that the group ID reaches the pupil's row whole. 70000 does not fit in a signed
// sixteen-bit value, which ends at 32767. The group is inserted under that ID directly.
TEST_F(PupilStoreTest, SaveLeerlingTakesAGroupIDBeyondSixteenBits)
{
    exec(QStringLiteral("INSERT INTO Groepen (ID, Naam) VALUES (70000, 'Groot')"));
    bool saved = false;
    ASSERT_EQ(mr::SaveLeerling(-1, QStringLiteral("Jan"), QString(), 70000, saved), 0);
    EXPECT_TRUE(saved);
    // The database holds this one pupil, so scalar reads his group ID.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GroepID FROM Leerlingen")), QStringLiteral("70000"));
}

// A group with pupils is refused through deleted, with a result of 0. A group with only an
// administration is deleted, and its administration is kept.
TEST_F(PupilStoreTest, DeleteGroepRefusesAGroupWithPupils)
{
    const qint32 full = addGroup(QStringLiteral("3A"));
    const qint32 empty = addGroup(QStringLiteral("4B"));
    addPupil(QStringLiteral("Jan"), full);
    const qint32 test = addTest(QStringLiteral("Toets"));
    addAdministration(test, empty, QDate(2003, 3, 5));

    bool deleted = true;
    ASSERT_EQ(mr::DeleteGroep(full, deleted), 0);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(count(QStringLiteral("Groepen")), 2);

    ASSERT_EQ(mr::DeleteGroep(empty, deleted), 0);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(count(QStringLiteral("Groepen")), 1);
    EXPECT_EQ(count(QStringLiteral("Toetsingen")), 1) << "the group's administrations stay";

    // Deleting the same group again finds no row and gives NoCurrentRecord.
    EXPECT_EQ(mr::DeleteGroep(empty, deleted), plat::err::NoCurrentRecord);
}

TEST_F(PupilStoreTest, DeleteLeerlingTakesHisAnswersAlong)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep);
    const qint32 piet = addPupil(QStringLiteral("Piet"), groep);
    const qint32 t = addAdministration(addTest(QStringLiteral("Toets")), groep, QDate(2003, 3, 5));
    addScore(jan, t, 1, QStringLiteral("A"));
    addScore(piet, t, 1, QStringLiteral("B"));

    // Removes Jan's row and his scores only. Piet's score on the same administration stays.
    ASSERT_EQ(mr::DeleteLeerling(jan), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM Leerlingen")), QString::number(piet));
    EXPECT_EQ(rows(QStringLiteral("SELECT LeerlingID FROM Scores")), QString::number(piet));
    // Unlike DeleteGroep, deleting a pupil that has no row still returns 0.
    EXPECT_EQ(mr::DeleteLeerling(jan), 0) << "a pupil that is gone";
}

// deletePupils treats the given IDs as one unit. Either every pupil goes with his scores, or a
// failure restores the ones already deleted.
TEST_F(PupilStoreTest, DeletePupilsTakesEachWithHisAnswersOrNoneWhenOneFails)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep);
    const qint32 piet = addPupil(QStringLiteral("Piet"), groep);
    const qint32 kees = addPupil(QStringLiteral("Kees"), groep);
    const qint32 t = addAdministration(addTest(QStringLiteral("Toets")), groep, QDate(2003, 3, 5));
    for (qint32 pupil : {jan, piet, kees})
        addScore(pupil, t, 1, QStringLiteral("A"));
    // The dump of pupil IDs and score owners before the failing call, compared as one string
    // afterwards.
    const QString before = rows(QStringLiteral("SELECT ID FROM Leerlingen ORDER BY ID")) +
                           rows(QStringLiteral("SELECT LeerlingID FROM Scores ORDER BY LeerlingID"));

    // The second deletion fails: the first pupil, deleted before it, comes back with his answers.
    exec(QStringLiteral("CREATE TRIGGER NoKees BEFORE DELETE ON Leerlingen WHEN OLD.ID = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'test'); END")
             .arg(kees));
    // Jan is deleted first, then Kees's deletion hits the trigger. The non-zero result must come
    // with Jan and his score back in place.
    EXPECT_NE(mr::deletePupils({jan, kees}), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM Leerlingen ORDER BY ID")) +
                  rows(QStringLiteral("SELECT LeerlingID FROM Scores ORDER BY LeerlingID")),
              before);

    exec(QStringLiteral("DROP TRIGGER NoKees"));
    // ID 999 has no row and is passed over without failing the call. Jan and Kees go with their
    // scores, leaving Piet.
    ASSERT_EQ(mr::deletePupils({jan, 999, kees}), 0) << "a pupil that is gone is passed over";
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM Leerlingen")), QString::number(piet));
    EXPECT_EQ(rows(QStringLiteral("SELECT LeerlingID FROM Scores")), QString::number(piet));
}

TEST_F(PupilStoreTest, GetLeerlingReadsNameAndNumberAsStoredWhateverTheListShows)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    // A name that looks like a number in brackets: the list shows "[x] Piet", but no number is stored.
    const qint32 piet = addPupil(QStringLiteral("[x] Piet"), groep);
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep, QStringLiteral("12"));
    QString naam = QStringLiteral("before"), nummer = QStringLiteral("before");
    // The name comes back exactly as stored, brackets included, and the number stays empty. The
    // caption form of the lists plays no part in reading.
    ASSERT_EQ(mr::GetLeerling(piet, naam, nummer), 0);
    EXPECT_EQ(naam, QStringLiteral("[x] Piet"));
    EXPECT_EQ(nummer, QString());
    ASSERT_EQ(mr::GetLeerling(jan, naam, nummer), 0);
    EXPECT_EQ(naam, QStringLiteral("Jan"));
    EXPECT_EQ(nummer, QStringLiteral("12"));
    // jan + piet + 1 is larger than both IDs the test made, so no pupil has it. The failure leaves
    // the outputs as the previous call set them.
    EXPECT_EQ(mr::GetLeerling(jan + piet + 1, naam, nummer), plat::err::NoCurrentRecord);
    EXPECT_EQ(naam, QStringLiteral("Jan")) << "left as it was";
}

TEST_F(PupilStoreTest, ListsShowAPupilsNumberInBracketsAndTheAllPupilsComboHisGroup)
{
    const qint32 a3 = addGroup(QStringLiteral("3A"));
    const qint32 b4 = addGroup(QStringLiteral("4B"));
    addPupil(QStringLiteral("Jan"), a3, QStringLiteral("12"));
    addPupil(QStringLiteral("Piet"), a3);
    addPupil(QStringLiteral("Anna"), b4, QStringLiteral("7"));

    FakeList list;
    // The one FakeList serves as both the item list and its marks. A number shows as "[12] "
    // before the name; an empty number shows the name alone.
    ASSERT_EQ(mr::FillLeerlingenList(list, list, a3), 0);
    EXPECT_EQ(list.texts(), (QStringList{QStringLiteral("[12] Jan"), QStringLiteral("Piet")}));

    FakeList combo;
    // Group ID 0 lists the pupils of all groups by name. The combo then adds two blanks and the
    // group's name in brackets, as in "[7] Anna  (4B)".
    ASSERT_EQ(mr::FillLeerlingenCombo(combo, 0), 0);
    EXPECT_EQ(combo.texts(), (QStringList{QStringLiteral("[7] Anna  (4B)"), QStringLiteral("[12] Jan  (3A)"),
                                          QStringLiteral("Piet  (3A)")}));
    // With a group given, the combo drops the group suffix.
    ASSERT_EQ(mr::FillLeerlingenCombo(combo, a3), 0);
    EXPECT_EQ(combo.texts(), (QStringList{QStringLiteral("[12] Jan"), QStringLiteral("Piet")}));

    // The list box with group 0 also lists every pupil by name, but adds no group.
    ASSERT_EQ(mr::FillLeerlingenList(list, list, 0), 0);
    EXPECT_EQ(list.texts(),
              (QStringList{QStringLiteral("[7] Anna"), QStringLiteral("[12] Jan"), QStringLiteral("Piet")}));
    // A null number gives the bare name, as an empty one does in the lists.
    EXPECT_EQ(mr::pupilCaption(QStringLiteral("Jan"), QString()), QStringLiteral("Jan"));
}

// The choice a refill keeps. The list starts as (entries, chosen row); the database then holds `after`.
struct RefillCase {
    const char* name;
    int chosenBefore;    // row chosen before the refill, -1 none
    QStringList after;   // the groups in the database when the list is filled again (names sort as given)
    qint32 defaultIndex; // index into the groups made before (0..3) whose ID is DefaultID, -1 none
    QString listChoice;  // what the list box has chosen afterwards ("" none)
    QString comboChoice; // what the combo box has chosen afterwards
};

// Names sort without regard to case, with an accented letter among the plain ones of its base
// letter: "Ábc" comes first and "Één" before "Zee". Names equal but for case keep the order they
// were added in.
TEST_F(PupilStoreTest, GroupsAndTestsAreListedInTheOrderOfTheListBoxes)
{
    // The engine's own order of names puts every accented name behind Z.
    const char* names[] = {"Zee", "Één", "appel", "Ábc", "Appel", "bril"};
    QList<qint32> groups, tests;
    // Each name becomes both a group and a test, so all three fillers are checked on the same
    // names. The IDs are kept by index for the tie checks.
    for (const char* naam : names) {
        groups.append(addGroup(QString::fromUtf8(naam)));
        tests.append(addTest(QString::fromUtf8(naam)));
    }
    const QStringList expected{QString::fromUtf8("Ábc"), "appel", "Appel", "bril", QString::fromUtf8("Één"), "Zee"};
    const auto listed = [](const FakeList& list) {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.text(row);
        return texts;
    };
    FakeList groupList, groupCombo, testList;
    ASSERT_EQ(mr::FillGroepenList(groupList, 0), 0);
    ASSERT_EQ(mr::FillGroepenCombo(groupCombo, 0), 0);
    ASSERT_EQ(mr::FillToetsenList(testList, 0), 0);
    for (const FakeList* list : {&groupList, &groupCombo, &testList})
        EXPECT_EQ(listed(*list), expected);
    // Equal names in the order they were added.
    EXPECT_EQ(groupList.itemData(1), groups[2]);
    // "appel" was added at index 2 and "Appel" at index 4, so they fill rows 1 and 2 in that
    // order.
    EXPECT_EQ(groupList.itemData(2), groups[4]);
    // Tests break the same tie the same way: row 1 holds the test added as "appel".
    EXPECT_EQ(testList.itemData(1), tests[2]);
}

// Each case starts from groups A to D and fills a list with them and a chosen row. It then
// rewrites Groepen as the case's after list and refills. In the first case, row 1 (B) is chosen;
// AA comes in before B, so B moves to row 2 and stays chosen by its ID. In the fifth case D (row
// 3) is gone: the list box takes the last entry C, and the combo takes nothing.
TEST_F(PupilStoreTest, GroupFillersKeepTheChoiceByIDThenByPositionThenAsTheirKindDoes)
{
    const RefillCase cases[] = {
        {"the chosen group stays chosen where it moved", 1, {"A", "AA", "B", "C", "D"}, -1, "B", "B"},
        {"nothing chosen: the default", -1, {"A", "B", "C", "D"}, 2, "C", "C"},
        {"nothing chosen and no default: nothing", -1, {"A", "B", "C", "D"}, -1, "", ""},
        {"the chosen group is gone: its position", 1, {"A", "C", "D"}, -1, "C", "C"},
        {"the chosen last group is gone: last entry or nothing", 3, {"A", "B", "C"}, -1, "C", ""},
        {"every group is gone", 1, {}, -1, "", ""},
        {"the chosen group wins over the default", 0, {"A", "B", "C", "D"}, 3, "A", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so each case gets fresh IDs for A to D.
        exec(QStringLiteral("DELETE FROM Groepen"));
        QList<qint32> ids;
        for (const char* naam : {"A", "B", "C", "D"})
            ids.append(addGroup(QString::fromLatin1(naam)));
        for (const bool combo : {false, true}) {
            SCOPED_TRACE(combo ? "combo box" : "list box");
            FakeList list;
            QList<QPair<QString, qint64>> entries;
            const char* names[] = {"A", "B", "C", "D"};
            for (int i = 0; i < 4; ++i)
                entries.append({QString::fromLatin1(names[i]), ids[i]});
            // The list holds A to D with the case's chosen row, as if filled before the database
            // changed.
            list.fill(entries, c.chosenBefore);

            // The database as it is afterwards: the named groups keep their IDs, new names get new IDs.
            exec(QStringLiteral("DELETE FROM Groepen"));
            for (const QString& naam : c.after) {
                // A name among A to D is inserted under its old ID, so the filler can find the
                // chosen group by ID. Other names get new IDs.
                const int known = QStringList{"A", "B", "C", "D"}.indexOf(naam);
                if (known >= 0)
                    exec(QStringLiteral("INSERT INTO Groepen (ID, Naam) VALUES (:I, :N)"),
                         {{"I", ids[known]}, {"N", naam}});
                else
                    addGroup(naam);
            }
            // An ID of 0 passes no default.
            const qint32 defaultID = c.defaultIndex >= 0 ? ids[c.defaultIndex] : 0;
            ASSERT_EQ(combo ? mr::FillGroepenCombo(list, defaultID) : mr::FillGroepenList(list, defaultID), 0);
            EXPECT_EQ(list.texts(), c.after);
            const QString expected = combo ? c.comboChoice : c.listChoice;
            EXPECT_EQ(list.currentText(), expected);
            // The filler raises exactly one click when it chooses a row, and none when it chooses
            // nothing.
            EXPECT_EQ(list.clicks().size(), expected.isEmpty() ? 0 : 1) << "one click per choice";

            // Back to A..D for the other kind of list.
            exec(QStringLiteral("DELETE FROM Groepen"));
            // Restores A to D under their old IDs, so ids still names the right rows for the
            // second kind of list.
            for (int i = 0; i < 4; ++i)
                exec(QStringLiteral("INSERT INTO Groepen (ID, Naam) VALUES (:I, :N)"),
                     {{"I", ids[i]}, {"N", QString::fromLatin1(names[i])}});
        }
    }
}

// With no default, a first fill of a combo chooses nothing and raises no click.
TEST_F(PupilStoreTest, FillLeerlingenComboKeepsThePupilOrHisPositionButHasNoDefault)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    const qint32 anna = addPupil(QStringLiteral("Anna"), groep);
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep);
    addPupil(QStringLiteral("Piet"), groep);

    FakeList combo;
    ASSERT_EQ(mr::FillLeerlingenCombo(combo, groep), 0);
    EXPECT_EQ(combo.currentRow(), -1);
    EXPECT_TRUE(combo.clicks().isEmpty());

    // Row 1 is Jan among Anna, Jan and Piet. Adding Bert gives Anna, Bert, Jan, Piet, so the
    // refill finds Jan by ID at row 2 and raises its click there.
    combo.setCurrentRow(1);
    combo.clearClicks();
    addPupil(QStringLiteral("Bert"), groep);
    ASSERT_EQ(mr::FillLeerlingenCombo(combo, groep), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Jan"));
    EXPECT_EQ(combo.clicks(), QList<int>{2});

    ASSERT_EQ(mr::DeleteLeerling(jan), 0);
    // With Jan gone the rows are Anna, Bert and Piet, and the former row 2 now holds Piet.
    ASSERT_EQ(mr::FillLeerlingenCombo(combo, groep), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Piet")) << "the former position";

    combo.setCurrentRow(2);
    ASSERT_EQ(mr::DeleteLeerling(anna), 0);
    // itemData(2) still holds Piet's ID from the last fill, so after both deletions only Bert
    // remains. Row 2 lies beyond that one-entry list.
    ASSERT_EQ(mr::DeleteLeerling(combo.itemData(2)), 0);
    combo.clearClicks();
    ASSERT_EQ(mr::FillLeerlingenCombo(combo, groep), 0);
    EXPECT_EQ(combo.currentRow(), -1) << "a combo box chooses nothing beyond the new list";
    EXPECT_TRUE(combo.clicks().isEmpty());
}

// Marks are kept by pupil ID across a refill, not by row.
TEST_F(PupilStoreTest, FillLeerlingenListMarksAgainThePupilsThatWereMarked)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    addPupil(QStringLiteral("Anna"), groep);
    const qint32 jan = addPupil(QStringLiteral("Jan"), groep);
    const qint32 piet = addPupil(QStringLiteral("Piet"), groep);
    FakeList list;
    ASSERT_EQ(mr::FillLeerlingenList(list, list, groep), 0);
    EXPECT_TRUE(list.markedRows().isEmpty());
    // findData turns each pupil ID into its row. Each mark records a click, and these are cleared
    // next so only the refill's clicks remain.
    list.mark(list.findData(jan));
    list.mark(list.findData(piet));
    list.clearClicks();

    addPupil(QStringLiteral("Bert"), groep);
    ASSERT_EQ(mr::DeleteLeerling(piet), 0);
    // After Bert comes in and Piet goes, the rows are Anna, Bert and Jan. Jan's mark moves from
    // row 1 to row 2, and Piet's mark disappears with him.
    ASSERT_EQ(mr::FillLeerlingenList(list, list, groep), 0);
    EXPECT_EQ(list.texts(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("Jan")}));
    EXPECT_EQ(list.markedRows(), QList<int>{2});
    EXPECT_EQ(list.clicks(), QList<int>{2}) << "marking raises the click as a user's marking does";
}

// Jan and Piet are in Oud and Kees is in Nieuw. Administrations A and B belong to Oud, and C
// belongs to Nieuw. Jan has two answers on A only, Piet one on A and one on B, and Kees four on C.
class MoveLeerlingTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        oud = addGroup(QStringLiteral("Oud"));
        nieuw = addGroup(QStringLiteral("Nieuw"));
        jan = addPupil(QStringLiteral("Jan"), oud);
        piet = addPupil(QStringLiteral("Piet"), oud);
        kees = addPupil(QStringLiteral("Kees"), nieuw);
        toetsA = addAdministration(addTest(QStringLiteral("Toets A")), oud, QDate(2003, 3, 5));
        toetsB = addAdministration(addTest(QStringLiteral("Toets B")), oud, QDate(2003, 11, 12));
        toetsC = addAdministration(addTest(QStringLiteral("Toets C")), nieuw, QDate(2003, 1, 2));
        // Jan's question 1 on A holds "AB" with score 0 and version 1. His question 2 has no
        // answer, score 3 and version 1. The copies below must keep these values.
        addScore(jan, toetsA, 1, QStringLiteral("AB"), 0, 1);
        addScore(jan, toetsA, 2, QString(), 3, 1);
        addScore(piet, toetsA, 1, QStringLiteral("C"));
        addScore(piet, toetsB, 1, QStringLiteral("D"));
        // Kees's answers to questions 1 to 4 are the only rows of C. The move test expects Jan to
        // get one empty answer for each of those question numbers.
        for (int q = 1; q <= 4; ++q)
            addScore(kees, toetsC, q, QStringLiteral("A"), 0, 2);
    }

    // Set in SetUp; each test reads them as the IDs of the rows made there.
    qint32 oud = 0, nieuw = 0, jan = 0, piet = 0, kees = 0, toetsA = 0, toetsB = 0, toetsC = 0;
};

TEST_F(MoveLeerlingTest, CarriesHisAnswersIntoIndividualCopiesAndGivesHimEmptyAnswersInTheNewGroup)
{
    ASSERT_EQ(mr::MoveLeerling(jan, nieuw), 0);

    // One message covers the whole move. Dates are written as day-month-two-digit year, so
    // QDate(2003, 3, 5) shows as 5-3-03. B is listed although Jan had no answers on it.
    const auto messages = reporter.take();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("Jan heeft voor de volgende toetsingen uit de oude groep\r\n"
                                               "een eigen score gekregen: \r\n"
                                               "Toets A (5-3-03)\r\n"
                                               "Toets B (12-11-03)\r\n"
                                               "\r\n"
                                               "Jan heeft voor de volgende toetsingen\r\n"
                                               "van de nieuwe groep een 0-score gekregen:\r\n"
                                               "Toets C (2-1-03)\r\n"));
    EXPECT_EQ(messages[0].icon, mr::MessageIcon::Exclamation);

    // The pupil's row now names the new group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GroepID FROM Leerlingen WHERE ID = %1").arg(jan)), QString::number(nieuw));
    // Each administration of the old group gets a copy with GroepID 0 and every other field equal,
    // A first, then B. The copies are the only administrations with IDs above C's.
    EXPECT_EQ(rows(QStringLiteral("SELECT GroepID, ToetsID, Datum, LaagsteCijfer, HoogsteCijfer, ScoreLaag, ScoreHoog "
                                  "FROM Toetsingen WHERE ToetsingID > %1 ORDER BY ToetsingID")
                       .arg(toetsC)),
              rows(QStringLiteral("SELECT 0, ToetsID, Datum, LaagsteCijfer, HoogsteCijfer, ScoreLaag, ScoreHoog "
                                  "FROM Toetsingen WHERE ToetsingID IN (%1, %2) ORDER BY ToetsingID")
                       .arg(toetsA)
                       .arg(toetsB)));
    // The lowest ID among the copies is A's, as A was copied first.
    const QString copyA = scalar(QStringLiteral("SELECT min(ToetsingID) FROM Toetsingen WHERE GroepID = 0"));
    // C's ID is below the copies', so C's four rows come first: empty answers with score 0 and
    // version 0. Jan's two answers on A now sit on A's copy with their scores and versions. The
    // copy of B holds none, as he had none on B.
    EXPECT_EQ(rows(QStringLiteral("SELECT ToetsingID, VraagNr, Antwoord, Score, VersieID FROM Scores "
                                  "WHERE LeerlingID = %1 ORDER BY ToetsingID, VraagNr")
                       .arg(jan)),
              QStringLiteral("%1,1,,0,0|%1,2,,0,0|%1,3,,0,0|%1,4,,0,0|%2,1,AB,0,1|%2,2,,3,1").arg(toetsC).arg(copyA));
    EXPECT_EQ(count(QStringLiteral("Scores"), QStringLiteral("LeerlingID = %1").arg(piet)), 2) << "Piet's stay";
    // Only Piet's answer is left on A itself.
    EXPECT_EQ(count(QStringLiteral("Scores"), QStringLiteral("ToetsingID = %1").arg(toetsA)), 1);
}

TEST_F(MoveLeerlingTest, BetweenGroupsWithoutAdministrationsShowsNoMessage)
{
    const qint32 leeg1 = addGroup(QStringLiteral("Leeg 1"));
    const qint32 leeg2 = addGroup(QStringLiteral("Leeg 2"));
    const qint32 anna = addPupil(QStringLiteral("Anna"), leeg1);
    // With no administration on either side there is nothing to copy or fill, and the move reports
    // no message.
    ASSERT_EQ(mr::MoveLeerling(anna, leeg2), 0);
    EXPECT_TRUE(reporter.take().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GroepID FROM Leerlingen WHERE ID = %1").arg(anna)), QString::number(leeg2));
}

TEST_F(MoveLeerlingTest, NeverOverwritesAnAnswerHeAlreadyHasInTheNewGroup)
{
    // Jan already has "BC" for question 2 of C before the move.
    addScore(jan, toetsC, 2, QStringLiteral("BC"));
    ASSERT_EQ(mr::MoveLeerling(jan, nieuw), 0);
    // Takes the move's message so TearDown does not count it as unexpected.
    reporter.take();
    // Questions 1, 3 and 4 get empty answers. Question 2 keeps "BC" and is not doubled.
    EXPECT_EQ(rows(QStringLiteral("SELECT VraagNr, Antwoord FROM Scores WHERE LeerlingID = %1 AND ToetsingID = %2 "
                                  "ORDER BY VraagNr")
                       .arg(jan)
                       .arg(toetsC)),
              QStringLiteral("1,|2,BC|3,|4,"));
}

TEST_F(MoveLeerlingTest, AMoveThatFailsHalfWayLeavesEverythingAsItWasAndTellsNothing)
{
    // Dumps of the three tables the move writes, joined into one string for a single comparison.
    const QString before = rows(QStringLiteral("SELECT * FROM Scores ORDER BY ToetsingID, LeerlingID, VraagNr")) +
                           rows(QStringLiteral("SELECT * FROM Toetsingen")) +
                           rows(QStringLiteral("SELECT * FROM Leerlingen"));
    // Every score insert aborts, so the move cannot finish. The result must be non-zero, nothing
    // may be reported, and all three tables must read as before.
    failInsertsInto(QStringLiteral("Scores"));
    EXPECT_NE(mr::MoveLeerling(jan, nieuw), 0);
    EXPECT_TRUE(reporter.take().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Scores ORDER BY ToetsingID, LeerlingID, VraagNr")) +
                  rows(QStringLiteral("SELECT * FROM Toetsingen")) + rows(QStringLiteral("SELECT * FROM Leerlingen")),
              before);
}

TEST_F(MoveLeerlingTest, OfAPupilThatIsGoneOrIntoHisOwnGroupChangesNothing)
{
    // A pupil ID with no row gives NoCurrentRecord.
    EXPECT_EQ(mr::MoveLeerling(999, nieuw), plat::err::NoCurrentRecord);
    const int administrations = count(QStringLiteral("Toetsingen"));
    // A move into the pupil's own group returns 0 but copies no administration and reports
    // nothing.
    EXPECT_EQ(mr::MoveLeerling(jan, oud), 0);
    EXPECT_EQ(count(QStringLiteral("Toetsingen")), administrations);
    EXPECT_TRUE(reporter.take().isEmpty());
}

} // namespace
