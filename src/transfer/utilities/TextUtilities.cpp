/*
 * Gathers statistics from a drawings file and offers small transformations of lines and dates.
 * Inspect cuts each line by the import's rules and folds its numbers and weekday into an
 * Inspection, which report() turns into text. The remaining functions keep no state and work on
 * one line or date at a time. Weekday indexes share one numbering: Qt's dayOfWeek() modulo 7, so
 * Sunday's 7 becomes 0.
 */
#include "transfer/utilities/TextUtilities.h"

#include "platform/NumberFormat.h"
#include "transfer/LineReader.h"

#include <QIODevice>
#include <QLocale>

namespace TextUtilities {

using namespace ImportRules;

namespace {

// One decimal, with the zero before the point under one percent ("0.0%", not ".0%").
QString percent(qint64 part, qint64 whole)
{
    // With no data lines `whole` is 0, and the share is shown as zero instead of being divided.
    return Format(whole > 0 ? double(part) / double(whole) : 0.0, u"#0.0%", QLocale::c());
}

// "###,###": an empty text for zero.
QString grouped(qint64 value)
{
    return value == 0 ? QString() : Count(value);
}

} // namespace

int Weekday(int year, int month, int day)
{
    // Qt has no year 0, so year 1 stands in for it and a line without a year still gets a weekday.
    const QDate first(year == 0 ? 1 : year, 1, 1);
    if (!first.isValid())
        return 0;
    // Adding offsets to 1 January is what makes odd parts roll over: 2023, 2, 30 becomes 1
    // February plus 29 days, 2 March, a Thursday, so 4.
    const QDate date = first.addMonths(month - 1).addDays(day - 1);
    return date.isValid() ? date.dayOfWeek() % 7 : 0;
}

Inspection Inspect(QIODevice &input, const LineFormat &format, bool ignoreFirst)
{
    Inspection r;
    LineReader reader(input);
    QString line;
    if (ignoreFirst)
        reader.readLine(line);
    while (reader.readLine(line)) {
        ++r.dataLines;
        const QString stripped = StripGremlins(line.trimmed());
        CutLine cut;
        // A blank line gets one empty field, so it sets `fields` to 1 and its value takes part in
        // the minimum and maximum like any other.
        if (stripped.isEmpty())
            cut.numberFields = QStringList{QString()};
        else
            cut = CutDelimitedLine(stripped, format);
        r.fields = int(cut.numberFields.size());
        r.weekdays[std::size_t(Weekday(SaturatedInt(Val(cut.date.year)), SaturatedInt(Val(cut.date.month)),
                                       SaturatedInt(Val(cut.date.day))))]++;
        for (int i = 0; i < r.fields; ++i) {
            const qint64 value = SaturatedInt64(Val(cut.numberFields.at(i)));
            if (value < r.minimum) {
                r.minimum = value;
                r.minimumLine = int(r.dataLines);
                r.minimumPosition = i + 1;
            }
            if (value > r.maximum) {
                r.maximum = value;
                r.maximumLine = int(r.dataLines);
                r.maximumPosition = i + 1;
            }
        }
    }
    // The loop ends alike at the end of the input and at a failed read; only this text tells them
    // apart. Figures gathered up to then are kept.
    r.error = reader.errorString();
    return r;
}

QString Inspection::report() const
{
    static const char *const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    QString text = QStringLiteral("Number of Data Lines: ") + grouped(dataLines) + u'\n';
    text += QStringLiteral("Numbers Drawn: ") + QString::number(fields) + u'\n';
    text += QStringLiteral("Minimum number drawn: %1 at line %2, position %3\n")
                .arg(minimum)
                .arg(minimumLine)
                .arg(minimumPosition);
    text += QStringLiteral("Maximum number drawn: %1 at line %2, position %3\n")
                .arg(maximum)
                .arg(maximumLine)
                .arg(maximumPosition);
    text += u'\n';
    for (int d = 0; d < 7; ++d)
        text += QStringLiteral("Drawings on %1: ").arg(QLatin1String(days[d])) +
                percent(weekdays[std::size_t(d)], dataLines) + u'\n';
    return text;
}

QStringList Fields(const QString &line, const QString &delimiter)
{
    // QString::split() with an empty separator would cut between all characters, so that case
    // returns the line whole.
    return delimiter.isEmpty() ? QStringList{line} : line.split(delimiter);
}

QString KeepFields(const QString &line, const QString &delimiter, const QVector<bool> &keep)
{
    const QStringList fields = Fields(line, delimiter);
    QStringList kept;
    for (qsizetype i = 0; i < fields.size() && i < keep.size(); ++i)
        if (keep.at(i))
            kept << fields.at(i);
    return kept.join(delimiter);
}

std::optional<QDate> StartingDate(const QDate &end, int count, const std::array<bool, 7> &days)
{
    // With no weekday set the search below would never find a day and never end.
    if (count < 1 || !end.isValid() || std::none_of(days.begin(), days.end(), [](bool b) { return b; }))
        return std::nullopt;
    // The most recent date is the last drawing's when it is a drawing day.
    QDate date = end.addDays(1);
    // Each round steps back first, so the extra day added above makes `end` the first candidate.
    // With Monday and Wednesday set, count 3 and a Wednesday as `end`, it finds that Wednesday,
    // the Monday before, then the Wednesday a week earlier.
    for (int found = 0; found < count;) {
        date = date.addDays(-1);
        if (days[std::size_t(date.dayOfWeek() % 7)])
            ++found;
    }
    return date;
}

QDate NextDrawingDay(const QDate &date, const std::array<bool, 7> &days)
{
    QDate next = date.addDays(1);
    // A single set weekday equal to that of `date` is reached after six additions, at date + 7.
    // The bound also ends the loop when no day is set, at date + 8.
    for (int i = 0; i < 7 && !days[std::size_t(next.dayOfWeek() % 7)]; ++i)
        next = next.addDays(1);
    return next;
}

QString FormattedDate(const QDate &date, int dateOrder, const QString &separator)
{
    const DateParts parts = Arrange(0, QString::number(date.month()), QString::number(date.day()),
                                    QString::number(date.year()));
    // Put month, day and year where the order wants them.
    static constexpr int places[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}};
    // Each row gives the positions of month, day and year, not the order they are read in: row 5,
    // {1, 2, 0}, puts the year first, then month, then day. An order outside 0 to 5 falls back to
    // row 0.
    const auto &p = places[dateOrder >= 0 && dateOrder < 6 ? dateOrder : 0];
    QString elements[3];
    elements[p[0]] = parts.month;
    elements[p[1]] = parts.day;
    elements[p[2]] = parts.year;
    return elements[0] + separator + elements[1] + separator + elements[2];
}

QString RemoveSpaces(QString line, const SpaceOptions &options)
{
    if (options.leftTrim) {
        qsizetype i = 0;
        while (i < line.size() && line.at(i) == u' ')
            ++i;
        line.remove(0, i);
    }
    if (options.rightTrim) {
        qsizetype n = line.size();
        while (n > 0 && line.at(n - 1) == u' ')
            --n;
        line.truncate(n);
    }
    // One pass only halves a run, so it repeats until no pair is left: five blanks become three,
    // then two, then one.
    if (options.unitize)
        while (line.contains(QStringLiteral("  ")))
            line.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (options.removeAll)
        line.remove(u' ');
    return line;
}

} // namespace TextUtilities
