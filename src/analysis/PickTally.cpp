/*
 * Counts how often each digit combination of a digit game appears in a drawing table and keeps the
 * latest date of each. DigitsOf turns a lottery type into the digit count that Count needs. Count
 * checks the table name, reads the drawings in one pass and fills counts and lastDates, two lists
 * that share one index: the combination read as a decimal number. rows() turns that index back
 * into zero-padded text.
 */
#include "analysis/PickTally.h"

#include "database/LotteryTableName.h"
#include "platform/Database.h"

int PickTally::DigitsOf(int lotteryType)
{
    switch (lotteryType) {
    case 16:
        return 1;
    case 15:
        return 2;
    case 3:
        return 3;
    case 4:
        return 4;
    case 10:
        return 5;
    default:
        return 0;
    }
}

QString PickTally::RefusedGame(int lotteryType)
{
    switch (lotteryType) {
    case 11:
        return QStringLiteral("Pick 6");
    case 12:
        return QStringLiteral("Pick 7");
    case 13:
        return QStringLiteral("Pick 8");
    default:
        return {};
    }
}

std::optional<PickTally> PickTally::Count(Database &db, const QString &table, int digits, QString *error)
{
    // A drawing table's name comes from data: only a lottery table's name reaches SQL.
    if (!LotteryTableName::IsValid(table)) {
        *error = LotteryTableName::Problem(table);
        return std::nullopt;
    }
    const QString quoted = Database::QuoteMainTable(table);
    QString sql = QStringLiteral("select DRAWDATE");
    // The date is result column 0, so N1 lands in column 1 and the reading loop can use c for
    // both.
    for (int c = 1; c <= digits; ++c)
        sql += QStringLiteral(", N%1").arg(c);
    sql += QStringLiteral(" from ") + quoted;
    const auto statement = Statement::Prepare(db, sql);
    if (!statement) {
        *error =
            QStringLiteral("The drawings of table %1 could not be read: %2").arg(table, db.ErrorMessage());
        return std::nullopt;
    }
    PickTally tally;
    tally.digits = digits;
    // Ten to the power of digits: 3 digits give 1000 slots, indexes 0 to 999.
    int combinations = 1;
    for (int i = 0; i < digits; ++i)
        combinations *= 10;
    tally.counts = QVector<int>(combinations, 0);
    tally.lastDates = QStringList(combinations, QStringLiteral("-"));
    for (;;) {
        const Statement::Step step = statement->Next();
        if (step == Statement::Step::Done)
            break;
        if (step == Statement::Step::Failed) {
            *error = QStringLiteral("The drawings of table %1 could not be read: %2")
                         .arg(table, db.ErrorMessage());
            return std::nullopt;
        }
        int index = 0;
        bool whole = true;
        for (int c = 1; c <= digits && whole; ++c) {
            const int digit = statement->Int32(c);
            // An empty digit would shift the others into another combination.
            whole = !statement->IsNull(c) && !statement->Utf8(c).isEmpty() && digit >= 0 && digit <= 9;
            // Digits 4, 0, 7 build 4, 40, 407. A bad digit can spoil the index here, but the loop
            // then ends and the drawing is refused before the index is used.
            index = index * 10 + digit;
        }
        if (!whole) {
            ++tally.refused;
            continue;
        }
        const QString date = statement->Text(0);
        ++tally.counts[index];
        // Dates compare as text, so the latest one wins as long as the stored form sorts by date.
        if (tally.lastDates.at(index) == QLatin1String("-") || date > tally.lastDates.at(index))
            tally.lastDates[index] = date;
        ++tally.total;
    }
    return tally;
}

QVector<QStringList> PickTally::rows() const
{
    QVector<QStringList> out;
    out.reserve(counts.size());
    // With 3 digits, index 7 shows as 007.
    for (int i = 0; i < counts.size(); ++i)
        out.append({QStringLiteral("%1").arg(i, digits, 10, QLatin1Char('0')), QString::number(counts.at(i)),
                    lastDates.at(i)});
    return out;
}
