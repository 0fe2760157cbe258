/*
 * Draws numbers from one engine whose state changes with each draw, so a mutex guards drawing and
 * reseeding alike.
 */
#include "platform/Random.h"

#include <QMutexLocker>

Random::Random() : m_engine(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : m_engine(seed) {}

void Random::setSeed(std::uint64_t seed)
{
    QMutexLocker lock(&m_mutex);
    m_engine.seed(seed);
}

int Random::InRange(int low, int high)
{
    // The distribution requires low <= high; (6, 1) draws from 1 to 6.
    if (high < low)
        std::swap(low, high);
    QMutexLocker lock(&m_mutex);
    return std::uniform_int_distribution<int>(low, high)(m_engine);
}

double Random::Number()
{
    QMutexLocker lock(&m_mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
}
