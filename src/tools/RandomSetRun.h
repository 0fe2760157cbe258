#pragma once

#include "tools/RandomSets.h"

#include <QString>
#include <QStringList>

// One run of the random-set generator, made a slice at a time, so that a run of millions of
// sets shows its progress and can be stopped between slices while the window keeps answering.
class RandomSetRun
{
public:
    RandomSetRun(const RandomSetRules &rules, Random &values, ListShuffler &shuffler, int count);

    // Makes up to `most` further sets, appends them to `sets` and gives their text, each set
    // followed by a line end.
    QString makeSlice(QStringList &sets, int most);

    int count() const { return m_count; }
    int made() const { return m_made; }
    bool isDone() const { return m_made >= m_count; }

private:
    RandomSets m_generator;
    int m_count;
    int m_made = 0;
};
