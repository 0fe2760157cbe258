/*
 * Shuffles a range of whole numbers and writes it as text. Generate() fills the range, shuffles
 * it, cuts it to the subset and then either lists one number a line or passes it to Packets(),
 * which calls SortString() when sorting is on. Packets are joined by "-" until the very end, so a
 * negative number would be misread by the split.
 */
#include "tools/Scrambler.h"

#include "tools/ListShuffler.h"

#include <algorithm>
#include <numeric>

namespace Scrambler {

QString Number(int number, bool zeroPad)
{
    return zeroPad ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : QString::number(number);
}

QString SortString(const QString &packet, bool zeroPad)
{
    QList<int> numbers;
    for (const QString &field : packet.split(QLatin1Char('-')))
        numbers << field.toInt();
    std::sort(numbers.begin(), numbers.end());
    QStringList fields;
    for (int number : std::as_const(numbers))
        fields << Number(number, zeroPad);
    return fields.join(QLatin1Char('-'));
}

QString Packets(const QList<int> &numbers, int size, bool zeroPad, bool sort)
{
    QString results;
    // `size` must be at least 1, as a step of 0 would never end; Generate() raises smaller values
    // to 1.
    for (qsizetype first = 0; first < numbers.size(); first += size) {
        QStringList fields;
        for (qsizetype i = first; i < std::min(numbers.size(), first + size); ++i)
            fields << Number(numbers.at(i), zeroPad);
        const QString packet = fields.join(QLatin1Char('-'));
        results += (sort ? SortString(packet, zeroPad) : packet) + QLatin1Char('\n');
    }
    return results;
}

QStringList SubsetRows(int start, int end)
{
    QStringList rows;
    // For 1 to 48 the difference is 47, so the rows run from 1 to 46.
    for (int k = 1; k < std::abs(start - end); ++k)
        rows << QString::number(k);
    return rows;
}

QString Generate(const Options &options, ListShuffler &shuffler, QString *message)
{
    const int low = std::min(options.start, options.end);
    const int high = std::max(options.start, options.end);
    if (low == high) {
        *message = QStringLiteral("The ending number must be different than the starting number.");
        return {};
    }
    QList<int> range(high - low + 1);
    std::iota(range.begin(), range.end(), low);
    shuffler.shuffle(range);
    // A subset of 0 leaves the text empty; one larger than the range takes it whole.
    if (options.subset)
        range.resize(std::clamp<qsizetype>(options.subsetSize, 0, range.size()));

    if (!options.packets) {
        QString results;
        for (int number : std::as_const(range))
            results += Number(number, options.zeroPad) + QLatin1Char('\n');
        return results;
    }
    QString results = Packets(range, std::max(1, options.packetSize), options.zeroPad, options.sort);
    // The chosen separator goes in last, because SortString() splits on "-".
    results.replace(QLatin1Char('-'), options.separator);
    return results;
}

} // namespace Scrambler
