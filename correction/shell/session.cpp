/*
 * Holds the program's one Session, returned by reference; the session-stage reset replaces it with
 * a default Session.
 */
#include "correction/shell/session.h"

#include "platform/core/program_state.h"

namespace mr {

namespace {

const plat::StateReset resetSession(plat::ResetStage::Session, [] { session() = Session(); });

} // namespace

Session& session()
{
    static Session state;
    return state;
}

} // namespace mr
