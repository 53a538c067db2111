#pragma once
// Helpers shared by the control's source files. Private to the library: nothing here is exported.
#include "graph/qograph_dispids.h"

#include <QColor>
#include <QLineF>
#include <QString>
#include <QVariant>

#include <cmath>
#include <cstdint>

namespace qograph {

// Checked conversions of one argument. Each answers 0 and the value, or an error number:
// ArgumentNotOptional for an omitted argument, TypeMismatch for text that is no number (or no truth value),
// Overflow for a value outside the target's range and for NaN or infinity.
int toDouble(const QVariant& v, double& out);
int toInt16(const QVariant& v, int16_t& out);
int toInt32(const QVariant& v, int32_t& out);
int toColor(const QVariant& v, uint32_t& out); // 0x00BBGGRR, or a system colour with the high bit set
int toBool(const QVariant& v, bool& out);
int toText(const QVariant& v, QString& out);

} // namespace qograph

namespace qograph::detail {

// A failure inside the control; caught at the edge (invoke, or the window-system handlers) and turned
// into an error number. It never leaves the library.
struct GraphError {
    int code;
};
// The host destroyed the control inside an event: unwind without touching it again.
struct ControlGone {};

[[noreturn]] inline void fail(int code)
{
    throw GraphError{code};
}

inline double minValue(double a, double b)
{
    return a < b ? a : b;
}
inline double maxValue(double a, double b)
{
    return a > b ? a : b;
}
inline double clampValue(double x, double lo, double hi)
{
    return minValue(hi, maxValue(lo, x));
}

// A floating value as a 16-bit whole number; anything else is an overflow.
inline int16_t checkedInt16(double d)
{
    if (!std::isfinite(d) || d < -32768.0 || d > 32767.0)
        fail(error::Overflow);
    return int16_t(d);
}

// Truncation toward zero to a 16-bit whole number.
inline int16_t truncToInteger(double x)
{
    if (!std::isfinite(x))
        fail(error::Overflow);
    return checkedInt16(std::trunc(x));
}

// Rounding to the nearest 32-bit whole number, a half to the even neighbour.
inline int32_t roundInt32(double d)
{
    if (!std::isfinite(d))
        fail(error::Overflow);
    d = std::nearbyint(d);
    if (d < -2147483648.0 || d > 2147483647.0)
        fail(error::Overflow);
    return int32_t(d);
}

// w \ 2 of a label width: rounded to a whole number, then halved toward zero.
inline int halfWidth(double w)
{
    return roundInt32(w) / 2;
}

// The toolkit's pen styles (0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside
// solid) as Qt's; any other value draws solid.
inline Qt::PenStyle penStyle(int32_t style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// An OLE colour (0x00BBGGRR, or a system colour with the high bit set) as a Qt colour.
QColor toQColor(uint32_t ole);

// Clips a line to a generous rectangle so that far-away ends never reach the rasteriser; false when
// nothing of it is left.
bool clipLine(QLineF& line, double limit = 30000.0);

} // namespace qograph::detail
