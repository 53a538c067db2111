/*
 * Text conversions of the platform, with fixed results: Val gives 0, rounding, trimming and the
 * widget-text conversions return their input unchanged, the checked conversions return
 * err::Overflow, and the clamped ones give 0.
 */
#include "platform/text.h"

#include "platform/errors.h"

namespace plat {

double Val(const QString&) { return 0; }
double roundHalfEven(double v) { return v; }
int toInt16(double, qint16*) { return err::Overflow; }
int toInt32(double, qint32*) { return err::Overflow; }
qint16 toInt16Clamped(double) { return 0; }
qint32 toInt32Clamped(double) { return 0; }
// Val feeds the clamped conversion, so valInt16 and valInt32 give 0 for any text.
qint16 valInt16(const QString& t) { return toInt16Clamped(Val(t)); }
qint32 valInt32(const QString& t) { return toInt32Clamped(Val(t)); }
QString formatGeneral(double, const QLocale&) { return {}; }
QString Trim(const QString& t) { return t; }
QString LTrim(const QString& t) { return t; }
QString RTrim(const QString& t) { return t; }
QString toWidgetText(const QString& s) { return s; }
QString fromWidgetText(const QString& s) { return s; }

} // namespace plat
