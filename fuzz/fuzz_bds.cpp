// The packed dataset file "<table>.bds" as a file of any bytes, read for lotteries of one to
// twenty numbers (the first byte chooses).

#include "FuzzInput.h"

#include "lottery/BdsCodec.h"
#include "platform/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int numbersDrawn = 1 + data[0] % 20;
    FuzzInput::Device device(data + 1, size - 1);
    const BdsCodec::ReadResult read = BdsCodec::Read(device, numbersDrawn);
    const qsizetype records = qsizetype(size - 1) / (2 + numbersDrawn);
    // Every whole record is either a drawing or refused; only a short tail is left out.
    if (read.drawings.size() + read.refused != records)
        __builtin_trap();
    if (read.truncated != ((size - 1) % size_t(2 + numbersDrawn) != 0))
        __builtin_trap();
    // What was read writes back to the same drawings.
    Random random(size);
    for (const PastDrawing &drawing : read.drawings) {
        if (drawing.numbers.size() != numbersDrawn || !drawing.date.isValid())
            __builtin_trap();
        const QByteArray record = BdsCodec::Encode(drawing, random);
        const BdsCodec::ReadResult again = BdsCodec::Decode(record, numbersDrawn);
        if (again.drawings.size() != 1 || again.drawings.first().date != drawing.date ||
            again.drawings.first().numbers != drawing.numbers)
            __builtin_trap();
    }
    return 0;
}
