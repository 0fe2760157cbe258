#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

class Random;

// Number lists: whole numbers joined by "-" ("3-17-22"). A list has one field more than it
// has separators, and a field reads as the number its leading digits make (leading zeros
// ignored, "07" is 7); a field without digits reads as 0.
namespace Engine {

// The value of one field: digits after optional blanks, up to the first other character.
int FieldValue(QStringView field);
// Every field of the list, in order ("5--2" gives 5, 0, 2; the empty text one 0).
QVector<int> ReadNumbers(QStringView list);
// The members of a pool or position list: no number at all for the empty text.
QVector<int> ReadMembers(QStringView list);
// The numbers in plain decimal joined by "-".
QString JoinNumbers(const QVector<int> &numbers);

// The list's numbers ascending, in plain decimal ("12-03-7" to "3-7-12").
QString SortString(const QString &list);
// The list's numbers in a random order, in plain decimal.
QString ShuffleString(const QString &list, Random &random);
// The numbers in their order without zero padding ("22-03" to "22-3").
QString ReduceSugg(const QString &suggestion);

// Fisher-Yates shuffle of the whole list.
template <typename T> void Shuffle(QVector<T> &items, Random &random);
// Makes the first `count` entries a uniformly random choice in random order, as a whole
// shuffle would, touching only those places.
void ShuffleFront(QVector<int> &items, int count, Random &random);

// The number mask of a pool whose highest number is `highest`: "0" for one digit, else "00".
QString FormatMaskFor(int highest);
// The number written with the mask: "00" pads to two digits, "0" writes it plain; a wider
// number is written in full.
QString FormatNumber(int number, const QString &mask);
// The numbers written with the mask and joined by "-".
QString FormatNumbers(const QVector<int> &numbers, const QString &mask);

} // namespace Engine
