/*
 * Checks that pumpEvents runs work already queued, that BusyScope objects nest as a depth count,
 * and that work run during a pump sees an open scope's busy flag.
 */
#include "platform/core/events.h"

#include <QTimer>

#include <gtest/gtest.h>

TEST(Events, PumpRunsQueuedWork)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    plat::pumpEvents();
    EXPECT_TRUE(ran);
}

TEST(Events, BusyScopesNest)
{
    EXPECT_FALSE(plat::isBusy());
    {
        plat::BusyScope outer;
        EXPECT_TRUE(plat::isBusy());
        {
            plat::BusyScope inner;
            EXPECT_EQ(plat::busyDepth(), 2);
        }
        EXPECT_TRUE(plat::isBusy());
        EXPECT_EQ(plat::busyDepth(), 1);
    }
    EXPECT_FALSE(plat::isBusy());
    EXPECT_EQ(plat::busyDepth(), 0);
}

TEST(Events, BusyFlagIsSeenByWorkRunDuringAPump)
{
    bool busyInside = false;
    {
        plat::BusyScope busy;
        // The zero-delay single shot runs only when the loop is pumped, here while the scope is
        // still open.
        QTimer::singleShot(0, [&] { busyInside = plat::isBusy(); });
        plat::pumpEvents();
    }
    EXPECT_TRUE(busyInside);
}
