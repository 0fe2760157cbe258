/*
 * Makes dated rows for a lottery's drawing table and stores them all or not at all. MakeRows walks
 * back from an end date over the ticked weekdays and asks a generator for each row's numbers. Post
 * compares the lottery with the one the list was made for, has ResultsToSQL and FixString split
 * each row into the values of one prepared insert, and commits only when no row was refused. Both
 * halves rely on the same row form: ten characters of date, a tab, then the numbers.
 */
#include "tools/DataPadder.h"

#include "core/Dates.h"
#include "core/Schema.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "tools/RandomLottery.h"

#include <algorithm>
#include <memory>

namespace DataPadder {

namespace {

constexpr int kAllDays = 0x7f;
// Refused rows a message names one by one; the rest are counted.
constexpr int kNamedRows = 20;

QString sqlDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

bool IsDrawingDay(const QDate &date, int daysMask)
{
    // Qt counts Monday as 1 to Sunday as 7, so the remainder by 7 moves Sunday to bit 0 and leaves
    // Saturday at bit 6.
    return (daysMask >> (date.dayOfWeek() % 7)) & 1;
}

std::optional<QDate> LatestDrawingDay(const QDate &date, int daysMask)
{
    // Either case could keep the loop below from ending: an empty mask matches no day, and an
    // invalid date stays invalid however many days are taken off. With a weekday set, the loop
    // takes at most six steps.
    if ((daysMask & kAllDays) == 0 || !date.isValid())
        return std::nullopt;
    QDate day = date;
    while (!IsDrawingDay(day, daysMask))
        day = day.addDays(-1);
    return day;
}

std::optional<QDate> DefaultEndDate(Database &db, const QString &table, const QDate &today, int daysMask)
{
    QDate start = today;
    QString problem;
    const QString quoted = Schema::QuotedToRead(db, table, &problem);
    if (!quoted.isEmpty()) {
        const auto rs = db.SQLSelect(QStringLiteral("select DRAWDATE from ") + quoted +
                                     QStringLiteral(" order by DRAWDATE limit 1"));
        // An empty table, a failed query or an oldest date that does not read as a day leaves
        // `start` at today.
        if (rs && !rs->atEnd()) {
            const QString oldest = rs->Text(QStringLiteral("DRAWDATE"));
            const GlobalModule::SQLDateParts parts = GlobalModule::ReadSQLDate(oldest);
            const QDate date(parts.year, parts.month, parts.day);
            if (!oldest.isEmpty() && date.isValid())
                start = date.addDays(-1);
        }
    }
    return LatestDrawingDay(start, daysMask);
}

Fill MakeRows(const QDate &end, int count, int daysMask, const std::function<QString()> &generate)
{
    Fill fill;
    if (count < 1) {
        fill.message = QStringLiteral("Please enter the number of drawings you want to create");
        return fill;
    }
    if (count > MaxDrawings) {
        fill.message = QStringLiteral("Please enter a number of drawings from 1 to ") +
                       Format(MaxDrawings, u"###,###") + QLatin1Char('.');
        return fill;
    }
    // A day past 9999 has no "YYYY-MM-DD" form: its rows would all share one cut date.
    if (!GlobalModule::FitsSQLDate(end)) {
        fill.message = QStringLiteral("Please choose an end date from the year 1 to 9999.");
        return fill;
    }
    std::optional<QDate> day = LatestDrawingDay(end, daysMask);
    if (!day) {
        fill.message = QStringLiteral("Please tick at least one drawing day.");
        return fill;
    }
    fill.rows.reserve(count);
    while (fill.rows.size() < count) {
        // QDate has no year 0: the day before 1 January of year 1 lies in year -1. The rows made
        // so far are dropped, so the caller gets either the full count or a message, never a part.
        if (day->year() < 1) {
            fill.rows.clear();
            fill.message =
                QStringLiteral("So many drawings would reach back before the year 1. Please choose a "
                               "later end date or fewer drawings.");
            return fill;
        }
        fill.rows << sqlDate(*day) + QLatin1Char('\t') + generate();
        // Stepping one day back first keeps two rows from sharing a date. The result always holds
        // a day, since the mask was found to have a weekday before the loop.
        day = LatestDrawingDay(day->addDays(-1), daysMask);
    }
    std::reverse(fill.rows.begin(), fill.rows.end());
    return fill;
}

QString FixString(const QString &text)
{
    QStringList numbers;
    QString number;
    // Ends the number being gathered, if there is one, so separators in a row add no empty
    // entries.
    const auto close = [&] {
        if (!number.isEmpty())
            numbers << number;
        number.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "B1:" and "B2:" name a bonus number; their digit is not one of the drawing's numbers.
        if (c == QLatin1Char('B') && i + 1 < text.size() && text.at(i + 1).isDigit() && i + 2 < text.size() &&
            text.at(i + 2) == QLatin1Char(':')) {
            // Digits standing right before the label are ended here, or they would run into the
            // bonus number after it. The jump lands on the colon, and the loop's own step goes
            // past it.
            close();
            i += 2;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c;
        } else {
            close();
        }
    }
    // A number at the very end of the text has no separator after it to end it.
    close();
    return numbers.join(QLatin1Char('\t'));
}

QStringList ResultsToSQL(const QString &row, const QString &drawTime)
{
    QStringList values{row.left(10), drawTime};
    // Position 11 is just past the ten characters of the date and the tab.
    const QString numbers = FixString(row.mid(11));
    // Splitting an empty text would give one empty value, which would then count as a number.
    if (!numbers.isEmpty())
        values += numbers.split(QLatin1Char('\t'));
    return values;
}

PostResult Post(Database &db, const PaddedList &list)
{
    PostResult result;
    const auto nothingStored = [&](const QString &why) {
        result.message = why + QStringLiteral("\n\nNothing was stored.");
        return result;
    };
    const std::optional<RandomLottery> lottery = RandomLottery::Load(db, list.lotteryName);
    // The insert's columns are built from the list's table and number count, so both must still
    // agree with the lottery's row.
    if (!lottery || lottery->table != list.table || lottery->numbersDrawn != list.numbersDrawn)
        return nothingStored(QStringLiteral("The lottery \"") + list.lotteryName +
                             QStringLiteral("\" these drawings were made for no longer exists as it was."));
    const QString quoted = Database::QuoteMainTable(list.table);
    if (quoted.isEmpty())
        return nothingStored(Database::TableNameError(list.table));
    // Its CHECKs, triggers or indices on expressions would run at each drawing stored.
    if (const QString problem = Schema::DrawingTableProblem(db, list.table, list.numbersDrawn);
        !problem.isEmpty())
        return nothingStored(QStringLiteral("The drawing table %1 is not one the program made (%2).")
                                 .arg(list.table, problem));

    // Three numbers drawn give DRAWDATE, DRAWTIME, N1, N2, N3 and five placeholders: "?, " four
    // times, then "?".
    QStringList columns{QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
    for (int i = 1; i <= list.numbersDrawn; ++i)
        columns << QStringLiteral("N%1").arg(i);
    // "or abort": a date already stored is refused alone, whatever rule the table declares.
    const QString sql = QStringLiteral("insert or abort into ") + quoted + QStringLiteral(" (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                        QStringLiteral("?, ").repeated(columns.size() - 1) + QStringLiteral("?)");
    const std::unique_ptr<Statement> insert = Statement::Prepare(db, sql);
    if (!insert)
        return nothingStored(db.RollbackAfterFailure());

    QStringList refused;
    int refusedCount = 0;
    // Counts every refused row but keeps the text of the first kNamedRows only, so the message
    // stays readable for a long list.
    const auto refuse = [&](const QString &row, const QString &why) {
        if (++refusedCount <= kNamedRows)
            refused << row.left(10) + QStringLiteral(": ") + why;
    };
    for (const QString &row : list.rows) {
        const QDate date = QDate::fromString(row.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!GlobalModule::FitsSQLDate(date) || row.size() < 11 || row.at(10) != QLatin1Char('\t')) {
            refuse(row,
                   QStringLiteral("the row does not begin with a day from the year 1 to 9999 and a tab"));
            continue;
        }
        const QStringList values = ResultsToSQL(row, list.drawTime);
        // The date and the time stand before the numbers in both lists, hence the 2 taken off in
        // the message.
        if (values.size() != columns.size()) {
            refuse(row, QStringLiteral("%1 numbers where the lottery draws %2")
                            .arg(values.size() - 2)
                            .arg(list.numbersDrawn));
            continue;
        }
        for (qsizetype i = 0; i < values.size(); ++i)
            insert->BindText(int(i) + 1, values.at(i));
        // One statement serves every row: it is run, then reset whether or not it failed, so that
        // the next row's values can be bound.
        const Statement::Step step = insert->Next();
        insert->Reset();
        if (step == Statement::Step::Failed) {
            // A refusal of this row alone is noted and the loop goes on, so one message can cover
            // all the refused rows. Any other failure ends the posting at once.
            if (!db.IsRowRefusal())
                return nothingStored(db.RollbackAfterFailure());
            refuse(row, db.ErrorMessage().contains(QLatin1String("UNIQUE"))
                            ? QStringLiteral("a drawing of this date is already stored")
                            : db.ErrorMessage());
        }
    }
    if (refusedCount > 0) {
        // Rows accepted before or after a refused one are still uncommitted here and are taken
        // back with it. With 25 refusals the message names 20 and ends with "… and 5 more."
        db.Rollback();
        QString why =
            QStringLiteral("The database refused these drawings:\n\n") + refused.join(QLatin1Char('\n'));
        if (refusedCount > kNamedRows)
            why += QStringLiteral("\n… and %1 more.").arg(refusedCount - kNamedRows);
        return nothingStored(why);
    }
    if (!db.Commit())
        return nothingStored(db.RollbackAfterFailure());
    result.stored = true;
    return result;
}

} // namespace DataPadder
