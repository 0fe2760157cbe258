/*
 * Turns past drawings into packed records of fixed length and back. Read loads the device up to
 * SizeLimit and passes the bytes to Decode, which cuts them by the count of numbers drawn;
 * WriteFile shuffles, encodes and saves in one go. The file does not state that count, so a reader
 * must pass the one used for writing, or the record boundaries shift.
 */
#include "lottery/BdsCodec.h"

#include "core/SeedFields.h"
#include "platform/FileWrites.h"
#include "platform/Random.h"

#include <QBuffer>

namespace BdsCodec {

ReadResult Decode(const QByteArray &bytes, int numbersDrawn)
{
    ReadResult result;
    if (numbersDrawn < 1) {
        result.error = QStringLiteral("A dataset cannot be read for a lottery without numbers drawn.");
        return result;
    }
    // Six numbers make records of 8 bytes, so a file of 20 bytes gives two records and 4 bytes
    // over, which set `truncated`.
    const qsizetype length = 2 + numbersDrawn;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    qsizetype pos = 0;
    for (; pos + length <= bytes.size(); pos += length) {
        const unsigned a = data[pos];
        const unsigned b = data[pos + 1];
        // Bytes 201 and 153 give 1950 + 73 = 2023, month 8 + 4 = 12 and day 25.
        const int year = FirstYear + int(a & 127u);
        const int month = int((a & 128u) / 16 + (b & 224u) / 32);
        const int day = int(b & 31u);
        PastDrawing drawing;
        drawing.date = QDate(year, month, day);
        if (!drawing.date.isValid()) {
            // The loop still advances by a whole record, so the records after a refused one stay
            // aligned.
            ++result.refused;
            continue;
        }
        for (int i = 0; i < numbersDrawn; ++i)
            drawing.numbers << int(data[pos + 2 + i] & 127u);
        result.drawings << drawing;
    }
    result.truncated = pos < bytes.size();
    return result;
}

ReadResult Read(QIODevice &device, int numbersDrawn)
{
    QByteArray bytes;
    ReadResult refused;
    if (!SeedFields::ReadAll(device, bytes, refused.error, SizeLimit))
        return refused;
    if (bytes.size() > SizeLimit) {
        refused.error = QStringLiteral("The dataset file is larger than 8,000,000 bytes.");
        return refused;
    }
    return Decode(bytes, numbersDrawn);
}

QByteArray Encode(const PastDrawing &drawing, Random &random)
{
    const QDate &d = drawing.date;
    if (!d.isValid() || d.year() < FirstYear || d.year() > LastYear)
        return {};
    QByteArray record;
    record.append(char((d.year() - FirstYear) | ((d.month() & 8) * 16)));
    record.append(char((d.month() & 7) * 32 + d.day()));
    for (const int number : drawing.numbers) {
        if (number < 0 || number > HighestNumber)
            return {};
        // The number 7 is stored as 7 or 135; Decode masks with 127 and gets 7 either way.
        record.append(char(number | (random.InRange(0, 1) == 1 ? 128 : 0)));
    }
    return record;
}

// `drawings` is a copy, so the shuffle leaves the caller's list in its order.
bool WriteFile(const QString &path, QList<PastDrawing> drawings, Random &random, int *skipped, QString *error)
{
    // Fisher-Yates with the shared generator: the file keeps no order.
    for (qsizetype i = drawings.size() - 1; i > 0; --i)
        drawings.swapItemsAt(i, random.InRange(0, int(i)));
    QByteArray bytes;
    *skipped = 0;
    for (const PastDrawing &drawing : std::as_const(drawings)) {
        const QByteArray record = Encode(drawing, random);
        if (record.isEmpty())
            ++*skipped;
        bytes += record;
    }
    if (QString reason = SaveWhole(path, bytes); !reason.isEmpty()) {
        *error = reason;
        return false;
    }
    return true;
}

} // namespace BdsCodec
