// A file of any bytes as a text area that takes whole files shows it (the Data Source Editor,
// the File Viewer): lines too long to lay out are cut with a marker, everything else stays as
// it was. The first byte chooses the longest line shown, so that short inputs reach the cut.

#include "FuzzInput.h"

#include "core/LongLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype limit = data[0] == 0 ? LongLines::DisplayLimit : qsizetype(data[0]);
    const QString text = FuzzInput::text(data + 1, size - 1);
    const QString shown = LongLines::Cut(text, limit);
    const bool hasLongLine = LongLines::FirstLongLine(text, limit) > 0;
    if (hasLongLine == (shown == text))
        __builtin_trap();
    // The same lines, each whole when short enough, else its head and the marker.
    const QStringList before = text.split(u'\n');
    const QStringList after = shown.split(u'\n');
    if (before.size() != after.size())
        __builtin_trap();
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QString &line = before.at(i);
        if (line.size() <= limit
                ? after.at(i) != line
                : after.at(i) != LongLines::CutLine(line, limit) || !after.at(i).startsWith(line.left(limit)))
            __builtin_trap();
    }
    if (LongLines::FirstLongLine(shown, limit + 64) != 0)
        __builtin_trap();
    return 0;
}
