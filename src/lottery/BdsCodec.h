#pragma once

#include "lottery/ServiceReplies.h"

#include <QList>
#include <QString>

class QIODevice;
class Random;

// The packed dataset file "<table>.bds": records of 2 + k bytes without header or trailer.
// Byte 0 holds the year less 1950 in bits 0-6 and bit 3 of the month in bit 7; byte 1 the low
// three month bits in bits 5-7 and the day in bits 0-4; then one byte per number, the number
// in bits 0-6 and a random filler in bit 7.
namespace BdsCodec {

constexpr int FirstYear = 1950;
constexpr int LastYear = 2077;
constexpr int HighestNumber = 127;
// The largest file read: every day of the 128 years the format holds, with 99 numbers each,
// stays well below it.
constexpr qint64 SizeLimit = 8000000;

struct ReadResult
{
    QList<PastDrawing> drawings;
    int refused = 0;        // whole records that hold no real date
    bool truncated = false; // the file ends inside a record, which is left out
    QString error;          // the device could not be read, or holds more than SizeLimit bytes
};
// Reads every record of `numbersDrawn` numbers from the device.
ReadResult Read(QIODevice &device, int numbersDrawn);
// The same from bytes already in memory.
ReadResult Decode(const QByteArray &bytes, int numbersDrawn);

// The record of one drawing, with random filler bits from `random`; empty when the format
// cannot hold it (a year outside 1950 to 2077, a number outside 0 to 127, an invalid date).
QByteArray Encode(const PastDrawing &drawing, Random &random);

// Replaces the file at `path` with `drawings` in a random order, through a temporary file so
// that a failed write keeps the old one. Drawings the format cannot hold are left out and
// counted in `skipped`. False with `error` set when the file cannot be written.
bool WriteFile(const QString &path, QList<PastDrawing> drawings, Random &random, int *skipped,
               QString *error);

} // namespace BdsCodec
