/*
 * Turns the texts of a number set into sixteen measures and writes them as labelled lines or as
 * one TAB-joined row. Text fields pass through ReadNumbers into Calculate, which sorts them and
 * fills a Values; StatsText or CalcStats then formats that. A measure without value travels as an
 * empty optional and comes out as an empty text. Many intermediate results are rounded to float on
 * purpose-built steps, so changing a type or the order of the arithmetic can change the digits
 * shown.
 */
#include "main/NumberSetStatistics.h"

#include "core/ErrorReporting.h"
#include "engine/Statistics.h"
#include "main/DrawingValidation.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace NumberSetStatistics {

namespace {

// No lottery number has this many digits; the bound keeps the integer sum of a hand-edited
// row from overflowing.
constexpr int NumberBound = 9999999;

const QChar tab(u'\t');

// Plain number text: the shortest digits that read back as the same float or double.
template <typename T> QString plain(T value)
{
    // The longest double in fixed form, a tiny one with its leading zeros and sign, takes fewer
    // than 330 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the length has to come from result.ptr.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

template <typename T> QString plainOrEmpty(const std::optional<T> &value)
{
    return value ? plain(*value) : QString();
}

QString pictured(const std::optional<double> &value, const QString &picture)
{
    return value ? Format(*value, picture) : QString();
}

// Widening keeps the float's rounding: 0.6 held as a float becomes about 0.60000002, and it is the
// picture that rounds this away again.
std::optional<double> widened(const std::optional<float> &value)
{
    return value ? std::optional<double>(*value) : std::nullopt;
}

// The reciprocals summed in single precision, as the means of the pane are held. A 0 makes
// the sum infinite and the mean 0.
float harmonicMean(const QVector<int> &s)
{
    float reciprocals = 0;
    for (const int v : s) {
        if (v == 0)
            return 0.0f;
        // Each term is added in double and the sum rounded back to float. For 1, 2 and 4 the sum
        // is 1.75 and the mean 3 / 1.75, about 1.714.
        reciprocals = float(double(reciprocals) + 1.0 / v);
    }
    return float(s.size() / double(reciprocals));
}

// The squared deviations from the single-precision mean, each step rounded to float.
float squaredDeviations(const QVector<int> &s, float mean)
{
    float total = 0;
    for (const int v : s) {
        const float d = float(v - double(mean));
        const float square = float(double(d) * d);
        total = float(double(total) + square);
    }
    return total;
}

// Common path of both text forms: `k` is the lottery's count with bonus numbers included, and the
// fields behind the counted ones are left unread.
QString statsText(const Game &game, const QStringList &fields, int k, bool geoMeanAsFloat)
{
    const int count = CountedNumbers(k, game.GameType);
    return StatsText(Calculate(ReadNumbers(fields, count)), game.GameType, geoMeanAsFloat);
}

} // namespace

int CountedNumbers(int k, int gameType)
{
    // The floor of 0 keeps a small `k` from giving a negative count, which ReadNumbers would pass
    // to reserve().
    return std::max(k - DrawingValidation::BonusBoxes(gameType), 0);
}

QVector<int> ReadNumbers(const QStringList &fields, int count)
{
    QVector<int> numbers;
    numbers.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double value = i < fields.size() ? Val(fields.at(i)) : 0.0;
        // The clamp has to come before the cast, since converting a double outside the range of
        // int is undefined. The cast drops a fraction: 12.9 counts as 12.
        numbers.append(int(std::clamp(value, double(-NumberBound), double(NumberBound))));
    }
    return numbers;
}

Values Calculate(QVector<int> s)
{
    Values v;
    // `s` is the function's own copy, so the caller's order stays. High and low are read from the
    // ends, which makes the sort a precondition for them.
    std::sort(s.begin(), s.end());
    const int n = int(s.size());
    v.count = n;
    // The steps below divide by n and read the first and last number, so an empty set must leave
    // here. Its integers stay 0, and count 0 tells the formatters to show them empty.
    if (n == 0)
        return v;

    // 0 counts as even, and so does a negative even number. For 1, 5, 12, 33, 40 two of five are
    // even: shares 0.4 and 0.6.
    const auto even = std::count_if(s.begin(), s.end(), [](int x) { return x % 2 == 0; });
    v.evenShare = float(double(even) / n);
    v.oddShare = float(double(n - even) / n);
    // With numbers held to NumberBound by ReadNumbers, an int has room for the sum of 214 of them.
    v.sum = int(Engine::F_CalcSum(s));
    v.high = s.last();
    v.low = s.first();
    v.range = v.high - v.low;
    v.median = float(Engine::F_CalcMedian(s));
    v.mean = float(Engine::F_CalcArithMean(s));
    v.geoMean = Engine::F_CalcGeoMean(s);
    v.harmMean = harmonicMean(s);
    // Without an inner number there is nothing to average once the ends are dropped.
    if (n >= 3)
        v.truncMean = float(Engine::F_CalcTruncMean(s));
    v.winMean = float(Engine::F_CalcWinMean(s));

    // Needs v.mean set above. For 1, 2, 6 the mean is 3 and q is 4 + 1 + 9 = 14, so the sample
    // variance is 14 / 2 = 7 and the population variance 14 / 3, about 4.667.
    const float q = squaredDeviations(s, *v.mean);
    // One number would divide by zero here; its population variance and deviation below are still
    // defined, and are 0.
    if (n >= 2) {
        v.varianceSD = float(double(q) / (n - 1));
        // The root is taken from the variance already rounded to float, not from q, so the two
        // shown values agree with each other.
        v.stdDev = std::sqrt(double(*v.varianceSD));
    }
    v.varianceSPD = float(double(q) / n);
    v.popSD = std::sqrt(double(*v.varianceSPD));
    return v;
}

QString StatsText(const Values &v, int gameType, bool geoMeanAsFloat)
{
    const QString precision = GlobalModule::settings.Precision;
    const QString share = QStringLiteral("#.0#%");
    std::optional<double> geoMean = v.geoMean;
    // The value goes back into a double but keeps only float precision, which shows once the
    // picture asks for more than about seven digits.
    if (geoMean && geoMeanAsFloat)
        geoMean = double(float(*geoMean));
    const bool empty = v.count == 0;
    // The integers are no optionals, so the count decides: a real sum of 0 is shown as "0", that
    // of an empty set as nothing.
    const auto integer = [empty](int value) { return empty ? QString() : QString::number(value); };

    QString text;
    const auto line = [&text](const char *label, const QString &value) {
        text += QLatin1String(label) + value + QLatin1Char('\n');
    };
    // The shares go to the picture as fractions, such as 0.4; CalcStats multiplies by 100 itself
    // instead.
    line("% Even: ", pictured(widened(v.evenShare), share));
    line("% Odd: ", pictured(widened(v.oddShare), share));
    line("Sum: ", integer(v.sum));
    line("High (Max): ", integer(v.high));
    line("Low (Min): ", integer(v.low));
    line("Range (Spread): ", integer(v.range));
    line("Median: ", pictured(widened(v.median), precision));
    line("Arithmetic Mean (Average): ", pictured(widened(v.mean), precision));
    line("Geometric Mean: ", pictured(geoMean, precision));
    line("Harmonic Mean (Subcontrary): ", pictured(widened(v.harmMean), precision));
    line("Truncated Mean: ", pictured(widened(v.truncMean), precision));
    if (gameType != 16)
        line("Winsorized Mean: ", pictured(widened(v.winMean), precision));
    line("Standard Deviation: ", pictured(v.stdDev, precision));
    line("Variance (Standard Deviation): ", pictured(widened(v.varianceSD), precision));
    line("Population Standard Deviation: ", pictured(v.popSD, precision));
    line("Variance (Standard Population Deviation): ", pictured(widened(v.varianceSPD), precision));
    return text;
}

QString ShowStatsText(const Game &game, const QStringList &boxes)
{
    // Text from StatsText holds at least its labels and so is never null, which lets the caller
    // tell the null fallback from a result.
    return GlobalModule::Trap(
        "2CA", [&] { return statsText(game, boxes, game.GameNumbersDrawn, true); }, QString());
}

QString SuggestionStatsText(const Game &game, const QString &suggestion)
{
    // For "01-05-12-33-40 BB:07" the split gives five fields, the last "40 BB:07", read as 40.
    // With six numbers played and type 1, five count, so the bonus number stays out.
    return GlobalModule::Trap(
        "211",
        [&] { return statsText(game, suggestion.split(QLatin1Char('-')), game.GameNumbersPlayed, false); },
        QString());
}

QString CalcStats(const Game &game, const QString &line)
{
    return GlobalModule::Trap(
        "3C9",
        [&] {
            // The TAB after the last number makes split() add an empty field at the end. Only the
            // first `count` fields are read, so neither it nor the bonus numbers before it enter
            // the measures.
            const int count = CountedNumbers(game.GameNumbersPlayed, game.GameType);
            const Values v = Calculate(ReadNumbers(line.split(tab), count));
            const auto percent = [](const std::optional<float> &share) {
                // The product is rounded to float before printing: a share of 0.4 gives 40.0000006
                // in double, which would print all its digits, but exactly 40 as a float.
                return share ? plain(float(100.0 * double(*share))) : QString();
            };
            const auto integer = [&v](int value) {
                return v.count == 0 ? QString() : QString::number(value);
            };
            // The order must match CalcStatsHeadings. A measure without value, or one that does
            // not apply, still takes its field, so the later columns do not shift.
            const QStringList fields{
                percent(v.evenShare),
                percent(v.oddShare),
                integer(v.sum),
                integer(v.high),
                integer(v.low),
                integer(v.range),
                plainOrEmpty(v.median),
                plainOrEmpty(v.mean),
                plainOrEmpty(v.geoMean),
                plainOrEmpty(v.harmMean),
                plainOrEmpty(v.truncMean),
                game.GameType > 15 ? QStringLiteral("N/A") : plainOrEmpty(v.winMean),
                plainOrEmpty(v.stdDev),
                plainOrEmpty(v.varianceSD),
                plainOrEmpty(v.popSD),
                plainOrEmpty(v.varianceSPD),
            };
            return fields.join(tab);
        },
        QString());
}

QStringList CalcStatsHeadings()
{
    return {QStringLiteral("% Even"),
            QStringLiteral("% Odd"),
            QStringLiteral("Sum"),
            QStringLiteral("High"),
            QStringLiteral("Low"),
            QStringLiteral("Range"),
            QStringLiteral("Median"),
            QStringLiteral("Average"),
            QStringLiteral("Geometric Mean"),
            QStringLiteral("Harmonic Mean"),
            QStringLiteral("Truncated Mean"),
            QStringLiteral("Winsorized Mean"),
            QStringLiteral("Standard Deviation"),
            QStringLiteral("Variance (Standard Deviation)"),
            QStringLiteral("Population (Standard Deviation)"),
            QStringLiteral("Variance (Standard Population Deviation)")};
}

} // namespace NumberSetStatistics
