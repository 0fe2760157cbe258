// A playslip definition file as a file of any bytes.

#include "FuzzInput.h"

#include "playslips/PlayslipFile.h"

#include <QBuffer>

namespace {

QByteArray fuzzWrite(const PlayslipDefinition &definition, bool &ok)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PlayslipFile file;
    ok = file.write(buffer, definition);
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::Device device(data, size);
    PlayslipDefinition definition;
    PlayslipFile file;
    if (!file.read(device, definition))
        return 0;
    definition.written = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    bool ok = false;
    const QByteArray first = fuzzWrite(definition, ok);
    if (!ok)
        return 0;
    // What the writer accepts reads back to a definition that it writes the same way.
    QBuffer again;
    again.setData(first);
    again.open(QIODevice::ReadOnly);
    PlayslipDefinition back;
    if (!file.read(again, back))
        __builtin_trap();
    back.written = definition.written;
    const QByteArray second = fuzzWrite(back, ok);
    if (!ok || second != first)
        __builtin_trap();
    return 0;
}
