// A dBase table file of any bytes, as the converter reads it.

#include "FuzzInput.h"

#include "transfer/utilities/DbfTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const auto table = DbfTable::read(FuzzInput::bytes(data, size), &error);
    if (!table)
        return 0;
    // Every record holds one field per descriptor, each exactly as wide as it says.
    for (const auto &record : table->records) {
        if (record.size() != table->widths.size())
            __builtin_trap();
        for (qsizetype i = 0; i < record.size(); ++i)
            if (record.at(i).size() != table->widths.at(i))
                __builtin_trap();
    }
    table->toText('\t');
    return 0;
}
