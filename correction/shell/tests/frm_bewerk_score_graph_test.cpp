// The grading line on the graph control: what the score-entry window sets on the control, checked through a
// recording double of the control, and once on the real control.
#include "graph/qograph.h"
#include "score_fixture.h"

#include <QApplication>
#include <QImage>

namespace mr::test {
namespace {

using qograph::InvokeKind;
namespace id = qograph::dispid;

// Fixture for the score-entry window's graph. A recording double of the control keeps each call's
// dispatch ID, kind and arguments, the design properties, and the samples the window answers.
class MrGradingGraphTest : public MrScoreTest {
protected:
    // A group administration of a test whose maximum score is `maximum` (one open question) and whose bonus is
    // `bonus`, fixed in a new window.
    void fixTestWithMaximum(int maximum, qint16 bonus = 0)
    {
        // groep is 0 until the first class is added, so the class is added once even when a test
        // calls this repeatedly.
        if (groep == 0)
            addClass();
        // A name per maximum keeps the tests made in one loop distinct.
        const QString name = QString("Toets %1").arg(maximum);
        // The open question is worth maximum minus bonus, so with the bonus the maximum score
        // equals maximum.
        addTest(name, {{"", true, qint16(maximum - bonus)}}, bonus);
        openNew();
        fixGroup("3A", name);
    }
    void closeWindow()
    {
        // Cancels and settles so the next fixTestWithMaximum opens a fresh window.
        button("btAnnuleren")->click();
        settle();
    }
    void leaveWith(const QString& boxName, const QString& text)
    {
        QLineEdit* target = box(boxName);
        target->setText(text);
        // Leaving the box after setting its text is what makes the window read the number.
        leave(target);
    }
    // The puts of a property, their last argument each.
    QVariantList puts(int32_t dispid)
    {
        QVariantList out;
        for (const GraphCall& c : graph()->callsOf(dispid, InvokeKind::PropertyPut))
            out.append(c.args.last());
        return out;
    }
    // The arguments of each line drawn, in order. The tests read them as x, y, x, y, colour,
    // width.
    QList<QVariantList> lines()
    {
        QList<QVariantList> out;
        for (const GraphCall& c : graph()->callsOf(id::GraphLine))
            out.append(c.args);
        return out;
    }
};

// The design's properties number 15, and the curve of function 0 gets its colour and width once
// each when the window loads.
TEST_F(MrGradingGraphTest, TheDesignsPropertiesAndTheCurvesColourAndWidthAreSetWhenTheWindowLoads)
{
    addClass();
    openNew();
    ASSERT_NE(graph(), nullptr);
    EXPECT_EQ(graph()->widget()->objectName(), "Graph");
    const QMap<QString, QVariant>& design = graph()->design;
    // The name is padded with blanks to 28 characters.
    EXPECT_EQ(design.value("VerValueName").toString(), "     ^ cijfer      --> score");
    EXPECT_EQ(design.value("VerValueName").toString().size(), 28);
    EXPECT_EQ(design.value("HorValueName").toString(), "");
    EXPECT_EQ(design.value("VerIntervalHi").toDouble(), 10);
    EXPECT_EQ(design.value("VerTickDistance").toDouble(), 1);
    EXPECT_EQ(design.value("FuncEvalDensity").toDouble(), 0.2);
    EXPECT_EQ(design.value("BackColor").toInt(), 0xE0E0E0);
    EXPECT_EQ(design.value("TickColor").toInt(), 0xC00000);
    EXPECT_EQ(design.value("GridColor").toInt(), 0x00C0C0);
    EXPECT_EQ(design.value("AxisColor").toInt(), 0xC00000);
    EXPECT_EQ(design.value("GridLineStyle").toInt(), 2);
    for (const char* on : {"HorGridEnabled", "VerGridEnabled"})
        EXPECT_TRUE(design.value(on).toBool()) << on;
    for (const char* off : {"Interactive", "WantDrawnEvent", "VerAsympEnabled"})
        EXPECT_FALSE(design.value(off).toBool()) << off;
    EXPECT_EQ(design.size(), 15) << "every other property keeps the control's default";

    const QList<GraphCall> colour = graph()->callsOf(id::FuncColor, InvokeKind::PropertyPut);
    const QList<GraphCall> width = graph()->callsOf(id::FuncWidth, InvokeKind::PropertyPut);
    ASSERT_EQ(colour.size(), 1);
    ASSERT_EQ(width.size(), 1);
    EXPECT_EQ(colour.first().args, (QVariantList{0, 0})) << "function 0 in black";
    EXPECT_EQ(width.first().args, (QVariantList{0, 3}));
    // The design's sampling of 0 to 100 in steps of 0.2 is answered from the boxes as they stand.
    EXPECT_EQ(graph()->samples.size(), 501);
    EXPECT_EQ(graph()->samples.value(500), 10);
}

TEST_F(MrGradingGraphTest, LegVastSetsTheHorizontalRangeAndTicksFromTheMaximumScore)
{
    // The horizontal end and tick distance chosen for each maximum score. For example 37 gives an
    // end of 40 with ticks of 5, and 201 gives 220 with ticks of 50.
    const struct {
        int maximum;
        double end;
        double ticks;
    } cases[] = {{8, 10, 5},     {37, 40, 5},    {50, 50, 5},    {51, 60, 10},  {99, 100, 10},
                 {100, 100, 10}, {101, 120, 20}, {200, 200, 20}, {201, 220, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        fixTestWithMaximum(c.maximum);
        FakeGraph* g = graph();
        // The calls of "Leg Vast", in order, from the first range put on.
        QList<GraphCall> calls = g->calls;
        int first = 0;
        // Calls from loading come before the first put of HorIntervalLo and are skipped, so only
        // the fixing of the group is compared.
        while (first < calls.size() && calls.at(first).dispid != id::HorIntervalLo)
            ++first;
        calls = calls.mid(first);
        QStringList seen; // the answers to the samples apart
        for (const GraphCall& call : calls)
            if (call.dispid != id::SetFunctionValue)
                seen << QString::number(call.dispid, 16) + (call.kind == InvokeKind::PropertyGet ? "?" : "");
        const QStringList expected{
            QString::number(id::HorIntervalLo, 16),       QString::number(id::HorIntervalHi, 16),
            QString::number(id::HorIntervalHi, 16) + "?", QString::number(id::HorTickDistance, 16),
            QString::number(id::FuncEvalIntervalLo, 16),  QString::number(id::FuncEvalIntervalHi, 16),
            QString::number(id::FuncEvalDensity, 16),     QString::number(id::MakeFunction, 16),
            QString::number(id::ReloadFunctions, 16),     QString::number(id::Clear, 16),
            QString::number(id::VerIntervalLo, 16) + "?", QString::number(id::VerIntervalHi, 16) + "?",
            QString::number(id::GraphLine, 16),           QString::number(id::GraphLine, 16)};
        // Only the beginning is compared; calls after the two lines are not part of "Leg Vast".
        EXPECT_EQ(seen.mid(0, expected.size()), expected);
        EXPECT_EQ(g->property(id::HorIntervalLo).toDouble(), 0);
        EXPECT_EQ(g->property(id::HorIntervalHi).toDouble(), c.end);
        EXPECT_EQ(g->property(id::HorTickDistance).toDouble(), c.ticks);
        EXPECT_EQ(g->property(id::FuncEvalIntervalLo).toDouble(), 0);
        EXPECT_EQ(g->property(id::FuncEvalIntervalHi).toDouble(), c.maximum);
        EXPECT_EQ(g->property(id::FuncEvalDensity).toDouble(), 1);
        // A density of 1 gives one sample per whole score, so a maximum of 8 gives 9 samples.
        EXPECT_EQ(g->samples.size(), c.maximum + 1) << "every whole score from 0 to the maximum";
        closeWindow();
    }
}

// With a maximum of 40 and grades 1 to 10, score 10 gives 1 + 9 × 10 / 40 = 3.25, shown as 3.3,
// and score 25 gives 6.625, shown as 6.6.
TEST_F(MrGradingGraphTest, EverySampleIsTheGradeOfItsScoreAlongTheBoxes)
{
    fixTestWithMaximum(40);
    FakeGraph* g = graph();
    ASSERT_EQ(g->samples.size(), 41);
    EXPECT_EQ(g->samples.value(0), 1);
    EXPECT_EQ(g->samples.value(10), 3.3);
    EXPECT_EQ(g->samples.value(25), 6.6);
    EXPECT_EQ(g->samples.value(40), 10);

    // The highest score moved to 30: the blue line follows and the grades from 30 on are the highest grade.
    tabs()->setCurrentIndex(2);
    leaveWith("txtHoogsteScore", "30");
    EXPECT_EQ(lines().last(), (QVariantList{30.0, 0.0, 30.0, 10.0, 0xFF0000, 1}));
    for (int s = 30; s <= 40; ++s)
        EXPECT_EQ(g->samples.value(s), 10) << s;
    // With the highest score at 30, score 15 gives 1 + 9 × 15 / 30 = 5.5.
    EXPECT_EQ(g->samples.value(15), 5.5);
}

// With a bonus of 2 and a maximum of 20, one line stands at score 2 and one at score 20, each from
// grade 0 to 10.
TEST_F(MrGradingGraphTest, TheBonusAndHighestScoreLinesSpanTheVerticalRangeInTheirLabelsColours)
{
    fixTestWithMaximum(20, 2);
    const QList<QVariantList> drawn = lines();
    ASSERT_GE(drawn.size(), 2);
    EXPECT_EQ(drawn.at(drawn.size() - 2), (QVariantList{2.0, 0.0, 2.0, 10.0, 0x0000FF, 1})) << "red, at the bonus";
    EXPECT_EQ(drawn.last(), (QVariantList{20.0, 0.0, 20.0, 10.0, 0xFF0000, 1})) << "blue, at the highest score";
    // Each drawing wipes the lines before.
    const QList<GraphCall> calls = graph()->calls;
    // Finds the last Clear so that only lines drawn since then are counted.
    int lastClear = -1;
    for (int k = 0; k < calls.size(); ++k)
        if (calls.at(k).dispid == id::Clear)
            lastClear = k;
    int linesAfter = 0;
    for (int k = lastClear + 1; k < calls.size(); ++k)
        linesAfter += calls.at(k).dispid == id::GraphLine;
    EXPECT_EQ(linesAfter, 2);
}

// Only the grade boxes change the vertical range. The lowest grade moves the bottom but never
// above 0, and the score boxes redraw the curve without putting a range.
TEST_F(MrGradingGraphTest, LeavingTheGradeBoxesSetsTheVerticalRange)
{
    fixTestWithMaximum(8);
    tabs()->setCurrentIndex(2);
    leaveWith("txtLaagsteCijfer", "-2");
    EXPECT_EQ(puts(id::VerIntervalLo).last().toDouble(), -2);
    EXPECT_EQ(lines().last().at(1).toDouble(), -2) << "the lines reach the new bottom";
    leaveWith("txtLaagsteCijfer", "1");
    EXPECT_EQ(puts(id::VerIntervalLo).last().toDouble(), 0) << "the range always holds 0";
    leaveWith("txtHoogsteCijfer", "9.5");
    EXPECT_EQ(puts(id::VerIntervalHi).last().toDouble(), 9.5) << "the range takes the number as typed";
    // With a maximum of 8, score 8 has the highest grade, and 9.5 rounds to 10.
    EXPECT_EQ(graph()->samples.value(8), 10) << "the grades take it rounded";
    // The score boxes redraw without touching the range.
    const int rangePuts = puts(id::VerIntervalLo).size() + puts(id::VerIntervalHi).size();
    const int drawings = graph()->callsOf(id::ReloadFunctions).size();
    leaveWith("txtLaagsteScore", "2");
    EXPECT_EQ(graph()->callsOf(id::ReloadFunctions).size(), drawings + 1);
    EXPECT_EQ(puts(id::VerIntervalLo).size() + puts(id::VerIntervalHi).size(), rangePuts);
    // With the lowest score at 2, score 2 gets the lowest grade, 1.
    EXPECT_EQ(graph()->samples.value(2), 1);
}

// A stored administration with grades -2 to 5 over scores 4 to 30 sets the range and the line.
// Score 17 gives -2 + 7 × (17 − 4) / (30 − 4) = 1.5.
TEST_F(MrGradingGraphTest, AStoredAdministrationShowsItsGradingLineAndItsVerticalRange)
{
    addClass();
    const qint32 test = addTest("Tafels", {{"", true, 40}});
    qint32 id = 0;
    ASSERT_EQ(SaveToetsing(groep, test, QDate(2024, 5, 6), -2, 5, 4, 30, 0, id), 0);
    openList();
    openStored(id);
    EXPECT_EQ(box("txtLaagsteCijfer")->text(), "-2");
    EXPECT_EQ(box("txtHoogsteCijfer")->text(), "5");
    EXPECT_EQ(box("txtLaagsteScore")->text(), "4");
    EXPECT_EQ(box("txtHoogsteScore")->text(), "30");
    EXPECT_EQ(graph()->property(id::VerIntervalLo).toDouble(), -2);
    EXPECT_EQ(graph()->property(id::VerIntervalHi).toDouble(), 5);
    EXPECT_EQ(lines().last(), (QVariantList{30.0, -2.0, 30.0, 5.0, 0xFF0000, 1}));
    EXPECT_EQ(graph()->samples.value(4), -2);
    EXPECT_EQ(graph()->samples.value(17), 1.5);
    EXPECT_EQ(label("lblMaxScore"), "40");
    EXPECT_EQ(label("lblBonusScore"), "0");
}

// The script's message boxes, each of which takes the focus from the window while it is shown, as a real modal box
// does: the box that holds the focus is left before the answer comes.
class ModalMessages : public plat::DialogService {
public:
    explicit ModalMessages(plat::DialogService& script) : m_script(script) {}
    plat::Answer showMessage(const plat::MessageRequest& request) override
    {
        // Remembers the active window so it can be made active again once the box is gone.
        QWidget* before = QApplication::activeWindow();
        QWidget box;
        box.setWindowTitle(request.title);
        box.show();
        box.activateWindow();
        QApplication::setActiveWindow(&box);
        // Pumps events so the focus-out of the box that held the focus is delivered before the
        // script answers.
        plat::pumpEvents();
        const plat::Answer answer = m_script.showMessage(request);
        box.hide();
        if (before) {
            before->activateWindow();
            QApplication::setActiveWindow(before);
        }
        // Pumps again so activating the window again takes effect before the answer returns.
        plat::pumpEvents();
        return answer;
    }
    // Every dialog other than a message goes straight to the script.
    plat::FileResult openFile(const plat::FileRequest& r) override { return m_script.openFile(r); }
    plat::FileResult saveFile(const plat::FileRequest& r) override { return m_script.saveFile(r); }
    plat::ColorResult chooseColor(const plat::ColorRequest& r) override { return m_script.chooseColor(r); }
    plat::FontResult chooseFont(const plat::FontRequest& r) override { return m_script.chooseFont(r); }

private:
    plat::DialogService& m_script;
};

// A number outside the 16-bit range is refused with a message when the Tab key leaves the box. The
// box keeps its old text, and the curve is drawn from the boxes as they stand.
TEST_F(MrGradingGraphTest, AGradingBoxThatRefusesItsNumberLeavesTheLineDrawnFromTheBoxesAsTheyStand)
{
    fixTestWithMaximum(40);
    tabs()->setCurrentIndex(2);
    // The window has to be the active window for setFocus and the Tab key to move the focus.
    window->activateWindow();
    QApplication::setActiveWindow(window->window());
    settle();
    ModalMessages modal(dialogs);
    // The modal wrapper stands in for the dialog service until the end of the test.
    plat::ScopedDialogService service(modal);
    // Each box is followed by another box of the grading line, which the Tab key gives the focus to.
    for (const char* boxName : {"txtLaagsteCijfer", "txtHoogsteCijfer"}) {
        SCOPED_TRACE(boxName);
        QLineEdit* target = box(boxName);
        const QString before = target->text();
        target->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), target);
        target->selectAll();
        target->insert("99999");
        expectMessage("Een cijfer of score van de waardering moet een geheel getal tussen -32768 en 32767 zijn.",
                      plat::Icon::Exclamation);
        sendKey(target, Qt::Key_Tab);
        settle();
        dialogs.verifyAllAnswered();
        EXPECT_NE(QApplication::focusWidget(), target) << "the Tab key moved on";
        EXPECT_EQ(target->text(), before);

        FakeGraph* g = graph();
        EXPECT_EQ(g->samples.size(), 41) << "every score has its grade";
        EXPECT_EQ(g->samples.value(0), 1);
        EXPECT_EQ(g->samples.value(10), 3.3);
        EXPECT_EQ(g->samples.value(40), 10);
        EXPECT_EQ(lines().last(), (QVariantList{40.0, 0.0, 40.0, 10.0, 0xFF0000, 1})) << "the highest-score line";
    }
}

TEST_F(MrGradingGraphTest, ALeftGradingBoxShowsTheWholeNumberThatCountsAndIsStored)
{
    fixTestWithMaximum(40);
    tabs()->setCurrentIndex(2);
    const struct {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"txtHoogsteCijfer", "7,5", "7"},       // the comma of the regional settings ends the number
        {"txtLaagsteCijfer", "1.5", "2"},       // a half goes to the even neighbour
        {"txtLaagsteScore", " 2.5 ", "2"},      // blanks around the number are passed over
        {"txtHoogsteScore", "30 punten", "30"}, // the number is read up to the first other character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        leaveWith(c.box, c.typed);
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.shown));
    }
    // With grades 2 to 7 over scores 2 to 30, score 16 gives 2 + 5 × 14 / 28 = 4.5.
    EXPECT_EQ(graph()->samples.value(2), 2);
    EXPECT_EQ(graph()->samples.value(16), 4.5) << "the grades follow the numbers shown";
    EXPECT_EQ(graph()->samples.value(30), 7);

    expectMessage("De score is bewaard.", plat::Icon::Information);
    button("btBewaren")->click();
    dialogs.verifyAllAnswered();
    // The rounded numbers shown in the boxes are the ones stored.
    EXPECT_EQ(rows("SELECT LaagsteCijfer, HoogsteCijfer, ScoreLaag, ScoreHoog FROM Toetsingen"), "2,7,2,30");
    for (const auto& c : cases)
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.shown)) << c.box;
}

// Runs the same fixture on the real graph control instead of the recording double.
class MrGradingGraphOnTheControlTest : public MrGradingGraphTest {
protected:
    bool useFakeGraph() const override { return false; }
};

TEST_F(MrGradingGraphOnTheControlTest, TheRealControlTakesTheGradingLine)
{
    fixTestWithMaximum(40, 2);
    tabs()->setCurrentIndex(2);
    settle();
    auto* control = window->findChild<qograph::Qo_Graph*>("Graph");
    ASSERT_NE(control, nullptr);
    // Reads a property from the control, expecting the call to return 0.
    auto get = [control](int32_t dispid) {
        QVariant value;
        EXPECT_EQ(control->invoke(dispid, InvokeKind::PropertyGet, {}, &value), 0);
        return value;
    };
    EXPECT_EQ(get(id::HorIntervalHi).toDouble(), 40);
    EXPECT_EQ(get(id::HorTickDistance).toDouble(), 5);
    EXPECT_EQ(get(id::FuncEvalIntervalHi).toDouble(), 40);
    EXPECT_EQ(get(id::FuncEvalDensity).toDouble(), 1);
    EXPECT_EQ(get(id::VerIntervalHi).toDouble(), 10);
    EXPECT_EQ(get(id::VerValueName).toString(), "     ^ cijfer      --> score");
    EXPECT_EQ(get(id::FuncWidth).toInt(), 3);

    // The two vertical lines are drawn: pure red at the bonus, pure blue at the highest score.
    const QImage picture = control->composeImage();
    int red = 0, blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += pixel == qRgb(255, 0, 0);
            blue += pixel == qRgb(0, 0, 255);
        }
    EXPECT_GT(red, picture.height() / 3);
    EXPECT_GT(blue, picture.height() / 3);
}

// A test without points has a maximum of 0. The control keeps a horizontal range above 0, and the
// score tab shows 0/0 with grade 1.
TEST_F(MrGradingGraphOnTheControlTest, ATestWithoutPointsLeavesTheControlItsRanges)
{
    addClass();
    addTest("Leeg", {});
    openNew();
    fixGroup("3A", "Leeg");
    auto* control = window->findChild<qograph::Qo_Graph*>("Graph");
    ASSERT_NE(control, nullptr);
    QVariant end;
    EXPECT_EQ(control->invoke(id::HorIntervalHi, InvokeKind::PropertyGet, {}, &end), 0);
    EXPECT_GT(end.toDouble(), 0) << "an empty range is refused by the control";
    showScoreTab();
    EXPECT_EQ(label("lblScore"), "0/0");
    EXPECT_EQ(label("lblCijfer"), "1");
}

} // namespace
} // namespace mr::test
