#include "bank_fixture.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/question_store.h"
#include "platform/core/errors.h"
#include "platform/testsupport/fake_item_list.h"

#include <QFile>
#include <QImage>

namespace {

using zv::Category;

class CatalogueStoreTest : public zvtest::BankTest {
protected:
    QString writePicture(const QString& name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString path = folders.data() + "/" + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    qint32 addPicture(const QString& name, double hor, double ver, int printSize, const QString& path = "p.gif")
    {
        exec("INSERT INTO Pictures (PicturePath, PictureName, Remark, HorSize, VerSize, PrintSize) "
             "VALUES (:P, :N, 'r', :H, :V, :S)",
             {{"P", path}, {"N", name}, {"H", hor}, {"V", ver}, {"S", printSize}});
        return qint32(db().lastInsertId());
    }

    qint32 questionWith(QList<qint32> topics, QList<zv::QuestionGroup> groups, QList<qint32> pictures)
    {
        zv::Question q;
        q.QuestionText = "q";
        q.Open = true;
        q.Items = {{"m", true}};
        q.Topics = std::move(topics);
        q.Groups = std::move(groups);
        q.Pictures = std::move(pictures);
        q.HasPictures = !q.Pictures.isEmpty();
        EXPECT_EQ(zv::SaveQuestion(q, true), 0);
        return q.QuestionID;
    }
};

TEST_F(CatalogueStoreTest, SubjectsAndGroupsAreSavedChangedAndDeleted)
{
    struct Kind {
        const char* table;
        int (*save)(Category&, bool);
        int (*remove)(const Category&);
        QList<Category>* cache;
    };
    const Kind kinds[] = {{"Topics", &zv::SaveTopic, &zv::DeleteTopic, &zv::TopicCache},
                          {"Groups", &zv::SaveGroup, &zv::DeleteGroup, &zv::GroupCache}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.table);
        Category c{0, "Wiskunde", "x"};
        ASSERT_EQ(k.save(c, true), 0);
        EXPECT_GT(c.ID, 0);
        Category other{0, "algebra", ""};
        ASSERT_EQ(k.save(other, true), 0);
        ASSERT_EQ(k.cache->size(), 2);
        EXPECT_EQ((*k.cache)[0].Name, "algebra"); // in the sorted order of the stored query
        EXPECT_EQ((*k.cache)[1], c);

        c.Name = "Rekenen";
        c.Remark = "y";
        ASSERT_EQ(k.save(c, false), 0);
        EXPECT_EQ(count(k.table), 2);
        EXPECT_EQ((*k.cache)[1], c);

        // Failures: changing or deleting an ID no row has. The cache is not reloaded: a row added behind its
        // back stays out of it.
        exec(QString("INSERT INTO %1 (Remark) VALUES ('buiten')").arg(k.table));
        Category ghost{4321, "Spook", ""};
        EXPECT_EQ(k.save(ghost, false), plat::err::NoCurrentRecord);
        EXPECT_EQ(k.remove(ghost), plat::err::NoCurrentRecord);
        EXPECT_EQ(k.cache->size(), 2);
        exec(QString("DELETE FROM %1 WHERE Remark = 'buiten'").arg(k.table));

        ASSERT_EQ(k.remove(c), 0);
        ASSERT_EQ(k.cache->size(), 1);
        EXPECT_EQ((*k.cache)[0].Name, "algebra");
        ASSERT_EQ(k.remove(other), 0);
        EXPECT_TRUE(k.cache->isEmpty());
    }
}

TEST_F(CatalogueStoreTest, UsageTests)
{
    Category topic{0, "T", ""}, group{0, "G", ""};
    ASSERT_EQ(zv::SaveTopic(topic, true), 0);
    ASSERT_EQ(zv::SaveGroup(group, true), 0);
    const qint32 picture = addPicture("P", 10, 10, 100);
    EXPECT_TRUE(zv::IsTopicUnused(topic));
    EXPECT_TRUE(zv::IsGroupUnused(group));
    EXPECT_TRUE(zv::IsPictureUnused(picture));
    const qint32 q = questionWith({topic.ID}, {{group.ID, 3}}, {picture});
    int error = -1;
    EXPECT_FALSE(zv::IsTopicUnused(topic, &error));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(zv::IsGroupUnused(group));
    EXPECT_FALSE(zv::IsPictureUnused(picture));
    ASSERT_EQ(zv::DeleteQuestion(q), 0);
    EXPECT_TRUE(zv::IsTopicUnused(topic));
    EXPECT_TRUE(zv::IsGroupUnused(group));
    EXPECT_TRUE(zv::IsPictureUnused(picture));

    // A count that cannot be read: not unused (so nothing is deleted on its word), and the failure is told.
    exec("DELETE FROM StoredQueries WHERE Name LIKE 'Get NoQuestions by %'");
    int errors[3] = {0, 0, 0};
    EXPECT_FALSE(zv::IsTopicUnused(topic, &errors[0]));
    EXPECT_FALSE(zv::IsGroupUnused(group, &errors[1]));
    EXPECT_FALSE(zv::IsPictureUnused(picture, &errors[2]));
    for (int e : errors)
        EXPECT_NE(e, 0);
}

TEST_F(CatalogueStoreTest, ScaledPictureSizes)
{
    // The single reader and the bulk reader follow one rule: a size is scaled at the print size, and a size that
    // cannot be read or does not fit 16 bits keeps the caller's value (the bulk reader gives none for it).
    struct Case {
        QVariant printSize;
        QVariant hor;
        std::optional<int> width; // none: the caller's value stays
    };
    const Case cases[] = {{100, 99.5, 100},
                          {100, 99.4, 99},
                          {50, 200.4, 100},
                          {150, 200.4, 301},
                          {0, 500, 0},
                          {400, 9000, std::nullopt}, // 36000: beyond 16 bits
                          {100, -40000, std::nullopt},
                          {100, QVariant(), std::nullopt}, // NULL size
                          {QVariant(), 80, std::nullopt},  // NULL print size
                          {100, "breed", std::nullopt}};   // a text that is no number
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.printSize.toString(), c.hor.toString()).toStdString());
        exec("INSERT INTO Pictures (PicturePath, PictureName, Remark, HorSize, VerSize, PrintSize) "
             "VALUES ('p.gif', 'P', 'r', :H, 10, :S)",
             {{"H", c.hor}, {"S", c.printSize}});
        const qint32 id = qint32(db().lastInsertId());
        QString name = "n", path = "p", remark = "r";
        qint16 width = 7, height = -7;
        zv::GetPictureScaled(id, name, path, remark, width, height);
        EXPECT_EQ(width, c.width.value_or(7));
        EXPECT_EQ(name, "P");
        EXPECT_EQ(remark, "r");
        const auto bulk = zv::getPicturesScaled({id});
        ASSERT_TRUE(bulk.contains(id));
        EXPECT_EQ(bulk.value(id).width, c.width ? std::optional<qint16>(qint16(*c.width)) : std::nullopt);
        // The other side follows the same rule: readable as long as the print size is.
        EXPECT_EQ(bulk.value(id).height.has_value(), !c.printSize.isNull());
        EXPECT_EQ(height, bulk.value(id).height.value_or(-7));
    }

    // An ID no picture has leaves every out value as the caller gave it.
    QString name = "n", path = "p", remark = "r";
    qint16 width = 11, height = 12, printSize = 13;
    zv::GetPictureScaled(777, name, path, remark, width, height);
    zv::GetPicture(777, name, path, remark, printSize);
    EXPECT_EQ(QStringList({name, path, remark}), QStringList({"n", "p", "r"}));
    EXPECT_EQ(width, 11);
    EXPECT_EQ(height, 12);
    EXPECT_EQ(printSize, 13);
}

TEST_F(CatalogueStoreTest, SavedPicturesCarryTheirMeasuredSize)
{
    const QString png = writePicture("foto.png", 40, 20);
    const QString text = folders.writeFile("data/geen.gif", "geen plaatje");
    ASSERT_EQ(zv::SavePicture(0, "Foto", png, "opm", 150), 0);
    ASSERT_EQ(zv::SavePicture(0, "Kapot", text, "", 100), 0);
    const qint32 foto = scalar("SELECT PictureID FROM Pictures WHERE PictureName = 'Foto'").toInt();
    const qint32 kapot = scalar("SELECT PictureID FROM Pictures WHERE PictureName = 'Kapot'").toInt();
    EXPECT_NEAR(scalar("SELECT HorSize FROM Pictures WHERE PictureID = :I", {{"I", foto}}).toDouble(), 40.0, 0.05);
    EXPECT_NEAR(scalar("SELECT VerSize FROM Pictures WHERE PictureID = :I", {{"I", foto}}).toDouble(), 20.0, 0.05);
    // A file that is no picture gets the size of the placeholder and is stored all the same.
    EXPECT_NEAR(scalar("SELECT HorSize FROM Pictures WHERE PictureID = :I", {{"I", kapot}}).toDouble(), 200.0, 0.05);
    EXPECT_NEAR(scalar("SELECT VerSize FROM Pictures WHERE PictureID = :I", {{"I", kapot}}).toDouble(), 100.0, 0.05);

    QString name, path, remark;
    qint16 printSize = 0, width = 0, height = 0;
    zv::GetPicture(foto, name, path, remark, printSize);
    EXPECT_EQ(QStringList({name, path, remark}), QStringList({"Foto", png, "opm"}));
    EXPECT_EQ(printSize, 150);
    zv::GetPictureScaled(foto, name, path, remark, width, height);
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 30);

    // Changing keeps the row; deleting removes it and leaves the file.
    ASSERT_EQ(zv::SavePicture(foto, "Foto 2", png, "", 100), 0);
    EXPECT_EQ(count("Pictures"), 2);
    zv::GetPicture(foto, name, path, remark, printSize);
    EXPECT_EQ(name, "Foto 2");
    EXPECT_EQ(printSize, 100);
    ASSERT_EQ(zv::DeletePicture(foto), 0);
    EXPECT_EQ(count("Pictures"), 1);
    EXPECT_TRUE(QFile::exists(png));
    EXPECT_EQ(zv::DeletePicture(foto), plat::err::NoCurrentRecord);
    EXPECT_EQ(zv::SavePicture(foto, "x", png, "", 100), plat::err::NoCurrentRecord);
}

TEST_F(CatalogueStoreTest, PictureListsAreFilledAndRenamed)
{
    plat::test::FakeItemList list;
    zv::FillPictureList(list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.currentRow(), -1);

    const qint32 b = addPicture("Boom", 1, 1, 100);
    const qint32 a = addPicture("appel", 1, 1, 100);
    zv::FillPictureList(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.text(0), "appel");
    EXPECT_EQ(list.itemData(0), a);
    EXPECT_EQ(list.itemData(1), b);
    EXPECT_EQ(list.currentRow(), -1);

    exec("UPDATE Pictures SET PictureName = 'Beuk' WHERE PictureID = :I", {{"I", b}});
    exec("DELETE FROM Pictures WHERE PictureID = :I", {{"I", a}});
    zv::RefreshPictureNames(list);
    ASSERT_EQ(list.count(), 2); // nothing added or removed; a picture that is gone keeps its text
    EXPECT_EQ(list.text(0), "appel");
    EXPECT_EQ(list.text(1), "Beuk");
    EXPECT_EQ(list.itemData(1), b);
}

} // namespace
