// The lottery catalogue "LOTTERYDATA.CSV" as a file of any bytes.

#include "FuzzInput.h"

#include "core/CatalogueReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::Device device(data, size);
    CatalogueReader reader;
    if (!reader.read(device))
        return 0;
    // Whatever a line holds, an entry is either complete or says what is wrong with it.
    for (const CatalogueReader::Entry &entry : reader.entries()) {
        if (entry.problem.isEmpty() && entry.values.size() != CatalogueReader::FieldCount)
            __builtin_trap();
    }
    if (reader.entries().size() > qsizetype(reader.count()))
        __builtin_trap();
    return 0;
}
