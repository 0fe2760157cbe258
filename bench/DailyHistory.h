#pragma once

// A long drawing history for the window benchmarks: lottery `name` (drawing table L000, seven
// numbers) with `drawings` drawings on consecutive days from the year 1000 on.
#include "platform/Database.h"
#include "support/FixtureDatabase.h"

#include <QString>

inline bool AddDailyHistory(FixtureDatabase &fx, const QString &name, qint64 drawings)
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = QStringLiteral("L000");
    l.lotteryType = 2;
    l.numbersDrawn = 7;
    return fx.addLottery(l) &&
           fx.db().SQLExecute(
               QStringLiteral("WITH RECURSIVE d(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM d WHERE i < ?) "
                              "INSERT INTO L000 (DRAWDATE, DRAWTIME, N1, N2, N3, N4, N5, N6, N7) "
                              "SELECT date('1000-01-01', '+' || i || ' days'), '2000', i % 43 + 1, i % 44 + 2, "
                              "i % 45 + 3, i % 46 + 4, i % 47 + 5, i % 48 + 6, i % 49 + 1 FROM d"),
               {drawings}) &&
           fx.db().Commit();
}
