/*
 * Implements the scoped scripted generator. A private Source hands out the listed values in order
 * and counts every draw. The scope installs it through RandomSourceScope and keeps a raw pointer
 * to read those counts.
 */
#include "platform/testsupport/scripted_random.h"

#include <gtest/gtest.h>

#include <memory>

namespace plat::test {

class ScriptedRandomScope::Source : public RandomSource {
public:
    explicit Source(QList<double> values) : m_values(std::move(values))
    {
        for (qsizetype i = 0; i < m_values.size(); ++i)
            if (!(m_values[i] >= 0.0 && m_values[i] < 1.0))
                ADD_FAILURE() << "Scripted random value " << m_values[i] << " (entry " << i << ") is outside [0, 1)";
    }

    double next() override
    {
        // The counter grows on every draw, also past the end, so drawCount can exceed the script's
        // size; remaining clamps at zero for that case.
        const int i = m_draws++;
        if (i < m_values.size())
            return m_values[i];
        ADD_FAILURE() << "Random draw " << (i + 1) << " is past the end of the script (" << m_values.size()
                      << " values)";
        return 0.0;
    }

    int draws() const { return m_draws; }
    int size() const { return int(m_values.size()); }

private:
    QList<double> m_values;
    int m_draws = 0;
};

// m_source is set before m_scope takes ownership of the same object, following the member order.
ScriptedRandomScope::ScriptedRandomScope(QList<double> values, bool allowUndrawn)
    : m_source(new Source(std::move(values))),
      m_allowUndrawn(allowUndrawn),
      m_scope(std::unique_ptr<RandomSource>(m_source))
{
}

ScriptedRandomScope::~ScriptedRandomScope()
{
    if (!m_allowUndrawn && remaining() > 0)
        ADD_FAILURE() << remaining() << " scripted random value(s) never drawn (" << drawCount() << " of "
                      << m_source->size() << " drawn)";
}

int ScriptedRandomScope::drawCount() const
{
    return m_source->draws();
}

int ScriptedRandomScope::remaining() const
{
    return std::max(0, m_source->size() - m_source->draws());
}

} // namespace plat::test
