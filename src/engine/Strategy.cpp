#include "engine/Strategy.h"

#include "engine/CandidateMatrix.h"
#include "engine/NumberList.h"
#include "engine/Pools.h"
#include "engine/Progress.h"
#include "platform/Worker.h"

#include <QHash>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace Engine {

QString Brain::text() const
{
    QString all;
    for (int m = 1; m <= count(); ++m)
        all += molecule(m);
    return all;
}

Brain Brain::fromText(const QString &text, int width)
{
    Brain brain;
    if (width <= 0)
        return brain;
    for (qsizetype start = text.size() - width; start >= 0; start -= width)
        brain.prepend(text.mid(start, width));
    return brain;
}

namespace {

// The value of pair p (from 0) of a molecule: the number its two characters begin with.
int pairValue(QStringView molecule, int p)
{
    const QStringView pair = molecule.mid(2 * p, 2);
    if (pair.startsWith(QLatin1Char('-')))
        return -FieldValue(pair.mid(1));
    return FieldValue(pair);
}

// The forecast of `n` molecules whose pool counts lie row by row in `y` (n × sectors).
QString forecast(const std::vector<int> &y, int n, int sectors)
{
    const double sx = n * (n + 1) / 2.0;
    const double sxx = n * (n + 1) * (2.0 * n + 1) / 6.0;
    const double denominator = n * sxx - sx * sx;
    if (n < 2 || denominator == 0)
        return {};
    QString result;
    for (int p = 0; p < sectors; ++p) {
        double sy = 0;
        double sxy = 0;
        for (int x = 1; x <= n; ++x) {
            sy += y[std::size_t(x - 1) * sectors + p];
            sxy += double(x) * y[std::size_t(x - 1) * sectors + p];
        }
        const double slope = (n * sxy - sx * sy) / denominator;
        const double intercept = sy - slope * sx;
        const QString digits = QStringLiteral("00") + QString::number(Round(intercept / n + slope * (n + 1)));
        result += digits.right(2);
    }
    return result;
}

// The pool counts of the brain's molecules, newest first, row by row.
std::vector<int> countsOf(const Brain &brain, int sectors)
{
    std::vector<int> y;
    y.reserve(std::size_t(brain.count()) * sectors);
    for (int m = 1; m <= brain.count(); ++m) {
        for (int p = 0; p < sectors; ++p)
            y.push_back(pairValue(brain.molecule(m), p));
    }
    return y;
}

QString forecastOf(const std::vector<int> &counts, int firstMolecule, int n, int sectors)
{
    const auto begin = counts.begin() + std::ptrdiff_t(firstMolecule - 1) * sectors;
    return forecast(std::vector<int>(begin, begin + std::ptrdiff_t(n) * sectors), n, sectors);
}

// The index of the first candidate with the highest total above `floor` among those
// `accepts` takes (every candidate when it is empty); -1 when there is none. The test runs
// only on a candidate that beats the best so far.
int bestIndex(const CandidateMatrix &candidates, int floor, const std::function<bool(int)> &accepts)
{
    int index = -1;
    int total = floor;
    for (int i = 0; i < candidates.CandidateCount.size(); ++i) {
        if (candidates.CandidateCount.at(i) > total && (!accepts || accepts(i))) {
            total = candidates.CandidateCount.at(i);
            index = i;
        }
    }
    return index;
}

// Statistical reflection: one vote for every molecule of the history.
void voteHistory(const Brain &brain, CandidateMatrix &candidates)
{
    for (int m = 1; m <= brain.count(); ++m)
        candidates.vote(brain.molecule(m), 1);
}

} // namespace

QString GetBestMolecule(const Brain &brain, CandidateMatrix &candidates, int sectors, int depth,
                        int analysisType, const StopToken &stop)
{
    const int M = brain.count();
    SetSlider(depth);

    std::vector<int> counts;
    if (analysisType == SmallSegments || analysisType == LargeSegments)
        counts = countsOf(brain, sectors);
    // Molecules as small numbers, so windows compare as number runs.
    std::vector<int> ids;
    if (analysisType == DeepPatternRecognition) {
        QHash<QString, int> idOf;
        for (int m = 1; m <= M; ++m) {
            auto it = idOf.constFind(brain.molecule(m));
            if (it == idOf.constEnd())
                it = idOf.insert(brain.molecule(m), int(idOf.size()));
            ids.push_back(it.value());
        }
    }

    const int lowest = analysisType == SmallSegments ? 2 : 1;
    for (int n = depth; n >= lowest; --n) {
        stop.checkpoint();
        SetProgress(depth - n + 1);
        LogNote(QStringLiteral("Analyzing at depth ") + QString::number(n));
        const int weight = 2 * n;
        // Window k holds molecules k·n + 1 to (k + 1)·n and leaves an older one after it;
        // its successor is molecule k·n, the drawing that came next.
        const int windows = n > 0 ? std::max((M - 1) / n - 1, 0) : 0;
        switch (analysisType) {
        case PatternRecognition:
            for (int k = 1; k <= windows; ++k)
                candidates.vote(brain.molecule(k * n), weight);
            break;
        case DeepPatternRecognition: {
            // Each window votes once for every window equal to it, itself included.
            QHash<QByteArray, int> equal;
            std::vector<QByteArray> keys;
            keys.reserve(windows);
            for (int k = 1; k <= windows; ++k) {
                const char *start = reinterpret_cast<const char *>(ids.data() + std::size_t(k) * n);
                keys.emplace_back(start, qsizetype(sizeof(int)) * n);
                ++equal[keys.back()];
            }
            for (int j = 1; j <= windows; ++j)
                candidates.vote(brain.molecule(j * n), weight * equal.value(keys[std::size_t(j - 1)]));
            break;
        }
        case SmallSegments:
            for (int k = 1; k <= windows; ++k)
                candidates.vote(forecastOf(counts, k * n + 1, n, sectors), weight);
            break;
        case LargeSegments: {
            const int z = M / n;
            for (int s = 1; z >= 2 && s <= n; ++s)
                candidates.vote(forecastOf(counts, (s - 1) * z + 1, z, sectors), weight);
            break;
        }
        default:
            break;
        }
    }

    int pointer = bestIndex(candidates, 0, {});
    LogDetail([&] { return QStringLiteral("Pointer = ") + QString::number(pointer); });
    if (pointer >= 0)
        return candidates.Candidate(pointer);

    SetSlider(0);
    LogDetail([] { return QStringLiteral("Using statistical reflection..."); });
    voteHistory(brain, candidates);
    pointer = bestIndex(candidates, -1, {});
    const QString chosen = pointer >= 0 ? candidates.Candidate(pointer) : QString();
    LogDetail([&] { return QStringLiteral("GetBestMolecule = ") + chosen; });
    return chosen;
}

QString CalcForecast(QStringView run, int sectors)
{
    if (sectors <= 0)
        return {};
    const int n = int(run.size() / (2 * sectors));
    std::vector<int> y;
    for (int x = 0; x < n; ++x) {
        for (int p = 0; p < sectors; ++p)
            y.push_back(pairValue(run.mid(qsizetype(x) * 2 * sectors), p));
    }
    return forecast(y, n, sectors);
}

QString Adjust(const QString &molecule, int target)
{
    LogDetail([&] {
        return QStringLiteral("Adjust(") + molecule + QLatin1Char(',') + QString::number(target) +
               QLatin1Char(')');
    });
    const QString result = Rescaled(molecule, target);
    LogDetail([&] { return QStringLiteral("Adjust = ") + result; });
    return result;
}

QString Rescaled(const QString &molecule, int target)
{
    const int S = int(molecule.size() / 2);
    if (S == 0)
        return {};
    std::vector<int> c(S);
    int C = 0;
    for (int i = 0; i < S; ++i) {
        c[i] = std::max(pairValue(molecule, i), 0);
        C += c[i];
    }
    if (C == 0) { // no proportion to keep: every pool counts alike
        std::fill(c.begin(), c.end(), 1);
        C = S;
    }
    target = std::max(target, 0);

    std::vector<int> count(S);
    std::vector<bool> frozen(S);
    int B = 0;
    for (int i = 0; i < S; ++i) {
        const qint64 L = qint64(c[i]) * target;
        frozen[i] = L % C == 0;
        count[i] = frozen[i] ? int(L / C) : Round(double(L) / C);
        B += count[i];
    }
    // The rounded pools that hold numbers absorb the difference, one each, pool 1 first.
    const int step = target < B ? -1 : 1;
    for (int i = 0, d = std::abs(B - target); i < S && d > 0; ++i) {
        if (!frozen[i] && count[i] > 0) {
            count[i] += step;
            B += step;
            --d;
        }
    }
    // What is still missing goes where the exact share is furthest from its count.
    while (B != target) {
        int pick = -1;
        double furthest = 0;
        for (int i = 0; i < S; ++i) {
            const double gap = double(c[i]) * target / C - count[i];
            const bool eligible = B < target ? c[i] > 0 : count[i] > 0;
            if (eligible && (pick < 0 || (B < target ? gap > furthest : -gap > furthest))) {
                pick = i;
                furthest = B < target ? gap : -gap;
            }
        }
        const int change = B < target ? 1 : -1;
        count[pick] += change;
        B += change;
    }

    QString result;
    for (int i = 0; i < S; ++i)
        result += (QStringLiteral("00") + QString::number(count[i])).right(2);
    return result;
}

std::optional<PoolShortage> FirstShortage(QStringView molecule, const std::vector<int> &sizes)
{
    const int pools = int(std::min<std::size_t>(molecule.size() / 2, sizes.size()));
    for (int p = 0; p < pools; ++p) {
        const int asked = pairValue(molecule, p);
        if (asked > sizes[std::size_t(p)])
            return PoolShortage{p + 1, asked, sizes[std::size_t(p)]};
    }
    return std::nullopt;
}

QString BestServedMolecule(const Brain &brain, CandidateMatrix &candidates,
                           const std::function<bool(int)> &serves)
{
    int pointer = bestIndex(candidates, 0, serves);
    if (pointer < 0) {
        voteHistory(brain, candidates);
        pointer = bestIndex(candidates, -1, serves);
    }
    return pointer >= 0 ? candidates.Candidate(pointer) : QString();
}

} // namespace Engine
