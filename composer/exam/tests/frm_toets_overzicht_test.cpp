// The design list: its buttons by whether a design has versions, the way to the editor and to the versions
// window, and deleting a design.
#include "composer/exam/frm_toets_exemplaren.h"
#include "composer/exam/frm_toets_ontwerp.h"
#include "composer/exam/frm_toets_overzicht.h"
#include "exam_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using zv::FrmToetsOverzicht;

// Fixture for the design list tests. Its helpers report btInhoud, btVersies and btVerwijderen as a
// string of 1s and 0s in that order, read the title box and choose a design by its name.
class OverzichtTest : public examtest::ExamTest {
protected:
    static QString buttons(FrmToetsOverzicht* w)
    {
        QString s;
        for (const char* name : {"btInhoud", "btVersies", "btVerwijderen"})
            s += child<QPushButton>(w, name)->isEnabled() ? '1' : '0';
        return s;
    }
    static QString title(FrmToetsOverzicht* w) { return child<QPlainTextEdit>(w, "txtTitel")->toPlainText(); }
    static void choose(FrmToetsOverzicht* w, const QString& name)
    {
        // findText gives the position of the entry with that name. The change of current row is
        // what makes the window show that design's title and buttons.
        w->list()->setCurrentRow(w->list()->findText(name));
    }
    static void click(FrmToetsOverzicht* w, const char* name) { child<QPushButton>(w, name)->click(); }
};

// With no designs the list is empty, all three buttons are off, and the title box cannot be
// edited.
TEST_F(OverzichtTest, WithoutDesignsTheListIsEmptyAndEveryButtonDisabled)
{
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    EXPECT_EQ(w->caption(), "Overzicht toetsen");
    EXPECT_EQ(w->list()->count(), 0);
    EXPECT_EQ(buttons(w), "000");
    EXPECT_TRUE(child<QPlainTextEdit>(w, "txtTitel")->isReadOnly());
}

// The list opens on its first entry. A design with versions allows only Versies ("010"); one
// without versions allows all three.
TEST_F(OverzichtTest, TheFirstDesignIsChosenAndOnlyADesignWithoutVersionsMayBeChanged)
{
    const qint32 q = closed("vraag");
    design("Zonder", {{q, false}}, "Titel zonder");
    const zv::TestDef with = design("Met versies", {{q, false}}, "Titel met");
    version(with.TestID, QString("[%1,1,2,3]").arg(q));
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    EXPECT_EQ(texts(w->list()), QStringList({"Met versies", "Zonder"}));
    EXPECT_EQ(w->list()->currentRow(), 0);
    EXPECT_EQ(title(w), "Titel met");
    EXPECT_EQ(buttons(w), "010");
    choose(w, "Zonder");
    EXPECT_EQ(title(w), "Titel zonder");
    EXPECT_EQ(buttons(w), "111");
}

// Inhoud opens the editor in edit mode on the chosen design, with its mark loaded.
TEST_F(OverzichtTest, InhoudOpensTheDesignInTheEditor)
{
    const qint32 q = closed("vraag");
    const zv::TestDef d = design("Proefwerk", {{q, true}});
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    click(w, "btInhoud");
    auto* editor = qobject_cast<zv::FrmToetsOntwerp*>(plat::findWindow("frmToetsOntwerp"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->editMode());
    EXPECT_EQ(editor->design().TestID, d.TestID);
    EXPECT_EQ(editor->caption(), "Bewerk Toets - Inhoud Proefwerk");
    EXPECT_TRUE(editor->rowFixed(1));
}

// Versions are checked again at the click. The version added after the list opened makes Inhoud
// show an information message, leaves the editor closed and turns the buttons to "010".
TEST_F(OverzichtTest, InhoudRefusesADesignThatGotVersionsSinceItWasChosen)
{
    const qint32 q = closed("vraag");
    const zv::TestDef d = design("Proefwerk", {{q, false}});
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    EXPECT_EQ(buttons(w), "111");
    version(d.TestID, QString("[%1,1,2,3]").arg(q));
    dialogs.expectMessage("Van dit toetsontwerp zijn al versies gemaakt; het kan niet meer worden gewijzigd.")
        .icon(plat::Icon::Information);
    click(w, "btInhoud");
    EXPECT_FALSE(loaded("frmToetsOntwerp"));
    EXPECT_EQ(buttons(w), "010");
}

// Versies opens the versions window with the same design chosen there and its two versions listed.
TEST_F(OverzichtTest, VersiesOpensTheVersionsWindowOnTheSameDesign)
{
    const qint32 q = closed("vraag");
    design("Aap", {{q, false}});
    const zv::TestDef noot = design("Noot", {{q, false}});
    design("Mies", {{q, false}});
    version(noot.TestID, QString("[%1,2,1,3]").arg(q));
    version(noot.TestID, QString("[%1,3,1,2]").arg(q));
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    choose(w, "Noot");
    click(w, "btVersies");
    auto* versions = qobject_cast<zv::FrmToetsExemplaren*>(plat::findWindow("frmToetsExemplaren"));
    ASSERT_NE(versions, nullptr);
    EXPECT_EQ(versions->designList()->text(versions->designList()->currentRow()), "Noot");
    EXPECT_EQ(versions->design().TestID, noot.TestID);
    EXPECT_EQ(versions->versionList()->count(), 2);

    // Once open, it is handed the next design as well.
    choose(w, "Mies");
    click(w, "btVersies");
    // The window that is already open switches to Mies, which has no versions.
    EXPECT_EQ(versions->designList()->text(versions->designList()->currentRow()), "Mies");
    EXPECT_EQ(versions->versionList()->count(), 0);
}

// A click below the last entry clears the choice, leaving no current row, an empty title and every
// button off.
TEST_F(OverzichtTest, AClickOnTheEmptyPartOfTheListLeavesNoDesignAndDisablesEverything)
{
    const qint32 q = closed("vraag");
    design("Aap", {{q, false}}, "Titel aap");
    design("Noot", {{q, false}}, "Titel noot");
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    EXPECT_EQ(title(w), "Titel aap");
    EXPECT_EQ(buttons(w), "111");

    auto* list = child<QListWidget>(w, "lstToetsen");
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    // Two item heights below the last entry's bottom, still inside the viewport as the assertions
    // require, there is no item.
    const QPoint empty(last.center().x(), last.bottom() + 2 * last.height());
    ASSERT_TRUE(list->viewport()->rect().contains(empty));
    ASSERT_EQ(list->itemAt(empty), nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
    plat::pumpEvents();
    EXPECT_EQ(w->list()->currentRow(), -1);
    EXPECT_EQ(title(w), "");
    EXPECT_EQ(buttons(w), "000");

    // A click on an entry chooses it again.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(title(w), "Titel noot");
    EXPECT_EQ(buttons(w), "111");
}

// Deleting asks a yes/no question first. Answering no keeps both entries but still turns the
// buttons off until an entry is clicked.
TEST_F(OverzichtTest, DeletingAsksFirstAndNoKeepsTheDesignWithTheButtonsOff)
{
    const qint32 q = closed("vraag");
    design("Aap", {{q, false}}, "Titel aap");
    const zv::TestDef noot = design("Noot", {{q, false}}, "Titel noot");
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    choose(w, "Noot");

    dialogs.expectMessage(common::messageText("Toets", 2))
        .title("Zolvano")
        .buttons(plat::Buttons::YesNo)
        .icon(plat::Icon::Question)
        .answer(plat::Answer::No);
    click(w, "btVerwijderen");
    EXPECT_EQ(texts(w->list()), QStringList({"Aap", "Noot"}));
    EXPECT_EQ(buttons(w), "000");
    // A click on the entry that is still chosen brings them back.
    auto* list = child<QListWidget>(w, "lstToetsen");
    // The signal is emitted by hand for the entry that is still current; receiving it restores the
    // buttons.
    emit list->itemClicked(list->item(w->list()->currentRow()));
    EXPECT_EQ(buttons(w), "111");

    // Answering yes removes Noot from the list, the database and the cache, and leaves nothing
    // chosen.
    dialogs.expectMessage(common::messageText("Toets", 2)).answer(plat::Answer::Yes);
    click(w, "btVerwijderen");
    EXPECT_EQ(texts(w->list()), QStringList({"Aap"}));
    EXPECT_EQ(w->list()->currentRow(), -1);
    EXPECT_EQ(title(w), "");
    EXPECT_EQ(buttons(w), "000");
    // For an id that no longer exists, GetTestDef gives a definition with TestID 0.
    EXPECT_EQ(zv::GetTestDef(noot.TestID).TestID, 0);
    EXPECT_EQ(zv::TestDefCache.size(), 1);
}

// Deleting the only design leaves an empty list, no title and every button off.
TEST_F(OverzichtTest, DeletingTheOnlyDesignLeavesAnEmptyList)
{
    design("Enige", {{closed("vraag"), false}}, "Titel");
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    dialogs.expectMessage(common::messageText("Toets", 2)).answer(plat::Answer::Yes);
    click(w, "btVerwijderen");
    EXPECT_EQ(w->list()->count(), 0);
    EXPECT_EQ(title(w), "");
    EXPECT_EQ(buttons(w), "000");
    EXPECT_EQ(count("TestsDef"), 0);
}

TEST_F(OverzichtTest, AFailedDeleteIsReported)
{
    design("Enige", {{closed("vraag"), false}});
    FrmToetsOverzicht* w = show<FrmToetsOverzicht>();
    // A trigger that aborts every delete on TestsDef makes the deletion fail after it is
    // confirmed.
    exec("CREATE TRIGGER NoDelete BEFORE DELETE ON TestsDef BEGIN SELECT RAISE(ABORT, 'test'); END");
    dialogs.expectMessage(common::messageText("Toets", 2)).answer(plat::Answer::Yes);
    dialogs.expectMessage()
        .textContains("Het toetsontwerp kon niet worden verwijderd (fout ")
        .icon(plat::Icon::Critical);
    // Both messages are expected in order: first the question answered yes, then the critical
    // error. The entry and its row stay.
    click(w, "btVerwijderen");
    EXPECT_EQ(texts(w->list()), QStringList({"Enige"}));
    EXPECT_EQ(count("TestsDef"), 1);
}

} // namespace
