#pragma once
// A bank of the test's own opened as ZV opens it, a main window with its client area, the shared windows and the
// windows of designs, versions and profiles registered, and scripted dialogs. Pages go to the test's own temporary
// folder; the browser is a program that starts and does nothing.
#include "common/messages.h"
#include "common/program_context.h"
#include "common/shared_windows.h"
#include "composer/exam/exam_windows.h"
#include "composer/exam/html.h"
#include "composer/store/caches.h"
#include "composer/store/exam_store.h"
#include "composer/store/question_store.h"
#include "composer/store/tests/bank_fixture.h"
#include "platform/core/errors.h"
#include "platform/core/events.h"
#include "platform/core/folders.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/widgets/lists.h"
#include "platform/widgets/windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QSet>

#include <memory>

namespace examtest {

class ExamTest : public zvtest::BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        common::ProgramContext& ctx = common::program();
        ctx.ProgramName = QStringLiteral("Zolvano");
        ctx.ProgramVersion = QStringLiteral("2.3");
        ctx.TempFilePrefix = QStringLiteral("ZV");
        ctx.LanguageSetting = QStringLiteral("dutch");
        ctx.SettingsFile = folders.config() + QStringLiteral("/zv.ini");
        ctx.MessagesFile = plat::programFile(QStringLiteral("messages.ini"));
        ctx.BrowserCommand = QStringLiteral("/bin/true");
        QFont print(QStringLiteral("Arial"));
        print.setPointSizeF(10.5);
        ctx.PrintFont = print;
        main = std::make_unique<plat::MdiMainWindow>(QStringLiteral("frmZV"));
        main->resize(1400, 1000);
        main->show();
        common::registerSharedWindows();
        zv::registerExamWindows();
        plat::pumpEvents();
    }

    void TearDown() override
    {
        plat::windows().reset();
        main.reset();
    }

    // ---- The bank --------------------------------------------------------------------------------------------

    // Stores a question and returns its ID.
    static qint32 question(const QString& text, bool open, QList<zv::QuestionItem> items, bool fixedAnswers = false,
                           const QString& remark = QString(), QList<qint32> pictures = {})
    {
        zv::Question q;
        q.QuestionText = text;
        q.Remark = remark;
        q.Open = open;
        q.FixedAnswers = fixedAnswers;
        q.Items = std::move(items);
        q.Topics = {1};
        q.Groups = {{1, 1}};
        q.HasPictures = !pictures.isEmpty();
        q.Pictures = std::move(pictures);
        EXPECT_EQ(zv::SaveQuestion(q, true), 0);
        return q.QuestionID;
    }

    // A closed question with `items` items, the first correct.
    static qint32 closed(const QString& text, int items = 3)
    {
        QList<zv::QuestionItem> list;
        for (int i = 0; i < items; ++i)
            list.append({QStringLiteral("antwoord %1").arg(i + 1), i == 0});
        return question(text, false, list);
    }

    static qint32 open(const QString& text) { return question(text, true, {{QStringLiteral("model"), true}}); }

    // A picture file in the data folder, stored with the given pixel size at the print size.
    qint32 picture(const QString& file, int width, int height, int printSize)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = folders.data() + QLatin1Char('/') + file;
        EXPECT_TRUE(image.save(path));
        exec(QStringLiteral("INSERT INTO Pictures (PicturePath, PictureName, HorSize, VerSize, PrintSize) "
                            "VALUES (:P, :N, :W, :H, :S)"),
             {{QStringLiteral("P"), path},
              {QStringLiteral("N"), file},
              {QStringLiteral("W"), width},
              {QStringLiteral("H"), height},
              {QStringLiteral("S"), printSize}});
        return qint32(db().lastInsertId());
    }

    // Stores a design and returns it (with its TestID).
    static zv::TestDef design(const QString& name, QList<zv::TestDefQuestion> questions,
                              const QString& title = QStringLiteral("Titel"))
    {
        zv::TestDef d;
        d.TestName = name;
        d.Title = title;
        d.Header = QStringLiteral("Voorwoord");
        d.Footer = QStringLiteral("Nawoord");
        d.Remark = QStringLiteral("Opmerking");
        d.Questions = std::move(questions);
        EXPECT_EQ(zv::SaveTestDef(d, true), 0);
        return d;
    }

    // Stores a version of the design with this order text; returns its number.
    static int version(qint32 testID, const QString& info)
    {
        zv::TestVersion v;
        v.TestID = testID;
        zv::DecodeVersionInfo(v, info);
        EXPECT_EQ(zv::SaveNewTestVersion(v), 0);
        return v.Version;
    }

    static void storeProfile(const zv::TestProfile& profile)
    {
        const zv::TestProfile current = zv::CurrentProfile;
        zv::CurrentProfile = profile;
        EXPECT_EQ(zv::SaveCurrentProfile(), 0);
        zv::CurrentProfile = current;
    }

    // Adds a selection to the run's list and returns its position.
    static int selection(const QString& name, const QList<qint32>& ids)
    {
        zv::Selection s;
        s.Name = name;
        s.QuestionIDs = ids;
        s.Count = int(ids.size());
        zv::AddSelection(s);
        return int(zv::Selections.size() - 1);
    }

    // ---- Windows -----------------------------------------------------------------------------------------------

    // Shows a window as the main window's menu does, and lets its activation run.
    template <class T>
    T* show()
    {
        auto* w = qobject_cast<T*>(plat::showWindow(QString::fromLatin1(T::Name)));
        plat::pumpEvents();
        EXPECT_NE(w, nullptr);
        return w;
    }

    template <class T>
    static T* child(QWidget* window, const QString& name)
    {
        T* c = window->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    static QStringList texts(const plat::ItemList* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->text(i);
        return out;
    }

    static bool loaded(const QString& name) { return plat::IsFormLoaded(name); }

    // ---- Pages -------------------------------------------------------------------------------------------------

    static QSet<QString> pageFiles()
    {
        const QStringList names = QDir(zv::HTMLTempFolder()).entryList({QStringLiteral("ZV*.html")}, QDir::Files);
        return QSet<QString>(names.begin(), names.end());
    }

    // Runs the command and returns the path of the one page it wrote ("" and a failure when it wrote none or more).
    template <class F>
    static QString newPage(F&& command)
    {
        const QSet<QString> before = pageFiles();
        command();
        const QSet<QString> added = pageFiles() - before;
        EXPECT_EQ(added.size(), 1);
        return added.size() == 1 ? zv::HTMLTempFolder() + QLatin1Char('/') + *added.begin() : QString();
    }

    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QStringList pageLines(const QString& path) { return plat::test::pageLines(path); }

    // The message the windows show when the store or a file fails.
    static QString failure(const QString& what, int error)
    {
        return what + QStringLiteral(" (fout ") + QString::number(error) + QStringLiteral(": ") +
               plat::err::description(error) + QStringLiteral(").");
    }

    plat::test::ScopedScriptedDialogs dialogs;
    std::unique_ptr<plat::MdiMainWindow> main;
};

} // namespace examtest
