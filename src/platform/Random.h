#pragma once

#include <QMutex>

#include <cstdint>
#include <random>

// The program's random generator: uniform integers from an inclusive range and uniform
// reals in [0, 1). Seeded from the system at start; tests seed it to pin a whole run.
class Random
{
public:
    Random();
    explicit Random(std::uint64_t seed);

    void setSeed(std::uint64_t seed);
    int InRange(int low, int high);
    double Number();

private:
    mutable QMutex m_mutex;
    std::mt19937_64 m_engine;
};
