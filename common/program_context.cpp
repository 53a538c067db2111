#include "common/program_context.h"

#include "platform/core/folders.h"
#include "platform/core/ini.h"
#include "platform/core/program_state.h"

namespace common {

namespace {

const plat::StateReset resetContext(plat::ResetStage::Common, [] { program() = ProgramContext(); });

} // namespace

ProgramContext& program()
{
    static ProgramContext context;
    return context;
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

QString readMessageText(const QString& section, const QString& key)
{
    return plat::readProfileString(program().MessagesFile, section, key);
}

QString zvSettingsFile()
{
    return plat::settingsFile(QStringLiteral("zv.ini"));
}

QString defaultMessagesFile()
{
    return plat::programFile(QStringLiteral("messages.ini"));
}

} // namespace common
