/*
 * Named values in profile (INI) text: reading finds nothing, writing stores nothing, and the ini
 * helpers leave text unchanged.
 */
#include "platform/ini.h"

namespace plat {

QString readProfileString(const QString&, const QString&, const QString&) { return {}; }
bool writeProfileString(const QString&, const QString&, const QString&, const QString&) { return false; }

namespace ini {
// The bytes are taken as UTF-8; invalid sequences become replacement characters instead of
// failing.
QString decodeFileText(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
QString lookup(const QString&, const QString&, const QString&) { return {}; }
// The text comes back as it came, whatever section, key and value are passed.
QString withValue(const QString& t, const QString&, const QString&, const QString&) { return t; }
bool isStorable(const QString&, const QString&, const QString&) { return false; }
} // namespace ini

} // namespace plat
