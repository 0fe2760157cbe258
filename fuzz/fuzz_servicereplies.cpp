// The data service's two replies as pages of any text: the catalogue reply and the drawings
// reply of a bonus-ball lottery.

#include "FuzzInput.h"

#include "lottery/LotteryDefinition.h"
#include "lottery/ServiceReplies.h"
#include "platform/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = FuzzInput::text(data, size);

    const ServiceReplies::CatalogueReply catalogue = ServiceReplies::ReadCatalogue(page);
    // Only entries whose names are safe table names and whose rules a lottery can have pass.
    for (const CatalogueEntry &entry : catalogue.entries) {
        if (!Database::IsValidTableName(entry.table) || !Database::IsValidTableName(entry.lotId) ||
            !Catalogue::EntryProblem(entry).isEmpty())
            __builtin_trap();
    }
    if (catalogue.entries.size() + catalogue.refused.size() > qMax(0, catalogue.announced))
        __builtin_trap();

    LotteryPools pools;
    pools.type = 1;
    pools.numbersDrawn = 6;
    pools.minPool = 1;
    pools.maxPool = 49;
    pools.minBonus1 = 1;
    pools.maxBonus1 = 10;
    const ServiceReplies::DrawingsReply drawings = ServiceReplies::ReadDrawings(page, pools);
    // Every drawing that comes through is a real day, no later than a drawing may have taken
    // place, with numbers the lottery draws.
    for (const PastDrawing &drawing : drawings.drawings) {
        if (!drawing.date.isValid() || drawing.date > ServiceReplies::LatestDrawingDay() ||
            !pools.accepts(drawing.numbers))
            __builtin_trap();
    }
    // A page that is not whole, or goes on after its end, gives nothing; one whose records are
    // not all drawings is damaged, and says why.
    if ((!drawings.whole || !drawings.endsWithPage) &&
        (!drawings.drawings.isEmpty() || drawings.refused + drawings.malformed + drawings.afterToday > 0))
        __builtin_trap();
    if (ServiceReplies::DrawingsDamage(drawings).isEmpty() !=
        (drawings.whole && drawings.endsWithPage && drawings.malformed == 0 && drawings.afterToday == 0))
        __builtin_trap();
    // The plain record form alone, as a deciphered record would hold it.
    if (const auto plain = ServiceReplies::ReadPlainDrawing(page, pools); plain && !pools.accepts(plain->numbers))
        __builtin_trap();
    return 0;
}
