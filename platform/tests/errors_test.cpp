/*
 * Tests of the error table: each listed error number has its own Dutch description, unknown
 * numbers get a numbered fallback, and Qt file errors combined with errno map onto table numbers.
 */
#include "platform/errors.h"

#include <QFileDevice>
#include <cerrno>
#include <gtest/gtest.h>

TEST(Errors, EveryNumberHasItsOwnDutchDescription)
{
    const int numbers[] = {53, 70, 75, 76, 3006, 3040, 3043, 3044, 3051, 3055, 3343, 32755};
    QStringList seen;
    for (int n : numbers) {
        const QString d = plat::err::description(n);
        EXPECT_FALSE(d.startsWith("Onbekende fout")) << n;
        // Comparing with every earlier description proves that no two numbers share a text.
        EXPECT_FALSE(seen.contains(d)) << n;
        seen << d;
    }
    // An unknown number falls back to the prefix checked above, followed by the number itself.
    EXPECT_EQ(plat::err::description(12345), "Onbekende fout 12345");
}

TEST(Errors, FileFailuresMapOntoTheTable)
{
    struct Case { int qt; int errnoValue; int expected; };
    const Case cases[] = {
        {QFileDevice::NoError, 0, 0},
        {QFileDevice::OpenError, ENOENT, 53},
        {QFileDevice::OpenError, EACCES, 70},
        {QFileDevice::OpenError, EROFS, 70},
        {QFileDevice::OpenError, ENOTDIR, 76},
        {QFileDevice::WriteError, ENOSPC, 61},
        {QFileDevice::PermissionsError, 0, 70},
        {QFileDevice::CopyError, 0, 75},
    };
    // The message names both inputs, so a failing case can be found among the rows.
    for (const Case& c : cases)
        EXPECT_EQ(plat::err::fromFileError(c.qt, c.errnoValue), c.expected) << c.qt << " " << c.errnoValue;
}
