// Tangent, focus point and surface; the mouse over the plot area, driven by real mouse events.
#include "graph_test_support.h"

#include <QMouseEvent>
#include <QTest>

#include <cmath>

using namespace qograph;

namespace {

// A plot rectangle of exactly 400 x 300 pixels from (23, 5): both names empty, 0 .. 100 on both axes.
std::unique_ptr<Qo_Graph> plot400x300()
{
    auto g = makeGraph(430, 323);
    put(*g, dispid::HorValueName, "");
    put(*g, dispid::VerValueName, "");
    EXPECT_EQ(priv(*g).m_layout.plotLeft, 23);
    EXPECT_EQ(priv(*g).m_layout.plotTop, 5);
    EXPECT_EQ(priv(*g).m_layout.plotWidth, 400);
    EXPECT_EQ(priv(*g).m_layout.plotHeight, 300);
    return g;
}

void sample(Qo_Graph& g, RecordingSink& sink, std::function<double(int, double)> fn)
{
    sink.fn = std::move(fn);
    call(g, dispid::MakeFunction);
    sink.events.clear();
}

TEST(GraphTangent, ExtentFollowsThePlotDiagonal)
{
    auto g = plot400x300();
    RecordingSink sink(g.get());
    sample(*g, sink, [](int, double) { return 40.0; });
    ASSERT_EQ(call(*g, dispid::DrawFocus, {0, 50.0, false, true}), 0);
    LineItem t = priv(*g).m_lnRaakLijn[0];
    EXPECT_TRUE(t.visible);
    EXPECT_EQ(t.x1, priv(*g).toScreenX(25));
    EXPECT_EQ(t.x2, priv(*g).toScreenX(75));
    EXPECT_EQ(t.x2 - t.x1, 200);
    EXPECT_EQ(t.y1, priv(*g).toScreenY(40));
    EXPECT_EQ(t.y2, t.y1);

    sample(*g, sink, [](int, double x) { return x; });
    ASSERT_EQ(call(*g, dispid::DrawFocus, {0, 50.0, false, true}), 0);
    t = priv(*g).m_lnRaakLijn[0];
    EXPECT_EQ(t.x1, priv(*g).toScreenX(30));
    EXPECT_EQ(t.y1, priv(*g).toScreenY(30));
    EXPECT_EQ(t.x2, priv(*g).toScreenX(70));
    EXPECT_EQ(t.y2, priv(*g).toScreenY(70));
    EXPECT_EQ(t.x2 - t.x1, 160);
    EXPECT_EQ(t.y1 - t.y2, 120);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].id, eventid::GraphRaaklijn);
    EXPECT_EQ(sink.events[0].args, QVariantList({QVariant::fromValue<int16_t>(0), 50.0, 50.0, 1.0}));
    // The focus point was moved onto the curve, but only shown when asked for.
    EXPECT_EQ(priv(*g).m_shpPoint[0].left, priv(*g).toScreenX(50) - 3);
    EXPECT_FALSE(priv(*g).m_shpPoint[0].visible);
    // The tangent is drawn in its own colour and width.
    putAt(*g, dispid::RaaklijnColor, 0, 0x00FF00);
    const QImage img = g->composeImage();
    EXPECT_EQ(img.pixel(int(priv(*g).toScreenX(40)), int(priv(*g).toScreenY(40))), qRgb(0, 255, 0));
}

TEST(GraphTangent, SlopeComputedOrAsked)
{
    auto g = plot400x300();
    RecordingSink sink(g.get());
    put(*g, dispid::FuncEvalIntervalHi, 2.0);
    const std::vector<double> ys = {0, 2, 2};
    sample(*g, sink, [&](int, double x) { return ys[size_t(x)]; });
    for (const auto& [x, s] : std::vector<std::pair<double, double>>{{0, 2}, {0.5, 2}, {1, 2}, {1.5, 0}, {2, 0}})
        EXPECT_EQ(priv(*g).functionSlope(0, x), s) << x;

    put(*g, dispid::RaaklijnComp, int(Ask));
    EXPECT_EQ(priv(*g).functionSlope(0, 1.5), 0); // nobody answered yet
    sink.slope = 2.5;
    sink.events.clear();
    call(*g, dispid::DrawFocus, {0, 50.0, false, true});
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::AskForSlope, eventid::GraphRaaklijn}));
    EXPECT_EQ(sink.events[1].args[3].toDouble(), 2.5);
    sink.slope.reset();
    sink.events.clear();
    call(*g, dispid::DrawFocus, {0, 50.0, false, true});
    EXPECT_EQ(sink.events[1].args[3].toDouble(), 2.5); // the previous answer stays
    EXPECT_EQ(call(*g, dispid::SetFunctionSlope, {0.0, -1.25}), 0);
    EXPECT_EQ(priv(*g).functionSlope(0, 1), -1.25);

    // A slope too steep to measure fails: it counts as 0, nothing turns into NaN.
    sink.slope = 1e308;
    sink.events.clear();
    ASSERT_EQ(call(*g, dispid::DrawFocus, {0, 50.0, false, true}), 0);
    EXPECT_EQ(sink.events[1].args[3].toDouble(), 0);
    const LineItem& t = priv(*g).m_lnRaakLijn[0];
    EXPECT_TRUE(std::isfinite(t.x1) && std::isfinite(t.y1) && std::isfinite(t.x2) && std::isfinite(t.y2));
    EXPECT_EQ(t.y1, t.y2);
}

TEST(GraphTangent, AskForSlopeNamesTheFunctionAndTheTangentsX)
{
    auto g = plot400x300();
    RecordingSink sink(g.get());
    put(*g, dispid::NoFunctions, 3);
    sample(*g, sink, [](int f, double x) { return x + 10 * f; });
    putAt(*g, dispid::RaaklijnComp, 2, int(Ask));
    sink.slope = 0.5;
    for (int f : {2, 0}) {
        SCOPED_TRACE(f);
        sink.events.clear();
        ASSERT_EQ(call(*g, dispid::DrawFocus, {f, 37.3, false, true}), 0);
        const double x = priv(*g).toRealX(float(priv(*g).toScreenX(37.3))); // the x of the tangent's column
        if (f == 0) { // computed from the samples: nobody is asked
            EXPECT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphRaaklijn}));
            continue;
        }
        ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::AskForSlope, eventid::GraphRaaklijn}));
        const QVariantList& ask = sink.events[0].args;
        ASSERT_EQ(ask.size(), 2);
        EXPECT_EQ(ask[0].metaType().id(), QMetaType::Short);
        EXPECT_EQ(ask[0].toInt(), 2);
        EXPECT_EQ(ask[1].metaType().id(), QMetaType::Double);
        EXPECT_EQ(ask[1].toDouble(), x);
        EXPECT_EQ(sink.events[1].args[1].toDouble(), x);
        EXPECT_EQ(sink.events[1].args[3].toDouble(), 0.5);
    }
}

TEST(GraphFocus, EventsItemsAndSnapping)
{
    auto g = makeGraph(400, 300);
    RecordingSink sink(g.get());
    sample(*g, sink, [](int, double x) { return x / 2; });
    // Focus point only: the x as given.
    ASSERT_EQ(call(*g, dispid::DrawFocus, {0, 33.3, true, false}), 0);
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphFocus}));
    EXPECT_EQ(sink.events[0].args[1].toDouble(), 33.3);
    EXPECT_DOUBLE_EQ(sink.events[0].args[2].toDouble(), 16.65);
    const CircleItem& c = priv(*g).m_shpPoint[0];
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.left, priv(*g).toScreenX(33.3) - 3);
    EXPECT_EQ(c.top, priv(*g).toScreenY(16.65) - 3);
    EXPECT_TRUE(priv(*g).m_shpFake.visible);
    QImage img = g->composeImage();
    EXPECT_EQ(img.pixel(int(c.left) + 3, int(c.top) + 3), qRgb(255, 255, 0));
    // Tangent: the x of the pixel column.
    sink.events.clear();
    call(*g, dispid::DrawFocus, {0, 33.3, false, true});
    EXPECT_DOUBLE_EQ(sink.events[0].args[1].toDouble(), priv(*g).toRealX(float(priv(*g).toScreenX(33.3))));
    EXPECT_FALSE(priv(*g).m_shpPoint[0].visible);
    // Neither: both hidden, no event.
    sink.events.clear();
    call(*g, dispid::DrawFocus, {0, 10.0, false, false});
    EXPECT_TRUE(sink.events.empty());
    EXPECT_FALSE(priv(*g).m_lnRaakLijn[0].visible);
    // Function index without items.
    EXPECT_EQ(call(*g, dispid::DrawFocus, {1, 10.0, true, false}), error::SubscriptOutOfRange);
    call(*g, dispid::DrawFocus, {0, 10.0, true, true});
    ASSERT_EQ(call(*g, dispid::HideFocus), 0);
    EXPECT_FALSE(priv(*g).m_lnRaakLijn[0].visible);
    EXPECT_FALSE(priv(*g).m_shpPoint[0].visible);
    // A resize hides them too.
    call(*g, dispid::DrawFocus, {0, 10.0, true, true});
    g->resize(380, 300);
    call(*g, dispid::Interactive, {});
    g->invoke(dispid::Interactive, InvokeKind::PropertyGet, {});
    EXPECT_FALSE(priv(*g).m_lnRaakLijn[0].visible);
    EXPECT_FALSE(priv(*g).m_shpPoint[0].visible);
}

TEST(GraphSurface, AreasOfKnownFunctions)
{
    auto g = plot400x300();
    RecordingSink sink(g.get());
    put(*g, dispid::HorIntervalHi, 10.0);
    put(*g, dispid::FuncEvalIntervalHi, 10.0);
    put(*g, dispid::NoFunctions, 2);
    sample(*g, sink, [](int f, double x) { return f == 0 ? 2.0 : x - 5; });
    auto area = [&](int f, double x, const QVariant& start) {
        sink.events.clear();
        EXPECT_EQ(call(*g, dispid::DrawFocus, {f, x, false, false, start}), 0);
        EXPECT_EQ(sink.events.back().id, eventid::GraphSurface);
        EXPECT_EQ(sink.events.back().args[0].toInt(), f);
        return sink.events.back().args[2].toDouble();
    };
    const double W = priv(*g).m_layout.plotWidth; // a right sum over the pixel columns
    EXPECT_NEAR(area(0, 10, 0.0), 20, 1e-9);
    EXPECT_NEAR(area(1, 10, 0.0), 50.0 / W, 1e-9);        // the sign change cancels
    EXPECT_NEAR(area(1, 5, 0.0), -12.5 + 25.0 / W, 1e-9); // below zero counts negative
    EXPECT_NEAR(area(0, 10, 0.0), 20, 1e-9);              // never function 1's table
    EXPECT_NEAR(area(0, 0, 10.0), 20, 1e-9);              // ends in either order
    EXPECT_EQ(sink.events.back().args[1].toDouble(), 0);  // reports X
    // Ends outside the horizontal interval are held to the visible columns.
    EXPECT_NEAR(area(0, 5, -100.0), 10, 1e-9);
    EXPECT_NEAR(area(0, 1e12, -1e12), 20, 1e-9);
    // A change of the plot rectangle makes a new table.
    put(*g, dispid::VerValueName, "y");
    EXPECT_NEAR(area(1, 10, 0.0), 50.0 / W, 1e-9);
    sample(*g, sink, [](int f, double) { return f == 0 ? 2.0 : 4.0; });
    call(*g, dispid::ReloadFunctions); // builds a table per function; the last one stays
    EXPECT_EQ(surfaceTableFunction(*g), 1);
    EXPECT_NEAR(area(0, 10, 0.0), 20, 1e-9);
    // New samples make a new table.
    sample(*g, sink, [](int, double) { return 3.0; });
    EXPECT_NEAR(area(0, 10, 0.0), 30, 1e-9);
    call(*g, dispid::SetFunctionValue, {0, 10, 3.0});
    EXPECT_EQ(surfaceTableFunction(*g), -1);
}

TEST(GraphSurface, PaintedColumnsAndVisibleTangent)
{
    auto g = plot400x300();
    RecordingSink sink(g.get());
    sample(*g, sink, [](int, double) { return 50.0; });
    put(*g, dispid::SurfaceColor, 0x00FF00);
    call(*g, dispid::GraphLine, {90.0, 0.0, 90.0, 100.0, 0xFF0000});
    ASSERT_EQ(call(*g, dispid::DrawFocus, {0, 3.0, true, true, 8.0}), 0);
    EXPECT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphRaaklijn, eventid::GraphSurface}));
    EXPECT_EQ(sink.events[1].args[1].toDouble(), 3);
    // The tangent asked for stays visible with the surface; the host's lines were cleared.
    EXPECT_TRUE(priv(*g).m_lnRaakLijn[0].visible);
    EXPECT_TRUE(priv(*g).m_shpPoint[0].visible);
    EXPECT_EQ(priv(*g).m_linesInUse, 0);
    const QImage img = g->composeImage();
    const int row = int(priv(*g).toScreenY(25));
    const int lo = int(priv(*g).toScreenX(3)), hi = int(priv(*g).toScreenX(8));
    for (int x = lo; x <= hi; ++x)
        EXPECT_EQ(img.pixel(x, row), qRgb(0, 255, 0)) << x;
    EXPECT_NE(img.pixel(lo - 1, row), qRgb(0, 255, 0));
    EXPECT_NE(img.pixel(hi + 1, row), qRgb(0, 255, 0));
    // Columns start one pixel above the zero line and stop at the curve.
    const int base = int(priv(*g).toScreenY(0));
    EXPECT_EQ(img.pixel(lo + 2, base - 1), qRgb(0, 255, 0));
    EXPECT_NE(img.pixel(lo + 2, base), qRgb(0, 255, 0));
    EXPECT_NE(img.pixel(lo + 2, int(priv(*g).toScreenY(50)) - 1), qRgb(0, 255, 0));

    // Below zero the columns start one pixel below the zero line; the axis column stays unpainted.
    put(*g, dispid::VerIntervalLo, -50.0);
    put(*g, dispid::HorIntervalLo, -10.0);
    sample(*g, sink, [](int, double) { return -20.0; });
    call(*g, dispid::DrawFocus, {0, 10.0, false, false, -5.0});
    const QImage neg = g->composeImage();
    const int zero = int(priv(*g).toScreenY(0));
    const int col = int(priv(*g).toScreenX(5));
    EXPECT_NE(neg.pixel(col, zero), qRgb(0, 255, 0));
    EXPECT_EQ(neg.pixel(col, zero + 1), qRgb(0, 255, 0));
    EXPECT_EQ(neg.pixel(col, int(priv(*g).toScreenY(-10))), qRgb(0, 255, 0));
    EXPECT_NE(neg.pixel(int(priv(*g).m_verAxis.x1), int(priv(*g).toScreenY(-10))), qRgb(0, 255, 0));
}

TEST(GraphSurface, ColumnsStartOnePixelOffTheZeroLineOnTheCurvesSide)
{
    auto g = plot400x300();
    RecordingSink sink(g.get());
    put(*g, dispid::VerIntervalLo, -50.0);
    put(*g, dispid::HorIntervalLo, -10.0);
    put(*g, dispid::SurfaceColor, 0x00FF00);
    // Sampled over 20 .. 80 only: the curve is not drawn over the columns looked at (5 .. 10), where the
    // function keeps the value of its first sample.
    put(*g, dispid::FuncEvalIntervalLo, 20.0);
    put(*g, dispid::FuncEvalIntervalHi, 80.0);
    struct Case {
        const char* what;
        double value;
        bool above, on, below; // painted one row above the zero line, on it, one row below it
    };
    const std::vector<Case> cases = {
        {"above zero", 30, true, false, false},
        {"below zero", -30, false, false, true},
        {"closer to zero than a pixel", 0.01, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample(*g, sink, [&](int, double) { return c.value; });
        ASSERT_EQ(call(*g, dispid::DrawFocus, {0, 10.0, false, false, 5.0}), 0);
        // The drawing surface itself, without the axis drawn over the zero line.
        const Qo_GraphPrivate& d = priv(*g);
        const int column = int(d.toScreenX(7)), base = int(d.toScreenY(0));
        auto painted = [&](int row) { return d.m_canvas.pixel(column, row) == qRgb(0, 255, 0); };
        if (std::abs(c.value) < d.m_layout.verScaleInv) {
            ASSERT_EQ(d.toScreenY(c.value), base); // a column of one pixel, on the zero line
        }
        EXPECT_EQ(painted(base - 1), c.above);
        EXPECT_EQ(painted(base), c.on);
        EXPECT_EQ(painted(base + 1), c.below);
        EXPECT_TRUE(painted(int(d.toScreenY(c.value)))); // up to the curve
    }
}

// ---- mouse

QPoint plotPoint(Qo_Graph& g, double x, double y)
{
    return QPoint(int(priv(g).toScreenX(x) - priv(g).m_layout.plotLeft),
                  int(priv(g).toScreenY(y) - priv(g).m_layout.plotTop));
}

// A move over the plot area delivered as an event of its own. QTest::mouseMove without a button moves the
// platform cursor instead, and sends nothing when the cursor already stands there (as it does when an
// earlier test in the same process left it at that point).
void moveOver(QWidget* area, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
}

TEST(GraphMouse, EventsInPixelsAndValues)
{
    auto g = makeGraph(400, 300);
    g->show();
    RecordingSink sink(g.get());
    sample(*g, sink, [](int, double x) { return x; });
    QWidget* area = priv(*g).m_plotArea;
    ASSERT_EQ(area->geometry(), QRect(23, 18, 370, 251));
    EXPECT_EQ(area->cursor().shape(), Qt::CrossCursor);

    // Not interactive: only the mouse events.
    QTest::mousePress(area, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 50));
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphMouseDown}));
    const QVariantList& a = sink.events[0].args;
    EXPECT_EQ(a[0].metaType().id(), QMetaType::Float);
    EXPECT_EQ(a[0].toFloat(), 1500.f);
    EXPECT_EQ(a[1].toFloat(), 750.f);
    EXPECT_DOUBLE_EQ(a[2].toDouble(), priv(*g).toRealX(23 + 100));
    EXPECT_DOUBLE_EQ(a[3].toDouble(), priv(*g).toRealY(50));
    EXPECT_EQ(a[4].toInt(), 1);
    EXPECT_EQ(a[5].toInt(), 1);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    EXPECT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphMouseDown, eventid::GraphMouseUp, eventid::GraphClick}));
    EXPECT_FALSE(priv(*g).m_shpPoint[0].visible);

    // Interactive, right button: nothing drawn either.
    put(*g, dispid::Interactive, true);
    put(*g, dispid::FocusMode, true);
    put(*g, dispid::RaaklijnMode, true);
    sink.events.clear();
    QTest::mousePress(area, Qt::RightButton, Qt::ControlModifier, QPoint(100, 50));
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphMouseDown}));
    EXPECT_EQ(sink.events[0].args[4].toInt(), 2);
    EXPECT_EQ(sink.events[0].args[5].toInt(), 2);
    QTest::mouseRelease(area, Qt::RightButton, Qt::NoModifier, QPoint(100, 50));

    // Interactive, left button: the tangent follows press and drag, the release clears.
    call(*g, dispid::GraphPoint, {50.0, 50.0});
    sink.events.clear();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, plotPoint(*g, 40, 40));
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphRaaklijn, eventid::GraphMouseDown}));
    EXPECT_DOUBLE_EQ(sink.events[0].args[1].toDouble(), sink.events[1].args[2].toDouble());
    EXPECT_TRUE(priv(*g).m_lnRaakLijn[0].visible);
    EXPECT_TRUE(priv(*g).m_shpPoint[0].visible);
    sink.events.clear();
    moveOver(area, plotPoint(*g, 60, 60), Qt::LeftButton);
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphRaaklijn, eventid::GraphMouseMove}));
    EXPECT_NEAR(sink.events[0].args[1].toDouble(), 60, 0.5);
    EXPECT_EQ(priv(*g).m_shpPoint[0].left, priv(*g).toScreenX(sink.events[0].args[1].toDouble()) - 3);
    sink.events.clear();
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, plotPoint(*g, 60, 60));
    EXPECT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphMouseUp, eventid::GraphClick}));
    EXPECT_FALSE(priv(*g).m_lnRaakLijn[0].visible);
    EXPECT_FALSE(priv(*g).m_shpPoint[0].visible);
    EXPECT_EQ(priv(*g).m_pointsInUse, 0); // the host's points go as well

    // Moving without a button only reports.
    sink.events.clear();
    moveOver(area, QPoint(10, 10), Qt::NoButton);
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphMouseMove}));
    EXPECT_EQ(sink.events[0].args[5].toInt(), 0);

    // Double click: press, release, click, double click, release.
    sink.events.clear();
    put(*g, dispid::Interactive, false);
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), area->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &dbl);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphMouseDown, eventid::GraphMouseUp, eventid::GraphClick,
                                                eventid::GraphDblClick, eventid::GraphMouseUp}));
}

TEST(GraphMouse, TwipsRoundToWholeNumbersBeforeTheDivisionByFifteen)
{
    auto g = makeGraph(400, 300);
    RecordingSink sink(g.get());
    QWidget* area = priv(*g).m_plotArea;
    struct Case {
        double pixels; // position over the plot area
        float twips;   // as reported
        int column;    // pixels used: rounded twips (a half to even) divided by 15, truncated
    };
    const std::vector<Case> cases = {
        {29.0 / 30, 14.5f, 0},                  // 14.5 rounds to 14
        {1.0, 15.f, 1},        {1.5, 22.5f, 1}, // 22.5 rounds to 22
        {59.0 / 30, 29.5f, 2},                  // 29.5 rounds to 30
        {89.0 / 30, 44.5f, 2},                  // 44.5 rounds to 44
        {100.0, 1500.f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips);
        sink.events.clear();
        moveOver(area, QPointF(c.pixels, c.pixels), Qt::NoButton);
        ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphMouseMove}));
        const QVariantList& a = sink.events[0].args;
        ASSERT_EQ(a[0].toFloat(), c.twips);
        EXPECT_EQ(a[1].toFloat(), c.twips);
        EXPECT_EQ(a[2].toDouble(), priv(*g).toRealX(float(priv(*g).m_layout.plotLeft + c.column)));
        EXPECT_EQ(a[3].toDouble(), priv(*g).toRealY(float(c.column)));
    }
}

TEST(GraphMouse, PressHeldWithinTheEvaluationIntervalAndSurfaceDrag)
{
    auto g = makeGraph(400, 300);
    RecordingSink sink(g.get());
    put(*g, dispid::FuncEvalIntervalLo, 20.0);
    put(*g, dispid::FuncEvalIntervalHi, 80.0);
    sample(*g, sink, [](int, double) { return 30.0; });
    put(*g, dispid::Interactive, true);
    put(*g, dispid::FocusMode, true);
    QWidget* area = priv(*g).m_plotArea;
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphFocus, eventid::GraphMouseDown}));
    const double lo = priv(*g).toRealX(float(priv(*g).toScreenX(20)));
    EXPECT_DOUBLE_EQ(sink.events[0].args[1].toDouble(), lo);
    EXPECT_DOUBLE_EQ(sink.events[1].args[2].toDouble(), lo);
    sink.events.clear();
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_DOUBLE_EQ(sink.events[0].args[2].toDouble(), priv(*g).toRealX(float(priv(*g).m_layout.plotLeft + 10)));
    EXPECT_LT(sink.events[0].args[2].toDouble(), 20);

    // Surface mode: the surface is painted and reported before the press.
    put(*g, dispid::SurfaceMode, true);
    put(*g, dispid::SurfaceStart, 20.0);
    put(*g, dispid::FocusMode, false);
    sink.events.clear();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, plotPoint(*g, 50, 10));
    ASSERT_EQ(sink.ids(), std::vector<int32_t>({eventid::GraphSurface, eventid::GraphMouseDown}));
    const double x = sink.events[1].args[2].toDouble();
    const int c20 = int(priv(*g).toScreenX(20)), cx = int(priv(*g).toScreenX(x));
    EXPECT_NEAR(sink.events[0].args[2].toDouble(), 30.0 * (cx - c20) / priv(*g).m_layout.horScale, 1e-9);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, plotPoint(*g, 50, 10));
}

TEST(GraphMouse, HostThatMisbehavesInsideMouseEvents)
{
    // More functions from inside the focus event of a drag, then the control destroyed on the release.
    auto* g = new Qo_Graph(nullptr, std::make_shared<FixedMetrics>());
    g->resize(400, 300);
    g->show();
    RecordingSink sink(g);
    sample(*g, sink, [](int, double x) { return x; });
    put(*g, dispid::Interactive, true);
    put(*g, dispid::FocusMode, true);
    put(*g, dispid::NoFunctions, 3);
    sink.hook = [&](int32_t id, const QVariantList&) {
        if (id == eventid::GraphFocus)
            put(*g, dispid::NoFunctions, 0);
    };
    QWidget* area = priv(*g).m_plotArea;
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(sink.count(eventid::GraphFocus), 1);
    EXPECT_EQ(sink.count(eventid::GraphMouseDown), 1);
    QPointer<Qo_Graph> alive(g);
    sink.hook = [&](int32_t id, const QVariantList&) {
        if (id == eventid::GraphMouseUp)
            delete g;
    };
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(sink.count(eventid::GraphClick), 0);
}

} // namespace
