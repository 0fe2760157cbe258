/*
 * Writes a database file in the layout of version 6 or 7, for tests that start from an old file.
 * The version given to the constructor picks the lotteries table and later steers both the columns
 * addLottery creates and the values addDrawing binds; the two must agree, because drawings are
 * inserted by position. Failures of the add methods are only returned, not kept in m_valid, so the
 * caller has to check them. finish() commits and closes the connection, so it is the last call.
 * MakeSample runs this whole sequence with fixed data.
 */
#include "support/OldVersionDatabase.h"

#include "core/Schema.h"
#include "platform/Database.h"

#include <QDate>
#include <QStringList>

namespace {

// Doubles inner quotes and wraps the name, so a"b becomes "a""b". Without the quotes SQL would
// read L-5 as L minus 5. The copy is needed because replace() changes the string in place.
QString quotedName(const QString &name)
{
    QString inner = name;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

OldVersionDatabase::OldVersionDatabase(Version version, const QString &path)
    : m_version(version), m_db(std::make_unique<Database>())
{
    m_valid = m_db->Connect(path);
    // Version 6 kept its lotteries in lower case, with columns version 8 no longer reads.
    const QString lotteries =
        version == Version::V6
            ? QStringLiteral(
                  "create table lotteries (lotterytable string primary key, lotteryname string, "
                  "lotterytype integer, drawingdays integer, minpoolnumber integer, maxpoolnumber "
                  "integer, minbonuspoolnumber1 integer, maxbonuspoolnumber1 integer, "
                  "minbonuspoolnumber2 integer, maxbonuspoolnumber2 integer, numbersdrawn integer, "
                  "numbersplayed integer, fieldsize integer, url string)")
            : Schema::createLotteries();
    m_valid = m_valid && m_db->SQLExecute(lotteries);
}

OldVersionDatabase::~OldVersionDatabase() = default;

OldVersionDatabase::Lottery::Lottery()
{
    drawingDays = 0x7f;
    drawTime = QStringLiteral("2100");
    minPool = 1;
    maxPool = 49;
    numbersDrawn = 6;
    // Stored as it stands: no bonus numbers are taken off, so a lottery that draws another count
    // must set this as well.
    numbersPlayed = 6;
}

OldVersionDatabase::Lottery::Lottery(const QString &name, const QString &table) : Lottery()
{
    this->name = name;
    this->table = table;
}

bool OldVersionDatabase::addLottery(const Lottery &l, bool withTable)
{
    bool ok = false;
    if (m_version == Version::V6) {
        // No column list here, so the values must keep the order of the create statement, with
        // fieldsize after numbersplayed and the url last.
        ok = m_db->SQLExecute(
            QStringLiteral(
                "insert into lotteries values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'http://x')"),
            {l.table, l.name, l.lotteryType, l.drawingDays, l.minPool, l.maxPool, l.minBonus1, l.maxBonus1,
             l.minBonus2, l.maxBonus2, l.numbersDrawn, l.numbersPlayed, l.fieldSize});
    } else {
        ok = m_db->SQLExecute(
            QStringLiteral(
                "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, LOTTERYTYPE, "
                "VIRTUALMEMBER, DRAWINGDAYS, DRAWTIME, MINPOOLNUMBER, MAXPOOLNUMBER, "
                "MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2, MAXBONUSPOOLNUMBER2, "
                "FIELDSIZE, NUMBERSDRAWN, NUMBERSPLAYED, UPDATED, URL) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'http://x')"),
            {l.table, l.lotId.isEmpty() ? l.table : l.lotId, l.name,
             l.tableType.isEmpty() ? l.table.left(1) : l.tableType, l.lotteryType,
             l.virtualMember.isEmpty() ? QVariant() : QVariant(l.virtualMember), l.drawingDays, l.drawTime,
             l.minPool, l.maxPool, l.minBonus1, l.maxBonus1, l.minBonus2, l.maxBonus2, l.fieldSize,
             l.numbersDrawn, l.numbersPlayed, l.updated});
    }
    // A failed row gets no table, and withTable false leaves a row whose drawing table does not
    // exist.
    if (!ok || !withTable)
        return ok;
    // DRAWDATE alone is the key, so a second drawing with the same date text is refused even at
    // another time.
    QStringList columns = {QStringLiteral("DRAWDATE text primary key")};
    if (m_version == Version::V7)
        columns << QStringLiteral("DRAWTIME text");
    for (int i = 1; i <= l.numbersDrawn; ++i)
        columns << QStringLiteral("N%1 integer").arg(i);
    return m_db->SQLExecute(QStringLiteral("create table ") + quotedName(l.table) + QStringLiteral(" (") +
                            columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

bool OldVersionDatabase::addDrawing(const QString &table, const QString &date, const QString &time,
                                    const QList<int> &numbers)
{
    // The values must match the table's columns in number and order: for 6 numbers that is 7 in
    // version 6 and 8 in version 7, which has the time in second place. A list of another length
    // makes the insert fail.
    QVariantList values = {date};
    if (m_version == Version::V7)
        values << time;
    for (const int n : numbers)
        values << n;
    return m_db->SQLExecute(QStringLiteral("insert into ") + quotedName(table) +
                                QStringLiteral(" values (?") +
                                QStringLiteral(", ?").repeated(values.size() - 1) + QLatin1Char(')'),
                            values);
}

bool OldVersionDatabase::addDrawings(const QString &table, int numbersDrawn, int count)
{
    // The start date is fixed, so a second call for the same table repeats the dates and fails on
    // the primary key.
    const QDate first(1990, 1, 1);
    for (int d = 0; d < count; ++d) {
        QList<int> numbers;
        for (int i = 0; i < numbersDrawn; ++i)
            numbers << 1 + (d * 7 + i * 11) % 49;
        if (!addDrawing(table, first.addDays(d).toString(Qt::ISODate), QStringLiteral("2100"), numbers))
            return false;
    }
    return true;
}

bool OldVersionDatabase::addVirtualGroup(const QString &virtualTable,
                                         const QList<std::pair<QString, QString>> &lotteries)
{
    for (const auto &[name, table] : lotteries) {
        Lottery l{name, table};
        // Upper case lets a table named "v004" count as virtual too.
        l.tableType = table.left(1).toUpper();
        if (l.tableType == QLatin1String("V"))
            l.drawTime = QStringLiteral("MUL");
        else
            l.virtualMember = virtualTable;
        // The 6 must equal the default numbersDrawn of Lottery, which sets how many number columns
        // the table has.
        if (!addLottery(l) || !addDrawings(table, 6, 2))
            return false;
    }
    return true;
}

bool OldVersionDatabase::finish()
{
    // The commit is skipped when the constructor failed, but the connection is closed either way.
    const bool ok = m_valid && m_db->Commit();
    m_db->Close();
    return ok;
}

bool OldVersionDatabase::MakeSample(Version version, const QString &path)
{
    OldVersionDatabase old(version, path);
    Lottery fantasy(QStringLiteral("Fantasy Five"), QStringLiteral("D001"));
    fantasy.maxPool = 39;
    fantasy.numbersDrawn = 5;
    fantasy.numbersPlayed = 5;
    fantasy.drawTime = QStringLiteral("1830");
    Lottery joes(QStringLiteral("Joe's Lotto"), QStringLiteral("L002"));
    // Version 6 has no column for this, so there the membership is dropped.
    joes.virtualMember = QStringLiteral("V004");
    joes.lotteryType = 1;
    joes.maxBonus1 = 10;
    joes.minBonus1 = 1;
    Lottery pick(QStringLiteral("Pick Three"), QStringLiteral("L003"));
    pick.virtualMember = QStringLiteral("V004");
    pick.minPool = 0;
    pick.maxPool = 9;
    pick.numbersDrawn = 3;
    pick.numbersPlayed = 3;
    pick.drawTime = QStringLiteral("1300");
    Lottery virtualOne(QStringLiteral("Joe's Virtual"), QStringLiteral("V004"));
    virtualOne.drawTime = QStringLiteral("MUL");
    Lottery bad(QStringLiteral("Bad Table"), QStringLiteral("L-5"));
    bad.numbersDrawn = 2;
    // The chain stops at the first failure, and a lottery comes before its drawings because
    // addLottery creates their table.
    bool ok = old.isValid() && old.addLottery(fantasy) &&
              old.addDrawing(fantasy.table, QStringLiteral("2014-01-05"), QStringLiteral("1830"),
                             {1, 2, 3, 4, 5}) &&
              old.addDrawing(fantasy.table, QStringLiteral("2014-01-06"), QStringLiteral("1830"),
                             {6, 7, 8, 9, 39}) &&
              old.addLottery(joes) &&
              old.addDrawing(joes.table, QStringLiteral("2014-01-01"), QStringLiteral("2100"),
                             {1, 2, 3, 4, 5, 6}) &&
              old.addDrawing(joes.table, QStringLiteral("2014-01-04"), QStringLiteral("2100"),
                             {7, 8, 9, 10, 11, 2}) &&
              old.addDrawing(joes.table, QStringLiteral("2014-01-08"), QStringLiteral("2100"),
                             {13, 14, 15, 16, 17, 10}) &&
              old.addLottery(pick) &&
              old.addDrawing(pick.table, QStringLiteral("2014-01-02"), QStringLiteral("1300"), {0, 5, 9});
    // The virtual table has six number columns, so the three numbers of Pick Three are filled up
    // with zeros. The time is part of the date text, which keeps drawings of one day apart under
    // the DRAWDATE key.
    if (version == Version::V7)
        ok = ok && old.addLottery(virtualOne) &&
             old.addDrawing(virtualOne.table, QStringLiteral("2014-01-02 1300"), QStringLiteral("1300"),
                            {0, 5, 9, 0, 0, 0});
    ok = ok && old.addLottery(bad) &&
         old.addDrawing(bad.table, QStringLiteral("2014-01-03"), QStringLiteral("2100"), {1, 2});
    // finish() stands first so that the file is closed even when ok is false; the other order
    // would skip it.
    return old.finish() && ok;
}
