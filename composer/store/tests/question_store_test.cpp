#include "bank_fixture.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_store.h"
#include "platform/core/errors.h"

namespace {

using zv::Question;
using zv::QuestionGroup;
using zv::QuestionItem;

class QuestionStoreTest : public zvtest::BankTest {
protected:
    static Question closed(const QString& text, QList<QuestionItem> items)
    {
        Question q;
        q.QuestionText = text;
        q.Remark = QStringLiteral("opm");
        q.Items = std::move(items);
        q.Topics = {1};
        q.Groups = {{1, 2}};
        return q;
    }

    static Question open(const QString& text)
    {
        Question q;
        q.QuestionText = text;
        q.Open = true;
        q.Items = {{QStringLiteral("model"), true}};
        q.Topics = {1};
        q.Groups = {{1, 1}};
        return q;
    }

    qint32 store(Question q)
    {
        EXPECT_EQ(zv::SaveQuestion(q, true), 0);
        return q.QuestionID;
    }

    static QString items(qint32 id)
    {
        QStringList out;
        plat::dao::Recordset rs;
        db().openSql(rs, "SELECT ItemID, ItemText, Correct FROM Items WHERE QuestionID = :Q ORDER BY ItemID",
                     {{"Q", id}});
        for (; !rs.eof(); rs.moveNext())
            out << rs.text("ItemID") + ":" + rs.text("ItemText") + (rs.boolValue("Correct") ? "*" : "");
        return out.join(' ');
    }
};

TEST_F(QuestionStoreTest, NewQuestionIsStoredWithAllItsRowsAndJoinsSelectionZero)
{
    Question q = closed("Hoeveel?", {{"een", false}, {"twee", true}, {"drie", false}});
    q.Topics = {4, 7};
    q.Groups = {{3, 2}};
    q.HasPictures = true;
    q.Pictures = {9};
    ASSERT_EQ(zv::SaveQuestion(q, true), 0);
    ASSERT_GT(q.QuestionID, 0);
    EXPECT_EQ(
        count("Questions", QString("QuestionID = %1 AND NoItems = 3 AND Open = 0 AND Deleted = 0").arg(q.QuestionID)),
        1);
    EXPECT_EQ(items(q.QuestionID), "1:een 2:twee* 3:drie");
    EXPECT_EQ(count("QTopics"), 2);
    EXPECT_EQ(count("QGroups", "GroupID = 3 AND Level = 2"), 1);
    EXPECT_EQ(count("QPictures", "PictureID = 9"), 1);
    ASSERT_EQ(zv::Selections.size(), 1);
    EXPECT_EQ(zv::Selections[0].Count, 1);
    EXPECT_EQ(zv::Selections[0].QuestionIDs, QList<qint32>{q.QuestionID});

    Question back;
    zv::GetQuestion(q.QuestionID, back);
    EXPECT_EQ(back, q);

    // A second new question gets another ID and stands behind the first.
    const qint32 second = store(open("Waarom?"));
    EXPECT_NE(second, q.QuestionID);
    EXPECT_EQ(zv::Selections[0].QuestionIDs, (QList<qint32>{q.QuestionID, second}));
}

TEST_F(QuestionStoreTest, SavingAStoredQuestionReplacesItsItemsAndLinks)
{
    Question q = closed("Kies", {{"a", false}, {"b", true}, {"c", false}, {"d", false}, {"e", false}});
    q.HasPictures = true;
    q.Pictures = {1, 2};
    ASSERT_EQ(zv::SaveQuestion(q, true), 0);
    const qint32 id = q.QuestionID;

    q.Items = {{"w", true}, {"x", false}, {"y", false}, {"z", false}};
    q.HasPictures = false;
    q.Topics = {5};
    ASSERT_EQ(zv::SaveQuestion(q, false), 0);
    EXPECT_EQ(q.QuestionID, id);
    EXPECT_EQ(count("Questions"), 1);
    EXPECT_EQ(items(id), "1:w* 2:x 3:y 4:z");
    EXPECT_EQ(count("QPictures"), 0);
    EXPECT_EQ(scalar("SELECT TopicID FROM QTopics"), "5");
    EXPECT_EQ(zv::Selections[0].Count, 1); // an edit adds nothing to selection 0

    Question back;
    back.Pictures = {77}; // a question without pictures leaves the caller's list alone
    zv::GetQuestion(id, back);
    EXPECT_FALSE(back.HasPictures);
    EXPECT_EQ(back.Pictures, QList<qint32>{77});
    EXPECT_EQ(back.Items.size(), 4);
}

TEST_F(QuestionStoreTest, FailedSaveLeavesNothingHalfWritten)
{
    const qint32 id = store(closed("Oud", {{"oud1", true}, {"oud2", false}}));
    failInsertsInto("Items", "NEW.ItemText = 'boem'");

    // A new question: no row stays, the record keeps ID 0 and selection 0 does not grow.
    Question fresh = closed("Nieuw", {{"goed", true}, {"boem", false}});
    EXPECT_NE(zv::SaveQuestion(fresh, true), 0);
    EXPECT_EQ(fresh.QuestionID, 0);
    EXPECT_EQ(count("Questions"), 1);
    EXPECT_EQ(count("Items"), 2);
    EXPECT_EQ(zv::Selections[0].QuestionIDs, QList<qint32>{id});

    // A stored question keeps its old text, items and links.
    Question edit;
    zv::GetQuestion(id, edit);
    edit.QuestionText = "Veranderd";
    edit.Items = {{"boem", true}};
    edit.Topics = {8, 9};
    EXPECT_NE(zv::SaveQuestion(edit, false), 0);
    EXPECT_EQ(edit.QuestionID, id);
    EXPECT_EQ(zv::GetQuestionText(id), "Oud");
    EXPECT_EQ(items(id), "1:oud1* 2:oud2");
    EXPECT_EQ(scalar("SELECT group_concat(TopicID) FROM QTopics"), "1");
}

// Every row of the question's tables, in one text: what a failed save must leave as it was.
QString bankRows()
{
    QStringList out;
    for (const char* sql : {"SELECT QuestionID, QuestionText, Remark, Open, FixedAnswers, NoItems FROM Questions",
                            "SELECT QuestionID, ItemID, ItemText, Correct FROM Items", "SELECT * FROM QTopics",
                            "SELECT * FROM QGroups", "SELECT * FROM QPictures"}) {
        plat::dao::Recordset rs;
        EXPECT_EQ(zv::CurrentDatabase().openSql(rs, QString::fromLatin1(sql) + " ORDER BY rowid"), 0) << sql;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.value(i).toString();
            out << row.join('|');
        }
        out << "--";
    }
    return out.join('\n');
}

TEST_F(QuestionStoreTest, EngineRollingTheWholeSaveBackEndsItAndNothingIsWrittenAfterwards)
{
    // The engine ends the whole transaction by itself on some failures (a full disk, an I/O error); a trigger's
    // ROLLBACK does the same at a chosen step. No later step may then run on its own outside the transaction.
    struct Case {
        const char* step;
        const char* trigger;
        bool isNew;
    };
    const Case cases[] = {
        {"removing the old picture links", "BEFORE DELETE ON QPictures", false},
        {"removing the old subjects", "BEFORE DELETE ON QTopics", false},
        {"removing the old items", "BEFORE DELETE ON Items", false},
        {"changing the question row", "BEFORE UPDATE ON Questions", false},
        {"adding a group", "BEFORE INSERT ON QGroups", false},
        {"adding a picture link", "BEFORE INSERT ON QPictures", false},
        {"adding the new question's picture link", "BEFORE INSERT ON QPictures", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        exec("DELETE FROM Questions");
        zv::loadBankCaches(QString());
        Question stored = closed("Oud", {{"oud1", true}, {"oud2", false}});
        stored.HasPictures = true;
        stored.Pictures = {4, 5};
        stored.QuestionID = store(stored);
        const qint32 id = stored.QuestionID;
        const QString before = bankRows();
        const QList<qint32> selection = zv::Selections[0].QuestionIDs;
        exec(QStringLiteral("CREATE TRIGGER Rollback %1 BEGIN SELECT RAISE(ROLLBACK, 'schijf vol'); END")
                 .arg(QLatin1String(c.trigger)));

        Question changed = stored;
        changed.QuestionText = "Nieuw";
        changed.Items = {{"a", false}, {"b", true}, {"c", false}};
        changed.Topics = {7};
        changed.Groups = {{2, 3}};
        changed.Pictures = {6};
        if (c.isNew)
            changed.QuestionID = 0;
        EXPECT_NE(zv::SaveQuestion(changed, c.isNew), 0);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(changed.QuestionID, c.isNew ? 0 : id);
        EXPECT_EQ(bankRows(), before);
        EXPECT_EQ(zv::Selections[0].QuestionIDs, selection);
        exec("DROP TRIGGER Rollback");
    }
}

TEST_F(QuestionStoreTest, FullDiskDuringASaveLeavesTheStoredQuestionAsItWas)
{
    Question stored = closed("Oud", {{"oud1", true}, {"oud2", false}});
    stored.HasPictures = true;
    stored.Pictures = {4};
    stored.QuestionID = store(stored);
    const qint32 id = stored.QuestionID;
    const QString before = bankRows();
    // The file may not grow any more: the long items do not fit.
    exec(QStringLiteral("PRAGMA max_page_count = %1").arg(scalar("SELECT page_count FROM pragma_page_count()")));
    Question changed = stored;
    changed.Items = {{QString(200000, 'x'), true}, {QString(200000, 'y'), false}};
    EXPECT_NE(zv::SaveQuestion(changed, false), 0);
    EXPECT_EQ(changed.QuestionID, id);
    EXPECT_EQ(bankRows(), before);
}

TEST_F(QuestionStoreTest, LoadingIntoAUsedRecordReplacesEverythingTheQuestionHas)
{
    // The editor and the page writers load one question after another into the same record: nothing of the
    // question before may stay, except the Pictures list of a question without pictures (as the caller passed it).
    Question withPictures = closed("Met", {{"a", true}, {"b", false}, {"c", false}});
    withPictures.Topics = {3, 4};
    withPictures.Groups = {{5, 1}, {6, 3}};
    withPictures.FixedAnswers = true;
    withPictures.HasPictures = true;
    withPictures.Pictures = {8, 9};
    withPictures.QuestionID = store(withPictures);
    Question without = open("Zonder");
    without.QuestionID = store(without);

    struct Case {
        const char* what;
        const Question& before;
        const Question& loaded;
    };
    const Case cases[] = {{"without pictures after one with", withPictures, without},
                          {"with pictures after one without", without, withPictures},
                          {"the same question again", withPictures, withPictures}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Question record = c.before;
        zv::GetQuestion(c.loaded.QuestionID, record);
        Question expected = c.loaded;
        if (!c.loaded.HasPictures)
            expected.Pictures = c.before.Pictures;
        EXPECT_EQ(record, expected);
        EXPECT_EQ(record.HasPictures, c.loaded.HasPictures);
    }
}

TEST_F(QuestionStoreTest, SavingAQuestionThatIsGoneFails)
{
    Question q = open("Weg");
    q.QuestionID = 4242;
    EXPECT_EQ(zv::SaveQuestion(q, false), plat::err::NoCurrentRecord);
    EXPECT_EQ(count("Questions"), 0);
    EXPECT_EQ(count("Items"), 0);
}

TEST_F(QuestionStoreTest, MissingQuestionReadsAsTheEmptyQuestion)
{
    Question q = open("iets");
    q.QuestionID = 5;
    q.Pictures = {3};
    q.HasPictures = true;
    zv::GetQuestion(9999, q);
    EXPECT_EQ(q.QuestionID, 0);
    EXPECT_EQ(q.QuestionText, "");
    EXPECT_EQ(q.Remark, "");
    EXPECT_FALSE(q.Open);
    EXPECT_FALSE(q.FixedAnswers);
    EXPECT_EQ(q.Items, (QList<QuestionItem>{{"", false}}));
    EXPECT_EQ(q.Topics, QList<qint32>{0});
    EXPECT_EQ(q.Groups, (QList<QuestionGroup>{{0, 0}}));
    EXPECT_TRUE(q.HasPictures); // left as passed
    EXPECT_EQ(q.Pictures, QList<qint32>{3});
    EXPECT_EQ(zv::GetQuestionText(9999), "");
}

TEST_F(QuestionStoreTest, RowsFromOtherToolsReadAsWellAsTheyCan)
{
    // NULL texts, booleans written as -1, a level out of range, links to subjects and pictures that do not exist,
    // items stored out of order.
    exec("INSERT INTO Questions (QuestionID, QuestionText, Remark, Open, FixedAnswers, NoItems) "
         "VALUES (50, NULL, NULL, 0, -1, NULL)");
    exec("INSERT INTO Items (QuestionID, ItemID, ItemText, Correct) VALUES (50, 2, 'tweede', -1), (50, 1, NULL, 0), "
         "(50, 3, 'zz', 0), (50, 3, 'aa', 0)");
    exec("INSERT INTO QTopics VALUES (50, 999)");
    exec("INSERT INTO QGroups VALUES (50, 998, 300)");
    exec("INSERT INTO QGroups VALUES (50, NULL, NULL)");
    exec("INSERT INTO QPictures VALUES (50, 997)");
    Question q;
    zv::GetQuestion(50, q);
    EXPECT_EQ(q.QuestionID, 50);
    EXPECT_EQ(q.QuestionText, "");
    EXPECT_TRUE(q.FixedAnswers);
    // Two items with one number come in the order they were stored.
    EXPECT_EQ(q.Items, (QList<QuestionItem>{{"", false}, {"tweede", true}, {"zz", false}, {"aa", false}}));
    EXPECT_EQ(q.Topics, QList<qint32>{999});
    EXPECT_EQ(q.Groups, (QList<QuestionGroup>{{998, 255}, {0, 0}}));
    EXPECT_TRUE(q.HasPictures);
    EXPECT_EQ(q.Pictures, QList<qint32>{997});

    // The bulk reader gives the same record.
    const auto many = zv::getQuestions({50, 51});
    ASSERT_EQ(many.size(), 1);
    EXPECT_EQ(many.value(50), q);
}

TEST_F(QuestionStoreTest, ItemsComeInTheirNumberOrderWhateverTheRowsAndIndexesOfTheBank)
{
    // Item rows stored out of order; with the bank's index and without it (a bank another tool made) the
    // question reads its items by ItemID, equal numbers in the order they were stored. The editor and the
    // version pages take item n of a version as element n - 1.
    for (const bool withIndex : {true, false}) {
        SCOPED_TRACE(withIndex ? "with the index" : "without the index");
        exec("DELETE FROM Questions");
        if (!withIndex)
            exec("DROP INDEX IF EXISTS ixItemsQuestion");
        exec("INSERT INTO Questions (QuestionID, QuestionText) VALUES (60, 'q')");
        exec("INSERT INTO Items (QuestionID, ItemID, ItemText) VALUES (60, 3, 'drie'), (60, 1, 'een'), "
             "(60, 4, 'vier b'), (60, 2, 'twee'), (60, 4, 'vier a')");
        Question q;
        zv::GetQuestion(60, q);
        QStringList texts;
        for (const auto& item : q.Items)
            texts << item.ItemText;
        EXPECT_EQ(texts, QStringList({"een", "twee", "drie", "vier b", "vier a"}));
        EXPECT_EQ(zv::getQuestions({60}).value(60).Items, q.Items);
    }
}

TEST_F(QuestionStoreTest, BulkReadsMatchSingleReads)
{
    QList<qint32> ids;
    plat::dao::Transaction tx(db()); // one commit for the whole bank: each save nests inside it
    for (int i = 0; i < 450; ++i) {  // more than one chunk of IDs
        Question q = (i % 3) ? closed(QString("vraag %1").arg(i), {{"x", true}, {QString::number(i), false}})
                             : open(QString("open %1").arg(i));
        if (i % 5 == 0) {
            q.HasPictures = true;
            q.Pictures = {i, i + 1};
        }
        ids << store(q);
    }
    ASSERT_EQ(tx.commit(), 0);
    ids << 100000; // not in the bank: left out
    const auto many = zv::getQuestions(ids);
    ASSERT_EQ(many.size(), 450);
    const auto texts = zv::getQuestionTexts(ids);
    ASSERT_EQ(texts.size(), 450);
    for (qint32 id : {ids[0], ids[1], ids[5], ids[449]}) {
        Question single;
        zv::GetQuestion(id, single);
        EXPECT_EQ(many.value(id), single) << id;
        EXPECT_EQ(texts.value(id), single.QuestionText);
    }
}

TEST_F(QuestionStoreTest, BulkReadOnAConnectionOfItsOwnReadsTheSameAndReportsAFailedRead)
{
    Question q = closed("Hoeveel?", {{"een", false}, {"twee", true}});
    q.HasPictures = true;
    q.Pictures = {4};
    const qint32 first = store(q);
    const qint32 second = store(open("Waarom?"));

    plat::dao::Database own;
    ASSERT_EQ(own.open(bankPath, plat::dao::OpenMode::ReadOnly), 0);
    int error = -1;
    const auto many = zv::getQuestions(own, {first, second, 9999}, &error);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(many.size(), 2);
    EXPECT_EQ(many.value(first), zv::getQuestions({first}).value(first));
    EXPECT_EQ(many.value(second).QuestionText, "Waarom?");

    // A read that fails is told, not passed off as questions without pictures.
    exec("DROP TABLE QPictures");
    const auto without = zv::getQuestions(own, {first}, &error);
    EXPECT_NE(error, 0);
    EXPECT_EQ(without.value(first).QuestionText, "Hoeveel?");
    EXPECT_FALSE(without.value(first).HasPictures);
}

TEST_F(QuestionStoreTest, DeletingAQuestionUpdatesEverySelection)
{
    const qint32 q1 = store(open("1"));
    const qint32 q2 = store(open("2"));
    const qint32 q3 = store(open("3"));
    zv::AddSelection({"A", "", 1, {q2}});
    zv::AddSelection({"B", "", 1, {q3}});
    zv::AddSelection({"C", "", 2, {q2, q3}});

    ASSERT_EQ(zv::DeleteQuestion(q2), 0);
    ASSERT_EQ(zv::Selections.size(), 3); // A became empty and was dropped; B and C moved down
    EXPECT_EQ(zv::Selections[0].QuestionIDs, (QList<qint32>{q1, q3}));
    EXPECT_EQ(zv::Selections[0].Count, 2);
    EXPECT_EQ(zv::Selections[1].Name, "B");
    EXPECT_EQ(zv::Selections[2].Name, "C");
    EXPECT_EQ(zv::Selections[2].QuestionIDs, QList<qint32>{q3});
    EXPECT_EQ(count("Items", QString("QuestionID = %1").arg(q2)), 0);
    EXPECT_EQ(count("QTopics", QString("QuestionID = %1").arg(q2)), 0);
    EXPECT_EQ(count("QGroups", QString("QuestionID = %1").arg(q2)), 0);

    // An ID no question has: a failure, and the selections stay as they are.
    EXPECT_EQ(zv::DeleteQuestion(q2), plat::err::NoCurrentRecord);
    EXPECT_EQ(zv::Selections.size(), 3);

    ASSERT_EQ(zv::DeleteQuestion(q1), 0);
    ASSERT_EQ(zv::DeleteQuestion(q3), 0);
    ASSERT_EQ(zv::Selections.size(), 1);
    EXPECT_EQ(zv::Selections[0].Name, "Alle vragen");
    EXPECT_EQ(zv::Selections[0].Count, 0);
    EXPECT_TRUE(zv::Selections[0].QuestionIDs.isEmpty());
    EXPECT_EQ(count("Items"), 0);

    // The first question saved into the empty bank makes the count 1 again.
    store(open("4"));
    EXPECT_EQ(zv::Selections[0].Count, 1);
}

TEST_F(QuestionStoreTest, QuestionInADesignIsInUse)
{
    const qint32 id = store(open("in toets"));
    EXPECT_TRUE(zv::IsQuestionUnused(id));
    zv::TestDef design;
    design.TestName = "T";
    design.Questions = {{id, false}};
    ASSERT_EQ(zv::SaveTestDef(design, true), 0);
    int error = -1;
    EXPECT_FALSE(zv::IsQuestionUnused(id, &error));
    EXPECT_EQ(error, 0);
    ASSERT_EQ(zv::DeleteTestDef(design), 0);
    EXPECT_TRUE(zv::IsQuestionUnused(id));

    // A bank whose count query is missing: not unused, and the failure is told.
    exec("DELETE FROM StoredQueries WHERE Name = 'Get NoTests by QID'");
    EXPECT_FALSE(zv::IsQuestionUnused(id, &error));
    EXPECT_NE(error, 0);
}

} // namespace
