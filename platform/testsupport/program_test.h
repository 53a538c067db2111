#pragma once
// What the tests of a program started for real share: a child window that may refuse to close, and a test in
// fresh folders that reads and writes the program's ini file and starts the program again as a new process would.
#include "platform/core/ini.h"
#include "platform/core/program_state.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/windows.h"

#include <QByteArray>
#include <QString>

#include <utility>

namespace plat::test {

// A child window for the tests; it may refuse to close (like a window with unsaved input). Counts the requests.
class TestForm : public plat::Form {
public:
    explicit TestForm(const QString& name, bool refuseClose = false) : plat::Form(name), refuse(refuseClose)
    {
        setCaption(name);
        resize(200, 100);
    }
    bool refuse;
    int closeRequests = 0;

protected:
    void onUnload(bool& cancel) override
    {
        ++closeRequests;
        cancel = refuse;
    }
};

// A program's test; its ini file is `iniName` in the config folder. prepareStart is what a test changes of a
// fresh program before Main.
class ProgramTest : public FoldersTest {
protected:
    explicit ProgramTest(QString iniName) : m_iniName(std::move(iniName)) {}

    void SetUp() override { prepareStart(); }
    virtual void prepareStart() = 0;

    // Ends the program started in this test and prepares the next start, as a new process would be.
    void restart()
    {
        plat::resetForTests();
        prepareStart();
    }

    QString iniPath() const { return folders.config() + u'/' + m_iniName; }
    QString ini(const QString& section, const QString& key) const
    {
        return plat::readProfileString(iniPath(), section, key);
    }
    void writeIni(const QByteArray& text) { folders.writeFile(QStringLiteral("config/") + m_iniName, text); }

private:
    QString m_iniName;
};

} // namespace plat::test
