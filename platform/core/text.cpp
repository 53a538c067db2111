/*
 * Implements the number, trimming, case, line-end and colour helpers. Val gathers the characters
 * of a leading number into an ASCII string and converts it with strtod in the C locale.
 * roundHalfEven feeds both the range-checked and the clamped integer conversions, and valInt16 and
 * valInt32 chain Val into the clamped ones. formatGeneral reshapes Qt's %g output into a
 * capital-E, at-least-two-digit exponent and puts in the locale's decimal separator.
 */
#include "platform/core/text.h"

#include "platform/core/errors.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace plat {

namespace {

// For Val, only space and tab are blanks, so a line end stops the number.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// strtod in the C locale, whatever the program's locale says (Qt sets the user's locale at start).
double parseCLocale(const std::string& s)
{
    // Made once, on the first call, and kept for the program's life. strtod_l ignores the global
    // LC_NUMERIC, which under a Dutch locale would read "2.3" as 2.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(s.c_str(), nullptr, cLocale);
}

} // namespace

double Val(const QString& text)
{
    // Gather the characters of the leading number, dropping blanks, then let strtod do the conversion so
    // the result is the correctly rounded double.
    std::string number;
    const int n = int(text.size());
    int i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    skipBlanks();
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        // Only one sign is read, so in "--1" the second "-" ends the number before any digit and
        // the result is 0.
        number += char(text.at(i).unicode());
        ++i;
    }
    bool sawPoint = false;
    bool sawDigit = false;
    for (;;) {
        // Blanks are skipped before every character, so "1 2 3" is gathered as "123".
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = text.at(i);
        if (isDigit(c)) {
            number += char(c.unicode());
            sawDigit = true;
            ++i;
        } else if (c == u'.' && !sawPoint) {
            number += '.';
            sawPoint = true;
            ++i;
        } else {
            break;
        }
    }
    // A lone sign or point, as in "-", "." or "-.", gives 0 without calling strtod.
    if (!sawDigit)
        return 0.0;
    // Exponent: only taken when digits follow it.
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        // The exponent is scanned with its own index j, and i never moves past it. An exponent
        // without digits is simply not added: "1e+" reads as 1.
        int j = i + 1;
        std::string exponent = "e";
        auto skipBlanksJ = [&] {
            while (j < n && isBlank(text.at(j)))
                ++j;
        };
        skipBlanksJ();
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-')) {
            exponent += char(text.at(j).unicode());
            ++j;
        }
        bool expDigit = false;
        for (;;) {
            skipBlanksJ();
            if (j >= n || !isDigit(text.at(j)))
                break;
            exponent += char(text.at(j).unicode());
            expDigit = true;
            ++j;
        }
        // "1 e 2" gathers "1e2", which reads as 100.
        if (expDigit)
            number += exponent;
    }
    const double v = parseCLocale(number);
    // -0.0 == 0.0 holds, so a negative zero is returned as positive zero.
    return v == 0.0 ? 0.0 : v; // no negative zero
}

double roundHalfEven(double value)
{
    // NaN and the infinities come back unchanged, so the integer conversions can reject or clamp
    // them.
    if (!std::isfinite(value))
        return value;
    // diff lies in [0, 1). For -2.5, the floor is -3 and diff is 0.5. fmod(-3, 2) is -1, so the
    // odd floor is passed over and the result is -2.
    const double floorV = std::floor(value);
    const double diff = value - floorV;
    double r;
    if (diff < 0.5)
        r = floorV;
    else if (diff > 0.5)
        r = floorV + 1.0;
    else
        r = (std::fmod(floorV, 2.0) == 0.0) ? floorV : floorV + 1.0;
    // Input -0.0 has floor -0.0 and diff 0, so r would be negative zero; the comparison returns
    // positive zero.
    return r == 0.0 ? 0.0 : r;
}

namespace {

template <typename T>
int toIntChecked(double value, T* out)
{
    const double r = roundHalfEven(value);
    // NaN is tested first because every comparison with NaN is false. The range is checked after
    // rounding, so 32767.4 gives 32767 and Ok, while 32767.5 gives 32768 and overflows.
    if (std::isnan(r) || r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return err::Overflow;
    *out = T(r);
    return err::Ok;
}

template <typename T>
T toIntClamped(double value)
{
    const double r = roundHalfEven(value);
    // NaN gives 0, and the infinities fall through to the bound on their side.
    if (std::isnan(r))
        return 0;
    if (r < double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r > double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return T(r);
}

} // namespace

int toInt16(double value, qint16* out)
{
    return toIntChecked(value, out);
}
int toInt32(double value, qint32* out)
{
    return toIntChecked(value, out);
}
qint16 toInt16Clamped(double value)
{
    return toIntClamped<qint16>(value);
}
qint32 toInt32Clamped(double value)
{
    return toIntClamped<qint32>(value);
}
qint16 valInt16(const QString& text)
{
    return toInt16Clamped(Val(text));
}
qint32 valInt32(const QString& text)
{
    return toInt32Clamped(Val(text));
}

QString formatGeneral(double value, const QLocale& locale)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    // -0.0 compares equal to 0.0 as well, so it prints as "0" and not as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // %.15g in the C locale: 15 significant digits, trailing zeros dropped, scientific form below 1E-4
    // and from 1E+15 on.
    QString s = QString::number(value, 'g', 15);
    int e = int(s.indexOf(u'e'));
    QString mantissa = e < 0 ? s : s.left(e);
    QString exponent;
    if (e >= 0) {
        // "e+20" -> "E+20", "e-05" stays two digits at least.
        const QString exp = s.mid(e + 1);
        const QChar sign = exp.at(0) == u'-' ? u'-' : u'+';
        QString digits = exp.mid(exp.at(0) == u'-' || exp.at(0) == u'+' ? 1 : 0);
        // Exponent digits are trimmed to at least two and padded to two: "e+20" becomes "E+20" and
        // "e-05" becomes "E-05".
        while (digits.size() > 2 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        if (digits.size() < 2)
            digits.prepend(u'0');
        exponent = QStringLiteral("E") + sign + digits;
    }
    const QString point = locale.decimalPoint();
    // Only the mantissa gets the locale's separator, so 1.5e20 in Dutch gives "1,5E+20".
    mantissa.replace(u'.', point);
    return mantissa + exponent;
}

QString LTrim(const QString& text)
{
    qsizetype i = 0;
    // Only U+0020 is removed; tabs and line ends stay part of the text.
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

QString caseFolded(const QString& text)
{
    // Qt folds one code unit at a time (simple folding); going through the upper case first takes in the
    // foldings that turn one letter into several (ß -> SS -> ss, the ligature ﬁ -> FI -> fi).
    return text.toUpper().toCaseFolded();
}

bool sameName(const QString& a, const QString& b)
{
    // Identical strings are accepted before any folding is done.
    return a == b || caseFolded(a) == caseFolded(b);
}

QString Trim(const QString& text)
{
    // RTrim first, then LTrim: both ends lose their spaces, and a text of spaces only becomes
    // empty.
    return LTrim(RTrim(text));
}

QString toWidgetText(const QString& stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

QString fromWidgetText(const QString& widgetText)
{
    QString s = toWidgetText(widgetText);
    // Every CR LF was first collapsed to LF, so every LF now becomes one CR LF: "a\r\nb\nc" gives
    // "a\r\nb\r\nc".
    s.replace(u'\n', QStringLiteral("\r\n"));
    return s;
}

QColor colorFromBgr(ColorRef bgr)
{
    // Each component comes from one of the low three bytes, so a set top byte does not affect the
    // colour shown.
    return QColor(redOf(bgr), greenOf(bgr), blueOf(bgr));
}

ColorRef bgrFromColor(const QColor& color)
{
    // Colours specified as HSV or in other models are converted to RGB before packing; alpha is
    // dropped.
    const QColor c = color.toRgb();
    return rgbColor(c.red(), c.green(), c.blue());
}

} // namespace plat
