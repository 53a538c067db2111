/*
 * Turns the values a host passes as QVariant into the control's numbers, colours, flags and text,
 * keeps a key/value store for stored properties, and holds the table of properties, methods and
 * events. All converters go through toNumber. A missing argument gives ArgumentNotOptional, an
 * empty variant reads as 0, a bool reads as -1 or 0, and text is parsed with a point as decimal
 * sign. Whole-number converters then check that the value is finite, round it half to even and
 * check its range. Each converter answers 0 or an error number and writes its out parameter only
 * on success.
 */
#include "graph/qograph_dispatch.h"

#include "graph/qograph_helpers_p.h"

#include <QImage>

#include <cmath>

namespace qograph {

// Marks an argument the host left out, so a later conversion can tell it from an empty variant,
// which reads as 0.
QVariant missing()
{
    return QVariant::fromValue(Missing{});
}

bool isMissing(const QVariant& v)
{
    // Only the exact Missing type matches, so any other value, even an invalid one, does not count
    // as missing.
    return v.metaType() == QMetaType::fromType<Missing>();
}

namespace {

bool isNumeric(const QVariant& v)
{
    // Bool is left out on purpose, because toNumber gives it the -1/0 reading before it gets here.
    // Strings are left out because they are parsed instead.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Text as a number: blanks around it allowed, a point as decimal sign whatever the locale.
bool parseNumber(const QString& text, double& out)
{
    // Trimming lets " 2.5 " read as 2.5. Text that is empty or only blanks is a TypeMismatch
    // rather than 0.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    out = t.toDouble(&ok); // QString::toDouble is locale-free (C locale)
    if (ok)
        return true;
    // Word forms follow the bool mapping in toNumber: "TRUE" or "true" gives -1 and "false" gives
    // 0, so text written by toText reads back as the same number.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = -1;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = 0;
        return true;
    }
    return false;
}

int toNumber(const QVariant& v, double& out)
{
    // Missing must be tested before isValid, because the Missing marker is itself a valid variant.
    if (isMissing(v))
        return error::ArgumentNotOptional;
    if (!v.isValid()) { // an empty variant reads as 0
        out = 0;
        return error::Ok;
    }
    if (v.metaType().id() == QMetaType::Bool) {
        out = v.toBool() ? -1.0 : 0.0;
        return error::Ok;
    }
    if (isNumeric(v)) {
        out = v.toDouble();
        return error::Ok;
    }
    // A byte array goes through toString and is parsed like text.
    if (v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray) {
        if (!parseNumber(v.toString(), out))
            return error::TypeMismatch;
        return error::Ok;
    }
    return error::TypeMismatch;
}

// Whole numbers: rounded to the nearest, a half to the even neighbour.
double roundHalfEven(double d)
{
    // The result follows the current floating-point rounding mode. With the default mode 2.5 gives
    // 2, 3.5 gives 4 and -2.5 gives -2.
    return std::nearbyint(d); // default rounding mode: to nearest, ties to even
}

} // namespace

// Accepts everything toNumber accepts, but turns an infinite or NaN result into Overflow, so every
// caller gets a finite value.
int toDouble(const QVariant& v, double& out)
{
    double d = 0;
    if (int e = toNumber(v, d))
        return e;
    if (!std::isfinite(d))
        return error::Overflow;
    out = d;
    return error::Ok;
}

namespace {

// A number rounded to a whole; Overflow when it is not finite or lies outside [lo, hi].
int toWhole(const QVariant& v, double lo, double hi, double& out)
{
    double d = 0;
    if (int e = toDouble(v, d))
        return e;
    // Rounding comes before the range test, so the bounds apply to the rounded value. For toInt16,
    // 32767.4 rounds to 32767 and passes, but 32767.5 rounds to the even 32768 and gives Overflow.
    d = roundHalfEven(d);
    if (d < lo || d > hi)
        return error::Overflow;
    out = d;
    return error::Ok;
}

} // namespace

int toInt16(const QVariant& v, int16_t& out)
{
    double d = 0;
    if (int e = toWhole(v, -32768.0, 32767.0, d))
        return e;
    // After toWhole, d is a whole number within the int16 range, so the cast keeps its exact
    // value.
    out = int16_t(d);
    return error::Ok;
}

int toInt32(const QVariant& v, int32_t& out)
{
    double d = 0;
    if (int e = toWhole(v, -2147483648.0, 2147483647.0, d))
        return e;
    out = int32_t(d);
    return error::Ok;
}

int toColor(const QVariant& v, uint32_t& out)
{
    double d = 0;
    // A colour arrives as a signed or an unsigned 32-bit value (system colours have the high bit set).
    if (int e = toWhole(v, -2147483648.0, 4294967295.0, d))
        return e;
    // A negative value is taken as its 32-bit two's-complement pattern: -1 gives 0xFFFFFFFF, the
    // same as 4294967295, and -2147483648 gives 0x80000000.
    out = d < 0 ? uint32_t(int32_t(d)) : uint32_t(d);
    return error::Ok;
}

int toBool(const QVariant& v, bool& out)
{
    if (isMissing(v))
        return error::ArgumentNotOptional;
    // A real bool is taken as it is. Any other value goes through the numeric reading, so "0" or
    // "false" gives false, and "2", -0.5 or "True" gives true.
    if (v.metaType().id() == QMetaType::Bool) {
        out = v.toBool();
        return error::Ok;
    }
    double d = 0;
    if (int e = toNumber(v, d))
        return e;
    // Only NaN is refused here. An infinite value is nonzero and reads as true.
    if (std::isnan(d))
        return error::Overflow;
    out = d != 0;
    return error::Ok;
}

int toText(const QVariant& v, QString& out)
{
    if (isMissing(v))
        return error::ArgumentNotOptional;
    if (v.metaType().id() == QMetaType::Bool) {
        // These words match what parseNumber accepts, so a bool turned into text converts back.
        out = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return error::Ok;
    }
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
        // Up to 15 significant digits, so 0.1 gives "0.1" and not a longer binary expansion. Other
        // numeric types use QVariant's own text form.
        out = QString::number(v.toDouble(), 'g', 15);
        return error::Ok;
    }
    // An empty variant becomes empty text, matching the 0 it reads as in toNumber.
    if (!v.isValid()) {
        out.clear();
        return error::Ok;
    }
    if (!v.canConvert<QString>())
        return error::TypeMismatch;
    out = v.toString();
    return error::Ok;
}

// ---- PropertyBag

bool PropertyBag::read(const QString& key, QVariant& value) const
{
    // Keys are compared without regard to case, and the first matching entry wins.
    for (const auto& e : m_entries) {
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
            value = e.second;
            return true;
        }
    }
    return false;
}

// Replacing a value keeps the entry's first spelling and position. Only a new key is appended, so
// keys() lists entries in order of first write.
void PropertyBag::write(const QString& key, const QVariant& value)
{
    for (auto& e : m_entries) {
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

QVariant PropertyBag::value(const QString& key) const
{
    QVariant v;
    // A key that is absent gives an invalid QVariant, which the converters read as 0 or empty
    // text. contains() tells such a key apart from one stored with an invalid value.
    read(key, v);
    return v;
}

bool PropertyBag::contains(const QString& key) const
{
    QVariant v;
    // Uses the same case-insensitive search as read(), so "backcolor" finds an entry stored as
    // "BackColor".
    return read(key, v);
}

// ---- member table

const std::vector<MemberInfo>& memberTable()
{
    using K = MemberInfo;
    // Built once, on the first call, as a function-local static, so the entries and the pointers
    // findMember returns to them stay valid until the program ends. Events are listed with eventid
    // numbers and properties and methods with dispid numbers.
    static const std::vector<MemberInfo> table = {
        {"SilentAdjustMode", dispid::SilentAdjustMode, K::Property, false, 0, 0, "", true},
        {"Interactive", dispid::Interactive, K::Property, false, 0, 0,
         "Sets/returns whether the graph responds to user actions."},
        {"WantDrawnEvent", dispid::WantDrawnEvent, K::Property, false, 0, 0, ""},
        {"VerAsympEnabled", dispid::VerAsympEnabled, K::Property, true, 0, 0, ""},
        {"BackPicture", dispid::BackPicture, K::Property, false, 0, 0, "Sets/returns the backpicture"},
        {"BackColor", dispid::BackColor, K::Property, false, 0, 0, "Sets/returns the background color of the graph"},
        {"Border", dispid::Border, K::Property, false, 0, 0, "Sets/returns the borderstyle of the graph"},
        {"HorValueName", dispid::HorValueName, K::Property, false, 0, 0, "Name of the horizontal label"},
        {"HorIntervalLo", dispid::HorIntervalLo, K::Property, false, 0, 0, "Minimum value of the X-interval"},
        {"HorIntervalHi", dispid::HorIntervalHi, K::Property, false, 0, 0, "Maximum value of the X-interval"},
        {"HorTickDistance", dispid::HorTickDistance, K::Property, false, 0, 0,
         "Distance between 'ticks' on the horizontal axis"},
        {"HorGridDensity", dispid::HorGridDensity, K::Property, false, 0, 0,
         "Horizontal grid density. Defines the number of gridlines between ticks."},
        {"HorGridEnabled", dispid::HorGridEnabled, K::Property, false, 0, 0, "Horizontal raster enabled"},
        {"VerValueName", dispid::VerValueName, K::Property, false, 0, 0, "Name of the vertical label"},
        {"VerIntervalLo", dispid::VerIntervalLo, K::Property, false, 0, 0, "Minimum value of the Y-interval"},
        {"VerIntervalHi", dispid::VerIntervalHi, K::Property, false, 0, 0, "Maximum value of the Y-interval"},
        {"VerTickDistance", dispid::VerTickDistance, K::Property, false, 0, 0,
         "Distance betweenl 'ticks' on the vertical axis"},
        {"VerGridDensity", dispid::VerGridDensity, K::Property, false, 0, 0,
         "Vertical grid density. Defines the number of gridlines between ticks."},
        {"VerGridEnabled", dispid::VerGridEnabled, K::Property, false, 0, 0, "Vertical raster enabled"},
        {"TickColor", dispid::TickColor, K::Property, false, 0, 0, "The color of the tick labels"},
        {"NameColor", dispid::NameColor, K::Property, false, 0, 0, "The color of the name labels"},
        {"GridColor", dispid::GridColor, K::Property, false, 0, 0, "Defines the color of the grid"},
        {"GridLineStyle", dispid::GridLineStyle, K::Property, false, 0, 0, "Defines the linestyle of the gridlines"},
        {"AxisColor", dispid::AxisColor, K::Property, false, 0, 0, "Sets/returns the color of the axes"},
        {"FuncColor", dispid::FuncColor, K::Property, true, 0, 0, "Sets/returns the line color of the function"},
        {"FuncWidth", dispid::FuncWidth, K::Property, true, 0, 0, "Sets/returns the width of the function"},
        {"RaaklijnWidth", dispid::RaaklijnWidth, K::Property, true, 0, 0, "Sets/returns the width of the raaklijn."},
        {"RaaklijnColor", dispid::RaaklijnColor, K::Property, true, 0, 0,
         "Sets/returns the line color of the raaklijn."},
        {"SurfaceColor", dispid::SurfaceColor, K::Property, true, 0, 0, "Sets/returns the color of the surface"},
        {"FuncEvalDensity", dispid::FuncEvalDensity, K::Property, false, 0, 0,
         "Defines the sample density of the function."},
        {"FuncEvalIntervalLo", dispid::FuncEvalIntervalLo, K::Property, false, 0, 0,
         "Low limit of the funtion evaluation interval."},
        {"FuncEvalIntervalHi", dispid::FuncEvalIntervalHi, K::Property, false, 0, 0,
         "High limit of the funtion evaluation interval."},
        {"RaaklijnMode", dispid::RaaklijnMode, K::Property, true, 0, 0,
         "Sets/returns whether a raaklijn is drawn on drag"},
        {"FocusMode", dispid::FocusMode, K::Property, true, 0, 0, "Sets/returns whether a focus is drawn on drag"},
        {"SurfaceMode", dispid::SurfaceMode, K::Property, true, 0, 0, "Sets/returns whether a surface is drawn."},
        {"SurfaceStart", dispid::SurfaceStart, K::Property, true, 0, 0, "Sets/returns the border of the surface area."},
        {"RaaklijnComp", dispid::RaaklijnComp, K::Property, true, 0, 0,
         "Sets/returns whether the graph computes the slope of the raaklijn or the program is to be asked for it."},
        {"NoFunctions", dispid::NoFunctions, K::Property, false, 0, 0, ""},
        {"SetSpecialValue", dispid::SetSpecialValue, K::Method, false, 1, 0,
         "Sets a special function value at (x,y) coordinate. Use as response to FunctionLoaded event"},
        {"SetFunctionValue", dispid::SetFunctionValue, K::Method, false, 3, 0,
         "Sets the function value of a point in the graph. Use only as response to the AskForValue event"},
        {"SetFunctionSlope", dispid::SetFunctionSlope, K::Method, false, 2, 0, ""},
        {"ReloadFunctions", dispid::ReloadFunctions, K::Method, false, 0, 0,
         "Reloads the function by raising AskForValue events"},
        {"Clear", dispid::Clear, K::Method, false, 0, 0, "Refreshes the graph"},
        {"MakeFunction", dispid::MakeFunction, K::Method, false, 0, 0,
         "Computes the function by raising AskForValue events."},
        {"DrawFocus", dispid::DrawFocus, K::Method, false, 5, 1, ""},
        {"HideFocus", dispid::HideFocus, K::Method, false, 0, 0, ""},
        {"GraphLine", dispid::GraphLine, K::Method, false, 6, 2, ""},
        {"GraphPoint", dispid::GraphPoint, K::Method, false, 4, 2, ""},
        {"SaveAsBMP", dispid::SaveAsBMP, K::Method, false, 1, 0, ""},
        {"AskForValue", eventid::AskForValue, K::Event, false, 3, 0,
         "Raised when a function value is needed. Expects returned call SetFunctionValue."},
        {"AskForSlope", eventid::AskForSlope, K::Event, false, 2, 0,
         "Raised when the RaaklijnMode of the current function is set to Ask."},
        {"FunctionsLoaded", eventid::FunctionsLoaded, K::Event, false, 0, 0, ""},
        {"GraphDrawn", eventid::GraphDrawn, K::Event, false, 0, 0, ""},
        {"GraphRaaklijn", eventid::GraphRaaklijn, K::Event, false, 4, 0, ""},
        {"GraphFocus", eventid::GraphFocus, K::Event, false, 3, 0, ""},
        {"GraphSurface", eventid::GraphSurface, K::Event, false, 3, 0, ""},
        {"GraphMouseDown", eventid::GraphMouseDown, K::Event, false, 6, 0, ""},
        {"GraphMouseMove", eventid::GraphMouseMove, K::Event, false, 6, 0, ""},
        {"GraphMouseUp", eventid::GraphMouseUp, K::Event, false, 6, 0, ""},
        {"GraphClick", eventid::GraphClick, K::Event, false, 0, 0, ""},
        {"GraphDblClick", eventid::GraphDblClick, K::Event, false, 0, 0, ""},
    };
    return table;
}

const MemberInfo* findMember(int32_t id, MemberInfo::Kind kind)
{
    // A linear search in which both the number and the kind must match, so an event and a method
    // with the same number are never confused. The answer is nullptr when nothing matches.
    for (const auto& m : memberTable()) {
        if (m.dispid == id && (m.kind == kind))
            return &m;
    }
    return nullptr;
}

} // namespace qograph
