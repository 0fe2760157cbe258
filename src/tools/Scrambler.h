#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ListShuffler;

// The number scrambler: a range of whole numbers 0 to 99 put into random order, all of them or
// the first ones of the order, one a line or cut into packets.
namespace Scrambler {

struct Options
{
    int start = 1;
    int end = 48;
    bool subset = false;
    int subsetSize = 0; // 0 when the subset list has no row
    bool zeroPad = false;
    bool packets = false;
    int packetSize = 6;
    QString separator = QStringLiteral("-"); // GetSeparator of the chosen row
    bool sort = false;
};

// The whole results text, every line ending in "\n"; the empty text for an empty choice.
// Refused (with `message` set and an empty text) when start and end are equal.
QString Generate(const Options &options, ListShuffler &shuffler, QString *message);

// A number as the results write it: two digits when `zeroPad`, else plain.
QString Number(int number, bool zeroPad);
// `numbers` cut into packets of `size` (the last holds the rest), one line each, the numbers
// of a packet joined by "-" and sorted when `sort`.
QString Packets(const QList<int> &numbers, int size, bool zeroPad, bool sort);
// The "-"-joined numbers of a packet in ascending order.
QString SortString(const QString &packet, bool zeroPad);
// The rows of the subset list for a range from `start` to `end`: "1" up to two fewer than the
// range holds.
QStringList SubsetRows(int start, int end);

} // namespace Scrambler
