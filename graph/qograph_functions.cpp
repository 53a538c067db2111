// Sampling the functions through the host, drawing the curves, extra points and lines, and the bitmap file.
#include "graph/qograph_bmp_p.h"
#include "graph/qograph_p.h"

#include <QPainter>

namespace qograph {

using namespace detail;

// ---- sampling

namespace {

// The most samples the store holds over all its functions: 128 functions of 32767 samples, about 100 MB.
// More functions than that with long grids are refused before anything is allocated.
constexpr double maxStoredSamples = 128.0 * 32767;

} // namespace

// Number of samples of a grid over lo .. hi with the given density, for a store of that many functions:
// a count beyond 16 bits is an overflow, a store beyond its bound is out of memory.
int Qo_GraphPrivate::countSamples(double lo, double hi, double density, int functions) const
{
    const int n = checkedInt16(std::floor((hi - lo) / density) + 1);
    checkStoreSize(functions, n);
    return n;
}

void Qo_GraphPrivate::checkStoreSize(int functions, int samples) const
{
    if (double(std::max(0, functions)) * samples > maxStoredSamples)
        fail(error::OutOfMemory);
}

// Number of samples of the grid over the evaluation interval, and the step between them, with the values in
// force now.
int Qo_GraphPrivate::sampleGrid(int functions, double& step) const
{
    const int n = countSamples(m_evalLo, m_evalHi, m_evalDensity, functions);
    if (n < 2)
        fail(error::DivisionByZero);
    step = (m_evalHi - m_evalLo) / (n - 1);
    return n;
}

void Qo_GraphPrivate::makeFunction()
{
    if (m_layoutBusy)
        return;
    double step = 0;
    const int n = sampleGrid(m_noFunctions, step);
    const double lo = m_evalLo;
    m_samples.assign(size_t(m_noFunctions), std::vector<FunctionPoint>(size_t(n)));
    // Every sample gets its grid position before any is asked, so that a value the host hands in ahead of
    // its question still lies at its place and the positions stay ascending.
    for (auto& s : m_samples)
        for (int k = 0; k < n; ++k)
            s[size_t(k)].X = step * k + lo;
    m_sampleCount = n;
    m_sampleStep = step;
    m_surfaceTableValid = false; // the table follows the samples
    const uint64_t generation = ++m_storeGeneration;
    bool asked = false;
    const int functions = int(m_samples.size());
    for (int f = 0; f < functions; ++f) {
        for (int k = 0; k < n; ++k) {
            // The host may resample or change the store from inside an event: then this round is over.
            if (generation != m_storeGeneration || f >= int(m_samples.size()) || k >= int(m_samples[size_t(f)].size()))
                goto done;
            FunctionPoint& p = m_samples[size_t(f)][size_t(k)];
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

void Qo_GraphPrivate::reloadFunctions()
{
    double step = 0;
    const int n = sampleGrid(std::max(1, m_noFunctions), step);
    const double lo = m_evalLo;
    m_samples.assign(size_t(std::max(1, m_noFunctions)), std::vector<FunctionPoint>(size_t(n)));
    m_sampleCount = n;
    m_sampleStep = step;
    m_surfaceTableValid = false;
    const uint64_t generation = ++m_storeGeneration;
    const int functions = std::min<int>(m_noFunctions, int(m_samples.size()));
    for (int f = 0; f < functions; ++f) {
        for (int k = 0; k < n; ++k) {
            if (generation != m_storeGeneration || f >= int(m_samples.size()) || k >= int(m_samples[size_t(f)].size()))
                goto done;
            const double x = step * k + lo;
            m_samples[size_t(f)][size_t(k)].X = x;
            raiseEvent(eventid::AskForValue, {QVariant::fromValue(int16_t(f)), QVariant::fromValue(int16_t(k)), x});
        }
        if (generation != m_storeGeneration)
            goto done;
        buildSurfaceTable(f);
    }
done:
    raiseEvent(eventid::FunctionsLoaded, {});
}

void Qo_GraphPrivate::setFunctionValue(int16_t f, int16_t index, double y)
{
    if (f < 0 || f >= int(m_samples.size()) || index < 0)
        fail(error::SubscriptOutOfRange);
    auto& s = m_samples[size_t(f)];
    if (index < m_sampleCount && index < int(s.size())) {
        s[size_t(index)].Y = y;
        s[size_t(index)].Known = true;
        if (f == m_surfaceTableFunction)
            m_surfaceTableValid = false;
    }
}

void Qo_GraphPrivate::setSpecialValue(double x)
{
    if (m_samples.empty())
        return;
    const auto& s0 = m_samples[0];
    const int n = std::min<int>(m_sampleCount, int(s0.size()));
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
    checkStoreSize(int(m_samples.size()), n + 1);
    for (auto& s : m_samples) {
        s.resize(size_t(n));
        FunctionPoint p;
        p.X = x;
        p.Known = false;
        if (pos < n)
            p.Y = s[size_t(pos)].Y; // holds the neighbour's value until the host answers
        else if (n > 0)
            p.Y = s[size_t(n - 1)].Y;
        s.insert(s.begin() + pos, p);
    }
    m_sampleCount = n + 1;
    m_surfaceTableValid = false;
    const uint64_t generation = ++m_storeGeneration;
    const int functions = int(m_samples.size());
    for (int f = 0; f < functions; ++f) {
        if (generation != m_storeGeneration)
            return;
        raiseEvent(eventid::AskForValue, {QVariant::fromValue(int16_t(f)), QVariant::fromValue(int16_t(pos)), x});
    }
}

int Qo_GraphPrivate::findSampleIndex(int f, double x) const
{
    if (f < 0 || f >= int(m_samples.size()))
        fail(error::SubscriptOutOfRange);
    const auto& s = m_samples[size_t(f)];
    auto X = [&](int i) {
        if (i < 0 || i >= int(s.size()))
            fail(error::SubscriptOutOfRange);
        return s[size_t(i)].X;
    };
    int lo = 0, hi = m_sampleCount - 1, i = 0;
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

double Qo_GraphPrivate::functionValue(int f, double x) const
{
    try {
        if (f < 0 || f >= int(m_samples.size()))
            return 0;
        const auto& s = m_samples[size_t(f)];
        const int n = std::min<int>(m_sampleCount, int(s.size()));
        if (n <= 0)
            return 0;
        if (x < m_evalLo)
            return s[0].Y;
        if (x > m_evalHi)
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

void Qo_GraphPrivate::drawFunctions()
{
    if (m_layoutBusy || m_silent)
        return;
    // A host that repaints from inside GraphDrawn (Clear, say) gets that repaint without a second GraphDrawn;
    // otherwise each would raise the next until the stack runs out.
    if (m_wantDrawn && !m_inDrawnEvent) {
        m_inDrawnEvent = true;
        raiseEvent(eventid::GraphDrawn, {}); // throws only when the host destroyed the control: nothing to reset
        m_inDrawnEvent = false;
    }
    if (m_canvas.isNull())
        return;
    QPainter p(&m_canvas);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Only functions that have samples are drawn: after the number of functions grew, the new ones wait
    // for the next sampling.
    const int functions = std::min<int>(m_noFunctions, int(m_samples.size()));
    for (int f = 0; f < functions && f < int(m_funcs.size()); ++f) {
        const auto& s = m_samples[size_t(f)];
        const int n = std::min<int>(m_sampleCount, int(s.size()));
        QPen pen(toQColor(m_funcs[size_t(f)].funcColor),
                 m_funcs[size_t(f)].funcWidth <= 1 ? 1 : m_funcs[size_t(f)].funcWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        for (int k = 0; k + 1 < n; ++k) {
            const FunctionPoint& a = s[size_t(k)];
            const FunctionPoint& b = s[size_t(k + 1)];
            if (a.X >= m_evalLo && a.X <= m_evalHi && b.X >= m_evalLo && b.X <= m_evalHi)
                drawSegment(p, a, b, m_funcs[size_t(f)].funcColor);
        }
    }
    q->update();
}

void Qo_GraphPrivate::drawSegment(QPainter& p, const FunctionPoint& a, const FunctionPoint& b, uint32_t)
{
    const bool aIn = a.Y >= m_verLo && a.Y <= m_verHi;
    const bool bIn = b.Y >= m_verLo && b.Y <= m_verHi;
    // A segment with both ends outside the vertical interval is not drawn.
    if (!aIn && !bIn)
        return;
    QLineF line(toScreenX(a.X), clampValue(toScreenY(a.Y), -25000, 25000), toScreenX(b.X),
                clampValue(toScreenY(b.Y), -25000, 25000));
    if (clipLine(line))
        p.drawLine(line);
}

// ---- the surface table (one function at a time; it remembers which)

void Qo_GraphPrivate::buildSurfaceTable(int f)
{
    const double c0 = toScreenX(m_horLo);
    const double c1 = toScreenX(m_horHi);
    const int count = int(checkedInt16(c1 - c0)) + 1;
    m_surfaceTable.assign(size_t(std::max(0, count)), SurfaceColumn{});
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const double y = functionValue(f, toRealX(float(c0 + i)));
        sum += y;
        SurfaceColumn& c = m_surfaceTable[size_t(i)];
        c.Y = y;
        c.Sum = sum;
        c.ScreenY = float(toScreenY(y));
    }
    m_surfaceTableValid = true;
    m_surfaceTableFunction = f;
}

// ---- focus items, extra points and lines

void Qo_GraphPrivate::hideFocus()
{
    // Every existing item, also those of functions beyond the current count.
    for (auto& l : m_lnRaakLijn)
        l.visible = false;
    for (auto& c : m_shpPoint)
        c.visible = false;
    q->update();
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

void Qo_GraphPrivate::setGraphPointCount(int n)
{
    checkedInt16(n);
    resizeHidden(m_shpGP, n);
    m_pointsInUse = n;
}

void Qo_GraphPrivate::setGraphLineCount(int n)
{
    checkedInt16(n);
    resizeHidden(m_lnGL, n);
    m_linesInUse = n;
}

void Qo_GraphPrivate::graphPoint(double x, double y, uint32_t border, uint32_t fill)
{
    setGraphPointCount(m_pointsInUse + 1);
    CircleItem& c = m_shpGP[size_t(m_pointsInUse - 1)];
    c.border = border;
    c.fill = fill;
    c.left = toScreenX(x) - 3;
    c.top = toScreenY(y) - 3;
    c.z = m_nextZ++;
    c.visible = true;
    q->update();
}

void Qo_GraphPrivate::graphLine(double x1, double y1, double x2, double y2, uint32_t color, int32_t style)
{
    setGraphLineCount(m_linesInUse + 1);
    LineItem& l = m_lnGL[size_t(m_linesInUse - 1)];
    l.color = color;
    l.style = style;
    l.x1 = toScreenX(x1);
    l.y1 = toScreenY(y1);
    l.x2 = toScreenX(x2);
    l.y2 = toScreenY(y2);
    l.z = m_nextZ++;
    l.visible = true;
    q->update();
}

void Qo_GraphPrivate::clearOverlays()
{
    for (auto& l : m_lnRaakLijn)
        l.visible = false;
    for (auto& c : m_shpPoint)
        c.visible = false;
    for (auto& c : m_shpGP)
        c.visible = false;
    for (auto& l : m_lnGL)
        l.visible = false;
    m_pointsInUse = 0;
    m_linesInUse = 0;
    repaintSurface();
}

void Qo_GraphPrivate::saveAsBmp(const QString& fileName)
{
    // The composed picture is rendered once and written as it is; nothing runs in between.
    const QImage picture = composeImage();
    const int e = writeBmp24(picture, fileName);
    if (e != error::Ok)
        fail(e);
    clearOverlays();
}

} // namespace qograph
