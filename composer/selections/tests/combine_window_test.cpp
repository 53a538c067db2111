/*
 * Drives the window that combines two selections, on a bank of ten questions and the selections A
 * and B built in SetUp. The combine helper chooses both sources, clicks an operation, types a name
 * and makes the selection, then reads the result as the last entry of Selections. The tests check
 * the results and descriptions of union, intersection and difference, and which operations the
 * source "Alle vragen" leaves. They also check when the command is enabled, the refusal of an
 * empty result and the name the window proposes.
 */
#include "composer/selections/frm_bekijk_selectie.h"
#include "composer/selections/frm_nieuwe_selectie_samenstellen.h"
#include "composer/selections/frm_selectie_overzicht.h"
#include "selection_window_fixture.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

using zv::FrmNieuweSelectieSamenstellen;

class CombineWindowTest : public zvtest::SelectionWindowTest {
protected:
    void SetUp() override
    {
        SelectionWindowTest::SetUp();
        ids = questions(10);
        // A: questions 7, 3, 9; B: questions 4, 3 (of the bank's numbering).
        a = selection("A", {ids[6], ids[2], ids[8]});
        b = selection("B", {ids[3], ids[2]});
    }

    FrmNieuweSelectieSamenstellen* openCombine() { return open<FrmNieuweSelectieSamenstellen>(); }

    static QRadioButton* op(QWidget* w, const char* name) { return control<QRadioButton>(w, name); }

    // Combines the two named selections and returns the questions of the result.
    QList<qint32> combine(const QString& first, const char* operation, const QString& second, const QString& name)
    {
        auto* w = openCombine();
        choose(control(w, "cmbBronSelectie1"), first);
        choose(control(w, "cmbBronSelectie2"), second);
        op(w, operation)->click();
        auto* nameBox = control<QLineEdit>(w, "txtSelectieNaam");
        nameBox->clear();
        type(nameBox, name);
        click(w, "btMaakSelectie");
        EXPECT_FALSE(find<FrmNieuweSelectieSamenstellen>()) << "the window closes after a selection was made";
        // The new selection is read as the last one, so this relies on it being appended.
        return zv::Selections.last().QuestionIDs;
    }

    QList<qint32> ids;
    int a = 0, b = 0;
};

TEST_F(CombineWindowTest, KnownSetsGiveUnionIntersectionAndDifference)
{
    // A = {7, 3, 9} and B = {4, 3} give the union in the bank's order, 3, 4, 7, 9, not in A's
    // order.
    EXPECT_EQ(combine("A", "optOR", "B", "Samen"), (QList<qint32>{ids[2], ids[3], ids[6], ids[8]}));
    EXPECT_EQ(zv::Selections.last().Description, "Vragen uit <sel1> en vragen uit <sel2>.");
    EXPECT_EQ(zv::Selections.last().Count, 4);
    ASSERT_TRUE(find<zv::FrmBekijkSelectie>());
    // Making a selection opens the viewer on it, captioned with its name.
    EXPECT_EQ(find<zv::FrmBekijkSelectie>()->caption(), "Bekijk Selectie - Samen");

    EXPECT_EQ(combine("A", "optAND", "B", "Beide"), QList<qint32>{ids[2]});
    EXPECT_EQ(zv::Selections.last().Description, "Vragen uit <sel1> die ook voorkomen in <sel2>.");
    EXPECT_EQ(combine("A", "optDIFF", "B", "Zonder"), (QList<qint32>{ids[6], ids[8]}));
    EXPECT_EQ(zv::Selections.last().Description, "Vragen uit <sel1> die niet voorkomen in <sel2>.");
    // The sources are read, not changed.
    EXPECT_EQ(zv::Selections[a].QuestionIDs, (QList<qint32>{ids[6], ids[2], ids[8]}));
    EXPECT_EQ(zv::Selections[b].QuestionIDs, (QList<qint32>{ids[3], ids[2]}));
}

TEST_F(CombineWindowTest, AllQuestionsAsBOffersNothingAndAsAOnlyTheDifference)
{
    auto* w = openCombine();
    EXPECT_EQ(w->caption(), "Nieuwe selectie - Samenstellen");
    EXPECT_EQ(control<QLineEdit>(w, "txtSelectieNaam")->text(), "Selectie 1");
    EXPECT_EQ(control<QLineEdit>(w, "txtSelectieNaam")->maxLength(), 20);
    choose(control(w, "cmbBronSelectie1"), "A");
    op(w, "optOR")->click();
    // With every question as the second source, no operation is left.
    choose(control(w, "cmbBronSelectie2"), "Alle vragen");
    for (const char* name : {"optOR", "optAND", "optDIFF"}) {
        EXPECT_FALSE(op(w, name)->isEnabled()) << name;
        EXPECT_FALSE(op(w, name)->isChecked()) << name; // cleared as well
    }
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));

    choose(control(w, "cmbBronSelectie1"), "Alle vragen");
    choose(control(w, "cmbBronSelectie2"), "B");
    EXPECT_FALSE(op(w, "optOR")->isEnabled());
    EXPECT_FALSE(op(w, "optAND")->isEnabled());
    // With every question as the first source, only the difference is left: all ten questions less
    // B's 4 and 3 leave eight.
    EXPECT_TRUE(op(w, "optDIFF")->isEnabled());
    op(w, "optDIFF")->click();
    click(w, "btMaakSelectie");
    QList<qint32> rest = ids;
    rest.removeOne(ids[3]);
    rest.removeOne(ids[2]);
    EXPECT_EQ(zv::Selections.last().QuestionIDs, rest); // in the order of all questions
}

TEST_F(CombineWindowTest, TheSameSelectionTwiceNamesInUseAndNoOperationKeepTheCommandDisabled)
{
    auto* w = openCombine();
    choose(control(w, "cmbBronSelectie1"), "A");
    choose(control(w, "cmbBronSelectie2"), "B");
    EXPECT_FALSE(enabled(w, "btMaakSelectie")); // no operation chosen
    op(w, "optAND")->click();
    EXPECT_TRUE(enabled(w, "btMaakSelectie"));
    // The same selection on both sides disables the command again.
    choose(control(w, "cmbBronSelectie2"), "A");
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    choose(control(w, "cmbBronSelectie2"), "B");
    auto* name = control<QLineEdit>(w, "txtSelectieNaam");
    name->clear();
    // " a " counts as A's name, which is taken, so neither surrounding spaces nor case make a name
    // new.
    type(name, " a ");
    EXPECT_FALSE(enabled(w, "btMaakSelectie"));
    name->clear();
    EXPECT_TRUE(enabled(w, "btMaakSelectie")); // an empty name while no selection has one
}

TEST_F(CombineWindowTest, AnEmptyResultIsRefusedAndTheWindowKeepsItsChoices)
{
    selection("C", {ids[0]});
    auto* w = openCombine();
    choose(control(w, "cmbBronSelectie1"), "A");
    // C holds only question 1, which is not in A, so the intersection is empty.
    choose(control(w, "cmbBronSelectie2"), "C");
    op(w, "optAND")->click();
    // The message is expected before the click, since it shows during the click.
    expect("Selectie", 1, "Selectie Samenstellen", plat::Buttons::Ok, plat::Icon::Information);
    click(w, "btMaakSelectie");
    // No selection is stored for the empty result.
    EXPECT_EQ(zv::Selections.size(), 4);
    ASSERT_EQ(find<FrmNieuweSelectieSamenstellen>(), w);
    EXPECT_TRUE(op(w, "optAND")->isChecked());
    EXPECT_EQ(chosenText(control(w, "cmbBronSelectie1")), "A");
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(CombineWindowTest, ANameTakenMeanwhileIsReplacedAtTheNextActivation)
{
    auto* w = openCombine();
    EXPECT_EQ(control<QLineEdit>(w, "txtSelectieNaam")->text(), "Selectie 1");
    // A selection named "selectie 1", stored meanwhile, takes the proposed name regardless of
    // case. The next activation then proposes the next free number.
    selection("selectie 1", {ids[0]});
    comeBack(w);
    EXPECT_EQ(control<QLineEdit>(w, "txtSelectieNaam")->text(), "Selectie 2");
}

TEST_F(CombineWindowTest, ANameTypedWithADeadKeyGetsItsAccent)
{
    auto* w = openCombine();
    auto* name = control<QLineEdit>(w, "txtSelectieNaam");
    name->clear();
    // A double quote typed as a dead key, followed by e, gives ë.
    type(name, "\"een");
    EXPECT_EQ(name->text(), "ëen");
}

TEST_F(CombineWindowTest, ASelectionRenamedAllVragenIsNoSelectionOfAllQuestions)
{
    zv::Selections[b].Name = "alle vragen"; // a rename in the overview
    auto* w = openCombine();
    choose(control(w, "cmbBronSelectie1"), "A");
    auto& second = list(control(w, "cmbBronSelectie2"));
    // B is picked by its data index, not by name. Though named like the all-questions entry, it
    // stays an ordinary selection: the operations stay enabled and A ∩ B is question 3.
    second.setCurrentRow(second.findData(b));
    EXPECT_TRUE(op(w, "optOR")->isEnabled());
    op(w, "optAND")->click();
    click(w, "btMaakSelectie");
    EXPECT_EQ(zv::Selections.last().QuestionIDs, QList<qint32>{ids[2]});
}

} // namespace
