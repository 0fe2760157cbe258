/*
 * Turns lines of text into dates and whole numbers for an import, and builds the sample line that
 * shows the expected format. CutDelimitedLine strips a line, takes three date elements off its
 * front, lets Arrange and Complete put them in place and pad them, and splits what is left into
 * number fields. Nothing on that path rejects bad input: missing elements come out empty or
 * padded, and the tests are separate calls, IsRealDate for the date and ReadNumber for a field.
 * The functions keep no state between calls.
 */
#include "transfer/import/ImportRules.h"

#include <QDate>

#include <array>

namespace ImportRules {

namespace {

// Where month, day and year stand in the line for each order: 0 first, 1 second, 2 third.
struct Order
{
    int month, day, year;
};
// The index is the date order, the values are positions. Order 1, "Month Year Day", is {0, 2, 1}:
// month first, day third, year second. The rows must stay in step with DateOrderLabels and with
// the table in FixedPlaces.
constexpr std::array<Order, 6> Orders{{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}}};

Order orderOf(int dateOrder)
{
    // An order outside 0 to 5, such as the -1 of a pop-up with nothing chosen, counts as order 0
    // instead of reading past the table.
    return Orders[std::size_t(dateOrder >= 0 && dateOrder < 6 ? dateOrder : 0)];
}

QString lastTwo(const QString &text)
{
    // "7" becomes "007" and then "07"; an empty text becomes "00", which CheckDate later refuses;
    // "123" loses its first digit and gives "23".
    return (QStringLiteral("00") + text).right(2);
}

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Compared with '0' to '9' because QChar::isDigit also accepts the digits of other scripts.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The text before the first `separator` of `rest`, trimmed; `rest` becomes what follows.
// A separator that is not there gives an empty element and leaves `rest` as it was.
QString cutElement(QString &rest, const QString &separator)
{
    // Callers take elements by calling this repeatedly on the same `rest`, so the order of the
    // calls is the order in the line.
    const qsizetype at = rest.indexOf(separator);
    if (at < 0)
        return QString();
    const QString element = rest.left(at).trimmed();
    rest = rest.mid(at + separator.size());
    return element;
}

} // namespace

QStringList DateOrderLabels()
{
    return {QStringLiteral("Month Day Year"), QStringLiteral("Month Year Day"), QStringLiteral("Day Month Year"),
            QStringLiteral("Day Year Month"), QStringLiteral("Year Day Month"), QStringLiteral("Year Month Day")};
}

QString StripGremlins(QString text)
{
    // One pass only shortens a run: four blanks become two, and the next pass makes them one.
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.remove(u'"');
    text.remove(u'\'');
    text.remove(u'`');
    return text;
}

QString PreviewNumbers(int count, int fieldSize)
{
    QStringList numbers;
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        // With a field size of 2, 7 gives "07" and 12 gives "012", cut to "12".
        numbers << (fieldSize > 0 ? (QStringLiteral("0") + n).right(fieldSize) : n);
    }
    return numbers.join(u'-');
}

QString GeneratePreview(int dateOrder, const QString &dateSeparator, const QString &dateNumberSeparator,
                        const QString &numberSeparator, const QString &previewNumbers)
{
    const Order o = orderOf(dateOrder);
    std::array<QString, 3> elements;
    elements[std::size_t(o.month)] = QStringLiteral("08");
    elements[std::size_t(o.day)] = QStringLiteral("02");
    elements[std::size_t(o.year)] = QStringLiteral("1999");
    QString numbers = previewNumbers;
    numbers.replace(u'-', numberSeparator);
    QString sample = elements[0] + dateSeparator + elements[1] + dateSeparator + elements[2] + dateNumberSeparator +
                     numbers;
    // Done last, so that a TAB from any of the three separators becomes visible.
    return sample.replace(u'\t', QStringLiteral("[tab]"));
}

QString DateParts::logText() const
{
    return month + u'/' + day + u'/' + year;
}

QString DateParts::drawDate() const
{
    return year + u'-' + month + u'-' + day;
}

DateParts Arrange(int dateOrder, const QString &first, const QString &second, const QString &third)
{
    const std::array<QString, 3> elements{first, second, third};
    const Order o = orderOf(dateOrder);
    // For order 2 the elements "25", "12", "2020" give month "12" from the second place, day "25"
    // from the first and year "2020".
    return {elements[std::size_t(o.month)], elements[std::size_t(o.day)], elements[std::size_t(o.year)]};
}

DateParts Complete(DateParts parts)
{
    parts.month = lastTwo(parts.month);
    parts.day = lastTwo(parts.day);
    // "51" becomes "1951" and "50" becomes "2050". An empty year becomes "20" and a one-digit "7"
    // becomes "207"; neither has four digits, so IsRealDate refuses both.
    if (parts.year.size() < 3)
        parts.year = (parts.year.toInt() > 50 ? QStringLiteral("19") : QStringLiteral("20")) + parts.year;
    return parts;
}

DateParts FixedPlaces(const QString &text, int dateOrder)
{
    // Start (0-based) and length of month, day and year for each order.
    struct Places
    {
        int month, day, year;
    };
    // Order 1 reads MMYYYYDD: month at 0, year at 2, day at 6. A text that is too short gives
    // short or empty parts, not an error.
    static constexpr std::array<Places, 6> places{{{0, 2, 4}, {0, 6, 2}, {2, 0, 4}, {6, 0, 2}, {6, 4, 0}, {4, 6, 0}}};
    const Places p = places[std::size_t(dateOrder >= 0 && dateOrder < 6 ? dateOrder : 0)];
    return {text.mid(p.month, 2), text.mid(p.day, 2), text.mid(p.year, 4)};
}

bool CheckDate(int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool IsRealDate(const DateParts &parts)
{
    if (!allDigits(parts.month) || !allDigits(parts.day) || !allDigits(parts.year) || parts.year.size() != 4)
        return false;
    const int month = parts.month.toInt();
    const int day = parts.day.toInt();
    // The range test alone would pass 2/30; QDate knows the length of each month and the leap
    // years.
    return CheckDate(month, day) && QDate(parts.year.toInt(), month, day).isValid();
}

CutLine CutDelimitedLine(const QString &line, const LineFormat &format, qsizetype maxFields)
{
    CutLine cut;
    // A line of nothing but quotes is empty after this step, so the test for an empty line has to
    // follow it.
    const QString stripped = StripGremlins(line.trimmed());
    if (stripped.isEmpty()) {
        cut.empty = true;
        return cut;
    }
    QString rest = stripped;
    if (!format.dateSeparator.isEmpty()) {
        const QString first = cutElement(rest, format.dateSeparator);
        const QString second = cutElement(rest, format.dateSeparator);
        // cutElement returns the same empty text for a missing separator and for an empty element;
        // only the length of `rest` tells them apart.
        const qsizetype beforeThird = rest.size();
        const QString third = cutElement(rest, format.dateNumberSeparator);
        cut.date = Complete(Arrange(format.dateOrder, first, second, third));
        // The date's text ends at the separator before the numbers; a line without one is all date.
        cut.dateText = rest.size() == beforeThird
                           ? stripped
                           : stripped.left(stripped.size() - rest.size() - format.dateNumberSeparator.size()).trimmed();
    } else {
        cut.date = FixedPlaces(stripped, format.dateOrder);
        // The date was read by position, so the separator is searched for only to find where the
        // numbers start. Without one the whole line is passed on as numbers.
        const qsizetype at = stripped.indexOf(format.dateNumberSeparator);
        rest = at < 0 ? stripped : stripped.mid(at + format.dateNumberSeparator.size());
        cut.dateText = (at < 0 ? stripped : stripped.left(at)).trimmed();
    }
    if (maxFields < 0) {
        cut.numberFields = rest.split(format.numberSeparator);
        return cut;
    }
    // Only the fields wanted are copied out; the rest of a long line is never split.
    qsizetype from = 0;
    // With "5-6-7" and a limit of 2 this takes "5", then "6", and stops before looking at "7". A
    // limit of 0 takes nothing.
    while (cut.numberFields.size() < maxFields) {
        const qsizetype at = rest.indexOf(format.numberSeparator, from);
        cut.numberFields << rest.mid(from, at < 0 ? -1 : at - from);
        if (at < 0)
            break;
        from = at + format.numberSeparator.size();
    }
    return cut;
}

DateParts CutFixedDate(const QString &dateText, int dateOrder, const QString &dateSeparator)
{
    const QString text = dateText.trimmed();
    if (dateSeparator.isEmpty())
        return FixedPlaces(text, dateOrder);
    QString rest = text;
    const QString first = cutElement(rest, dateSeparator);
    const QString second = cutElement(rest, dateSeparator);
    // The third element has no separator to end it, so it is whatever remains after two cuts.
    return Complete(Arrange(dateOrder, first, second, rest.trimmed()));
}

QString QuoteLine(const QString &line)
{
    const QString text = line.trimmed();
    return text.size() > QuoteLength ? text.left(QuoteLength) + QChar(0x2026) : text;
}

NumberField ReadNumber(const QString &field, int &value)
{
    const QString text = field.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    const qsizetype digitsFrom = i;
    // The test below 128 keeps to ASCII digits.
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
        ++i;
    // Only an empty field lacks its number; a text such as "x" or a lone sign is there, but is
    // no whole number.
    if (i == digitsFrom)
        return text.isEmpty() ? NumberField::Missing : NumberField::NotWhole;
    // The largest accepted value, 999999999, fits a 32-bit int, so the conversion below cannot
    // overflow. Leading zeros count as digits too.
    if (i - digitsFrom > MaxNumberDigits)
        return NumberField::TooLong;
    const qsizetype digitsTo = i;
    // A zero fraction, as spreadsheets and data frames write a whole number ("7.0", "7.00"),
    // except three zeros, which may as well group the thousands of another number ("1.000").
    if (i + 1 < text.size() && text.at(i) == u'.') {
        qsizetype zeros = i + 1;
        while (zeros < text.size() && text.at(zeros) == u'0')
            ++zeros;
        // "7.00" moves `i` to the end and is accepted. "7.000" and "7.05" leave `i` at the point,
        // so the next test answers NotWhole.
        if (zeros == text.size() && zeros - (i + 1) != 3)
            i = zeros;
    }
    if (i < text.size())
        return NumberField::NotWhole;
    // The text up to `digitsTo` includes the sign but not the zero fraction. `value` is written
    // here alone, so every other result leaves the caller's variable as it was.
    value = text.left(digitsTo).toInt();
    return NumberField::Read;
}

QString Count(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 and
    // then 1,234,567. The sign is put back afterwards, or -123456 would get a comma right after
    // its minus.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace ImportRules
