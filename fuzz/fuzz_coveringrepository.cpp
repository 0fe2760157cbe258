// The covering repository's pages as pages of any bytes: the table page's links and status,
// the lookup of a design among the links, a design page made ready to show, and the wheel
// text the import takes from what is shown (which the user may have edited).

#include "FuzzInput.h"

#include "wheels/CoveringRepository.h"

using namespace CoveringRepository;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = FuzzInput::text(data, size);
    const QStringList links = TableLinks(page);
    TableStatus(int(links.size()), page);
    // Every link starts at the quote of an address in "t_pages/".
    for (const QString &link : links)
        if (!link.startsWith(QLatin1String("\"t_pages/"), Qt::CaseInsensitive))
            __builtin_trap();
    // A found design names a page in "t_pages/" ending in "html".
    for (int t = 2; t <= 3; ++t)
        if (const auto design = FindDesign(links, 7, 5, t);
            design && !(design->wheelUrl.startsWith(QLatin1String("t_pages/"), Qt::CaseInsensitive) &&
                        design->wheelUrl.endsWith(QLatin1String("html"), Qt::CaseInsensitive)))
            __builtin_trap();

    const DesignText shown = ReadDesignPage(page);
    if (shown.text.contains(QLatin1Char('<')))
        __builtin_trap(); // no tag and no lone "<" survives
    const auto imported = ImportText(shown.text);
    if (shown.marked && !imported)
        __builtin_trap();
    if (imported && (!imported->endsWith(QLatin1Char('\n')) || imported->contains(QLatin1Char(' '))))
        __builtin_trap(); // every line ended, blanks all turned into TABs
    ImportText(page);
    return 0;
}
