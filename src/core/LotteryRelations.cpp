#include "core/LotteryRelations.h"

#include "platform/Database.h"

#include <QSet>

namespace LotteryRelations {

namespace {

QString quoted(const QString &text)
{
    return u'"' + text.left(40) + u'"';
}

struct Row
{
    Keys keys;
    QString member; // VIRTUALMEMBER
};

const QString &keyOf(const Keys &row, Key key)
{
    return key == Key::Table ? row.table : key == Key::Id ? row.lotId : row.name;
}

Kind kindOf(Key key)
{
    return key == Key::Table ? Kind::Table : key == Key::Id ? Kind::Id : Kind::Name;
}

// Every row, each value as the text a backup writes of it, in the order of their rowid.
std::optional<QList<Row>> readRows(Database &db)
{
    const auto rs = db.SQLSelect(
        QStringLiteral("select ifnull(cast(LOTTERYTABLE as text), ''), ifnull(cast(LOTID as text), ''), "
                       "ifnull(cast(LOTTERYNAME as text), ''), ifnull(cast(VIRTUALMEMBER as text), '') "
                       "from LOTTERIES order by rowid"));
    if (!rs)
        return std::nullopt;
    QList<Row> rows;
    rows.reserve(rs->RecordCount());
    for (const auto &row : rs->rows())
        rows.append(
            {{row.at(0).toString(), row.at(1).toString(), row.at(2).toString()}, row.at(3).toString()});
    return rows;
}

// The first row noted in `firstOf` whose key is `key`, letter case aside; when there is none,
// the row `at` is noted as the first.
std::optional<qsizetype> firstWith(QHash<QString, qsizetype> &firstOf, const QString &key, qsizetype at)
{
    const QString folded = Folded(key);
    if (const auto it = firstOf.constFind(folded); it != firstOf.cend())
        return *it;
    firstOf.insert(folded, at);
    return std::nullopt;
}

// Why two rows of one key (letter case aside) do not stand as the program keeps them.
QString sharedProblem(Key key, const Keys &first, const Keys &second)
{
    const bool sameSpelling = keyOf(first, key) == keyOf(second, key);
    const QString caseApart = sameSpelling ? QString() : QStringLiteral(", which differ only in letter case");
    switch (key) {
    case Key::Table:
        return QStringLiteral("%1 names the drawing table %2 and %3 names it as %4: a drawing table belongs "
                              "to one lottery")
            .arg(quoted(first.name), first.table.left(40), quoted(second.name), quoted(second.table));
    case Key::Id:
        if (first.lotId.isEmpty())
            return QStringLiteral("%1 and %2 have no LOTID, which a backup writes as the same empty one: a "
                                  "LOTID belongs to one lottery")
                .arg(quoted(first.name), quoted(second.name));
        if (sameSpelling)
            return QStringLiteral("%1 and %2 have the LOTID %3: a LOTID belongs to one lottery")
                .arg(quoted(first.name), quoted(second.name), quoted(first.lotId));
        return QStringLiteral("%1 and %2 have the LOTIDs %3 and %4%5: a LOTID belongs to one lottery")
            .arg(quoted(first.name), quoted(second.name), quoted(first.lotId), quoted(second.lotId),
                 caseApart);
    case Key::Name:
        break;
    }
    const QString names = sameSpelling ? quoted(first.name)
                                       : quoted(first.name) + QStringLiteral(" and ") + quoted(second.name);
    return QStringLiteral("two lotteries are named %1 (of the drawing tables %2 and %3)%4: a name belongs to "
                          "one lottery")
        .arg(names, first.table.left(40), second.table.left(40), caseApart);
}

// What gives `second` a key of its own, in the SQL Interface; empty where no one statement does
// (two rows of one drawing table: which of them owns it is for the user to find).
QString remedy(Key key, const Keys &second)
{
    if (key == Key::Table || !Database::IsValidTableName(second.table) || second.table.size() > 64)
        return {};
    if (key == Key::Name)
        return QStringLiteral(
                   "rename one of them: the statement update LOTTERIES set LOTTERYNAME = 'new name' "
                   "where LOTTERYTABLE = '%1' in the SQL Interface renames the second")
            .arg(second.table);
    return QStringLiteral("give one of them a LOTID of its own: the statement update LOTTERIES set LOTID = "
                          "'new id' where LOTTERYTABLE = '%1' in the SQL Interface changes the second's")
        .arg(second.table);
}

// Each row whose key another row before it has, letter case aside, with the first of them: one
// relation to a pair, so that each later row is told with the row it repeats.
void addShared(const QList<Row> &rows, Key key, QList<Broken> &broken)
{
    QHash<QString, qsizetype> firstOf;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Keys &row = rows.at(i).keys;
        if (const std::optional<qsizetype> at = firstWith(firstOf, keyOf(row, key), i)) {
            const Keys &first = rows.at(*at).keys;
            broken << Broken{
                kindOf(key), sharedProblem(key, first, row), remedy(key, row), {first.table, row.table}};
        }
    }
}

// Every row that names a virtual lottery in VIRTUALMEMBER, with the row of the table it names
// (the exact one, else the first in other letter case).
void addMemberships(const QList<Row> &rows, QList<Broken> &broken)
{
    QHash<QString, qsizetype> exact;
    QHash<QString, qsizetype> folded;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) { // the first row of each key stays
        exact.insert(rows.at(i).keys.table, i);
        folded.insert(Folded(rows.at(i).keys.table), i);
    }
    for (const Row &row : rows) {
        const QString &member = row.member;
        if (member.isEmpty())
            continue;
        const QString name = quoted(row.keys.name);
        const QString &table = row.keys.table;
        const qsizetype ownerAt = exact.value(member, folded.value(Folded(member), -1));
        const bool named = ownerAt >= 0;
        const Keys owner = named ? rows.at(ownerAt).keys : Keys();
        QString problem;
        if (Folded(member) == Folded(table))
            problem =
                QStringLiteral("%1 is a member of itself: its VIRTUALMEMBER names its own drawing table %2")
                    .arg(name, table.left(40));
        else if (table.startsWith(u'V', Qt::CaseInsensitive))
            problem = QStringLiteral("%1 is a virtual lottery, and a virtual lottery is no member of another "
                                     "(its VIRTUALMEMBER is %2)")
                          .arg(name, quoted(member));
        else if (!named)
            continue; // a membership of a virtual lottery not (or no longer) there joins nothing
        else if (owner.table != member)
            problem =
                QStringLiteral("%1 is a member of %2, which names the drawing table %3 of %4 only in other "
                               "letter case")
                    .arg(name, quoted(member), owner.table, quoted(owner.name));
        else if (!owner.table.startsWith(u'V', Qt::CaseInsensitive))
            problem = QStringLiteral("%1 is a member of %2 (%3), which is no virtual lottery")
                          .arg(name, quoted(owner.name), owner.table);
        if (problem.isEmpty())
            continue;
        Broken membership{Kind::Membership, problem, QString(), {table}};
        if (named)
            membership.tables << owner.table;
        broken << membership;
    }
}

} // namespace

QString Folded(QStringView key)
{
    QString folded = key.toString();
    for (QChar &c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

QString Broken::told() const
{
    return remedy.isEmpty() ? problem : problem + QStringLiteral("; ") + remedy;
}

QString KeyIndex::add(const Keys &row)
{
    QString problem;
    for (const Key key : {Key::Table, Key::Id, Key::Name}) {
        const std::optional<qsizetype> at =
            firstWith(m_first[std::size_t(key)], keyOf(row, key), m_rows.size());
        if (at && problem.isEmpty())
            problem = sharedProblem(key, m_rows.at(*at), row);
    }
    m_rows.append(row);
    return problem;
}

std::optional<QList<Broken>> All(Database &db)
{
    const std::optional<QList<Row>> rows = readRows(db);
    if (!rows)
        return std::nullopt;
    QList<Broken> broken;
    for (const Key key : {Key::Table, Key::Id, Key::Name})
        addShared(*rows, key, broken);
    addMemberships(*rows, broken);
    return broken;
}

std::optional<QList<Broken>> OfRow(Database &db, const QString &table)
{
    std::optional<QList<Broken>> broken = All(db);
    if (broken)
        broken->removeIf([&table](const Broken &relation) { return !relation.tables.contains(table); });
    return broken;
}

QString TableProblem(Database &db)
{
    const std::optional<QList<Broken>> broken = All(db);
    if (!broken)
        return QStringLiteral("LOTTERIES cannot be read (%1)").arg(db.ErrorMessage());
    return broken->isEmpty() ? QString() : broken->constFirst().told();
}

std::optional<Broken> FirstNew(const QList<Broken> &before, const QList<Broken> &after)
{
    QSet<std::pair<int, QString>> taken;
    for (const Broken &relation : before)
        for (const QString &table : relation.tables)
            taken.insert({int(relation.kind), table});
    for (const Broken &relation : after)
        for (const QString &table : relation.tables)
            if (!taken.contains({int(relation.kind), table}))
                return relation;
    return std::nullopt;
}

std::optional<QList<Holder>> Holding(Database &db, Key key, const QString &value)
{
    const std::optional<QList<Row>> rows = readRows(db);
    if (!rows)
        return std::nullopt;
    const QString folded = Folded(value);
    QList<Holder> holders;
    for (const Row &row : *rows)
        if (Folded(keyOf(row.keys, key)) == folded)
            holders.append({row.keys.table, row.keys.name});
    return holders;
}

} // namespace LotteryRelations
