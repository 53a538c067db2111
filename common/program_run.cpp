/*
 * Keeps one process-wide Run record, reached through a function-local static, holding the instance
 * lock, the quitting flag and the installed end step. A session-stage state reset assigns a fresh
 * Run, destroying any lock object it held.
 */
#include "common/program_run.h"

#include "platform/core/instance.h"
#include "platform/core/program_state.h"

#include <cstdlib>
#include <memory>

namespace common {

namespace {

struct Run {
    std::unique_ptr<plat::InstanceLock> lock;
    bool quitting = false;
    QuitHandler quitHandler;
};

Run& run()
{
    static Run state;
    return state;
}

// A test starts before Main: no instance lock, not quitting, the real end step.
const plat::StateReset resetRun(plat::ResetStage::Session, [] { run() = Run{}; });

} // namespace

bool takeInstanceLock(const QString& programName)
{
    auto lock = std::make_unique<plat::InstanceLock>(programName);
    // The lock is stored only once acquired, so a failed attempt leaves any lock taken earlier in
    // place.
    if (!lock->tryAcquire())
        return false;
    run().lock = std::move(lock);
    return true;
}

bool isQuitting()
{
    return run().quitting;
}

bool beginQuitting()
{
    if (run().quitting)
        return false;
    run().quitting = true;
    return true;
}

QuitHandler setQuitHandler(QuitHandler handler)
{
    QuitHandler previous = std::move(run().quitHandler);
    run().quitHandler = std::move(handler);
    return previous;
}

void endProgram()
{
    // An installed handler replaces the default entirely: the lock stays held and the process
    // keeps running.
    if (run().quitHandler) {
        run().quitHandler();
        return;
    }
    run().lock.reset();
    std::exit(0);
}

} // namespace common
