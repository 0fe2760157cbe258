#pragma once

#include <QList>

#include <algorithm>
#include <cstdint>
#include <random>

// Puts a whole list into random order, each entry kept exactly once. The random utilities
// shuffle their pools and lists with it rather than with the program's shared generator, so a
// list's order never depends on how many single values were drawn before it. Seeded from the
// system unless a test gives a seed.
class ListShuffler
{
public:
    ListShuffler() : m_engine(std::random_device{}()) {}
    explicit ListShuffler(std::uint64_t seed) : m_engine(seed) {}

    template <typename T> void shuffle(QList<T> &list) { std::shuffle(list.begin(), list.end(), m_engine); }

private:
    std::mt19937_64 m_engine;
};
