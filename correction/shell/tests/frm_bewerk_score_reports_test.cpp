// The score-entry window's reports, called through the main window's "Afdrukken" menu: the window hands the reports
// what it shows, the reports walk its pupils and leave it as it was, and an administration whose scores do not fit
// is refused.
#include "common/html_page.h"
#include "score_fixture.h"

#include <QDir>

namespace mr::test {
namespace {

class MrScoreReportsTest : public MrScoreTest {
protected:
    // The group of three on a test without versions: a closed question (B, 2 points) and an open one (at most 4).
    void recordAdministration()
    {
        addClass();
        addTest("Tafels", {{"B", false, 2}, {"", true, 4}}, 1);
        openNew();
        fixGroup("3A", "Tafels", 7, 10, 2024);
        showScoreTab();
        type(answer(0), "b");
        type(score(1), "3");
        pressOn(score(1), Qt::Key_PageDown);
        type(score(1), "1");
        pressOn(score(1), Qt::Key_PageUp);
    }
    static QString pageFolder() { return common::html::tempFolder(QStringLiteral("Merabel")); }
    static QStringList pages()
    {
        return QDir(pageFolder()).entryList({QStringLiteral("MR*.html")}, QDir::Files, QDir::Time | QDir::Reversed);
    }
    // The lines of the page the last report made.
    QStringList lastPage()
    {
        const QStringList files = pages();
        EXPECT_FALSE(files.isEmpty());
        return files.isEmpty() ? QStringList() : plat::test::pageLines(QDir(pageFolder()).filePath(files.last()));
    }
    void print(const QString& item)
    {
        const int before = int(pages().size());
        click(item);
        ASSERT_EQ(pages().size(), before + 1) << item.toStdString();
    }
};

TEST_F(MrScoreReportsTest, TheResultsShowEveryPupilsScoreAndGradeAndTheWindowStaysOnItsPupil)
{
    recordAdministration();
    ASSERT_EQ(label("lblScore"), "6/7");
    print("menuAfdrukkenScoreCijfersEnScores");
    const QStringList lines = lastPage();
    EXPECT_TRUE(lines.contains("      Anna&nbsp;"));
    EXPECT_TRUE(lines.contains("      6/7"));
    EXPECT_TRUE(lines.contains("      Bram&nbsp;"));
    EXPECT_TRUE(lines.contains("      2/7"));
    EXPECT_TRUE(lines.contains("      Cees&nbsp;"));
    EXPECT_TRUE(lines.contains("      1/7"));
    EXPECT_TRUE(lines.contains("      8,7")) << "Anna's grade under 0-7 onto 1-10";
    EXPECT_TRUE(lines.join('\n').contains("Resultaten toets 'Tafels' voor 3A"));
    // After the walk the window shows what it showed before.
    EXPECT_EQ(w<QComboBox>("cmbLeerlingen2")->currentText(), "Anna");
    EXPECT_EQ(label("lblScore"), "6/7");
    EXPECT_EQ(answer(0)->text(), "B");
    EXPECT_EQ(score(1)->text(), "3");
}

TEST_F(MrScoreReportsTest, EveryReportOfTheMenuWritesItsPage)
{
    recordAdministration();
    print("menuAfdrukkenScoreStrookjes");
    EXPECT_TRUE(lastPage().join('\n').contains("Scorestrookjes toets 'Tafels' voor 3A"));
    print("menuAfdrukkenWaardering");
    EXPECT_TRUE(lastPage().join('\n').contains("Cijferberekening toets 'Tafels' voor 3A"));
    print("menuAfdrukkenScoresPerVraag");
    print("menuAfdrukkenTweedeCorrectie");
    EXPECT_TRUE(lastPage().join('\n').contains("7 - 10 - 2024")) << "the date as the window shows it";
    print("menuAfdrukkenScoreCijfers");
    print("menuAfdrukkenScoreScores");
    dialogs.verifyAllAnswered();
}

TEST_F(MrScoreReportsTest, ScoresPerVraagShowsEachStoredTextAtItsOwnQuestion)
{
    addClass();
    addTestWithTwoVersions();
    // Texts stored with form feeds, the separator of the lists the report reads them from.
    exec("UPDATE ToetsVragen SET VraagTekst = 'Welke' || char(12) || 'breuken?', "
         "AntwoordTekst = '1/2' || char(12) || '2/4' || char(12) WHERE VraagNr = 1");
    openNew();
    fixGroup("3A", "Breuken");
    print("menuAfdrukkenScoresPerVraag");
    const QStringList lines = lastPage();
    // The text rows of each question's block: its question text and its answer text.
    auto texts = [&lines](int question) {
        const qsizetype title =
            lines.indexOf(QString("            <TD CLASS=\"vraagtitel\">Vraag %1</TD>").arg(question));
        return title < 0 ? QStringList() : QStringList({lines.value(title + 3), lines.value(title + 6)});
    };
    EXPECT_EQ(texts(1), QStringList({"            <TD CLASS=\"vraagtekst\">Welke breuken?</TD>",
                                     "            <TD CLASS=\"vraagantwoordtekst\">1/2 2/4 </TD>"}));
    EXPECT_EQ(texts(2), QStringList({"            <TD CLASS=\"vraagtekst\">Leg uit.</TD>",
                                     "            <TD CLASS=\"vraagantwoordtekst\"></TD>"}));
    EXPECT_TRUE(texts(3).isEmpty());
}

TEST_F(MrScoreReportsTest, AnAdministrationWhoseScoresDoNotFitIsNotPrinted)
{
    addClass();
    const qint32 test = addTest("Klein", {{"", true, 5}, {"", true, 5}});
    qint32 id = 0;
    ASSERT_EQ(SaveToetsing(groep, test, QDate(2024, 5, 6), 1, 10, 0, 10, 0, id), 0);
    ASSERT_EQ(SaveScores(id, QString("%1#0#,30000^,30000").arg(cees)), 0);
    openList();
    openStored(id);
    const int before = int(pages().size());
    expectMessage("De score van Cees is te groot om te verwerken (meer dan 32767 punten).", plat::Icon::Exclamation);
    click("menuAfdrukkenScoreCijfersEnScores");
    dialogs.verifyAllAnswered();
    EXPECT_EQ(pages().size(), before);
}

} // namespace
} // namespace mr::test
