#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

class CandidateMatrix;
class StopToken;

// The strategy of a run: which molecule (how many numbers from each pool) to expect next,
// found by voting over the molecule history.
namespace Engine {

// The molecule history: one molecule per ranked drawing, the newest first.
class Brain
{
public:
    void clear() { m_oldestFirst.clear(); }
    // Puts the molecule of a newer drawing in front.
    void prepend(const QString &molecule) { m_oldestFirst.append(molecule); }
    int count() const { return int(m_oldestFirst.size()); }
    bool isEmpty() const { return m_oldestFirst.isEmpty(); }
    // Molecule m, counted from 1 for the newest.
    const QString &molecule(int m) const { return m_oldestFirst.at(count() - m); }
    // All molecules run together, the newest first.
    QString text() const;
    // The history that `text` (molecules of `width` characters, newest first) describes.
    static Brain fromText(const QString &text, int width);

private:
    QStringList m_oldestFirst;
};

// Analysis types: how the history votes.
enum AnalysisType {
    PatternRecognition = 0,
    DeepPatternRecognition = 1,
    SmallSegments = 2,
    LargeSegments = 3
};

// Votes over the history at every depth from `depth` down, adds the votes to the
// candidates' totals and returns the candidate with most votes (the first in candidate
// order on a tie). Without any vote, the molecule the history holds most often. Empty text
// for an empty candidate list. Sets the progress and logs each depth.
QString GetBestMolecule(const Brain &brain, CandidateMatrix &candidates, int sectors, int depth,
                        int analysisType, const StopToken &stop);

// The least-squares trend of each pool's count over a run of molecules (run together, S
// pools each), one step past the run's last molecule: two characters per pool. A run of
// fewer than two molecules has no trend: the empty text.
QString CalcForecast(QStringView run, int sectors);

// The molecule rescaled to `target` numbers. Exact shares stay; rounded ones absorb the
// difference, the first pools first; the counts always add up to the target. Logs both.
QString Adjust(const QString &molecule, int target);
// What Adjust returns, without the log lines: for testing many candidates.
QString Rescaled(const QString &molecule, int target);

// A pool that a molecule asks for more numbers than it holds.
struct PoolShortage
{
    int pool = 0; // from 1
    int asked = 0;
    int holds = 0;
};
// The first pool whose count in `molecule` exceeds its size (`sizes`[p - 1]); none when
// every pool can give its count.
std::optional<PoolShortage> FirstShortage(QStringView molecule, const std::vector<int> &sizes);

// The candidate with most votes among those `serves` accepts (by index), the first in
// candidate order on a tie. When none of them has a vote, the one the history holds most
// often is taken, as GetBestMolecule falls back when nothing votes. Empty text when no
// candidate is accepted.
QString BestServedMolecule(const Brain &brain, CandidateMatrix &candidates,
                           const std::function<bool(int)> &serves);

} // namespace Engine
