// The control's members through their dispatch identifiers: values, refusals, errors, notification,
// per-function access and the stored properties.
#include "graph_test_support.h"

#include <QImage>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

using namespace qograph;

namespace {

// One property identifier paired with the value written to it and expected back unchanged.
struct PutCase {
    int32_t id;
    QVariant value;
};

// Each value is written with PropertyPut and read back with PropertyGet on the same control, so
// the order of the cases matters: every write must be accepted given the values already held.
TEST(GraphInterface, EveryPropertyReadsBackWhatWasSet)
{
    auto g = makeGraph();
    // Set before the loop; the last check shows that the per-function writes made without an index
    // never change the count.
    put(*g, dispid::NoFunctions, 2);
    // Ordered so that no write is refused: the horizontal high end 40 comes before the low end -5,
    // so the low end stays below the high end at each step (0 < 40, then -5 < 40); the evaluation
    // high end 50 comes before its low end 10, and the density 0.5 fits the resulting width of 40;
    // SilentAdjustMode ends false so no batch is left open.
    const std::vector<PutCase> cases = {
        {dispid::Interactive, true},
        {dispid::WantDrawnEvent, true},
        {dispid::VerAsympEnabled, true},
        {dispid::BackColor, 0x123456},
        {dispid::Border, true},
        {dispid::HorValueName, "x-as"},
        {dispid::HorIntervalHi, 40.0},
        {dispid::HorIntervalLo, -5.0},
        {dispid::HorTickDistance, 5.0},
        {dispid::HorGridDensity, 2.0},
        {dispid::HorGridEnabled, false},
        {dispid::VerValueName, "y-as"},
        {dispid::VerIntervalHi, 10.0},
        {dispid::VerIntervalLo, -2.0},
        {dispid::VerTickDistance, 1.0},
        {dispid::VerGridDensity, 4.0},
        {dispid::VerGridEnabled, false},
        {dispid::TickColor, 0x00C000},
        {dispid::NameColor, 0x0000C0},
        {dispid::GridColor, 0x00C0C0},
        {dispid::GridLineStyle, 2},
        {dispid::AxisColor, 0xC00000},
        {dispid::FuncColor, 0x0000FF},
        {dispid::FuncWidth, 3},
        {dispid::RaaklijnWidth, 4},
        {dispid::RaaklijnColor, 0x00FF00},
        {dispid::SurfaceColor, 0x404040},
        {dispid::FuncEvalIntervalHi, 50.0},
        {dispid::FuncEvalIntervalLo, 10.0},
        {dispid::FuncEvalDensity, 0.5},
        {dispid::RaaklijnMode, true},
        {dispid::FocusMode, true},
        {dispid::SurfaceMode, true},
        {dispid::SurfaceStart, 2.5},
        {dispid::RaaklijnComp, int(Ask)},
        {dispid::SilentAdjustMode, true},
        {dispid::SilentAdjustMode, false},
    };
    // ASSERT stops at the first refused write, so a later case never runs on a control left in an
    // unexpected state.
    for (const auto& c : cases) {
        // The identifier in hexadecimal names the failing case in the output.
        SCOPED_TRACE(QString::number(c.id, 16).toStdString());
        // Zero is the success code of invoke.
        ASSERT_EQ(put(*g, c.id, c.value), 0);
        // get itself expects invoke to return 0, so a failed read is reported as well as a wrong
        // value.
        const QVariant back = get(*g, c.id);
        // Text is compared as text; every other value is compared as a double, so true reads back
        // as 1 and the colours as their integer value.
        if (c.value.metaType().id() == QMetaType::QString)
            EXPECT_EQ(back.toString(), c.value.toString());
        else
            EXPECT_EQ(back.toDouble(), c.value.toDouble());
    }
    // The picture property by reference.
    QImage pic(4, 4, QImage::Format_RGB32);
    // A solid red image, so any pixel read back identifies it.
    pic.fill(Qt::red);
    // The picture is stored by reference through PropertyPutRef, not by PropertyPut.
    EXPECT_EQ(g->invoke(dispid::BackPicture, InvokeKind::PropertyPutRef, {pic}), 0);
    // Checks the content of the stored image, pixel (1, 1), rather than the object that was passed
    // in.
    EXPECT_EQ(get(*g, dispid::BackPicture).value<QImage>().pixel(1, 1), qRgb(255, 0, 0));
    // None of the earlier writes changed the function count.
    EXPECT_EQ(get(*g, dispid::NoFunctions).toInt(), 2);
}

// The values a control has right after makeGraph, before any property is set or loaded; several
// differ from the stored defaults that loading uses.
TEST(GraphInterface, CreationValues)
{
    auto g = makeGraph();
    EXPECT_FALSE(get(*g, dispid::Interactive).toBool());
    EXPECT_FALSE(get(*g, dispid::Border).toBool());
    EXPECT_EQ(get(*g, dispid::HorValueName).toString(), "HorValue");
    EXPECT_EQ(get(*g, dispid::VerValueName).toString(), "VerValue");
    EXPECT_EQ(get(*g, dispid::HorIntervalHi).toDouble(), 100);
    EXPECT_EQ(get(*g, dispid::FuncEvalDensity).toDouble(), 1);
    EXPECT_TRUE(get(*g, dispid::HorGridEnabled).toBool());
    EXPECT_EQ(get(*g, dispid::BackColor).toInt(), 0xC0C0C0);
    EXPECT_EQ(get(*g, dispid::RaaklijnColor).toInt(), 0x0000FF);
    EXPECT_EQ(get(*g, dispid::RaaklijnWidth).toInt(), 2);
    EXPECT_EQ(get(*g, dispid::SurfaceColor).toInt(), 0x808080);
    EXPECT_EQ(get(*g, dispid::NoFunctions).toInt(), 1);
    EXPECT_EQ(get(*g, dispid::GridLineStyle).toInt(), 0);
    // No AskForValue round trip has happened yet, so no samples are held.
    EXPECT_EQ(priv(*g).m_sampleCount, 0);
}

// Each kind of call the control rejects, and the error code each one gives.
TEST(GraphInterface, CallErrors)
{
    auto g = makeGraph();
    QVariant v;
    // An identifier that belongs to no member at all.
    EXPECT_EQ(g->invoke(0x12345, InvokeKind::PropertyGet, {}, &v), error::UnknownMember);
    // Clear exists, but only as a method, so reading it as a property finds no member.
    EXPECT_EQ(g->invoke(dispid::Clear, InvokeKind::PropertyGet, {}, &v), error::UnknownMember);
    // A property called as a method is refused in the same way.
    EXPECT_EQ(g->invoke(dispid::HorIntervalLo, InvokeKind::Method, {}), error::UnknownMember);
    // PropertyPutRef is accepted for the picture only; any other property refuses it as an unknown
    // member.
    EXPECT_EQ(g->invoke(dispid::HorIntervalLo, InvokeKind::PropertyPutRef, {1.0}), error::UnknownMember);
    // HorIntervalLo takes no index, so a read with one argument has the wrong count.
    EXPECT_EQ(g->invoke(dispid::HorIntervalLo, InvokeKind::PropertyGet, {1}, &v), error::WrongArgumentCount);
    // SetFunctionValue needs three arguments: the function, the sample index and the value.
    EXPECT_EQ(call(*g, dispid::SetFunctionValue, {0, 0}), error::WrongArgumentCount);
    // missing() marks an omitted argument; the middle argument cannot be left out.
    EXPECT_EQ(call(*g, dispid::SetFunctionValue, {0, missing(), 1.0}), error::ArgumentNotOptional);

    // A write that must fail, with the error it must give.
    struct Bad {
        int32_t id;
        QVariant value;
        int expected;
    };
    // 40000 does not fit the 16-bit width and -40000 does not fit the count, so both overflow; NaN
    // and infinity are refused as overflow; text that is not a number is a type mismatch, even for
    // a boolean or a colour.
    const std::vector<Bad> bad = {
        {dispid::FuncWidth, 40000, error::Overflow},
        {dispid::FuncWidth, std::numeric_limits<double>::quiet_NaN(), error::Overflow},
        {dispid::NoFunctions, -40000, error::Overflow},
        {dispid::HorIntervalHi, std::numeric_limits<double>::infinity(), error::Overflow},
        {dispid::HorIntervalHi, std::numeric_limits<double>::quiet_NaN(), error::Overflow},
        {dispid::HorIntervalHi, "veel", error::TypeMismatch},
        {dispid::Interactive, "misschien", error::TypeMismatch},
        {dispid::BackColor, "rood", error::TypeMismatch},
    };
    // A refused write must leave the old value in place, so each case compares a read taken before
    // the write with one taken after it.
    for (const auto& b : bad) {
        SCOPED_TRACE(QString::number(b.id, 16).toStdString());
        // Taken before the write so it can be compared afterwards.
        const QVariant before = get(*g, b.id);
        EXPECT_EQ(put(*g, b.id, b.value), b.expected);
        // QVariant equality, so the type read back must match as well as the value.
        EXPECT_EQ(get(*g, b.id), before);
    }
    // Text that is a number is taken, with a point as decimal sign.
    EXPECT_EQ(put(*g, dispid::HorIntervalHi, " 62.5 "), 0);
    // The surrounding spaces are ignored and the text is parsed as 62.5.
    EXPECT_EQ(get(*g, dispid::HorIntervalHi).toDouble(), 62.5);
    // A 16-bit function index out of range.
    EXPECT_EQ(putAt(*g, dispid::FuncColor, 40000, 5), error::Overflow);
}

// Every write here returns 0 even when its value is refused or changed; the effect shows only in
// what is read back. The cases run in order on one control, so each starts from the state the one
// before it left.
TEST(GraphInterface, SetterRefusalsAndAdjustments)
{
    auto g = makeGraph();
    // readId can differ from id, because some writes adjust a different property.
    struct Case {
        int32_t id;
        QVariant value;
        int32_t readId;
        double expected;
    };
    // Traced in order: the tick distances 0, -1 and 101 are refused (101 is wider than the 0 ..
    // 100 interval), and 100 is taken. A grid density of 5000 is lowered to 1000, and 0 and -1
    // then leave 1000 in place. A vertical high end of 5 lowers the vertical tick distance to 5.
    // An evaluation density of 500 is held to the 0 .. 100 width, giving 100. The evaluation high
    // end 40 then pulls the density down to 40. A low end of 40 is not below 40 and is refused.
    const std::vector<Case> cases = {
        {dispid::HorIntervalHi, -5.0, dispid::HorIntervalHi, 100}, // not above the low end
        {dispid::HorIntervalLo, 100.0, dispid::HorIntervalLo, 0},  // not below the high end
        {dispid::HorTickDistance, 0.0, dispid::HorTickDistance, 10},
        {dispid::HorTickDistance, -1.0, dispid::HorTickDistance, 10},
        {dispid::HorTickDistance, 101.0, dispid::HorTickDistance, 10},
        {dispid::HorTickDistance, 100.0, dispid::HorTickDistance, 100},
        {dispid::HorGridDensity, 5000.0, dispid::HorGridDensity, 1000},
        {dispid::HorGridDensity, 0.0, dispid::HorGridDensity, 1000},
        {dispid::HorGridDensity, -1.0, dispid::HorGridDensity, 1000},
        {dispid::VerIntervalHi, 5.0, dispid::VerTickDistance, 5}, // closer than the tick distance
        {dispid::FuncEvalDensity, 500.0, dispid::FuncEvalDensity, 100},
        {dispid::FuncEvalDensity, 0.0, dispid::FuncEvalDensity, 100},
        {dispid::FuncEvalIntervalHi, 40.0, dispid::FuncEvalDensity, 40},
        {dispid::FuncEvalIntervalLo, 40.0, dispid::FuncEvalIntervalLo, 0},
        {dispid::FuncWidth, 0, dispid::FuncWidth, 1},
        {dispid::RaaklijnWidth, -2, dispid::RaaklijnWidth, 2},
    };
    // A shared control, so a failed case can change the later ones; the trace shows both the id
    // and the value.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::number(c.id, 16).toStdString() + " " + c.value.toString().toStdString());
        // Refused and adjusted writes are both reported as success.
        EXPECT_EQ(put(*g, c.id, c.value), 0);
        // Compared as a double so that counts, widths and intervals are all read back alike.
        EXPECT_EQ(get(*g, c.readId).toDouble(), c.expected);
    }
}

// Writes that would make the tick, grid or sample count too large are refused with Overflow,
// whichever property causes the growth.
TEST(GraphInterface, CountsThatWouldOverflowAreRefusedAndChangeNothing)
{
    auto g = makeGraph();
    // With the tick distance of 10 this gives 101 ticks, and the cases measure their counts from
    // here.
    put(*g, dispid::HorIntervalHi, 1000.0);
    struct Case {
        int32_t id;
        double value;
    };
    // Traced from 0 .. 1000 with a tick distance of 10: a high end of 1e6 gives 1e6 / 10 + 1 =
    // 100001 ticks; a grid density of 400 over the 100 tick intervals gives 100 * 400 + 1 = 40001
    // positions; an evaluation density of 0.001 over 0 .. 100 gives 100001 samples.
    const std::vector<Case> cases = {
        {dispid::HorIntervalHi, 1e6}, // 100001 ticks
        {dispid::HorIntervalLo, -1e9},  {dispid::HorTickDistance, 0.001},
        {dispid::HorGridDensity, 400},                                    // 40001 grid positions
        {dispid::VerIntervalHi, 1e300}, {dispid::FuncEvalDensity, 0.001}, // 100001 samples, asked for at once
    };
    // Each case is checked against the state the refusals left, which must still be the starting
    // state.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::number(c.id, 16).toStdString());
        const QVariant before = get(*g, c.id);
        // A refusal for size gives Overflow, unlike the silent refusals of out-of-range values.
        EXPECT_EQ(put(*g, c.id, c.value), error::Overflow);
        EXPECT_EQ(get(*g, c.id), before);
    }
    // The control still works afterwards.
    EXPECT_EQ(put(*g, dispid::HorIntervalHi, 50.0), 0);
    // 0, 10, 20, 30, 40 and 50 give 6 ticks, so the tick count was recomputed after the refusals.
    EXPECT_EQ(priv(*g).m_horTickCount, 6);
    // Returns the grid density to 1 before the next step.
    put(*g, dispid::HorGridDensity, 1.0);
    // A grid that would overflow is refused when it is switched on.
    put(*g, dispid::HorGridEnabled, false);
    // With the grid off, the 30001 ticks this gives are still accepted.
    put(*g, dispid::HorIntervalHi, 30000.0);
    // The tick distance stays at 1 through the next steps.
    put(*g, dispid::HorTickDistance, 1.0);
    // While the grid is off, the grid count is not checked, so a density that would give 30000 * 2
    // + 1 = 60001 positions is taken.
    EXPECT_EQ(put(*g, dispid::HorGridDensity, 2.0), 0); // grid off: nothing to count
    // Switching the grid on is where that count is checked, so the switch itself is refused.
    EXPECT_EQ(put(*g, dispid::HorGridEnabled, true), error::Overflow);
    // The refused switch leaves the grid off.
    EXPECT_FALSE(get(*g, dispid::HorGridEnabled).toBool());
}

// Counts how often the change handler fires for each write: once when a stored value is taken,
// never when a write is refused, never for RaaklijnMode or SilentAdjustMode, and never when an
// explicit function index is given.
TEST(GraphInterface, NotificationRules)
{
    auto g = makeGraph();
    int changes = 0;
    // The lambda holds changes by reference; it outlives nothing, since g is destroyed at the end
    // of the test.
    g->setChangeHandler([&] { ++changes; });
    struct Case {
        int32_t id;
        QVariant findex;
        QVariant value;
        int expected;
    };
    // The cases share one control, so a refusal depends on the earlier writes: a low end of 500 is
    // refused because the high end is still 100 at that point.
    const std::vector<Case> cases = {
        {dispid::HorGridDensity, missing(), 2.0, 1},
        {dispid::HorGridDensity, missing(), -1.0, 0}, // refused: no report
        {dispid::RaaklijnMode, missing(), true, 0},   // never
        {dispid::SilentAdjustMode, missing(), true, 0},
        {dispid::SilentAdjustMode, missing(), false, 0},
        {dispid::FuncColor, missing(), 0xFF, 1},
        {dispid::FuncColor, 0, 0xFF, 0}, // with an index: no report
        {dispid::Interactive, missing(), true, 1},
        {dispid::GridColor, missing(), 0x00FF00, 1},
        {dispid::NoFunctions, missing(), 2, 1},
        // every colour the host can change reports it
        {dispid::BackColor, missing(), 0xE0E0E0, 1},
        {dispid::TickColor, missing(), 0x0000C0, 1},
        {dispid::NameColor, missing(), 0x00C000, 1},
        {dispid::AxisColor, missing(), 0xC00000, 1},
        {dispid::SurfaceColor, missing(), 0x404040, 1},
        {dispid::RaaklijnColor, missing(), 0x00FFFF, 1},
        {dispid::SurfaceColor, 1, 0x404040, 0},
        {dispid::RaaklijnColor, 1, 0x00FFFF, 0},
        // the other stored properties, each once when its value is taken
        {dispid::WantDrawnEvent, missing(), true, 1},
        {dispid::VerAsympEnabled, missing(), true, 1},
        {dispid::BackPicture, missing(), QVariant::fromValue(QImage(2, 2, QImage::Format_RGB32)), 1},
        {dispid::Border, missing(), true, 1},
        {dispid::HorValueName, missing(), "x", 1},
        {dispid::HorIntervalLo, missing(), -5.0, 1},
        {dispid::HorIntervalLo, missing(), 500.0, 0}, // refused
        {dispid::HorIntervalHi, missing(), 50.0, 1},
        {dispid::HorTickDistance, missing(), 5.0, 1},
        {dispid::HorGridEnabled, missing(), false, 1},
        {dispid::VerValueName, missing(), "", 1},
        {dispid::VerIntervalLo, missing(), -1.0, 1},
        {dispid::VerIntervalHi, missing(), 9.0, 1},
        {dispid::VerTickDistance, missing(), 1.0, 1},
        {dispid::VerGridDensity, missing(), 2.0, 1},
        {dispid::VerGridEnabled, missing(), false, 1},
        {dispid::GridLineStyle, missing(), 2, 1},
        {dispid::FuncWidth, missing(), 2, 1},
        {dispid::FuncWidth, missing(), 0, 0}, // refused
        {dispid::RaaklijnWidth, missing(), 3, 1},
        {dispid::FuncEvalDensity, missing(), 5.0, 1},
        {dispid::FuncEvalIntervalLo, missing(), 10.0, 1},
        {dispid::FuncEvalIntervalHi, missing(), 60.0, 1},
        {dispid::FocusMode, missing(), true, 1},
        {dispid::SurfaceMode, missing(), true, 1},
        {dispid::SurfaceStart, missing(), 2.5, 1},
        {dispid::RaaklijnComp, missing(), int(Ask), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::number(c.id, 16).toStdString());
        // Reset for each case, so each expected count covers one write only.
        changes = 0;
        // missing() as the index means the write goes through put without an index; any other
        // value is passed as the function index.
        if (isMissing(c.findex))
            put(*g, c.id, c.value);
        else
            putAt(*g, c.id, c.findex, c.value);
        // Exactly one report is expected when a value is taken, not one per property the write
        // adjusts.
        EXPECT_EQ(changes, c.expected);
    }
}

// Values written without an index go to function 0 before the count is raised to 3; the functions
// made then start with function 0's values, so functions 1 and 2 read back the same.
TEST(GraphInterface, PerFunctionAccess)
{
    auto g = makeGraph();
    put(*g, dispid::FuncColor, 0x112233);
    put(*g, dispid::FuncWidth, 3);
    put(*g, dispid::SurfaceColor, 0x445566);
    put(*g, dispid::RaaklijnMode, true);
    put(*g, dispid::FocusMode, true);
    put(*g, dispid::SurfaceMode, true);
    put(*g, dispid::SurfaceStart, 7.5);
    put(*g, dispid::RaaklijnComp, int(Ask));
    put(*g, dispid::VerAsympEnabled, true);
    put(*g, dispid::RaaklijnColor, 0x00FF00);
    put(*g, dispid::RaaklijnWidth, 5);
    // ASSERT, because the loop reads functions 1 and 2, which only exist once the count is 3.
    ASSERT_EQ(put(*g, dispid::NoFunctions, 3), 0);
    // Function 0 is skipped here; the checks cover only the functions added by the count.
    for (int f = 1; f < 3; ++f) {
        EXPECT_EQ(getAt(*g, dispid::FuncColor, f).toInt(), 0x112233);
        EXPECT_EQ(getAt(*g, dispid::FuncWidth, f).toInt(), 3);
        EXPECT_EQ(getAt(*g, dispid::SurfaceColor, f).toInt(), 0x445566);
        EXPECT_TRUE(getAt(*g, dispid::RaaklijnMode, f).toBool());
        EXPECT_TRUE(getAt(*g, dispid::FocusMode, f).toBool());
        EXPECT_TRUE(getAt(*g, dispid::SurfaceMode, f).toBool());
        EXPECT_EQ(getAt(*g, dispid::SurfaceStart, f).toDouble(), 7.5);
        EXPECT_EQ(getAt(*g, dispid::RaaklijnComp, f).toInt(), int(Ask));
        EXPECT_TRUE(getAt(*g, dispid::VerAsympEnabled, f).toBool());
        EXPECT_EQ(getAt(*g, dispid::RaaklijnColor, f).toInt(), 0x00FF00);
        EXPECT_EQ(getAt(*g, dispid::RaaklijnWidth, f).toInt(), 5);
    }
    // An index is held within the functions.
    put(*g, dispid::NoFunctions, 2);
    // With 2 functions, index 7 is held to the last one, 1, instead of being refused.
    EXPECT_EQ(putAt(*g, dispid::FuncColor, 7, 0xABCDEF), 0);
    // Index 1 shows where the write with index 7 landed.
    EXPECT_EQ(getAt(*g, dispid::FuncColor, 1).toInt(), 0xABCDEF);
    // A negative index is held to 0.
    EXPECT_EQ(putAt(*g, dispid::FuncColor, -3, 0x010203), 0);
    // The read without an index reaches function 0, which the write with index -3 changed.
    EXPECT_EQ(get(*g, dispid::FuncColor).toInt(), 0x010203);
    // No functions: an index has nothing to point at, the omitted index still reaches element 0.
    put(*g, dispid::NoFunctions, -5);
    // A negative count is held to 0 instead of being refused.
    EXPECT_EQ(get(*g, dispid::NoFunctions).toInt(), 0);
    // With no functions, any explicit index is out of range, even 0.
    EXPECT_EQ(putAt(*g, dispid::FuncColor, 0, 1), error::SubscriptOutOfRange);
    QVariant v;
    // Reading with an explicit index is refused in the same way.
    EXPECT_EQ(g->invoke(dispid::FuncColor, InvokeKind::PropertyGet, {0}, &v), error::SubscriptOutOfRange);
    // An omitted index still reaches element 0 when the count is 0.
    EXPECT_EQ(put(*g, dispid::FuncColor, 0x0A0B0C), 0);
    // The value written without an index can be read back without one.
    EXPECT_EQ(get(*g, dispid::FuncColor).toInt(), 0x0A0B0C);
}

// While SilentAdjustMode is on, writes are stored but nothing is resampled or recomputed;
// switching it off does both once.
TEST(GraphInterface, SilentAdjustModeBatchesAndResamplesOnce)
{
    auto g = makeGraph();
    // The sink answers each AskForValue through SetFunctionValue.
    RecordingSink sink(g.get());
    // The identity function: each sample's value is its x.
    sink.fn = [](int, double x) { return x; };
    put(*g, dispid::SilentAdjustMode, true);
    put(*g, dispid::FuncEvalIntervalHi, 10.0);
    put(*g, dispid::FuncEvalDensity, 2.0);
    put(*g, dispid::HorIntervalHi, 20.0);
    // No sampling while batching, though the evaluation interval and density changed.
    EXPECT_EQ(sink.count(eventid::AskForValue), 0);
    // The 0 .. 100 range with a tick distance of 10 still gives 11 ticks.
    EXPECT_EQ(priv(*g).m_horTickCount, 11); // not recomputed yet
    put(*g, dispid::SilentAdjustMode, false);
    // One resampling over 0 .. 10 at density 2: x = 0, 2, 4, 6, 8, 10 gives 6 requests.
    EXPECT_EQ(sink.count(eventid::AskForValue), 6);
    // One FunctionsLoaded for the whole batch.
    EXPECT_EQ(sink.count(eventid::FunctionsLoaded), 1);
    // 0 .. 20 with a tick distance of 10 gives 0, 10, 20: 3 ticks.
    EXPECT_EQ(priv(*g).m_horTickCount, 3);
    // Cleared so that only the events of the next write are seen.
    sink.events.clear();
    // Switching it off when it is already off starts no new resampling.
    put(*g, dispid::SilentAdjustMode, false);
    // Nothing at all is sent, not even FunctionsLoaded.
    EXPECT_TRUE(sink.events.empty());
}

// ---- stored properties

QStringList freshKeys()
{
    // The keys a newly made control saves, in saving order: the properties whose creation value
    // differs from the stored default that loading uses.
    return {"HorGridEnabled", "VerGridEnabled", "FuncEvalDensity", "Border",      "TickColor",      "NameColor",
            "GridColor",      "AxisColor",      "GridLineStyle",   "Interactive", "WantDrawnEvent", "VerAsympEnabled"};
}

// Saving writes only the values that differ from the stored defaults, so a new control writes the
// keys in freshKeys.
TEST(GraphPersistence, FreshControlWritesWhatDiffersFromTheStoredDefaults)
{
    auto g = makeGraph();
    // PropertyBag keeps the order of its keys, so the comparison below checks the order too.
    PropertyBag bag;
    ASSERT_EQ(g->saveProperties(bag), 0);
    // The order is compared as well as the set of keys.
    EXPECT_EQ(bag.keys(), freshKeys());
    EXPECT_EQ(bag.value("Interactive"), QVariant(false));
    EXPECT_EQ(bag.value("HorGridEnabled"), QVariant(true));
    EXPECT_EQ(bag.value("FuncEvalDensity"), QVariant(1.0));
    // The line style is written as a 32-bit Int.
    EXPECT_EQ(bag.value("GridLineStyle").metaType().id(), QMetaType::Int);
    // The creation grid colour is 0; the stored default is 0x808000.
    EXPECT_EQ(bag.value("GridColor").toInt(), 0);
    // The creation names and BackColor equal their stored defaults, so they are left out;
    // SilentAdjustMode is never saved.
    EXPECT_FALSE(bag.contains("HorValueName"));
    EXPECT_FALSE(bag.contains("BackColor"));
    EXPECT_FALSE(bag.contains("SilentAdjustMode"));

    // Loaded back, it gives the same state and saves the same keys.
    auto h = makeGraph();
    // Loading the bag into a second new control sets every key it holds.
    ASSERT_EQ(h->loadProperties(bag), 0);
    PropertyBag again;
    h->saveProperties(again);
    EXPECT_EQ(again.keys(), bag.keys());
    // Compared through toLongLong, which turns booleans into 0 or 1 and 1.0 into 1, so a value
    // that changed type while keeping its number still passes.
    for (const QString& k : bag.keys())
        EXPECT_EQ(again.value(k).toLongLong(), bag.value(k).toLongLong()) << k.toStdString();
}

// The changed values are saved among the keys that differ at creation, in one fixed order of
// saving, each with its storage type.
TEST(GraphPersistence, RoundTripOfChangedValuesInOrderAndWithTypes)
{
    auto g = makeGraph();
    // The count becomes 2, so NoFunctions is saved too.
    put(*g, dispid::NoFunctions, 2);
    put(*g, dispid::HorValueName, "score");
    put(*g, dispid::HorIntervalLo, -10.0);
    put(*g, dispid::VerIntervalHi, 10.0);
    put(*g, dispid::VerTickDistance, 1.0);
    put(*g, dispid::FuncColor, 0x0000FF);
    put(*g, dispid::FuncWidth, 3);
    put(*g, dispid::RaaklijnComp, int(Ask));
    put(*g, dispid::SurfaceStart, 1.5);
    put(*g, dispid::BackColor, 0xE0E0E0);
    PropertyBag bag;
    g->saveProperties(bag);
    const QStringList keys = bag.keys();
    // NoFunctions is saved last here, though loading reads it first; changed values such as
    // BackColor take their place in the same fixed order as the fresh keys.
    const QStringList expected = {
        "HorValueName",    "HorIntervalLo",  "HorGridEnabled",  "VerIntervalHi", "VerTickDistance", "VerGridEnabled",
        "FuncEvalDensity", "BackColor",      "Border",          "TickColor",     "NameColor",       "GridColor",
        "FuncColor",       "AxisColor",      "FuncWidth",       "GridLineStyle", "RaaklijnComp",    "SurfaceStart",
        "Interactive",     "WantDrawnEvent", "VerAsympEnabled", "NoFunctions"};
    EXPECT_EQ(keys, expected);
    // Widths and the count are stored as 16-bit Short.
    EXPECT_EQ(bag.value("FuncWidth").metaType().id(), QMetaType::Short);
    EXPECT_EQ(bag.value("NoFunctions").metaType().id(), QMetaType::Short);
    // Interval ends are stored as Double.
    EXPECT_EQ(bag.value("HorIntervalLo").metaType().id(), QMetaType::Double);

    // A new control loaded from the bag must read the same values as the one that saved it.
    auto h = makeGraph();
    ASSERT_EQ(h->loadProperties(bag), 0);
    for (int32_t id :
         {dispid::HorIntervalLo, dispid::VerIntervalHi, dispid::VerTickDistance, dispid::FuncColor, dispid::FuncWidth,
          dispid::RaaklijnComp, dispid::SurfaceStart, dispid::BackColor, dispid::NoFunctions})
        EXPECT_EQ(get(*h, id).toDouble(), get(*g, id).toDouble()) << std::hex << id;
    EXPECT_EQ(get(*h, dispid::HorValueName).toString(), "score");
}

// A picture set by reference is saved as the first key and loaded back; with none set it is not
// saved, and loading a bag without it clears any picture the control had.
TEST(GraphPersistence, APictureIsSavedFirstAndLoadsBackAndNoPictureIsNotSaved)
{
    auto g = makeGraph();
    QImage pic(3, 3, QImage::Format_RGB32);
    pic.fill(Qt::red);
    // The picture can only be set by reference.
    ASSERT_EQ(g->invoke(dispid::BackPicture, InvokeKind::PropertyPutRef, {pic}), 0);
    PropertyBag bag;
    ASSERT_EQ(g->saveProperties(bag), 0);
    ASSERT_FALSE(bag.keys().isEmpty());
    // The picture is written before every other key.
    EXPECT_EQ(bag.keys().first(), "BackPicture");
    EXPECT_EQ(bag.value("BackPicture").value<QImage>().pixel(1, 1), qRgb(255, 0, 0));

    auto h = makeGraph();
    // The image in the bag is loaded into a control that had no picture.
    ASSERT_EQ(h->loadProperties(bag), 0);
    EXPECT_EQ(get(*h, dispid::BackPicture).value<QImage>().pixel(1, 1), qRgb(255, 0, 0));

    // Taken away again, the picture is no longer saved; nor does loading leave one.
    ASSERT_EQ(h->invoke(dispid::BackPicture, InvokeKind::PropertyPutRef, {QVariant()}), 0);
    // Saved after the picture was cleared with an empty QVariant.
    PropertyBag none;
    ASSERT_EQ(h->saveProperties(none), 0);
    EXPECT_FALSE(none.contains("BackPicture"));
    // g still holds the red picture; loading the bag without the key takes it away.
    ASSERT_EQ(g->loadProperties(none), 0);
    // After that load the picture reads back as a null image.
    EXPECT_TRUE(get(*g, dispid::BackPicture).value<QImage>().isNull());
}

// Loading reads the keys in a fixed order of its own, not in the order the bag holds them, and any
// key that is absent takes its stored default.
TEST(GraphPersistence, LoadOrderAndDefaults)
{
    // The low end is set first and refused, since it is not below the high end of creation.
    {
        auto g = makeGraph();
        PropertyBag bag;
        // Written first in the bag, but the order of the bag does not decide the order of loading.
        bag.write("HorIntervalLo", 150.0);
        bag.write("HorIntervalHi", 200.0);
        g->loadProperties(bag);
        // When HorIntervalLo is read, the high end is still 100, so 150 is refused and 0 stays.
        EXPECT_EQ(get(*g, dispid::HorIntervalLo).toDouble(), 0);
        // The high end read next is taken on its own.
        EXPECT_EQ(get(*g, dispid::HorIntervalHi).toDouble(), 200);
    }
    // The density is read before the evaluation interval, so it is held within 0 .. 100 first.
    {
        auto g = makeGraph();
        PropertyBag bag;
        bag.write("FuncEvalDensity", 500.0);
        bag.write("FuncEvalIntervalHi", 1000.0);
        g->loadProperties(bag);
        // Read against the evaluation interval of creation, 0 .. 100, the density is held to 100
        // and stays there after the interval grows.
        EXPECT_EQ(get(*g, dispid::FuncEvalDensity).toDouble(), 100);
        EXPECT_EQ(get(*g, dispid::FuncEvalIntervalHi).toDouble(), 1000);
    }
    // Keys without regard to case; missing keys take the stored defaults, not the creation values.
    {
        auto g = makeGraph();
        RecordingSink sink(g.get());
        // Each sample answers 1, so only the number of requests matters.
        sink.fn = [](int, double) { return 1.0; };
        PropertyBag bag;
        // Key names in any case match the property names.
        bag.write("vervaluename", QStringLiteral("cijfer"));
        bag.write("NOFUNCTIONS", 2);
        ASSERT_EQ(g->loadProperties(bag), 0);
        EXPECT_EQ(get(*g, dispid::VerValueName).toString(), "cijfer");
        EXPECT_EQ(get(*g, dispid::NoFunctions).toInt(), 2);
        // Interactive, WantDrawnEvent, Border, HorGridEnabled, FuncEvalDensity, GridColor,
        // GridLineStyle and TickColor are absent from the bag and read their stored defaults,
        // several of which differ from the creation values.
        EXPECT_TRUE(get(*g, dispid::Interactive).toBool());
        EXPECT_TRUE(get(*g, dispid::WantDrawnEvent).toBool());
        EXPECT_FALSE(get(*g, dispid::HorGridEnabled).toBool());
        EXPECT_TRUE(get(*g, dispid::Border).toBool());
        EXPECT_EQ(get(*g, dispid::FuncEvalDensity).toDouble(), 10);
        EXPECT_EQ(get(*g, dispid::GridColor).toInt(), 0x808000);
        EXPECT_EQ(get(*g, dispid::GridLineStyle).toInt(), 1);
        EXPECT_EQ(get(*g, dispid::TickColor).toInt(), 0);
        // Loading ends by sampling: 11 samples over 0 .. 100 for each of the two functions.
        EXPECT_EQ(sink.count(eventid::AskForValue), 22);
        EXPECT_EQ(sink.count(eventid::FunctionsLoaded), 1);
        // Loading leaves batching off.
        EXPECT_FALSE(get(*g, dispid::SilentAdjustMode).toBool());
        // Nothing differs from the defaults but the name and the count.
        PropertyBag out;
        g->saveProperties(out);
        // After loading, every other value equals its stored default, so only these two keys are
        // saved, in saving order.
        EXPECT_EQ(out.keys(), QStringList({"VerValueName", "NoFunctions"}));
    }
}

// A store that holds nothing and records the keys in the order they are asked for.
class RecordingStore : public PropertyStore {
public:
    // Every key is reported as absent, so every property takes its stored default, and each key
    // asked for is recorded in order.
    bool read(const QString& key, QVariant&) const override
    {
        // The recording happens even though nothing is returned, which is why asked is mutable.
        asked << key;
        // false means the key is absent.
        return false;
    }
    // Writes are ignored; only reading is recorded.
    void write(const QString&, const QVariant&) override {}
    // mutable because read is const.
    mutable QStringList asked;
};

// loadProperties asks for every stored property once, in the order below; NoFunctions and
// BackPicture come first and FocusMode last.
TEST(GraphPersistence, EveryKeyIsLoadedInItsOrder)
{
    auto g = makeGraph();
    RecordingStore store;
    // Succeeds even though the store holds nothing.
    ASSERT_EQ(g->loadProperties(store), 0);
    using namespace dispid;
    const int32_t order[] = {NoFunctions,        BackPicture,        HorValueName,   HorIntervalLo,  HorIntervalHi,
                             HorTickDistance,    HorGridDensity,     HorGridEnabled, VerValueName,   VerIntervalLo,
                             VerIntervalHi,      VerTickDistance,    VerGridDensity, VerGridEnabled, FuncEvalDensity,
                             FuncEvalIntervalLo, FuncEvalIntervalHi, Border,         BackColor,      TickColor,
                             NameColor,          GridColor,          FuncColor,      AxisColor,      SurfaceColor,
                             RaaklijnColor,      GridLineStyle,      FuncWidth,      RaaklijnWidth,  RaaklijnComp,
                             RaaklijnMode,       SurfaceMode,        SurfaceStart,   Interactive,    WantDrawnEvent,
                             VerAsympEnabled,    FocusMode};
    // The expected names come from the member table through findMember, so this compares the
    // order, not the spelling.
    QStringList names;
    for (int32_t id : order)
        names << QString::fromLatin1(findMember(id, MemberInfo::Property)->name);
    // SilentAdjustMode is not asked for, since it is not stored.
    EXPECT_EQ(store.asked, names);
}

TEST(GraphPersistence, ValuesThatDependOnEachOtherLoadAsTheirOrderGives)
{
    // Two stored keys, the first one read first; then the value the property reads.
    struct Case {
        // Read first by loading, whatever order the bag has.
        const char* firstKey;
        double firstValue;
        const char* thenKey;
        double thenValue;
        int32_t id;
        double expected;
        // Otherwise the property is read with this function index.
        int findex = -1; // -1: omitted
    };
    // In each case the first key is read before the second by loading; the result shows whether
    // the first was checked against the creation value of the second or against its loaded value.
    // For the two FuncColor cases, NoFunctions comes first, so functions 1 and 2 copy function 0's
    // creation colour, 0, and the colour read afterwards changes only function 0.
    const std::vector<Case> cases = {
        // A low end above the high end of creation is refused; the high end then comes after it.
        {"HorIntervalLo", 150, "HorIntervalHi", 200, dispid::HorIntervalLo, 0},
        {"VerIntervalLo", 150, "VerIntervalHi", 200, dispid::VerIntervalLo, 0},
        {"VerIntervalLo", 150, "VerIntervalHi", 200, dispid::VerIntervalHi, 200},
        // A tick distance wider than the interval of creation is taken once the interval is read.
        {"HorIntervalHi", 1000, "HorTickDistance", 200, dispid::HorTickDistance, 200},
        {"VerIntervalHi", 1000, "VerTickDistance", 200, dispid::VerTickDistance, 200},
        // The density is held within the evaluation interval read after it.
        {"FuncEvalDensity", 500, "FuncEvalIntervalHi", 1000, dispid::FuncEvalDensity, 100},
        {"FuncEvalIntervalLo", 150, "FuncEvalIntervalHi", 200, dispid::FuncEvalIntervalLo, 0},
        // The functions are made first: the others keep function 0's values of creation.
        {"FuncColor", 0x0000FF, "NoFunctions", 3, dispid::FuncColor, 0, 2},
        {"FuncColor", 0x0000FF, "NoFunctions", 3, dispid::FuncColor, 0x0000FF, 0},
    };
    // Each case gets a fresh control, so the cases are independent.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firstKey) + ", " + c.thenKey + ": " + std::to_string(c.id));
        auto g = makeGraph();
        PropertyBag bag;
        bag.write(c.firstKey, c.firstValue);
        bag.write(c.thenKey, c.thenValue);
        // The return code is ignored; only the resulting value is checked.
        g->loadProperties(bag);
        const QVariant v = c.findex < 0 ? get(*g, c.id) : getAt(*g, c.id, c.findex);
        // Compared as a double, whatever type the property reads as.
        EXPECT_EQ(v.toDouble(), c.expected);
    }
}

// Every stored property set a little away from its stored default: each is written, with its own type, and
// reads back the same.
TEST(GraphPersistence, EveryChangedValueIsWrittenWithItsStoredType)
{
    using namespace dispid;
    // The type a property must be written as, the properties of that type, and how a changed value
    // is made from the stored default.
    struct Kind {
        QMetaType::Type type;
        std::vector<int32_t> ids;
        std::function<QVariant(const QVariant& storedDefault)> changed;
    };
    // Each change keeps the value valid: a flipped boolean, a name with a character added, a
    // colour with the high bit set, a line style, comp or width one above its default.
    const std::vector<Kind> kinds = {
        // so close to the default that it rounds and truncates to it
        {QMetaType::Double,
         {HorIntervalLo, HorIntervalHi, HorTickDistance, HorGridDensity, VerIntervalLo, VerIntervalHi, VerTickDistance,
          VerGridDensity, FuncEvalDensity, FuncEvalIntervalLo, FuncEvalIntervalHi, SurfaceStart},
         [](const QVariant& d) { return QVariant(d.toDouble() + 0.25); }},
        {QMetaType::Bool,
         {HorGridEnabled, VerGridEnabled, Border, RaaklijnMode, SurfaceMode, Interactive, WantDrawnEvent,
          VerAsympEnabled, FocusMode},
         [](const QVariant& d) { return QVariant(!d.toBool()); }},
        {QMetaType::QString,
         {HorValueName, VerValueName},
         [](const QVariant& d) { return QVariant(d.toString() + "x"); }},
        // a system colour: the high bit set, so a negative 32-bit value
        {QMetaType::Int,
         {BackColor, TickColor, NameColor, GridColor, FuncColor, AxisColor, SurfaceColor, RaaklijnColor},
         [](const QVariant&) { return QVariant::fromValue(int32_t(0x80000005)); }},
        {QMetaType::Int,
         {GridLineStyle, RaaklijnComp},
         [](const QVariant& d) { return QVariant::fromValue(int32_t(d.toInt() + 1)); }},
        {QMetaType::Short,
         {FuncWidth, RaaklijnWidth, NoFunctions},
         [](const QVariant& d) { return QVariant::fromValue(int16_t(d.toInt() + 1)); }},
    };
    auto g = makeGraph();
    // An empty bag puts every property at its stored default, not at its creation value, so each
    // change below differs from what loading would give.
    ASSERT_EQ(g->loadProperties(PropertyBag()), 0); // every property at its stored default
    // Holds each written value, to compare with the bag and with the reloaded control.
    std::map<int32_t, QVariant> changed;
    for (const Kind& kind : kinds) {
        for (int32_t id : kind.ids) {
            // The change is made from the value read back, which is the stored default after the
            // empty load.
            changed[id] = kind.changed(get(*g, id));
            // ASSERT, since a refused change would leave a key out and make the later checks
            // meaningless.
            ASSERT_EQ(put(*g, id, changed[id]), 0) << std::hex << id;
        }
    }
    PropertyBag bag;
    ASSERT_EQ(g->saveProperties(bag), 0);
    // 38 properties, less the picture and SilentAdjustMode.
    EXPECT_EQ(bag.size(), 36); // all but the picture
    auto h = makeGraph();
    // Loading into another control must give the same values that were saved.
    ASSERT_EQ(h->loadProperties(bag), 0);
    for (const Kind& kind : kinds) {
        for (int32_t id : kind.ids) {
            const QString key = QString::fromLatin1(findMember(id, MemberInfo::Property)->name);
            SCOPED_TRACE(key.toStdString());
            // ASSERT, since the type and value checks need the key.
            ASSERT_TRUE(bag.contains(key));
            // The storage type, such as Short for the widths and Int for the colours, not only the
            // value.
            EXPECT_EQ(bag.value(key).metaType().id(), kind.type);
            // QVariant equality, so the type and the value must both match.
            EXPECT_EQ(bag.value(key), changed[id]);
            // The reloaded control reads back the exact QVariant that was written, type and all.
            EXPECT_EQ(get(*h, id), changed[id]);
        }
    }
}

// Controls are made by name or by class identifier, any other name gives null, and the member
// table holds 38 properties, 11 methods and 12 events.
TEST(GraphIdentity, RegistryAndMemberTable)
{
    // createControl returns ownership, so each control is held in a unique_ptr.
    std::unique_ptr<Qo_Graph> a(createControl("QoGraph.Qo_Graph"));
    std::unique_ptr<Qo_Graph> b(createControl(QString::fromLatin1(ClassId)));
    EXPECT_TRUE(a && b);
    // An unknown name gives null.
    EXPECT_EQ(createControl("Other.Control"), nullptr);
    EXPECT_STREQ(LibraryName, "QoGraph");
    EXPECT_EQ(QString("%1.%2").arg(LibraryVersionMajor).arg(LibraryVersionMinor), "1.0");
    EXPECT_EQ(LibraryLocale, 1033);
    EXPECT_STREQ(LibraryHelp, "QoGraph");
    int properties = 0, methods = 0, events = 0;
    for (const auto& m : memberTable()) {
        // Only the batch switch is kept out of property browsers.
        EXPECT_EQ(m.hidden, m.dispid == dispid::SilentAdjustMode && m.kind == MemberInfo::Property) << m.name;
        // Each member is counted by its kind.
        properties += m.kind == MemberInfo::Property;
        methods += m.kind == MemberInfo::Method;
        events += m.kind == MemberInfo::Event;
    }
    // These counts add up to the 61 members checked one by one below.
    EXPECT_EQ(properties, 38);
    EXPECT_EQ(methods, 11);
    EXPECT_EQ(events, 12);
    // The help text is compared character for character.
    EXPECT_STREQ(findMember(dispid::VerTickDistance, MemberInfo::Property)->help,
                 "Distance betweenl 'ticks' on the vertical axis");
}

} // namespace

namespace {

// Every member with the number a host binds to, written out as the numbers stand in the interface definition
// (not through the constants, which could be wrong together with the table built from them).
TEST(GraphIdentity, EveryMemberAnswersToItsDispatchIdentifier)
{
    using K = MemberInfo;
    // Each member as the host sees it: its name, its identifier written out in hex, the matching
    // constant and its kind.
    struct Member {
        const char* name;
        int32_t literal;
        int32_t constant;
        K::Kind kind;
    };
    // Listed in the order of the member table; properties count down from 0x68030027, methods
    // count up from 0x60030040, and events are numbered 1 to 12.
    const std::vector<Member> members = {
        {"SilentAdjustMode", 0x68030027, dispid::SilentAdjustMode, K::Property},
        {"Interactive", 0x68030026, dispid::Interactive, K::Property},
        {"WantDrawnEvent", 0x68030025, dispid::WantDrawnEvent, K::Property},
        {"VerAsympEnabled", 0x68030024, dispid::VerAsympEnabled, K::Property},
        {"BackPicture", 0x68030023, dispid::BackPicture, K::Property},
        {"BackColor", 0x68030022, dispid::BackColor, K::Property},
        {"Border", 0x68030021, dispid::Border, K::Property},
        {"HorValueName", 0x68030020, dispid::HorValueName, K::Property},
        {"HorIntervalLo", 0x6803001f, dispid::HorIntervalLo, K::Property},
        {"HorIntervalHi", 0x6803001e, dispid::HorIntervalHi, K::Property},
        {"HorTickDistance", 0x6803001d, dispid::HorTickDistance, K::Property},
        {"HorGridDensity", 0x6803001c, dispid::HorGridDensity, K::Property},
        {"HorGridEnabled", 0x6803001b, dispid::HorGridEnabled, K::Property},
        {"VerValueName", 0x6803001a, dispid::VerValueName, K::Property},
        {"VerIntervalLo", 0x68030019, dispid::VerIntervalLo, K::Property},
        {"VerIntervalHi", 0x68030018, dispid::VerIntervalHi, K::Property},
        {"VerTickDistance", 0x68030017, dispid::VerTickDistance, K::Property},
        {"VerGridDensity", 0x68030016, dispid::VerGridDensity, K::Property},
        {"VerGridEnabled", 0x68030015, dispid::VerGridEnabled, K::Property},
        {"TickColor", 0x68030014, dispid::TickColor, K::Property},
        {"NameColor", 0x68030013, dispid::NameColor, K::Property},
        {"GridColor", 0x68030012, dispid::GridColor, K::Property},
        {"GridLineStyle", 0x68030011, dispid::GridLineStyle, K::Property},
        {"AxisColor", 0x68030010, dispid::AxisColor, K::Property},
        {"FuncColor", 0x6803000f, dispid::FuncColor, K::Property},
        {"FuncWidth", 0x6803000e, dispid::FuncWidth, K::Property},
        {"RaaklijnWidth", 0x6803000d, dispid::RaaklijnWidth, K::Property},
        {"RaaklijnColor", 0x6803000c, dispid::RaaklijnColor, K::Property},
        {"SurfaceColor", 0x6803000b, dispid::SurfaceColor, K::Property},
        {"FuncEvalDensity", 0x6803000a, dispid::FuncEvalDensity, K::Property},
        {"FuncEvalIntervalLo", 0x68030009, dispid::FuncEvalIntervalLo, K::Property},
        {"FuncEvalIntervalHi", 0x68030008, dispid::FuncEvalIntervalHi, K::Property},
        {"RaaklijnMode", 0x68030007, dispid::RaaklijnMode, K::Property},
        {"FocusMode", 0x68030006, dispid::FocusMode, K::Property},
        {"SurfaceMode", 0x68030005, dispid::SurfaceMode, K::Property},
        {"SurfaceStart", 0x68030004, dispid::SurfaceStart, K::Property},
        {"RaaklijnComp", 0x68030003, dispid::RaaklijnComp, K::Property},
        {"NoFunctions", 0x68030002, dispid::NoFunctions, K::Property},
        {"SetSpecialValue", 0x60030040, dispid::SetSpecialValue, K::Method},
        {"SetFunctionValue", 0x60030041, dispid::SetFunctionValue, K::Method},
        {"SetFunctionSlope", 0x60030042, dispid::SetFunctionSlope, K::Method},
        {"ReloadFunctions", 0x60030043, dispid::ReloadFunctions, K::Method},
        {"Clear", 0x60030044, dispid::Clear, K::Method},
        {"MakeFunction", 0x60030045, dispid::MakeFunction, K::Method},
        {"DrawFocus", 0x60030046, dispid::DrawFocus, K::Method},
        {"HideFocus", 0x60030047, dispid::HideFocus, K::Method},
        {"GraphLine", 0x60030048, dispid::GraphLine, K::Method},
        {"GraphPoint", 0x60030049, dispid::GraphPoint, K::Method},
        {"SaveAsBMP", 0x6003004a, dispid::SaveAsBMP, K::Method},
        {"AskForValue", 1, eventid::AskForValue, K::Event},
        {"AskForSlope", 2, eventid::AskForSlope, K::Event},
        {"FunctionsLoaded", 3, eventid::FunctionsLoaded, K::Event},
        {"GraphDrawn", 4, eventid::GraphDrawn, K::Event},
        {"GraphRaaklijn", 5, eventid::GraphRaaklijn, K::Event},
        {"GraphFocus", 6, eventid::GraphFocus, K::Event},
        {"GraphSurface", 7, eventid::GraphSurface, K::Event},
        {"GraphMouseDown", 8, eventid::GraphMouseDown, K::Event},
        {"GraphMouseMove", 9, eventid::GraphMouseMove, K::Event},
        {"GraphMouseUp", 10, eventid::GraphMouseUp, K::Event},
        {"GraphClick", 11, eventid::GraphClick, K::Event},
        {"GraphDblClick", 12, eventid::GraphDblClick, K::Event},
    };
    // Equal sizes mean the member table has no member the list leaves out.
    ASSERT_EQ(members.size(), memberTable().size());
    auto g = makeGraph();
    // Walked by position, so the name checks below compare the order of the member table as well.
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        SCOPED_TRACE(m.name);
        // The constant must equal the number written out here.
        EXPECT_EQ(m.constant, m.literal);
        // Found by number and kind, so a property and a method could share a number without being
        // confused.
        const MemberInfo* info = findMember(m.literal, m.kind);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->name, m.name);
        EXPECT_STREQ(memberTable()[i].name, m.name); // in interface order
        // The control answers to the number: a property reads, a method is found (a call without its
        // arguments is refused for their count, not for an unknown member).
        QVariant v;
        // Every property is readable without arguments.
        if (m.kind == K::Property) {
            EXPECT_EQ(g->invoke(m.literal, InvokeKind::PropertyGet, {}, &v), 0);
        } else if (m.kind == K::Method) {
            // Seven arguments is the wrong count for every method, so each method is found and
            // then refused for its count alone.
            EXPECT_EQ(g->invoke(m.literal, InvokeKind::Method, {1, 2, 3, 4, 5, 6, 7}), error::WrongArgumentCount);
        }
    }
    // Reading and writing by number reach the member of that name.
    ASSERT_EQ(g->invoke(0x6803001e, InvokeKind::PropertyPut, {40.0}), 0); // HorIntervalHi
    // The number reaches HorIntervalHi, and 40 is accepted above the low end of 0.
    EXPECT_EQ(get(*g, dispid::HorIntervalHi).toDouble(), 40);
    // The low end is untouched by that write.
    EXPECT_EQ(get(*g, dispid::HorIntervalLo).toDouble(), 0);
    // GraphLine with four coordinates succeeds through its number.
    ASSERT_EQ(g->invoke(0x60030048, InvokeKind::Method, {1.0, 2.0, 3.0, 4.0}), 0); // GraphLine
    // The call adds one line and no points.
    EXPECT_EQ(priv(*g).m_linesInUse, 1);
    EXPECT_EQ(priv(*g).m_pointsInUse, 0);
}

} // namespace
