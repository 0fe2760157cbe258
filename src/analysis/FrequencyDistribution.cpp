/*
 * Counts how often each number of a range was drawn and summarises those counts, and separately
 * counts drawings by weekday. Tally fills a list in which position stands for the number, Rows
 * turns that list into table lines, and SummaryValues treats the counts themselves as the data to
 * summarise. SummaryNames and SummaryValues are paired by position, as are DayNames and the
 * weekday lists. WeekdayTally feeds WeekdayShares in the same way.
 */
#include "analysis/FrequencyDistribution.h"

#include "analysis/DrawingStatistics.h"
#include "core/Dates.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <optional>

namespace FrequencyDistribution {

void Tally(std::span<const int> numbers, int firstNumber, QList<int> &counts)
{
    for (const int x : numbers) {
        // The subtraction is done in 64 bits so that extreme values cannot overflow. With
        // firstNumber 1, a drawn 7 raises position 6; numbers outside the list are passed over.
        // Existing counts are added to, so calls for successive drawings accumulate.
        const qint64 at = qint64(x) - firstNumber;
        if (at >= 0 && at < counts.size())
            ++counts[at];
    }
}

QList<QStringList> Rows(int firstNumber, const QList<int> &counts)
{
    qint64 total = 0;
    for (const int count : counts)
        total += count;
    QList<QStringList> rows;
    rows.reserve(counts.size());
    for (int i = 0; i < counts.size(); ++i) {
        // A count of 3 out of 12 gives 25.0. Without drawings the share is set to 0 to avoid
        // dividing by zero.
        const double share = total > 0 ? double(counts.at(i)) / double(total) * 100.0 : 0.0;
        rows.append({QString::number(qint64(firstNumber) + i), QString::number(counts.at(i)),
                     PictureText(share, "#.0")});
    }
    return rows;
}

QStringList SummaryNames()
{
    // Unlike the column summary, this list has no odd count and includes the geometric mean. The
    // order must match the list SummaryValues returns.
    return {QStringLiteral("Sum"),
            QStringLiteral("High"),
            QStringLiteral("Low"),
            QStringLiteral("Range"),
            QStringLiteral("Median"),
            QStringLiteral("Arithmetic Mean"),
            QStringLiteral("Geometric Mean"),
            QStringLiteral("Harmonic Mean"),
            QStringLiteral("Truncated Mean"),
            QStringLiteral("Winsorized Mean"),
            QStringLiteral("Standard Deviation"),
            QStringLiteral("Variance (Standard Deviation)"),
            QStringLiteral("Population (Standard Deviation)"),
            QStringLiteral("Variance (Standard Population Deviation)")};
}

QStringList SummaryValues(QList<int> counts)
{
    // Sorting destroys the link between position and drawn number, which is harmless only because
    // counts is passed by value and the caller's list keeps its order.
    std::sort(counts.begin(), counts.end());
    const qsizetype n = counts.size();
    // Fourteen empty texts, one for each summary name, keep the table's shape when there is
    // nothing to summarise.
    if (n == 0)
        return QStringList(14);
    const char *decimals = "###,###.000";
    qint64 total = 0;
    for (const int c : counts)
        total += c;
    const float mean = float(double(total) / double(n));
    float squares = 0;
    float reciprocals = 0;
    double product = 1;
    for (const int c : counts) {
        const float difference = float(double(c) - double(mean));
        squares = float(double(squares) + double(float(double(difference) * double(difference))));
        // A number never drawn has count 0, which makes the reciprocals infinite and the product
        // 0, so both the harmonic and the geometric mean come out as 0.
        reciprocals = float(double(reciprocals) + 1.0 / double(c));
        product *= double(c);
    }
    // The sample variance (over N - 1, none for one count) and the population variance (over N).
    const std::optional<float> variance =
        n > 1 ? std::optional<float>(float(double(squares) / double(n - 1))) : std::nullopt;
    const float populationVariance = float(double(squares) / double(n));
    const int low = counts.first();
    const int high = counts.last();
    // An odd count of entries gives a whole number as median, an even one the mean of the middle
    // two with three decimals: 1, 2, 4, 7 gives 3.000.
    const QString median =
        n % 2 != 0 ? PictureText(counts.at((n - 1) / 2), "###,###")
                   : PictureText((double(counts.at(n / 2 - 1)) + counts.at(n / 2)) / 2.0, decimals);
    // Takes one lowest and one highest count off the total: 2, 5, 5, 9 gives (21 - 2 - 9) / 2 =
    // 5.000.
    const QString truncated =
        n > 2 ? PictureText(double(total - low - high) / double(n - 2), decimals) : QString();
    QString winsorized;
    if (n >= 2) {
        qint64 inner = 0;
        for (qsizetype i = 1; i <= n - 2; ++i)
            inner += counts.at(i);
        // Each end is replaced by its neighbour: 2, 4, 5, 9 has an inner sum of 9 and gives (9 + 4
        // + 5) / 4 = 4.500. For two counts the inner sum is 0 and the plain mean results.
        winsorized = PictureText(double(inner + counts.at(1) + counts.at(n - 2)) / double(n), decimals);
    }
    // High and Low group their thousands as every other count of the table does, and show a
    // count of 0 (a number never drawn) as 0.
    return {PictureText(double(total), "###,###"),
            PictureText(high, "###,##0"),
            PictureText(low, "###,##0"),
            PictureText(double(high) - double(low), "###,###"),
            median,
            PictureText(mean, decimals),
            PictureText(std::pow(product, 1.0 / double(n)), decimals),
            PictureText(double(n) / double(reciprocals), decimals),
            truncated,
            winsorized,
            variance ? PictureText(std::sqrt(double(*variance)), decimals) : QString(),
            variance ? PictureText(double(*variance), decimals) : QString(),
            PictureText(std::sqrt(double(populationVariance)), decimals),
            PictureText(populationVariance, decimals)};
}

QStringList DayNames()
{
    // Sunday comes first because WeekdayTally counts it at position 0.
    return {QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
            QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
            QStringLiteral("Saturday")};
}

QList<int> WeekdayTally(std::span<const QString> dates)
{
    QList<int> tally(7, 0);
    for (const QString &text : dates) {
        const GlobalModule::SQLDateParts parts = GlobalModule::ReadSQLDate(text);
        const QDate date(parts.year, parts.month, parts.day);
        // Qt numbers Monday 1 to Sunday 7, and the remainder by 7 moves Sunday to 0. A text that
        // gives no valid date is left out, so the tally can add up to less than the number of
        // dates.
        if (date.isValid())
            ++tally[date.dayOfWeek() % 7];
    }
    return tally;
}

QStringList WeekdayShares(const QList<int> &tally)
{
    // The base is the sum of the tally, so the shares refer only to drawings whose date could be
    // read.
    qint64 drawings = 0;
    for (const int count : tally)
        drawings += count;
    QStringList shares;
    for (const int count : tally)
        // A share under one percent keeps its leading zero: "0.0%", not ".0%".
        shares.append(PictureText(drawings > 0 ? double(count) / double(drawings) : 0.0, "#0.0%"));
    return shares;
}

} // namespace FrequencyDistribution
