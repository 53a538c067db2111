#pragma once
// A program's main window with its client area and the shared windows registered, in fresh folders, bound to a
// program context as a program's start binds it (the test's own values stand in for the program's session).
#include "common/program_context.h"
#include "common/shared_windows.h"
#include "platform/core/events.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/windows.h"

#include <QMdiArea>

#include <memory>

namespace common::test {

class SharedWindowTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        ProgramContext& ctx = program();
        ctx.ProgramName = QStringLiteral("Zolvano");
        ctx.ProgramVersion = QStringLiteral("2.3");
        ctx.SettingsFile = folders.config() + QStringLiteral("/zv.ini");
        ctx.databasePath = [this] { return databasePath; };
        ctx.setLogoShowing = [this](bool showing) { logoShowing = showing; };
        main = std::make_unique<plat::MdiMainWindow>(QStringLiteral("frmZV"));
        main->resize(1000, 760);
        main->show();
        registerSharedWindows();
        plat::pumpEvents();
    }

    void TearDown() override
    {
        plat::windows().reset(); // the shared windows before the main window that holds them
        main.reset();
    }

    QMdiArea* area() const { return main->mdiArea(); }
    // The client area's size in twips.
    QSize clientTwips() const { return QSize(area()->viewport()->width() * 15, area()->viewport()->height() * 15); }

    // The program's own state as the shared windows see it through the context's hooks.
    QString databasePath;
    bool logoShowing = false;

    // Every box and dialog is answered from the test's script; an unexpected one fails the test.
    plat::test::ScopedScriptedDialogs dialogs;
    std::unique_ptr<plat::MdiMainWindow> main;
};

} // namespace common::test
