#include "core/VirtualLottery.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "platform/RowDigest.h"

#include <QHash>

#include <mutex>

namespace GlobalModule {

namespace {

const QString kOrderClause = QStringLiteral(" order by DRAWDATE, DRAWTIME");

// The members' rows, their drawing table first, in the order a refill takes them. The digest
// takes them whole: the refill copies a member only when the reader accepts its whole row, so a
// change to any of its values may change what is copied.
QString vlMembersQuery()
{
    return QStringLiteral("select LOTTERYTABLE, * from LOTTERIES where VIRTUALMEMBER = ?");
}

// Why `table` is not a table a refill may empty and fill: the drawing table of exactly one
// LOTTERIES row, which reads whole, is a virtual lottery's, and whose relations hold (its
// members plain lotteries that name it exactly, never itself nor a virtual one). Empty when it
// may; what a row says never makes another lottery's drawings the refill's to replace.
QString vlTargetProblem(Database &db, const QString &table)
{
    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Table, table);
    switch (found.outcome) {
    case LotteryRow::Found::Read:
        if (found.row.isVirtual())
            return {};
        return QStringLiteral("%1 is the drawing table of \"%2\", which is no virtual lottery: nothing of it "
                              "was changed")
            .arg(table, found.row.name);
    case LotteryRow::Found::Missing:
        return QStringLiteral("no lottery has the drawing table %1: nothing was changed").arg(table.left(40));
    case LotteryRow::Found::Damaged:
        return QStringLiteral("the definition of the lottery of %1 is damaged (%2): nothing was changed")
            .arg(table.left(40), found.problem);
    case LotteryRow::Found::Failed:
        break;
    }
    return found.problem;
}

// How far a refill has come: rows copied of the rows its members hold.
struct VLRefillCount
{
    const RefillProgress &progress;
    qint64 total = 0;
    qint64 done = 0;

    void step()
    {
        ++done;
        if (progress && done % 500 == 0 && total > 0)
            progress(int(std::min<qint64>(99, done * 100 / total)));
    }
};

// The digests of a virtual lottery's parts (RowDigest), one after the other: their count and
// order are fixed by the LOTTERIES rows, which come first.
class VLDigest
{
public:
    // Every row of `sql`; false when it cannot be read whole.
    bool addRows(Database &db, const QString &sql, const QVariantList &values = {})
    {
        const QByteArray rows = RowDigest::Of(db, sql, values);
        m_digest += rows;
        return !rows.isEmpty();
    }
    // A table's declaration and rows; a name that is no valid table name, no table at all, or
    // no table the program reads drawings from (Schema::DrawingTableReadProblem), adds only that
    // it is none, as the refill copies nothing of it.
    bool addTable(Database &db, const QString &name)
    {
        const auto declared = db.SQLSelect(
            QStringLiteral(
                "select 1 from main.sqlite_master where type = 'table' and name = ? collate nocase"),
            {name});
        if (!declared)
            return false;
        QString problem;
        const QString quoted = Schema::QuotedToRead(db, name, &problem);
        if (quoted.isEmpty() || declared->atEnd()) {
            m_digest += '-';
            return true;
        }
        return addRows(db,
                       QStringLiteral("select type, sql from sqlite_master where name = ? collate nocase"),
                       {name}) &&
               addRows(db, QStringLiteral("select * from ") + quoted);
    }
    // The members' LOTTERIES rows in the order a refill takes them, and their tables.
    bool addMembers(Database &db, const QString &table)
    {
        if (!addRows(db, vlMembersQuery(), {table}))
            return false;
        const auto members = db.SQLSelect(vlMembersQuery(), {table});
        if (!members)
            return false;
        for (const auto &member : members->rows()) {
            if (!addTable(db, member.at(0).toString()))
                return false;
        }
        return true;
    }
    QByteArray result() const { return m_digest; }

private:
    QByteArray m_digest;
};

// A digest of everything a refill reads and writes: the members and the virtual table's
// declaration and rows. Equal digests mean the table still is what a refill made of its
// members. Empty when any of it cannot be read.
QByteArray vlContentDigest(Database &db, const QString &table)
{
    VLDigest digest;
    if (!digest.addTable(db, table) || !digest.addMembers(db, table))
        return {};
    return digest.result();
}

// The digest of each virtual table as this program run last filled it, by database file and
// table. Workers fill and read it beside the window thread.
struct VLFilledTables
{
    std::mutex mutex;
    QHash<QString, QByteArray> digests;

    static QString key(Database &db, const QString &table) { return db.path() + u'\n' + table.toLower(); }
};

VLFilledTables &vlFilledTables()
{
    static VLFilledTables tables;
    return tables;
}

void vlForgetFilled(Database &db, const QString &table)
{
    VLFilledTables &filled = vlFilledTables();
    const std::lock_guard lock(filled.mutex);
    filled.digests.remove(VLFilledTables::key(db, table));
}

// Copies one member's drawings into the virtual table. False only when the connection
// dropped the whole transaction, so the refill cannot go on.
bool copyMember(Database &db, const QString &target, const QVector<QVariant> &member,
                const QString &startDate, VLRefillCount &count)
{
    // A member whose row holds values no lottery can have (a time of a megabyte would go into
    // every drawing copied), or whose table cannot be read as drawings, adds none.
    const LotteryRow::Found row = LotteryRow::Find(db, LotteryRow::Key::Table, member.at(0).toString());
    QString problem;
    const QString source = row ? Schema::QuotedToRead(db, row.row.table, &problem) : QString();
    if (source.isEmpty())
        return true;
    const QString time = FourDigitTime(row.row.drawTime);
    const int k = row.row.numbersDrawn;
    const auto drawings =
        db.SQLSelect(QStringLiteral("select * from ") + source +
                         (startDate.isEmpty() ? QString() : QStringLiteral(" where DRAWDATE >= ?")) +
                         QStringLiteral(" order by DRAWDATE desc"),
                     UnionStatementValues(startDate));
    if (!drawings || drawings->FieldCount() < k + 2)
        return true;

    QStringList columns = {QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
    for (int i = 1; i <= k; ++i)
        columns << QStringLiteral("N%1").arg(i);
    // "or abort": whatever conflict rule the table declares, a refused row is refused alone.
    // Prepared once for the member's rows; a table that cannot take them takes none.
    const std::unique_ptr<Statement> insert =
        Statement::Prepare(db, QStringLiteral("insert or abort into ") + target + QStringLiteral(" (") +
                                   columns.join(QStringLiteral(", ")) + QStringLiteral(") values (?") +
                                   QStringLiteral(", ?").repeated(k + 1) + QLatin1Char(')'));
    if (!insert)
        return db.InTransaction();
    for (const auto &drawing : drawings->rows()) {
        insert->BindText(1, drawing.at(0).toString() + QLatin1Char(' ') + time);
        insert->BindText(2, time);
        for (int i = 2; i < k + 2; ++i)
            insert->Bind(i + 1, drawing.at(i));
        // A failed insert undoes only itself (a drawing time shared by two members); the
        // copy goes on unless the connection lost the transaction altogether.
        const bool inserted = insert->Next() != Statement::Step::Failed;
        insert->Reset();
        if (!inserted && !db.InTransaction())
            return false;
        count.step();
    }
    return true;
}

// The drawings of the members, for the refill's percent; 0 when they cannot be counted.
qint64 vlMemberRows(Database &db, const QVector<QVector<QVariant>> &members)
{
    qint64 rows = 0;
    for (const auto &member : members) {
        QString problem;
        const QString source = Schema::QuotedToRead(db, member.at(0).toString(), &problem);
        if (source.isEmpty())
            continue;
        const auto count = db.SQLSelect(QStringLiteral("select count(*) from ") + source);
        if (count && !count->atEnd())
            rows += count->IdxField(1).toLongLong();
    }
    return rows;
}

// PopulateVLTable with its progress and the database's reason for a failure.
bool vlRefill(Database &db, const QString &table, const QString &startDate, const RefillProgress &progress,
            QString *error)
{
    const auto fail = [&] {
        if (error)
            *error = db.ErrorMessage();
        return false;
    };
    // The table the refill empties and writes is the virtual lottery's own, exactly as the
    // program made it: a trigger or a conflict rule there would run at every row copied.
    QString problem = vlTargetProblem(db, table);
    const QString target = problem.isEmpty() ? Schema::QuotedToWrite(db, table, &problem) : QString();
    if (target.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    vlForgetFilled(db, table);
    // Undone whole unless it finishes, also when an error or a stop unwinds through it.
    Change refill(db, QStringLiteral("VLREFILL"));
    if (!refill.isOpen() || !db.SQLExecute(QStringLiteral("delete from ") + target))
        return fail();
    const auto members = db.SQLSelect(vlMembersQuery(), {table});
    if (!members)
        return fail();
    VLRefillCount count{progress};
    count.total = vlMemberRows(db, members->rows());
    for (const auto &member : members->rows()) {
        if (!copyMember(db, target, member, startDate, count))
            return fail();
    }
    // Taken inside the change, which holds the write lock: what it reads is what was copied.
    const QByteArray digest = startDate.isEmpty() ? vlContentDigest(db, table) : QByteArray();
    if (!refill.Keep())
        return fail();
    if (!digest.isEmpty()) {
        VLFilledTables &filled = vlFilledTables();
        const std::lock_guard lock(filled.mutex);
        filled.digests.insert(VLFilledTables::key(db, table), digest);
    }
    return true;
}

} // namespace

QString BuildUnionStatement(const QString &table, const QString &startDate)
{
    return Trap(
        "203", [&] { return BuildUnionStatement(Connection(), table, startDate); }, QString());
}

QString BuildUnionStatement(Database &connection, const QString &table, const QString &startDate)
{
    return Trap(
        "203",
        [&] {
            QStringList selects;
            const auto members = connection.SQLSelect(
                QStringLiteral("select LOTTERYTABLE from LOTTERIES where VIRTUALMEMBER = ?"), {table});
            const QString condition =
                startDate.isEmpty() ? QString() : QStringLiteral(" where DRAWDATE >= ?1");
            for (const auto &member : members ? members->rows() : QVector<QVector<QVariant>>()) {
                QString problem;
                const QString source =
                    Schema::QuotedToRead(connection, member.at(0).toString(), &problem);
                if (!source.isEmpty())
                    selects << QStringLiteral("select * from ") + source + condition;
            }
            return selects.join(QStringLiteral(" union ")) + kOrderClause;
        },
        QString());
}

QVariantList UnionStatementValues(const QString &startDate)
{
    return startDate.isEmpty() ? QVariantList() : QVariantList{startDate};
}

bool PopulateVLTable(const QString &table, const QString &startDate)
{
    return Trap("143", [&] { return PopulateVLTable(Connection(), table, startDate); }, false);
}

bool PopulateVLTable(Database &db, const QString &table, const QString &startDate)
{
    return Trap("143", [&] { return vlRefill(db, table, startDate, {}, nullptr); }, false);
}

bool VLTableIsCurrent(Database &db, const QString &table)
{
    QByteArray filled;
    {
        VLFilledTables &tables = vlFilledTables();
        const std::lock_guard lock(tables.mutex);
        filled = tables.digests.value(VLFilledTables::key(db, table));
    }
    return !filled.isEmpty() && vlContentDigest(db, table) == filled;
}

QByteArray MembersDigest(Database &db, const QString &table)
{
    VLDigest digest;
    return digest.addMembers(db, table) ? digest.result() : QByteArray();
}

bool RefillVLTable(Database &db, const QString &table, QString *error, const RefillProgress &progress)
{
    return Trap("143", [&] { return vlRefill(db, table, QString(), progress, error); }, false);
}

bool RefreshVLTable(Database &db, const QString &table, QString *error, const RefillProgress &progress)
{
    // A table filled once may have been taken by another row since: its relations are asked
    // each time, as the refill asks them.
    if (const QString problem = vlTargetProblem(db, table); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    return VLTableIsCurrent(db, table) || RefillVLTable(db, table, error, progress);
}

} // namespace GlobalModule
