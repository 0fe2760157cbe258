// A version-7 playslip definition file of any bytes.

#include "FuzzInput.h"

#include "playslips/V7PlayslipImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::Device device(data, size);
    V7PlayslipImport import;
    if (import.read(device) != V7PlayslipImport::ReadResult::Read)
        return 0;
    // An accepted file always becomes a current definition, one line per line read.
    const QByteArray out = import.contents();
    if (!out.startsWith("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n") || !out.endsWith('\n'))
        __builtin_trap();
    (void)import.lotteryLabel();
    (void)import.dateLabel();
    return 0;
}
