/*
 * Decides whether a candidate suggestion passes the filters the user has switched on. PrepFilter
 * has to run first: it derives averages, deviations and number sets from the latest drawings and
 * leaves them in FILTER_VAR and FILTER_SETS. CheckFilters then puts each candidate through three
 * groups, limitation, rejection and assertion, each steered by its own bit mask. Within a group
 * the bits are tested from the lowest up, and the first test that fails settles the answer and is
 * logged.
 */
#include "core/ErrorReporting.h"
#include "engine/NumberClasses.h"
#include "engine/NumberList.h"
#include "engine/Progress.h"
#include "engine/SuggestionEngine.h"
#include "platform/NumberFormat.h"

#include <algorithm>

using GlobalModule::Trap;
using namespace Engine;

namespace {

// One row of the two tables below. A row's position is its meaning, the mask bit in one table and
// the index into F4USE, F4LO and F4HI in the other, so a row put in the middle would shift the
// choices after it.
struct Limitation
{
    Statistic statistic;
    const char *name;
};

// Bit i of the limitation mask, in the order the bits are tested.
const Limitation kLimitations[] = {
    {Statistic::ArithMean, "arithmetic mean"},
    {Statistic::GeoMean, "geometric mean"},
    {Statistic::HarmMean, "harmonic mean"},
    {Statistic::Median, "median"},
    {Statistic::PopSD, "population standard deviation"},
    {Statistic::Range, "range"},
    {Statistic::TruncMean, "truncated mean"},
    {Statistic::VarianceSD, "variance (standard deviation)"},
    {Statistic::VarianceSPD, "variance (standard population deviation)"},
    {Statistic::WinMean, "winsorized mean"},
};

// Statistic k of the calculation assertion.
const Limitation kCalculations[] = {
    {Statistic::ArithMean, "Arithmetic Mean"},
    {Statistic::GeoMean, "Geometric Mean"},
    {Statistic::HarmMean, "Harmonic Mean"},
    {Statistic::Median, "Median"},
    {Statistic::PopSD, "Population (SD)"},
    {Statistic::Range, "Range"},
    {Statistic::TruncMean, "Truncated Mean"},
    {Statistic::VarianceSD, "Variance (SD)"},
    {Statistic::VarianceSPD, "Variance (SPD)"},
    {Statistic::WinMean, "Winsorized Mean"},
    {Statistic::Sum, "Sum"},
};

// Used for log texts only; the filters compare the unrounded values.
QString precision()
{
    const QString &p = GlobalModule::settings.Precision;
    return p.isEmpty() ? QStringLiteral("#.0##") : p;
}

// Bits count from 0: a mask of 10 has bits 1 and 3 set.
bool bitSet(int mask, int bit)
{
    return (mask & (1 << bit)) != 0;
}

// The suggestion as the work list writes drawings, with the trace of its reduction.
QString reduceLogged(const QString &candidate)
{
    return Trap("15D", [&] {
        LogDetail([&] { return QStringLiteral("ReduceSugg(") + candidate + QLatin1Char(')'); });
        const QString reduced = ReduceSugg(candidate);
        LogDetail([&] { return QStringLiteral("ReduceSugg = ") + reduced; });
        return reduced;
    });
}

// One number outside the set is enough for false: 2, 4, 6 lie in the even set, 2, 4, 7 don't. An
// empty list of numbers gives true, and an empty set gives false for any number.
bool allIn(const QVector<int> &numbers, const QVector<int> &set)
{
    return std::all_of(numbers.begin(), numbers.end(), [&](int n) { return set.contains(n); });
}

} // namespace

// Only the length of the span from first to last counts: 1 to 5 keeps the first five numbers of
// each drawing, and a last below first keeps none.
void SuggestionEngine::PrepFilter(int first, int last)
{
    Trap("077", [&] {
        SetSlider(0);
        LogNote(QStringLiteral("Calculating filter fundamentals..."));
        // Reset before the work and filled as the last step, so a preparation that breaks off
        // leaves no sets from an earlier run.
        FILTER_SETS = FilterSets();
        // The most recent drawings first; never more than there are.
        const int rows = std::clamp(ThermalSampleSize, 0, NumberOfDrawings);
        const int count = std::max(last - first + 1, 0);
        QVector<QVector<int>> sample;
        // Walks back from the newest drawing, which has the highest index: with 100 drawings and 3
        // rows it reads 100, 99 and 98.
        for (int r = 1; r <= rows; ++r)
            sample.append(m_workNumbers.value(NumberOfDrawings - r + 1).mid(0, count));
        const Fundamentals fundamentals = PrepFilterSample(sample);
        FILTER_VAR = fundamentals.averages;
        // The log lines are built only when they will be written.
        if (DetailLogged()) {
            for (const QString &line : FundamentalsLog(sample, FILTER_VAR, precision()))
                GlobalModule::Log(line, true);
        }
        FILTER_SETS = fundamentals.sets;
    });
}

bool SuggestionEngine::CheckFilters(const QString &candidate)
{
    return Trap("062", [&] {
        // Stops at the first group that refuses, so the later groups neither run nor log.
        return CheckLimitationFilter(candidate) && CheckRejectionFilter(candidate) &&
               CheckAssertionFilter(candidate);
    });
}

// Each statistic must lie within its sample average plus or minus LimitationDeviation times its
// deviation. With average 25, deviation 4 and factor 1.5 the band is 19 to 31; 31 itself passes
// and 31.5 fails. A deviation of 0 lets only the average itself through.
bool SuggestionEngine::CheckLimitationFilter(const QString &set)
{
    return Trap("063", [&] {
        const QVector<int> numbers = ReadNumbers(set);
        const double k = LimitationDeviation;
        // The bound is the length of kLimitations and has to change with it.
        for (int bit = 0; bit < 10; ++bit) {
            if (!bitSet(LimitationFilters, bit))
                continue;
            const Limitation &test = kLimitations[bit];
            const double lower =
                FILTER_VAR.average(test.statistic) - FILTER_VAR.deviation(test.statistic) * k;
            const double upper =
                FILTER_VAR.average(test.statistic) + FILTER_VAR.deviation(test.statistic) * k;
            const double value = Calculate(test.statistic, numbers);
            if (value < lower || value > upper) {
                LogDetail([&] {
                    return QStringLiteral("'") + set + QStringLiteral("' fails '") +
                           QLatin1String(test.name) + QStringLiteral("' limitation filter (") +
                           Format(value, precision()) + QStringLiteral(" outside of ") +
                           Format(lower, precision()) + QStringLiteral(" to ") + Format(upper, precision()) +
                           QStringLiteral(").");
                });
                return false;
            }
        }
        return true;
    });
}

// Built on the first call and kept, as a search through the whole list for each candidate would be
// slow. Code that changes Work must clear m_workSetValid, or the old entries go on being matched.
const QSet<QString> &SuggestionEngine::workSet()
{
    if (!m_workSetValid) {
        // Entry 0 of Work is left out; the min keeps the start within bounds when Work is empty.
        m_workSet = QSet<QString>(Work.begin() + std::min<qsizetype>(1, Work.size()), Work.end());
        m_workSetValid = true;
    }
    return m_workSet;
}

bool SuggestionEngine::CheckRejectionFilter(const QString &candidate)
{
    return Trap("064", [&] {
        const QVector<int> numbers = ReadNumbers(candidate);
        const FilterSets &s = FILTER_SETS;
        // Answers the reason for a refusal, or nullptr when the test passes. It is called only for
        // bits that are set, so the set of prior drawings isn't built unless bit 0 asks for it.
        const auto refuses = [&](int bit) -> const char * {
            switch (bit) {
            case 0:
                return workSet().contains(reduceLogged(candidate)) ? "prior drawn numbers" : nullptr;
            case 1:
                // The three limits overlap: a count of 3 is refused by bits 1 and 2 but not by bit
                // 3, and bit 1 alone refuses whatever the other two would.
                return CountAdjacents(numbers) >= 2 ? "consecutive 2+" : nullptr;
            case 2:
                return CountAdjacents(numbers) >= 3 ? "consecutive 3+" : nullptr;
            case 3:
                return CountAdjacents(numbers) >= 4 ? "consecutive 4+" : nullptr;
            case 4:
                return allIn(numbers, s.HOTSET) ? "skewed hot" : nullptr;
            case 5:
                return allIn(numbers, s.MEDSET) ? "skewed medium" : nullptr;
            case 6:
                return allIn(numbers, s.COLDSET) ? "skewed cold" : nullptr;
            case 7:
                return allIn(numbers, s.EVENSET) ? "skewed even" : nullptr;
            case 8:
                return allIn(numbers, s.ODDSET) ? "skewed odd" : nullptr;
            case 9:
                return allIn(numbers, s.HIGHSET) ? "skewed high" : nullptr;
            case 10:
                return allIn(numbers, s.MIDSET) ? "skewed middle" : nullptr;
            case 11:
                return allIn(numbers, s.LOWSET) ? "skewed low" : nullptr;
            case 12:
                // One shared number is enough to refuse. Assertion bit 1 demands exactly one, so
                // with both switched on no candidate passes.
                return CountRepeats(numbers, ReadNumbers(LastDrawing)) >= 1
                           ? "contains repeat number from prior draw"
                           : nullptr;
            case 13:
                // CheckUserDef answers true for a candidate that may stay, hence the negation.
                return !CheckUserDef(candidate) ? "contains number from user defined rejection list"
                                                : nullptr;
            }
            return nullptr;
        };
        for (int bit = 0; bit <= 13; ++bit) {
            if (!bitSet(RejectionFilters, bit))
                continue;
            if (const char *reason = refuses(bit)) {
                LogNote(QStringLiteral("'") + candidate + QStringLiteral("' fails '") +
                        QLatin1String(reason) + QStringLiteral("' rejection filter."));
                return false;
            }
        }
        return true;
    });
}

// REJ is a comma-separated list: with "7,13" a candidate holding 13 gives false. An empty list
// refuses nothing.
bool SuggestionEngine::CheckUserDef(const QString &candidate)
{
    return Trap("3C0", [&] {
        if (REJ.isEmpty())
            return true;
        const QVector<int> numbers = ReadNumbers(candidate);
        const QStringList listed = REJ.split(QLatin1Char(','));
        for (const QString &field : listed) {
            if (numbers.contains(FieldValue(field)))
                return false;
        }
        return true;
    });
}

// Works the other way round from the rejections: each test names something the candidate must
// have. A reason left empty means the test was met.
bool SuggestionEngine::CheckAssertionFilter(const QString &candidate)
{
    return Trap("170", [&] {
        const QVector<int> numbers = ReadNumbers(candidate);
        for (int bit = 0; bit <= 6; ++bit) {
            if (!bitSet(AssertionFilters, bit))
                continue;
            QString reason;
            switch (bit) {
            case 0:
                // Exactly 2 is asked for, so a count of 3 fails as well as a count of 0; the tests
                // of bits 2 to 5 need only one fitting number.
                if (CountAdjacents(numbers) != 2)
                    reason = QStringLiteral("adjacent 2");
                break;
            case 1:
                if (CountRepeats(numbers, ReadNumbers(LastDrawing)) != 1)
                    reason = QStringLiteral("repeat 1");
                break;
            case 2:
                if (CountPrimes(numbers) == 0)
                    reason = QStringLiteral("prime 1");
                break;
            case 3:
                if (Count3Factors(numbers) == 0)
                    reason = QStringLiteral("factor of 3");
                break;
            case 4:
                if (CountTriangular(numbers) == 0)
                    reason = QStringLiteral("triangular 1+");
                break;
            case 5:
                if (CountUlam(numbers) == 0)
                    reason = QStringLiteral("ulam 1+");
                break;
            case 6: {
                // The answer is either "OK" or the text of the failure, which goes into the logged
                // reason.
                const QString answer = CountAssertionCalc(candidate);
                if (answer != QLatin1String("OK"))
                    reason = QStringLiteral("calculation filter (") + answer + QLatin1Char(')');
                break;
            }
            }
            if (!reason.isEmpty()) {
                LogNote(QStringLiteral("'") + candidate + QStringLiteral("' fails '") + reason +
                        QStringLiteral("' assertion filter."));
                return false;
            }
        }
        return true;
    });
}

QString SuggestionEngine::CountAssertionCalc(const QString &candidate)
{
    return Trap("18F", [&] {
        const QVector<int> numbers = ReadNumbers(candidate);
        for (int k = 0; k <= 10; ++k) {
            // The two ends may be given in either order: 120 and 80 mean 80 to 120, both included.
            const double low = std::min(F4LO[k], F4HI[k]);
            const double high = std::max(F4LO[k], F4HI[k]);
            // A range without width counts as not set, so equal ends switch the test off even when
            // F4USE is on.
            if (!F4USE[k] || !(high - low > 0))
                continue;
            const double value = Calculate(kCalculations[k].statistic, numbers);
            if (value < low || value > high)
                return QLatin1String(kCalculations[k].name) + QStringLiteral(": ") +
                       Format(value, u"###0.0##");
        }
        return QStringLiteral("OK");
    });
}
