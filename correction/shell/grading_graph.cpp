/*
 * Makes the score-entry window's graph: makeGradingGraph returns what the installed factory makes
 * when one is set, else a ControlGraph around the real control. There is one installed factory;
 * ScopedGradingGraphFactory swaps it in, and its destructor restores the one it replaced, so
 * nested scopes unwind in reverse order.
 */
#include "correction/shell/grading_graph.h"

#include <QPointer>

namespace mr {

GradingGraph::~GradingGraph() = default;

namespace {

// The real control, made by its class name as the window's design names it.
class ControlGraph : public GradingGraph {
public:
    explicit ControlGraph(QWidget* parent)
        : m_control(qograph::createControl(QString::fromLatin1(qograph::ProgId), parent))
    {
    }
    QWidget* widget() const override { return m_control; }
    int invoke(int32_t dispid, qograph::InvokeKind kind, const QVariantList& args, QVariant* result) override
    {
        // Once the parent has deleted the control, the QPointer reads null, and each call answers
        // ObjectVariableNotSet instead of touching it.
        return m_control ? m_control->invoke(dispid, kind, args, result) : qograph::error::ObjectVariableNotSet;
    }
    void setEventSink(qograph::EventSink* sink) override
    {
        if (m_control)
            m_control->setEventSink(sink);
    }
    int loadProperties(const qograph::PropertyStore& store) override
    {
        return m_control ? m_control->loadProperties(store) : qograph::error::ObjectVariableNotSet;
    }

private:
    // The control is a child widget: its parent deletes it.
    QPointer<qograph::Qo_Graph> m_control;
};

GradingGraphFactory& installedFactory()
{
    static GradingGraphFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<GradingGraph> makeGradingGraph(QWidget* parent)
{
    // An empty std::function tests false, so the real control is made unless a factory is
    // installed.
    if (const GradingGraphFactory& factory = installedFactory())
        return factory(parent);
    return std::make_unique<ControlGraph>(parent);
}

ScopedGradingGraphFactory::ScopedGradingGraphFactory(GradingGraphFactory factory)
    : m_previous(std::exchange(installedFactory(), std::move(factory)))
{
}

ScopedGradingGraphFactory::~ScopedGradingGraphFactory()
{
    installedFactory() = std::move(m_previous);
}

} // namespace mr
