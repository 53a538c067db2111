/*
 * Keeps the converter's program-wide values in one instance built on first use, fills them and the
 * shared program context at start-up, and registers a session-stage reset that puts them back to
 * their defaults.
 */
#include "converter/converter_globals.h"

#include "common/program_context.h"
#include "platform/core/program_state.h"

namespace dbconv {

namespace {

const plat::StateReset resetGlobals(plat::ResetStage::Session, [] { globals() = ConverterGlobals(); });

} // namespace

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
    common::ProgramContext& ctx = common::program();
    ctx.SettingsFile = common::zvSettingsFile();
    ctx.LineBreak = QStringLiteral("\r\n");
}

} // namespace dbconv
