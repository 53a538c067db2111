#pragma once
// Long loops and the program-wide busy flag.
//
// A long loop (filling a list of thousands of questions, a search, writing a page) calls pumpEvents() now
// and then so the windows stay responsive. While such a loop runs, the commands that would clash with it
// (changing the database, a second search, a second page) look at isBusy() and wait or refuse; and a
// loop checks (e.g. with a QPointer) that the windows it works on still exist after each pumpEvents().
namespace plat {

// Lets pending events (input, painting, timers, queued calls) run, then returns.
void pumpEvents();

// True while at least one BusyScope is alive.
bool isBusy();

// The number of BusyScopes alive (nested scopes are counted).
int busyDepth();

// Marks the program busy for its lifetime. Nested scopes are counted: the program is busy until the
// outermost scope ends.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

} // namespace plat
