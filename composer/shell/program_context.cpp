#include "composer/shell/program_context.h"

#include "platform/core/folders.h"
#include "platform/core/ini.h"

namespace zv {

namespace {
ProgramContext& storage()
{
    static ProgramContext context;
    return context;
}
} // namespace

ProgramContext& program()
{
    return storage();
}

void resetProgram()
{
    storage() = ProgramContext();
}

QString ReadSetting(const QString& section, const QString& key)
{
    return plat::readProfileString(program().SettingsFile, section, key);
}

void WriteSetting(const QString& section, const QString& key, const QString& value)
{
    // A settings write that fails is not noticed, as the settings are written back at every exit.
    plat::writeProfileString(program().SettingsFile, section, key, value);
}

QString ReadMessageText(const QString& section, const QString& key)
{
    return plat::readProfileString(program().MessagesFile, section, key);
}

QString ZvSettingsFile()
{
    return plat::settingsFile(QStringLiteral("zv.ini"));
}

QString DefaultMessagesFile()
{
    return plat::programFile(QStringLiteral("messages.ini"));
}

} // namespace zv
