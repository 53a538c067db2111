#pragma once
// Qo_Graph: draws functions of one variable that its host samples for it, with axes, ticks, grid, tangent,
// focus point, surface, extra points and lines, and saves its picture as a bitmap file. A host drives it
// through invoke() with the identifiers of qograph_dispids.h and receives its events through an EventSink.
#include "graph/qograph_dispatch.h"
#include "graph/qograph_dispids.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qograph {

// Measures the text of the tick value labels and of the two axis-name labels. Injectable, so that the
// layout can be computed exactly without depending on installed fonts.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual QSize tickLabelSize(const QString& text) const = 0;
    virtual QSize nameLabelSize(const QString& text) const = 0;
};
std::shared_ptr<TextMetrics> defaultTextMetrics();

struct FunctionPoint {
    double X = 0;
    double Y = 0;
    bool Known = false;
};

struct SurfaceColumn {
    double Y = 0;
    float ScreenY = 0;
    double Sum = 0;
};

// Light items painted over the drawing surface.
struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t color = 0;
    int width = 1;
    int style = 1;  // line-item styles: 0 invisible, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid
    bool visible = false;
    int z = 0;
};

struct LabelItem {
    QString caption;
    double left = 0, top = 0;
    int width = 0, height = 0;
    uint32_t color = 0;
    bool visible = true;
};

struct CircleItem {
    double left = 0, top = 0;
    int size = 7;
    uint32_t border = 0;
    uint32_t fill = 0xFFFFFF;
    bool visible = false;
    int z = 0;
};

class PlotArea;

class Qo_Graph : public QWidget, public Dispatchable {
    Q_OBJECT
public:
    explicit Qo_Graph(QWidget* parent = nullptr, std::shared_ptr<TextMetrics> metrics = nullptr);
    ~Qo_Graph() override;

    int invoke(int32_t dispid, InvokeKind kind, const QVariantList& args, QVariant* result = nullptr) override;

    // The host's event sink (nullptr: no events). The sink must outlive the control or be removed first.
    void setEventSink(EventSink* sink) { sink_ = sink; }
    // Called whenever the stored properties are out of date.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    // Stored properties: reads every key (stored default when missing) through the property setters, then
    // lays out and samples; answers 0 or the first error met (the other keys are still read).
    int loadProperties(const PropertyStore& store);
    // Writes the stored properties whose values differ from their stored defaults.
    int saveProperties(PropertyStore& store) const;

    // Replaces the text measuring and lays the plot out again.
    void setTextMetrics(std::shared_ptr<TextMetrics> metrics);

    // The picture as shown: the drawing surface with every visible item painted over it. The screen and
    // SaveAsBMP both use it. Its size is that of the drawing area (inside the border).
    QImage composeImage() const;
    QRect drawingArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PlotArea;
    friend struct QoGraphTestAccess;

    struct FuncSettings {
        bool verAsymp = false;
        bool raakMode = false;
        bool focusMode = false;
        bool surfMode = false;
        double surfStart = 0;
        int32_t raakComp = Compute;
        uint32_t funcColor = 0x000000;
        uint32_t surfColor = 0x808080;
        int16_t funcWidth = 1;
    };
    struct AxisPlan {
        int tickCount = 0;
        int gridCount = 0;
        std::vector<double> grid;
    };

    int dispatch(int32_t id, InvokeKind kind, const QVariantList& args, QVariant* result);
    void raiseEvent(int32_t id, const QVariantList& args);
    void notifyChanged();
    int funcIndex(const QVariant& findex, bool& given) const;

    // property setters (throw the internal error on failure)
    void setSilentAdjustMode(bool v);
    void setHorValueName(const QString& v);
    void setVerValueName(const QString& v);
    void setValueName(bool hor, const QString& v);
    void setIntervalLo(bool hor, double v);
    void setIntervalHi(bool hor, double v);
    void setInterval(bool hor, double lo, double hi);
    void setTickDistance(bool hor, double v);
    void setGridDensity(bool hor, double v);
    void setGridEnabled(bool hor, bool v);
    void setTickColor(uint32_t c);
    void setNameColor(uint32_t c);
    void setAxisColor(uint32_t c);
    void setBorder(bool v);
    void setBackColor(uint32_t c);
    void setBackPicture(const QImage& img);
    void setFuncEvalDensity(double v);
    void setFuncEvalInterval(bool lo, double v);
    void setNoFunctions(int16_t n);
    void putProperty(int32_t id, const QVariant& findex, const QVariant& value);
    QVariant getProperty(int32_t id, const QVariant& findex) const;

    // layout
    AxisPlan planAxis(double lo, double hi, double tick, double density, bool gridOn) const;
    void validateAxis(bool hor, double lo, double hi, double tick, double density, bool gridOn) const;
    void validateSamples(double lo, double hi, double density) const;
    void computeTicks();
    void arrangeGraph();
    void drawGrid();
    void relayout();
    void repaintSurface();
    void handleResize();
    void syncSize();
    double toScreenX(double x) const;
    double toScreenY(double y) const;
    double toRealX(float sx) const;
    double toRealY(float sy) const;
    int areaWidth() const;
    int areaHeight() const;
    void moveHorNameLabel();
    void setLabelCaption(LabelItem& label, const QString& text, bool tick);

    // sampling and curves
    int sampleGrid(double& step) const;
    void makeFunction();
    void reloadFunctions();
    void setFunctionValue(int16_t f, int16_t index, double y);
    void setSpecialValue(double x);
    int findSampleIndex(int f, double x) const;
    double functionValue(int f, double x) const;
    void drawFunctions();
    void drawSegment(class QPainter& p, const FunctionPoint& a, const FunctionPoint& b, uint32_t color);

    // tangent, focus point and surface
    double functionSlope(int f, double x);
    void drawRaaklijn(int f, float sx);
    void drawFocusPoint(int f, double x);
    void drawFocus(int16_t f, double x, bool focusPoint, bool raaklijn, bool hasStart, double start);
    void hideFocus();
    void buildSurfaceTable(int f);
    void drawSurface(int f, double a, double b);

    // overlays and bitmap
    void setGraphPointCount(int n);
    void setGraphLineCount(int n);
    void graphPoint(double x, double y, uint32_t border, uint32_t fill);
    void graphLine(double x1, double y1, double x2, double y2, uint32_t color, int32_t style);
    void clearOverlays();
    void saveAsBmp(const QString& fileName);

    // mouse
    enum MouseKind { MousePress, MouseMove, MouseRelease, MouseClick, MouseDoubleClick };
    void mouseInput(MouseKind kind, float twipsX, float twipsY, int16_t shift, int16_t button);
    void mouseDrawing(bool press, double realX);

    // ---- state
    EventSink* sink_ = nullptr;
    std::function<void()> changed_;
    std::shared_ptr<TextMetrics> metrics_;
    QWidget* plotArea_ = nullptr;  // lblDrawRectangle
    QImage canvas_;

    bool silent_ = false;
    bool layoutBusy_ = false;
    bool interactive_ = false;
    bool wantDrawn_ = false;
    QImage backPicture_;
    uint32_t backColor_ = 0xC0C0C0;
    bool border_ = false;
    QString horName_, verName_;
    double horLo_ = 0, horHi_ = 100, horTick_ = 10, horDensity_ = 1;
    double verLo_ = 0, verHi_ = 100, verTick_ = 10, verDensity_ = 1;
    bool horGrid_ = true, verGrid_ = true;
    uint32_t tickColor_ = 0x80000008;  // window text
    uint32_t gridColor_ = 0x000000;
    int32_t gridStyle_ = 0;
    double evalDensity_ = 1, evalLo_ = 0, evalHi_ = 100;
    int noFunctions_ = 0;
    std::vector<FuncSettings> funcs_;

    std::vector<std::vector<FunctionPoint>> samples_;
    int sampleCount_ = 0;
    double sampleStep_ = 0;
    uint64_t storeGeneration_ = 0;

    double plotLeft_ = 0, plotTop_ = 0, plotWidth_ = 0, plotHeight_ = 0;
    double horScale_ = 0, verScale_ = 0, horScaleInv_ = 0, verScaleInv_ = 0;
    int horTickCount_ = 1, verTickCount_ = 1, horGridCount_ = 1, verGridCount_ = 1;
    std::vector<double> horGridValues_ = {0}, verGridValues_ = {0};

    LabelItem lblVerValueName_, lblHorValueName_;
    std::vector<LabelItem> lblHorIndex_, lblVerIndex_;
    LineItem horAxis_, verAxis_;
    std::vector<LineItem> lnHorTick_, lnVerTick_;
    std::vector<LineItem> lnRaakLijn_;
    std::vector<CircleItem> shpPoint_;
    std::vector<CircleItem> shpGP_;
    std::vector<LineItem> lnGL_;
    CircleItem shpFake_;
    int pointsInUse_ = 0, linesInUse_ = 0;
    int nextZ_ = 1;

    std::vector<SurfaceColumn> surfaceTable_;
    bool surfaceTableValid_ = false;
    int surfaceTableFunction_ = -1;
    double answeredSlope_ = 0;
};

// Creates the control by its class name ("QoGraph.Qo_Graph", "Qo_Graph" or the class identifier);
// nullptr for another name.
Qo_Graph* createControl(const QString& className, QWidget* parent = nullptr);

} // namespace qograph
