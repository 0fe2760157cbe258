#include "core/VirtualLottery.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Schema.h"

namespace GlobalModule {

namespace {

const QString kOrderClause = QStringLiteral(" order by DRAWDATE, DRAWTIME");

// Copies one member's drawings into the virtual table. False only when the connection
// dropped the whole transaction, so the refill cannot go on.
bool copyMember(Database &db, const QString &target, const QVector<QVariant> &member,
                const QString &startDate)
{
    QString problem;
    const QString source = Schema::QuotedForReading(db, member.at(0).toString(), &problem);
    const QString time = FourDigitTime(member.at(1).toString());
    const int k = member.at(2).toInt();
    if (source.isEmpty() || k < 1 || k > Schema::MaxNumbersDrawn)
        return true; // a member whose table cannot be read as drawings adds none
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
    const QString insert = QStringLiteral("insert or abort into ") + target + QStringLiteral(" (") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") values (?") +
                           QStringLiteral(", ?").repeated(k + 1) + QLatin1Char(')');
    for (const auto &drawing : drawings->rows()) {
        QVariantList values = {drawing.at(0).toString() + QLatin1Char(' ') + time, time};
        for (int i = 2; i < k + 2; ++i)
            values << drawing.at(i);
        // A failed insert undoes only itself (a drawing time shared by two members); the
        // copy goes on unless the connection lost the transaction altogether.
        if (!db.SQLExecute(insert, values) && !db.InTransaction())
            return false;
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
                    Schema::QuotedForReading(connection, member.at(0).toString(), &problem);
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
    return Trap(
        "143",
        [&] {
            const QString target = Database::QuoteTable(table);
            if (target.isEmpty())
                return false;
            // Undone whole unless it finishes, also when an error unwinds through it.
            Change refill(db, QStringLiteral("VLREFILL"));
            if (!refill.isOpen() || !db.SQLExecute(QStringLiteral("delete from ") + target))
                return false;
            const auto members = db.SQLSelect(
                QStringLiteral("select LOTTERYTABLE, DRAWTIME, NUMBERSDRAWN from LOTTERIES where VIRTUALMEMBER = ?"),
                {table});
            if (!members)
                return false;
            for (const auto &member : members->rows()) {
                if (!copyMember(db, target, member, startDate))
                    return false;
            }
            return refill.Keep();
        },
        false);
}

} // namespace GlobalModule
