#pragma once

#include "support/FixtureDatabase.h"

#include <QDate>

// Four lotteries whose rows stand to each other as the program makes them: "Lotto" (L001),
// "Lotto B" (L002, drawn at 1100) and "Lotto C" (L003, drawn at 2100), 6 of 1 to 49, and the
// virtual lottery "Lotto BC" (V004) of B and C. Each plain lottery holds `drawings` daily
// drawings from 2020-01-01 on; the virtual lottery's table is empty until it is refilled.
inline bool AddLotteryFamily(FixtureDatabase &fx, int drawings = 3)
{
    const auto lottery = [](const char *name, const char *table, const char *time, const char *member) {
        FixtureDatabase::Lottery l{QLatin1String(name), QLatin1String(table)};
        l.drawTime = QLatin1String(time);
        l.virtualMember = QLatin1String(member);
        return l;
    };
    const FixtureDatabase::Lottery plain[] = {lottery("Lotto", "L001", "2100", ""),
                                              lottery("Lotto B", "L002", "1100", "V004"),
                                              lottery("Lotto C", "L003", "2100", "V004")};
    for (const FixtureDatabase::Lottery &l : plain) {
        if (!fx.addLottery(l))
            return false;
        for (int day = 0; day < drawings; ++day)
            if (!fx.addDrawing(l.table, QDate(2020, 1, 1).addDays(day).toString(Qt::ISODate), l.drawTime,
                               {1, 2, 3, 4, 5, 6 + day % 40}))
                return false;
    }
    return fx.addLottery(lottery("Lotto BC", "V004", "MUL", ""));
}
