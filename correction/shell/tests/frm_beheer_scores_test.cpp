// The administration list: its filters and heading, opening the score-entry window for a new or a stored
// administration, deleting one, and the windows it disables meanwhile.
#include "score_fixture.h"

#include <QListWidget>

namespace mr::test {
namespace {

// Fixture with two groups and five administrations, three group ones and two individual ones, so
// every filter has something to keep and something to drop.
class MrAdministrationListTest : public MrScoreTest {
protected:
    // Two groups; administrations of 3A (two tests), of 3B, and individual ones of Anna (3A) and of Dirk (3B).
    void SetUp() override
    {
        MrScoreTest::SetUp();
        addClass();
        groep3B = addGroup("3B");
        dirk = addPupil("Dirk", groep3B);
        tafels = addTest("Tafels", {{"A"}});
        breuken = addTest("Breuken", {{"B"}});
        groupTafels = administration(groep, tafels, QDate(2024, 3, 5), {anna, bram, cees});
        groupBreuken = administration(groep, breuken, QDate(2024, 4, 1), {anna, bram, cees});
        group3B = administration(groep3B, tafels, QDate(2024, 3, 6), {dirk});
        // Group 0 makes an administration individual: it belongs to no group and lists its one
        // pupil.
        annaAlone = administration(0, breuken, QDate(2024, 5, 17), {anna});
        dirkAlone = administration(0, tafels, QDate(2024, 6, 2), {dirk});
    }

    // Saves an administration and a score sheet with the same entry for each pupil, joined by "|".
    // Both store calls must return 0.
    qint32 administration(qint32 group, qint32 test, const QDate& date, const QList<qint32>& pupils)
    {
        qint32 id = 0;
        EXPECT_EQ(SaveToetsing(group, test, date, 1, 10, 0, 1, 0, id), 0);
        QStringList sheet;
        for (qint32 pupil : pupils)
            sheet << QString("%1#0#A,0").arg(pupil);
        EXPECT_EQ(SaveScores(id, sheet.join('|')), 0);
        return id;
    }

    QStringList texts(plat::ItemList* items)
    {
        QStringList out;
        for (int i = 0; i < items->count(); ++i)
            out << items->text(i);
        return out;
    }
    QList<qint64> ids(plat::ItemList* items)
    {
        QList<qint64> out;
        for (int i = 0; i < items->count(); ++i)
            out << items->itemData(i);
        return out;
    }
    QPushButton* listButton(const char* name) { return control<QPushButton>(list, name); }
    QString heading() { return control<QLabel>(list, "lblScores")->text(); }
    // Fails the test at once when the text is not in the list, naming the missing text.
    void chooseIn(plat::ItemList* items, const QString& text)
    {
        const int row = items->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        items->setCurrentRow(row);
    }
    // After any refill, no administration is current and both buttons that need one are disabled.
    void expectNothingChosen()
    {
        EXPECT_EQ(list->administrations()->currentRow(), -1);
        EXPECT_FALSE(listButton("btBewerk")->isEnabled());
        EXPECT_FALSE(listButton("btVerwijder")->isEnabled());
    }

    qint32 groep3B = 0, dirk = 0, tafels = 0, breuken = 0;
    qint32 groupTafels = 0, groupBreuken = 0, group3B = 0, annaAlone = 0, dirkAlone = 0;
};

TEST_F(MrAdministrationListTest, OnOpeningEveryAdministrationIsListedGroupOnesFirst)
{
    EXPECT_TRUE(mainWindow()->menuAction("menuBeheerScores")->isEnabled());
    openList();
    EXPECT_EQ(list->caption(), "Beheer scores");
    EXPECT_EQ(control<QGroupBox>(list, "frameScores")->title(), "Bestaande scores");
    EXPECT_EQ(texts(list->groups()), (QStringList{"<alle groepen>", "3A", "3B"}));
    EXPECT_EQ(list->groups()->currentRow(), 0);
    EXPECT_EQ(texts(list->pupils()),
              (QStringList{"<alle leerlingen>", "Anna  (3A)", "Bram  (3A)", "Cees  (3A)", "Dirk  (3B)"}));
    EXPECT_EQ(list->pupils()->currentRow(), 0);
    // The expected order puts the three group administrations before the two individual ones.
    EXPECT_EQ(ids(list->administrations()), (QList<qint64>{groupBreuken, groupTafels, group3B, annaAlone, dirkAlone}));
    // Dates show as day-month-two-digit year without leading zeros: 2024-03-05 reads 5-3-24.
    EXPECT_EQ(texts(list->administrations()),
              (QStringList{"Breuken (3A, 1-4-24)", "Tafels (3A, 5-3-24)", "Tafels (3B, 6-3-24)",
                           "Breuken (Anna, 17-5-24)", "Tafels (Dirk, 2-6-24)"}));
    EXPECT_EQ(heading(), "Alle gescoorde toetsen");
    expectNothingChosen();
    // Each caption holds exactly one "&", so each button has its own access key.
    for (const char* name : {"btNieuw", "btBewerk", "btVerwijder", "btSluiten"})
        EXPECT_EQ(listButton(name)->text().count('&'), 1) << name;
    // Choosing any row enables both buttons that need a choice.
    list->administrations()->setCurrentRow(2);
    EXPECT_TRUE(listButton("btBewerk")->isEnabled());
    EXPECT_TRUE(listButton("btVerwijder")->isEnabled());
}

TEST_F(MrAdministrationListTest, TheFiltersNarrowTheListAndTheHeadingTellsThem)
{
    openList();
    // Choosing a group refills the pupil list with that group's pupils, without the group suffix,
    // headed "<hele groep>".
    chooseIn(list->groups(), "3A");
    EXPECT_EQ(texts(list->pupils()), (QStringList{"<hele groep>", "Anna", "Bram", "Cees"}));
    EXPECT_EQ(list->pupils()->currentRow(), 0);
    EXPECT_EQ(ids(list->administrations()), (QList<qint64>{groupBreuken, groupTafels}))
        << "the group's own, not its pupils' individual ones";
    EXPECT_EQ(heading(), "Gescoorde toetsen van 3A");

    chooseIn(list->pupils(), "Anna");
    // Anna's filter adds her individual administration to her group's; the expected order keeps
    // both Breuken entries before Tafels.
    EXPECT_EQ(ids(list->administrations()), (QList<qint64>{groupBreuken, annaAlone, groupTafels}));
    EXPECT_EQ(heading(), "Gescoorde toetsen van Anna  (3A)");
    expectNothingChosen();

    // Back on all groups, the pupil list again holds all four pupils with their group suffix plus
    // "<alle leerlingen>", five rows.
    chooseIn(list->groups(), "<alle groepen>");
    EXPECT_EQ(list->pupils()->text(0), "<alle leerlingen>");
    EXPECT_EQ(list->pupils()->count(), 5);
    chooseIn(list->pupils(), "Dirk  (3B)");
    // Dirk's group administration and his individual one, with nothing of 3A.
    EXPECT_EQ(ids(list->administrations()), (QList<qint64>{group3B, dirkAlone}));
    EXPECT_EQ(heading(), "Gescoorde toetsen van Dirk  (3B)");
}

TEST_F(MrAdministrationListTest, DeletingAsksFirstAndTakesTheAnswersAlong)
{
    openList();
    list->administrations()->setCurrentRow(list->administrations()->findData(groupTafels));
    const QString question = "Weet u zeker dat u deze score wilt verwijderen?";
    // The first click is answered No: all five rows stay, and the current row stays 1, where
    // groupTafels sits.
    expectQuestion(question, plat::Answer::No);
    listButton("btVerwijder")->click();
    EXPECT_EQ(list->administrations()->count(), 5);
    EXPECT_EQ(list->administrations()->currentRow(), 1) << "No changes nothing";

    expectQuestion(question, plat::Answer::Yes);
    listButton("btVerwijder")->click();
    // Every expected question must have been asked and answered by now.
    dialogs.verifyAllAnswered();
    EXPECT_EQ(list->administrations()->findData(groupTafels), -1);
    EXPECT_EQ(list->administrations()->count(), 4);
    // The deleted administration's rows are gone from the Scores table, while the other
    // administration keeps its three.
    EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Scores WHERE ToetsingID = %1").arg(groupTafels)), "0");
    EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM Scores WHERE ToetsingID = %1").arg(groupBreuken)), "3");
    expectNothingChosen();
}

TEST_F(MrAdministrationListTest, BewerkScoreAndADoubleClickOpenTheChosenAdministration)
{
    openList();
    // A double click where nothing is chosen does nothing.
    list->lstToetsingen_DblClick();
    EXPECT_FALSE(plat::IsFormLoaded("frmBewerkScore"));

    chooseIn(list->groups(), "3A");
    chooseIn(list->pupils(), "Anna");
    list->administrations()->setCurrentRow(list->administrations()->findData(annaAlone));
    list->lstToetsingen_DblClick();
    settle();
    window = plat::form<FrmBewerkScore>("frmBewerkScore");
    EXPECT_EQ(window->toetsingID(), annaAlone);
    // Opening an individual administration checks the individual option and selects Anna in both
    // pupil boxes, the test and the stored answer.
    EXPECT_TRUE(w<QRadioButton>("optIndividueel")->isChecked());
    EXPECT_EQ(w<QComboBox>("cmbLeerlingen")->currentText(), "Anna  (3A)");
    EXPECT_EQ(w<QComboBox>("cmbLeerlingen2")->currentText(), "Anna  (3A)");
    EXPECT_EQ(w<QComboBox>("cmbToetsen")->currentText(), "Breuken");
    EXPECT_EQ(answer(0)->text(), "A");
    // Breuken was added with the key {{"B"}} and the stored answer is A, so the score reads 0 of
    // 1.
    EXPECT_EQ(label("lblScore"), "0/1");
}

TEST_F(MrAdministrationListTest, WhileAScoreIsEnteredEveryOtherWindowButTheMainWindowIsDisabled)
{
    // The options window is opened first, so the test can watch a window outside the score pair
    // being disabled.
    plat::showWindow("frmOpties");
    settle();
    openList();
    openNew();
    EXPECT_FALSE(list->outerWindow()->isEnabled());
    EXPECT_FALSE(plat::findWindow("frmOpties")->outerWindow()->isEnabled());
    EXPECT_TRUE(window->outerWindow()->isEnabled());
    EXPECT_TRUE(mainWindow()->isEnabled());
    EXPECT_TRUE(mainWindow()->menuAction("menuOpties")->isEnabled()) << "the main window's menus stay usable";

    fixGroup("3B", "Breuken");
    showScoreTab();
    type(answer(0), "b");
    expectMessage("De score is bewaard.", plat::Icon::Information);
    // Saving answers the expected information message; the new administration's ID is read after
    // it.
    button("btBewaren")->click();
    const qint32 saved = window->toetsingID();
    // Annuleren closes the entry window, and after settle() the other windows are enabled again.
    button("btAnnuleren")->click();
    settle();
    EXPECT_TRUE(list->outerWindow()->isEnabled());
    EXPECT_TRUE(plat::findWindow("frmOpties")->outerWindow()->isEnabled());
    // The list shows the new administration once it is active again.
    mainWindow()->mdiArea()->setActiveSubWindow(list->subWindow());
    settle();
    // The saved administration appears in the list, and the refill leaves nothing chosen.
    EXPECT_GE(list->administrations()->findData(saved), 0);
    expectNothingChosen();
}

} // namespace
} // namespace mr::test
