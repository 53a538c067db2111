#pragma once
// The graph control's private side: its state, display items and the operations behind the dispatch
// interface. Only the library's own sources and its tests include this header; nothing in it is exported.
// A test reaches the state of a control through Qo_GraphPrivate::get(control).
#include "graph/qograph.h"
#include "graph/qograph_helpers_p.h"
#include "graph/qograph_layout_p.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace qograph {

// The labels' text is measured and drawn in fonts of the control's own, whatever font the host application or
// the control's widget has: a small sans-serif for the tick values and a larger one for the axis names, without
// antialiasing, so that the picture and its bitmap file are the same on every machine. The two constants are
// the fonts' pixel sizes; their lines are 10 and 13 pixels high, the label heights the layout was designed for.
constexpr int tickFontPixels = 9;
constexpr int nameFontPixels = 11;
QFont labelFont(int pixelSize);
// The size of a label holding `text`: the drawn text with one free pixel on either side, the width made even
// so that a label centred on a tick starts on a whole pixel; the font's height.
QSize labelSize(const QFont& font, const QString& text);
// The baseline origin of a label's text when the label stands at (left, top).
QPointF labelTextOrigin(const QFont& font, const QString& text, double left, double top);

// The default text measuring: the control's own fonts.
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
    int style = 1; // line-item styles: 0 invisible, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid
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

class Qo_GraphPrivate {
public:
    Qo_GraphPrivate(Qo_Graph* control, std::shared_ptr<TextMetrics> metrics);
    // Creation: the items, the default names, the first layout.
    void init();

    static Qo_GraphPrivate* get(Qo_Graph* control) { return control->d.get(); }
    static const Qo_GraphPrivate* get(const Qo_Graph* control) { return control->d.get(); }

    // The stored properties (the public loadProperties and saveProperties).
    int loadProperties(const PropertyStore& store);
    int saveProperties(PropertyStore& store) const;
    void setTextMetrics(std::shared_ptr<TextMetrics> metrics);
    QImage composeImage() const;
    QRect drawingArea() const;
    ScaleMap map() const { return m_layout.map(m_horLo, m_horHi, m_verLo, m_verHi); }
    double toScreenX(double x) const { return map().toScreenX(x); }
    double toScreenY(double y) const { return map().toScreenY(y); }
    double toRealX(float sx) const { return map().toRealX(sx); }
    double toRealY(float sy) const { return map().toRealY(sy); }

    int dispatch(int32_t id, InvokeKind kind, const QVariantList& args, QVariant* result);
    void callMethod(int32_t id, const QVariantList& args, QVariant* result);
    void accessProperty(int32_t id, InvokeKind kind, const QVariantList& args, QVariant* result);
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
    void validateAxis(bool hor, double lo, double hi, double tick, double density, bool gridOn) const;
    void computeTicks();
    void arrangeGraph();
    void drawGrid();
    void relayout();
    void repaintSurface();
    void handleResize();
    void syncSize();
    int areaWidth() const;
    int areaHeight() const;
    void moveHorNameLabel();
    void setLabelCaption(LabelItem& label, const QString& text, bool tick);

    // sampling and curves
    int countSamples(double lo, double hi, double density, int functions) const;
    void checkStoreSize(int functions, int samples) const;
    int sampleGrid(int functions, double& step) const;
    void makeFunction();
    void reloadFunctions();
    void setFunctionValue(int16_t f, int16_t index, double y);
    void setSpecialValue(double x);
    int findSampleIndex(int f, double x) const;
    double functionValue(int f, double x) const;
    void drawFunctions();
    void drawSegment(QPainter& p, const FunctionPoint& a, const FunctionPoint& b, uint32_t color);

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
    EventSink* m_sink = nullptr;
    std::function<void()> m_changed;
    std::shared_ptr<TextMetrics> m_metrics;
    QFont m_tickFont = labelFont(tickFontPixels);
    QFont m_nameFont = labelFont(nameFontPixels);
    QWidget* m_plotArea = nullptr; // lblDrawRectangle: receives the mouse over the plot rectangle
    QImage m_canvas;

    bool m_silent = false;
    bool m_layoutBusy = false;
    bool m_interactive = false;
    bool m_wantDrawn = false;
    bool m_inDrawnEvent = false; // the host is handling GraphDrawn
    QImage m_backPicture;
    uint32_t m_backColor = 0xC0C0C0;
    bool m_border = false;
    QString m_horName, m_verName;
    double m_horLo = 0, m_horHi = 100, m_horTick = 10, m_horDensity = 1;
    double m_verLo = 0, m_verHi = 100, m_verTick = 10, m_verDensity = 1;
    bool m_horGrid = true, m_verGrid = true;
    uint32_t m_tickColor = 0x80000008; // window text
    uint32_t m_gridColor = 0x000000;
    int32_t m_gridStyle = 0;
    double m_evalDensity = 1, m_evalLo = 0, m_evalHi = 100;
    int m_noFunctions = 0;
    std::vector<FuncSettings> m_funcs;

    std::vector<std::vector<FunctionPoint>> m_samples;
    int m_sampleCount = 0;
    double m_sampleStep = 0;
    uint64_t m_storeGeneration = 0;

    Layout m_layout; // the plot rectangle, scales and item positions of the last layout
    int m_horTickCount = 1, m_verTickCount = 1, m_horGridCount = 1, m_verGridCount = 1;
    std::vector<double> m_horGridValues = {0}, m_verGridValues = {0};
    LabelItem m_lblVerValueName, m_lblHorValueName;
    std::vector<LabelItem> m_lblHorIndex, m_lblVerIndex;
    LineItem m_horAxis, m_verAxis;
    std::vector<LineItem> m_lnHorTick, m_lnVerTick;
    std::vector<LineItem> m_lnRaakLijn;
    std::vector<CircleItem> m_shpPoint;
    std::vector<CircleItem> m_shpGP;
    std::vector<LineItem> m_lnGL;
    CircleItem m_shpFake;
    int m_pointsInUse = 0, m_linesInUse = 0;
    int m_nextZ = 1;

    std::vector<SurfaceColumn> m_surfaceTable;
    bool m_surfaceTableValid = false;
    int m_surfaceTableFunction = -1;
    double m_answeredSlope = 0;

    Qo_Graph* const q;
};

} // namespace qograph
