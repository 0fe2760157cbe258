// A file of any bytes as the playslip export reads its header: the definition file's first
// line, the lottery name and the saving date that make the entry the export lists.

#include "FuzzInput.h"

#include "playslips/PlayslipExport.h"
#include "playslips/PlayslipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::Device device(data, size);
    QString error;
    const std::optional<QString> entry =
        PlayslipExport::ProcessPS(device, QStringLiteral("L001.dat"), &error);
    if (!entry) {
        // Refused only for a line past the limit, and then with a reason.
        if (error.isEmpty() || size <= size_t(PlayslipExport::HeaderLineLimit))
            __builtin_trap();
        return 0;
    }
    // A file makes an entry exactly when its first line is the header, and the entry is short.
    QByteArray first = FuzzInput::bytes(data, size);
    first.truncate(first.indexOf('\n') < 0 ? first.size() : first.indexOf('\n'));
    while (first.endsWith('\r'))
        first.chop(1);
    if (entry->isEmpty() == (first == PlayslipFile::header().toUtf8()))
        __builtin_trap();
    if (entry->size() > 2 * PlayslipExport::HeaderLineLimit + 20)
        __builtin_trap();
    return 0;
}
