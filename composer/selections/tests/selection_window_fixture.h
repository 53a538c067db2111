#pragma once
// The selection windows on a fresh bank, beside the question-bank windows (the question viewer and editor they
// open and close): the selection windows registered with test services that record the pages they would show, and
// helpers that fill the bank and drive the selection lists.
#include "composer/bank/tests/bank_window_fixture.h"
#include "composer/selections/selection_windows.h"
#include "composer/store/caches.h"
#include "platform/widgets/lists.h"

#include <QComboBox>
#include <QTimer>

#include <functional>

namespace zvtest {

class SelectionWindowTest : public BankWindowTest {
public:
    void SetUp() override
    {
        BankWindowTest::SetUp();
        zv::SelectionServices services;
        services.showQuestionPage = [this](qint32 id, int number, const QString& title) {
            questionPages.append({id, number, title});
        };
        services.showSelectionPage = [this](int index, const QString& title) { selectionPages.append({index, title}); };
        zv::registerSelectionWindows(services);
        defaultTopic = topic(QStringLiteral("Algemeen"));
        defaultGroup = group(QStringLiteral("Klas 1"));
    }

    // ---- The bank ----

    // A closed question with the subject "Algemeen" and the group "Klas 1" at level 1; returns its ID.
    qint32 ask(const QString& text) const
    {
        return question(closedQuestion(text, {{QStringLiteral("ja"), true}, {QStringLiteral("nee"), false}},
                                       {defaultTopic}, {{defaultGroup, 1}}));
    }

    // `n` questions "Vraag 1" ... "Vraag n"; returns their IDs.
    QList<qint32> questions(int n, const QString& text = QStringLiteral("Vraag %1")) const
    {
        QList<qint32> ids;
        plat::dao::Transaction tx(db());
        for (int i = 1; i <= n; ++i)
            ids.append(ask(text.arg(i)));
        EXPECT_EQ(tx.commit(), 0);
        return ids;
    }

    // Appends a selection of these questions; returns its position.
    static int selection(const QString& name, const QList<qint32>& ids, const QString& description = QString())
    {
        zv::AddSelection({name, description, int(ids.size()), ids});
        return int(zv::Selections.size() - 1);
    }

    // ---- Lists ----

    static plat::ItemList& list(QWidget* widget)
    {
        plat::ItemList* adapter = plat::ItemList::of(widget);
        EXPECT_TRUE(adapter);
        return *adapter;
    }

    // Chooses the entry with this text, as the user picks it.
    static void choose(QWidget* listOrCombo, const QString& text)
    {
        plat::ItemList& l = list(listOrCombo);
        const int row = l.findText(text);
        ASSERT_GE(row, 0) << text.toStdString() << " is not in " << listOrCombo->objectName().toStdString();
        l.setCurrentRow(row);
        plat::pumpEvents();
    }

    static QString chosenText(QWidget* listOrCombo)
    {
        plat::ItemList& l = list(listOrCombo);
        return l.currentRow() < 0 ? QString() : l.text(l.currentRow());
    }

    static bool enabled(QWidget* window, const QString& name) { return control(window, name)->isEnabled(); }

    // The user works in another window (the text viewer) and comes back: the window's activation runs.
    static void comeBack(plat::Form* w)
    {
        plat::showWindow(QStringLiteral("frmBekijkText"));
        plat::pumpEvents();
        activate(w);
    }

    // Runs `work` while the next long loop lets events run (the search, the loading of panes).
    static void duringNextLoop(std::function<void()> work) { QTimer::singleShot(0, std::move(work)); }

    struct QuestionPage {
        qint32 id;
        int number;
        QString title;
    };
    struct SelectionPage {
        int index;
        QString title;
    };
    qint32 defaultTopic = 0;
    qint32 defaultGroup = 0;
    QList<QuestionPage> questionPages;
    QList<SelectionPage> selectionPages;
};

} // namespace zvtest
