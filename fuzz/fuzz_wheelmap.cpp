// The wheel catalogue "wheelmap.dat" as a file of any bytes.

#include "FuzzInput.h"

#include "core/WheelMapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::Device device(data, size);
    WheelMapReader reader;
    if (!reader.read(device))
        return 0;
    // Every row kept holds the seven fields and the location.
    for (const QVariantList &row : reader.rows()) {
        if (row.size() != WheelMapReader::FieldCount + 1)
            __builtin_trap();
    }
    return 0;
}
