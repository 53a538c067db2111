#pragma once
// MR started on a new database with the score windows registered, a group of pupils and tests to score, and a
// double of the graph control that records every call the score-entry window makes and samples as the control
// does: MakeFunction and ReloadFunctions ask AskForValue for every sample from FuncEvalIntervalLo to
// FuncEvalIntervalHi in steps of FuncEvalDensity, and SetFunctionValue answers them.
#include "correction/shell/frm_beheer_scores.h"
#include "correction/shell/frm_bewerk_score.h"
#include "correction/shell/grading_graph.h"
#include "correction/store/administration_store.h"
#include "correction/store/pupil_store.h"
#include "correction/store/test_key_store.h"
#include "mr_fixture.h"
#include "platform/widgets/lists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include <cmath>
#include <memory>

namespace mr::test {

struct GraphCall {
    int32_t dispid = 0;
    qograph::InvokeKind kind = qograph::InvokeKind::Method;
    QVariantList args;
};

class FakeGraph : public GradingGraph {
public:
    explicit FakeGraph(QWidget* parent) : m_widget(new QWidget(parent)) {}

    QWidget* widget() const override { return m_widget; }

    int invoke(int32_t dispid, qograph::InvokeKind kind, const QVariantList& args, QVariant* result) override
    {
        calls.append({dispid, kind, args});
        using namespace qograph::dispid;
        switch (kind) {
        case qograph::InvokeKind::PropertyGet:
            if (result)
                *result = properties.value(dispid);
            return 0;
        case qograph::InvokeKind::PropertyPut:
        case qograph::InvokeKind::PropertyPutRef:
            properties[dispid] = args.last();
            return 0;
        case qograph::InvokeKind::Method:
            break;
        }
        if (dispid == MakeFunction || dispid == ReloadFunctions)
            sample();
        else if (dispid == SetFunctionValue)
            samples[args.at(1).toInt()] = args.at(2).toDouble();
        return 0;
    }

    void setEventSink(qograph::EventSink* s) override { sink = s; }

    int loadProperties(const qograph::PropertyStore& store) override
    {
        const QMap<QString, int32_t> keys{{"VerIntervalHi", qograph::dispid::VerIntervalHi},
                                          {"FuncEvalDensity", qograph::dispid::FuncEvalDensity},
                                          {"VerValueName", qograph::dispid::VerValueName},
                                          {"BackColor", qograph::dispid::BackColor}};
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            QVariant value;
            if (store.read(it.key(), value))
                properties[it.value()] = value;
        }
        for (const char* key : {"HorValueName", "HorGridEnabled", "VerValueName", "VerIntervalHi", "VerTickDistance",
                                "VerGridEnabled", "FuncEvalDensity", "BackColor", "TickColor", "GridColor", "AxisColor",
                                "GridLineStyle", "Interactive", "WantDrawnEvent", "VerAsympEnabled"}) {
            QVariant value;
            if (store.read(key, value))
                design[key] = value;
        }
        sample();
        return 0;
    }

    // Asks every sample of the evaluation interval, as the control does.
    void sample()
    {
        samples.clear();
        const double lo = properties.value(qograph::dispid::FuncEvalIntervalLo).toDouble();
        const double hi = properties.value(qograph::dispid::FuncEvalIntervalHi).toDouble();
        const double step = properties.value(qograph::dispid::FuncEvalDensity).toDouble();
        if (!sink || step <= 0 || hi < lo)
            return;
        const int count = int(std::floor((hi - lo) / step + 1e-9)) + 1;
        ++samplings;
        for (int k = 0; k < count; ++k)
            sink->onEvent(qograph::eventid::AskForValue, {0, k, lo + k * step});
    }

    // The calls of one kind, in order.
    QList<GraphCall> callsOf(int32_t dispid, qograph::InvokeKind kind = qograph::InvokeKind::Method) const
    {
        QList<GraphCall> out;
        for (const GraphCall& c : calls)
            if (c.dispid == dispid && c.kind == kind)
                out.append(c);
        return out;
    }
    QVariant property(int32_t dispid) const { return properties.value(dispid); }

    QList<GraphCall> calls;
    QMap<int32_t, QVariant> properties{{qograph::dispid::FuncEvalIntervalLo, 0.0},
                                       {qograph::dispid::FuncEvalIntervalHi, 100.0},
                                       {qograph::dispid::HorIntervalLo, 0.0},
                                       {qograph::dispid::HorIntervalHi, 100.0},
                                       {qograph::dispid::VerIntervalLo, 0.0}};
    QMap<QString, QVariant> design;
    QMap<int, double> samples;
    int samplings = 0;
    qograph::EventSink* sink = nullptr;

private:
    QWidget* m_widget;
};

// One question of a test typed in MR: closed with its letters, or open.
struct KeyQuestionSpec {
    QString letters;
    bool open = false;
    qint16 normPos = 1;
    qint16 normNeg = 0;
};

class MrScoreTest : public MrTest {
protected:
    void SetUp() override
    {
        MrTest::SetUp();
        registerScoreWindows();
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        if (useFakeGraph())
            fakeFactory = std::make_unique<ScopedGradingGraphFactory>([this](QWidget* parent) {
                auto graph = std::make_unique<FakeGraph>(parent);
                graphs.append(graph.get());
                return graph;
            });
        startOnNewDatabase();
    }
    void TearDown() override
    {
        plat::resetForTests();
        fakeFactory.reset();
        QLocale::setDefault(QLocale::c());
        MrTest::TearDown();
    }
    virtual bool useFakeGraph() const { return true; }

    FakeGraph* graph() const { return graphs.isEmpty() ? nullptr : graphs.last(); }

    // ---- Data ----

    qint32 addGroup(const QString& naam)
    {
        bool saved = false;
        EXPECT_EQ(SaveGroep(-1, naam, saved), 0);
        return scalar("SELECT ID FROM Groepen WHERE Naam = :N", {{"N", naam}}).toInt();
    }
    qint32 addPupil(const QString& naam, qint32 groep)
    {
        bool saved = false;
        EXPECT_EQ(SaveLeerling(-1, naam, QString(), groep, saved), 0);
        return scalar("SELECT MAX(ID) FROM Leerlingen").toInt();
    }
    qint32 addTest(const QString& naam, const QList<KeyQuestionSpec>& questions, qint16 bonus = 0)
    {
        qint32 id = 0;
        EXPECT_EQ(AddToets(naam, 0, bonus, id), 0);
        qint16 nr = 0;
        for (const KeyQuestionSpec& q : questions)
            EXPECT_EQ(AddToetsVraag(id, ++nr, q.letters, q.open, q.normPos, q.normNeg), 0);
        return id;
    }
    // The test of the scenario: imported with two versions. Key question 1 is closed (A and C of four items, 2 points
    // a letter, 1 off for a wrong one), key question 2 open (at most 5 points); bonus 1, maximum 10. Version A keeps
    // the key's order; version B puts the open question first and shows the items of the closed one in the order
    // 2 1 3 4, so that its correct letters read B and C there.
    qint32 addTestWithTwoVersions()
    {
        qint32 id = 0;
        EXPECT_EQ(AddToets("Breuken", 2, 1, id), 0);
        EXPECT_EQ(AddImportedToetsVraag(id, 1, 101, "AC", false, 2, 1, "Welke breuken zijn gelijk?", "1/2\f2/4"), 0);
        EXPECT_EQ(AddImportedToetsVraag(id, 2, 102, "", true, 5, 0, "Leg uit.", ""), 0);
        qint32 versie = 0;
        EXPECT_EQ(AddVersie(id, "Versie A", "[101,1,2,3,4] [102]", versie), 0);
        EXPECT_EQ(AddVersie(id, "Versie B", "[102] [101,2,1,3,4]", versie), 0);
        EXPECT_EQ(UpdateVersieCount(id), 0);
        return id;
    }
    // A group "3A" of Anna, Bram and Cees (added out of order; the lists show them by name).
    void addClass()
    {
        groep = addGroup("3A");
        cees = addPupil("Cees", groep);
        anna = addPupil("Anna", groep);
        bram = addPupil("Bram", groep);
    }

    // ---- The windows ----

    FrmBeheerScores* openList()
    {
        click("menuBeheerScores");
        settle();
        list = plat::form<FrmBeheerScores>("frmBeheerScores");
        return list;
    }
    // The score-entry window for a new administration, as "Nieuwe score" opens it.
    FrmBewerkScore* openNew()
    {
        if (!list)
            openList();
        list->btNieuw_Click();
        settle();
        window = plat::form<FrmBewerkScore>("frmBewerkScore");
        return window;
    }
    // A stored administration, as "Bewerk score" opens it.
    FrmBewerkScore* openStored(qint32 toetsingID)
    {
        window = static_cast<FrmBewerkScore*>(plat::showWindow("frmBewerkScore"));
        window->BewerkScore(toetsingID, 0);
        settle();
        return window;
    }

    template <class T>
    T* w(const QString& name)
    {
        return control<T>(window, name);
    }
    plat::ItemList* combo(const QString& name) { return plat::ItemList::of(w<QComboBox>(name)); }
    void choose(const QString& comboName, const QString& text)
    {
        plat::ItemList* items = combo(comboName);
        const int row = items->findText(text);
        ASSERT_GE(row, 0) << comboName.toStdString() << ": " << text.toStdString();
        items->setCurrentRow(row);
    }
    void chooseDate(int day, int month, int year)
    {
        combo("cmbDag")->setCurrentRow(day - 1);
        combo("cmbMaand")->setCurrentRow(month - 1);
        combo("cmbJaar")->setCurrentRow(year - 2000);
    }
    QPushButton* button(const QString& name) { return w<QPushButton>(name); }
    QTabWidget* tabs() { return w<QTabWidget>("tabScore"); }
    QLineEdit* answer(int i) { return w<QLineEdit>(QString("txtAntwoord_%1").arg(i)); }
    QLineEdit* score(int i) { return w<QLineEdit>(QString("txtScore_%1").arg(i)); }
    QLineEdit* box(const QString& name) { return w<QLineEdit>(name); }
    QString label(const QString& name) { return w<QLabel>(name)->text(); }

    // Fixes a group administration of the test on a date: the choice, then "Leg Vast".
    void fixGroup(const QString& group, const QString& test, int day = 14, int month = 3, int year = 2024)
    {
        choose("cmbGroepen", group);
        choose("cmbToetsen", test);
        chooseDate(day, month, year);
        ASSERT_TRUE(button("btLegVast")->isEnabled());
        button("btLegVast")->click();
    }
    void fixPupil(const QString& pupilText, const QString& test)
    {
        w<QRadioButton>("optIndividueel")->click();
        choose("cmbLeerlingen", pupilText);
        choose("cmbToetsen", test);
        ASSERT_TRUE(button("btLegVast")->isEnabled());
        button("btLegVast")->click();
    }
    void showScoreTab() { tabs()->setCurrentIndex(1); }

    // Typing into a box and leaving it.
    void type(QLineEdit* target, const QString& text)
    {
        target->setFocus();
        target->setText(text);
        emit target->textEdited(text);
        leave(target);
    }
    void pressOn(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        target->setFocus();
        sendKey(target, key, modifiers);
    }

    std::unique_ptr<ScopedGradingGraphFactory> fakeFactory;
    QList<FakeGraph*> graphs;
    FrmBeheerScores* list = nullptr;
    FrmBewerkScore* window = nullptr;
    qint32 groep = 0;
    qint32 anna = 0;
    qint32 bram = 0;
    qint32 cees = 0;
};

} // namespace mr::test
