// Batch files: any bytes are read as a batch list; the rows read, written and read again give
// the same rows, every row's delay is the shortest pause or more, and its kind is decided.

#include "scripting/BatchFile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer buffer;
    buffer.setData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    buffer.open(QIODevice::ReadOnly);
    QList<scriptfiles::BatchRow> rows;
    if (!scriptfiles::ReadBatchFile(buffer, rows))
        __builtin_trap();
    for (const scriptfiles::BatchRow &row : rows) {
        if (scriptfiles::GetDelay(row.delay) < scriptfiles::ShortestBatchPause)
            __builtin_trap();
        (void)scriptfiles::KindOfRow(row.script);
    }
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!scriptfiles::WriteBatchFile(out, rows))
        __builtin_trap();
    out.close();
    out.open(QIODevice::ReadOnly);
    QList<scriptfiles::BatchRow> again;
    if (!scriptfiles::ReadBatchFile(out, again) || again != rows)
        __builtin_trap();
    return 0;
}
