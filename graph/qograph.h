#pragma once
// Qo_Graph: draws functions of one variable that its host samples for it, with axes, ticks, grid, tangent,
// focus point, surface, extra points and lines, and saves its picture as a bitmap file. A host drives it
// through invoke() with the identifiers of qograph_dispids.h and receives its events through an EventSink:
//
//   qograph::Qo_Graph* graph = qograph::createControl("QoGraph.Qo_Graph", parent);
//   graph->setEventSink(&host);                 // AskForValue is answered with SetFunctionValue
//   graph->loadProperties(designValues);        // the stored properties of the host's design
//   graph->invoke(qograph::dispid::FuncEvalIntervalHi, qograph::InvokeKind::PropertyPut, {40.0});
//   graph->invoke(qograph::dispid::MakeFunction, qograph::InvokeKind::Method, {});
//
// Everything else of the control is private to the library (graph/qograph_p.h).
#include "graph/qograph_dispatch.h"
#include "graph/qograph_dispids.h"
#include "graph/qograph_export.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

namespace qograph {

// Measures the text of the tick value labels and of the two axis-name labels. Injectable, so that the
// layout can be computed exactly without depending on installed fonts.
class QOGRAPH_EXPORT TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual QSize tickLabelSize(const QString& text) const = 0;
    virtual QSize nameLabelSize(const QString& text) const = 0;
};

class Qo_GraphPrivate;

class QOGRAPH_EXPORT Qo_Graph : public QWidget, public Dispatchable {
    Q_OBJECT
public:
    // metrics: nullptr for the control's own fonts.
    explicit Qo_Graph(QWidget* parent = nullptr, std::shared_ptr<TextMetrics> metrics = nullptr);
    ~Qo_Graph() override;

    int invoke(int32_t dispid, InvokeKind kind, const QVariantList& args, QVariant* result = nullptr) override;

    // The host's event sink (nullptr: no events). The sink must outlive the control or be removed first.
    void setEventSink(EventSink* sink);
    // Called whenever the stored properties are out of date.
    void setChangeHandler(std::function<void()> handler);

    // Stored properties: reads every key (stored default when missing) through the property setters, then
    // lays out and samples; answers 0 or the first error met (the other keys are still read).
    int loadProperties(const PropertyStore& store);
    // Writes the stored properties whose values differ from their stored defaults.
    int saveProperties(PropertyStore& store) const;

    // Replaces the text measuring (nullptr: the control's own fonts) and lays the plot out again.
    void setTextMetrics(std::shared_ptr<TextMetrics> metrics);

    // The picture as shown: the drawing surface with every visible item painted over it. The screen and
    // SaveAsBMP both use it. Its size is that of the drawing area (inside the border).
    QImage composeImage() const;
    QRect drawingArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Qo_GraphPrivate;
    std::unique_ptr<Qo_GraphPrivate> d;
};

// Creates the control by its class name ("QoGraph.Qo_Graph", "Qo_Graph" or the class identifier);
// nullptr for another name.
QOGRAPH_EXPORT Qo_Graph* createControl(const QString& className, QWidget* parent = nullptr);

} // namespace qograph
