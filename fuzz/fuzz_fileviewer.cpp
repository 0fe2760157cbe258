// A file of any bytes as the File Viewer, the proofreader and Penwright read it, and the lines
// a printout cuts it into. The first byte chooses the size limit, so that files
// around the limit are refused as the 8,000,000-byte limit refuses a larger one.

#include "FuzzInput.h"

#include "info/TextFiles.h"
#include "platform/PageLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qint64 limit = data[0] == 0 ? TextFiles::SizeLimit : qint64(data[0]) * 1024;
    FuzzInput::Device device(data + 1, size - 1);
    const TextFiles::ReadResult read = TextFiles::Read(device, QStringLiteral("fuzz.txt"), limit);
    const qint64 bytes = qint64(size - 1);
    // A file within the limit is shown whole, every byte a character at most; a larger one is
    // refused with the message.
    if (read.tooLarge != (bytes > limit) || read.text.has_value() == read.tooLarge)
        __builtin_trap();
    if (read.tooLarge) {
        if (read.error != TextFiles::TooLargeMessage())
            __builtin_trap();
        return 0;
    }
    if (read.text->size() > bytes)
        __builtin_trap();
    const QStringList lines = PrintedLines(*read.text);
    if (lines.isEmpty())
        __builtin_trap();
    for (const QString &line : lines)
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            __builtin_trap();
    return 0;
}
