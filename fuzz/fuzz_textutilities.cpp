// A drawings file of any bytes through the import file utilities: the File Inspector's report
// of the whole file, and each line through the Field Stripper, the Space Remover and the Date
// Prefixer. The first bytes choose the settings: date order, dropped first line and space
// options, the three separators of the inspector, the stripper's delimiter and fields kept,
// and the prefixer's weekdays.

#include "FuzzInput.h"

#include "core/NumberLists.h"
#include "transfer/utilities/TextUtilities.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t head = 7;
    if (size < head)
        return 0;
    const ImportRules::LineFormat format{data[0] % 6, GlobalModule::GetSeparator(data[1] % 17),
                                         GlobalModule::GetSeparator(data[2] % 16),
                                         GlobalModule::GetSeparator(data[3] % 16)};
    const bool ignoreFirst = (data[0] / 6) % 2 == 1;
    const TextUtilities::SpaceOptions spaces{(data[0] & 16) != 0, (data[0] & 32) != 0, (data[0] & 64) != 0,
                                             (data[0] & 128) != 0};
    const QString delimiter = GlobalModule::GetSeparator(data[4] % 16);
    QVector<bool> keep;
    for (int bit = 0; bit < 8; ++bit)
        keep << ((data[5] >> bit) & 1);
    std::array<bool, 7> days{};
    for (int bit = 0; bit < 7; ++bit)
        days[std::size_t(bit)] = (data[6] >> bit) & 1;

    FuzzInput::Device file(data + head, size - head);
    const TextUtilities::Inspection inspection = TextUtilities::Inspect(file, format, ignoreFirst);
    // Every line read counts on one weekday; the smallest number read is no larger than the largest.
    qint64 counted = 0;
    for (const qint64 n : inspection.weekdays)
        counted += n;
    if (counted != inspection.dataLines || inspection.fields < 0)
        __builtin_trap();
    if (inspection.maximumLine > 0 && inspection.minimum > inspection.maximum)
        __builtin_trap();
    inspection.report();

    const QStringList lines = FuzzInput::text(data + head, size - head).split(QLatin1Char('\n'));
    QDate date(2020, 1, 1);
    for (const QString &line : lines) {
        // The stripper's fields make the line again, and it keeps no more than it has.
        const QStringList fields = TextUtilities::Fields(line, delimiter);
        if (fields.join(delimiter) != line ||
            TextUtilities::KeepFields(line, delimiter, keep).size() > line.size())
            __builtin_trap();
        // The space remover only takes blanks away, and those the options name.
        const QString spaced = TextUtilities::RemoveSpaces(line, spaces);
        if (spaced.size() > line.size() || (spaces.removeAll && spaced.contains(u' ')) ||
            (spaces.unitize && spaced.contains(QStringLiteral("  "))) ||
            QString(spaced).remove(u' ') != QString(line).remove(u' '))
            __builtin_trap();
        // The prefixer's next day is a later drawing day, within a week when there is one.
        const QDate next = TextUtilities::NextDrawingDay(date, days);
        if (next <= date || next > date.addDays(8))
            __builtin_trap();
        if (days[std::size_t(next.dayOfWeek() % 7)])
            date = next;
        TextUtilities::FormattedDate(date, format.dateOrder, format.dateSeparator);
    }
    if (const auto start = TextUtilities::StartingDate(date, int(lines.size()), days);
        start && *start > date)
        __builtin_trap();
    return 0;
}
