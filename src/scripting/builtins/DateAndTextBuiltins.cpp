#include "scripting/builtins/BuiltinGroups.h"
#include "scripting/builtins/PatternBuiltins.h"

#include "core/Dates.h"
#include "core/GlobalModule.h"
#include "core/NumberLists.h"
#include "core/RuntimeErrors.h"
#include "platform/Clock.h"

#include <cstdint>

// Dates pass between scripts and the program as "YYYY-MM-DD" texts; weekday numbers run from
// 1 Sunday to 7 Saturday.
namespace scripting::builtins {

namespace {

using script::Type;
using script::Value;

QString sqlDateOf(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The date a script's date text names, read by its fixed places (the day from the last two
// characters, whatever stands before them). Fields that form no calendar date are this
// call's failure.
QDate scriptDate(const QString &text)
{
    const GlobalModule::SQLDateParts parts = GlobalModule::ReadDateFields(text);
    const QDate date(parts.year, parts.month, parts.day);
    if (!date.isValid())
        throw UnsupportedFormatException("no such date: " + text.toStdString());
    return date;
}

// Built-ins that take a date text and give something of that date.
void addDateReader(Group &group, const char *name, Type result, const char *code,
                   Value (*read)(const QDate &))
{
    addCoded(group, name, {Type::String}, result, code,
             [read](Scripter &, Args a) { return read(scriptDate(a[0].s)); });
}

// Built-ins that take nothing and give something of the present moment.
void addClockReader(Group &group, const char *name, const char *code, QString (*read)(const QDateTime &))
{
    addCoded(group, name, {}, Type::String, code,
             [read](Scripter &, Args) { return Value::text(read(Clock::now())); });
}

std::int32_t wrapAdd(std::int32_t n, std::int32_t step)
{
    return std::int32_t(std::uint32_t(n) + std::uint32_t(step));
}

} // namespace

void addDateAndTextBuiltins(Group &group)
{
    addDateReader(group, "GetDayOfWeek", Type::Integer, "3E8", [](const QDate &d) {
        return Value::integer(d.dayOfWeek() % 7 + 1); // Qt counts Monday 1 … Sunday 7
    });
    addDateReader(group, "GetDayofYear", Type::Integer, "3E9",
                  [](const QDate &d) { return Value::integer(d.dayOfYear()); });
    addDateReader(group, "GetWeekOfYear", Type::Integer, "3F8",
                  [](const QDate &d) { return Value::integer(d.weekNumber()); });
    addDateReader(group, "GetShortDate", Type::String, "3F3",
                  [](const QDate &d) { return Value::text(GlobalModule::ShortDate(d)); });
    addDateReader(group, "GetLongDate", Type::String, "3EF",
                  [](const QDate &d) { return Value::text(GlobalModule::LongDate(d)); });
    addDateReader(group, "GetAbbreviatedDate", Type::String, "3E6",
                  [](const QDate &d) { return Value::text(GlobalModule::AbbreviatedDate(d)); });

    addClockReader(group, "GetNow", "3F1",
                   [](const QDateTime &now) { return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); });
    addClockReader(group, "GetShortTime", "3F4",
                   [](const QDateTime &now) { return GlobalModule::ShortTime(now.time()); });
    addClockReader(group, "GetLongTime", "3F0",
                   [](const QDateTime &now) { return GlobalModule::LongTime(now.time()); });
    addClockReader(group, "Today", "467", [](const QDateTime &now) { return sqlDateOf(now.date()); });
    addClockReader(group, "Tomorrow", "468",
                   [](const QDateTime &now) { return sqlDateOf(now.date().addDays(1)); });
    addClockReader(group, "Yesterday", "469",
                   [](const QDateTime &now) { return sqlDateOf(now.date().addDays(-1)); });
    addClockReader(group, "GetTimestamp", "46A", GlobalModule::SerialStamp);

    // Month, day, year: the order the program's date helpers take.
    addCoded(group, "BuildSQLDate", {Type::Integer, Type::Integer, Type::Integer}, Type::String, "425",
             [](Scripter &, Args a) {
                 const QDate date(a[2].i, a[0].i, a[1].i);
                 if (!date.isValid())
                     throw UnsupportedFormatException("no such date");
                 return Value::text(sqlDateOf(date));
             });

    addCoded(group, "GenRandom", {Type::Integer, Type::Integer}, Type::Integer, "412",
             [](Scripter &, Args a) { return Value::integer(GlobalModule::Rand.InRange(a[0].i, a[1].i)); });
    addPlain(group, "Inc", {Type::Integer}, Type::Integer,
             [](Scripter &, Args a) { return Value::integer(wrapAdd(a[0].i, 1)); });
    addPlain(group, "Dec", {Type::Integer}, Type::Integer,
             [](Scripter &, Args a) { return Value::integer(wrapAdd(a[0].i, -1)); });

    // A digit game's draw typed as one block of digits becomes one number per digit; any
    // other text its runs of digits.
    addCoded(group, "ParseString", {Type::String}, Type::String, "403", [](Scripter &, Args a) {
        const QString &text = a[0].s;
        if (!GlobalModule::AllNumeric(text))
            return Value::text(GlobalModule::JoinDigitRuns(text, QStringLiteral("-")));
        QStringList digits;
        for (const QChar c : text)
            digits << QString(c);
        return Value::text(digits.join(u'-'));
    });
    addCoded(group, "StripExtra", {Type::String, Type::String}, Type::String, "42B",
             [](Scripter &, Args a) { return Value::text(GlobalModule::JoinDigitRuns(a[0].s, a[1].s)); });

    addPatternBuiltins(group);
}

} // namespace scripting::builtins
