/*
 * Tests the progress window and ProgressRun. common::progressWindow loads the window when it is
 * needed, so a step after the window was closed loads it again. The window is top-level, not a
 * child of the main window. The program counts as busy while it is loaded, whoever drives it.
 * ProgressRun ties a loop to an owner window: step returns false once the owner is gone, and the
 * run unloads the progress window when it ends.
 */
#include "common/frm_progress.h"
#include "window_fixture.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using common::FrmProgress;

namespace {

class ProgressWindow : public common::test::SharedWindowTest {};

// A child window that owns a long loop.
class LoopOwner : public plat::Form {
public:
    LoopOwner() : plat::Form(QStringLiteral("frmOwner")) {}
};

} // namespace

TEST_F(ProgressWindow, LoadsCentredOnTheScreenAtZero)
{
    FrmProgress* w = common::progressWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(plat::IsFormLoaded("FRMPROGRESS"));
    EXPECT_EQ(w->subWindow(), nullptr); // a window of its own, not a child of the main window
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // A fresh window starts at 0 with an empty message, and its bar box is 297 pixels wide.
    EXPECT_EQ(w->caption(), "Progress");
    EXPECT_EQ(w->messageText(), "");
    EXPECT_EQ(w->percentageText(), "0 %");
    EXPECT_EQ(w->barWidth(), 0);
    EXPECT_EQ(w->boxWidth(), 297);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect g = w->geometryTwips();
    EXPECT_EQ(g.size(), QSize(4740, 990));
    // Centred on the primary screen in twips, at 15 per pixel: a 1920-pixel-wide screen gives a
    // left edge of (28800 - 4740) / 2 = 12030.
    EXPECT_EQ(g.left(), (screen.width() * 15 - 4740) / 2);
    EXPECT_EQ(g.top(), (screen.height() * 15 - 990) / 2);

    w->SetTitle("Zoeken");
    w->SetMessage("Vragen & antwoorden");
    w->showAndRaise();
    EXPECT_EQ(w->caption(), "Zoeken");
    EXPECT_EQ(w->messageText(), "Vragen & antwoorden");
    EXPECT_FALSE(w->isModal());
}

TEST_F(ProgressWindow, PercentageAndBar)
{
    struct Case {
        double value;
        std::optional<double> total;
        const char* label;
        int percent;
    };
    // The percentage is value / total * 100, cut to a whole number and held to 0..100. The bar is
    // that share of 297 pixels, rounded: 2 of 3 gives 66 and a bar of qRound(0.66 * 297) = 196.
    const Case cases[] = {
        {2, 3, "66 %", 66}, // cut, not rounded
        {1, 3, "33 %", 33},
        {5, std::nullopt, "5 %", 5}, // no total: the value is the percentage
        {250, std::nullopt, "100 %", 100},
        {-3, std::nullopt, "0 %", 0},
        {7, 7, "100 %", 100},
        {9, 0, "9 %", 9}, // a total of 0 or less counts as none: no division by zero
        {12, -4, "12 %", 12},
        {99.9, std::nullopt, "99 %", 99},
    };
    FrmProgress* w = common::progressWindow();
    for (const Case& c : cases) {
        w->SetProgress(c.value, c.total);
        EXPECT_EQ(w->percentageText(), c.label) << c.value;
        EXPECT_EQ(w->barWidth(), qRound(c.percent / 100.0 * 297)) << c.value;
    }
}

TEST_F(ProgressWindow, EveryStepLetsEventsRunEvenWithoutAChange)
{
    FrmProgress* w = common::progressWindow();
    w->SetProgress(40);
    bool ran = false;
    // A zero timer fires only if SetProgress runs pending events, so ran shows that an unchanged
    // percentage still pumps them.
    QTimer::singleShot(0, [&] { ran = true; });
    w->SetProgress(40.5); // the same whole percentage
    EXPECT_TRUE(ran);
    EXPECT_EQ(w->percentageText(), "40 %");
}

TEST_F(ProgressWindow, QuitUnloadsAndTheNextUseStartsAfresh)
{
    FrmProgress* w = common::progressWindow();
    w->SetTitle("Zoeken");
    w->SetProgress(70);
    // After Quit the next progressWindow call builds a fresh window with the default caption, 0 %
    // and an empty bar.
    w->Quit();
    EXPECT_FALSE(plat::IsFormLoaded("frmProgress"));
    plat::pumpEvents();
    FrmProgress* again = common::progressWindow();
    EXPECT_EQ(again->caption(), "Progress");
    EXPECT_EQ(again->percentageText(), "0 %");
    EXPECT_EQ(again->barWidth(), 0);
}

TEST_F(ProgressWindow, TheProgramIsBusyWhileTheWindowIsLoadedWhoeverDrivesIt)
{
    // A loop that drives the window itself, without a ProgressRun.
    EXPECT_FALSE(plat::isBusy());
    FrmProgress* w = common::progressWindow();
    w->SetTitle("Pagina schrijven");
    w->showAndRaise();
    QList<bool> busyInEvents;
    for (int i = 1; i <= 3; ++i) {
        // Each zero timer runs during the following SetProgress, as a user command would, and
        // records whether the program is busy at that moment.
        QTimer::singleShot(0, [&] { busyInEvents << plat::isBusy(); }); // a command the user gives meanwhile
        common::progressWindow()->SetProgress(i, 3);
    }
    EXPECT_EQ(busyInEvents, QList<bool>({true, true, true}));
    common::progressWindow()->Quit();
    EXPECT_FALSE(plat::IsFormLoaded("frmProgress"));
    EXPECT_FALSE(plat::isBusy()) << "unloaded, before the window object is gone";
    plat::pumpEvents();
    EXPECT_FALSE(plat::isBusy());

    // Closed by the user and loaded again by the next step: busy again.
    common::progressWindow()->SetProgress(1, 2);
    EXPECT_TRUE(plat::isBusy());
    plat::unloadWindow("frmProgress");
    EXPECT_FALSE(plat::isBusy());
}

TEST_F(ProgressWindow, LoopStopsWhenItsOwnerIsClosedWhileEventsRun)
{
    plat::registerWindow("frmOwner", [] { return new LoopOwner; });
    plat::Form* owner = plat::showWindow("frmOwner");
    ASSERT_NE(owner, nullptr);

    int steps = 0;
    {
        // The run loads the progress window with this title and message and keeps the program busy
        // until it is destroyed at the closing brace.
        common::ProgressRun run(owner, "Zoeken", "Even geduld");
        EXPECT_TRUE(plat::IsFormLoaded("frmProgress"));
        EXPECT_TRUE(plat::isBusy()); // a database change or backup refuses while the loop runs
        EXPECT_EQ(common::progressWindow()->caption(), "Zoeken");
        for (int i = 0; i < 100; ++i) {
            if (i == 3) // the user closes the owner while the loop runs
                QTimer::singleShot(0, [] { plat::unloadWindow("frmOwner"); });
            // Step 4 runs the events that unload the owner, so it returns false and the loop ends
            // after three counted steps.
            if (!run.step(i + 1, 100))
                break;
            ++steps;
        }
    }
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(plat::isBusy());
    EXPECT_FALSE(plat::IsFormLoaded("frmOwner"));
    EXPECT_FALSE(plat::IsFormLoaded("frmProgress")); // the run closed it
}

TEST_F(ProgressWindow, ProgressWindowClosedByTheUserIsLoadedAgainOnTheNextStep)
{
    plat::registerWindow("frmOwner", [] { return new LoopOwner; });
    plat::Form* owner = plat::showWindow("frmOwner");
    common::ProgressRun run(owner, "Zoeken", "");
    // The progress window is closed during the first step's events, yet that step still returns
    // true because the owner is alive. The second step loads the window again and shows 2 of 4 as
    // 50 %.
    QTimer::singleShot(0, [] { plat::unloadWindow("frmProgress"); });
    EXPECT_TRUE(run.step(1, 4));
    plat::pumpEvents();
    EXPECT_TRUE(run.step(2, 4));
    EXPECT_TRUE(plat::IsFormLoaded("frmProgress"));
    EXPECT_EQ(common::progressWindow()->percentageText(), "50 %");
}

TEST_F(ProgressWindow, RunWithoutAnOwnerWindowGoesToTheEnd)
{
    int steps = 0;
    {
        // With no owner there is no window whose closing can stop the loop, so every step returns
        // true.
        common::ProgressRun run(nullptr, "Pagina schrijven", "");
        for (int i = 0; i < 4; ++i) {
            if (!run.step(i + 1, 4))
                break;
            ++steps;
        }
        EXPECT_EQ(common::progressWindow()->percentageText(), "100 %");
    }
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(plat::IsFormLoaded("frmProgress"));
}
