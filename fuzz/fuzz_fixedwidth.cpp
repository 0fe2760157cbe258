// One line of a fixed-width drawing file cut at positions taken from the first bytes of the
// input, as the fixed-width import reads it.

#include "FuzzInput.h"

#include "core/NumberLists.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int numbers = 5;
    const size_t head = 4 + 2 * numbers;
    if (size < head)
        return 0;
    ImportSettings settings;
    settings.form = ImportSettings::Form::FixedWidth;
    FixedLayout &layout = settings.fixed;
    layout.dateStart = int(data[0]) - 8; // also 0 and below
    layout.dateLength = data[1] % 40;
    layout.dateOrder = data[2] % 6;
    layout.dateSeparator = GlobalModule::GetSeparator(data[3] % 17);
    for (int i = 0; i < numbers; ++i) {
        layout.fieldStart << int(data[4 + 2 * i]) - 8;
        layout.fieldLength << data[5 + 2 * i] % 12;
    }
    ImportTarget target;
    target.numbersDrawn = numbers;
    target.minPool = 0;
    target.maxPool = 99;
    const ParsedDrawing parsed =
        DrawingImporter::parseLine(FuzzInput::text(data + head, size - head), settings, target);
    if (!parsed.issue && parsed.numbers.size() != numbers)
        __builtin_trap();
    return 0;
}
