#pragma once
// Program-wide state and the tests.
//
// A program keeps some state for its whole run: the window registry, the busy flag and the random generator of
// the platform; the program context and the accent composer's dead key of common; ZV's session, its open bank
// and its caches. A test must find that state as a freshly started program does, whatever test ran before it
// (a test program runs all its tests in one process, and CI runs them shuffled and repeated).
//
// So every module that keeps such state says, next to the state, how a fresh program has it:
//
//     namespace {
//     const plat::StateReset resetCaches(plat::ResetStage::Store, [] { CloseDatabase(); resetCaches(); });
//     }
//
// and resetForTests() puts the whole program back by running every registered step, stage by stage: first the
// windows (which hold on to everything else), then the program's session, its stores, the suite-wide context,
// last the platform's own values. The shared test main runs it before and after every test, so no fixture resets
// pieces by hand; a test that starts a program twice calls it in between. MR and ZV_DBConv register their
// sessions and stores the same way (correction/shell, correction/store, converter).
//
// Only state in code that the test program links is registered, which is exactly the state the test can reach.
#include <functional>

namespace plat {

enum class ResetStage {
    Windows,  // loaded windows, the main window
    Session,  // a program's own run-time state (ZV's session, the exit routine's flags)
    Store,    // open databases, caches, the open page
    Common,   // the program context and the shared helpers' state
    Platform, // registry, busy flag, random generator
};

// Registers one reset step for the lifetime of the program (a namespace-scope constant of the module).
class StateReset {
public:
    StateReset(ResetStage stage, std::function<void()> reset);
    StateReset(const StateReset&) = delete;
    StateReset& operator=(const StateReset&) = delete;
};

// Puts every registered piece of program-wide state back as a freshly started program has it.
void resetForTests();

} // namespace plat
