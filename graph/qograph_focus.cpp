// Tangent, focus point and surface of one function, and the mouse over the plot area.
#include "graph/qograph_p.h"

#include <QPainter>

namespace qograph {

using namespace detail;

namespace {

double vectorLength(double a, double b)
{
    const double l = std::sqrt(a * a + b * b);
    return std::isfinite(l) ? l : 0;
}

QVariant i16(int v)
{
    return QVariant::fromValue(int16_t(v));
}

} // namespace

// ---- tangent and focus point

double Qo_GraphPrivate::functionSlope(int f, double x)
{
    if (f < 0 || f >= int(m_funcs.size()))
        return 0;
    const int32_t comp = m_funcs[size_t(f)].raakComp;
    if (comp == Ask) {
        raiseEvent(eventid::AskForSlope, {i16(f), x});
        return m_answeredSlope;
    }
    if (comp != Compute)
        return 0;
    try {
        // The slope of the segment that holds x (at a sample, the segment that ends there).
        if (f >= int(m_samples.size()))
            return 0;
        const auto& s = m_samples[size_t(f)];
        const int i = findSampleIndex(f, x);
        if (i < 1 || i >= int(s.size()) || i >= m_sampleCount)
            return 0;
        const double dx = s[size_t(i)].X - s[size_t(i - 1)].X;
        if (dx == 0)
            return 0;
        const double slope = (s[size_t(i)].Y - s[size_t(i - 1)].Y) / dx;
        return std::isfinite(slope) ? slope : 0;
    } catch (const GraphError&) {
        return 0;
    }
}

void Qo_GraphPrivate::drawRaaklijn(int f, float sx)
{
    const double x = toRealX(sx);
    const double y = functionValue(f, x);
    double s = functionSlope(f, x);
    // Length in pixels of one unit of x along the tangent. A slope too steep to measure fails as any
    // failed slope does: it counts as 0.
    double length = vectorLength(m_layout.horScale, m_layout.verScale * s);
    if (length == 0 || !std::isfinite(m_layout.verScale * s)) {
        s = 0;
        length = vectorLength(m_layout.horScale, 0);
    }
    double d = length != 0
                   ? std::sqrt(m_layout.plotWidth * m_layout.plotWidth + m_layout.plotHeight * m_layout.plotHeight) /
                         (length * 5)
                   : 0;
    if (!std::isfinite(d) || !std::isfinite(d * s))
        d = 0;
    if (f < 0 || f >= int(m_lnRaakLijn.size()) || f >= int(m_shpPoint.size()))
        fail(error::SubscriptOutOfRange); // the host took the function away while answering
    CircleItem& point = m_shpPoint[size_t(f)];
    point.left = toScreenX(x) - 3;
    point.top = toScreenY(y) - 3;
    LineItem& line = m_lnRaakLijn[size_t(f)];
    line.x1 = toScreenX(x - d);
    line.y1 = toScreenY(y - d * s);
    line.x2 = toScreenX(x + d);
    line.y2 = toScreenY(y + d * s);
    q->update();
    raiseEvent(eventid::GraphRaaklijn, {i16(f), x, y, s});
}

void Qo_GraphPrivate::drawFocusPoint(int f, double x)
{
    const double y = functionValue(f, x);
    if (f < 0 || f >= int(m_shpPoint.size()))
        fail(error::SubscriptOutOfRange);
    m_shpPoint[size_t(f)].left = toScreenX(x) - 3;
    m_shpPoint[size_t(f)].top = toScreenY(y) - 3;
    q->update();
    raiseEvent(eventid::GraphFocus, {i16(f), x, y});
}

void Qo_GraphPrivate::drawFocus(int16_t f, double x, bool focusPoint, bool raaklijn, bool hasStart, double start)
{
    auto checkItem = [&] {
        if (f < 0 || f >= int(m_lnRaakLijn.size()) || f >= int(m_shpPoint.size()))
            fail(error::SubscriptOutOfRange);
    };
    checkItem();
    if (raaklijn)
        drawRaaklijn(f, float(toScreenX(x)));
    else if (focusPoint)
        drawFocusPoint(f, x);
    if (hasStart) {
        // Clearing wipes every other focus item and the host's points and lines; the tangent asked for here
        // is shown after the surface, so that it stays on the screen with it.
        clearOverlays();
        drawSurface(f, start, x);
    }
    checkItem();
    m_lnRaakLijn[size_t(f)].visible = raaklijn;
    m_shpPoint[size_t(f)].visible = focusPoint;
    m_shpFake.visible = false;
    m_shpFake.visible = true;
    q->update();
}

// ---- surface

void Qo_GraphPrivate::drawSurface(int f, double a, double b)
{
    // The table belongs to one function: built anew for another one or after any layout change.
    if (!m_surfaceTableValid || m_surfaceTableFunction != f)
        buildSurfaceTable(f);
    if (m_surfaceTable.empty())
        return;
    const uint32_t color = f >= 0 && f < int(m_funcs.size()) ? m_funcs[size_t(f)].surfColor : 0x808080;
    const double c0 = toScreenX(m_horLo);
    const double c1 = c0 + double(m_surfaceTable.size()) - 1;
    // Ends outside the horizontal interval are held to the visible columns.
    const int lo = int(clampValue(toScreenX(minValue(a, b)), c0, c1));
    const int hi = int(clampValue(toScreenX(maxValue(a, b)), c0, c1));
    const int first = int(c0);
    const double base = toScreenY(0);
    const int h = (hi - lo) / 2;
    const double area =
        (m_surfaceTable[size_t(hi - first)].Sum - m_surfaceTable[size_t(lo - first)].Sum) / m_layout.horScale;

    if (!m_canvas.isNull()) {
        QPainter p(&m_canvas);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(toQColor(color), 1);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        auto column = [&](int i, int sx) {
            if (sx == m_verAxis.x1 || i < 0 || i >= int(m_surfaceTable.size()))
                return; // the vertical axis stays visible
            const SurfaceColumn& e = m_surfaceTable[size_t(i)];
            double off = 0;
            if (std::abs(e.Y) >= m_layout.verScaleInv)
                off = e.Y < 0 ? 1 : -1;
            QLineF line(sx, base + off, sx, e.ScreenY);
            if (clipLine(line))
                p.drawLine(line);
        };
        // Four passes from both ends toward the middle, each filling every fourth column.
        for (int start : {0, 2, 1, 3}) {
            for (int k = start; k <= h; k += 4) {
                column(lo + k - first, lo + k);
                column(hi - k - first, hi - k);
            }
        }
    }
    drawFunctions();
    raiseEvent(eventid::GraphSurface, {i16(f), b, std::isfinite(area) ? area : 0.0});
}

// ---- mouse

void Qo_GraphPrivate::mouseDrawing(bool press, double realX)
{
    if (!m_interactive)
        return;
    for (int f = 0; f < m_noFunctions && f < int(m_funcs.size()); ++f) {
        const FuncSettings s = m_funcs[size_t(f)];
        if (!(s.surfMode || s.focusMode || s.raakMode))
            continue;
        if (s.surfMode) {
            if (press)
                buildSurfaceTable(f);
            drawFocus(int16_t(f), realX, s.focusMode, s.raakMode, true, s.surfStart);
        } else {
            drawFocus(int16_t(f), realX, s.focusMode, s.raakMode, false, 0);
        }
    }
}

void Qo_GraphPrivate::mouseInput(MouseKind kind, float twipsX, float twipsY, int16_t shift, int16_t button)
{
    // Mouse handling has no caller to report to: a failure ends the handling of this notification.
    try {
        syncSize();
        switch (kind) {
        case MouseClick:
            raiseEvent(eventid::GraphClick, {});
            return;
        case MouseDoubleClick:
            raiseEvent(eventid::GraphDblClick, {});
            return;
        default:
            break;
        }
        const double px = roundInt32(twipsX) / 15;
        const double py = roundInt32(twipsY) / 15;
        double realX;
        if (kind == MouseRelease) {
            if (m_interactive && (button & 1)) {
                bool any = false;
                for (int f = 0; f < m_noFunctions && f < int(m_funcs.size()); ++f)
                    any = any || m_funcs[size_t(f)].raakMode || m_funcs[size_t(f)].surfMode ||
                          m_funcs[size_t(f)].focusMode;
                if (any)
                    clearOverlays();
            }
            realX = toRealX(float(m_layout.plotLeft + px));
        } else {
            const double sx = clampValue(m_layout.plotLeft + px, toScreenX(m_evalLo), toScreenX(m_evalHi));
            realX = toRealX(float(sx));
            if (button & 1)
                mouseDrawing(kind == MousePress, realX);
        }
        const double realY = toRealY(float(py));
        const int32_t id = kind == MousePress  ? eventid::GraphMouseDown
                           : kind == MouseMove ? eventid::GraphMouseMove
                                               : eventid::GraphMouseUp;
        raiseEvent(id, {twipsX, twipsY, realX, realY, i16(shift), i16(button)});
    } catch (const GraphError&) {
    } catch (const ControlGone&) {
    }
}

} // namespace qograph
