// Tangent, focus point and surface of one function, and the mouse over the plot area.
#include "graph/qograph.h"

#include "graph/qograph_internal.h"

#include <QPainter>

namespace qograph {

using namespace detail;

namespace {

double vectorLength(double a, double b)
{
    const double l = std::sqrt(a * a + b * b);
    return std::isfinite(l) ? l : 0;
}

QVariant i16(int v) { return QVariant::fromValue(int16_t(v)); }

} // namespace

// ---- tangent and focus point

double Qo_Graph::functionSlope(int f, double x)
{
    if (f < 0 || f >= int(funcs_.size()))
        return 0;
    const int32_t comp = funcs_[size_t(f)].raakComp;
    if (comp == Ask) {
        raiseEvent(eventid::AskForSlope, {i16(f), x});
        return answeredSlope_;
    }
    if (comp != Compute)
        return 0;
    try {
        // The slope of the segment that holds x (at a sample, the segment that ends there).
        if (f >= int(samples_.size()))
            return 0;
        const auto& s = samples_[size_t(f)];
        const int i = findSampleIndex(f, x);
        if (i < 1 || i >= int(s.size()) || i >= sampleCount_)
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

void Qo_Graph::drawRaaklijn(int f, float sx)
{
    const double x = toRealX(sx);
    const double y = functionValue(f, x);
    double s = functionSlope(f, x);
    // Length in pixels of one unit of x along the tangent. A slope too steep to measure fails as any
    // failed slope does: it counts as 0.
    double length = vectorLength(horScale_, verScale_ * s);
    if (length == 0 || !std::isfinite(verScale_ * s)) {
        s = 0;
        length = vectorLength(horScale_, 0);
    }
    double d = length != 0 ? std::sqrt(plotWidth_ * plotWidth_ + plotHeight_ * plotHeight_) / (length * 5) : 0;
    if (!std::isfinite(d) || !std::isfinite(d * s))
        d = 0;
    if (f < 0 || f >= int(lnRaakLijn_.size()) || f >= int(shpPoint_.size()))
        fail(error::SubscriptOutOfRange);  // the host took the function away while answering
    CircleItem& point = shpPoint_[size_t(f)];
    point.left = toScreenX(x) - 3;
    point.top = toScreenY(y) - 3;
    LineItem& line = lnRaakLijn_[size_t(f)];
    line.x1 = toScreenX(x - d);
    line.y1 = toScreenY(y - d * s);
    line.x2 = toScreenX(x + d);
    line.y2 = toScreenY(y + d * s);
    update();
    raiseEvent(eventid::GraphRaaklijn, {i16(f), x, y, s});
}

void Qo_Graph::drawFocusPoint(int f, double x)
{
    const double y = functionValue(f, x);
    if (f < 0 || f >= int(shpPoint_.size()))
        fail(error::SubscriptOutOfRange);
    shpPoint_[size_t(f)].left = toScreenX(x) - 3;
    shpPoint_[size_t(f)].top = toScreenY(y) - 3;
    update();
    raiseEvent(eventid::GraphFocus, {i16(f), x, y});
}

void Qo_Graph::drawFocus(int16_t f, double x, bool focusPoint, bool raaklijn, bool hasStart, double start)
{
    auto checkItem = [&] {
        if (f < 0 || f >= int(lnRaakLijn_.size()) || f >= int(shpPoint_.size()))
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
    lnRaakLijn_[size_t(f)].visible = raaklijn;
    shpPoint_[size_t(f)].visible = focusPoint;
    shpFake_.visible = false;
    shpFake_.visible = true;
    update();
}

// ---- surface

void Qo_Graph::drawSurface(int f, double a, double b)
{
    // The table belongs to one function: built anew for another one or after any layout change.
    if (!surfaceTableValid_ || surfaceTableFunction_ != f)
        buildSurfaceTable(f);
    if (surfaceTable_.empty())
        return;
    const uint32_t color = f >= 0 && f < int(funcs_.size()) ? funcs_[size_t(f)].surfColor : 0x808080;
    const double c0 = toScreenX(horLo_);
    const double c1 = c0 + double(surfaceTable_.size()) - 1;
    // Ends outside the horizontal interval are held to the visible columns.
    const int lo = int(clampValue(toScreenX(minValue(a, b)), c0, c1));
    const int hi = int(clampValue(toScreenX(maxValue(a, b)), c0, c1));
    const int first = int(c0);
    const double base = toScreenY(0);
    const int h = (hi - lo) / 2;
    const double area = (surfaceTable_[size_t(hi - first)].Sum - surfaceTable_[size_t(lo - first)].Sum) / horScale_;

    if (!canvas_.isNull()) {
        QPainter p(&canvas_);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(toQColor(color), 1);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        auto column = [&](int i, int sx) {
            if (sx == verAxis_.x1 || i < 0 || i >= int(surfaceTable_.size()))
                return;  // the vertical axis stays visible
            const SurfaceColumn& e = surfaceTable_[size_t(i)];
            double off = 0;
            if (std::abs(e.Y) >= verScaleInv_)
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

void Qo_Graph::mouseDrawing(bool press, double realX)
{
    if (!interactive_)
        return;
    for (int f = 0; f < noFunctions_ && f < int(funcs_.size()); ++f) {
        const FuncSettings s = funcs_[size_t(f)];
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

void Qo_Graph::mouseInput(MouseKind kind, float twipsX, float twipsY, int16_t shift, int16_t button)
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
            if (interactive_ && (button & 1)) {
                bool any = false;
                for (int f = 0; f < noFunctions_ && f < int(funcs_.size()); ++f)
                    any = any || funcs_[size_t(f)].raakMode || funcs_[size_t(f)].surfMode || funcs_[size_t(f)].focusMode;
                if (any)
                    clearOverlays();
            }
            realX = toRealX(float(plotLeft_ + px));
        } else {
            const double sx = clampValue(plotLeft_ + px, toScreenX(evalLo_), toScreenX(evalHi_));
            realX = toRealX(float(sx));
            if (button & 1)
                mouseDrawing(kind == MousePress, realX);
        }
        const double realY = toRealY(float(py));
        const int32_t id = kind == MousePress ? eventid::GraphMouseDown
                           : kind == MouseMove ? eventid::GraphMouseMove
                                               : eventid::GraphMouseUp;
        raiseEvent(id, {twipsX, twipsY, realX, realY, i16(shift), i16(button)});
    } catch (const GraphError&) {
    } catch (const ControlGone&) {
    }
}

} // namespace qograph
