/*
 * Holds the program's one random source in a function-local static pointer. random() creates a
 * SeededRandom seeded from the time of day on first use. setRandomSource and seedRandom swap in
 * another source and hand back the old one, and RandomSourceScope undoes a swap when its scope
 * ends. The Platform reset step empties the pointer, so the next draw seeds a fresh generator.
 */
#include "platform/core/random.h"

#include "platform/core/program_state.h"

#include <cmath>

namespace plat {

SeededRandom::SeededRandom(quint32 seed) : m_engine(seed) {}

void SeededRandom::seed(quint32 seed)
{
    m_engine.seed(seed);
}

double SeededRandom::next()
{
    // generate_canonical may round up to exactly 1.0 on some library versions; the range is [0, 1).
    double v = std::generate_canonical<double, 53>(m_engine);
    if (!(v < 1.0))
        v = std::nextafter(1.0, 0.0);
    return v;
}

ScriptedRandom::ScriptedRandom(QList<double> values) : m_values(std::move(values)) {}

double ScriptedRandom::next()
{
    // With values {0.2, 0.7}, draws 0, 1 and 2 return 0.2, 0.7 and 0.2. An empty list returns 0.0
    // but still counts the draw, so overran() turns true.
    const int i = m_values.isEmpty() ? -1 : int(m_draws % m_values.size());
    ++m_draws;
    return i < 0 ? 0.0 : m_values.at(i);
}

quint32 timeOfDaySeed(const QTime& time)
{
    return quint32(time.hour() * 10000 + time.minute() * 100 + time.second());
}

namespace {
std::unique_ptr<RandomSource>& current()
{
    static std::unique_ptr<RandomSource> source;
    return source;
}

// A test starts with the generator a program has before it seeds it.
const StateReset resetGenerator(ResetStage::Platform, [] { current().reset(); });
} // namespace

RandomSource& random()
{
    auto& s = current();
    if (!s)
        s = std::make_unique<SeededRandom>(timeOfDaySeed());
    return *s;
}

std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source)
{
    std::unique_ptr<RandomSource> previous = std::move(current());
    current() = std::move(source);
    return previous;
}

void seedRandom(quint32 seed)
{
    setRandomSource(std::make_unique<SeededRandom>(seed));
}

RandomSourceScope::RandomSourceScope(std::unique_ptr<RandomSource> source)
    : m_previous(setRandomSource(std::move(source)))
{
}

RandomSourceScope::~RandomSourceScope()
{
    setRandomSource(std::move(m_previous));
}

} // namespace plat
