// The drawing-date check's test of one stored date: the input is a DRAWDATE as a database
// may hold it (any text), checked on its first ten characters against a fixed day. What must
// hold: a date that passes has exactly ten characters, is not after that day, and has a
// month from 1 to 12; the report entry names the date unchanged.

#include "FuzzInput.h"

#include "database/DateCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString today = QStringLiteral("2015-06-15");
    const QString stored = FuzzInput::text(data, size);
    const QString date = stored.left(10);
    if (DateCheck::IsValidDate(date, today)) {
        if (date.size() != 10 || date > today)
            __builtin_trap();
        const QStringView month = QStringView(date).mid(5, 2);
        if (month == u"00" || month == u"13")
            __builtin_trap();
    }
    if (!DateCheck::Entry(QStringLiteral("Lotto"), date).contains(date))
        __builtin_trap();
    return 0;
}
