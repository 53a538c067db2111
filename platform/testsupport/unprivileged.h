#pragma once
// Permission cases (an unreadable file, a read-only file or folder) cannot be made for root, who reads and
// writes everything, and the tests often run as root (a fresh machine, CI). runUnprivileged runs a piece of a
// test as the unprivileged user "nobody" in a child process when the tests run as root, and in the test's own
// process otherwise, so the permission paths are exercised either way.
//
//   plat::test::makeReachable(dir);                      // nobody may enter the folders leading to the file
//   EXPECT_EQ(plat::test::runUnprivileged([&] { return db.open(path); }), plat::err::PermissionDenied);
//
// The body returns a number for the test to check; it must not use GoogleTest assertions (a child's failures
// would be lost). Files the body should own (a file of its own it cannot read) are given to unprivilegedUid()
// with giveToUnprivileged.
#include <QString>

#include <functional>

namespace plat::test {

// The body's result; when the child could not run it, a failure is added to the test and INT_MIN returned.
int runUnprivileged(const std::function<int()>& body);

// True when runUnprivileged runs its body in a child as another user.
bool runsAsRoot();

// False only where root cannot become another user (a container that maps no other user ids): tests then skip
//     if (!plat::test::canRunUnprivileged()) GTEST_SKIP() << "no unprivileged user here";
bool canRunUnprivileged();

// For a child process that a test starts itself (one it may have to kill): makes the child the unprivileged user
// under root (nothing happens otherwise). False when that failed: the child should then end at once.
bool becomeUnprivileged();

// The user id the body runs as: nobody (65534) under root, else the test's own.
unsigned unprivilegedUid();

// Lets every user enter `folder` and each folder above it up to the root (adds search permission, "x",
// for others; nothing else changes). Only folders of the test's own should be given.
void makeReachable(const QString& folder, const QString& upTo);

// Gives a file or folder to unprivilegedUid() (under root); nothing happens otherwise.
void giveToUnprivileged(const QString& path);

} // namespace plat::test
