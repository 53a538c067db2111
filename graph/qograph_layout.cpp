// Ticks, grid, the plot rectangle and the conversion between real coordinates and pixels: the pure layout
// arithmetic, and the control storing its result and drawing the grid.
#include "graph/qograph_p.h"

#include <QLocale>
#include <QPainter>

namespace qograph {

using namespace detail;

namespace {

// Count of positions over an interval, each 16-bit.
int positionCount(double lo, double hi, double step)
{
    // Counts the positions step apart. With lo and hi on the same side of zero, it counts from lo:
    // 0 .. 100 with step 10 gives 11. Across zero, it counts the multiples on each side plus zero:
    // -25 .. 35 with step 10 gives 2 + 3 + 1 = 6 (-20 .. 30). A zero step yields infinity or NaN,
    // which checkedInt16 turns into an overflow.
    double n;
    if (lo * hi >= 0)
        n = std::floor((hi - lo) / step) + 1;
    else
        n = std::floor(-lo / step) + std::floor(hi / step) + 1;
    return checkedInt16(n);
}

// Sets the flag for its own lifetime. The destructor clears it even when arrange throws a
// GraphError, so m_layoutBusy cannot stay set and block later layouts.
struct BusyGuard {
    bool& flag;
    explicit BusyGuard(bool& f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
};

// The captions and sizes of one axis's tick labels; `first` is the index of the first tick value.
std::vector<PlacedLabel> tickLabels(const AxisInput& axis, int16_t first, const TextMetrics& metrics)
{
    // A negative tick count gives no labels. Label i shows the value (first + i) * tick, so with
    // first = -2 and tick 10 the captions start at -20.
    std::vector<PlacedLabel> labels(size_t(std::max(0, axis.tickCount)));
    for (size_t i = 0; i < labels.size(); ++i) {
        PlacedLabel& l = labels[i];
        l.caption = tickCaption((first + int(i)) * axis.tick);
        const QSize size = metrics.tickLabelSize(l.caption);
        l.width = size.width();
        l.height = size.height();
    }
    return labels;
}

} // namespace

QString tickCaption(double v)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // Negative zero compares equal to 0. Assigning the literal replaces it with positive zero.
    if (v == 0)
        v = 0; // no "-0"
    return loc.toString(v, 'g', 15);
}

AxisPlan planAxis(double lo, double hi, double tick, double density, bool gridOn)
{
    AxisPlan plan;
    plan.tickCount = positionCount(lo, hi, tick);
    // Every tick value's index must stay a 16-bit number as well.
    checkedInt16(double(truncToInteger(lo / tick)) + plan.tickCount - 1);
    // Grid lines are tick / density apart, and are counted the same way as positionCount counts
    // ticks. With tick 10, density 2 and 0 .. 100, the spacing is 5, giving 21 values 0, 5, ..
    // 100. When the grid is off, gridCount stays 0 and grid stays empty.
    if (gridOn) {
        const double g = tick / density;
        double n;
        if (lo * hi >= 0)
            n = std::floor(density * (hi - lo) / tick) + 1;
        else
            n = std::floor(-lo * density / tick) + std::floor(hi * density / tick) + 1;
        plan.gridCount = checkedInt16(n);
        const int16_t first = truncToInteger(lo / g);
        // The index of the last grid value must also fit in 16 bits. Its value is discarded.
        checkedInt16(double(first) + plan.gridCount - 1);
        plan.grid.resize(size_t(plan.gridCount));
        for (int k = 0; k < plan.gridCount; ++k)
            plan.grid[size_t(k)] = g * (first + k);
    }
    return plan;
}

Layout arrange(const LayoutInput& in, const TextMetrics& metrics)
{
    const double W = in.area.width();
    const double H = in.area.height();
    Layout out;

    // 1, 2: tick captions and label widths
    const int16_t v0 = truncToInteger(in.ver.lo / in.ver.tick);
    // Like v0, this is the index of the first tick, truncated toward zero: lo = -25 with tick 10
    // gives -2.
    const int16_t h0 = truncToInteger(in.hor.lo / in.hor.tick);
    out.verLabels = tickLabels(in.ver, v0, metrics);
    out.horLabels = tickLabels(in.hor, h0, metrics);
    double wVer = 0;
    for (const PlacedLabel& l : out.verLabels)
        wVer = maxValue(wVer, l.width);
    // Only the first and last horizontal labels reach past the plot edges by half their width, so
    // only they set the side margins.
    const double wFirst = out.horLabels.empty() ? 0 : out.horLabels.front().width;
    const double wLast = out.horLabels.empty() ? 0 : out.horLabels.back().width;
    const int verNameHeight = in.verName.isEmpty() ? 0 : metrics.nameLabelSize(in.verName).height();
    const int horNameHeight = in.horName.isEmpty() ? 0 : metrics.nameLabelSize(in.horName).height();
    double horTickHeight = 0, verTickHeight = 0;
    for (const PlacedLabel& l : out.horLabels)
        horTickHeight = maxValue(horTickHeight, l.height);
    for (const PlacedLabel& l : out.verLabels)
        verTickHeight = maxValue(verTickHeight, l.height);

    // 3: first guess. Above the plot: room for half the top tick value (5 pixels for the designed font, more
    // when the drawn text is taller) below the vertical axis name.
    ScaleMap m{in.hor.lo, in.hor.hi, in.ver.lo, in.ver.hi, 0, 0, 0, 0};
    m.left = halfWidth(wFirst);
    // Tick labels 10 high give ceil(5) = 5. A vertical name 13 high adds to that, giving 18; with
    // no name the top is 5.
    m.top = maxValue(5, std::ceil(verTickHeight / 2)) + verNameHeight;
    m.width = W - m.left - halfWidth(wLast);
    m.height = H - m.top - 5;

    // 4: room below the horizontal axis for its tick marks (8), tick values and name: 18 and 31 pixels with
    // the designed fonts (10 and 13 high), more when the drawn text is taller.
    const double need = maxValue(18, 8 + horTickHeight) + (in.horName.isEmpty() ? 0 : maxValue(13, horNameHeight));
    // When the horizontal axis lies on the bottom edge, the room below is taken at once. Otherwise
    // the axis row moves as the height shrinks, so the height drops one pixel at a time. It stops
    // once the axis row plus need fits in H, or when the height reaches 0.
    if (m.toScreenY(maxValue(0, in.ver.lo)) == m.top + m.height) {
        m.height = H - m.top - need;
    } else {
        for (;;) {
            const double ay = clampValue(m.toScreenY(0), m.top, m.top + m.height);
            if (!(ay + need > H))
                break;
            m.height -= 1;
            if (!(m.height > 0))
                break;
        }
    }

    // 5: room left of the vertical axis
    if (m.toScreenX(maxValue(0, in.hor.lo)) == m.left) {
        // With the vertical axis on the left edge, the margin fits the widest vertical label plus
        // the 8-pixel tick mark. A widest label of 15 gives 23. It is never less than half the
        // first horizontal label.
        m.left = maxValue(halfWidth(wFirst), wVer + 8);
        m.width = W - m.left - halfWidth(wLast);
    } else {
        // The axis lies inside the plot. The rectangle moves right one pixel at a time until the
        // axis column leaves room for the labels and tick marks, or until its width runs out.
        for (;;) {
            const double ax = clampValue(m.toScreenX(0), m.left, m.left + m.width);
            if (!(ax < maxValue(wVer, halfWidth(wFirst)) + 8))
                break;
            m.left += 1;
            m.width -= 1;
            if (!(m.width > 0))
                break;
        }
    }

    // 6: never an empty rectangle
    m.width = maxValue(1, m.width);
    // The scales below divide by these, so a rectangle of at least 1 x 1 keeps them non-zero for a
    // non-empty interval.
    m.height = maxValue(1, m.height);
    out.plotLeft = m.left;
    out.plotTop = m.top;
    out.plotWidth = m.width;
    out.plotHeight = m.height;
    // Pixels per unit: a width of 400 over 0 .. 100 gives 4, and the inverse is 0.25. A zero scale
    // gets an inverse of 0 instead of a division by zero.
    out.horScale = m.width / (in.hor.hi - in.hor.lo);
    out.verScale = m.height / (in.ver.hi - in.ver.lo);
    out.horScaleInv = out.horScale != 0 ? 1 / out.horScale : 0;
    out.verScaleInv = out.verScale != 0 ? 1 / out.verScale : 0;

    // 8: axes on value 0 of the other axis, or on the nearer edge
    const double ax = clampValue(m.toScreenX(0), m.left, m.left + m.width);
    // Over an interval such as 20 .. 80 that leaves out zero, the clamp puts the axis on the
    // nearer edge of the plot.
    const double ay = clampValue(m.toScreenY(0), m.top, m.top + m.height);
    out.verAxis = QLineF(ax, m.toScreenY(in.ver.lo), ax, m.toScreenY(in.ver.hi));
    out.horAxis = QLineF(m.toScreenX(in.hor.lo), ay, m.toScreenX(in.hor.hi), ay);

    // 9, 10: tick marks and tick labels
    for (size_t i = 0; i < out.verLabels.size(); ++i) {
        // Vertical labels end 8 pixels left of the axis and are centred on their tick's row.
        const double y = m.toScreenY((v0 + int(i)) * in.ver.tick);
        PlacedLabel& l = out.verLabels[i];
        l.left = ax - l.width - 8;
        l.top = y - l.height / 2.0;
        out.verTicks.emplace_back(ax, y, ax - 8, y);
    }
    for (size_t i = 0; i < out.horLabels.size(); ++i) {
        // Horizontal labels are centred under their tick and stand below the 8-pixel mark.
        const double x = m.toScreenX((h0 + int(i)) * in.hor.tick);
        out.horTicks.emplace_back(x, ay, x, ay + 8);
        PlacedLabel& l = out.horLabels[i];
        l.left = x - l.width / 2.0;
        l.top = ay + 8;
    }
    return out;
}

// ---- the control

void Qo_GraphPrivate::validateAxis(bool hor, double lo, double hi, double tick, double density, bool gridOn) const
{
    (void)hor;
    // lo * hi is the sign test in planAxis. planAxis is called only to throw its overflows, so a
    // setter can reject values before it stores them.
    if (!std::isfinite(hi - lo) || !std::isfinite(lo * hi))
        fail(error::Overflow);
    planAxis(lo, hi, tick, density, gridOn);
}

void Qo_GraphPrivate::computeTicks()
{
    // Skipped while a layout is running and in silent mode. Counts and items then keep their
    // previous sizes.
    if (m_layoutBusy || m_silent)
        return;
    const AxisPlan h = planAxis(m_horLo, m_horHi, m_horTick, m_horDensity, m_horGrid);
    const AxisPlan v = planAxis(m_verLo, m_verHi, m_verTick, m_verDensity, m_verGrid);

    // Only the items appended by resize take this template. It is the first horizontal label if
    // one exists, otherwise a label in the tick colour. Existing items keep their settings.
    LabelItem label;
    label.color = m_tickColor;
    if (!m_lblHorIndex.empty())
        label = m_lblHorIndex[0];
    label.visible = true;
    LineItem mark;
    mark.color = 0x808080;
    mark.visible = true;
    m_lblHorIndex.resize(size_t(h.tickCount), label);
    m_lnHorTick.resize(size_t(h.tickCount), mark);
    m_lblVerIndex.resize(size_t(v.tickCount), label);
    m_lnVerTick.resize(size_t(v.tickCount), mark);
    m_horTickCount = h.tickCount;
    m_verTickCount = v.tickCount;
    // With a grid off, the stored count and values from before are kept.
    if (m_horGrid) {
        m_horGridCount = h.gridCount;
        m_horGridValues = h.grid;
    }
    if (m_verGrid) {
        m_verGridCount = v.gridCount;
        m_verGridValues = v.grid;
    }
}

void Qo_GraphPrivate::arrangeGraph()
{
    if (m_layoutBusy || m_silent)
        return;
    // Re-entry through events raised during the layout returns early because of this flag.
    BusyGuard busy(m_layoutBusy);
    LayoutInput input;
    input.hor = AxisInput{m_horLo, m_horHi, m_horTick, m_horTickCount};
    input.ver = AxisInput{m_verLo, m_verHi, m_verTick, m_verTickCount};
    input.area = QSize(areaWidth(), areaHeight());
    input.horName = m_horName;
    input.verName = m_verName;
    m_layout = arrange(input, *m_metrics);

    // The items take their places.
    auto place = [](LabelItem& item, const PlacedLabel& l) {
        item.caption = l.caption;
        item.left = l.left;
        item.top = l.top;
        item.width = l.width;
        item.height = l.height;
    };
    auto placeLine = [](LineItem& item, const QLineF& l) {
        item.x1 = l.x1();
        item.y1 = l.y1();
        item.x2 = l.x2();
        item.y2 = l.y2();
    };
    // Each loop is bounded by every vector it indexes, so differing counts never read past any of
    // them.
    for (size_t i = 0; i < m_layout.verLabels.size() && i < m_lblVerIndex.size() && i < m_lnVerTick.size(); ++i) {
        place(m_lblVerIndex[i], m_layout.verLabels[i]);
        placeLine(m_lnVerTick[i], m_layout.verTicks[i]);
    }
    for (size_t i = 0; i < m_layout.horLabels.size() && i < m_lblHorIndex.size() && i < m_lnHorTick.size(); ++i) {
        place(m_lblHorIndex[i], m_layout.horLabels[i]);
        placeLine(m_lnHorTick[i], m_layout.horTicks[i]);
    }
    placeLine(m_verAxis, m_layout.verAxis);
    placeLine(m_horAxis, m_layout.horAxis);

    // The mouse area over the plot rectangle.
    const QRect area = drawingArea();
    // The layout is relative to the drawing area, so its origin is added. Fractions are truncated
    // by int.
    m_plotArea->setGeometry(area.left() + int(m_layout.plotLeft), area.top() + int(m_layout.plotTop),
                            int(m_layout.plotWidth), int(m_layout.plotHeight));
    // Any change of the plot rectangle makes the surface table stale.
    m_surfaceTableValid = false;
    q->update();
}

void Qo_GraphPrivate::drawGrid()
{
    // Without a canvas, nothing is drawn.
    if (m_canvas.isNull())
        return;
    QPainter p(&m_canvas);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(toQColor(m_gridColor), 1, penStyle(m_gridStyle));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    if (m_horGrid) {
        for (double x : m_horGridValues) {
            const double sx = toScreenX(x);
            // No grid line is drawn in the axis's own column.
            if (sx == m_verAxis.x1)
                continue;
            QLineF line(sx, toScreenY(m_verLo), sx, toScreenY(m_verHi));
            // A line wholly outside the clip rectangle is skipped.
            if (clipLine(line))
                p.drawLine(line);
        }
    }
    if (m_verGrid) {
        for (double y : m_verGridValues) {
            const double sy = toScreenY(y);
            if (sy == m_horAxis.y1)
                continue;
            QLineF line(toScreenX(m_horLo), sy, toScreenX(m_horHi), sy);
            if (clipLine(line))
                p.drawLine(line);
        }
    }
    q->update();
}

// computeTicks must run first, because arrangeGraph reads the tick counts and sizes the items it
// stores. The grid goes onto the canvas after repaintSurface.
void Qo_GraphPrivate::relayout()
{
    computeTicks();
    arrangeGraph();
    repaintSurface();
    drawGrid();
}

} // namespace qograph
