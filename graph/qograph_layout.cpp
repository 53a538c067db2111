// Ticks, grid, the plot rectangle and the conversion between real coordinates and pixels.
#include "graph/qograph.h"

#include "graph/qograph_internal.h"

#include <QLocale>
#include <QPainter>

namespace qograph {

using namespace detail;

namespace {

// A value as a tick label: shortest form, up to 15 significant digits, the user's decimal separator.
QString generalNumber(double v)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    if (v == 0)
        v = 0;  // no "-0"
    return loc.toString(v, 'g', 15);
}

Qt::PenStyle gridPenStyle(int32_t style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Count of positions over an interval, each 16-bit.
int positionCount(double lo, double hi, double step)
{
    double n;
    if (lo * hi >= 0)
        n = std::floor((hi - lo) / step) + 1;
    else
        n = std::floor(-lo / step) + std::floor(hi / step) + 1;
    return checkedInt16(n);
}

struct BusyGuard {
    bool& flag;
    explicit BusyGuard(bool& f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
};

} // namespace

Qo_Graph::AxisPlan Qo_Graph::planAxis(double lo, double hi, double tick, double density, bool gridOn) const
{
    AxisPlan plan;
    plan.tickCount = positionCount(lo, hi, tick);
    // Every tick value's index must stay a 16-bit number as well.
    checkedInt16(double(truncToInteger(lo / tick)) + plan.tickCount - 1);
    if (gridOn) {
        const double g = tick / density;
        double n;
        if (lo * hi >= 0)
            n = std::floor(density * (hi - lo) / tick) + 1;
        else
            n = std::floor(-lo * density / tick) + std::floor(hi * density / tick) + 1;
        plan.gridCount = checkedInt16(n);
        const int16_t first = truncToInteger(lo / g);
        checkedInt16(double(first) + plan.gridCount - 1);
        plan.grid.resize(size_t(plan.gridCount));
        for (int k = 0; k < plan.gridCount; ++k)
            plan.grid[size_t(k)] = g * (first + k);
    }
    return plan;
}

void Qo_Graph::validateAxis(bool hor, double lo, double hi, double tick, double density, bool gridOn) const
{
    (void)hor;
    if (!std::isfinite(hi - lo) || !std::isfinite(lo * hi))
        fail(error::Overflow);
    planAxis(lo, hi, tick, density, gridOn);
}

void Qo_Graph::computeTicks()
{
    if (layoutBusy_ || silent_)
        return;
    const AxisPlan h = planAxis(horLo_, horHi_, horTick_, horDensity_, horGrid_);
    const AxisPlan v = planAxis(verLo_, verHi_, verTick_, verDensity_, verGrid_);

    LabelItem label;
    label.color = tickColor_;
    if (!lblHorIndex_.empty()) label = lblHorIndex_[0];
    label.visible = true;
    LineItem mark;
    mark.color = 0x808080;
    mark.visible = true;
    lblHorIndex_.resize(size_t(h.tickCount), label);
    lnHorTick_.resize(size_t(h.tickCount), mark);
    lblVerIndex_.resize(size_t(v.tickCount), label);
    lnVerTick_.resize(size_t(v.tickCount), mark);
    horTickCount_ = h.tickCount;
    verTickCount_ = v.tickCount;
    if (horGrid_) {
        horGridCount_ = h.gridCount;
        horGridValues_ = h.grid;
    }
    if (verGrid_) {
        verGridCount_ = v.gridCount;
        verGridValues_ = v.grid;
    }
}

void Qo_Graph::arrangeGraph()
{
    if (layoutBusy_ || silent_)
        return;
    BusyGuard busy(layoutBusy_);
    const double W = areaWidth();
    const double H = areaHeight();

    // 1, 2: tick captions and label widths
    double wVer = 0;
    const int16_t v0 = truncToInteger(verLo_ / verTick_);
    for (int i = 0; i < verTickCount_ && i < int(lblVerIndex_.size()); ++i) {
        setLabelCaption(lblVerIndex_[size_t(i)], generalNumber((v0 + i) * verTick_), true);
        wVer = maxValue(wVer, lblVerIndex_[size_t(i)].width);
    }
    const int16_t h0 = truncToInteger(horLo_ / horTick_);
    for (int i = 0; i < horTickCount_ && i < int(lblHorIndex_.size()); ++i)
        setLabelCaption(lblHorIndex_[size_t(i)], generalNumber((h0 + i) * horTick_), true);
    const double wFirst = lblHorIndex_.empty() ? 0 : lblHorIndex_.front().width;
    const double wLast = lblHorIndex_.empty() ? 0 : lblHorIndex_.back().width;

    // 3: first guess
    plotLeft_ = halfWidth(wFirst);
    plotTop_ = 5 + (verName_.isEmpty() ? 0 : lblVerValueName_.height);
    plotWidth_ = W - plotLeft_ - halfWidth(wLast);
    plotHeight_ = H - plotTop_ - 5;

    // 4: room below the horizontal axis
    const double need = horName_.isEmpty() ? 18 : 31;
    if (toScreenY(maxValue(0, verLo_)) == plotTop_ + plotHeight_) {
        plotHeight_ = H - plotTop_ - need;
    } else {
        for (;;) {
            const double ay = clampValue(toScreenY(0), plotTop_, plotTop_ + plotHeight_);
            if (!(ay + need > H))
                break;
            plotHeight_ -= 1;
            if (!(plotHeight_ > 0))
                break;
        }
    }

    // 5: room left of the vertical axis
    if (toScreenX(maxValue(0, horLo_)) == plotLeft_) {
        plotLeft_ = maxValue(halfWidth(wFirst), wVer + 8);
        plotWidth_ = W - plotLeft_ - halfWidth(wLast);
    } else {
        for (;;) {
            const double ax = clampValue(toScreenX(0), plotLeft_, plotLeft_ + plotWidth_);
            if (!(ax < maxValue(wVer, halfWidth(wFirst)) + 8))
                break;
            plotLeft_ += 1;
            plotWidth_ -= 1;
            if (!(plotWidth_ > 0))
                break;
        }
    }

    // 6: never an empty rectangle
    plotWidth_ = maxValue(1, plotWidth_);
    plotHeight_ = maxValue(1, plotHeight_);
    horScale_ = plotWidth_ / (horHi_ - horLo_);
    verScale_ = plotHeight_ / (verHi_ - verLo_);
    horScaleInv_ = horScale_ != 0 ? 1 / horScale_ : 0;
    verScaleInv_ = verScale_ != 0 ? 1 / verScale_ : 0;

    // 7: the mouse area over the plot rectangle
    const QRect area = drawingArea();
    plotArea_->setGeometry(area.left() + int(plotLeft_), area.top() + int(plotTop_), int(plotWidth_),
                           int(plotHeight_));

    // 8: axes on value 0 of the other axis, or on the nearer edge
    const double ax = clampValue(toScreenX(0), plotLeft_, plotLeft_ + plotWidth_);
    const double ay = clampValue(toScreenY(0), plotTop_, plotTop_ + plotHeight_);
    verAxis_.x1 = verAxis_.x2 = ax;
    verAxis_.y1 = toScreenY(verLo_);
    verAxis_.y2 = toScreenY(verHi_);
    horAxis_.y1 = horAxis_.y2 = ay;
    horAxis_.x1 = toScreenX(horLo_);
    horAxis_.x2 = toScreenX(horHi_);

    // 9, 10: tick marks and tick labels
    for (int i = 0; i < verTickCount_ && i < int(lblVerIndex_.size()) && i < int(lnVerTick_.size()); ++i) {
        const double y = toScreenY((v0 + i) * verTick_);
        LabelItem& l = lblVerIndex_[size_t(i)];
        l.left = ax - l.width - 8;
        l.top = y - l.height / 2.0;
        LineItem& t = lnVerTick_[size_t(i)];
        t.x1 = ax; t.y1 = y; t.x2 = ax - 8; t.y2 = y;
    }
    for (int i = 0; i < horTickCount_ && i < int(lblHorIndex_.size()) && i < int(lnHorTick_.size()); ++i) {
        const double x = toScreenX((h0 + i) * horTick_);
        LineItem& t = lnHorTick_[size_t(i)];
        t.x1 = x; t.y1 = ay; t.x2 = x; t.y2 = ay + 8;
        LabelItem& l = lblHorIndex_[size_t(i)];
        l.left = x - l.width / 2.0;
        l.top = t.y2;
    }
    // Any change of the plot rectangle makes the surface table stale.
    surfaceTableValid_ = false;
    update();
}

void Qo_Graph::drawGrid()
{
    if (canvas_.isNull())
        return;
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(toQColor(gridColor_), 1, gridPenStyle(gridStyle_));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    if (horGrid_) {
        for (double x : horGridValues_) {
            const double sx = toScreenX(x);
            if (sx == verAxis_.x1)
                continue;
            QLineF line(sx, toScreenY(verLo_), sx, toScreenY(verHi_));
            if (clipLine(line))
                p.drawLine(line);
        }
    }
    if (verGrid_) {
        for (double y : verGridValues_) {
            const double sy = toScreenY(y);
            if (sy == horAxis_.y1)
                continue;
            QLineF line(toScreenX(horLo_), sy, toScreenX(horHi_), sy);
            if (clipLine(line))
                p.drawLine(line);
        }
    }
    update();
}

void Qo_Graph::relayout()
{
    computeTicks();
    arrangeGraph();
    repaintSurface();
    drawGrid();
}

double Qo_Graph::toScreenX(double x) const
{
    const double span = horHi_ - horLo_;
    if (span == 0)
        return 0;
    const double r = std::floor((x - horLo_) / span * plotWidth_ + plotLeft_ + 0.5);
    return std::isfinite(r) ? r : 0;
}

double Qo_Graph::toScreenY(double y) const
{
    const double span = verHi_ - verLo_;
    if (span == 0)
        return 0;
    const double r = std::floor((1 - (y - verLo_) / span) * plotHeight_ + plotTop_ + 0.5);
    return std::isfinite(r) ? r : 0;
}

double Qo_Graph::toRealX(float sx) const
{
    if (plotWidth_ == 0)
        return 0;
    const double r = horHi_ - (1 - (double(sx) - plotLeft_) / plotWidth_) * (horHi_ - horLo_);
    return std::isfinite(r) ? clampValue(r, horLo_, horHi_) : 0;
}

double Qo_Graph::toRealY(float sy) const
{
    if (plotHeight_ == 0)
        return 0;
    const double r = verHi_ - (1 - (plotHeight_ - double(sy)) / plotHeight_) * (verHi_ - verLo_);
    return std::isfinite(r) ? clampValue(r, verLo_, verHi_) : 0;
}

} // namespace qograph
