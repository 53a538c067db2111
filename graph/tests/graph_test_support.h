#pragma once
// Helpers for the graph control's tests: fixed text metrics, a recording event sink and the control's private
// side.
#include "graph/qograph_p.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qograph {

// 5 pixels per character and 8 high for tick labels, 6 per character and 13 high for the names.
class FixedMetrics : public TextMetrics {
public:
    QSize tickLabelSize(const QString& t) const override { return QSize(5 * int(t.size()), 8); }
    QSize nameLabelSize(const QString& t) const override { return QSize(6 * int(t.size()), 13); }
};

// The control's private side: its state, items and operations.
inline Qo_GraphPrivate& priv(Qo_Graph& g)
{
    return *Qo_GraphPrivate::get(&g);
}

// The function the surface table was built for; -1 while it is not valid.
inline int surfaceTableFunction(Qo_Graph& g)
{
    return priv(g).m_surfaceTableValid ? priv(g).m_surfaceTableFunction : -1;
}

// An axis of the layout, with the tick count its interval gives.
inline AxisInput axisOf(double lo, double hi, double tick)
{
    return AxisInput{lo, hi, tick, planAxis(lo, hi, tick, 1, false).tickCount};
}

struct Event {
    int32_t id;
    QVariantList args;
};

// Records every event; answers AskForValue with fn and AskForSlope with slope (when set).
class RecordingSink : public EventSink {
public:
    explicit RecordingSink(Qo_Graph* g) : graph(g) { g->setEventSink(this); }
    void onEvent(int32_t id, const QVariantList& args) override
    {
        events.push_back({id, args});
        if (id == eventid::AskForValue && fn)
            graph->invoke(dispid::SetFunctionValue, InvokeKind::Method,
                          {args[0], args[1], fn(args[0].toInt(), args[2].toDouble())});
        if (id == eventid::AskForSlope && slope)
            graph->invoke(dispid::SetFunctionSlope, InvokeKind::Method, {args[1], *slope});
        if (hook)
            hook(id, args);
    }
    int count(int32_t id) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.id == id;
        return n;
    }
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> out;
        for (const auto& e : events)
            out.push_back(e.id);
        return out;
    }

    Qo_Graph* graph;
    std::vector<Event> events;
    std::function<double(int, double)> fn;
    std::optional<double> slope;
    std::function<void(int32_t, const QVariantList&)> hook;
};

// Calls through the dispatch identifiers.
inline int put(Qo_Graph& g, int32_t id, const QVariant& v)
{
    return g.invoke(id, InvokeKind::PropertyPut, {v});
}
inline int putAt(Qo_Graph& g, int32_t id, const QVariant& f, const QVariant& v)
{
    return g.invoke(id, InvokeKind::PropertyPut, {f, v});
}
inline QVariant get(Qo_Graph& g, int32_t id)
{
    QVariant v;
    EXPECT_EQ(g.invoke(id, InvokeKind::PropertyGet, {}, &v), 0);
    return v;
}
inline QVariant getAt(Qo_Graph& g, int32_t id, const QVariant& f)
{
    QVariant v;
    EXPECT_EQ(g.invoke(id, InvokeKind::PropertyGet, {f}, &v), 0);
    return v;
}
inline int call(Qo_Graph& g, int32_t id, const QVariantList& args = {})
{
    return g.invoke(id, InvokeKind::Method, args);
}

// A control of the given size with fixed metrics, laid out.
inline std::unique_ptr<Qo_Graph> makeGraph(int w = 400, int h = 300)
{
    auto g = std::make_unique<Qo_Graph>(nullptr, std::make_shared<FixedMetrics>());
    g->resize(w, h);
    g->invoke(dispid::Interactive, InvokeKind::PropertyGet, {}); // takes the new size
    return g;
}

inline QRgb ole(uint32_t c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace qograph
