#include "converter/converter_globals.h"

#include "platform/core/folders.h"

namespace dbconv {

ConverterGlobals& globals()
{
    static ConverterGlobals values;
    return values;
}

void SetConverterValues()
{
    ConverterGlobals& g = globals();
    g.TargetVersion = QStringLiteral("2.3");
    g.ConverterTitle = QStringLiteral("ZV Database Update Tool");
    g.SettingsFile = plat::settingsFile(QStringLiteral("zv.ini"));
    g.LineBreak = QStringLiteral("\r\n");
}

} // namespace dbconv
