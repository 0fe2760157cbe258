// A version-6 playslip setup file as a document of any bytes, imported for a lottery whose
// pools come from the input too.

#include "FuzzInput.h"

#include "playslips/V6PlayslipImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::Device device(data, size);
    V6PlayslipImport import;
    const V6PlayslipImport::ReadResult result = import.read(device);
    if (result != V6PlayslipImport::ReadResult::Read)
        return 0;
    // A file that is read gives a board its columns, so the marks can be laid out.
    const PlayslipTargetLottery lottery{QStringLiteral("Fuzz"), QStringLiteral("L001"), int(size % 100), int(size % 7)};
    const V6PlayslipValues values = import.values(lottery);
    if (values.mkRow <= 0 || values.mkCol < 0 || values.BMkCol < 0 || values.bdDwn < 0)
        __builtin_trap();
    if (!import.fileText(lottery, QDateTime()).startsWith("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n"))
        __builtin_trap();
    return 0;
}
