/*
 * Turns one column of values into a row of summary cells, writing a statistic as text first and
 * then reading its number back from that text. Row drives the work: it calls the calculators in
 * the order of Headings and derives range and mean from cells already written, so total, high and
 * low have to come first. The calculators narrow their running totals to single precision after
 * each addition, which makes the last digits depend on the order of adding. No state is kept
 * between calls, but the locale that writes the cells must also read them.
 */
#include "analysis/ColumnSummary.h"

#include "analysis/DrawingStatistics.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace ColumnSummary {

namespace {

constexpr const char *Picture = "#,###,###.000";

// Works on a narrowed copy, so the caller's order survives and the order statistics compare the
// same single-precision values that they later add.
std::vector<float> sortedSingles(std::span<const double> values)
{
    std::vector<float> sorted;
    sorted.reserve(values.size());
    for (const double x : values)
        sorted.push_back(float(x));
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

float singleTotal(std::span<const double> values)
{
    // Each sum is formed in double and then narrowed. Beyond 16,777,216 a float no longer holds
    // every whole number: adding 1 to that total leaves it unchanged.
    float total = 0;
    for (const double x : values)
        total = float(double(total) + x);
    return total;
}

// Sum of squared deviations from the mean of `values`, each step in single precision.
float squaredDeviations(std::span<const double> values)
{
    // The mean is itself narrowed before the differences are taken. For 2, 4 and 6 it is 4, and
    // the squares 4, 0 and 4 add up to 8.
    const float mean = float(double(singleTotal(values)) / double(values.size()));
    float total = 0;
    for (const double x : values) {
        const float difference = float(x - double(mean));
        total = float(double(total) + double(float(double(difference) * double(difference))));
    }
    return total;
}

// Q divided by `divisor`, held in single precision; nothing when no value takes part.
std::optional<float> deviationQuotient(std::span<const double> values, qsizetype divisor)
{
    // A divisor of 0 arises for the sample figures of a single value, which then stay empty, while
    // the population figures of the same value come out as zero.
    if (values.empty() || divisor <= 0)
        return std::nullopt;
    return float(double(squaredDeviations(values)) / double(divisor));
}

QString root(std::optional<float> quotient, const QLocale &locale)
{
    // The root is taken from the already narrowed quotient, so deviation and variance cells rest
    // on the same number. No quotient gives an empty text, not a zero.
    return quotient ? PictureText(std::sqrt(double(*quotient)), Picture, locale) : QString();
}

QString plain(std::optional<float> quotient, const QLocale &locale)
{
    return quotient ? PictureText(double(*quotient), Picture, locale) : QString();
}

} // namespace

QStringList RowNames()
{
    // The names follow DrawingStatisticHeadings without its last entry, so name i belongs to
    // statistic i. Reordering one list alone would mislabel the rows.
    return {QStringLiteral("Sum"),
            QStringLiteral("High"),
            QStringLiteral("Low"),
            QStringLiteral("Range"),
            QStringLiteral("Odd"),
            QStringLiteral("Median"),
            QStringLiteral("Arithmetic Mean"),
            QStringLiteral("Harmonic Mean"),
            QStringLiteral("Truncated Mean"),
            QStringLiteral("Winsorized Mean"),
            QStringLiteral("Standard Deviation"),
            QStringLiteral("Variance (Standard Deviation)"),
            QStringLiteral("Population (Standard Deviation)"),
            QStringLiteral("Variance (Standard Population Deviation)")};
}

QStringList Headings()
{
    // A statistic is headed as in the per-drawing list; "Geo Mean", the last, is not summarised.
    const QStringList statistics = DrawingStatisticHeadings();
    // Dropping the last heading relies on "Geo Mean" standing at the end of that list; "Value"
    // then heads the column of row names.
    return QStringList{QStringLiteral("Value")} + statistics.first(statistics.size() - 1);
}

QString CalculateSum(std::span<const double> values, const QLocale &locale)
{
    return PictureText(singleTotal(values), Picture, locale);
}

QString CalcHigh(std::span<const double> values, const QLocale &locale)
{
    float high = -1;
    for (const double x : values)
        if (float(x) > high)
            high = float(x);
    return PictureText(high, Picture, locale);
}

QString CalcLow(std::span<const double> values, const QLocale &locale)
{
    if (values.empty())
        return {};
    float low = std::numeric_limits<float>::infinity();
    for (const double x : values)
        low = std::min(low, float(x));
    return PictureText(low, Picture, locale);
}

QString CalcOdd(std::span<const double> values, const QLocale &locale)
{
    int odd = 0;
    // The test is against 0 and not 1 because the remainder of a negative odd number is -1 in C++.
    for (const double x : values)
        if (SaturatedInt(x) % 2 != 0)
            ++odd;
    // A count of thousands groups them as every other cell of the row does.
    return PictureText(odd, "#,###,##0", locale);
}

QString CalcMedian(std::span<const double> values, const QLocale &locale)
{
    if (values.empty())
        return {};
    const std::vector<float> s = sortedSingles(values);
    const size_t n = s.size();
    // With an even count the two middle values are added, narrowed and then halved: 1, 2, 4, 7
    // takes positions 1 and 2 and gives 3.00.
    const float median =
        n % 2 != 0 ? s[n / 2] : float(double(float(double(s[n / 2 - 1]) + double(s[n / 2]))) / 2.0);
    return PictureText(median, "#,###,###.00", locale);
}

QString CalcHarmMean(std::span<const double> values, const QLocale &locale)
{
    if (values.empty())
        return {};
    // A value of 0 makes the total of reciprocals infinite and the result 0. Reciprocals that
    // cancel out, as for 2 and -2, make the division infinite, which PictureText turns into an
    // empty text.
    float reciprocals = 0;
    for (const double x : values)
        reciprocals = float(double(reciprocals) + 1.0 / double(float(x)));
    return PictureText(double(values.size()) / double(reciprocals), Picture, locale);
}

QString CalcTruncMean(std::span<const double> values, const QLocale &locale)
{
    if (values.size() < 3)
        return {};
    const std::vector<float> s = sortedSingles(values);
    float total = 0;
    // Exactly one value is left out at each end, even when the extremes occur several times: 2, 2,
    // 5, 9 keeps 2 and 5. Writing the bound as i + 1 < size avoids an unsigned subtraction.
    for (size_t i = 1; i + 1 < s.size(); ++i)
        total = float(double(total) + double(s[i]));
    return PictureText(double(total) / double(s.size() - 2), Picture, locale);
}

QString CalcWinMean(std::span<const double> values, const QLocale &locale)
{
    if (values.size() < 2)
        return {};
    std::vector<float> s = sortedSingles(values);
    const size_t n = s.size();
    // Both replacements are read before either is written. With two values the neighbours are the
    // ends themselves, so writing the first at once would destroy the second; this way they swap
    // places and the total stays the same.
    const float second = s[1];
    const float secondLast = s[n - 2];
    s.front() = second;
    s.back() = secondLast;
    float total = 0;
    for (const float x : s)
        total = float(double(total) + double(x));
    return PictureText(double(total) / double(n), Picture, locale);
}

// The sample deviation and variance of all values (S over N - 1) and the population ones
// (S over N).
QString CalculateSD(std::span<const double> values, const QLocale &locale)
{
    // The size is made signed before 1 is subtracted, so an empty column gives -1, which
    // deviationQuotient rejects, instead of a huge unsigned number. For 2, 4 and 6 the result is
    // the root of 8 / 2, or 2.000.
    return root(deviationQuotient(values, qsizetype(values.size()) - 1), locale);
}

QString CalcVarSD(std::span<const double> values, const QLocale &locale)
{
    return plain(deviationQuotient(values, qsizetype(values.size()) - 1), locale);
}

QString CalcPopSD(std::span<const double> values, const QLocale &locale)
{
    return root(deviationQuotient(values, qsizetype(values.size())), locale);
}

QString CalcPopVarSD(std::span<const double> values, const QLocale &locale)
{
    // Dividing by the full count gives 8 / 3, shown as 2.667, for 2, 4 and 6.
    return plain(deviationQuotient(values, qsizetype(values.size())), locale);
}

double CellNumber(const QString &text, const QLocale &locale)
{
    return CDbl(text, nullptr, locale);
}

CellRow Row(const QString &name, std::span<const double> values, const QLocale &locale)
{
    QStringList row;
    row.reserve(15);
    row << name << CalculateSum(values, locale) << CalcHigh(values, locale) << CalcLow(values, locale);
    const QString &high = row.at(2);
    const QString &low = row.at(3);
    // Subtracting the texts keeps the row consistent for someone checking it by hand: 2.0006 and
    // 1.0004 show as 2.001 and 1.000, so the range is 1.001, not the 1.000 that the raw values
    // would give. An empty low cell means there were no values, and the -1 in the high cell must
    // not yield a range.
    row << (low.isEmpty() ? QString()
                          : PictureText(CellNumber(high, locale) - CellNumber(low, locale), Picture, locale));
    row << CalcOdd(values, locale) << CalcMedian(values, locale);
    // Position 1 is the total cell. The check for no values also prevents a division by zero.
    row << (values.empty()
                ? QString()
                : PictureText(CellNumber(row.at(1), locale) / double(values.size()), Picture, locale));
    row << CalcHarmMean(values, locale) << CalcTruncMean(values, locale) << CalcWinMean(values, locale)
        << CalculateSD(values, locale) << CalcVarSD(values, locale) << CalcPopSD(values, locale)
        << CalcPopVarSD(values, locale);
    // Each statistic holds the number its text shows, read in the locale that wrote it, as
    // range and mean are.
    CellRow cells;
    cells.addText(name);
    // Starts after the name, which was added as plain text and must not be read as a number even
    // if it looks like one.
    for (qsizetype column = 1; column < row.size(); ++column) {
        bool ok = false;
        const double number = CDbl(row.at(column), &ok, locale);
        cells.texts.append(row.at(column));
        // Texts and numbers receive one entry each per column, so an index means the same cell in
        // both. An empty text gets no number whatever CDbl reports.
        cells.numbers.append(ok && !row.at(column).isEmpty() ? std::optional<double>(number) : std::nullopt);
    }
    return cells;
}

} // namespace ColumnSummary
