/*
 * Reduces typed text to digits and commas in one pass, holding back a separating blank until the
 * next digit shows that a comma is needed.
 */
#include "main/RejectionList.h"

#include "core/ErrorReporting.h"

namespace RejectionList {

QString FixString(const QString &text)
{
    return GlobalModule::Trap(
        "392",
        [&] {
            QString kept;
            kept.reserve(text.size());
            bool blankAfterDigit = false;
            for (const QChar c : text) {
                if (c >= u'0' && c <= u'9') {
                    if (blankAfterDigit)
                        kept += QLatin1Char(',');
                    kept += c;
                    blankAfterDigit = false;
                } else if (c == u',') {
                    kept += c;
                    blankAfterDigit = false;
                } else if (c.isSpace() && !kept.isEmpty() && kept.back() != u',') {
                    // Only noted here, so trailing blanks add nothing, and "1 , 2" gives "1,2"
                    // because the typed comma clears the flag.
                    blankAfterDigit = true;
                }
            }
            return kept;
        },
        QString());
}

} // namespace RejectionList
