#pragma once
// A main window with its client area and the shared windows registered, in fresh folders.
#include "composer/shell/program_context.h"
#include "composer/shell/tests/program_folder.h"
#include "platform/core/events.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/windows.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <memory>

namespace zv::test {

void registerWindowsForTest();

class ShellWindowTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        useBuiltProgramFolder();
        resetProgram();
        program().ProgramName = QStringLiteral("Zolvano");
        program().ProgramVersion = QStringLiteral("2.3");
        program().SettingsFile = folders.config() + QStringLiteral("/zv.ini");
        main = std::make_unique<plat::MdiMainWindow>(QStringLiteral("frmZV"));
        main->resize(1000, 760);
        main->show();
        registerWindowsForTest();
        plat::pumpEvents();
    }

    void TearDown() override
    {
        plat::windows().reset();
        main.reset();
        plat::pumpEvents();
        resetProgram();
    }

    QMdiArea* area() const { return main->mdiArea(); }
    // The client area's size in twips.
    QSize clientTwips() const
    {
        return QSize(area()->viewport()->width() * 15, area()->viewport()->height() * 15);
    }

    // Every box and dialog is answered from the test's script; an unexpected one fails the test.
    plat::test::ScopedScriptedDialogs dialogs;
    std::unique_ptr<plat::MdiMainWindow> main;
};

} // namespace zv::test
