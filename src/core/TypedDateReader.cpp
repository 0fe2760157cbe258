#include "core/TypedDateReader.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

const std::array<const char *, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
const std::array<const char *, 7> kWeekdayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};

// For each place (January to December, Monday to Sunday) its English name and the locale's.
template <std::size_t N>
QList<QStringList> placeNames(const std::array<const char *, N> &english,
                              const std::function<QStringList(int)> &local)
{
    QList<QStringList> names;
    for (std::size_t i = 0; i < N; ++i)
        names << (QStringList{QLatin1String(english[i])} << local(int(i) + 1));
    return names;
}

// The 1-based place of the name `word` abbreviates (three letters at least), else 0; also 0
// when it abbreviates the names of two places ("jui" is French for June and July).
int namedPlace(const QList<QStringList> &names, const QString &word)
{
    if (word.size() < 3)
        return 0;
    int place = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QStringList &forms = names.at(i);
        if (std::none_of(forms.cbegin(), forms.cend(),
                         [&word](const QString &name) { return name.startsWith(word, Qt::CaseInsensitive); }))
            continue;
        if (place > 0)
            return 0;
        place = int(i) + 1;
    }
    return place;
}

bool isLetters(const QString &token)
{
    return !token.isEmpty() && token.front().isLetter();
}

// The number a short run of digits stands for, in whichever script the digits came: the box
// shows its date in the locale's digits (Arabic-Indic under ar_EG), and the user may type
// those or ASCII ones.
int digitsValue(const QString &digits)
{
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + c.digitValue();
    return value;
}

// A day or month: one or two digits, not zero; else 0.
int dayOrMonth(const QString &digits)
{
    return digits.size() <= 2 ? digitsValue(digits) : 0;
}

// Dots between day, month and year are the day-first form ("4.7.2026" is 4 July) wherever
// they are typed: no form writes the month first with dots.
bool isDotted(const QString &text)
{
    return text.contains(u'.') && !text.contains(u'/') && !text.contains(u'-');
}

// The text cut into runs of digits and runs of letters; empty when it holds a character that
// belongs to no date.
QStringList dateTokens(const QString &text)
{
    QStringList result;
    QString run;
    for (const QChar c : text) {
        const bool joins =
            !run.isEmpty() && (c.isDigit() ? run.front().isDigit() : c.isLetter() && run.front().isLetter());
        if (!joins && !run.isEmpty()) {
            result << run;
            run.clear();
        }
        if (!TypedDateReader::MayTypeInDate(c))
            return {};
        // A box shows its date with the locale's digits ("٠٧/٠٤/٢٦" under ar_EG), so a date
        // copied from one and pasted or typed into another comes in those digits.
        if (c.isDigit())
            run += QChar(char16_t(u'0' + c.digitValue()));
        else if (c.isLetter())
            run += c;
    }
    if (!run.isEmpty())
        result << run;
    return result;
}

} // namespace

TypedDateReader::TypedDateReader(const QString &boxFormat, Order preferred, QDate today,
                                 const QLocale &locale)
    : m_order(preferred), m_currentYear(today.year()),
      m_monthNames(
          placeNames(kMonthNames,
                     [&locale](int month) {
                         return QStringList{locale.monthName(month), locale.standaloneMonthName(month)};
                     })),
      m_weekdayNames(
          placeNames(kWeekdayNames, [&locale](int day) { return QStringList{locale.dayName(day)}; }))
{
    const qsizetype year = boxFormat.indexOf(u'y');
    const qsizetype month = boxFormat.indexOf(u'M');
    const qsizetype day = boxFormat.indexOf(u'd');
    if (year < 0 || month < 0 || day < 0)
        return;
    m_yearFirstBox = year < month && year < day;
    if (!m_yearFirstBox)
        m_order = day < month ? Order::DayFirst : Order::MonthFirst;
}

int TypedDateReader::FullYear(int twoDigits, int currentYear)
{
    int year = currentYear - currentYear % 100 + twoDigits;
    if (year > currentYear + 19)
        year -= 100;
    else if (year <= currentYear - 81)
        year += 100;
    return year;
}

bool TypedDateReader::MayTypeInDate(QChar c)
{
    return c.isDigit() || c.isLetter() || c.isSpace() || QStringLiteral("/-.,'").contains(c);
}

QDate TypedDateReader::read(const QString &text) const
{
    QStringList parts = dateTokens(text);
    if (parts.isEmpty())
        return {};
    int weekday = 0;
    if (isLetters(parts.front()) && parts.size() > 1) {
        weekday = namedPlace(m_weekdayNames, parts.front());
        if (weekday > 0)
            parts.removeFirst();
    }
    int nameAt = -1;
    for (int i = 0; i < parts.size(); ++i) {
        if (!isLetters(parts.at(i)))
            continue;
        if (nameAt >= 0)
            return {};
        nameAt = i;
    }
    QDate date;
    if (nameAt < 0)
        date = numeric(parts, isDotted(text) ? Order::DayFirst : m_order);
    else if (const int month = namedPlace(m_monthNames, parts.at(nameAt)))
        date = named(parts, nameAt, month);
    if (weekday > 0 && date.dayOfWeek() != weekday)
        return {};
    return date;
}

QDate TypedDateReader::numeric(const QStringList &numbers, Order order) const
{
    if (numbers.size() == 1)
        return compact(numbers.front());
    if (numbers.size() != 3)
        return {};
    if (numbers.at(0).size() == 4)
        return make(numbers.at(0), dayOrMonth(numbers.at(1)), numbers.at(2));
    return dayMonthYear(numbers.at(0), numbers.at(1), numbers.at(2), order);
}

QDate TypedDateReader::compact(const QString &digits) const
{
    if (digits.size() == 6)
        return dayMonthYear(digits.mid(0, 2), digits.mid(2, 2), digits.mid(4, 2), m_order);
    if (digits.size() != 8)
        return {};
    // Both readings of eight digits hold only for a year before 1300: the box's own comes first.
    const QDate yearFirst = make(digits.mid(0, 4), dayOrMonth(digits.mid(4, 2)), digits.mid(6, 2));
    const QDate yearLast = dayMonthYear(digits.mid(0, 2), digits.mid(2, 2), digits.mid(4, 4), m_order);
    if (m_yearFirstBox)
        return yearFirst.isValid() ? yearFirst : yearLast;
    return yearLast.isValid() ? yearLast : yearFirst;
}

QDate TypedDateReader::named(const QStringList &parts, int nameAt, int month) const
{
    if (parts.size() != 3)
        return {};
    if (nameAt == 0)
        return make(parts.at(2), month, parts.at(1));
    if (nameAt != 1)
        return {};
    if (parts.at(0).size() == 4)
        return make(parts.at(0), month, parts.at(2));
    return make(parts.at(2), month, parts.at(0));
}

QDate TypedDateReader::dayMonthYear(const QString &first, const QString &second, const QString &year,
                                    Order order) const
{
    if (order == Order::MonthFirst)
        return make(year, dayOrMonth(first), second);
    return make(year, dayOrMonth(second), first);
}

QDate TypedDateReader::make(const QString &year, int month, const QString &day) const
{
    int fullYear = 0;
    if (year.size() == 2)
        fullYear = FullYear(digitsValue(year), m_currentYear);
    else if (year.size() == 4)
        fullYear = digitsValue(year);
    else
        return {};
    // QDate refuses a day the month lacks, and so does the box: no day is moved into another.
    return QDate(fullYear, month, dayOrMonth(day));
}
