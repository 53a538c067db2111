#pragma once
// A scripted random generator for tests, installed as the program's generator for the lifetime of a scope:
//
//   plat::test::ScriptedRandomScope random({0.5, 0.25});   // the next draws give 0.5, then 0.25
//   ... place a window, pick questions, shuffle ...
//   EXPECT_EQ(random.drawCount(), 2);
//
// Like the scripted dialogs it fails the test instead of guessing: a draw past the end of the script fails
// (and gives 0), and so do values left undrawn when the scope ends (unless `allowUndrawn`), because code that
// draws more or fewer values than the behaviour asks for is a fault. A scripted value outside [0, 1) fails the
// test at once: the program's generator never gives one.
#include "platform/core/random.h"

#include <QList>

namespace plat::test {

class ScriptedRandomScope {
public:
    explicit ScriptedRandomScope(QList<double> values, bool allowUndrawn = false);
    ~ScriptedRandomScope(); // puts the previous generator back
    ScriptedRandomScope(const ScriptedRandomScope&) = delete;
    ScriptedRandomScope& operator=(const ScriptedRandomScope&) = delete;

    // How many values were drawn so far (draws past the end included).
    int drawCount() const;
    // Values of the script not drawn yet.
    int remaining() const;

private:
    class Source;
    Source* m_source; // owned by the program's generator slot while the scope lives
    bool m_allowUndrawn;
    RandomSourceScope m_scope;
};

} // namespace plat::test
