#pragma once
// ZV started for real (Main, the main window frmZV) in fresh folders, with scripted dialogs and an exit
// routine that records instead of ending the test program.
#include "common/messages.h"
#include "common/program_context.h"
#include "composer/shell/frm_zv.h"
#include "composer/shell/session.h"
#include "composer/shell/startup.h"
#include "composer/store/question_bank.h"
#include "platform/core/errors.h"
#include "platform/core/events.h"
#include "platform/core/folders.h"
#include "platform/core/ini.h"
#include "platform/core/program_state.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/program_test.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zv::test {

using plat::test::fileHash;
using plat::test::TestForm;

class ZvTest : public plat::test::ProgramTest {
protected:
    ZvTest() : ProgramTest(QStringLiteral("zv.ini")) {}

    // What the tests change of a fresh program before Main: the first activation is run by the test, the exit
    // routine records instead of ending the test program, and the message texts are known for the expectations
    // (Main sets the same values).
    void prepareStart() override
    {
        FrmZV::setStartOnActivation(false);
        setQuitHandler([this] { ++quits; });
        setProgramValues();
    }

    // A new, empty bank in the data folder's Database folder.
    QString newBank(const QString& name = QStringLiteral("bank.kwb"))
    {
        return plat::test::freshCopy(plat::test::templateFile(QStringLiteral("zv.dll")),
                                     folders.data() + QStringLiteral("/Database"), name);
    }

    // Starts ZV with a zv.ini that names `bank` and runs the first activation (no messages expected).
    FrmZV* startWith(const QString& bank)
    {
        writeIni("[Language]\nlanguage=dutch\n[Position]\nFirst=0\n[Data]\nDB=" + bank.toUtf8() + "\n");
        EXPECT_TRUE(Main());
        FrmZV* window = mainWindow();
        window->runFirstActivation();
        EXPECT_EQ(session().DatabasePath, bank);
        EXPECT_TRUE(CurrentDatabase().isOpen());
        return window;
    }

    // The expectation of one catalogue message: its filled text, title, buttons and icon.
    plat::test::MessageScript& expect(const QString& section, int number, const QString& title, plat::Buttons buttons,
                                      plat::Icon icon, const common::MessageFill& fill = {})
    {
        return dialogs.expectMessage(common::messageText(section, number, fill))
            .title(title)
            .buttons(buttons)
            .icon(icon);
    }
    plat::test::MessageScript& expectMain(int number, plat::Icon icon, const common::MessageFill& fill = {},
                                          plat::Buttons buttons = plat::Buttons::Ok)
    {
        return expect(QStringLiteral("Main"), number, QStringLiteral("Zolvano"), buttons, icon, fill);
    }
    plat::test::MessageScript& expectQuestion(int number, plat::Answer answer, const common::MessageFill& fill = {})
    {
        return expectMain(number, plat::Icon::Question, fill, plat::Buttons::YesNo).answer(answer);
    }

    // Points the program folder, for the rest of the test, at a folder of the test's own that holds only the
    // message catalogue (no bank template). Returns that folder.
    QString useOwnProgramFolder()
    {
        const QString own = folders.root() + QStringLiteral("/program");
        QDir().mkpath(own);
        QFile::copy(plat::test::builtProgramFolder() + QStringLiteral("/messages.ini"),
                    own + QStringLiteral("/messages.ini"));
        qputenv("ZOLVANO_PROGRAM_DIR", QFile::encodeName(own));
        return own;
    }

    int topicCount()
    {
        plat::dao::Recordset rs;
        if (CurrentDatabase().openTable(rs, QStringLiteral("Topics")))
            return -1;
        return rs.recordCount();
    }

    plat::test::ScopedScriptedDialogs dialogs;
    int quits = 0;
};

} // namespace zv::test
