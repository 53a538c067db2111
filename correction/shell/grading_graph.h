#pragma once
// The graph control of the score-entry window, as the window holds it: a widget it places on its tab
// "Waardering", the dispatch entry it drives the control through (the identifiers of graph/qograph_dispids.h,
// nothing else), the event sink it answers AskForValue on, and the stored properties of its design.
//
// The window makes its graph through makeGradingGraph: the real control (class "QoGraph.Qo_Graph") unless a test
// has put a double in its place:
//     ScopedGradingGraphFactory fake([&](QWidget* parent) { return std::make_unique<FakeGraph>(parent); });
#include "graph/qograph.h"

#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class QWidget;

namespace mr {

class GradingGraph {
public:
    virtual ~GradingGraph();
    // The control's widget (a child of the parent it was made for).
    virtual QWidget* widget() const = 0;
    // A property or method by its dispatch identifier: 0 or the control's error number.
    virtual int invoke(int32_t dispid, qograph::InvokeKind kind, const QVariantList& args,
                       QVariant* result = nullptr) = 0;
    // Where the control's events go (nullptr: nowhere).
    virtual void setEventSink(qograph::EventSink* sink) = 0;
    // The stored properties of the window's design; 0 or the first error met.
    virtual int loadProperties(const qograph::PropertyStore& store) = 0;
};

using GradingGraphFactory = std::function<std::unique_ptr<GradingGraph>(QWidget* parent)>;

// The graph of a score-entry window: the real control on `parent`, or what the installed factory makes.
std::unique_ptr<GradingGraph> makeGradingGraph(QWidget* parent);

// Puts a factory in place of the real control for its lifetime (tests); the previous one comes back after.
class ScopedGradingGraphFactory {
public:
    explicit ScopedGradingGraphFactory(GradingGraphFactory factory);
    ~ScopedGradingGraphFactory();
    ScopedGradingGraphFactory(const ScopedGradingGraphFactory&) = delete;
    ScopedGradingGraphFactory& operator=(const ScopedGradingGraphFactory&) = delete;

private:
    GradingGraphFactory m_previous;
};

} // namespace mr
