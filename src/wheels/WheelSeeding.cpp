/*
 * Fills a wheel's tickets with the user's seeds and converts between the forms a wheel takes: list
 * row, dash-joined page row, TAB-joined file line and table row. A fill is all or nothing: the
 * tickets are built one by one, and a fault in a ticket, or after that in a seed, empties the rows
 * and leaves a message. The same dash parts the positions of a row and the seeds of the text, so
 * no seed can hold one. Nothing is kept between calls.
 */
#include "wheels/WheelSeeding.h"

#include "core/DefinitionLimits.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"

#include <QHash>

#include <optional>

namespace WheelSeeding {

namespace {

const QChar kSeedSeparator = u'-';

// The number a seed stands for: its digits alone, blanks around them aside ("08" is 8), a
// number of the pools a lottery holds. Nothing for any other seed: an empty one, a sign, a
// fraction, a word, several numbers.
std::optional<int> seedNumber(const QString &seed)
{
    const QString text = seed.trimmed();
    // Nine digits at most keep the sum below within an int before the limit is tested; ten digits
    // are refused even when they are mostly leading zeros.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            return std::nullopt;
        // "42" goes 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42; leading zeros add nothing, so "08" and
        // "8" meet as the same number.
        value = value * 10 + c.digitValue();
    }
    // Only the upper end needs a test: digits without a sign cannot go below 0, and 0 itself is
    // accepted.
    if (value > DefinitionLimits::MaxPoolNumber)
        return std::nullopt;
    return value;
}

// Why `seeds` cannot fill a wheel: a seed that is no number of a pool would put an unplayable
// number on the tickets, and one that repeats another would put that number twice on a ticket
// and lose the wheel's guarantee. Empty when every seed is a number and they all differ.
QString seedRefusal(const QStringList &seeds)
{
    // Holds for each number the index of the seed that brought it, so that the message can name
    // both. In "8-3-08" the third seed finds 8 at index 0, and seeds 1 and 3 are named.
    QHash<int, qsizetype> seen;
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        const std::optional<int> number = seedNumber(seeds.at(i));
        if (!number) {
            const QString shown = seeds.at(i).trimmed();
            const QString what = shown.isEmpty()
                                     ? QStringLiteral("Seed %1 is empty").arg(i + 1)
                                     : QStringLiteral("Seed %1, \"%2\", is not a whole number from 0 to %3")
                                           .arg(i + 1)
                                           .arg(shown.left(20))
                                           .arg(DefinitionLimits::MaxPoolNumber);
            return what + QStringLiteral(": each seed is one number of the pool, written in digits alone "
                                         "(\"8\", not \"+8\" or \"8.0\"). Nothing was filled.");
        }
        if (const auto first = seen.constFind(*number); first != seen.cend())
            return QStringLiteral("Seeds %1 and %2 are both %3: the seeds of a wheel must all differ, or its "
                                  "tickets hold a number twice and its guarantee is lost. Nothing was filled.")
                .arg(*first + 1)
                .arg(i + 1)
                .arg(*number);
        seen.insert(*number, i);
    }
    return {};
}

} // namespace

int SeedCount(const QString &seedText)
{
    // n dashes part n + 1 fields; the empty text is set apart because that sum would give it one
    // seed.
    return seedText.isEmpty() ? 0 : int(seedText.count(kSeedSeparator)) + 1;
}

QString SeedCountMessage(int v, int entered)
{
    return QStringLiteral("Please enter %1 dash-delimited seeds in the box. You entered %2.").arg(v).arg(entered);
}

FillResult FillWheel(const QStringList &wheelRows, const QString &seedText, int k, int v)
{
    FillResult result;
    if (v > MaxSeeds) {
        result.refusal = QStringLiteral("This wheel has %1 numbers; a wheel can be filled with at most %2 seeds. "
                                        "Nothing was filled.")
                             .arg(v)
                             .arg(MaxSeeds);
        return result;
    }
    // Slot i holds seed i; a fill whose tickets name no seed, or an empty one, is refused.
    QStringList seeds(v + 1);
    const QStringList fields = seedText.split(kSeedSeparator);
    // Position p finds its seed at index p, so slot 0 stays unused. With fewer than v fields the
    // last slots stay empty, which the check of the pool at the end refuses; fields after the v-th
    // are not used.
    for (int i = 1; i <= v && i <= fields.size(); ++i)
        seeds[i] = fields.at(i - 1).trimmed();

    // Works on `result` by reference, so tickets filled before the faulty one are dropped as well.
    const auto refuse = [&result](const QString &why) {
        result.rows.clear();
        result.refusal = why + QStringLiteral(" Correct the ticket on the Wheel page; nothing was filled.");
        return result;
    };
    result.rows.reserve(wheelRows.size());
    for (qsizetype row = 0; row < wheelRows.size(); ++row) {
        const QStringList positions = wheelRows.at(row).split(kSeedSeparator);
        if (positions.size() < k)
            return refuse(QStringLiteral("Ticket %1 of this wheel has %2 of the %3 positions of a ticket.")
                              .arg(row + 1)
                              .arg(positions.size())
                              .arg(k));
        QString ticket;
        QList<int> named;
        for (int j = 1; j <= k; ++j) {
            const int p = SaturatedInt(Val(positions.at(j - 1)));
            // This test and the one for p below 1 must both come before `seeds.at(p)`, whose index
            // has to lie within the list.
            if (p > v)
                return refuse(QStringLiteral("Ticket %1 of this wheel names position %2, but the wheel has only %3 "
                                             "numbers.")
                                  .arg(row + 1)
                                  .arg(positions.at(j - 1).trimmed())
                                  .arg(v));
            if (p < 1)
                return refuse(QStringLiteral("Ticket %1 of this wheel names position \"%2\", but its positions are "
                                             "numbers from 1 to %3.")
                                  .arg(row + 1)
                                  .arg(positions.at(j - 1).trimmed().left(20))
                                  .arg(v));
            // A repeated position would put one seed twice on the ticket, even with seeds that all
            // differ.
            if (named.contains(p))
                return refuse(QStringLiteral("Ticket %1 of this wheel names position %2 twice.").arg(row + 1).arg(p));
            named.append(p);
            // With k = 2, v = 3 and the seeds "5-08-12", the row "1-3" grows to "5-" and then
            // "5-12". The seed goes in as typed, so position 2 would give "08", not "8".
            ticket += seeds.at(p);
            if (j < k)
                ticket += kSeedSeparator;
        }
        result.rows.append(ticket);
    }
    // Every seed of the pool, those the tickets name and the others.
    QStringList pool = fields.mid(0, v);
    // Missing seeds are added as empty ones for the check to name: with v = 4, "1-2-3" is refused
    // because seed 4 is empty.
    while (pool.size() < v)
        pool.append(QString());
    // The seeds are checked after the tickets, so a fault in the wheel is told before one in the
    // seeds.
    if (const QString refusal = seedRefusal(pool); !refusal.isEmpty()) {
        result.rows.clear();
        result.refusal = refusal;
    }
    return result;
}

QString GetWheelFileName(const QString &rowText)
{
    const qsizetype open = rowText.indexOf(u'[');
    if (open < 0)
        return {};
    const QString rest = rowText.mid(open + 1);
    // The last character goes whatever it is, so the row has to end in its "]". When "[" is the
    // last character, the result is empty.
    return rest.left(rest.size() - 1);
}

QString FixWheelName(const QString &rowText)
{
    QString name = rowText;
    // Each character is replaced by one blank, so the length of the name stays the same.
    for (const QChar c : {u':', u'/', u'\\', u';'})
        name.replace(c, u' ');
    return name;
}

int FilterSize(const QString &filterText)
{
    // Without a blank the whole text is read.
    return SaturatedInt(Val(filterText.section(u' ', 0, 0)));
}

QStringList WheelRows(const QStringList &fileLines)
{
    QStringList rows;
    rows.reserve(fileLines.size());
    // `line` is a copy because replace changes the string in place and the caller's list must stay
    // as it is.
    for (QString line : fileLines)
        rows.append(line.replace(u'\t', kSeedSeparator));
    return rows;
}

QStringList WheelFileLines(const QStringList &rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    // Undoes WheelRows: "1-3-7" becomes 1, 3 and 7 parted by TABs again.
    for (QString row : rows)
        lines.append(row.replace(kSeedSeparator, u'\t'));
    return lines;
}

std::optional<WheelRow> ReadWheelRow(Database &db, const QString &name)
{
    // Columns are read below by their place in this list, counted from 1, so the two must change
    // together. The name is matched as given; unlike WHEELS_GetLocation, nothing is lowered or
    // appended.
    const auto rows = db.SQLSelect(QStringLiteral("select numbersdrawn, numbersperwheel, numberoftickets, numbersmatch, "
                                                  "ifnumbersdrawn, wheellocation from wheels where wheelname = ?"),
                                   {name});
    if (!rows || rows->atEnd())
        return std::nullopt;
    const auto whole = [&rows](int column) { return SaturatedInt(rows->IdxField(column).toDouble()); };
    return WheelRow{whole(1), whole(2), whole(3), whole(4), whole(5), rows->IdxField(6).toString()};
}

} // namespace WheelSeeding
