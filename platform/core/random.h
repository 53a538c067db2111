#pragma once
// The one random generator of a program. Every random draw (window placement, random picks, shuffling)
// takes the next value from plat::random(); the program seeds it once at start, tests replace it with a
// scripted source.
#include <QList>
#include <QTime>

#include <memory>
#include <random>

namespace plat {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next value, uniform in [0, 1).
    virtual double next() = 0;
};

// A seedable pseudo-random generator (Mersenne twister). The same seed gives the same values.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint32 seed);
    void seed(quint32 seed);
    double next() override;

private:
    std::mt19937 m_engine;
};

// Plays back a fixed list of values, in order, and then starts again at the first. For tests.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(QList<double> values);
    double next() override;
    // How many values were drawn so far (also past the end of the list).
    int drawCount() const { return m_draws; }
    // True when more values were drawn than the list holds.
    bool overran() const { return m_draws > m_values.size(); }

private:
    QList<double> m_values;
    int m_draws = 0;
};

// The seed for a run: the time of day written as the six digits hhmmss and read as one decimal number
// (14:05:09 gives 140509).
quint32 timeOfDaySeed(const QTime& time = QTime::currentTime());

// The program's generator. Before any setRandomSource it is a SeededRandom seeded with timeOfDaySeed().
// Always call it qualified, plat::random(): the C library has a random() of its own.
RandomSource& random();

// Replaces the program's generator; returns the previous one (so a test can put it back).
std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source);

// Replaces the program's generator with a SeededRandom seeded with `seed` (the program's start).
void seedRandom(quint32 seed);

// Installs a source for the lifetime of the scope and puts the previous one back afterwards.
class RandomSourceScope {
public:
    explicit RandomSourceScope(std::unique_ptr<RandomSource> source);
    ~RandomSourceScope();
    RandomSourceScope(const RandomSourceScope&) = delete;
    RandomSourceScope& operator=(const RandomSourceScope&) = delete;

private:
    std::unique_ptr<RandomSource> m_previous;
};

} // namespace plat
