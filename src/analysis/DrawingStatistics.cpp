/*
 * Computes the statistics of a single drawing and lays them out as list cells. DrawingRow puts the
 * date and the numbers first, then appends what DrawingStatisticCells makes of the result of
 * ComputeDrawingStatistics. Cells are matched to headings by position alone, so the order in
 * DrawingStatisticHeadings and in DrawingStatisticCells must agree. PictureText is the common
 * formatter, also used by the other summaries, and gives an empty text for results that are not
 * finite.
 */
#include "analysis/DrawingStatistics.h"

#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

QString PictureText(double value, const char *picture, const QLocale &locale)
{
    if (!std::isfinite(value))
        return {};
    return Format(value, QString::fromLatin1(picture), locale);
}

namespace {

// Sum of (x - mean)² with each difference, each square and the running total held in single
// precision.
float squaredDeviations(std::span<const int> numbers, float mean)
{
    float total = 0;
    for (const int x : numbers) {
        const float difference = float(double(x) - double(mean));
        const float square = float(double(difference) * double(difference));
        total = float(double(total) + double(square));
    }
    return total;
}

} // namespace

DrawingStatistics ComputeDrawingStatistics(std::span<const int> numbers)
{
    DrawingStatistics s;
    const int n = int(numbers.size());
    s.count = n;
    // Leaves before the first and last sorted elements are read and before anything is divided by
    // the count.
    if (n == 0)
        return s;

    std::vector<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    for (const int x : numbers) {
        s.sum += x;
        // Comparing with 0 also catches negative odd numbers, whose remainder is -1.
        if (x % 2 != 0)
            ++s.odd;
    }
    s.low = sorted.front();
    s.high = sorted.back();

    const int middle = n / 2;
    // For 3, 17, 22, 40 the middle is 2, so positions 1 and 2 give (17 + 22) / 2 = 19.5.
    s.median =
        n % 2 != 0 ? double(sorted[middle]) : (double(sorted[middle - 1]) + double(sorted[middle])) / 2.0;
    s.arithMean = float(double(s.sum) / double(n));

    // A 0 makes its reciprocal infinite, and so the harmonic mean 0.
    float reciprocals = 0;
    for (const int x : numbers)
        reciprocals = float(double(reciprocals) + 1.0 / double(x));
    s.harmMean = float(double(n) / double(reciprocals));

    int inner = 0; // the numbers without the smallest and the largest
    // Runs over sorted positions 1 to n - 2, and so not at all for one or two numbers, where inner
    // stays 0.
    for (int k = 1; k <= n - 2; ++k)
        inner += sorted[k];
    if (n >= 3)
        s.truncMean = float(double(inner) / double(n - 2));
    // The smallest number is replaced by its neighbour and so is the largest: 3, 17, 22, 40 gives
    // (39 + 17 + 22) / 4 = 19.5. With two numbers the neighbours are each other, which leaves the
    // plain mean.
    if (n >= 2)
        s.winMean = float(double(inner + sorted[1] + sorted[n - 2]) / double(n));

    // Needs arithMean to be set already and uses its narrowed value.
    const float deviations = squaredDeviations(numbers, s.arithMean);
    // One number would divide by n - 1 = 0, so the sample figures keep their 0 and are shown as
    // empty cells.
    if (n >= 2) {
        s.varSD = float(double(deviations) / double(n - 1));
        s.stdDev = float(std::sqrt(double(s.varSD)));
    }
    s.varPopSD = float(double(deviations) / double(n));
    s.popSD = float(std::sqrt(double(s.varPopSD)));

    // Multiplying in double avoids integer overflow. For 2, 4 and 8 the product 64 has the cube
    // root 4, and a single 0 makes the result 0.
    double product = 1;
    for (const int x : numbers)
        product *= double(x);
    s.geoMean = std::pow(product, 1.0 / double(n));
    return s;
}

QStringList DrawingStatisticHeadings()
{
    // "Geo Mean" has to stay last, because the column summary drops the final entry.
    return {QStringLiteral("Sum"),        QStringLiteral("High"),         QStringLiteral("Low"),
            QStringLiteral("Range"),      QStringLiteral("Odd"),          QStringLiteral("Median"),
            QStringLiteral("Arith Mean"), QStringLiteral("Harm Mean"),    QStringLiteral("Trunc Mean"),
            QStringLiteral("Win Mean"),   QStringLiteral("Std Dev"),      QStringLiteral("Var (SD)"),
            QStringLiteral("Pop (SD)"),   QStringLiteral("Var (Pop SD)"), QStringLiteral("Geo Mean")};
}

CellRow DrawingStatisticCells(const DrawingStatistics &s, const QLocale &locale)
{
    const bool some = s.count > 0;
    const char *mean = "#.000";
    CellRow cells;
    // These five are added even for an empty drawing, from the zeros of the default statistics.
    for (const int whole : {s.sum, s.high, s.low, s.high - s.low, s.odd})
        cells.addWhole(whole);
    // A statistic that is not shown still adds an empty cell, so the ones after it stay under
    // their headings.
    const auto add = [&](bool shown, double value, const char *picture) {
        if (shown)
            cells.addPicture(value, picture, locale);
        else
            cells.addText(QString());
    };
    add(some, s.median, "#.0");
    add(some, s.arithMean, mean);
    add(some, s.harmMean, mean);
    add(s.count >= 3, s.truncMean, mean);
    add(s.count >= 2, s.winMean, mean);
    add(s.count >= 2, s.stdDev, mean);
    add(s.count >= 2, s.varSD, mean);
    add(some, s.popSD, mean);
    add(some, s.varPopSD, mean);
    add(some, s.geoMean, mean);
    return cells;
}

CellRow DrawingRow(const QString &date, std::span<const int> numbers, const QLocale &locale)
{
    CellRow row;
    // Sixteen is the date plus the fifteen statistic cells.
    row.texts.reserve(qsizetype(numbers.size()) + 16);
    row.numbers.reserve(qsizetype(numbers.size()) + 16);
    row.addText(date);
    for (const int x : numbers)
        row.addWhole(x);
    row.append(DrawingStatisticCells(ComputeDrawingStatistics(numbers), locale));
    return row;
}
