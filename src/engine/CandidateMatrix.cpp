#include "engine/CandidateMatrix.h"

#include "platform/Worker.h"

#include <array>

#include "platform/NumberFormat.h"

namespace {

// Ways to write `total` as an ordered sum of `parts` counts from 0 up.
qint64 compositions(int total, int parts)
{
    if (parts <= 0)
        return total == 0 ? 1 : 0;
    // C(total + parts - 1, parts - 1), built up factor by factor so it stays whole.
    qint64 result = 1;
    for (int i = 1; i < parts; ++i)
        result = result * (total + i) / i;
    return result;
}

} // namespace

void CandidateMatrix::clear()
{
    m_texts.clear();
    CandidateCount.clear();
    m_pools = 0;
    m_count = 0;
}

qint64 CandidateMatrix::MoleculeCount(int pools, int count)
{
    return compositions(count, pools);
}

bool CandidateMatrix::BuildCandidateArray(int pools, int count, const StopToken *stop)
{
    clear();
    m_error.clear();
    // Counts are written with two digits.
    if (pools < 2 || pools > 7 || count < 0 || count > 99) {
        m_error = QStringLiteral("%1 numbers over %2 pools cannot be analysed: the analysis takes 2 to 7 pools "
                                 "and at most 99 numbers.")
                      .arg(count)
                      .arg(pools);
        return false;
    }
    // Far past 24 numbers over 7 pools, the matrix would only exhaust memory.
    const qint64 total = compositions(count, pools);
    if (total > MostMolecules) {
        m_error = QStringLiteral("Analysing %1 numbers over %2 pools needs %3 molecules, more than the %4 the "
                                 "analysis can hold. SOLUTION: choose fewer sectors.")
                      .arg(count)
                      .arg(pools)
                      .arg(Format(double(total), u"###,###,###,###,###,###"))
                      .arg(Format(double(MostMolecules), u"#,###,###"));
        return false;
    }
    m_pools = pools;
    m_count = count;
    m_texts.resize(total * 2 * pools);
    char *out = m_texts.data();

    // Odometer over the compositions in lexicographic order: the last pool takes what the
    // others leave, and a step raises the rightmost count that still has room.
    std::array<int, 7> c{};
    c[pools - 1] = count;
    for (;;) {
        for (int p = 0; p < pools; ++p) {
            *out++ = char('0' + c[p] / 10);
            *out++ = char('0' + c[p] % 10);
        }

        // The free pools are 0 .. pools-2; their sum is count minus the last pool's count.
        int p = pools - 2;
        while (p >= 0 && c[pools - 1] == 0) {
            // Nothing left to move into pool p: reset it and carry to the left.
            c[pools - 1] += c[p];
            c[p] = 0;
            --p;
        }
        if (p < 0)
            break;
        ++c[p];
        --c[pools - 1];
        if (stop && p == 0)
            stop->checkpoint();
    }
    CandidateCount = QVector<int>(total, 0);
    return true;
}

QString CandidateMatrix::Candidate(int index) const
{
    const int width = 2 * m_pools;
    return QString::fromLatin1(m_texts.constData() + qsizetype(index) * width, width);
}

int CandidateMatrix::indexOf(QStringView molecule) const
{
    if (m_pools == 0 || molecule.size() != 2 * m_pools)
        return -1;
    std::array<int, 7> c{};
    int sum = 0;
    for (int p = 0; p < m_pools; ++p) {
        const char16_t hi = molecule.at(2 * p).unicode();
        const char16_t lo = molecule.at(2 * p + 1).unicode();
        if (hi < u'0' || hi > u'9' || lo < u'0' || lo > u'9')
            return -1;
        c[p] = (hi - u'0') * 10 + (lo - u'0');
        sum += c[p];
    }
    if (sum != m_count)
        return -1;
    // Rank in lexicographic order: for each pool, the compositions that put a smaller count
    // there (with the same counts before it) come first.
    qint64 index = 0;
    int remaining = m_count;
    for (int p = 0; p < m_pools - 1; ++p) {
        for (int v = 0; v < c[p]; ++v)
            index += compositions(remaining - v, m_pools - p - 1);
        remaining -= c[p];
    }
    return int(index);
}

void CandidateMatrix::vote(QStringView molecule, int weight)
{
    const int index = indexOf(molecule);
    if (index >= 0)
        CandidateCount[index] += weight;
}
