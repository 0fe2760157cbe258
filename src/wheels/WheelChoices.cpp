/*
 * Runs the queries behind the wheel menus and turns their rows into entries or ticket sizes. The
 * two wheel lists share one helper and differ in their filter and order. Nothing is cached, so
 * each call queries the database again.
 */
#include "wheels/WheelChoices.h"

#include "platform/Database.h"

namespace WheelChoices {

namespace {

// The query must select the description first and the file name second, as columns are read by
// position. A select that yields no result gives an empty list, just as one without rows does.
QList<Entry> entries(Database &db, const QString &sql, const QVariantList &values = {})
{
    QList<Entry> result;
    if (const auto rows = db.SQLSelect(sql, values))
        for (const QVector<QVariant> &row : rows->rows())
            result.append({row.value(0).toString(), row.value(1).toString()});
    return result;
}

} // namespace

QString Placeholder()
{
    return QStringLiteral("(Select Wheel from this List)");
}

QString Entry::text() const
{
    return description + QStringLiteral(" [") + name + QLatin1Char(']');
}

QList<int> TicketSizes(Database &db)
{
    QList<int> sizes;
    if (const auto rows = db.SQLSelect(QStringLiteral("SELECT distinct numbersdrawn from wheels order by numbersdrawn")))
        for (const QVector<QVariant> &row : rows->rows())
            sizes.append(row.value(0).toInt());
    return sizes;
}

QList<Entry> WheelsOfSize(Database &db, int k)
{
    const QString order = QStringLiteral(" order by numberoftickets, numbersmatch, numbersperwheel");
    // 0 stands for no filter; any other k is bound as a parameter.
    if (k == 0)
        return entries(db, QStringLiteral("select WHEELDESC, WHEELNAME from WHEELS") + order);
    return entries(db, QStringLiteral("select WHEELDESC, WHEELNAME from WHEELS where numbersdrawn = ?") + order, {k});
}

QList<Entry> WheelsByTickets(Database &db)
{
    return entries(db, QStringLiteral("select WHEELDESC, WHEELNAME from WHEELS order by NUMBEROFTICKETS"));
}

} // namespace WheelChoices
