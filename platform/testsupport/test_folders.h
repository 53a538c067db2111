#pragma once
// Fresh folders for one test: config (ZOLVANO_CONFIG_DIR), data (ZOLVANO_DATA_DIR), temp (TMPDIR) and
// runtime (XDG_RUNTIME_DIR, where the instance locks live), all under one temporary root that is removed
// afterwards, and the program folder (ZOLVANO_PROGRAM_DIR) pointed at the build's (builtProgramFolder()). The
// environment variables are put back as they were when the object goes.
//
// Program-wide state (open databases, windows, the program context, ...) needs no fixture: the shared test main
// runs plat::resetForTests() before and after every test.
#include "platform/testsupport/qt_printers.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace plat::test {

// SHA-256 of a file's bytes ("" when it cannot be read): lets a test prove a file was left untouched.
QByteArray fileHash(const QString& path);

// Every file of a folder (hidden ones included) with the hash of its bytes: lets a test prove that nothing was made,
// changed or taken away there.
QMap<QString, QByteArray> folderState(const QString& folder);

// The lines of a written page, which must be UTF-8 after a byte-order mark with every line ended by CR LF (the
// test fails where it is not): the text between the line ends, in order.
QStringList pageLines(const QString& path);

// The bytes of the file at `path` once it is there (a program started on its own writes it), waiting up to five
// seconds; nothing when it did not come.
std::optional<QByteArray> waitForFile(const QString& path);

// Lets events run until every program started through plat::startProgram or plat::startWatched has ended (so
// what its end brings, such as a message of a failed start, has happened), waiting up to ten seconds; false when
// one still runs.
bool waitForStartedPrograms();

class TestFolders {
public:
    TestFolders();
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    QString root() const { return m_root.path(); }
    QString config() const { return root() + QStringLiteral("/config"); }
    QString data() const { return root() + QStringLiteral("/data"); }
    QString temp() const { return root() + QStringLiteral("/tmp"); }
    QString runtime() const { return root() + QStringLiteral("/run"); }

    // Writes a file under the root (folders made as needed); `relative` like "config/zv.ini".
    // Returns its full path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    // An executable shell script under the root: "#!/bin/sh", a line end and `body`. Returns its full path.
    QString writeScript(const QString& relative, const QByteArray& body) const;
    // A stand-in browser under the root: a script that writes the arguments it was given, each followed by "|",
    // to the file `record` (whole, when done). Returns its full path.
    QString writeRecordingBrowser(const QString& relative, const QString& record) const;
    // The bytes of a file under the root ("" when missing).
    QByteArray readFile(const QString& relative) const;

private:
    void save(const char* name);

    struct Saved {
        const char* name;
        std::optional<QByteArray> value;
    };
    QTemporaryDir m_root;
    std::vector<Saved> m_saved;
};

// Fixture base: every test of the fixture runs in its own folders.
class FoldersTest : public ::testing::Test {
protected:
    TestFolders folders;
};

} // namespace plat::test
