// The drawing entry form: a pasted clipboard text for the Scrape button, and box texts as
// typed, against a lottery whose row gives any pool bounds. The last 27 bytes make the
// lottery; the text before them is both the clipboard and, line by line, the boxes.

#include "main/DrawingEntry.h"
#include "main/DrawingValidation.h"
#include "main/Game.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    Game game;
    game.GameType = in.ConsumeIntegralInRange(0, 16);
    game.GameNumbersDrawn = in.ConsumeIntegralInRange(-1, 40);
    game.GameNumbersPlayed = in.ConsumeIntegralInRange(-1, 40);
    game.GameMinNumber = in.ConsumeIntegral<int>();
    game.GameMaxNumber = in.ConsumeIntegral<int>();
    for (int pool = 1; pool <= 2; ++pool) {
        game.GameMinBonusNumber[pool] = in.ConsumeIntegral<int>();
        game.GameMaxBonusNumber[pool] = in.ConsumeIntegral<int>();
    }
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));

    DrawingEntry::BoxLabels(game);
    DrawingEntry::BoxHelpTexts(game);
    DrawingEntry::ListHeadings(game);
    DrawingEntry::CharacterLimit(game);

    const QStringList scraped = DrawingEntry::ParseClipboard(text);
    if (scraped.size() > DrawingEntry::BoxCount)
        __builtin_trap();
    for (const QStringList &boxes : {scraped, text.split(QLatin1Char('\n'))}) {
        const QStringList sorted = DrawingEntry::SortNumbers(game, boxes);
        if (sorted.size() != boxes.size())
            __builtin_trap();
        DrawingValidation::RangeMessages(game, boxes);
        DrawingValidation::BonusBallMessages(game, boxes);
        DrawingValidation::DuplicateMessages(game, boxes);
    }
    return 0;
}
