// Every report of the score-entry window and the grade table calculator's page, made through the entry points the
// window calls, compared byte for byte with pages written by hand (tests/golden).
#include "correction/reports/frm_bereken_cijfers.h"
#include "correction/reports/print_reports.h"
#include "correction/store/administration_store.h"
#include "correction/store/correction_database.h"
#include "correction/store/test_key_store.h"
#include "platform/testsupport/template_copy.h"
#include "report_fixtures.h"

using namespace reportstest;
namespace reports = mr::reports;

namespace {

// Adds closing the databank to the report fixture's teardown, because importBiology leaves a
// copied databank open.
class GoldenPages : public ReportTest {
protected:
    void TearDown() override
    {
        // Closes it before the base teardown restores the locale, so a later test finds no
        // databank open; ScoresPerVraagOfATestWithoutVersions relies on that.
        mr::CloseDatabase();
        ReportTest::TearDown();
    }

    // "Biologie H3" imported into a fresh MR database as the import stores a test from a question bank; returns
    // its ID.
    qint32 importBiology()
    {
        // The databank is a copy of the template placed in this test's own folders, so the
        // template file itself is never written.
        const QString path = plat::test::freshCopy(plat::test::templateFile(QStringLiteral("mr.dll")), folders.data());
        EXPECT_EQ(mr::OpenDatabank(path), 0);
        qint32 id = 0;
        EXPECT_EQ(mr::AddToets(QStringLiteral("Biologie H3"), 0, 3, id), 0);
        // Key question numbers 101 and 102 are what the version definitions below refer to.
        EXPECT_EQ(mr::AddImportedToetsVraag(id, 1, 101, QStringLiteral("AC"), false, 2, 1,
                                            QStringLiteral("Welke twee organellen hebben een eigen DNA?"),
                                            QStringLiteral("Mitochondrien en chloroplasten")),
                  0);
        EXPECT_EQ(mr::AddImportedToetsVraag(
                      id, 2, 102, QString(), true, 5, 0,
                      QStringLiteral("Beschrijf in eigen woorden hoe de fotosynthese in een blad verloopt en noem "
                                     "daarbij de rol van licht, water en koolstofdioxide."),
                      QStringLiteral("Met lichtenergie worden water en koolstofdioxide omgezet in glucose en "
                                     "zuurstof, in de bladgroenkorrels.")),
                  0);
        // Each AddVersie call fills this in, so only the last value remains.
        qint32 version = 0;
        EXPECT_EQ(
            mr::AddVersie(id, QStringLiteral("Versie 1  (3-2-25)"), QStringLiteral("[101,1,2,3,4] [102]"), version), 0);
        // Version 2 asks 102 first, then 101 with its letters reordered 2,1,4,3: A and B swap, C
        // and D swap, so the key answer AC becomes BD, as the fixture's key holds it.
        EXPECT_EQ(
            mr::AddVersie(id, QStringLiteral("Versie 2  (3-2-25)"), QStringLiteral("[102] [101,2,1,4,3]"), version), 0);
        EXPECT_EQ(mr::UpdateVersieCount(id), 0);
        return id;
    }
};

TEST_F(GoldenPages, CijferberekeningOfAGroup)
{
    // The fixture gives the window no chosen pupil, so it stands on pupil 0.
    FakeScoreWindow window(biologyAdministration(), biologyPupils());
    reports::PrintWaardering(window);
    // onlyPage fails unless exactly one MR*.html page is in the temporary folder, so every test
    // here must write exactly one page.
    EXPECT_EQ(onlyPage(), golden("cijferberekening_groep.html"));
    EXPECT_TRUE(window.choices.isEmpty()); // no walk
}

TEST_F(GoldenPages, ResultatenWithScoresAndGradesOfAGroup)
{
    FakeScoreWindow window(biologyAdministration(), biologyPupils());
    reports::PrintScoreOverzicht(window, true, true);
    EXPECT_EQ(onlyPage(), golden("resultaten_scores_en_cijfers_groep.html"));
}

TEST_F(GoldenPages, ResultatenWithGradesOnlyOfOnePupil)
{
    FakeScoreWindow window(annaAdministration(), annaPupils());
    // The walk test in report_pages_test.cpp passes (false, true) and its page holds the score
    // labels, so this call with (true, false) shows grades without scores.
    reports::PrintScoreOverzicht(window, true, false);
    EXPECT_EQ(onlyPage(), golden("resultaten_alleen_cijfers_individueel.html"));
}

TEST_F(GoldenPages, ScorestrookjesOfAGroupWithTwoVersions)
{
    FakeScoreWindow window(biologyAdministration(), biologyPupils());
    reports::PrintScoreStrookjes(window);
    EXPECT_EQ(onlyPage(), golden("scorestrookjes_groep.html"));
}

TEST_F(GoldenPages, ScoresPerVraagOfAnImportedTestWithTwoVersions)
{
    ScoreAdministration administration = biologyAdministration();
    // The fixture's test ID is swapped for the imported one, so the versions are read from the
    // open databank.
    administration.testID = importBiology();
    // The fixture's answer key is the one the database gives the window.
    QString key;
    ASSERT_EQ(mr::GetToetsDefinitie(administration.testID, key), 0);
    // The golden page is only valid if the databank and the fixture agree on the answer key.
    ASSERT_EQ(key, mr::formatAnswerKey(administration.answerKey));

    FakeScoreWindow window(administration, biologyPupils());
    reports::PrintScoresPerVraag(window);
    EXPECT_EQ(onlyPage(), golden("scores_per_vraag_versies.html"));
}

TEST_F(GoldenPages, ScoresPerVraagOfATestWithoutVersions)
{
    // Nothing is read from the database for a test without versions (none is open here).
    FakeScoreWindow window(arithmeticAdministration(), arithmeticPupils());
    // The fixture's only version name is "<geen versies>", so this report reads nothing from a
    // databank.
    reports::PrintScoresPerVraag(window);
    EXPECT_EQ(onlyPage(), golden("scores_per_vraag_zonder_versies.html"));
}

TEST_F(GoldenPages, TweedeCorrectieOfAGroup)
{
    FakeScoreWindow window(arithmeticAdministration(), arithmeticPupils());
    reports::PrintTweedeCorrectie(window);
    EXPECT_EQ(onlyPage(), golden("tweede_correctie_groep.html"));
}

TEST_F(GoldenPages, GradeTableOfThreeGradingLines)
{
    reports::GradeTableValues values;
    values.name = QStringLiteral("Toets H4");
    values.maximum = 12;
    values.lowestGrade = 1;
    values.highestGrade = 10;
    values.lowestScoreA = 0;
    values.highestScoreA = 10;
    values.lowestScoreC = 2;
    values.highestScoreC = 12;
    // This page is shown without a score window; show() writes the single page file that onlyPage
    // reads.
    reports::GradeTablePage(values).show();
    EXPECT_EQ(onlyPage(), golden("berekening_toets_h4.html"));
}

} // namespace
