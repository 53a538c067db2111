#pragma once
// A teacher's term through both programs, each assembled as its main assembles it and started on a fresh machine:
// ZV first, then (as a new process would find it) MR. Every message box and file dialog goes through the scripted
// dialog service; pages are read from each program's temporary folder and compared byte for byte with pages
// written by hand (tests/golden). The browser is a program that starts and does nothing. Numbers are shown as on a
// Dutch teacher's machine. With E2E_KEEP_WRITTEN set to a folder, a page that differs from its golden page is kept
// there to be looked at.
#include "common/messages.h"
#include "common/program_context.h"
#include "platform/core/events.h"
#include "platform/core/program_state.h"
#include "platform/testsupport/controls.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_folders.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace e2e {

inline const QString kLB = QStringLiteral("\r\n");

class TermTest : public plat::test::FoldersTest {
protected:
    void SetUp() override
    {
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    }
    void TearDown() override
    {
        plat::resetForTests();
        QLocale::setDefault(savedLocale);
    }

    // ---- Controls ----

    template <class T = QWidget>
    static T* control(QWidget* window, const QString& name)
    {
        return plat::test::control<T>(window, name);
    }

    // A window loaded by a command, by its name.
    template <class T>
    static T* loaded(const QString& name)
    {
        auto* window = qobject_cast<T*>(plat::findWindow(name));
        EXPECT_NE(window, nullptr) << name.toStdString() << " is not loaded";
        return window;
    }

    static void click(QWidget* window, const QString& name) { plat::test::pressButton(window, name); }

    // Types into a box key by key, as the user does (through the window's own key handling), and leaves it.
    static void type(QWidget* box, const QString& text)
    {
        ASSERT_TRUE(box);
        box->setFocus();
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(box, Qt::Key_Return);
            else if (c.unicode() > 127) // a key of the keyboard's own letters (ë, é): its key code and its text
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
            else
                QTest::keyClicks(box, QString(c));
        }
        leave(box);
    }
    // Replaces the whole text of a line box, as selecting it and typing over it does.
    static void retype(QLineEdit* box, const QString& text)
    {
        ASSERT_TRUE(box);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        type(box, text);
    }
    static void leave(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    static void press(QWidget* target, int key)
    {
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        plat::pumpEvents();
    }

    // Chooses the entry with this text in a list or combo box (its click runs, as for the user's choice).
    static void choose(QWidget* listOrCombo, const QString& text)
    {
        plat::ItemList* items = plat::ItemList::of(listOrCombo);
        ASSERT_NE(items, nullptr);
        const int row = items->findText(text);
        ASSERT_GE(row, 0) << text.toStdString() << " is not in " << listOrCombo->objectName().toStdString();
        items->setCurrentRow(row);
        plat::pumpEvents();
    }
    static QStringList texts(QWidget* listOrCombo)
    {
        QStringList out;
        if (plat::ItemList* items = plat::ItemList::of(listOrCombo))
            for (int row = 0; row < items->count(); ++row)
                out << items->text(row);
        return out;
    }

    // A menu item of a main window, enabled as the opened menu shows it, chosen.
    template <class Main>
    static void menu(Main* main, const QString& item)
    {
        ASSERT_NE(main, nullptr);
        main->updateWindowCommands();
        QAction* action = main->menuAction(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        ASSERT_TRUE(action->isEnabled()) << item.toStdString() << " is disabled";
        action->trigger();
        plat::pumpEvents();
    }

    // ---- Pages ----

    // The pages of a program's temporary folder ("ZV..." or "MR...").
    static QSet<QString> pageFiles(const QString& folder, const QString& prefix)
    {
        const QStringList names = QDir(folder).entryList({prefix + QStringLiteral("*.html")}, QDir::Files);
        return QSet<QString>(names.begin(), names.end());
    }

    // Runs the command and returns the path of the one page it wrote in the folder ("" and a failure when it wrote
    // none or more than one).
    template <class F>
    static QString newPage(const QString& folder, const QString& prefix, F&& command)
    {
        const QSet<QString> before = pageFiles(folder, prefix);
        command();
        const QSet<QString> added = pageFiles(folder, prefix) - before;
        EXPECT_EQ(added.size(), 1) << "pages written in " << folder.toStdString();
        return added.size() == 1 ? folder + QLatin1Char('/') + *added.begin() : QString();
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A page written by hand. `fill` replaces "{name}" markers by what only the run knows (today's date).
    static QByteArray golden(const QString& name, const QList<QPair<QString, QString>>& fill = {})
    {
        QByteArray page = bytes(QStringLiteral(E2E_GOLDEN_DIR "/") + name);
        EXPECT_FALSE(page.isEmpty()) << "no golden page " << name.toStdString();
        for (const auto& [marker, text] : fill)
            page.replace(QByteArray("{") + marker.toUtf8() + "}", text.toUtf8());
        return page;
    }

    // The page is the golden page, byte for byte; on a difference the lines tell where.
    static void expectGolden(const QString& path, const QString& name, const QList<QPair<QString, QString>>& fill = {})
    {
        ASSERT_FALSE(path.isEmpty()) << name.toStdString();
        const QByteArray written = bytes(path);
        const QByteArray expected = golden(name, fill);
        if (written == expected)
            return;
        if (const QByteArray keep = qgetenv("E2E_KEEP_WRITTEN"); !keep.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(keep));
            QFile::copy(path, QString::fromLocal8Bit(keep) + QLatin1Char('/') + name);
        }
        const QStringList a = QString::fromUtf8(written).split(QStringLiteral("\r\n"));
        const QStringList b = QString::fromUtf8(expected).split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (a.value(i) != b.value(i)) {
                ADD_FAILURE() << name.toStdString() << " differs first at line " << (i + 1)
                              << ":\n  written:  " << a.value(i).toStdString()
                              << "\n  expected: " << b.value(i).toStdString();
                return;
            }
        }
        ADD_FAILURE() << name.toStdString() << " differs in its bytes (line ends or byte-order mark)";
    }

    // Today as the import names a version's date: day and month without leading zeros, a two-digit year.
    static QString todayShort() { return QDate::currentDate().toString(QStringLiteral("d-M-yy")); }

    plat::test::ScopedScriptedDialogs dialogs;
    QLocale savedLocale;
};

} // namespace e2e
