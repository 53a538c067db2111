#pragma once
// Number reading and formatting, text trimming, colours and line ends, as the stored data and the
// windows expect them.
#include <QColor>
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace plat {

// ---- Numbers in text ----

// The leading number of a text: leading blanks skipped, then an optional sign, digits with at most one
// decimal point "." (whatever the regional settings) and an optional exponent ("e" or "E", optional sign,
// digits); blanks (spaces and tabs) between the characters of the number are skipped; reading stops at
// the first other character. A text without a number reads as 0. "2.3" reads exactly as the double
// nearest 2.3. A number too large for a double gives +-infinity (which every conversion below rejects).
double Val(const QString& text);

// Rounds to the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// Rounds half to even into a 16-bit or 32-bit signed integer. Returns 0 and the value in *out, or
// plat::err::Overflow (out untouched) when the rounded value lies outside the range or is not a number.
int toInt16(double value, qint16* out);
int toInt32(double value, qint32* out);

// The same rounding, but a value out of range is held at the nearest bound (NaN gives 0). For reading
// settings, where start-up must not fail on an odd stored number.
qint16 toInt16Clamped(double value);
qint32 toInt32Clamped(double value);

// Val followed by the clamped conversion: how numeric settings are read.
qint16 valInt16(const QString& text);
qint32 valInt32(const QString& text);

// The general number format of the regional settings: up to 15 significant digits, no trailing zeros,
// no thousands separator, the locale's decimal separator, "-" for negatives; very large or very small
// magnitudes in scientific form ("1E+20", "1,5E-05"). 2.5 gives "2,5" in a Dutch locale, 7 gives "7".
QString formatGeneral(double value, const QLocale& locale = QLocale());

// ---- Trimming (spaces only, as the classic Trim: tabs and line ends stay) ----

QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// A name as it is compared without regard to case: full Unicode case folding, locale-free ("Één" and "één",
// "Straße" and "STRASSE" fold alike). The engine's own NOCASE comparison folds A-Z only, so names are compared
// in code with this.
QString caseFolded(const QString& text);
// Whether two names are equal without regard to case (their caseFolded forms are equal).
bool sameName(const QString& a, const QString& b);

// ---- Colours, stored as 0x00BBGGRR ----
//
// A colour value is kept as the raw 32-bit number it was read as, so that a stored value with bits above
// the 24 colour bits (for instance a negative number in a settings file) is written back unchanged. The
// components come from the low 24 bits.
using ColorRef = quint32;

constexpr ColorRef rgbColor(int red, int green, int blue)
{
    return ColorRef(red & 0xFF) | (ColorRef(green & 0xFF) << 8) | (ColorRef(blue & 0xFF) << 16);
}
constexpr int redOf(ColorRef c)
{
    return int(c & 0xFF);
}
constexpr int greenOf(ColorRef c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(ColorRef c)
{
    return int((c >> 16) & 0xFF);
}

// The signed 32-bit number a colour is stored as in settings files, and back (bit for bit).
constexpr qint32 colorToInt32(ColorRef c)
{
    return qint32(c);
}
constexpr ColorRef colorFromInt32(qint32 v)
{
    return ColorRef(v);
}

// The colour of the low 24 bits (red in the lowest byte). A value with bits set above them (for example a
// system colour 0x8000000F) is no RGB value: it is shown by its low 24 bits, and callers keep the number
// itself as given (see isRgbValue) instead of writing back a converted one.
QColor colorFromBgr(ColorRef bgr);
// 0x00BBGGRR of an (opaque) colour.
ColorRef bgrFromColor(const QColor& color);
// True when no bits above the low 24 are set.
constexpr bool isRgbValue(ColorRef bgr)
{
    return (bgr & 0xFF000000u) == 0;
}

// ---- Line ends at the widget boundary ----
//
// Multi-line texts are stored with CR LF; Qt's text widgets work with LF.

// For filling a widget: every CR LF becomes LF.
QString toWidgetText(const QString& stored);

// For storing a widget's text: every line end (LF, or CR LF already present) becomes exactly one CR LF.
QString fromWidgetText(const QString& widgetText);

} // namespace plat
