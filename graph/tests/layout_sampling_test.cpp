// Ticks, grid and the plot rectangle with fixed text metrics; sampling through the host; curves.
#include "graph_test_support.h"

#include <QFile>
#include <QLocale>

using namespace qograph;

namespace {

std::vector<QString> captions(const std::vector<PlacedLabel>& labels)
{
    std::vector<QString> out;
    for (const auto& l : labels)
        out.push_back(l.caption);
    return out;
}

void setAxis(Qo_Graph& g, bool hor, double lo, double hi, double tick)
{
    // Widen first so that neither end is refused against the other.
    put(g, hor ? dispid::HorIntervalHi : dispid::VerIntervalHi, 1e4);
    put(g, hor ? dispid::HorTickDistance : dispid::VerTickDistance, 1000.0);
    put(g, hor ? dispid::HorIntervalLo : dispid::VerIntervalLo, lo);
    put(g, hor ? dispid::HorIntervalHi : dispid::VerIntervalHi, hi);
    put(g, hor ? dispid::HorTickDistance : dispid::VerTickDistance, tick);
}

// ---- layout: the pure arrange() with fixed metrics

// The layout of a drawing area, 400 x 300 with the names of creation unless told otherwise.
Layout layoutOf(const AxisInput& hor, const AxisInput& ver, QSize area = {400, 300},
                const QString& horName = "HorValue", const QString& verName = "VerValue")
{
    return arrange(LayoutInput{hor, ver, area, horName, verName}, FixedMetrics());
}

// The layout arrange() gives for a control's present properties and size.
Layout arrangedFor(Qo_Graph& g)
{
    auto axis = [&](int32_t lo, int32_t hi, int32_t tick) {
        return axisOf(get(g, lo).toDouble(), get(g, hi).toDouble(), get(g, tick).toDouble());
    };
    return layoutOf(axis(dispid::HorIntervalLo, dispid::HorIntervalHi, dispid::HorTickDistance),
                    axis(dispid::VerIntervalLo, dispid::VerIntervalHi, dispid::VerTickDistance), g.drawingArea().size(),
                    get(g, dispid::HorValueName).toString(), get(g, dispid::VerValueName).toString());
}

// The mouse area the control keeps over its plot rectangle (its one child widget).
QRect plotAreaOf(Qo_Graph& g)
{
    const QWidget* area = g.findChild<QWidget*>();
    return area ? area->geometry() : QRect();
}

QLineF lineOf(const LineItem& item)
{
    return QLineF(item.x1, item.y1, item.x2, item.y2);
}

// The control's plot rectangle, mouse area, axes, tick marks and tick value labels stand where arrange() puts
// them for its present properties and size.
void expectPlacedAsArranged(Qo_Graph& g)
{
    const Layout l = arrangedFor(g);
    const Qo_GraphPrivate& d = priv(g);
    const QRectF plot(l.plotLeft, l.plotTop, l.plotWidth, l.plotHeight);
    EXPECT_EQ(QRectF(d.m_layout.plotLeft, d.m_layout.plotTop, d.m_layout.plotWidth, d.m_layout.plotHeight), plot);
    EXPECT_EQ(plotAreaOf(g), plot.toRect().translated(g.drawingArea().topLeft()));
    EXPECT_EQ(lineOf(d.m_horAxis), l.horAxis);
    EXPECT_EQ(lineOf(d.m_verAxis), l.verAxis);
    auto expectItems = [](const std::vector<LineItem>& ticks, const std::vector<LabelItem>& labels,
                          const std::vector<QLineF>& placedTicks, const std::vector<PlacedLabel>& placed) {
        ASSERT_EQ(ticks.size(), placedTicks.size());
        ASSERT_EQ(labels.size(), placed.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(placed[i].caption.toStdString());
            EXPECT_EQ(lineOf(ticks[i]), placedTicks[i]);
            EXPECT_EQ(labels[i].caption, placed[i].caption);
            EXPECT_EQ(QRectF(labels[i].left, labels[i].top, labels[i].width, labels[i].height),
                      QRectF(placed[i].left, placed[i].top, placed[i].width, placed[i].height));
        }
    };
    expectItems(d.m_lnHorTick, d.m_lblHorIndex, l.horTicks, l.horLabels);
    expectItems(d.m_lnVerTick, d.m_lblVerIndex, l.verTicks, l.verLabels);
}

TEST(GraphLayout, TickAndGridValues)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        double lo, hi, tick;
        std::vector<QString> labels;
    };
    const std::vector<Case> cases = {
        {0, 100, 10, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {-15, 25, 10, {"-10", "0", "10", "20"}},
        {15, 55, 10, {"10", "20", "30", "40", "50"}},
        {-55, -15, 10, {"-50", "-40", "-30", "-20", "-10"}},
        {0, 0.3, 0.1, {"0", "0.1", "0.2"}},
    };
    const AxisInput other = axisOf(0, 100, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lo);
        const AxisInput axis = axisOf(c.lo, c.hi, c.tick);
        EXPECT_EQ(axis.tickCount, int(c.labels.size()));
        // The same values on either axis.
        EXPECT_EQ(captions(layoutOf(axis, other).horLabels), c.labels);
        EXPECT_EQ(captions(layoutOf(other, axis).verLabels), c.labels);
    }
    const AxisPlan plan = planAxis(0, 100, 10, 2, true);
    ASSERT_EQ(plan.grid.size(), 21u);
    for (int k = 0; k <= 20; ++k)
        EXPECT_DOUBLE_EQ(plan.grid[size_t(k)], 5.0 * k);
}
TEST(GraphLayout, GridValuesOfRangesOnEitherSideOfZero)
{
    struct Case {
        double lo, hi, tick, density;
        std::vector<double> values;
    };
    // Grid spacing g = tick / density; the first value is g times the low end's quotient by g truncated toward
    // zero; a range that crosses 0 counts its positions on either side of 0.
    const std::vector<Case> cases = {
        {-12, 17, 10, 4, {-10, -7.5, -5, -2.5, 0, 2.5, 5, 7.5, 10, 12.5, 15}},
        {-7, 3, 2, 1, {-6, -4, -2, 0, 2}},
        {-15, 25, 10, 2, {-15, -10, -5, 0, 5, 10, 15, 20, 25}},
        {-0.5, 0.5, 0.25, 1, {-0.5, -0.25, 0, 0.25, 0.5}},
        {-55, -15, 10, 1, {-50, -40, -30, -20, -10}},
        {15, 55, 10, 2, {15, 20, 25, 30, 35, 40, 45, 50, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
        const AxisPlan plan = planAxis(c.lo, c.hi, c.tick, c.density, true);
        EXPECT_EQ(plan.gridCount, int(c.values.size()));
        ASSERT_EQ(plan.grid.size(), c.values.size());
        for (size_t k = 0; k < c.values.size(); ++k)
            EXPECT_DOUBLE_EQ(plan.grid[k], c.values[k]) << k;
        // The control keeps the same values for either axis.
        auto g = makeGraph();
        setAxis(*g, true, c.lo, c.hi, c.tick);
        setAxis(*g, false, c.lo, c.hi, c.tick);
        put(*g, dispid::HorGridDensity, c.density);
        put(*g, dispid::VerGridDensity, c.density);
        EXPECT_EQ(priv(*g).m_horGridValues, plan.grid);
        EXPECT_EQ(priv(*g).m_verGridValues, plan.grid);
    }
}

TEST(GraphLayout, TickLabelsUseTheRegionalDecimalSign)
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const Layout l = layoutOf(axisOf(0, 20000, 10000), axisOf(0, 1, 0.1));
    const auto labels = captions(l.verLabels);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[1], "0,1");
    EXPECT_EQ(labels[3], "0,3");
    EXPECT_EQ(labels[10], "1");
    EXPECT_EQ(captions(l.horLabels).back(), "20000");
    QLocale::setDefault(QLocale::c());
}

TEST(GraphLayout, DefaultPlotRectangleAndItems)
{
    QLocale::setDefault(QLocale::c());
    const Layout l = layoutOf(axisOf(0, 100, 10), axisOf(0, 100, 10));
    EXPECT_EQ(QRectF(l.plotLeft, l.plotTop, l.plotWidth, l.plotHeight), QRectF(23, 18, 370, 251));
    EXPECT_DOUBLE_EQ(l.horScale, 3.7);
    EXPECT_DOUBLE_EQ(l.verScale, 2.51);
    EXPECT_EQ(l.verAxis, QLineF(23, 269, 23, 18));
    EXPECT_EQ(l.horAxis, QLineF(23, 269, 393, 269));
    const std::vector<double> cols = {23, 60, 97, 134, 171, 208, 245, 282, 319, 356, 393};
    ASSERT_EQ(l.horTicks.size(), cols.size());
    for (size_t i = 0; i < cols.size(); ++i)
        EXPECT_EQ(l.horTicks[i].x1(), cols[i]);
    EXPECT_EQ(l.horTicks[1], QLineF(60, 269, 60, 277));
    EXPECT_EQ(l.horLabels[1].top, 277);
    EXPECT_EQ(l.horLabels[1].left, 55);
    const std::vector<double> rows = {269, 244, 219, 194, 169, 144, 118, 93, 68, 43, 18};
    ASSERT_EQ(l.verTicks.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(l.verTicks[i].y1(), rows[i]);
    EXPECT_EQ(l.verLabels[10].left, 23 - 15 - 8);
}

// The control lays itself out with arrange() whenever its intervals, ticks, names, border or size change.
TEST(GraphLayout, TheControlPlacesItsItemsWhereArrangeSays)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        const char* what;
        std::function<void(Qo_Graph&)> change;
    };
    const std::vector<Case> cases = {
        {"creation", [](Qo_Graph&) {}},
        {"horizontal -15 .. 25", [](Qo_Graph& g) { setAxis(g, true, -15, 25, 10); }},
        {"horizontal -1 .. 99", [](Qo_Graph& g) { setAxis(g, true, -1, 99, 10); }},
        {"vertical -1 .. 9 without names",
         [](Qo_Graph& g) {
             put(g, dispid::HorValueName, "");
             put(g, dispid::VerValueName, "");
             setAxis(g, false, -1, 9, 1);
         }},
        {"vertical 2 .. 10", [](Qo_Graph& g) { setAxis(g, false, 2, 10, 1); }},
        {"tick distance", [](Qo_Graph& g) { put(g, dispid::HorTickDistance, 25.0); }},
        {"border", [](Qo_Graph& g) { put(g, dispid::Border, true); }},
        {"100 x 100", [](Qo_Graph& g) { g.resize(100, 100); }},
        {"10 x 10", [](Qo_Graph& g) { g.resize(10, 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = makeGraph(400, 300);
        c.change(*g);
        get(*g, dispid::Interactive); // the control takes its new size
        expectPlacedAsArranged(*g);
    }
}

TEST(GraphLayout, ResizeLaysThePlotOutAgain)
{
    QLocale::setDefault(QLocale::c());
    auto g = makeGraph(400, 300);
    RecordingSink sink(g.get());
    sink.fn = [](int, double) { return 5.0; };
    call(*g, dispid::MakeFunction);
    call(*g, dispid::DrawFocus, {0, 10.0, false, false, 0.0}); // builds the surface table
    ASSERT_EQ(surfaceTableFunction(*g), 0);
    for (const QSize size : {QSize(300, 200), QSize(350, 250), QSize(400, 300)}) {
        SCOPED_TRACE(size.width());
        g->resize(size);
        get(*g, dispid::Interactive); // the control takes its new size
        expectPlacedAsArranged(*g);
        // The horizontal name sits in the bottom right corner.
        EXPECT_EQ(priv(*g).m_lblHorValueName.left, size.width() - 48);
        EXPECT_EQ(priv(*g).m_lblHorValueName.top, size.height() - 13);
        EXPECT_EQ(priv(*g).m_horTickCount, 11);
        EXPECT_EQ(surfaceTableFunction(*g), -1); // the old columns no longer fit
        EXPECT_EQ(g->composeImage().size(), size);
    }
}

TEST(GraphLayout, NameChangesLayOutOnlyBetweenEmptyAndNonEmpty)
{
    auto g = makeGraph(400, 300);
    const int top = plotAreaOf(*g).top();
    put(*g, dispid::VerValueName, "cijfer");
    EXPECT_EQ(plotAreaOf(*g).top(), top);
    put(*g, dispid::VerValueName, "");
    EXPECT_EQ(plotAreaOf(*g).top(), 5);
    const int height = plotAreaOf(*g).height();
    put(*g, dispid::HorValueName, "andere naam");
    EXPECT_EQ(priv(*g).m_lblHorValueName.left, 400 - 66);
    EXPECT_EQ(plotAreaOf(*g).height(), height); // non-empty to non-empty: only the label moves
}

// The layout as a pure function: numbers in, rectangle, scales and item positions out; no control.
TEST(GraphLayout, ArrangeFitsThePlotFromItsInputsAlone)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        const char* what;
        QSize area;
        AxisInput hor, ver;
        QString horName, verName;
        QRectF plot;
        QPointF axes;                    // the vertical axis's column, the horizontal axis's row
        std::vector<double> tickColumns; // of the horizontal ticks; not checked when empty
    };
    const AxisInput all = axisOf(0, 100, 10), across = axisOf(-1, 9, 1), above = axisOf(2, 10, 1);
    const AxisInput wide = axisOf(-15, 25, 10), nearLeft = axisOf(-1, 99, 10);
    // Tick labels "0" .. "100" (15 wide at most), names 13 high: the plot keeps 23 left, 18 top, 7 right and 31
    // below whatever the size.
    const std::vector<Case> cases = {
        {"defaults", {400, 300}, all, all, "x", "y", {23, 18, 370, 251}, {23, 269}, {}},
        {"smaller", {300, 200}, all, all, "x", "y", {23, 18, 270, 151}, {23, 169}, {}},
        {"a little smaller", {350, 250}, all, all, "x", "y", {23, 18, 320, 201}, {23, 219}, {}},
        // 100 x 100, vertical -1 .. 9: the height shrinks until value 0 leaves room below.
        {"height shrinks for room below 0", {100, 100}, all, across, "", "", {18, 5, 75, 86}, {18, 82}, {}},
        // Horizontal -15 .. 25: the left edge moves right until the axis has room for the labels.
        {"left edge right of 0", {400, 300}, wide, across, "", "", {7, 5, 388, 290}, {153, 266}, {56, 153, 250, 347}},
        // Horizontal -1 .. 99: the axis starts too close to the left edge, which moves right pixel by pixel.
        {"axis near the left edge", {400, 300}, nearLeft, all, "x", "y", {19, 18, 376, 251}, {23, 269}, {}},
        // Vertical 2 .. 10: the horizontal axis on the bottom edge, 31 or 18 pixels above the bottom.
        {"axis on the bottom edge, named", {400, 300}, all, above, "x", "", {18, 5, 375, 264}, {18, 269}, {}},
        {"axis on the bottom edge", {400, 300}, all, above, "", "", {18, 5, 375, 277}, {18, 282}, {}},
        {"too small for its labels", {10, 10}, all, all, "x", "y", {23, 18, 1, 1}, {23, 19}, {}},
    };
    const FixedMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Layout l = arrange(LayoutInput{c.hor, c.ver, c.area, c.horName, c.verName}, metrics);
        EXPECT_EQ(QRectF(l.plotLeft, l.plotTop, l.plotWidth, l.plotHeight), c.plot);
        EXPECT_EQ(QPointF(l.verAxis.x1(), l.horAxis.y1()), c.axes);
        EXPECT_DOUBLE_EQ(l.horScale, c.plot.width() / (c.hor.hi - c.hor.lo));
        EXPECT_DOUBLE_EQ(l.verScaleInv, (c.ver.hi - c.ver.lo) / c.plot.height());
        ASSERT_EQ(l.horLabels.size(), size_t(c.hor.tickCount));
        ASSERT_EQ(l.verTicks.size(), size_t(c.ver.tickCount));
        if (!c.tickColumns.empty()) {
            std::vector<double> cols;
            for (const QLineF& t : l.horTicks)
                cols.push_back(t.x1());
            EXPECT_EQ(cols, c.tickColumns);
        }
        // Each vertical tick label ends 8 pixels left of the axis, centred on its tick.
        for (size_t i = 0; i < l.verLabels.size(); ++i) {
            EXPECT_EQ(l.verLabels[i].left + l.verLabels[i].width + 8, c.axes.x());
            EXPECT_EQ(l.verLabels[i].top + l.verLabels[i].height / 2.0, l.verTicks[i].y1());
        }
    }
}

TEST(GraphLayout, ScaleMapConvertsBothWays)
{
    // Horizontal 0 .. 40 drawn 400 pixels wide from column 20; vertical 0 .. 100 over 300 rows from row 5.
    const ScaleMap m{0, 40, 0, 100, 20, 5, 400, 300};
    EXPECT_EQ(m.toScreenX(5), 70);
    EXPECT_EQ(m.toScreenX(-10), -80); // not clamped
    EXPECT_EQ(m.toScreenX(40), 420);
    EXPECT_EQ(m.toScreenY(25), 230);
    EXPECT_EQ(m.toScreenY(100), 5);
    EXPECT_EQ(m.toRealX(70), 5);
    EXPECT_EQ(m.toRealX(-500), 0); // held within the interval
    EXPECT_EQ(m.toRealY(0), 100);  // rows count from the plot's top
    EXPECT_EQ(m.toRealY(225), 25);
    EXPECT_EQ(m.toRealY(1000), 0);
    const ScaleMap empty{};
    EXPECT_EQ(empty.toRealX(10), 0); // no plot rectangle yet: 0, never a division by zero
}

// ---- grid

constexpr QRgb GridGreen = qRgb(0, 255, 0);

// A control with a green grid of density 1 over both axes.
std::unique_ptr<Qo_Graph> greenGrid()
{
    auto g = makeGraph(400, 300);
    put(*g, dispid::GridColor, 0x00FF00);
    call(*g, dispid::Clear);
    return g;
}

TEST(GraphGrid, AGridSwitchedOffDisappearsAndComesBack)
{
    struct Case {
        const char* what;
        int32_t id;
        bool vertical, horizontal; // which lines remain: those at x = 50, those at y = 50
    };
    const std::vector<Case> cases = {
        {"horizontal grid off", dispid::HorGridEnabled, false, true},
        {"vertical grid off", dispid::VerGridEnabled, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = greenGrid();
        const Qo_GraphPrivate& d = priv(*g);
        const QPoint onVertical(int(d.toScreenX(50)), int(d.toScreenY(25)));
        const QPoint onHorizontal(int(d.toScreenX(25)), int(d.toScreenY(50)));
        ASSERT_EQ(g->composeImage().pixel(onVertical), GridGreen);
        ASSERT_EQ(g->composeImage().pixel(onHorizontal), GridGreen);
        ASSERT_EQ(put(*g, c.id, false), 0);
        EXPECT_EQ(g->composeImage().pixel(onVertical) == GridGreen, c.vertical);
        EXPECT_EQ(g->composeImage().pixel(onHorizontal) == GridGreen, c.horizontal);
        ASSERT_EQ(put(*g, c.id, true), 0);
        EXPECT_EQ(g->composeImage().pixel(onVertical), GridGreen);
        EXPECT_EQ(g->composeImage().pixel(onHorizontal), GridGreen);
    }
}

// With 0 inside an interval the other axis stands inside the plot: the grid line under that axis is left out,
// the one on the plot's edge is drawn.
TEST(GraphGrid, OnlyTheLineUnderTheOtherAxisIsLeftOut)
{
    for (bool hor : {true, false}) {
        SCOPED_TRACE(hor ? "horizontal -20 .. 80" : "vertical -20 .. 80");
        auto g = greenGrid();
        setAxis(*g, hor, -20, 80, 10);
        const Qo_GraphPrivate& d = priv(*g);
        // A point on a grid line at `value` of this axis, between two lines of the other.
        auto at = [&](double value) {
            return hor ? QPoint(int(d.toScreenX(value)), int(d.toScreenY(25)))
                       : QPoint(int(d.toScreenX(25)), int(d.toScreenY(value)));
        };
        ASSERT_NE(hor ? d.m_verAxis.x1 : d.m_horAxis.y1, hor ? d.toScreenX(-20) : d.toScreenY(-20));
        EXPECT_EQ(g->composeImage().pixel(at(-20)), GridGreen); // the plot's edge
        EXPECT_EQ(g->composeImage().pixel(at(10)), GridGreen);
        EXPECT_EQ(d.m_canvas.pixel(at(0)), ole(0xC0C0C0)); // under the axis, on the drawing surface
    }
}

TEST(GraphLayout, Transforms)
{
    const Layout l = layoutOf(axisOf(0, 40, 10), axisOf(0, 100, 10));
    const ScaleMap m = l.map(0, 40, 0, 100);
    // Golden metrics: "40" is 10 wide, so the plot runs from 23 over 372 pixels.
    EXPECT_EQ(l.plotLeft, 23);
    EXPECT_EQ(l.plotWidth, 372);
    EXPECT_EQ(m.toScreenX(5), std::floor(5.0 / 40 * l.plotWidth + 23 + 0.5));
    EXPECT_EQ(m.toScreenX(-10), std::floor(-10.0 / 40 * l.plotWidth + 23 + 0.5)); // not clamped
    EXPECT_EQ(m.toRealX(-500), 0);
    EXPECT_EQ(m.toRealX(23 + float(l.plotWidth)), 40);
    EXPECT_EQ(m.toRealY(0), 100);
    EXPECT_EQ(m.toRealY(float(l.plotHeight)), 0);
}

// ---- sampling

TEST(GraphSampling, GridOfSamplesAskedOnceInOrder)
{
    struct Case {
        double lo, hi, density;
        std::vector<double> xs;
    };
    const std::vector<Case> cases = {
        {0, 1, 0.3, {0, 1.0 / 3, 2.0 / 3, 1}},
        {0, 10, 3, {0, 10.0 / 3, 20.0 / 3, 10}},
    };
    for (const auto& c : cases) {
        auto g = makeGraph();
        RecordingSink sink(g.get());
        put(*g, dispid::FuncEvalIntervalLo, c.lo);
        put(*g, dispid::FuncEvalIntervalHi, c.hi);
        sink.events.clear();
        ASSERT_EQ(put(*g, dispid::FuncEvalDensity, c.density), 0);
        ASSERT_EQ(priv(*g).m_sampleCount, int(c.xs.size()));
        for (size_t k = 0; k < c.xs.size(); ++k)
            EXPECT_NEAR(priv(*g).m_samples[0][k].X, c.xs[k], 1e-12);
    }
    auto g = makeGraph();
    RecordingSink sink(g.get());
    sink.fn = [](int, double x) { return x * x; };
    put(*g, dispid::NoFunctions, 2);
    put(*g, dispid::FuncEvalIntervalHi, 40.0);
    sink.events.clear();
    ASSERT_EQ(call(*g, dispid::MakeFunction), 0);
    ASSERT_EQ(sink.events.size(), 83u);
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k <= 40; ++k) {
            const Event& e = sink.events[size_t(f * 41 + k)];
            EXPECT_EQ(e.id, eventid::AskForValue);
            EXPECT_EQ(e.args[0].toInt(), f);
            EXPECT_EQ(e.args[1].toInt(), k);
            EXPECT_EQ(e.args[2].toDouble(), k);
            EXPECT_EQ(e.args[0].metaType().id(), QMetaType::Short);
        }
    EXPECT_EQ(sink.events.back().id, eventid::FunctionsLoaded);
    EXPECT_EQ(priv(*g).m_samples[1][7].Y, 49);
    EXPECT_TRUE(priv(*g).m_samples[1][7].Known);

    // A host that hands in a later value ahead of its question: that sample is not asked again and still
    // lies on its grid position.
    auto h = makeGraph();
    RecordingSink ahead(h.get());
    put(*h, dispid::FuncEvalIntervalHi, 5.0);
    ahead.hook = [&](int32_t id, const QVariantList& args) {
        if (id == eventid::AskForValue && args[1].toInt() == 1)
            call(*h, dispid::SetFunctionValue, {0, 3, 9.0});
    };
    ahead.events.clear();
    ASSERT_EQ(call(*h, dispid::MakeFunction), 0);
    EXPECT_EQ(ahead.count(eventid::AskForValue), 5);
    std::vector<double> xs;
    for (const auto& p : priv(*h).m_samples[0])
        xs.push_back(p.X);
    EXPECT_EQ(xs, std::vector<double>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(priv(*h).functionValue(0, 3), 9);
}

TEST(GraphSampling, FindSampleIndexAndFunctionValue)
{
    auto g = makeGraph();
    RecordingSink sink(g.get());
    sink.fn = [](int, double x) { return 2 * x + 2; }; // (2, 6) and (3, 8)
    put(*g, dispid::FuncEvalIntervalHi, 3.0);
    call(*g, dispid::MakeFunction);
    ASSERT_EQ(priv(*g).m_sampleCount, 4);
    const std::vector<std::pair<double, int>> idx = {{-1, 1},  {0, 1}, {0.5, 1}, {1, 1},
                                                     {1.5, 2}, {2, 2}, {2.5, 3}, {3, 3}};
    for (const auto& [x, i] : idx)
        EXPECT_EQ(priv(*g).findSampleIndex(0, x), i) << x;
    EXPECT_EQ(priv(*g).functionValue(0, 2.5), 7);
    EXPECT_EQ(priv(*g).functionValue(0, -4), 2);
    EXPECT_EQ(priv(*g).functionValue(0, 99), 8);
    EXPECT_EQ(priv(*g).functionValue(5, 1), 0); // no such function: 0, no failure
}

TEST(GraphSampling, SetFunctionValueAndSpecialValues)
{
    auto g = makeGraph();
    RecordingSink sink(g.get());
    sink.fn = [](int f, double x) { return x + 100 * f; };
    put(*g, dispid::NoFunctions, 2);
    put(*g, dispid::FuncEvalIntervalHi, 3.0);
    call(*g, dispid::MakeFunction);
    EXPECT_EQ(call(*g, dispid::SetFunctionValue, {0, -1, 5.0}), error::SubscriptOutOfRange);
    EXPECT_EQ(call(*g, dispid::SetFunctionValue, {2, 0, 5.0}), error::SubscriptOutOfRange);
    EXPECT_EQ(call(*g, dispid::SetFunctionValue, {0, 4, 5.0}), 0); // beyond the samples: nothing
    EXPECT_EQ(priv(*g).m_samples[0].size(), 4u);

    sink.events.clear();
    ASSERT_EQ(call(*g, dispid::SetSpecialValue, {2.5}), 0);
    EXPECT_EQ(priv(*g).m_sampleCount, 5);
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[0].args,
              QVariantList({QVariant::fromValue<int16_t>(0), QVariant::fromValue<int16_t>(3), 2.5}));
    EXPECT_EQ(sink.events[1].args[0].toInt(), 1);
    EXPECT_EQ(priv(*g).m_samples[1][3].Y, 102.5);
    EXPECT_EQ(priv(*g).m_samples[1][4].X, 3);
    sink.events.clear();
    call(*g, dispid::SetSpecialValue, {2.5});
    call(*g, dispid::SetSpecialValue, {0.0});
    EXPECT_TRUE(sink.events.empty());
    // Outside the sampled range the point goes to its ordered place.
    call(*g, dispid::SetSpecialValue, {-1.0});
    call(*g, dispid::SetSpecialValue, {7.0});
    std::vector<double> xs;
    for (const auto& p : priv(*g).m_samples[0])
        xs.push_back(p.X);
    EXPECT_EQ(xs, std::vector<double>({-1, 0, 1, 2, 2.5, 3, 7}));
    EXPECT_EQ(sink.events[0].args[1].toInt(), 0);
    EXPECT_EQ(sink.events[2].args[1].toInt(), 6);
    EXPECT_EQ(priv(*g).m_samples[0][6].Y, 7);
}

TEST(GraphSampling, SampleCountStaysWithin16Bits)
{
    auto g = makeGraph();
    RecordingSink sink(g.get());
    // 32767 samples is the most a grid may hold; one more is refused.
    ASSERT_EQ(put(*g, dispid::FuncEvalIntervalHi, 32766.0), 0);
    ASSERT_EQ(call(*g, dispid::MakeFunction), 0);
    ASSERT_EQ(priv(*g).m_sampleCount, 32767);
    // An interval one sample longer is taken, since setting it samples nothing; sampling it is refused and
    // leaves the samples as they were.
    ASSERT_EQ(put(*g, dispid::FuncEvalIntervalHi, 32767.0), 0);
    sink.events.clear();
    EXPECT_EQ(call(*g, dispid::MakeFunction), error::Overflow);
    EXPECT_EQ(call(*g, dispid::ReloadFunctions), error::Overflow);
    EXPECT_EQ(priv(*g).m_sampleCount, 32767);
    EXPECT_EQ(priv(*g).m_samples[0].size(), 32767u);
    EXPECT_TRUE(sink.events.empty());
    ASSERT_EQ(put(*g, dispid::FuncEvalIntervalHi, 32766.0), 0);
    // A special value would make 32768: refused, nothing inserted and nothing asked.
    EXPECT_EQ(call(*g, dispid::SetSpecialValue, {0.5}), error::Overflow);
    EXPECT_EQ(priv(*g).m_sampleCount, 32767);
    EXPECT_EQ(priv(*g).m_samples[0].size(), 32767u);
    EXPECT_EQ(priv(*g).m_samples[0][1].X, 1);
    EXPECT_TRUE(sink.events.empty());
}

TEST(GraphSampling, TheSampleCountIsCheckedWhereSamplingHappensWithTheValuesThenInForce)
{
    auto g = makeGraph();
    RecordingSink sink(g.get());
    sink.fn = [](int, double x) { return x; };
    ASSERT_EQ(put(*g, dispid::FuncEvalDensity, 0.2), 0); // the score window's design value
    // The score window sets the interval of a maximum score of 10000 first (50001 samples at 0.2, but nothing
    // is sampled), then the density.
    EXPECT_EQ(put(*g, dispid::FuncEvalIntervalHi, 10000.0), 0);
    EXPECT_EQ(get(*g, dispid::FuncEvalIntervalHi).toDouble(), 10000);
    EXPECT_EQ(put(*g, dispid::FuncEvalIntervalLo, -10000.0), 0);
    EXPECT_EQ(put(*g, dispid::FuncEvalIntervalLo, 0.0), 0);
    EXPECT_EQ(put(*g, dispid::FuncEvalDensity, 1.0), 0);
    EXPECT_EQ(priv(*g).m_sampleCount, 10001);
    // A density that samples at once is counted then: refused, nothing changes.
    EXPECT_EQ(put(*g, dispid::FuncEvalDensity, 0.2), error::Overflow);
    EXPECT_EQ(get(*g, dispid::FuncEvalDensity).toDouble(), 1);
    EXPECT_EQ(priv(*g).m_sampleCount, 10001);

    // In batch mode nothing samples until the batch ends; only the values in force then count.
    put(*g, dispid::SilentAdjustMode, true);
    EXPECT_EQ(put(*g, dispid::FuncEvalDensity, 0.2), 0);
    EXPECT_EQ(put(*g, dispid::FuncEvalIntervalHi, 40.0), 0);
    EXPECT_EQ(put(*g, dispid::SilentAdjustMode, false), 0);
    EXPECT_EQ(priv(*g).m_sampleCount, 201);
    // Values that cannot be sampled when the batch ends: refused there, the samples stay, the plot is laid out.
    put(*g, dispid::SilentAdjustMode, true);
    put(*g, dispid::FuncEvalIntervalHi, 10000.0);
    put(*g, dispid::HorIntervalHi, 50.0);
    EXPECT_EQ(put(*g, dispid::SilentAdjustMode, false), error::Overflow);
    EXPECT_FALSE(get(*g, dispid::SilentAdjustMode).toBool());
    EXPECT_EQ(priv(*g).m_sampleCount, 201);
    EXPECT_EQ(priv(*g).m_horTickCount, 6);
}

// The peak of the process's resident memory since the last reset, in kB (Linux).
long residentPeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

TEST(GraphSampling, TheSampleStoreIsBoundedBeforeAnythingIsAllocated)
{
    auto g = makeGraph();
    RecordingSink sink(g.get());
    sink.fn = [](int f, double x) { return x + f; };
    put(*g, dispid::FuncEvalIntervalHi, 10.0);
    ASSERT_EQ(call(*g, dispid::MakeFunction), 0);
    // 32767 functions of 32767 samples would take 26 GB.
    ASSERT_EQ(put(*g, dispid::FuncEvalIntervalHi, 32766.0), 0);
    ASSERT_EQ(put(*g, dispid::NoFunctions, 32767), 0);
    ASSERT_TRUE(resetResidentPeak());
    const long before = residentPeakKb();
    sink.events.clear();
    EXPECT_EQ(call(*g, dispid::MakeFunction), error::OutOfMemory);
    EXPECT_EQ(call(*g, dispid::ReloadFunctions), error::OutOfMemory);
    EXPECT_LT(residentPeakKb() - before, 64 * 1024);
    EXPECT_TRUE(sink.events.empty());
    ASSERT_EQ(priv(*g).m_samples.size(), 1u);
    EXPECT_EQ(priv(*g).m_sampleCount, 11);
    EXPECT_EQ(priv(*g).m_samples[0][10].Y, 10);
    // Within the bound: two functions of 32767 samples.
    ASSERT_EQ(put(*g, dispid::NoFunctions, 2), 0);
    EXPECT_EQ(call(*g, dispid::MakeFunction), 0);
    EXPECT_EQ(priv(*g).m_samples.size(), 2u);
    EXPECT_EQ(priv(*g).m_samples[1][32766].Y, 32767);
}

// The store holds at most 128 functions of 32767 samples; the bound is on the product of the two.
TEST(GraphSampling, TheSampleStoreHoldsAtMost128FunctionsOfTheLongestGrid)
{
    struct Case {
        int functions, samples;
        int expected;
    };
    const std::vector<Case> cases = {
        {128, 32767, error::Ok},
        {129, 32767, error::OutOfMemory},
        {129, 32513, error::OutOfMemory}, // one sample beyond the bound
        {129, 32512, error::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.functions) + " x " + std::to_string(c.samples));
        auto g = makeGraph(); // no sink: nothing is asked
        ASSERT_EQ(put(*g, dispid::FuncEvalIntervalHi, double(c.samples - 1)), 0);
        ASSERT_EQ(put(*g, dispid::NoFunctions, c.functions), 0);
        EXPECT_EQ(call(*g, dispid::MakeFunction), c.expected);
        EXPECT_EQ(priv(*g).m_samples.size(), c.expected == error::Ok ? size_t(c.functions) : 1u);
    }
}

TEST(GraphSampling, ReloadWithNoFunctionsAndMakeWithNone)
{
    auto g = makeGraph();
    RecordingSink sink(g.get());
    put(*g, dispid::NoFunctions, 0);
    sink.events.clear();
    EXPECT_EQ(call(*g, dispid::MakeFunction), 0);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(call(*g, dispid::ReloadFunctions), 0);
    EXPECT_EQ(sink.ids(), std::vector<int32_t>({eventid::FunctionsLoaded}));
}

// ---- re-entrant hosts

TEST(GraphReentrancy, HostCallsBackOrDestroysTheControlInsideEvents)
{
    // Resampling from inside AskForValue: the outer round stops, the store is the inner one's.
    {
        auto g = makeGraph();
        RecordingSink sink(g.get());
        sink.fn = [](int, double x) { return x; };
        put(*g, dispid::FuncEvalIntervalHi, 10.0);
        bool once = false;
        sink.hook = [&](int32_t id, const QVariantList& args) {
            if (id == eventid::AskForValue && args[1].toInt() == 3 && !once) {
                once = true;
                put(*g, dispid::FuncEvalIntervalHi, 5.0);
                call(*g, dispid::MakeFunction);
            }
        };
        EXPECT_EQ(call(*g, dispid::MakeFunction), 0);
        EXPECT_EQ(priv(*g).m_sampleCount, 6);
        EXPECT_EQ(priv(*g).m_samples[0][5].Y, 5);
    }
    // More functions from inside AskForValue, then a repaint before resampling.
    {
        auto g = makeGraph();
        RecordingSink sink(g.get());
        sink.fn = [](int, double x) { return x; };
        sink.hook = [&](int32_t id, const QVariantList&) {
            if (id == eventid::AskForValue)
                put(*g, dispid::NoFunctions, 3);
        };
        EXPECT_EQ(call(*g, dispid::MakeFunction), 0);
        sink.hook = nullptr;
        EXPECT_EQ(call(*g, dispid::Clear), 0);
        EXPECT_EQ(get(*g, dispid::NoFunctions).toInt(), 3);
    }
    // A host that writes into the event's arguments steers nothing.
    {
        auto g = makeGraph();
        RecordingSink sink(g.get());
        put(*g, dispid::FuncEvalIntervalHi, 10.0);
        sink.hook = [&](int32_t id, const QVariantList& args) {
            if (id == eventid::AskForValue) {
                auto& writable = const_cast<QVariantList&>(args);
                writable[0] = 5;
                writable[1] = 30000;
                writable[2] = -1.0;
            }
        };
        sink.events.clear();
        EXPECT_EQ(call(*g, dispid::MakeFunction), 0);
        EXPECT_EQ(sink.count(eventid::AskForValue), 11);
        EXPECT_EQ(priv(*g).m_samples[0][10].X, 10);
    }
    // The host destroys the control inside an event.
    {
        auto* g = new Qo_Graph(nullptr, std::make_shared<FixedMetrics>());
        RecordingSink sink(g);
        sink.hook = [&](int32_t id, const QVariantList&) {
            if (id == eventid::AskForValue)
                delete g;
        };
        EXPECT_EQ(g->invoke(dispid::MakeFunction, InvokeKind::Method, {}), error::ObjectVariableNotSet);
        EXPECT_EQ(sink.count(eventid::AskForValue), 1);
    }
}

// ---- curves

TEST(GraphCurves, DrawnEventAndCurvePixels)
{
    auto g = makeGraph(400, 300);
    RecordingSink sink(g.get());
    sink.fn = [](int f, double) { return f == 0 ? 50.0 : 150.0; }; // function 1 lies above the plot
    put(*g, dispid::NoFunctions, 2);
    put(*g, dispid::FuncEvalDensity, 5.0);
    put(*g, dispid::FuncColor, 0x0000FF);
    putAt(*g, dispid::FuncColor, 1, 0x00FF00);
    put(*g, dispid::WantDrawnEvent, true);
    sink.events.clear();
    call(*g, dispid::Clear);
    EXPECT_EQ(sink.count(eventid::GraphDrawn), 1);
    const QImage img = g->composeImage();
    const int row = int(priv(*g).toScreenY(50));
    for (double x : {12.5, 37.5, 62.5, 87.5})
        EXPECT_EQ(img.pixel(int(priv(*g).toScreenX(x)), row), qRgb(255, 0, 0)) << x;
    int green = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            green += img.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_EQ(green, 0);
    // The grid lies under the curves, the axes over the grid.
    const QRgb grid = img.pixel(int(priv(*g).toScreenX(50)), int(priv(*g).toScreenY(25)));
    EXPECT_EQ(grid, qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(int(priv(*g).toScreenX(55)), int(priv(*g).toScreenY(33))), ole(0xC0C0C0));
    put(*g, dispid::AxisColor, 0x808000);
    EXPECT_EQ(g->composeImage().pixel(23, int(priv(*g).toScreenY(33))), ole(0x808000));
    // A segment with one end inside the vertical interval is drawn toward the far end.
    sink.fn = [](int f, double x) { return f == 1 ? 150.0 : x < 50 ? 5.0 : 500.0; };
    call(*g, dispid::MakeFunction);
    call(*g, dispid::Clear);
    const QImage img2 = g->composeImage();
    EXPECT_EQ(img2.pixel(int(priv(*g).toScreenX(45)), int(priv(*g).toScreenY(5))), qRgb(255, 0, 0));
    bool steep = false;
    for (int y = int(priv(*g).toScreenY(80)); y < int(priv(*g).toScreenY(20)); ++y)
        for (int x = int(priv(*g).toScreenX(45)); x <= int(priv(*g).toScreenX(50)); ++x)
            steep = steep || img2.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(steep);
}

// After the evaluation interval shrank, a repaint leaves out every segment with an end outside it, also the one
// that crosses an end of the new interval.
TEST(GraphCurves, SegmentsOutsideAShrunkEvaluationIntervalAreLeftOut)
{
    struct Case {
        const char* what;
        int32_t id;
        double value;
        std::vector<double> drawn, left; // x values along the curve
    };
    const std::vector<Case> cases = {
        {"high end 55", dispid::FuncEvalIntervalHi, 55, {5, 45}, {52, 58, 65}},
        {"low end 45", dispid::FuncEvalIntervalLo, 45, {55, 95}, {35, 42, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = makeGraph(400, 300);
        RecordingSink sink(g.get());
        sink.fn = [](int, double) { return 55.0; };
        put(*g, dispid::FuncColor, 0x0000FF);
        ASSERT_EQ(put(*g, dispid::FuncEvalDensity, 10.0), 0); // samples at 0, 10, .., 100
        ASSERT_EQ(put(*g, c.id, c.value), 0);
        ASSERT_EQ(priv(*g).m_sampleCount, 11); // nothing sampled anew
        call(*g, dispid::Clear);
        const QImage img = g->composeImage();
        const int row = int(priv(*g).toScreenY(55));
        for (double x : c.drawn)
            EXPECT_EQ(img.pixel(int(priv(*g).toScreenX(x)), row), qRgb(255, 0, 0)) << x;
        for (double x : c.left)
            EXPECT_EQ(img.pixel(int(priv(*g).toScreenX(x)), row), ole(0xC0C0C0)) << x;
    }
}

// A red constant curve over 0 .. 100, with GraphDrawn asked for.
struct DrawnEventGraph {
    std::unique_ptr<Qo_Graph> g = makeGraph(400, 300);
    RecordingSink sink{g.get()};
    explicit DrawnEventGraph(double value)
    {
        sink.fn = [value](int, double) { return value; };
        call(*g, dispid::MakeFunction);
        put(*g, dispid::FuncColor, 0x0000FF);
        put(*g, dispid::WantDrawnEvent, true);
    }
};

TEST(GraphCurves, GraphDrawnComesAfterTheGridAndBeforeTheCurves)
{
    DrawnEventGraph graph(55);
    auto& [g, sink] = graph;
    put(*g, dispid::GridColor, 0x00FF00);
    const Qo_GraphPrivate& d = priv(*g);
    const QPoint curve(int(d.toScreenX(45)), int(d.toScreenY(55)));
    const QPoint grid(int(d.toScreenX(45)), int(d.toScreenY(50)));
    QImage atEvent;
    sink.hook = [&](int32_t id, const QVariantList&) {
        if (id == eventid::GraphDrawn)
            atEvent = g->composeImage();
    };
    ASSERT_EQ(call(*g, dispid::Clear), 0);
    ASSERT_FALSE(atEvent.isNull());
    EXPECT_EQ(atEvent.pixel(grid), qRgb(0, 255, 0));
    EXPECT_EQ(atEvent.pixel(curve), ole(0xC0C0C0));
    EXPECT_EQ(g->composeImage().pixel(curve), qRgb(255, 0, 0));
}

TEST(GraphCurves, AHostThatClearsInsideGraphDrawnIsServedOnce)
{
    DrawnEventGraph graph(50);
    auto& [g, sink] = graph;
    call(*g, dispid::GraphLine, {20.0, 0.0, 20.0, 100.0, 0x00FF00, 1});
    int drawn = 0;
    sink.hook = [&](int32_t id, const QVariantList&) {
        if (id != eventid::GraphDrawn)
            return;
        ++drawn;
        // The repaint of this Clear raises no second GraphDrawn while the first is being handled.
        EXPECT_EQ(call(*g, dispid::Clear), 0);
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        drawn = 0;
        ASSERT_EQ(call(*g, dispid::Clear), 0);
        EXPECT_EQ(drawn, 1);
    }
    const QImage img = g->composeImage();
    EXPECT_EQ(img.pixel(int(priv(*g).toScreenX(60)), int(priv(*g).toScreenY(50))), qRgb(255, 0, 0));
    EXPECT_EQ(priv(*g).m_linesInUse, 0);
    EXPECT_NE(img.pixel(int(priv(*g).toScreenX(20)), int(priv(*g).toScreenY(25))), qRgb(0, 255, 0));
}

} // namespace
