/*
 * Turns the drawing history into number pools and a strategy, and from these makes suggestions.
 * The main-number, bonus and pick entry points load their fields into the work arrays, fill a Pass
 * and hand it to analyse, which builds the candidate matrix, forms the pools, ranks the drawings
 * into Brain and picks a molecule: two digits per pool, saying how many numbers to take from it.
 * The steps share Pools, PoolMember, Brain and ThermalSampleSize, so their order matters. Drawings
 * and pools count from 1. A Refusal ends the main-number pass without suggestions.
 */
#include "core/ErrorReporting.h"
#include "engine/NumberList.h"
#include "engine/Progress.h"
#include "engine/SuggestionEngine.h"
#include "platform/NumberFormat.h"
#include "platform/Worker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

using GlobalModule::Trap;
using namespace Engine;

namespace {

QString grouped(int number)
{
    return Format(number, u"##,##0");
}

int ceilRatio(int numerator, int denominator)
{
    // Dividing as double keeps the fraction that is rounded up: 49 over 6 gives 9, where integer
    // division would give 8.
    return int(std::ceil(double(numerator) / denominator));
}
} // namespace

// What differs between the analysis of the main numbers, the bonus balls and a digit
// position; the steps themselves are the same.
struct SuggestionEngine::Pass
{
    int low = 0; // the range the pools divide
    int high = 0;
    int count = 0; // numbers per drawing in the pass
    // How many drawings before the ranked one the temperature is measured on; analyse copies it to
    // ThermalSampleSize, which the ranking reads.
    int sample = 0;
    QString prepping;
    QString sampleLabel = QStringLiteral("Sampling size: ");
    int filterFirst = 0; // the fields PrepFilter reads; none when 0
    int filterLast = 0;
    // The temperature and distribution headings are continued with the number of sectors, so their
    // texts end in "USING "; the parity heading stands as it is.
    QString temperatureHeading;
    QString parityHeading;
    QString distributionHeading;
    bool rankFromSample = false; // temperature ranks drawing T on, else T + 1 on
    // Called with the number of the drawing just reached, once every hundred drawings.
    std::function<QString(int)> rankingMessage;
    // When false, the new rankings go in front of what Brain already holds.
    bool emptyBrain = true;
    // Resizes the chosen molecule from the numbers drawn to the numbers played, where the two
    // differ.
    bool adjustToPlayed = false;
    // Generation takes every count of the molecule from its pool (the main numbers): a
    // molecule that asks a pool for more than it holds gives way to one that fits. The bonus
    // passes fill a short pool from the rest of their range instead.
    bool mustFitPools = false;
    QString membershipHeading;
};

// Loads fields `first` to `last` (counted from 1) of each drawing into two parallel arrays, as
// sorted text in Work and as integers in m_workNumbers. Both must change together, because ranking
// takes the drawing from the text and the temperatures from the integers.
void SuggestionEngine::CopyToWork(int first, int last)
{
    Trap("065", [&] {
        // Grows the list until index NumberOfDrawings exists; index 0 is a filler, since drawings
        // count from 1.
        while (Work.size() <= NumberOfDrawings)
            Work.append(QString());
        m_workNumbers.resize(std::max<qsizetype>(m_workNumbers.size(), NumberOfDrawings + 1));
        for (int i = 1; i <= NumberOfDrawings && i < Data.size(); ++i) {
            m_stop.checkpoint();
            const QVector<int> fields = ReadNumbers(Data.at(i));
            QVector<int> numbers;
            for (int j = first; j <= last; ++j)
                numbers.append(j >= 1 && j <= fields.size() ? fields.at(j - 1) : 0);
            std::sort(numbers.begin(), numbers.end());
            Work[i] = JoinNumbers(numbers);
            m_workNumbers[i] = numbers;
        }
        LastDrawing = Work.value(NumberOfDrawings);
        // The work data has changed, so whatever was derived from the old data no longer counts as
        // valid.
        m_workSetValid = false;
    });
}

// Does the work of CopyToWork for one digit position: Work keeps the field as it is written, and
// the integer row holds its value, a single 0 when the drawing has no such field.
void SuggestionEngine::fillDigitWork(int position)
{
    while (Work.size() <= NumberOfDrawings)
        Work.append(QString());
    m_workNumbers.resize(std::max<qsizetype>(m_workNumbers.size(), NumberOfDrawings + 1));
    for (int i = 1; i <= NumberOfDrawings && i < Data.size(); ++i) {
        Work[i] = Data.at(i).section(QLatin1Char('-'), position - 1, position - 1);
        m_workNumbers[i] = ReadNumbers(Work.at(i));
    }
    m_workSetValid = false;
}

// Lists the numbers of the range from coldest to hottest. With a range of 1 to 5 that came 2, 0,
// 1, 0 and 3 times, the order is 2, 4, 3, 1, 5.
QVector<int> SuggestionEngine::temperatureOrder(int index, int fields, int low, int high) const
{
    // How often each number of low..high came in the sample just before drawing `index`.
    QVector<int> frequency(high - low + 1, 0);
    const int end = std::min<int>(index - 1, int(m_workNumbers.size()) - 1);
    // The window ends before `index`, so a drawing never influences the temperatures it is ranked
    // by. Near the start of the history it is cut off at drawing 1.
    for (int m = std::max(index - ThermalSampleSize, 1); m <= end; ++m) {
        const QVector<int> &row = m_workNumbers.at(m);
        for (int f = 0; f < std::min<int>(fields, int(row.size())); ++f) {
            const int v = row.at(f);
            if (v >= low && v <= high)
                ++frequency[v - low];
        }
    }
    QVector<int> order(high - low + 1);
    std::iota(order.begin(), order.end(), low);
    // The sort has to be stable: numbers that came equally often stay in ascending order, which
    // makes the pools repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return frequency.at(a - low) < frequency.at(b - low); });
    return order;
}

// Deals the ordered numbers into the pools. The bounds in Pools must already be set for the same
// range.
void SuggestionEngine::writeTemperaturePools(const QVector<int> &order, int low, int pools)
{
    for (int p = 1; p <= pools; ++p)
        PoolMember[p].resize(0);
    for (int j = 0; j < order.size(); ++j) {
        // The place in the order, not the number itself, is looked up in the bounds: if Pool 1
        // spans 1 to 10 and the range starts at 1, the ten coldest numbers go to Pool 1.
        const int q = GetPoolNumber(Pools, low + j);
        if (q >= 1 && q <= pools) {
            PoolMember[q] += QString::number(order.at(j));
            PoolMember[q] += QLatin1Char('-');
        }
    }
    for (int p = 1; p <= pools; ++p)
        PoolMember[p].chop(1);
}

// Gives the molecule of one drawing. By parity, 3-8-15-22-40 has two odd and three even numbers
// and becomes "0203". By temperature a number counts for the pool its coldness falls in. That way
// also rewrites PoolMember, so after a ranking pass the pools are those of the last drawing
// ranked.
QString SuggestionEngine::Rank(const QString &drawing, int pattern, int pools, int low, int high, int index)
{
    return Trap("078", [&] {
        const QVector<int> values = ReadNumbers(drawing);
        std::array<int, 8> c{};
        // The counters have places for pools 1 to 7 only.
        int width = std::clamp(pools, 0, 7);
        if (pattern == 1) {
            // Parity has two pools whatever `pools` says.
            width = 2;
            for (const int v : values)
                ++c[IsOdd(v) ? 1 : 2];
        } else if (pattern == 2) {
            for (const int v : values) {
                for (int i = 1; i <= width; ++i) {
                    // A number outside every pool is not counted, so the counts can add up to less
                    // than the drawing holds.
                    if (Pools.PoolMin[i] <= v && v <= Pools.PoolMax[i]) {
                        ++c[i];
                        break;
                    }
                }
            }
        } else {
            const QVector<int> order = temperatureOrder(index, int(values.size()), low, high);
            writeTemperaturePools(order, low, width);
            // The inverse of the order: for each number, its place from cold to hot. It spares a
            // search through the order for each number drawn.
            QVector<int> position(order.size());
            for (int j = 0; j < order.size(); ++j)
                position[order.at(j) - low] = j;
            for (const int v : values) {
                if (v < low || v > high)
                    continue;
                const int q = GetPoolNumber(Pools, low + position.at(v - low));
                if (q >= 1 && q <= width)
                    ++c[q];
            }
        }
        QString molecule;
        // Two digits for each pool keep the counts at fixed places, which is how they are read
        // back pool by pool.
        for (int i = 1; i <= width; ++i)
            molecule += QString::number(c[i]).rightJustified(2, QLatin1Char('0'));
        LogDetail([&] {
            return QStringLiteral("Ranking ") + drawing + QStringLiteral(" of ") + DataDate.value(index) +
                   QStringLiteral(" to ") + molecule;
        });
        return molecule;
    });
}

// Sets the bounds in Pools. Ranking by distribution or temperature reads them, so this comes first
// whenever the range or the number of pools changes.
void SuggestionEngine::CalcPoolPoints(int low, int high, int pools)
{
    Trap("05F", [&] {
        LogDetail([&] { return QStringLiteral("CalcPoolPoints(%1,%2,%3)").arg(low).arg(high).arg(pools); });
        // The qualifier picks the free function; the bare name would find this class's own member.
        const QString description = Engine::CalcPoolPoints(low, high, pools, Pools);
        LogDetail([&] { return description; });
    });
}

// Builds the strategies that spread `count` numbers over the pools. On failure it returns false
// with the reason in Refusal, and analyse then gives up with an empty molecule.
bool SuggestionEngine::BuildCandidateArray(int pools, int count)
{
    return Trap("05C", [&] {
        LogDetail([&] { return QStringLiteral("BuildCandidateArray(%1,%2)").arg(pools).arg(count); });
        if (pools == 2 || pools == 3)
            LogNote(QStringLiteral("Building molecular matrix..."));
        else if (pools >= 4 && pools <= 7)
            LogNote(QStringLiteral("Building molecular matrix, please wait..."));
        // The stop token goes along so that a long build can be ended too.
        if (Candidates.BuildCandidateArray(pools, count, &m_stop))
            return true;
        // An empty matrix would silently give no suggestions: the run ends with the reason.
        Refusal = Candidates.errorString() + kEol + kEol + QStringLiteral("No suggestions were generated.");
        LogNote(Candidates.errorString());
        ALog(Refusal);
        return false;
    });
}

// Prepares the pools for the chosen pattern before any drawing is ranked. Parity and distribution
// get their members here and keep them through the ranking. Temperature gets only the bounds,
// because its members depend on the drawings and are written by rankDrawings.
void SuggestionEngine::formPools(const Pass &pass)
{
    const int k = SearchSectors;
    const QString sectors = QString::number(k);
    if (SearchPattern == 0) {
        CalcPoolPoints(pass.low, pass.high, k);
        ALog(pass.temperatureHeading + sectors + QStringLiteral(" SECTORS, SAMPLING SIZE OF ") +
             QString::number(ThermalSize) + QStringLiteral(".") + kEol);
        ALog(QStringLiteral("Pools are listed from COLD (Pool number 1) to HOT (Pool number ") + sectors +
             QStringLiteral(").") + kEol);
    } else if (SearchPattern == 1) {
        QVector<int> odd;
        QVector<int> even;
        for (int v = pass.low; v <= pass.high; ++v)
            (IsOdd(v) ? odd : even).append(v);
        PoolMember[1] = JoinNumbers(odd);
        PoolMember[2] = JoinNumbers(even);
        LogDetail([&] { return QStringLiteral("Odd Pool: ") + PoolMember[1]; });
        LogDetail([&] { return QStringLiteral("Even Pool: ") + PoolMember[2]; });
        ALog(pass.parityHeading + kEol);
        ALog(QStringLiteral("Pool 1 is Odd; Pool 2 is Even.") + kEol);
    } else {
        CalcPoolPoints(pass.low, pass.high, k);
        for (int p = 1; p <= k; ++p) {
            // Bounds that enclose nothing give a length of 0 and so an empty pool, not a negative
            // size.
            QVector<int> members(std::max(Pools.PoolMax[p] - Pools.PoolMin[p] + 1, 0));
            std::iota(members.begin(), members.end(), Pools.PoolMin[p]);
            PoolMember[p] = JoinNumbers(members);
        }
        ALog(pass.distributionHeading + sectors + QStringLiteral(" SECTORS.") + kEol);
    }
}

// Ranks the drawings from oldest to newest and puts each molecule at the front of Brain, so the
// newest comes first.
void SuggestionEngine::rankDrawings(const Pass &pass)
{
    const int n = NumberOfDrawings;
    int counter = 0;
    bool ranked = false;
    for (int i = 1; i <= n; ++i) {
        m_stop.checkpoint();
        const int T = ThermalSampleSize;
        // Temperature needs earlier drawings to measure. With a sample of 10, starting at T ranks
        // drawing 10 on the nine before it; starting at T + 1 ranks drawing 11 on a full ten. The
        // other patterns rank every drawing.
        if (SearchPattern != 0 || (pass.rankFromSample ? i >= T : i > T)) {
            Brain.prepend(Rank(Work.value(i), SearchPattern, SearchSectors, pass.low, pass.high, i));
            ranked = true;
        }
        if (++counter == 100) {
            counter = 0;
            // The product is taken in 64 bits, since a drawing number times 100 can exceed an int
            // in a very long history.
            SetProgress(int(qint64(i) * 100 / n));
            LogNote(pass.rankingMessage(i));
        }
    }
    // A history too short for one full sample ranks nothing; the pools then come from the
    // drawings there are, not from what an earlier pass left behind.
    if (SearchPattern == 0 && !ranked)
        writeTemperaturePools(temperatureOrder(n + 1, pass.count, pass.low, pass.high), pass.low,
                              SearchSectors);
}

// Runs one pass from matrix to molecule and leaves the sorted pool members in PoolMember for the
// caller to draw from. An empty result means the matrix could not be built or no strategy fits the
// pools; Refusal then holds the reason.
QString SuggestionEngine::analyse(const Pass &pass)
{
    const int k = SearchSectors;
    if (!BuildCandidateArray(k, pass.count))
        return {};
    LogNote(pass.prepping);
    // Must be set before the ranking, which takes its window length from this member and not from
    // the pass.
    ThermalSampleSize = pass.sample;
    LogDetail([&] { return pass.sampleLabel + QString::number(ThermalSampleSize); });
    if (pass.filterFirst > 0)
        PrepFilter(pass.filterFirst, pass.filterLast);
    // Comes before rankDrawings, which needs the bounds or members set here.
    formPools(pass);
    SetSlider(100);
    if (pass.emptyBrain)
        Brain.clear();
    rankDrawings(pass);
    GlobalModule::PROGBAR_VISIBLE = false;

    QString molecule =
        Trap("074", [&] { return GetBestMolecule(Brain, Candidates, k, AnalysisDepth, Deep13, m_stop); });
    if (pass.mustFitPools) {
        // Has to see the molecule before it is adjusted, because fitToPools works out the resizing
        // for itself; a molecule already resized would be resized twice in its check.
        molecule = fitToPools(molecule);
        if (!Refusal.isEmpty())
            return {};
    }
    if (pass.adjustToPlayed && NUMBERSDRAWN != NUMBERSPLAYED)
        molecule = Trap("05A", [&] { return Adjust(molecule, NUMBERSPLAYED); });

    // Pool members ascending; a pool without members stays empty.
    for (int p = 1; p <= k; ++p) {
        // Temperature pools were written from cold to hot, so they need sorting before they are
        // shown.
        QVector<int> members = ReadMembers(PoolMember[p]);
        std::sort(members.begin(), members.end());
        PoolMember[p] = JoinNumbers(members);
    }
    ALog(pass.membershipHeading);
    for (int p = 1; p <= k; ++p) {
        LogDetail([&] { return QStringLiteral("Pool membership of %1: ").arg(p) + PoolMember[p]; });
        ALog(QStringLiteral("   Pool %1: ").arg(p) + PoolMember[p]);
    }
    RevealAnalysis(molecule);
    return molecule;
}

// Returns the molecule itself when the pools can serve it, otherwise the best one they can serve,
// and an empty text with Refusal set when there is none. The result is not resized yet; the
// callers do that. If Pool 1 holds 4 numbers and the resized molecule takes 5 from it, that is a
// shortage and the search for another begins.
QString SuggestionEngine::fitToPools(const QString &molecule)
{
    const int k = std::min(SearchSectors, 7);
    std::vector<int> sizes;
    int total = 0;
    for (int p = 1; p <= k; ++p) {
        // Entry 0 is Pool 1. ReadMembers makes an empty pool count as 0 members, where ReadNumbers
        // would find one.
        sizes.push_back(int(ReadMembers(PoolMember[p]).size()));
        total += sizes.back();
    }
    // What generation takes from the pools: the molecule as resized for the numbers played
    // and, in a wheeled run, for the wheel's seed.
    const int needed = IsWheel ? W_Size : NUMBERSPLAYED;
    // Repeats the resizing that follows later, in the same order: first to the numbers played,
    // then to the wheel's size. If the steps there change, these must change with them, or the
    // check judges counts that are never drawn.
    const auto served = [&](const QString &m) {
        QString s = NUMBERSDRAWN != NUMBERSPLAYED ? Rescaled(m, NUMBERSPLAYED) : m;
        return IsWheel ? Rescaled(s, W_Size) : s;
    };
    const std::optional<PoolShortage> shortage = FirstShortage(served(molecule), sizes);
    if (!shortage)
        return molecule;

    const auto numbers = [](int n) {
        return n == 0
                   ? QStringLiteral("no numbers")
                   : QString::number(n) + (n == 1 ? QStringLiteral(" number") : QStringLiteral(" numbers"));
    };
    const QString wanted = QStringLiteral("The best-voted strategy takes ") + numbers(shortage->asked) +
                           QStringLiteral(" from Pool ") + QString::number(shortage->pool) +
                           QStringLiteral(", which holds ") + numbers(shortage->holds);
    // Each candidate is judged after the same resizing, so the one chosen also fits when it is
    // drawn.
    const QString other = BestServedMolecule(Brain, Candidates, [&](int i) {
        return !FirstShortage(served(Candidates.Candidate(i)), sizes).has_value();
    });
    if (!other.isEmpty()) {
        ALog(wanted + QStringLiteral("; the best strategy these pools can serve is used instead.") + kEol);
        LogDetail([&] { return QStringLiteral("Strategy fitted to the pools: ") + other; });
        return other;
    }

    QString solution;
    // The advice depends on what falls short. Pools holding 6 numbers for a need of 7 can't be
    // helped by another division, so the wheel or the range has to change; with enough numbers in
    // total, only their division into pools is in the way.
    if (total < needed && IsWheel)
        solution = QStringLiteral("choose a wheel of at most %1.").arg(numbers(total));
    else if (total < needed)
        solution =
            QStringLiteral("the numbers %1 to %2 are fewer than a suggestion takes; correct them or the "
                           "numbers played with Edit Lottery Settings.")
                .arg(MINPOOLNUMBER)
                .arg(MAXPOOLNUMBER);
    else
        solution = QStringLiteral("choose fewer sectors or another pool pattern") +
                   (IsWheel ? QStringLiteral(", or a wheel of fewer numbers.") : QStringLiteral("."));
    // Filling Refusal is what stops the run: analyse and CalcStandardNumbers both test it before
    // they go on.
    Refusal = wanted + QStringLiteral(", and no strategy fits the ") + QString::number(k) +
              QStringLiteral(" pools of this run: together they hold ") + numbers(total) +
              QStringLiteral(" for the ") + QString::number(needed) +
              (IsWheel ? QStringLiteral(" the wheel spreads") : QStringLiteral(" a suggestion takes")) +
              QStringLiteral(". SOLUTION: ") + solution + kEol + kEol +
              QStringLiteral("No suggestions were generated.");
    LogNote(wanted + QLatin1Char('.'));
    ALog(Refusal);
    return {};
}

// Makes the main suggestions from fields `first` to `last` and adds them to SUGGESTION_LIST,
// either by drawing from the pools or by filling a wheel.
void SuggestionEngine::CalcStandardNumbers(int first, int last)
{
    Trap("060", [&] {
        LogDetail([&] { return QStringLiteral("CalcStandardNumbers(%1,%2)").arg(first).arg(last); });
        FormatString = FormatMaskFor(MAXPOOLNUMBER);
        CopyToWork(first, last);
        const int n = last - first + 1;
        const int drawings = NumberOfDrawings;
        Pass pass;
        pass.low = MINPOOLNUMBER;
        pass.high = MAXPOOLNUMBER;
        pass.count = n;
        // With numbers up to 49, six per drawing and a thermal size of 10, the sample is 9 * 10 =
        // 90 drawings. A history of 60 cuts it to 60, and since this pass ranks from drawing T on,
        // drawing 60 is still ranked.
        pass.sample = std::min(ceilRatio(MAXPOOLNUMBER, n) * ThermalSize, drawings);
        pass.prepping = QStringLiteral("Prepping...");
        pass.filterFirst = first;
        pass.filterLast = last;
        pass.temperatureHeading = QStringLiteral("RESULTS FROM ANALYZING USING THE POOL TEMPERATURE, USING ");
        pass.parityHeading = QStringLiteral("RESULTS FROM ANALYZING USING PARITY");
        pass.distributionHeading = QStringLiteral("RESULTS FROM ANALYZING USING DISTRIBUTION, USING ");
        pass.rankFromSample = true;
        pass.rankingMessage = [drawings](int i) {
            return QStringLiteral("Ranking record ") + grouped(i) + QStringLiteral(" of ") +
                   grouped(drawings);
        };
        pass.emptyBrain = false;
        pass.adjustToPlayed = true;
        pass.mustFitPools = true;
        pass.membershipHeading = QStringLiteral("Here are the pool memberships: ");
        QString molecule = analyse(pass);
        // Without this exit an empty molecule would go on to the generator.
        if (!Refusal.isEmpty())
            return;

        if (IsWheel) {
            ALog(QStringLiteral("You selected the following wheel to use: \"") + RequestedSuggestions +
                 QStringLiteral("\", so the pools must be resized from ") + QString::number(NUMBERSPLAYED) +
                 QStringLiteral(" to ") + QString::number(W_Size) + QStringLiteral("."));
            // The second resizing: analyse has already brought the molecule to the numbers played,
            // and the wheel needs W_Size numbers in its seed.
            molecule = Trap("05A", [&] { return Adjust(molecule, W_Size); });
            RevealWheeledAnalysis(molecule);
            const QString seed = PopulateWheelSeed(molecule);
            // An empty seed means that the pools could not fill it; PopulateWheelSeed has already
            // told the user.
            if (!seed.isEmpty()) {
                ALog(QStringLiteral("Wheel seed: ") + seed);
                GenerateWheeledSuggestions(seed);
            }
        } else {
            GenerateSuggestions(molecule, NumberOfRequestedSuggestions);
        }
        // Entry 0 of Suggestions is a filler and is left out.
        SUGGESTION_LIST += Suggestions.mid(1);
    });
}

// Adds one bonus ball to each entry already in SUGGESTION_LIST, so it has an effect only after the
// main suggestions are there.
void SuggestionEngine::CalcBonusNumber(int field)
{
    // Back to the filler at index 0 alone, which keeps the first suggestion at index 1.
    Suggestions = QStringList{QString()};
    Candidates.clear();
    Trap("31D", [&] {
        LogDetail([&] { return QStringLiteral("CalcBonusNumber(%1)").arg(field); });
        // The bonus range has its own padding: a highest ball of 9 is written with one digit, one
        // of 26 with two. appendBonusParts reads this mask.
        FormatString = FormatMaskFor(MAXBONUSPOOLNUMBER1);
        CopyToWork(field, field);
        const int drawings = NumberOfDrawings;
        Pass pass;
        pass.low = MINBONUSPOOLNUMBER1;
        pass.high = MAXBONUSPOOLNUMBER1;
        pass.count = 1;
        // Not cut to the length of the history. When it is longer, no drawing is ranked by
        // temperature and rankDrawings forms the pools from the drawings there are.
        pass.sample = ceilRatio(MAXBONUSPOOLNUMBER1, NUMBERSDRAWN) * ThermalSize;
        pass.prepping = QStringLiteral("Prepping bonus number...");
        pass.sampleLabel = QStringLiteral("Sampling sample size: ");
        pass.temperatureHeading =
            QStringLiteral("RESULTS FROM ANALYZING BONUS NUMBER USING THE POOL TEMPERATURE, USING ");
        pass.parityHeading = QStringLiteral("RESULTS FROM ANALYZING BONUS NUMBER, USING PARITY");
        pass.distributionHeading =
            QStringLiteral("RESULTS FROM ANALYZING BONUS NUMBER, USING DISTRIBUTION, USING ");
        pass.rankingMessage = [drawings](int i) {
            return QStringLiteral("Ranking record for bonus number ") + grouped(i) + QStringLiteral(" of ") +
                   grouped(drawings);
        };
        pass.membershipHeading = QStringLiteral("Here are the pool memberships for the bonus number: ");
        appendBonusParts(analyse(pass), 1);
    });
}

// Handles two bonus balls drawn from one range. They are analysed together as a pair, which lets
// the strategy split them over two pools or take both from one.
void SuggestionEngine::CalcUniqueBonusLotto(int first, int second)
{
    Suggestions = QStringList{QString()};
    Candidates.clear();
    Trap("061", [&] {
        LogDetail([&] { return QStringLiteral("CalcUniqueBonusLotto(%1,%2)").arg(first).arg(second); });
        FormatString = FormatMaskFor(MAXBONUSPOOLNUMBER1);
        CopyToWork(first, second);
        const int drawings = NumberOfDrawings;
        Pass pass;
        pass.low = MINBONUSPOOLNUMBER1;
        pass.high = MAXBONUSPOOLNUMBER1;
        pass.count = 2;
        pass.sample = ceilRatio(MAXBONUSPOOLNUMBER1, second) * ThermalSize;
        pass.prepping = QStringLiteral("Prepping...");
        pass.sampleLabel = QStringLiteral("Sampling sample size: ");
        pass.filterFirst = first;
        pass.filterLast = second;
        pass.temperatureHeading =
            QStringLiteral("RESULTS FROM ANALYZING BONUS NUMBERS USING THE POOL TEMPERATURE, USING ");
        pass.parityHeading = QStringLiteral("RESULTS FROM ANALYZING BONUS NUMBERS, USING PARITY");
        pass.distributionHeading =
            QStringLiteral("RESULTS FROM ANALYZING BONUS NUMBERS, USING DISTRIBUTION, USING ");
        pass.rankingMessage = [drawings](int i) {
            return QStringLiteral("Ranking record for bonus numbers ") + grouped(i) + QStringLiteral(" of ") +
                   grouped(drawings);
        };
        pass.membershipHeading = QStringLiteral("Here are the pool memberships for the bonus numbers: ");
        appendBonusParts(analyse(pass), 2);
    });
}

// Draws the balls afresh for every suggestion and writes them behind its numbers, as " BB:07" for
// one ball or " B1:07 B2:12" for two.
void SuggestionEngine::appendBonusParts(const QString &molecule, int numbers)
{
    for (int i = 1; i < SUGGESTION_LIST.size(); ++i) {
        m_stop.checkpoint();
        QVector<int> chosen;
        for (int p = 1; p <= SearchSectors; ++p) {
            const int c = pair(molecule, p);
            if (c <= 0)
                continue;
            QVector<int> members = ReadMembers(PoolMember[p]);
            Shuffle(members, m_random);
            // The shuffled front of the pool is a random choice without repeats. A count above 1
            // takes two, the most a suggestion can use here.
            chosen += members.mid(0, c == 1 ? 1 : 2);
        }
        // Without this shuffle B1 would come from the lower pool whenever the two balls come from
        // different pools.
        Shuffle(chosen, m_random);
        // A pool with fewer members than its count leaves a ball without a number; the
        // rest of the bonus range supplies it, so every ball is a real, distinct number.
        if (chosen.size() < numbers) {
            QVector<int> rest;
            for (int v = MINBONUSPOOLNUMBER1; v <= MAXBONUSPOOLNUMBER1; ++v) {
                if (!chosen.contains(v))
                    rest.append(v);
            }
            Shuffle(rest, m_random);
            chosen += rest.mid(0, numbers - chosen.size());
        }
        // The whole bonus range is smaller than the number of balls, so later suggestions would
        // fail in the same way. They stay without a bonus part.
        if (chosen.size() < numbers)
            return;
        if (numbers == 1) {
            SUGGESTION_LIST[i] += QStringLiteral(" BB:") + FormatNumber(chosen.at(0), FormatString);
        } else {
            SUGGESTION_LIST[i] += QStringLiteral(" B1:") + FormatNumber(chosen.at(0), FormatString) +
                                  QStringLiteral(" B2:") + FormatNumber(chosen.at(1), FormatString);
        }
    }
}

// Analyses one digit position as a drawing of a single number and returns the members of the pool
// the strategy chose, joined by "-".
QString SuggestionEngine::GetPickPool(int position)
{
    return Trap("075", [&] {
        Candidates.clear();
        Brain.clear();
        LogDetail([&] { return QStringLiteral("GetPickPool(%1)").arg(position); });
        FormatString = FormatMaskFor(MAXPOOLNUMBER);
        fillDigitWork(position);
        const QString place = QString::number(position);
        const int drawings = NumberOfDrawings;
        Pass pass;
        pass.low = MINPOOLNUMBER;
        pass.high = MAXPOOLNUMBER;
        pass.count = 1;
        // With 8 drawings and a thermal size of 10 the sample is 8. This pass ranks from T + 1 on,
        // so nothing is ranked by temperature and the pools come from all 8 drawings.
        pass.sample = std::min(ThermalSize, drawings);
        pass.prepping = QStringLiteral("Prepping pick number ") + place + QStringLiteral("...");
        pass.temperatureHeading = QStringLiteral("RESULTS FROM ANALYZING THE PICK NUMBER ") + place +
                                  QStringLiteral(", USING THE POOL TEMPERATURE, USING ");
        pass.parityHeading = QStringLiteral("RESULTS FROM ANALYZING THE PICK NUMBER ") + place +
                             QStringLiteral(", USING PARITY");
        pass.distributionHeading = QStringLiteral("RESULTS FROM ANALYZING THE PICK NUMBER ") + place +
                                   QStringLiteral(", USING DISTRIBUTION, USING ");
        pass.rankingMessage = [place, drawings](int i) {
            return QStringLiteral("Ranking record for the pick number ") + place + QStringLiteral(", ") +
                   grouped(i) + QStringLiteral(" of ") + grouped(drawings);
        };
        pass.membershipHeading = QStringLiteral("Here are the pool memberships for the pick number ") +
                                 place + QStringLiteral(":");
        const QString molecule = analyse(pass);
        for (int p = 1; p <= SearchSectors; ++p) {
            // For a single number, a molecule such as "000100" names Pool 2. If no pool has a
            // count of 1, the result is an empty text.
            if (pair(molecule, p) == 1) {
                LogDetail([&] { return QStringLiteral("GetPickPool = ") + PoolMember[p]; });
                return PoolMember[p];
            }
        }
        return QString();
    });
}
