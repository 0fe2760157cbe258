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
    if (n == 0)
        return s;

    std::vector<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    for (const int x : numbers) {
        s.sum += x;
        if (x % 2 != 0)
            ++s.odd;
    }
    s.low = sorted.front();
    s.high = sorted.back();

    const int middle = n / 2;
    s.median =
        n % 2 != 0 ? double(sorted[middle]) : (double(sorted[middle - 1]) + double(sorted[middle])) / 2.0;
    s.arithMean = float(double(s.sum) / double(n));

    // A 0 makes its reciprocal infinite, and so the harmonic mean 0.
    float reciprocals = 0;
    for (const int x : numbers)
        reciprocals = float(double(reciprocals) + 1.0 / double(x));
    s.harmMean = float(double(n) / double(reciprocals));

    int inner = 0; // the numbers without the smallest and the largest
    for (int k = 1; k <= n - 2; ++k)
        inner += sorted[k];
    if (n >= 3)
        s.truncMean = float(double(inner) / double(n - 2));
    if (n >= 2)
        s.winMean = float(double(inner + sorted[1] + sorted[n - 2]) / double(n));

    const float deviations = squaredDeviations(numbers, s.arithMean);
    if (n >= 2) {
        s.varSD = float(double(deviations) / double(n - 1));
        s.stdDev = float(std::sqrt(double(s.varSD)));
    }
    s.varPopSD = float(double(deviations) / double(n));
    s.popSD = float(std::sqrt(double(s.varPopSD)));

    double product = 1;
    for (const int x : numbers)
        product *= double(x);
    s.geoMean = std::pow(product, 1.0 / double(n));
    return s;
}

QStringList DrawingStatisticHeadings()
{
    return {QStringLiteral("Sum"),        QStringLiteral("High"),         QStringLiteral("Low"),
            QStringLiteral("Range"),      QStringLiteral("Odd"),          QStringLiteral("Median"),
            QStringLiteral("Arith Mean"), QStringLiteral("Harm Mean"),    QStringLiteral("Trunc Mean"),
            QStringLiteral("Win Mean"),   QStringLiteral("Std Dev"),      QStringLiteral("Var (SD)"),
            QStringLiteral("Pop (SD)"),   QStringLiteral("Var (Pop SD)"), QStringLiteral("Geo Mean")};
}

QStringList DrawingStatisticTexts(const DrawingStatistics &s, const QLocale &locale)
{
    const bool some = s.count > 0;
    const char *mean = "#.000";
    return {QString::number(s.sum),
            QString::number(s.high),
            QString::number(s.low),
            QString::number(s.high - s.low),
            QString::number(s.odd),
            some ? PictureText(s.median, "#.0", locale) : QString(),
            some ? PictureText(s.arithMean, mean, locale) : QString(),
            some ? PictureText(s.harmMean, mean, locale) : QString(),
            s.count >= 3 ? PictureText(s.truncMean, mean, locale) : QString(),
            s.count >= 2 ? PictureText(s.winMean, mean, locale) : QString(),
            s.count >= 2 ? PictureText(s.stdDev, mean, locale) : QString(),
            s.count >= 2 ? PictureText(s.varSD, mean, locale) : QString(),
            some ? PictureText(s.popSD, mean, locale) : QString(),
            some ? PictureText(s.varPopSD, mean, locale) : QString(),
            some ? PictureText(s.geoMean, mean, locale) : QString()};
}

QStringList DrawingRow(const QString &date, std::span<const int> numbers, const QLocale &locale)
{
    QStringList row;
    row.reserve(qsizetype(numbers.size()) + 16);
    row.append(date);
    for (const int x : numbers)
        row.append(QString::number(x));
    row.append(DrawingStatisticTexts(ComputeDrawingStatistics(numbers), locale));
    return row;
}
