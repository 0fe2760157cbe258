#include "wheels/WheelSeeding.h"

#include "platform/Database.h"
#include "platform/NumberFormat.h"

#include <QHash>

#include <algorithm>

namespace WheelSeeding {

namespace {

const QChar kSeedSeparator = u'-';

// What two seeds have in common when they are one number: a seed of digits alone by its
// value ("08" is 8), any other by its text without the blanks around it.
QString seedAsNumber(const QString &seed)
{
    const QString text = seed.trimmed();
    const bool digits = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (!digits)
        return text;
    qsizetype zeros = 0;
    while (zeros < text.size() - 1 && text.at(zeros) == u'0')
        ++zeros;
    return text.mid(zeros);
}

// Why `seeds` cannot fill a wheel because one of them repeats: a ticket would hold that number
// twice and the wheel's guarantee would be lost. Empty when they all differ; an empty seed is
// a gap, not a number, and repeats nothing.
QString repeatedSeedRefusal(const QStringList &seeds)
{
    QHash<QString, qsizetype> seen;
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        const QString identity = seedAsNumber(seeds.at(i));
        if (identity.isEmpty())
            continue;
        if (const auto first = seen.constFind(identity); first != seen.cend())
            return QStringLiteral("Seeds %1 and %2 are both %3: the seeds of a wheel must all differ, or its "
                                  "tickets hold a number twice and its guarantee is lost. Nothing was filled.")
                .arg(*first + 1)
                .arg(i + 1)
                .arg(seeds.at(i).trimmed());
        seen.insert(identity, i);
    }
    return {};
}

} // namespace

int SeedCount(const QString &seedText)
{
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
    // Slot 0 stays empty: position 0, or a field without a number, puts an empty seed.
    QStringList seeds(v + 1);
    const QStringList fields = seedText.split(kSeedSeparator);
    for (int i = 1; i <= v && i <= fields.size(); ++i)
        seeds[i] = fields.at(i - 1);

    result.rows.reserve(wheelRows.size());
    for (qsizetype row = 0; row < wheelRows.size(); ++row) {
        const QStringList positions = wheelRows.at(row).split(kSeedSeparator);
        QString ticket;
        for (int j = 1; j <= k; ++j) {
            const int p = j <= positions.size() ? SaturatedInt(Val(positions.at(j - 1))) : 0;
            if (p < 0 || p > v) {
                result.rows.clear();
                result.refusal = QStringLiteral("Ticket %1 of this wheel names position %2, but the wheel has only %3 "
                                                "numbers. Correct the ticket on the Wheel page; nothing was filled.")
                                     .arg(row + 1)
                                     .arg(positions.at(j - 1).trimmed())
                                     .arg(v);
                return result;
            }
            ticket += seeds.at(p);
            if (j < k)
                ticket += kSeedSeparator;
        }
        result.rows.append(ticket);
    }
    if (const QString repeat = repeatedSeedRefusal(fields.mid(0, v)); !repeat.isEmpty()) {
        result.rows.clear();
        result.refusal = repeat;
    }
    return result;
}

QString GetWheelFileName(const QString &rowText)
{
    const qsizetype open = rowText.indexOf(u'[');
    if (open < 0)
        return {};
    const QString rest = rowText.mid(open + 1);
    return rest.left(rest.size() - 1);
}

QString FixWheelName(const QString &rowText)
{
    QString name = rowText;
    for (const QChar c : {u':', u'/', u'\\', u';'})
        name.replace(c, u' ');
    return name;
}

int FilterSize(const QString &filterText)
{
    return SaturatedInt(Val(filterText.section(u' ', 0, 0)));
}

QStringList WheelRows(const QStringList &fileLines)
{
    QStringList rows;
    rows.reserve(fileLines.size());
    for (QString line : fileLines)
        rows.append(line.replace(u'\t', kSeedSeparator));
    return rows;
}

QStringList WheelFileLines(const QStringList &rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (QString row : rows)
        lines.append(row.replace(kSeedSeparator, u'\t'));
    return lines;
}

std::optional<WheelRow> ReadWheelRow(Database &db, const QString &name)
{
    const auto rows = db.SQLSelect(QStringLiteral("select numbersdrawn, numbersperwheel, numberoftickets, numbersmatch, "
                                                  "ifnumbersdrawn, wheellocation from wheels where wheelname = ?"),
                                   {name});
    if (!rows || rows->atEnd())
        return std::nullopt;
    const auto whole = [&rows](int column) { return SaturatedInt(rows->IdxField(column).toDouble()); };
    return WheelRow{whole(1), whole(2), whole(3), whole(4), whole(5), rows->IdxField(6).toString()};
}

} // namespace WheelSeeding
