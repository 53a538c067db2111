// The import's side of a question bank: which files are question banks it reads, and the writing of a design into
// MR's database, which stands or falls whole.
#include "correction/store/bank_import.h"
#include "correction/store/tests/store_fixture.h"

namespace {

using namespace mrtest;

class BankImportTest : public StoreTest {
protected:
    // Every row the import writes or replaces, table by table.
    static QString everything()
    {
        QString all;
        for (const char* table : {"Toetsen", "ToetsVragen", "ZVVersies", "ZVVersieVragen", "Toetsingen"})
            all +=
                rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(table))) + QLatin1Char('/');
        return all;
    }
};

TEST_F(BankImportTest, OnlyQuestionBanksOfVersionTwoPointThreeOrLaterAreAccepted)
{
    struct Case {
        const char* name;
        const char* program;
        const char* version;
        int result;
    };
    const Case cases[] = {
        {"2.3", "Zolvano", "2.3", 0},
        {"3.0", "Zolvano", "3.0", 0},
        {"2.2", "Zolvano", "2.2", mr::bank::BankRefused},
        {"2.10", "Zolvano", "2.10", mr::bank::BankRefused},
        {"lower case", "zolvano", "2.3", mr::bank::BankRefused},
    };
    const QString zvTemplate = plat::test::templateFile(QStringLiteral("zv.dll"));
    ASSERT_FALSE(zvTemplate.isEmpty()) << "no template zv.dll in the program folder";
    mr::bank::SourceBank bank;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = plat::test::freshCopy(zvTemplate, folders.data(), QStringLiteral("versie%1.kwb").arg(++n));
        execOn(file, QStringLiteral("UPDATE Version SET Program = '%1', Version = '%2'")
                         .arg(QLatin1String(c.program), QLatin1String(c.version)));
        // One bank after the other on the same connection, as the import dialog opens them.
        EXPECT_EQ(bank.OpenBronDatabank(file), c.result);
    }
}

TEST_F(BankImportTest, AnImportWritesTheWholeDesignOrNothing)
{
    const qint32 old = addTest(QStringLiteral("Breuken"), 0, 3);
    exec(QStringLiteral("INSERT INTO ToetsVragen (ToetsID, VraagNr, Antwoorden) VALUES (:T, 1, 'D')"), {{"T", old}});
    addAdministration(old, addGroup(QStringLiteral("3A")), QDate(2003, 1, 1));
    const QString before = everything();

    mr::bank::Design design;
    design.questions = {{1, 12, QStringLiteral("AC"), false, QStringLiteral("Vraag 12"), QStringLiteral("een,drie")},
                        {2, 15, QStringLiteral("A"), true, QStringLiteral("Vraag 15"), QStringLiteral("model")}};
    design.versions = {{QStringLiteral("1"), QStringLiteral("Versie 1  (5-3-02)"), QStringLiteral("[15] [12,3,1,2]")}};
    // A second version that lists a question the design does not hold: its write fails after all before it.
    mr::bank::Design unmatched = design;
    unmatched.versions.append({QStringLiteral("2"), QStringLiteral("Versie 2  (5-3-02)"), QStringLiteral("[13]")});

    struct Case {
        const char* name;
        const mr::bank::Design& design;
        const char* testName;
        bool replace;
        int result;
        qint32 newID;
    };
    const Case unchanged[] = {
        {"a new name, a version fails", unmatched, "Nieuw", false, plat::err::NoCurrentRecord, 99},
        {"replacing, a version fails", unmatched, "BREUKEN", true, plat::err::NoCurrentRecord, 99},
        {"a name that is taken", design, "breuken", false, 0, -1},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        qint32 newID = 99;
        EXPECT_EQ(mr::bank::writeImport(QString::fromLatin1(c.testName), c.design, c.replace, newID), c.result);
        EXPECT_EQ(newID, c.newID);
        EXPECT_EQ(everything(), before);
    }

    // Replacing: the old test goes with its key and its administration; the new one counts its versions.
    qint32 newID = 0;
    ASSERT_EQ(mr::bank::writeImport(QStringLiteral("breuken"), design, true, newID), 0);
    EXPECT_NE(newID, old);
    EXPECT_EQ(everything(), QStringLiteral("%1,breuken,0,1/"
                                           "%1,1,12,AC,0,1,0,Vraag 12,een,drie|%1,2,15,A,1,1,0,Vraag 15,model/"
                                           "%1,1,Versie 1  (5-3-02)/"
                                           "%1,1,1,15,2,|%1,1,2,12,1,AB//")
                                .arg(newID));
}

} // namespace
