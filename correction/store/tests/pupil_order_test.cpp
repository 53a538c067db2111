// The one pupil order: the group's pupil combo, the empty score sheet and the stored score sheet list the
// pupils in the same order, so that the score-entry window can pair them entry by entry.
#include "correction/store/administration_store.h"
#include "correction/store/pupil_store.h"
#include "correction/store/tests/fake_list.h"
#include "correction/store/tests/store_fixture.h"

namespace {

using namespace mrtest;

class PupilOrderTest : public StoreTest {};

QList<qint64> sheetPupils(const QString& sheet)
{
    QList<qint64> out;
    if (sheet.isEmpty())
        return out;
    for (const QString& entry : sheet.split(QLatin1Char('|')))
        out.append(entry.section(QLatin1Char('#'), 0, 0).toLongLong());
    return out;
}

TEST_F(PupilOrderTest, TheGroupListTheEmptySheetAndTheStoredSheetAgreeOnNamesCaseAndTies)
{
    const qint32 groep = addGroup(QStringLiteral("3A"));
    QList<qint64> ids;
    for (const QString& naam :
         {QStringLiteral("jan"), QStringLiteral("Anna"), QStringLiteral("Jan"), QStringLiteral("anna"),
          QStringLiteral("Émile"), QStringLiteral("Zoë"), QStringLiteral("Bram"), QStringLiteral("Jan")})
        ids.append(addPupil(naam, groep));
    addPupil(QStringLiteral("Aart"), addGroup(QStringLiteral("4B"))); // of another group
    // By name without regard to case (accented letters after the plain ones), the same name by ID.
    const QList<qint64> expected{ids[1], ids[3], ids[6], ids[0], ids[2], ids[7], ids[5], ids[4]};

    FakeList combo;
    ASSERT_EQ(mr::FillLeerlingenCombo(combo, groep), 0);
    EXPECT_EQ(combo.itemDatas(), expected);

    QString empty;
    ASSERT_EQ(mr::GetLegeScores(2, groep, 0, empty), 0);
    EXPECT_EQ(sheetPupils(empty), expected);

    // Stored in another order, read back in the pupil order.
    const qint32 toetsing = addAdministration(addTest(QStringLiteral("Toets")), groep, QDate(2003, 3, 5));
    QStringList entries;
    for (auto it = ids.crbegin(); it != ids.crend(); ++it)
        entries.append(QStringLiteral("%1#0#A,0^,1").arg(*it));
    ASSERT_EQ(mr::SaveScores(toetsing, entries.join(QLatin1Char('|'))), 0);
    QString stored;
    ASSERT_EQ(mr::GetScores(toetsing, stored), 0);
    EXPECT_EQ(sheetPupils(stored), expected);
}

} // namespace
