#include "common/program_context.h"

#include "common/messages.h"
#include "platform/core/folders.h"
#include "platform/core/ini.h"
#include "platform/core/program_state.h"
#include "platform/core/text.h"

#include <QFileInfo>
#include <QHash>

namespace common {

namespace {

// The installer's defaults the settings file could not take, by section and key in lower case.
QHash<QString, QString>& heldDefaults()
{
    static QHash<QString, QString> held;
    return held;
}

// Section and key names are matched without regard to case, as the file's own are.
QString heldName(const QString& section, const QString& key)
{
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

const plat::StateReset resetContext(plat::ResetStage::Common, [] {
    program() = ProgramContext();
    heldDefaults().clear();
});

} // namespace

ProgramContext& program()
{
    static ProgramContext context;
    return context;
}

QString ReadSetting(const QString& section, const QString& key)
{
    const QString stored = plat::readProfileString(program().SettingsFile, section, key);
    if (stored.isEmpty() && !heldDefaults().isEmpty())
        return heldDefaults().value(heldName(section, key));
    return stored;
}

void WriteSetting(const QString& section, const QString& key, const QString& value)
{
    // A settings write that fails is not noticed, as the settings are written back at every exit; a default held
    // in memory takes the value instead, so that it is not read back as the installer's.
    const bool written = plat::writeProfileString(program().SettingsFile, section, key, value);
    if (heldDefaults().isEmpty())
        return;
    const QString name = heldName(section, key);
    if (written)
        heldDefaults().remove(name);
    else if (heldDefaults().contains(name))
        heldDefaults()[name] = value;
}

QString readBrowserCommand()
{
    QString browser = ReadSetting(QStringLiteral("Browser"), QStringLiteral("Name"));
    browser = ReplaceAll(browser, QStringLiteral("%1"), QString());
    browser = ReplaceAll(browser, QStringLiteral("\""), QString());
    return plat::Trim(browser);
}

bool writeInstallerDefaults(const QList<SettingValue>& defaults)
{
    const QString file = program().SettingsFile;
    if (file.isEmpty() || QFileInfo::exists(file))
        return false;
    for (const SettingValue& setting : defaults)
        if (!plat::writeProfileString(file, setting.section, setting.key, setting.value))
            heldDefaults().insert(heldName(setting.section, setting.key), setting.value);
    return true;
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
