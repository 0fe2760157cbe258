#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

class StopToken;

// Every molecule that `count` numbers can make over `pools` pools, in ascending text order
// (the count of pool 1 varying slowest), with one vote total each.
class CandidateMatrix
{
public:
    // The most molecules a matrix holds: beyond it the matrix would only exhaust memory.
    static constexpr qint64 MostMolecules = 4'000'000;
    // How many molecules `count` numbers make over `pools` pools.
    static qint64 MoleculeCount(int pools, int count);

    // Replaces the matrix by the molecules of `count` numbers over `pools` pools (2 to 7),
    // every total 0. Other pool counts, counts beyond two digits, and more than MostMolecules
    // molecules leave it empty and answer false (errorString says why). The molecules are
    // made directly as the compositions of `count`, without trying the combinations whose
    // counts do not add up. `stop` is checked while building.
    bool BuildCandidateArray(int pools, int count, const StopToken *stop = nullptr);
    // Why the last build refused, as the user reads it; empty after a build that succeeded.
    QString errorString() const { return m_error; }
    void clear();

    int size() const { return int(CandidateCount.size()); }
    // Candidate `index` (from 0).
    QString Candidate(int index) const;
    QVector<int> CandidateCount;

    // The index of the candidate whose text is `molecule`, or -1 when none is.
    int indexOf(QStringView molecule) const;
    // Adds `weight` to the total of the candidate `molecule`, if it is one.
    void vote(QStringView molecule, int weight);

private:
    QByteArray m_texts; // the molecules one after the other, 2 × pools characters each
    int m_pools = 0;
    int m_count = 0;
    QString m_error;
};
