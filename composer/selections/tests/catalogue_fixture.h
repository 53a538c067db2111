#pragma once
// A fresh bank (the store's fixture) with helpers that add subjects, groups and pictures to its catalogue.
#include "composer/store/catalogue_store.h"
#include "composer/store/tests/bank_fixture.h"

namespace zvtest {

class CatalogueTest : public BankTest {
protected:
    static qint32 topic(const QString& name)
    {
        zv::Category c{0, name, QString()};
        EXPECT_EQ(zv::SaveTopic(c, true), 0);
        return c.ID;
    }
    static qint32 group(const QString& name)
    {
        zv::Category c{0, name, QString()};
        EXPECT_EQ(zv::SaveGroup(c, true), 0);
        return c.ID;
    }
    // A picture entry whose file does not need to exist; returns its ID.
    qint32 picture(const QString& name)
    {
        EXPECT_EQ(zv::SavePicture(0, name, folders.data() + "/" + name + ".png", QString(), 100), 0);
        return qint32(scalar("SELECT MAX(PictureID) FROM Pictures").toInt());
    }
};

} // namespace zvtest
