// The date a user types or pastes into a date box, read in each kind of box under an English,
// a German and an Arabic locale. A date read is a real one of the range a box can hold: the
// reader never makes a date up.

#include "FuzzInput.h"

#include "core/TypedDateReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = FuzzInput::text(data, size).left(200);
    static const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::Arabic, QLocale::Egypt)};
    const QDate today(2026, 12, 18);
    for (const QLocale &locale : locales) {
        for (const char *format : {"MM/dd/yy", "dd/MM/yy", "yyyy-MM-dd"}) {
            for (const auto order : {TypedDateReader::Order::MonthFirst, TypedDateReader::Order::DayFirst}) {
                const TypedDateReader reader(QString::fromLatin1(format), order, today, locale);
                const QDate date = reader.read(typed);
                if (date.isValid() && (date.year() < 1 || date.year() > 9999))
                    __builtin_trap();
            }
        }
    }
    return 0;
}
