// ZV as its main assembles it: the selection windows registered beside the shell, opened from the main window's menu,
// and a search under way when the main window closes.
#include "common/shared_windows.h"
#include "common/window_helpers.h"
#include "composer/selections/frm_nieuwe_selectie_def.h"
#include "composer/selections/matcher.h"
#include "composer/selections/selection_windows.h"
#include "composer/shell/tests/zv_fixture.h"
#include "composer/store/caches.h"
#include "composer/store/question_store.h"
#include "platform/widgets/lists.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace zv::test {
namespace {

// Each test starts from a main window on a new bank, with the shared windows and the selection
// windows registered.
class SelectionMenuTest : public ZvTest {
protected:
    void SetUp() override
    {
        ZvTest::SetUp();
        // As ZV's main registers them.
        common::registerSharedWindows();
        // Default services are registered here; these tests open windows and run a search but
        // write no page.
        registerSelectionWindows({});
        bank = newBank();
        // An empty path means no bank was made; the fatal failure in SetUp keeps the test body
        // from running.
        ASSERT_FALSE(bank.isEmpty());
        window = startWith(bank);
    }

    // Triggers a menu item as the user would. It fails when the item is missing or disabled, since
    // an item whose window is not registered stays disabled. The events are pumped so the window
    // is open before the caller checks it.
    void click(const QString& item)
    {
        QAction* action = window->menuAction(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
        plat::pumpEvents();
    }

    QString bank;
    FrmZV* window = nullptr;
};

TEST_F(SelectionMenuTest, TheSelectionMenuOpensEachOfItsWindows)
{
    // Refreshes which menu items are enabled, as click() requires each one to be enabled.
    window->updateWindowCommands();
    const QList<QPair<QString, QString>> items{{"menuDefinitie", "frmNieuweSelectieDef"},
                                               {"menuHandmatig", "frmNieuweSelectieHand"},
                                               {"menuSamenstellen", "frmNieuweSelectieSamenstellen"},
                                               {"menuSelectieOverzicht", "frmSelectieOverzicht"}};
    // After each click the form must be loaded and its MDI subwindow must be the active one.
    for (const auto& [item, form] : items) {
        click(item);
        EXPECT_TRUE(common::IsFormLoaded(form)) << form.toStdString();
        EXPECT_EQ(window->mdiArea()->activeSubWindow(), plat::findWindow(form)->subWindow()) << form.toStdString();
    }
}

TEST_F(SelectionMenuTest, ClosingTheMainWindowDuringASearchEndsItCleanly)
{
    {
        // Three hundred open questions, each holding the word "kat", under topic 1 and group 1,
        // saved in one committed transaction so the search has rows to work through.
        plat::dao::Transaction tx(CurrentDatabase());
        for (int i = 0; i < 300; ++i) {
            Question q;
            q.QuestionText = QStringLiteral("kat %1").arg(i);
            q.Items = {{QStringLiteral("ja"), true}};
            q.Open = true;
            q.Topics = {1};
            q.Groups = {{1, 1}};
            ASSERT_EQ(SaveQuestion(q, true), 0);
        }
        ASSERT_EQ(tx.commit(), 0);
    }
    window->updateWindowCommands();
    click("menuDefinitie");
    auto* criteria = qobject_cast<FrmNieuweSelectieDef*>(plat::findWindow("frmNieuweSelectieDef"));
    ASSERT_TRUE(criteria);
    criteria->VoegWoordToe("kat");
    auto* source = plat::ItemList::of(criteria->findChild<QComboBox*>("cmbBronSelectie"));
    // Chooses the source entry whose data is 0.
    source->setCurrentRow(source->findData(0));
    auto* make = criteria->findChild<QPushButton*>("btMaakSelectie");
    ASSERT_TRUE(make->isEnabled());

    // The zero-delay timer can only fire once the event loop runs again, which happens inside the
    // click while the search is going. It records whether the search is running and then closes
    // the main window in the middle of it.
    bool duringSearch = false;
    QTimer::singleShot(0, window, [&] {
        duringSearch = searchRunning();
        window->close();
    });
    make->click();
    plat::pumpEvents();

    EXPECT_TRUE(duringSearch);
    // The close went through the exit routine exactly once, and the search stopped with one entry
    // in Selections and neither its result window nor the progress window left open.
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(searchRunning());
    EXPECT_EQ(Selections.size(), 1);
    EXPECT_FALSE(common::IsFormLoaded("frmBekijkSelectie"));
    EXPECT_FALSE(common::IsFormLoaded("frmProgress"));
    // The exit routine closed the bank; nothing of the search holds the file.
    plat::dao::Database after;
    EXPECT_EQ(after.open(bank), 0);
    // The write succeeds only when the reopened bank accepts changes.
    EXPECT_EQ(after.executeSql("DELETE FROM Questions"), 0);
}

} // namespace
} // namespace zv::test
