#pragma once

// A benchmark's lottery database: LOTTERIES with `lotteries` rows named "Lottery 0" … and as
// many drawing tables "L000" … of six numbers, each holding `drawings` drawings at 21:00. Each
// lottery is a 6 of 1 to 49, a definition that Backup and the main window take.
#include "core/Schema.h"
#include "platform/Database.h"

#include <QDate>

#include <functional>

// The date of a table's i-th drawing: one day after the other from 1 January 1990.
inline QString DailyDrawingDate(int i)
{
    return QDate(1990, 1, 1).addDays(i).toString(Qt::ISODate);
}

inline void FillBenchLotteries(Database &db, int lotteries, int drawings,
                               const std::function<QString(int)> &dateOf = DailyDrawingDate)
{
    db.SQLExecute(Schema::createLotteries());
    for (int l = 0; l < lotteries; ++l) {
        const QString table = QStringLiteral("L%1").arg(l, 3, 10, QLatin1Char('0'));
        db.SQLExecute(QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                                     "MINPOOLNUMBER, MAXPOOLNUMBER, NUMBERSDRAWN, NUMBERSPLAYED) "
                                     "values (?, ?, ?, 'L', 1, 49, 6, 6)"),
                      {table, table, QStringLiteral("Lottery %1").arg(l)});
        Schema::createDrawingTable(db, table, 6);
        auto insert = Statement::Prepare(
            db, QStringLiteral("insert into %1 values (?, '2100', ?, ?, ?, ?, ?, ?)").arg(table));
        for (int i = 0; i < drawings; ++i) {
            insert->Bind(1, dateOf(i));
            for (int k = 0; k < 6; ++k)
                insert->Bind(k + 2, 1 + (i * 7 + k * 11 + l) % 49);
            insert->Next();
            insert->Reset();
        }
    }
    db.Commit();
}
