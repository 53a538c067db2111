// Sampling the functions through the host, drawing the curves, extra points and lines, and the bitmap file.
#include "graph/qograph.h"

#include "graph/qograph_bmp.h"
#include "graph/qograph_internal.h"

#include <QPainter>

namespace qograph {

using namespace detail;

// ---- sampling

// Number of samples of the grid over the evaluation interval, and the step between them.
int Qo_Graph::sampleGrid(double& step) const
{
    const double span = evalHi_ - evalLo_;
    const int n = checkedInt16(std::floor(span / evalDensity_) + 1);
    if (n < 2)
        fail(error::DivisionByZero);
    step = span / (n - 1);
    return n;
}

void Qo_Graph::validateSamples(double lo, double hi, double density) const
{
    const double n = std::floor((hi - lo) / density) + 1;
    checkedInt16(n);
}

void Qo_Graph::makeFunction()
{
    if (layoutBusy_)
        return;
    double step = 0;
    const int n = sampleGrid(step);
    const double lo = evalLo_;
    samples_.assign(size_t(noFunctions_), std::vector<FunctionPoint>(size_t(n)));
    // Every sample gets its grid position before any is asked, so that a value the host hands in ahead of
    // its question still lies at its place and the positions stay ascending.
    for (auto& s : samples_)
        for (int k = 0; k < n; ++k)
            s[size_t(k)].X = step * k + lo;
    sampleCount_ = n;
    sampleStep_ = step;
    surfaceTableValid_ = false;  // the table follows the samples
    const uint64_t generation = ++storeGeneration_;
    bool asked = false;
    const int functions = int(samples_.size());
    for (int f = 0; f < functions; ++f) {
        for (int k = 0; k < n; ++k) {
            // The host may resample or change the store from inside an event: then this round is over.
            if (generation != storeGeneration_ || f >= int(samples_.size()) || k >= int(samples_[size_t(f)].size()))
                goto done;
            FunctionPoint& p = samples_[size_t(f)][size_t(k)];
            if (p.Known)
                continue;
            asked = true;
            raiseEvent(eventid::AskForValue, {QVariant::fromValue(int16_t(f)), QVariant::fromValue(int16_t(k)), p.X});
        }
    }
done:
    if (asked)
        raiseEvent(eventid::FunctionsLoaded, {});
}

void Qo_Graph::reloadFunctions()
{
    double step = 0;
    const int n = sampleGrid(step);
    const double lo = evalLo_;
    samples_.assign(size_t(std::max(1, noFunctions_)), std::vector<FunctionPoint>(size_t(n)));
    sampleCount_ = n;
    sampleStep_ = step;
    surfaceTableValid_ = false;
    const uint64_t generation = ++storeGeneration_;
    const int functions = std::min<int>(noFunctions_, int(samples_.size()));
    for (int f = 0; f < functions; ++f) {
        for (int k = 0; k < n; ++k) {
            if (generation != storeGeneration_ || f >= int(samples_.size()) || k >= int(samples_[size_t(f)].size()))
                goto done;
            const double x = step * k + lo;
            samples_[size_t(f)][size_t(k)].X = x;
            raiseEvent(eventid::AskForValue, {QVariant::fromValue(int16_t(f)), QVariant::fromValue(int16_t(k)), x});
        }
        if (generation != storeGeneration_)
            goto done;
        buildSurfaceTable(f);
    }
done:
    raiseEvent(eventid::FunctionsLoaded, {});
}

void Qo_Graph::setFunctionValue(int16_t f, int16_t index, double y)
{
    if (f < 0 || f >= int(samples_.size()) || index < 0)
        fail(error::SubscriptOutOfRange);
    auto& s = samples_[size_t(f)];
    if (index < sampleCount_ && index < int(s.size())) {
        s[size_t(index)].Y = y;
        s[size_t(index)].Known = true;
        if (f == surfaceTableFunction_)
            surfaceTableValid_ = false;
    }
}

void Qo_Graph::setSpecialValue(double x)
{
    if (samples_.empty())
        return;
    const auto& s0 = samples_[0];
    const int n = std::min<int>(sampleCount_, int(s0.size()));
    // The new point goes to its ordered place, also before the first or after the last sample; a point
    // already at x is not added again.
    int pos;
    if (n == 0) {
        pos = 0;
    } else if (x < s0[0].X) {
        pos = 0;
    } else if (x > s0[size_t(n - 1)].X) {
        pos = n;
    } else {
        pos = findSampleIndex(0, x);
        if (s0[size_t(pos)].X == x || (pos > 0 && s0[size_t(pos - 1)].X == x))
            return;
    }
    checkedInt16(double(n) + 1);
    for (auto& s : samples_) {
        s.resize(size_t(n));
        FunctionPoint p;
        p.X = x;
        p.Known = false;
        if (pos < n)
            p.Y = s[size_t(pos)].Y;  // holds the neighbour's value until the host answers
        else if (n > 0)
            p.Y = s[size_t(n - 1)].Y;
        s.insert(s.begin() + pos, p);
    }
    sampleCount_ = n + 1;
    surfaceTableValid_ = false;
    const uint64_t generation = ++storeGeneration_;
    const int functions = int(samples_.size());
    for (int f = 0; f < functions; ++f) {
        if (generation != storeGeneration_)
            return;
        raiseEvent(eventid::AskForValue, {QVariant::fromValue(int16_t(f)), QVariant::fromValue(int16_t(pos)), x});
    }
}

int Qo_Graph::findSampleIndex(int f, double x) const
{
    if (f < 0 || f >= int(samples_.size()))
        fail(error::SubscriptOutOfRange);
    const auto& s = samples_[size_t(f)];
    auto X = [&](int i) {
        if (i < 0 || i >= int(s.size()))
            fail(error::SubscriptOutOfRange);
        return s[size_t(i)].X;
    };
    int lo = 0, hi = sampleCount_ - 1, i = 0;
    while (lo < hi) {
        i = (lo + hi + 1) / 2;
        const double xi = X(i);
        if (x == xi)
            return i;
        if (x >= xi)
            lo = i;
        else
            hi = i - 1;
        if (x > xi)
            i = i + 1;
    }
    return i;
}

double Qo_Graph::functionValue(int f, double x) const
{
    try {
        if (f < 0 || f >= int(samples_.size()))
            return 0;
        const auto& s = samples_[size_t(f)];
        const int n = std::min<int>(sampleCount_, int(s.size()));
        if (n <= 0)
            return 0;
        if (x < evalLo_)
            return s[0].Y;
        if (x > evalHi_)
            return s[size_t(n - 1)].Y;
        const int i = findSampleIndex(f, x);
        if (i < 0 || i >= n)
            return 0;
        if (x == s[size_t(i)].X)
            return s[size_t(i)].Y;
        if (i < 1)
            return 0;
        const FunctionPoint& a = s[size_t(i - 1)];
        const FunctionPoint& b = s[size_t(i)];
        if (b.X == a.X)
            return 0;
        const double y = a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
        return std::isfinite(y) ? y : 0;
    } catch (const GraphError&) {
        return 0;
    }
}

// ---- curves

void Qo_Graph::drawFunctions()
{
    if (layoutBusy_ || silent_)
        return;
    if (wantDrawn_)
        raiseEvent(eventid::GraphDrawn, {});
    if (canvas_.isNull())
        return;
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Only functions that have samples are drawn: after the number of functions grew, the new ones wait
    // for the next sampling.
    const int functions = std::min<int>(noFunctions_, int(samples_.size()));
    for (int f = 0; f < functions && f < int(funcs_.size()); ++f) {
        const auto& s = samples_[size_t(f)];
        const int n = std::min<int>(sampleCount_, int(s.size()));
        QPen pen(toQColor(funcs_[size_t(f)].funcColor), funcs_[size_t(f)].funcWidth <= 1 ? 1 : funcs_[size_t(f)].funcWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        for (int k = 0; k + 1 < n; ++k) {
            const FunctionPoint& a = s[size_t(k)];
            const FunctionPoint& b = s[size_t(k + 1)];
            if (a.X >= evalLo_ && a.X <= evalHi_ && b.X >= evalLo_ && b.X <= evalHi_)
                drawSegment(p, a, b, funcs_[size_t(f)].funcColor);
        }
    }
    update();
}

void Qo_Graph::drawSegment(QPainter& p, const FunctionPoint& a, const FunctionPoint& b, uint32_t)
{
    const bool aIn = a.Y >= verLo_ && a.Y <= verHi_;
    const bool bIn = b.Y >= verLo_ && b.Y <= verHi_;
    // A segment with both ends outside the vertical interval is not drawn.
    if (!aIn && !bIn)
        return;
    QLineF line(toScreenX(a.X), clampValue(toScreenY(a.Y), -25000, 25000), toScreenX(b.X),
                clampValue(toScreenY(b.Y), -25000, 25000));
    if (clipLine(line))
        p.drawLine(line);
}

// ---- the surface table (one function at a time; it remembers which)

void Qo_Graph::buildSurfaceTable(int f)
{
    const double c0 = toScreenX(horLo_);
    const double c1 = toScreenX(horHi_);
    const int count = int(checkedInt16(c1 - c0)) + 1;
    surfaceTable_.assign(size_t(std::max(0, count)), SurfaceColumn{});
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const double y = functionValue(f, toRealX(float(c0 + i)));
        sum += y;
        SurfaceColumn& c = surfaceTable_[size_t(i)];
        c.Y = y;
        c.Sum = sum;
        c.ScreenY = float(toScreenY(y));
    }
    surfaceTableValid_ = true;
    surfaceTableFunction_ = f;
}

// ---- focus items, extra points and lines

void Qo_Graph::hideFocus()
{
    // Every existing item, also those of functions beyond the current count.
    for (auto& l : lnRaakLijn_) l.visible = false;
    for (auto& c : shpPoint_) c.visible = false;
    update();
}

namespace {

// Grows `items` to n (the new ones take the first one's look, hidden) and hides those from n on.
template <class Item>
void resizeHidden(std::vector<Item>& items, int n)
{
    Item look = items.empty() ? Item{} : items[0];
    look.visible = false;
    while (int(items.size()) < n)
        items.push_back(look);
    for (size_t i = size_t(std::max(0, n)); i < items.size(); ++i)
        items[i].visible = false;
}

} // namespace

void Qo_Graph::setGraphPointCount(int n)
{
    checkedInt16(n);
    resizeHidden(shpGP_, n);
    pointsInUse_ = n;
}

void Qo_Graph::setGraphLineCount(int n)
{
    checkedInt16(n);
    resizeHidden(lnGL_, n);
    linesInUse_ = n;
}

void Qo_Graph::graphPoint(double x, double y, uint32_t border, uint32_t fill)
{
    setGraphPointCount(pointsInUse_ + 1);
    CircleItem& c = shpGP_[size_t(pointsInUse_ - 1)];
    c.border = border;
    c.fill = fill;
    c.left = toScreenX(x) - 3;
    c.top = toScreenY(y) - 3;
    c.z = nextZ_++;
    c.visible = true;
    update();
}

void Qo_Graph::graphLine(double x1, double y1, double x2, double y2, uint32_t color, int32_t style)
{
    setGraphLineCount(linesInUse_ + 1);
    LineItem& l = lnGL_[size_t(linesInUse_ - 1)];
    l.color = color;
    l.style = style;
    l.x1 = toScreenX(x1);
    l.y1 = toScreenY(y1);
    l.x2 = toScreenX(x2);
    l.y2 = toScreenY(y2);
    l.z = nextZ_++;
    l.visible = true;
    update();
}

void Qo_Graph::clearOverlays()
{
    for (auto& l : lnRaakLijn_) l.visible = false;
    for (auto& c : shpPoint_) c.visible = false;
    for (auto& c : shpGP_) c.visible = false;
    for (auto& l : lnGL_) l.visible = false;
    pointsInUse_ = 0;
    linesInUse_ = 0;
    repaintSurface();
}

void Qo_Graph::saveAsBmp(const QString& fileName)
{
    // The composed picture is rendered once and written as it is; nothing runs in between.
    const QImage picture = composeImage();
    const int e = writeBmp24(picture, fileName);
    if (e != error::Ok)
        fail(e);
    clearOverlays();
}

} // namespace qograph
