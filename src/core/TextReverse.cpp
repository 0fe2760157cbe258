/*
 * Walks the text backwards, appending one or two UTF-16 units at a time.
 */
#include "core/TextReverse.h"

#include "core/ErrorReporting.h"

namespace GlobalModule {

QString Rev(const QString &text)
{
    return Trap("24E", [&] {
        QString result;
        result.reserve(text.size());
        qsizetype end = text.size();
        while (end > 0) {
            qsizetype start = end - 1;
            // Checking start > 0 first keeps at(start - 1) in range; an unpaired surrogate moves
            // as a single unit.
            if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate())
                --start;
            result.append(QStringView(text).mid(start, end - start));
            end = start;
        }
        return result;
    });
}

} // namespace GlobalModule
