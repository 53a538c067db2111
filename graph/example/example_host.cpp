/*
 * Connects a score-to-grade rule to a graph control it does not own, which it reaches only through
 * invoke() with dispatch identifiers. The constructor registers the host as the control's event
 * sink, and the destructor clears that registration. When the control samples the curve, it raises
 * AskForValue events, and onEvent answers each one with grade(). A caller runs windowLoaded, then
 * setMaximumScore, which ends by calling drawGrading. Each of these resets or keeps lastError,
 * which holds the first nonzero result since its last reset.
 */
#include "graph/example/example_host.h"

#include <cmath>

namespace qograph_example {

using namespace qograph;

ExampleHost::ExampleHost(Qo_Graph* graph) : m_graph(graph)
{
    m_graph->setEventSink(this);
}

ExampleHost::~ExampleHost()
{
    // m_graph is a QPointer, so it is null once the control is destroyed, and then there is no
    // sink to clear.
    if (m_graph)
        m_graph->setEventSink(nullptr);
}

PropertyBag ExampleHost::designProperties()
{
    PropertyBag bag;
    bag.write("HorValueName", QString());
    bag.write("HorGridEnabled", true);
    bag.write("VerValueName", QStringLiteral("     ^ cijfer      --> score"));
    bag.write("VerIntervalHi", 10.0);
    bag.write("VerTickDistance", 1.0);
    bag.write("VerGridEnabled", true);
    bag.write("FuncEvalDensity", 0.2);
    bag.write("BackColor", 0xE0E0E0);
    bag.write("TickColor", 0xC00000);
    bag.write("GridColor", 0x00C0C0);
    bag.write("AxisColor", 0xC00000);
    bag.write("GridLineStyle", 2);
    bag.write("Interactive", false);
    bag.write("WantDrawnEvent", false);
    bag.write("VerAsympEnabled", false);
    return bag;
}

double ExampleHost::grade(double score) const
{
    // The four bounds count as whole numbers (a half to the even neighbour). Up to the lowest score the
    // lowest grade, from the highest score on the highest grade, in between the straight line rounded to
    // one decimal with halves rounded up (also below zero).
    const double ls = std::nearbyint(lowScore), hs = std::nearbyint(highScore);
    const double lc = std::nearbyint(lowGrade), hc = std::nearbyint(highGrade);
    if (score <= ls)
        return lc;
    if (score >= hs)
        return hc;
    // With the defaults (0..40 mapped to 1..10), score 13 gives q 0.325 and g 3.925, and 39.25 +
    // 0.5 floors to 39, so the grade is 3.9.
    const double q = (score - ls) / (hs - ls);
    const double g = q * (hc - lc) + lc;
    return std::floor(g * 10 + 0.5) / 10;
}

int horizontalEnd(int m)
{
    // Below 100 the end rounds up to a multiple of 10, otherwise to a multiple of 20: 40 stays 40,
    // 95 becomes 100, 130 becomes 140.
    return m < 100 ? (m + 9) / 10 * 10 : (m + 19) / 20 * 20;
}

double tickDistanceFor(double v)
{
    if (v >= 0 && v <= 50)
        return 5;
    if (v >= 51 && v <= 100)
        return 10;
    if (v >= 101 && v <= 200)
        return 20;
    // Negative ends, ends above 200, and ends between the bands such as 50.5 all get 50.
    return 50;
}

int ExampleHost::call(int32_t id, const QVariantList& args)
{
    const int e = m_graph->invoke(id, InvokeKind::Method, args);
    // Only the first failure is kept, so lastError reports the earliest error since the last
    // reset.
    if (e && !lastError)
        lastError = e;
    return e;
}

int ExampleHost::put(int32_t id, const QVariant& value)
{
    const int e = m_graph->invoke(id, InvokeKind::PropertyPut, {value});
    if (e && !lastError)
        lastError = e;
    return e;
}

int ExampleHost::windowLoaded()
{
    lastError = 0;
    for (const auto& [id, value] : {std::pair{dispid::FuncColor, 0}, std::pair{dispid::FuncWidth, 3}}) {
        // Each property put passes 0 ahead of its value.
        const int e = m_graph->invoke(id, InvokeKind::PropertyPut, {0, value});
        if (e && !lastError)
            lastError = e;
    }
    return lastError;
}

int ExampleHost::setMaximumScore(int m)
{
    lastError = 0;
    put(dispid::HorIntervalLo, 0.0);
    put(dispid::HorIntervalHi, double(horizontalEnd(m)));
    QVariant v;
    // The tick distance is chosen from the end as the control reports it back, and the read's own
    // result is not checked.
    m_graph->invoke(dispid::HorIntervalHi, InvokeKind::PropertyGet, {}, &v);
    put(dispid::HorTickDistance, tickDistanceFor(v.toDouble()));
    put(dispid::FuncEvalIntervalLo, 0.0);
    put(dispid::FuncEvalIntervalHi, double(m));
    put(dispid::FuncEvalDensity, 1.0);
    call(dispid::MakeFunction);
    drawGrading();
    return lastError;
}

int ExampleHost::drawGrading()
{
    call(dispid::ReloadFunctions);
    call(dispid::Clear);
    QVariant lo, hi;
    m_graph->invoke(dispid::VerIntervalLo, InvokeKind::PropertyGet, {}, &lo);
    m_graph->invoke(dispid::VerIntervalHi, InvokeKind::PropertyGet, {}, &hi);
    // Both vertical lines span the control's current vertical interval, read just above.
    call(dispid::GraphLine, {bonus, lo, bonus, hi, 0x0000FF, 1});
    // The highest score as the grades use it: a whole number.
    const double hs = std::nearbyint(highScore);
    call(dispid::GraphLine, {hs, lo, hs, hi, 0xFF0000, 1});
    return lastError;
}

int ExampleHost::saveBitmap(const QString& fileName)
{
    return call(dispid::SaveAsBMP, {fileName});
}

void ExampleHost::onEvent(int32_t eventId, const QVariantList& args)
{
    if (eventId == eventid::AskForValue) {
        ++askCount;
        // The score in the third argument is rounded half up to a whole score before grading, and
        // the first two arguments are passed back unchanged.
        const double s = std::floor(args[2].toDouble() + 0.5);
        m_graph->invoke(dispid::SetFunctionValue, InvokeKind::Method, {args[0], args[1], grade(s)});
    } else if (eventId == eventid::FunctionsLoaded) {
        ++loadedCount;
    }
}

} // namespace qograph_example
