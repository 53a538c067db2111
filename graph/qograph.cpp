// The control's identity, dispatch, properties, persistence, resizing and painting.
#include "graph/qograph_p.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

#include <algorithm>
#include <type_traits>

namespace qograph {

using namespace detail;

// ---- helpers shared by the source files

QColor detail::toQColor(uint32_t ole)
{
    if (ole & 0x80000000u) {
        // System colours follow the application's palette.
        const QPalette pal = QGuiApplication::palette();
        switch (ole & 0xFFu) {
        case 5:
            return pal.color(QPalette::Base); // window background
        case 15:
            return pal.color(QPalette::Button); // button face
        case 18:
            return pal.color(QPalette::ButtonText); // button text
        case 8:                                     // window text
        default:
            return pal.color(QPalette::WindowText);
        }
    }
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

bool detail::clipLine(QLineF& line, double limit)
{
    // Liang-Barsky against the square -limit .. limit.
    double x0 = line.x1(), y0 = line.y1(), dx = line.dx(), dy = line.dy();
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + limit, limit - x0, y0 + limit, limit - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1)
                return false;
            if (r > t0)
                t0 = r;
        } else {
            if (r < t0)
                return false;
            if (r < t1)
                t1 = r;
        }
    }
    line = QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
    return true;
}

namespace {

class FontTextMetrics : public TextMetrics {
public:
    QSize tickLabelSize(const QString& text) const override { return labelSize(m_tick, text); }
    QSize nameLabelSize(const QString& text) const override { return labelSize(m_name, text); }

private:
    QFont m_tick = labelFont(tickFontPixels);
    QFont m_name = labelFont(nameFontPixels);
};

void check(int e)
{
    if (e != error::Ok)
        fail(e);
}

// One argument through its checked conversion; a refused conversion fails the call.
template <class T>
T converted(int (*convert)(const QVariant&, T&), const QVariant& v)
{
    T out{};
    check(convert(v, out));
    return out;
}

double argDouble(const QVariant& v)
{
    return converted(toDouble, v);
}
int16_t argInt16(const QVariant& v)
{
    return converted(toInt16, v);
}
int32_t argInt32(const QVariant& v)
{
    return converted(toInt32, v);
}
uint32_t argColor(const QVariant& v)
{
    return converted(toColor, v);
}
bool argBool(const QVariant& v)
{
    return converted(toBool, v);
}
QString argText(const QVariant& v)
{
    return converted(toText, v);
}

} // namespace

std::shared_ptr<TextMetrics> defaultTextMetrics()
{
    return std::make_shared<FontTextMetrics>();
}

QFont labelFont(int pixelSize)
{
    // Every property is set, so that nothing is taken over from the application's or the widget's font when
    // the text is measured or drawn.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Normal);
    f.setStyle(QFont::StyleNormal);
    f.setStyleName(QString());
    f.setStretch(QFont::Unstretched);
    f.setLetterSpacing(QFont::PercentageSpacing, 100);
    f.setWordSpacing(0);
    f.setKerning(true);
    f.setCapitalization(QFont::MixedCase);
    f.setUnderline(false);
    f.setOverline(false);
    f.setStrikeOut(false);
    f.setFixedPitch(false);
    f.setHintingPreference(QFont::PreferDefaultHinting);
    return f;
}

QSize labelSize(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    if (text.isEmpty())
        return QSize(0, fm.height());
    // The drawn text can reach past its advance (a "4" does): its bounding rectangle counts as well.
    const QRect drawn = fm.boundingRect(text);
    const int from = std::min(0, drawn.left());
    const int to = std::max(fm.horizontalAdvance(text), drawn.left() + drawn.width());
    int width = to - from + 2;
    width += width % 2;
    return QSize(width, fm.height());
}

QPointF labelTextOrigin(const QFont& font, const QString& text, double left, double top)
{
    const QFontMetrics fm(font);
    return QPointF(left + 1 - std::min(0, fm.boundingRect(text).left()), top + fm.ascent());
}

// ---- the plot area: receives the mouse over the plot rectangle (lblDrawRectangle)

class PlotArea : public QWidget {
public:
    PlotArea(Qo_Graph* control, Qo_GraphPrivate* graph) : QWidget(control), m_graph(graph)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::CrossCursor);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    Qo_GraphPrivate* m_graph;
    bool m_pressed = false;
};

namespace {

int16_t buttonsOf(Qt::MouseButtons b)
{
    return int16_t(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0));
}

int16_t shiftOf(Qt::KeyboardModifiers m)
{
    return int16_t(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                   ((m & Qt::AltModifier) ? 4 : 0));
}

} // namespace

// Positions reach the control in twips (15 to the pixel) from the plot area's top left corner.
void PlotArea::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    m_pressed = e->button() == Qt::LeftButton;
    m_graph->mouseInput(Qo_GraphPrivate::MousePress, float(e->position().x() * 15), float(e->position().y() * 15),
                        shiftOf(e->modifiers()), buttonsOf(e->button()));
}

void PlotArea::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    m_graph->mouseInput(Qo_GraphPrivate::MouseMove, float(e->position().x() * 15), float(e->position().y() * 15),
                        shiftOf(e->modifiers()), buttonsOf(e->buttons()));
}

void PlotArea::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    QPointer<PlotArea> self(this);
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    m_graph->mouseInput(Qo_GraphPrivate::MouseRelease, float(e->position().x() * 15), float(e->position().y() * 15),
                        shiftOf(e->modifiers()), buttonsOf(e->button()));
    // The window system reports a click after the release; the host may have destroyed the control.
    if (self && click)
        m_graph->mouseInput(Qo_GraphPrivate::MouseClick, 0, 0, 0, 0);
}

void PlotArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click: reported as a double click only.
    e->accept();
    m_pressed = false;
    m_graph->mouseInput(Qo_GraphPrivate::MouseDoubleClick, 0, 0, 0, 0);
}

// ---- creation

Qo_GraphPrivate::Qo_GraphPrivate(Qo_Graph* control, std::shared_ptr<TextMetrics> metrics)
    : m_metrics(metrics ? std::move(metrics) : defaultTextMetrics()),
      q(control)
{
}

void Qo_GraphPrivate::init()
{
    q->setAttribute(Qt::WA_OpaquePaintEvent);
    m_plotArea = new PlotArea(q, this);
    q->resize(320, 240);
    m_canvas = QImage(areaWidth(), areaHeight(), QImage::Format_RGB32);
    m_canvas.fill(toQColor(m_backColor));

    try {
        // The number of functions first: it makes the per-function settings and items.
        setNoFunctions(1);

        LabelItem tickLabel;
        tickLabel.color = m_tickColor;
        m_lblHorIndex.assign(1, tickLabel);
        m_lblVerIndex.assign(1, tickLabel);
        LineItem tick;
        tick.color = 0x808080;
        tick.visible = true;
        m_lnHorTick.assign(1, tick);
        m_lnVerTick.assign(1, tick);
        m_horAxis.color = m_verAxis.color = 0x80000008; // line default: window text
        m_horAxis.visible = m_verAxis.visible = true;
        m_lblVerValueName.color = m_lblHorValueName.color = 0x80000012; // label default: button text
        CircleItem point;
        point.fill = 0xFFFFFF;
        m_shpGP.assign(1, point);
        m_lnGL.assign(1, LineItem{});
        m_shpFake.size = 1;
        m_shpFake.fill = 0xFFFFFF;
        m_samples.assign(1, std::vector<FunctionPoint>(1));
        m_sampleCount = 0;

        setHorValueName(QStringLiteral("HorValue"));
        setVerValueName(QStringLiteral("VerValue"));
        m_lblVerValueName.left = m_lblVerValueName.top = 0;

        computeTicks();
        arrangeGraph();
        drawGrid();
    } catch (const GraphError&) {
        // Creation on a sane default state cannot fail; nothing to report to anyone here.
    }
}

// ---- the public class: everything goes to the private side

Qo_Graph::Qo_Graph(QWidget* parent, std::shared_ptr<TextMetrics> metrics)
    : QWidget(parent),
      d(std::make_unique<Qo_GraphPrivate>(this, std::move(metrics)))
{
    d->init();
}

Qo_Graph::~Qo_Graph() = default;

void Qo_Graph::setEventSink(EventSink* sink)
{
    d->m_sink = sink;
}

void Qo_Graph::setChangeHandler(std::function<void()> handler)
{
    d->m_changed = std::move(handler);
}

int Qo_Graph::loadProperties(const PropertyStore& store)
{
    return d->loadProperties(store);
}

int Qo_Graph::saveProperties(PropertyStore& store) const
{
    return d->saveProperties(store);
}

void Qo_Graph::setTextMetrics(std::shared_ptr<TextMetrics> metrics)
{
    d->setTextMetrics(std::move(metrics));
}

QImage Qo_Graph::composeImage() const
{
    return d->composeImage();
}

QRect Qo_Graph::drawingArea() const
{
    return d->drawingArea();
}

Qo_Graph* createControl(const QString& className, QWidget* parent)
{
    if (className.compare(QLatin1String(ProgId), Qt::CaseInsensitive) == 0 ||
        className.compare(QLatin1String(ClassName), Qt::CaseInsensitive) == 0 ||
        className.compare(QLatin1String(ClassId), Qt::CaseInsensitive) == 0)
        return new Qo_Graph(parent);
    return nullptr;
}

void Qo_GraphPrivate::setTextMetrics(std::shared_ptr<TextMetrics> metrics)
{
    m_metrics = metrics ? std::move(metrics) : defaultTextMetrics();
    try {
        setLabelCaption(m_lblHorValueName, m_horName, false);
        setLabelCaption(m_lblVerValueName, m_verName, false);
        moveHorNameLabel();
        arrangeGraph();
        repaintSurface();
        drawGrid();
    } catch (const GraphError&) {
    } catch (const ControlGone&) {
    }
}

// ---- events and notification

void Qo_GraphPrivate::raiseEvent(int32_t id, const QVariantList& args)
{
    EventSink* sink = m_sink;
    if (!sink)
        return;
    QPointer<Qo_Graph> self(q);
    QVariantList copy = args; // the host gets its own copies; what it writes there stays there
    sink->onEvent(id, copy);
    if (!self)
        throw ControlGone{};
}

void Qo_GraphPrivate::notifyChanged()
{
    if (m_changed)
        m_changed();
}

// ---- dispatch

int Qo_Graph::invoke(int32_t id, InvokeKind kind, const QVariantList& args, QVariant* result)
{
    try {
        d->syncSize();
        return d->dispatch(id, kind, args, result);
    } catch (const GraphError& e) {
        return e.code;
    } catch (const ControlGone&) {
        return error::ObjectVariableNotSet;
    } catch (const std::bad_alloc&) {
        return error::OutOfMemory;
    }
}

int Qo_GraphPrivate::funcIndex(const QVariant& findex, bool& given) const
{
    given = !isMissing(findex);
    if (!given)
        return 0;
    const int16_t fi = argInt16(findex);
    const int idx = int(clampValue(fi, 0, m_noFunctions - 1));
    if (idx < 0 || idx >= int(m_funcs.size()))
        fail(error::SubscriptOutOfRange);
    return idx;
}

int Qo_GraphPrivate::dispatch(int32_t id, InvokeKind kind, const QVariantList& args, QVariant* result)
{
    if (kind == InvokeKind::Method)
        callMethod(id, args, result);
    else
        accessProperty(id, kind, args, result);
    return error::Ok;
}

void Qo_GraphPrivate::callMethod(int32_t id, const QVariantList& args, QVariant* result)
{
    const MemberInfo* m = findMember(id, MemberInfo::Method);
    if (!m)
        fail(error::UnknownMember);
    if (args.size() > m->parameters || args.size() < m->parameters - m->optional)
        fail(error::WrongArgumentCount);
    auto arg = [&](int i) { return i < args.size() ? args[i] : missing(); };
    if (result)
        *result = QVariant();

    switch (id) {
    case dispid::SetSpecialValue:
        setSpecialValue(argDouble(arg(0)));
        break;
    case dispid::SetFunctionValue: {
        const int16_t f = argInt16(arg(0));
        const int16_t index = argInt16(arg(1));
        setFunctionValue(f, index, argDouble(arg(2)));
        break;
    }
    case dispid::SetFunctionSlope:
        argDouble(arg(0)); // not used, but must be a number
        m_answeredSlope = argDouble(arg(1));
        break;
    case dispid::ReloadFunctions:
        reloadFunctions();
        break;
    case dispid::Clear:
        clearOverlays();
        break;
    case dispid::MakeFunction:
        makeFunction();
        break;
    case dispid::DrawFocus: {
        const int16_t f = argInt16(arg(0));
        const double x = argDouble(arg(1));
        const bool focus = argBool(arg(2));
        const bool raak = argBool(arg(3));
        const bool hasStart = !isMissing(arg(4));
        const double start = hasStart ? argDouble(arg(4)) : 0.0;
        drawFocus(f, x, focus, raak, hasStart, start);
        break;
    }
    case dispid::HideFocus:
        hideFocus();
        break;
    case dispid::GraphLine: {
        const double x1 = argDouble(arg(0)), y1 = argDouble(arg(1));
        const double x2 = argDouble(arg(2)), y2 = argDouble(arg(3));
        const uint32_t color = isMissing(arg(4)) ? 0x000000u : argColor(arg(4));
        const int32_t style = isMissing(arg(5)) ? 1 : argInt32(arg(5));
        graphLine(x1, y1, x2, y2, color, style);
        break;
    }
    case dispid::GraphPoint: {
        const double x = argDouble(arg(0)), y = argDouble(arg(1));
        const uint32_t border = isMissing(arg(2)) ? 0x000000u : argColor(arg(2));
        const uint32_t fill = isMissing(arg(3)) ? 0x000001u : argColor(arg(3));
        graphPoint(x, y, border, fill);
        break;
    }
    case dispid::SaveAsBMP:
        saveAsBmp(argText(arg(0)));
        break;
    default:
        fail(error::UnknownMember);
    }
}

// ---- properties

namespace {

using Private = Qo_GraphPrivate;

// What an argument of a property is converted to, and how the stored properties keep the value.
enum class ValueType { Bool, Double, Text, Color, Int16, Int32, Picture };

enum PropertyFlag {
    NoFlags = 0,
    NotStored = 1,     // kept out of the stored properties
    PositiveOnly = 2,  // a value not above 0 is ignored
    NeverReported = 4, // a per-function property whose change is never reported
};

// One property of the control. The getter answers the value of function f (0 for a property that is not per
// function); the setter takes the argument already converted to the property's type. A setter of a property
// that is not per function reports the change itself; per-function changes are reported by putProperty. The
// property's name (its stored key as well) and whether it is per function are those of the member table.
struct Property {
    int32_t id;
    ValueType type;
    QVariant storedDefault;
    QVariant (*get)(const Private& d, int f);
    void (*put)(Private& d, int f, const QVariant& value);
    int flags = NoFlags;
};

template <auto Member>
QVariant member(const Private& d, int)
{
    return QVariant::fromValue(d.*Member);
}

template <class Value>
void callSetter(Private& d, void (Private::*set)(Value), const QVariant& v)
{
    (d.*set)(v.value<std::decay_t<Value>>());
}

template <class Value>
void callSetter(Private& d, void (Private::*set)(bool, Value), bool first, const QVariant& v)
{
    (d.*set)(first, v.value<std::decay_t<Value>>());
}

// The control's setter of the property, given the value (and the fixed first argument that picks the axis or the
// end of an interval).
template <auto Setter>
void through(Private& d, int, const QVariant& v)
{
    callSetter(d, Setter, v);
}

template <auto Setter, bool First>
void through(Private& d, int, const QVariant& v)
{
    callSetter(d, Setter, First, v);
}

// A property the control only keeps: the value is stored and reported.
template <auto Member>
void kept(Private& d, int, const QVariant& v)
{
    d.*Member = v.value<std::remove_reference_t<decltype(d.*Member)>>();
    d.notifyChanged();
}

// A kept property that shows: kept, and then what shows it drawn. (A draw member that may be null would not do:
// under the undefined-behaviour sanitizer, comparing a member pointer is no constant expression.)
template <auto Member, void (Private::*Draw)()>
void keptDrawn(Private& d, int id, const QVariant& v)
{
    kept<Member>(d, id, v);
    (d.*Draw)();
}

// A field of function f's element in a list the control keeps per function (Items).
template <auto Items, auto Field>
QVariant ofElement(const Private& d, int f)
{
    return QVariant::fromValue((d.*Items)[size_t(f)].*Field);
}

template <auto Items, auto Field>
void toElement(Private& d, int f, const QVariant& v)
{
    auto& field = (d.*Items)[size_t(f)].*Field;
    field = v.value<std::remove_reference_t<decltype(field)>>();
}

template <auto Field>
constexpr auto ofFunction = &ofElement<&Private::m_funcs, Field>;
template <auto Field>
constexpr auto toFunction = &toElement<&Private::m_funcs, Field>;
template <auto Field>
constexpr auto ofTangent = &ofElement<&Private::m_lnRaakLijn, Field>;

// A tangent's look shows at once.
template <auto Field>
void toTangent(Private& d, int f, const QVariant& v)
{
    toElement<&Private::m_lnRaakLijn, Field>(d, f, v);
    d.q->update();
}

using T = ValueType;

// The identifiers and members of the horizontal axis's properties (Hor) or of the vertical axis's.
template <bool Hor>
struct AxisOf {
    static constexpr int32_t name = Hor ? dispid::HorValueName : dispid::VerValueName;
    static constexpr int32_t lo = Hor ? dispid::HorIntervalLo : dispid::VerIntervalLo;
    static constexpr int32_t hi = Hor ? dispid::HorIntervalHi : dispid::VerIntervalHi;
    static constexpr int32_t tick = Hor ? dispid::HorTickDistance : dispid::VerTickDistance;
    static constexpr int32_t density = Hor ? dispid::HorGridDensity : dispid::VerGridDensity;
    static constexpr int32_t grid = Hor ? dispid::HorGridEnabled : dispid::VerGridEnabled;
    static constexpr auto nameMember = Hor ? &Private::m_horName : &Private::m_verName;
    static constexpr auto loMember = Hor ? &Private::m_horLo : &Private::m_verLo;
    static constexpr auto hiMember = Hor ? &Private::m_horHi : &Private::m_verHi;
    static constexpr auto tickMember = Hor ? &Private::m_horTick : &Private::m_verTick;
    static constexpr auto densityMember = Hor ? &Private::m_horDensity : &Private::m_verDensity;
    static constexpr auto gridMember = Hor ? &Private::m_horGrid : &Private::m_verGrid;
};

// The six properties of an axis in their loading order: its name, interval, tick distance and grid.
template <bool Hor, class A = AxisOf<Hor>>
std::vector<Property> axisProperties()
{
    return {
        {A::name, T::Text, Hor ? "HorValue" : "VerValue", member<A::nameMember>, through<&Private::setValueName, Hor>},
        {A::lo, T::Double, 0.0, member<A::loMember>, through<&Private::setIntervalLo, Hor>},
        {A::hi, T::Double, 100.0, member<A::hiMember>, through<&Private::setIntervalHi, Hor>},
        {A::tick, T::Double, 10.0, member<A::tickMember>, through<&Private::setTickDistance, Hor>},
        {A::density, T::Double, 1.0, member<A::densityMember>, through<&Private::setGridDensity, Hor>},
        {A::grid, T::Bool, false, member<A::gridMember>, through<&Private::setGridEnabled, Hor>},
    };
}

template <class... Parts>
std::vector<Property> joined(const Parts&... parts)
{
    std::vector<Property> all;
    (all.insert(all.end(), std::begin(parts), std::end(parts)), ...);
    return all;
}

// The properties loaded before the axes' and those loaded after them.
const Property leadingProperties[] = {
    {dispid::SilentAdjustMode, T::Bool, QVariant(), member<&Private::m_silent>, through<&Private::setSilentAdjustMode>,
     NotStored},
    {dispid::NoFunctions, T::Int16, 1, member<&Private::m_noFunctions>, through<&Private::setNoFunctions>},
    {dispid::BackPicture, T::Picture, QVariant(), member<&Private::m_backPicture>, through<&Private::setBackPicture>},
};
const Property trailingProperties[] = {
    {dispid::FuncEvalDensity, T::Double, 10.0, member<&Private::m_evalDensity>, through<&Private::setFuncEvalDensity>},
    {dispid::FuncEvalIntervalLo, T::Double, 0.0, member<&Private::m_evalLo>,
     through<&Private::setFuncEvalInterval, true>},
    {dispid::FuncEvalIntervalHi, T::Double, 100.0, member<&Private::m_evalHi>,
     through<&Private::setFuncEvalInterval, false>},
    {dispid::Border, T::Bool, true, member<&Private::m_border>, through<&Private::setBorder>},
    {dispid::BackColor, T::Color, 0xC0C0C0u, member<&Private::m_backColor>, through<&Private::setBackColor>},
    {dispid::TickColor, T::Color, 0u,
     [](const Private& d, int) {
         // the colour the first horizontal tick label shows
         return QVariant::fromValue(d.m_lblHorIndex.empty() ? d.m_tickColor : d.m_lblHorIndex[0].color);
     },
     through<&Private::setTickColor>},
    {dispid::NameColor, T::Color, 0u,
     [](const Private& d, int) { return QVariant::fromValue(d.m_lblHorValueName.color); },
     through<&Private::setNameColor>},
    {dispid::GridColor, T::Color, 0x808000u, member<&Private::m_gridColor>,
     keptDrawn<&Private::m_gridColor, &Private::drawGrid>},
    {dispid::FuncColor, T::Color, 0u, ofFunction<&FuncSettings::funcColor>, toFunction<&FuncSettings::funcColor>},
    {dispid::AxisColor, T::Color, 0u, [](const Private& d, int) { return QVariant::fromValue(d.m_horAxis.color); },
     through<&Private::setAxisColor>},
    {dispid::SurfaceColor, T::Color, 0x808080u, ofFunction<&FuncSettings::surfColor>,
     toFunction<&FuncSettings::surfColor>},
    {dispid::RaaklijnColor, T::Color, 0x0000FFu, ofTangent<&LineItem::color>, toTangent<&LineItem::color>},
    {dispid::GridLineStyle, T::Int32, 1, member<&Private::m_gridStyle>,
     keptDrawn<&Private::m_gridStyle, &Private::drawGrid>},
    {dispid::FuncWidth, T::Int16, 1, ofFunction<&FuncSettings::funcWidth>, toFunction<&FuncSettings::funcWidth>,
     PositiveOnly},
    {dispid::RaaklijnWidth, T::Int16, 2, ofTangent<&LineItem::width>, toTangent<&LineItem::width>, PositiveOnly},
    {dispid::RaaklijnComp, T::Int32, 0, ofFunction<&FuncSettings::raakComp>, toFunction<&FuncSettings::raakComp>},
    {dispid::RaaklijnMode, T::Bool, false, ofFunction<&FuncSettings::raakMode>, toFunction<&FuncSettings::raakMode>,
     NeverReported},
    {dispid::SurfaceMode, T::Bool, false, ofFunction<&FuncSettings::surfMode>, toFunction<&FuncSettings::surfMode>},
    {dispid::SurfaceStart, T::Double, 0.0, ofFunction<&FuncSettings::surfStart>, toFunction<&FuncSettings::surfStart>},
    {dispid::Interactive, T::Bool, true, member<&Private::m_interactive>, kept<&Private::m_interactive>},
    {dispid::WantDrawnEvent, T::Bool, true, member<&Private::m_wantDrawn>, kept<&Private::m_wantDrawn>},
    {dispid::VerAsympEnabled, T::Bool, true, ofFunction<&FuncSettings::verAsymp>, toFunction<&FuncSettings::verAsymp>},
    {dispid::FocusMode, T::Bool, false, ofFunction<&FuncSettings::focusMode>, toFunction<&FuncSettings::focusMode>},
};

// Every property; the stored ones stand in the order in which they are loaded.
const std::vector<Property> properties =
    joined(leadingProperties, axisProperties<true>(), axisProperties<false>(), trailingProperties);

const Property& propertyOf(int32_t id)
{
    for (const Property& p : properties)
        if (p.id == id)
            return p;
    fail(error::UnknownMember);
}

// The property's name and whether it is per function.
const MemberInfo& memberOf(const Property& p)
{
    const MemberInfo* m = findMember(p.id, MemberInfo::Property);
    if (!m)
        std::abort(); // a property missing from the member table is a programming error
    return *m;
}

const Property& propertyNamed(const char* name)
{
    for (const Property& p : properties)
        if (qstrcmp(memberOf(p).name, name) == 0)
            return p;
    std::abort(); // a name missing from the table is a programming error
}

// A picture is given by reference: a picture, or nothing for none.
QImage argPicture(const QVariant& v)
{
    if (isMissing(v))
        fail(error::ArgumentNotOptional);
    if (v.canConvert<QImage>())
        return v.value<QImage>();
    if (v.isValid())
        fail(error::TypeMismatch);
    return QImage();
}

// An argument converted to a property's type; a refused conversion fails the call.
QVariant argument(ValueType t, const QVariant& v)
{
    switch (t) {
    case ValueType::Bool:
        return argBool(v);
    case ValueType::Double:
        return argDouble(v);
    case ValueType::Text:
        return argText(v);
    case ValueType::Color:
        return QVariant::fromValue(argColor(v));
    case ValueType::Int16:
        return QVariant::fromValue(argInt16(v));
    case ValueType::Int32:
        return QVariant::fromValue(argInt32(v));
    case ValueType::Picture:
        return QVariant::fromValue(argPicture(v));
    }
    return v;
}

// A value as a getter answers it and the stored properties keep it: colours as signed 32-bit values, 16-bit
// counts and widths.
QVariant typed(ValueType t, const QVariant& v)
{
    switch (t) {
    case ValueType::Bool:
        return v.toBool();
    case ValueType::Double:
        return v.toDouble();
    case ValueType::Text:
        return v.toString();
    case ValueType::Color:
        return QVariant::fromValue(int32_t(uint32_t(v.toLongLong())));
    case ValueType::Int16:
        return QVariant::fromValue(int16_t(v.toInt()));
    case ValueType::Int32:
        return QVariant::fromValue(int32_t(v.toLongLong()));
    case ValueType::Picture:
        return v;
    }
    return v;
}

} // namespace

// A property read or written through the dispatch interface: the optional function index of a per-function
// property first, a new value last.
void Qo_GraphPrivate::accessProperty(int32_t id, InvokeKind kind, const QVariantList& args, QVariant* result)
{
    const MemberInfo* m = findMember(id, MemberInfo::Property);
    if (!m)
        fail(error::UnknownMember);
    if (kind == InvokeKind::PropertyPutRef && id != dispid::BackPicture)
        fail(error::UnknownMember);
    const bool get = kind == InvokeKind::PropertyGet;
    const int maxArgs = (m->perFunction ? 1 : 0) + (get ? 0 : 1);
    const int minArgs = get ? 0 : 1;
    if (args.size() > maxArgs || args.size() < minArgs)
        fail(error::WrongArgumentCount);
    QVariant findex = missing();
    if (get) {
        if (args.size() == 1)
            findex = args[0];
        const QVariant v = getProperty(id, findex);
        if (result)
            *result = v;
    } else {
        if (args.size() == 2)
            findex = args[0];
        putProperty(id, findex, args.back());
    }
}

void Qo_GraphPrivate::putProperty(int32_t id, const QVariant& findex, const QVariant& value)
{
    const Property& p = propertyOf(id);
    // The value is converted before the function index is resolved, so that a refused conversion changes nothing.
    const QVariant v = argument(p.type, value);
    if (!memberOf(p).perFunction) {
        p.put(*this, 0, v);
        return;
    }
    bool given = false;
    const int f = funcIndex(findex, given);
    if ((p.flags & PositiveOnly) && v.toInt() <= 0)
        return;
    p.put(*this, f, v);
    // Only a change of function 0 through the omitted index makes the stored properties stale.
    if (!given && !(p.flags & NeverReported))
        notifyChanged();
}

QVariant Qo_GraphPrivate::getProperty(int32_t id, const QVariant& findex) const
{
    const Property& p = propertyOf(id);
    bool given = false;
    const int f = memberOf(p).perFunction ? funcIndex(findex, given) : 0;
    return typed(p.type, p.get(*this, f));
}

void Qo_GraphPrivate::setSilentAdjustMode(bool v)
{
    const bool was = m_silent;
    m_silent = v;
    if (was && !v) {
        // Values that cannot be sampled are refused here, where the batch samples; the plot is laid out anyway.
        int refused = error::Ok;
        try {
            reloadFunctions();
        } catch (const GraphError& e) {
            refused = e.code;
        }
        relayout();
        if (refused != error::Ok)
            fail(refused);
    }
}

void Qo_GraphPrivate::setBackPicture(const QImage& img)
{
    m_backPicture = img;
    notifyChanged();
    repaintSurface();
}

void Qo_GraphPrivate::setBackColor(uint32_t c)
{
    m_backColor = c;
    notifyChanged();
    repaintSurface();
}

void Qo_GraphPrivate::setBorder(bool v)
{
    m_border = v;
    notifyChanged();
    m_surfaceTableValid = false;
    // The border takes a pixel on every side, so the drawing area changes size as on a resize.
    handleResize();
}

void Qo_GraphPrivate::setTickColor(uint32_t c)
{
    m_tickColor = c;
    for (auto& l : m_lblHorIndex)
        l.color = c;
    for (auto& l : m_lblVerIndex)
        l.color = c;
    notifyChanged();
    q->update();
}

void Qo_GraphPrivate::setNameColor(uint32_t c)
{
    m_lblHorValueName.color = m_lblVerValueName.color = c;
    notifyChanged();
    q->update();
}

void Qo_GraphPrivate::setAxisColor(uint32_t c)
{
    m_horAxis.color = m_verAxis.color = c;
    notifyChanged();
    q->update();
}

void Qo_GraphPrivate::setHorValueName(const QString& v)
{
    setValueName(true, v);
}

void Qo_GraphPrivate::setVerValueName(const QString& v)
{
    setValueName(false, v);
}

// The caption of an axis name; a name that appears or disappears changes the room the graph has.
void Qo_GraphPrivate::setValueName(bool hor, const QString& v)
{
    QString& name = hor ? m_horName : m_verName;
    const bool wasEmpty = name.isEmpty();
    name = v;
    m_layoutBusy = true;
    setLabelCaption(hor ? m_lblHorValueName : m_lblVerValueName, v, false);
    if (hor)
        moveHorNameLabel();
    m_layoutBusy = false;
    notifyChanged();
    if (wasEmpty != v.isEmpty()) {
        arrangeGraph();
        repaintSurface();
        drawGrid();
        m_surfaceTableValid = false;
    }
    q->update();
}

void Qo_GraphPrivate::setIntervalLo(bool hor, double v)
{
    const double hi = hor ? m_horHi : m_verHi;
    if (!(v < hi))
        return;
    setInterval(hor, v, hi);
}

void Qo_GraphPrivate::setIntervalHi(bool hor, double v)
{
    const double lo = hor ? m_horLo : m_verLo;
    if (!(v > lo))
        return;
    setInterval(hor, lo, v);
}

// A new interval (lo < hi) for one axis; a tick distance wider than the interval shrinks to it.
void Qo_GraphPrivate::setInterval(bool hor, double lo, double hi)
{
    double& tick = hor ? m_horTick : m_verTick;
    const double newTick = (hi - lo < tick) ? hi - lo : tick;
    validateAxis(hor, lo, hi, newTick, hor ? m_horDensity : m_verDensity, hor ? m_horGrid : m_verGrid);
    (hor ? m_horLo : m_verLo) = lo;
    (hor ? m_horHi : m_verHi) = hi;
    tick = newTick;
    notifyChanged();
    relayout();
    m_surfaceTableValid = false;
}

void Qo_GraphPrivate::setTickDistance(bool hor, double v)
{
    const double lo = hor ? m_horLo : m_verLo;
    const double hi = hor ? m_horHi : m_verHi;
    if (!(v > 0) || v > hi - lo)
        return;
    validateAxis(hor, lo, hi, v, hor ? m_horDensity : m_verDensity, hor ? m_horGrid : m_verGrid);
    (hor ? m_horTick : m_verTick) = v;
    notifyChanged();
    relayout();
}

void Qo_GraphPrivate::setGridDensity(bool hor, double v)
{
    if (!(v > 0))
        return;
    v = minValue(v, 1000);
    validateAxis(hor, hor ? m_horLo : m_verLo, hor ? m_horHi : m_verHi, hor ? m_horTick : m_verTick, v,
                 hor ? m_horGrid : m_verGrid);
    (hor ? m_horDensity : m_verDensity) = v;
    relayout();
    notifyChanged();
}

void Qo_GraphPrivate::setGridEnabled(bool hor, bool v)
{
    if (v)
        validateAxis(hor, hor ? m_horLo : m_verLo, hor ? m_horHi : m_verHi, hor ? m_horTick : m_verTick,
                     hor ? m_horDensity : m_verDensity, true);
    (hor ? m_horGrid : m_verGrid) = v;
    if (v)
        relayout();
    else
        repaintSurface();
    notifyChanged();
}

void Qo_GraphPrivate::setFuncEvalDensity(double v)
{
    if (!(v > 0))
        return;
    v = minValue(v, m_evalHi - m_evalLo);
    // Outside batch mode the new density samples at once: a grid it cannot make is refused before anything
    // changes. In batch mode the count is checked when the batch ends and samples.
    if (!m_silent)
        countSamples(m_evalLo, m_evalHi, v, m_noFunctions);
    m_evalDensity = v;
    notifyChanged();
    if (!m_silent) {
        makeFunction();
        drawFunctions();
    }
    m_surfaceTableValid = false;
}

void Qo_GraphPrivate::setFuncEvalInterval(bool lo, double v)
{
    const double newLo = lo ? v : m_evalLo;
    const double newHi = lo ? m_evalHi : v;
    if (!(newLo < newHi))
        return;
    // Nothing is sampled here, so the sample count is not checked: a host may set the interval before the
    // density that makes a grid of it.
    const double density = minValue(m_evalDensity, newHi - newLo);
    m_evalLo = newLo;
    m_evalHi = newHi;
    m_evalDensity = density;
    notifyChanged();
    drawFunctions();
    m_surfaceTableValid = false;
}

void Qo_GraphPrivate::setNoFunctions(int16_t n)
{
    const int m = std::max<int>(1, n);
    const int old = m_noFunctions;
    m_funcs.resize(m);
    LineItem tangent;
    tangent.color = 0x0000FF;
    tangent.width = 2;
    CircleItem focus;
    focus.fill = 0x00FFFF;
    if (!m_lnRaakLijn.empty()) {
        tangent = m_lnRaakLijn[0];
        tangent.visible = false;
    }
    if (!m_shpPoint.empty()) {
        focus = m_shpPoint[0];
        focus.visible = false;
    }
    for (int i = old; i < m; ++i)
        m_funcs[i] = m_funcs[0];
    // Items of the functions that came and went: new ones take the look of item 0.
    while (int(m_lnRaakLijn.size()) < m)
        m_lnRaakLijn.push_back(tangent);
    while (int(m_shpPoint.size()) < m)
        m_shpPoint.push_back(focus);
    m_lnRaakLijn.resize(m);
    m_shpPoint.resize(m);
    m_noFunctions = std::max<int>(0, n);
    notifyChanged();
    q->update();
}

// ---- persistence

namespace {

// The order in which the keys are written.
const char* const saveOrder[] = {
    "BackPicture",        "HorValueName",   "HorIntervalLo",  "HorIntervalHi",   "HorTickDistance",
    "HorGridDensity",     "HorGridEnabled", "VerValueName",   "VerIntervalLo",   "VerIntervalHi",
    "VerTickDistance",    "VerGridDensity", "VerGridEnabled", "FuncEvalDensity", "FuncEvalIntervalLo",
    "FuncEvalIntervalHi", "BackColor",      "Border",         "TickColor",       "NameColor",
    "GridColor",          "FuncColor",      "AxisColor",      "SurfaceColor",    "RaaklijnColor",
    "FuncWidth",          "RaaklijnWidth",  "GridLineStyle",  "RaaklijnMode",    "RaaklijnComp",
    "SurfaceMode",        "SurfaceStart",   "Interactive",    "WantDrawnEvent",  "VerAsympEnabled",
    "FocusMode",          "NoFunctions"};

bool sameValue(ValueType t, const QVariant& a, const QVariant& b)
{
    switch (t) {
    case ValueType::Bool:
        return a.toBool() == b.toBool();
    case ValueType::Double:
        return a.toDouble() == b.toDouble();
    case ValueType::Text:
        return a.toString() == b.toString();
    case ValueType::Color:
        return uint32_t(a.toLongLong()) == uint32_t(b.toLongLong());
    case ValueType::Int16:
    case ValueType::Int32:
        return a.toLongLong() == b.toLongLong();
    case ValueType::Picture:
        return a.value<QImage>().isNull() && !b.isValid();
    }
    return false;
}

} // namespace

int Qo_GraphPrivate::loadProperties(const PropertyStore& store)
{
    QPointer<Qo_Graph> self(q);
    int first = error::Ok;
    try {
        syncSize();
        m_silent = true;
        for (const Property& p : properties) { // the stored ones stand in loading order
            if (p.flags & NotStored)
                continue;
            const MemberInfo& m = memberOf(p);
            QVariant value;
            if (!store.read(QString::fromLatin1(m.name), value))
                value = p.storedDefault;
            try {
                if (p.type == ValueType::Picture) {
                    setBackPicture(value.value<QImage>());
                    continue;
                }
                putProperty(p.id, m.perFunction ? QVariant(0) : missing(), value);
            } catch (const GraphError& e) {
                // A refused value keeps what was there; the other keys are still read.
                if (first == error::Ok)
                    first = e.code;
            }
        }
        m_silent = false;
        computeTicks();
        arrangeGraph();
        try {
            makeFunction();
        } catch (const GraphError& e) {
            // Values that cannot be sampled: the plot is still drawn, and the caller hears why.
            if (first == error::Ok)
                first = e.code;
        }
        repaintSurface();
    } catch (const GraphError& e) {
        if (self)
            m_silent = false;
        return first == error::Ok ? e.code : first;
    } catch (const ControlGone&) {
        return error::ObjectVariableNotSet;
    }
    return first;
}

int Qo_GraphPrivate::saveProperties(PropertyStore& store) const
{
    try {
        for (const char* name : saveOrder) {
            const Property& p = propertyNamed(name);
            const QVariant value = getProperty(p.id, missing());
            if (!sameValue(p.type, value, p.storedDefault))
                store.write(QString::fromLatin1(name), value);
        }
    } catch (const GraphError& e) {
        return e.code;
    }
    return error::Ok;
}

// ---- size, resize and painting

int Qo_GraphPrivate::areaWidth() const
{
    return std::max(0, q->width() - (m_border ? 2 : 0));
}

int Qo_GraphPrivate::areaHeight() const
{
    return std::max(0, q->height() - (m_border ? 2 : 0));
}

QRect Qo_GraphPrivate::drawingArea() const
{
    const int b = m_border ? 1 : 0;
    return QRect(b, b, areaWidth(), areaHeight());
}

void Qo_GraphPrivate::syncSize()
{
    if (m_canvas.size() != QSize(areaWidth(), areaHeight()))
        handleResize();
}

void Qo_GraphPrivate::handleResize()
{
    if (m_canvas.size() != QSize(areaWidth(), areaHeight())) {
        m_canvas = QImage(areaWidth(), areaHeight(), QImage::Format_RGB32);
        m_canvas.fill(toQColor(m_backColor));
    }
    m_layoutBusy = true;
    moveHorNameLabel();
    for (auto& l : m_lnRaakLijn)
        l.visible = false;
    for (auto& c : m_shpPoint)
        c.visible = false;
    m_layoutBusy = false;
    arrangeGraph();
    repaintSurface();
    m_surfaceTableValid = false;
}

void Qo_Graph::resizeEvent(QResizeEvent*)
{
    // No caller to report to: a failure here is dropped.
    try {
        d->handleResize();
    } catch (const GraphError&) {
    } catch (const ControlGone&) {
    }
}

void Qo_GraphPrivate::moveHorNameLabel()
{
    m_lblHorValueName.left = areaWidth() - m_lblHorValueName.width;
    m_lblHorValueName.top = areaHeight() - m_lblHorValueName.height;
}

void Qo_GraphPrivate::setLabelCaption(LabelItem& label, const QString& text, bool tick)
{
    label.caption = text;
    const QSize s = tick ? m_metrics->tickLabelSize(text) : m_metrics->nameLabelSize(text);
    label.width = s.width();
    label.height = s.height();
}

void Qo_GraphPrivate::repaintSurface()
{
    if (m_layoutBusy)
        return;
    if (!m_canvas.isNull()) {
        m_canvas.fill(toQColor(m_backColor));
        if (!m_backPicture.isNull()) {
            QPainter p(&m_canvas);
            p.drawImage(0, 0, m_backPicture);
        }
    }
    drawGrid();
    drawFunctions();
    q->update();
}

void Qo_Graph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect area = d->drawingArea();
    p.drawImage(area.topLeft(), d->composeImage());
    if (d->m_border) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
}

namespace {

// The line items' styles (0 invisible, 1 solid, 2 dashed, 3 dotted, 4 dash-dot, 5 dash-dot-dot, 6 inside
// solid) as the pen styles they stand for.
Qt::PenStyle lineItemStyle(int style)
{
    return penStyle(style == 0 ? 5 : style == 6 ? 6 : style - 1);
}

void paintLine(QPainter& p, const LineItem& l)
{
    if (!l.visible || l.style == 0)
        return;
    QPen pen(toQColor(l.color), l.width <= 1 ? 1 : l.width, lineItemStyle(l.style));
    pen.setCapStyle(l.width <= 1 ? Qt::SquareCap : Qt::RoundCap);
    p.setPen(pen);
    QLineF line(l.x1, l.y1, l.x2, l.y2);
    if (clipLine(line))
        p.drawLine(line);
}

void paintCircle(QPainter& p, const CircleItem& c)
{
    if (!c.visible)
        return;
    p.setPen(QPen(toQColor(c.border), 1));
    p.setBrush(toQColor(c.fill));
    if (c.size <= 1) {
        p.setPen(toQColor(c.fill));
        p.drawPoint(QPointF(c.left, c.top));
    } else {
        p.drawEllipse(QRectF(c.left, c.top, c.size - 1, c.size - 1));
    }
    p.setBrush(Qt::NoBrush);
}

void paintLabel(QPainter& p, const LabelItem& l, const QFont& font)
{
    if (!l.visible || l.caption.isEmpty())
        return;
    p.setFont(font);
    p.setPen(toQColor(l.color));
    p.drawText(labelTextOrigin(font, l.caption, l.left, l.top), l.caption);
}

} // namespace

QImage Qo_GraphPrivate::composeImage() const
{
    QImage img = m_canvas.copy();
    if (img.isNull())
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    paintLine(p, m_horAxis);
    paintLine(p, m_verAxis);
    for (const auto& t : m_lnHorTick)
        paintLine(p, t);
    for (const auto& t : m_lnVerTick)
        paintLine(p, t);
    for (const auto& l : m_lblHorIndex)
        paintLabel(p, l, m_tickFont);
    for (const auto& l : m_lblVerIndex)
        paintLabel(p, l, m_tickFont);
    paintLabel(p, m_lblVerValueName, m_nameFont);
    paintLabel(p, m_lblHorValueName, m_nameFont);
    for (size_t f = 0; f < m_lnRaakLijn.size(); ++f) {
        paintLine(p, m_lnRaakLijn[f]);
        if (f < m_shpPoint.size())
            paintCircle(p, m_shpPoint[f]);
    }
    // Extra points and lines in the order they were brought to the front.
    std::vector<std::pair<int, int>> order; // (z, index: points >= 0, lines < 0)
    for (size_t i = 0; i < m_shpGP.size(); ++i)
        if (m_shpGP[i].visible)
            order.push_back({m_shpGP[i].z, int(i)});
    for (size_t i = 0; i < m_lnGL.size(); ++i)
        if (m_lnGL[i].visible)
            order.push_back({m_lnGL[i].z, -1 - int(i)});
    std::sort(order.begin(), order.end());
    for (const auto& [z, idx] : order) {
        if (idx >= 0)
            paintCircle(p, m_shpGP[size_t(idx)]);
        else
            paintLine(p, m_lnGL[size_t(-1 - idx)]);
    }
    paintCircle(p, m_shpFake);
    return img;
}

} // namespace qograph
