#pragma once
// MR started for real (Main, the main window frmMR, its windows registered) in fresh folders, with scripted
// dialogs and an exit routine that records instead of ending the test program.
#include "common/program_context.h"
#include "correction/shell/frm_mr.h"
#include "correction/shell/mr_windows.h"
#include "correction/shell/session.h"
#include "correction/shell/startup.h"
#include "correction/store/correction_database.h"
#include "platform/core/errors.h"
#include "platform/core/events.h"
#include "platform/core/ini.h"
#include "platform/core/program_state.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/database_checks.h"
#include "platform/testsupport/program_test.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/template_copy.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/windows.h"

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace mr::test {

using plat::test::TestForm;

inline const QString kLB = QStringLiteral("\r\n");

// What an answer box keeps of a typed answer when it is left: a to z become A to Z, every other character goes,
// also the letters that the full rules of upper-casing turn into A to Z.
inline QList<QPair<QString, QString>> answerLetterCases()
{
    return {{"ß", ""}, // SS
            {"ſ", ""}, // S
            {"ı", ""}, // I
            {"ﬁ", ""}, // FI
            {"ﬆ", ""}, // ST
            {"aßc", "AC"}, {"c b a", "ABC"}, {"é", ""}};
}

class MrTest : public plat::test::ProgramTest {
protected:
    MrTest() : ProgramTest(QStringLiteral("mr.ini")) {}

    // What the tests change of a fresh program before Main: the first activation is run by the test, the exit
    // routine records instead of ending the test program.
    void prepareStart() override
    {
        FrmMR::setStartOnActivation(false);
        setQuitHandler([this] { ++quits; });
        setProgramValues();
        registerWindows();
    }

    QString dataFolder() const { return folders.data() + QStringLiteral("/Data"); }

    // A new, empty MR database in the data folder's Data folder.
    QString newDatabase(const QString& name = QStringLiteral("klas.kwb"))
    {
        return plat::test::freshCopy(plat::test::templateFile(QStringLiteral("mr.dll")), dataFolder(), name);
    }

    // Starts MR with an mr.ini that names `database` and runs the first activation (no messages expected).
    FrmMR* startWith(const QString& database)
    {
        writeIni("[Data]\nDB=" + database.toUtf8() + "\n[Browser]\nName=true\n");
        EXPECT_TRUE(Main());
        FrmMR* window = mainWindow();
        window->runFirstActivation();
        EXPECT_EQ(session().DatabasePath, database);
        EXPECT_TRUE(CurrentDatabase().isOpen());
        plat::pumpEvents();
        return window;
    }

    // Starts MR on a new, empty database, with the start-up logo gone: where the window tests begin.
    FrmMR* startOnNewDatabase()
    {
        FrmMR* window = startWith(newDatabase());
        if (plat::Form* info = plat::findWindow(QStringLiteral("frmInfo")))
            info->unload();
        session().LogoShowing = false;
        return window;
    }

    // The expectation of one message box of MR: its exact text, the title "Merabel" and the icon.
    plat::test::MessageScript& expectMessage(const QString& text, plat::Icon icon,
                                             plat::Buttons buttons = plat::Buttons::Ok)
    {
        return dialogs.expectMessage(text).title(QStringLiteral("Merabel")).icon(icon).buttons(buttons);
    }
    plat::test::MessageScript& expectQuestion(const QString& text, plat::Answer answer)
    {
        return expectMessage(text, plat::Icon::Question, plat::Buttons::YesNo).answer(answer);
    }

    void click(const QString& item)
    {
        QAction* action = mainWindow()->menuAction(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
    }

    // A control of a window by its name.
    template <class T>
    static T* control(QWidget* window, const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Runs what was queued (activations of windows shown).
    static void settle() { plat::pumpEvents(); }

    static void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &press);
    }
    static void leave(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }

    // The shared database checks (platform/testsupport/database_checks.h) on MR's open database.
    static void exec(const QString& sql, const plat::dao::Params& params = {})
    {
        plat::test::exec(CurrentDatabase(), sql, params);
    }
    static QString scalar(const QString& sql, const plat::dao::Params& params = {})
    {
        return plat::test::scalar(CurrentDatabase(), sql, params);
    }
    static QString rows(const QString& sql) { return plat::test::rows(CurrentDatabase(), sql); }

    plat::test::ScopedScriptedDialogs dialogs;
    int quits = 0;
};

} // namespace mr::test
