// The special-mark and override exchange files as files of any bytes.

#include "FuzzInput.h"

#include "platform/LineEnd.h"
#include "playslips/SlipMarkLists.h"

#include <QBuffer>

namespace {

// Parses text that came from the matching writer, so a refusal by the reader traps here instead of
// ending the input quietly as it does for raw bytes.
template<typename Mark, typename Read>
QList<Mark> fuzzMarksOf(const QString &text, Read read)
{
    QBuffer buffer;
    buffer.setData(text.toUtf8());
    buffer.open(QIODevice::ReadOnly);
    QList<Mark> marks;
    QString error;
    if (!read(buffer, marks, error))
        __builtin_trap();
    return marks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    QList<SpecialMark> special;
    QList<OverrideMark> overrides;
    {
        FuzzInput::Device device(data, size);
        // Input that fails here never reaches the override reader; only bytes both readers accept
        // get to the round trip.
        if (!SlipMarkText::readSpecialMarks(device, special, error))
            return 0;
    }
    {
        FuzzInput::Device device(data, size);
        if (!SlipMarkText::readOverrides(device, overrides, error))
            return 0;
    }
    // What was read writes out and reads back to the same entries.
    const QString end = PlatformLineEnd();
    // Mark is spelled out because no argument lets the compiler deduce it.
    if (fuzzMarksOf<SpecialMark>(SlipMarkText::specialMarksText(special, end), SlipMarkText::readSpecialMarks) != special)
        __builtin_trap();
    // QList compares entry by entry, so a lost, added or reordered mark traps too.
    if (fuzzMarksOf<OverrideMark>(SlipMarkText::overridesText(overrides, end), SlipMarkText::readOverrides) != overrides)
        __builtin_trap();
    return 0;
}
