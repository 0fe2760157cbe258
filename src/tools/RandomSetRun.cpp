/*
 * Makes a run's sets in slices, so the caller has control between calls until the count is
 * reached.
 */
#include "tools/RandomSetRun.h"

#include <algorithm>

RandomSetRun::RandomSetRun(const RandomSetRules &rules, Random &values, ListShuffler &shuffler, int count)
    : m_generator(rules, values, shuffler), m_count(count)
{
}

QString RandomSetRun::makeSlice(QStringList &sets, int most)
{
    const int slice = std::min(most, m_count - m_made);
    QString text;
    for (int n = 0; n < slice; ++n) {
        sets << m_generator.Generate();
        text += sets.constLast() + QLatin1Char('\n');
    }
    // A negative `most` makes no sets and must not lower the number made.
    m_made += std::max(slice, 0);
    return text;
}
