/*
 * Keeps one Session in a function-local static; the Session reset stage replaces it with defaults.
 */
#include "composer/shell/session.h"

#include "platform/core/program_state.h"

namespace zv {

namespace {

const plat::StateReset resetSession(plat::ResetStage::Session, [] { session() = Session(); });

} // namespace

Session& session()
{
    static Session state;
    return state;
}

} // namespace zv
