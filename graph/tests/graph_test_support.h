#pragma once
// Helpers for the graph control's tests: fixed text metrics, a recording event sink and a window into the
// control's state.
#include "graph/qograph.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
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

struct QoGraphTestAccess {
    static double plotLeft(const Qo_Graph& g) { return g.plotLeft_; }
    static double plotTop(const Qo_Graph& g) { return g.plotTop_; }
    static double plotWidth(const Qo_Graph& g) { return g.plotWidth_; }
    static double plotHeight(const Qo_Graph& g) { return g.plotHeight_; }
    static double horScale(const Qo_Graph& g) { return g.horScale_; }
    static double verScale(const Qo_Graph& g) { return g.verScale_; }
    static int horTickCount(const Qo_Graph& g) { return g.horTickCount_; }
    static int verTickCount(const Qo_Graph& g) { return g.verTickCount_; }
    static const std::vector<double>& horGrid(const Qo_Graph& g) { return g.horGridValues_; }
    static const std::vector<double>& verGrid(const Qo_Graph& g) { return g.verGridValues_; }
    static const std::vector<LabelItem>& horLabels(const Qo_Graph& g) { return g.lblHorIndex_; }
    static const std::vector<LabelItem>& verLabels(const Qo_Graph& g) { return g.lblVerIndex_; }
    static const std::vector<LineItem>& horTicks(const Qo_Graph& g) { return g.lnHorTick_; }
    static const std::vector<LineItem>& verTicks(const Qo_Graph& g) { return g.lnVerTick_; }
    static const LineItem& horAxis(const Qo_Graph& g) { return g.horAxis_; }
    static const LineItem& verAxis(const Qo_Graph& g) { return g.verAxis_; }
    static const LabelItem& horName(const Qo_Graph& g) { return g.lblHorValueName_; }
    static const std::vector<std::vector<FunctionPoint>>& samples(const Qo_Graph& g) { return g.samples_; }
    static int sampleCount(const Qo_Graph& g) { return g.sampleCount_; }
    static int findSampleIndex(const Qo_Graph& g, int f, double x) { return g.findSampleIndex(f, x); }
    static double functionValue(const Qo_Graph& g, int f, double x) { return g.functionValue(f, x); }
    static double toScreenX(const Qo_Graph& g, double x) { return g.toScreenX(x); }
    static double toScreenY(const Qo_Graph& g, double y) { return g.toScreenY(y); }
    static double toRealX(const Qo_Graph& g, float sx) { return g.toRealX(sx); }
    static double toRealY(const Qo_Graph& g, float sy) { return g.toRealY(sy); }
    static std::vector<LineItem>& tangents(Qo_Graph& g) { return g.lnRaakLijn_; }
    static std::vector<CircleItem>& focusPoints(Qo_Graph& g) { return g.shpPoint_; }
    static const std::vector<CircleItem>& points(const Qo_Graph& g) { return g.shpGP_; }
    static const std::vector<LineItem>& lines(const Qo_Graph& g) { return g.lnGL_; }
    static int pointsInUse(const Qo_Graph& g) { return g.pointsInUse_; }
    static int linesInUse(const Qo_Graph& g) { return g.linesInUse_; }
    static const std::vector<SurfaceColumn>& surfaceTable(const Qo_Graph& g) { return g.surfaceTable_; }
    static int surfaceTableFunction(const Qo_Graph& g) { return g.surfaceTableValid_ ? g.surfaceTableFunction_ : -1; }
    static double functionSlope(Qo_Graph& g, int f, double x) { return g.functionSlope(f, x); }
    static QWidget* plotArea(Qo_Graph& g) { return g.plotArea_; }
    static const CircleItem& fake(const Qo_Graph& g) { return g.shpFake_; }
    static void presetPointsInUse(Qo_Graph& g, int n) { g.setGraphPointCount(n); }
    static void presetLinesInUse(Qo_Graph& g, int n) { g.setGraphLineCount(n); }
};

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
inline int put(Qo_Graph& g, int32_t id, const QVariant& v) { return g.invoke(id, InvokeKind::PropertyPut, {v}); }
inline int putAt(Qo_Graph& g, int32_t id, const QVariant& f, const QVariant& v) { return g.invoke(id, InvokeKind::PropertyPut, {f, v}); }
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
inline int call(Qo_Graph& g, int32_t id, const QVariantList& args = {}) { return g.invoke(id, InvokeKind::Method, args); }

// A control of the given size with fixed metrics, laid out.
inline std::unique_ptr<Qo_Graph> makeGraph(int w = 400, int h = 300)
{
    auto g = std::make_unique<Qo_Graph>(nullptr, std::make_shared<FixedMetrics>());
    g->resize(w, h);
    g->invoke(dispid::Interactive, InvokeKind::PropertyGet, {});  // takes the new size
    return g;
}

inline QRgb ole(uint32_t c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

} // namespace qograph
