#pragma once
// The question-bank windows on a fresh bank: a main window with its client area and the shared windows (as ZV
// has them), ZV's message texts and settings, a fresh copy of the empty bank opened with its caches, the bank
// windows registered with test services (the preview records what it would show, the "Nieuwe vraag na bewaren"
// flag lives here), and helpers that drive the real controls.
#include "common/messages.h"
#include "common/program_context.h"
#include "common/tests/window_fixture.h"
#include "composer/bank/bank_windows.h"
#include "composer/bank/frm_vraag.h"
#include "composer/bank/picker_window.h"
#include "composer/store/caches.h"
#include "composer/store/catalogue_store.h"
#include "composer/store/question_bank.h"
#include "composer/store/question_store.h"
#include "platform/core/events.h"
#include "platform/core/program_state.h"
#include "platform/dao/dao.h"
#include "platform/testsupport/controls.h"
#include "platform/testsupport/database_checks.h"
#include "platform/testsupport/template_copy.h"
#include "platform/widgets/lists.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace zvtest {

class BankWindowTest : public common::test::SharedWindowTest {
public:
    void SetUp() override
    {
        SharedWindowTest::SetUp();
        common::ProgramContext& ctx = common::program();
        ctx.MessagesFile = common::defaultMessagesFile();
        ctx.LineBreak = QStringLiteral("\r\n");
        ctx.LanguageSetting = QStringLiteral("dutch");
        ctx.ScreenFont = QFont(QStringLiteral("DejaVu Sans"), 10);

        bankPath = plat::test::freshCopy(plat::test::templateFile(QStringLiteral("zv.dll")), folders.data());
        ASSERT_FALSE(bankPath.isEmpty()) << "no template zv.dll in the program folder";
        ASSERT_EQ(zv::OpenQuestionBank(bankPath), 0);
        zv::loadBankCaches(QString());

        zv::BankServices services;
        services.newQuestionAfterSave = [this] { return newQuestionAfterSave; };
        services.setNewQuestionAfterSave = [this](bool on) { newQuestionAfterSave = on; };
        services.showQuestionPage = [this](const zv::Question& q, const QString& title) { pages.append({q, title}); };
        zv::registerBankWindows(services);
    }

    // ---- The bank ----

    static plat::dao::Database& db() { return zv::CurrentDatabase(); }

    static void exec(const QString& sql) { plat::test::exec(db(), sql); }
    static QString scalar(const QString& sql) { return plat::test::scalar(db(), sql); }
    static int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return plat::test::count(db(), table, where);
    }

    static qint32 topic(const QString& name, const QString& remark = QString())
    {
        zv::Category c{0, name, remark};
        EXPECT_EQ(zv::SaveTopic(c, true), 0);
        return c.ID;
    }

    static qint32 group(const QString& name, const QString& remark = QString())
    {
        zv::Category c{0, name, remark};
        EXPECT_EQ(zv::SaveGroup(c, true), 0);
        return c.ID;
    }

    // A picture file of the given size in the test's data folder.
    QString pictureFile(const QString& name, QSize size, Qt::GlobalColor colour = Qt::blue)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folders.data() + QStringLiteral("/") + name;
        EXPECT_TRUE(image.save(path, "PNG")); // whatever the name says: readers go by the content
        return path;
    }

    // A picture entry of the catalogue; returns its ID.
    static qint32 picture(const QString& name, const QString& path, qint16 printSize = 100)
    {
        EXPECT_EQ(zv::SavePicture(0, name, path, QString(), printSize), 0);
        return qint32(scalar(QStringLiteral("SELECT MAX(PictureID) FROM Pictures")).toInt());
    }

    // A stored question; returns its ID.
    static qint32 question(zv::Question q)
    {
        EXPECT_EQ(zv::SaveQuestion(q, true), 0);
        return q.QuestionID;
    }

    static zv::Question closedQuestion(const QString& text, QList<zv::QuestionItem> items, QList<qint32> topics,
                                       QList<zv::QuestionGroup> groups)
    {
        zv::Question q;
        q.QuestionText = text;
        q.Remark = QStringLiteral("opmerking");
        q.Open = false;
        q.Items = std::move(items);
        q.Topics = std::move(topics);
        q.Groups = std::move(groups);
        return q;
    }

    // Makes every insert into `table` fail.
    static void failInsertsInto(const QString& table)
    {
        exec(QStringLiteral("CREATE TRIGGER Fail%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'test'); END")
                 .arg(table));
    }
    static void failUpdatesOf(const QString& table)
    {
        exec(QStringLiteral("CREATE TRIGGER FailUpd%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'test'); END")
                 .arg(table));
    }
    static void failDeletesFrom(const QString& table)
    {
        exec(QStringLiteral("CREATE TRIGGER FailDel%1 BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'test'); END")
                 .arg(table));
    }

    // ---- Windows and controls ----

    // Shows a window as a menu command or a button does, and lets its activation run.
    template <class T>
    T* open()
    {
        auto* w = qobject_cast<T*>(plat::showWindow(QString::fromLatin1(T::Name)));
        plat::pumpEvents();
        return w;
    }

    template <class T>
    static T* find()
    {
        return qobject_cast<T*>(plat::findWindow(QString::fromLatin1(T::Name)));
    }

    // Brings a window to the front again, as the user does by clicking it (its activation runs).
    static void activate(plat::Form* w)
    {
        w->showAndRaise();
        plat::pumpEvents();
    }

    template <class T = QWidget>
    static T* control(QWidget* window, const QString& name)
    {
        return plat::test::control<T>(window, name);
    }

    static void click(QWidget* window, const QString& name) { plat::test::pressButton(window, name); }

    // Clicks the button with the mouse in the active main window; the control that has the focus after the click
    // must be the one named `focused` in `window`, and is returned.
    QWidget* mouseClick(QWidget* window, const QString& name, const QString& focused)
    {
        main->activateWindow();
        plat::pumpEvents();
        QTest::mouseClick(control<QAbstractButton>(window, name), Qt::LeftButton);
        plat::pumpEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && window->isAncestorOf(focus)) << "the focus left " << window->objectName().toStdString();
        EXPECT_EQ(focus, control(window, focused))
            << "after " << name.toStdString() << " the focus is on "
            << (focus ? focus->objectName().toStdString() : std::string("nothing"));
        return focus;
    }

    // Clicks the button with the mouse as mouseClick does, then presses Enter on the control that has the focus.
    void mouseClickThenEnter(QWidget* window, const QString& name, const QString& focused)
    {
        QWidget* focus = mouseClick(window, name, focused);
        QTest::keyClick(focus ? focus : window, Qt::Key_Return);
        plat::pumpEvents();
    }

    // A picker opened by a "Selecteren" of its host window, with entries marked as the user marks them.
    struct MarkedPicker {
        const char* button; // the host's "Selecteren"
        const char* window;
        const char* list;         // the available list, and the host's list of the same name that "OK" hands to
        const char* available;    // marked on the left
        const char* chosenMarked; // when not nullptr, marked on the right first: the remove arrow can be used
        QStringList handedBack;   // the host's list after "OK"; empty: "OK" waits
    };
    // Opens the picker and marks its entries; the add arrow can then be used.
    static zv::PickerWindow* openMarked(QWidget* host, const MarkedPicker& c)
    {
        zv::PickerWindow* picker = openPicker(host, c.button, c.window);
        if (!picker)
            return nullptr;
        if (c.chosenMarked)
            select(control<QListWidget>(picker, QStringLiteral("lstSelectie")), {QString::fromLatin1(c.chosenMarked)});
        select(control<QListWidget>(picker, QString::fromLatin1(c.list)), {QString::fromLatin1(c.available)});
        EXPECT_TRUE(control<QAbstractButton>(picker, QStringLiteral("btAdd"))->isEnabled()) << c.window;
        return picker;
    }

    // Opens the picker through its host's "Selecteren".
    static zv::PickerWindow* openPicker(QWidget* host, const char* button, const char* window)
    {
        click(host, QString::fromLatin1(button));
        auto* picker = qobject_cast<zv::PickerWindow*>(plat::findWindow(QString::fromLatin1(window)));
        EXPECT_TRUE(picker) << window;
        return picker;
    }

    // A mouse click on an arrow of a picker whose lists are marked first as the user marks them.
    struct ArrowClick {
        const char* button; // the host's "Selecteren"
        const char* window;
        const char* list;            // the available list
        const char* availableMarked; // marked on the left first, unless nullptr
        bool addFirst;               // the add arrow pressed next (a group picker's level panel opens)
        const char* chosenMarked;    // then marked on the right, unless nullptr
        const char* arrow;           // clicked with the mouse
        const char* focused;         // the control with the focus right after the click
        bool usable;                 // whether the clicked arrow can still be used then
    };
    // Opens the picker, marks its lists, clicks the arrow and cancels the picker.
    void clickArrow(QWidget* host, const ArrowClick& c)
    {
        zv::PickerWindow* picker = openPicker(host, c.button, c.window);
        if (!picker)
            return;
        if (c.availableMarked)
            select(control<QListWidget>(picker, QString::fromLatin1(c.list)), {QString::fromLatin1(c.availableMarked)});
        if (c.addFirst)
            click(picker, QStringLiteral("btAdd"));
        if (c.chosenMarked)
            select(control<QListWidget>(picker, QStringLiteral("lstSelectie")), {QString::fromLatin1(c.chosenMarked)});
        auto* arrow = control<QAbstractButton>(picker, QString::fromLatin1(c.arrow));
        ASSERT_TRUE(arrow->isEnabled()) << c.window << " " << c.arrow;
        mouseClick(picker, QString::fromLatin1(c.arrow), QString::fromLatin1(c.focused));
        EXPECT_EQ(arrow->isEnabled(), c.usable) << c.window << " " << c.arrow;
        click(picker, QStringLiteral("btAnnuleren"));
    }

    // Types into a text box key by key (through the window's accent composer, as the user types).
    static void type(QWidget* box, const QString& text)
    {
        box->setFocus();
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::keyClicks(box, QString(c));
        }
    }

    static QString plain(const QPlainTextEdit* box) { return box->toPlainText(); }

    static QStringList texts(const plat::ItemList& list)
    {
        QStringList result;
        for (int row = 0; row < list.count(); ++row)
            result.append(list.text(row));
        return result;
    }

    static QStringList texts(QListWidget* list) { return texts(*plat::ItemList::of(list)); }

    static QList<qint64> data(const plat::ItemList& list)
    {
        QList<qint64> result;
        for (int row = 0; row < list.count(); ++row)
            result.append(list.itemData(row));
        return result;
    }

    // Selects the entries with these texts in a multi-selection list, as clicks with Ctrl do.
    static void select(QListWidget* list, const QStringList& entries)
    {
        list->clearSelection();
        for (int row = 0; row < list->count(); ++row)
            if (entries.contains(list->item(row)->text())) {
                list->setCurrentRow(row, QItemSelectionModel::Select);
            }
        plat::pumpEvents();
    }

    // Hands a list to a picker's host window as the picker's "OK" does (UpdateOnderwerpen, UpdateGroepen,
    // UpdateAfbeeldingen).
    template <class Window>
    static void handTo(Window* w, void (Window::*update)(const plat::ItemList&),
                       const QList<std::pair<QString, qint64>>& entries)
    {
        QListWidget widget;
        plat::ItemList items(&widget, true);
        for (const auto& [text, id] : entries)
            items.add(text, id);
        (w->*update)(items);
    }

    // ---- Messages ----

    plat::test::MessageScript& expect(const QString& section, int number, const QString& title, plat::Buttons buttons,
                                      plat::Icon icon, const common::MessageFill& fill = {})
    {
        return dialogs.expectMessage(common::messageText(section, number, fill))
            .title(title)
            .buttons(buttons)
            .icon(icon);
    }
    plat::test::MessageScript& expectVraag(int number, plat::Icon icon,
                                           const QString& title = QStringLiteral("Bewaar vraag"),
                                           plat::Buttons buttons = plat::Buttons::Ok,
                                           const common::MessageFill& fill = {})
    {
        return expect(QStringLiteral("Vraag"), number, title, buttons, icon, fill);
    }
    // The report of a save or deletion the bank refused.
    plat::test::MessageScript& expectStoreFailure()
    {
        return dialogs.expectMessage()
            .textContains(QStringLiteral("Er is een fout opgetreden."))
            .title(QStringLiteral("Zolvano"))
            .buttons(plat::Buttons::Ok)
            .icon(plat::Icon::Critical);
    }

    QString bankPath;
    bool newQuestionAfterSave = false;
    struct Page {
        zv::Question question;
        QString title;
    };
    QList<Page> pages;
};

} // namespace zvtest
