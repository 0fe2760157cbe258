// One line of a delimited drawing file, with the date order and the three separators taken
// from the first bytes of the input, as the import windows read it.

#include "FuzzInput.h"

#include "core/NumberLists.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    ImportSettings settings;
    settings.delimited.dateOrder = data[0] % 6;
    settings.delimited.dateSeparator = GlobalModule::GetSeparator(data[1] % 17);
    settings.delimited.dateNumberSeparator = GlobalModule::GetSeparator(data[2] % 16);
    settings.delimited.numberSeparator = GlobalModule::GetSeparator(data[3] % 16);
    ImportTarget target;
    target.numbersDrawn = 6;
    target.minPool = 1;
    target.maxPool = 49;
    const QString line = FuzzInput::text(data + 4, size - 4);
    const ParsedDrawing parsed = DrawingImporter::parseLine(line, settings, target);
    // A line ready to store has a real date and exactly the lottery's numbers.
    if (!parsed.skip && !parsed.issue &&
        (parsed.numbers.size() != 6 || !ImportRules::IsRealDate(parsed.date) || parsed.date.drawDate().size() != 10))
        __builtin_trap();
    ImportRules::GeneratePreview(settings.delimited.dateOrder, settings.delimited.dateSeparator,
                                 settings.delimited.dateNumberSeparator, settings.delimited.numberSeparator, line);
    return 0;
}
