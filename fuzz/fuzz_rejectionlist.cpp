// The REJ text of a lottery row (line 1), the user's rejection list, as the settings window
// stores it and as the engine's user filter reads it to test a suggestion made of the
// numbers of line 2.

#include "FuzzEngine.h"
#include "FuzzInput.h"

#include "main/RejectionList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::parts(data, size, 2);
    const QString fixed = RejectionList::FixString(parts.at(0));
    // The stored form holds only digits and commas, and fixing it again changes nothing.
    for (const QChar c : fixed) {
        if (c != QLatin1Char(',') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            __builtin_trap();
    }
    if (RejectionList::FixString(fixed) != fixed)
        __builtin_trap();

    // An old database may hold any text in the column.
    SuggestionEngine &engine = FuzzEngine::engine();
    const QString candidate = FuzzEngine::candidate(parts.at(1));
    for (const QString &rej : {parts.at(0), fixed}) {
        engine.REJ = rej;
        engine.CheckUserDef(candidate);
    }
    return 0;
}
