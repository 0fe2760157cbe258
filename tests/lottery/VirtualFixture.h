#pragma once

#include "WizardFixture.h"

#include "support/QueryRows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

// Lotteries for the virtual lottery tests: Pick 3 games (type 3, three numbers 0 to 9).
inline FixtureDatabase::Lottery pick3(const QString &name, const QString &table, const QString &time,
                                      int days = 0x7f, const QString &virtualMember = {})
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = table;
    l.tableType = table.left(1);
    l.lotteryType = 3;
    l.numbersDrawn = 3;
    l.minPool = 0;
    l.maxPool = 9;
    l.drawTime = time;
    l.drawingDays = days;
    l.virtualMember = virtualMember;
    return l;
}

inline FixtureDatabase::Lottery virtualLottery(const QString &name, const QString &table)
{
    FixtureDatabase::Lottery l = pick3(name, table, QStringLiteral("MUL"));
    l.tableType = QStringLiteral("V");
    return l;
}

// A temporary environment and database, a scripted prompter and a main window that counts its
// rebuilds; the window under test is built by the test and closes (and deletes) itself.
struct VirtualFixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    FakeMainWindow main;

    bool add(const FixtureDatabase::Lottery &lottery, int drawings = 0)
    {
        if (!fx.addLottery(lottery))
            return false;
        for (int i = 0; i < drawings; ++i) {
            if (!fx.addDrawing(lottery.table,
                               QStringLiteral("2024-01-%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                               lottery.drawTime, {i % 10, 5, 7}))
                return false;
        }
        return true;
    }

    // A virtual lottery V… with two members of two drawings each (the members' tables L…).
    bool addVirtual(const QString &name, const QString &table, const QString &firstMember)
    {
        return add(virtualLottery(name, table)) &&
               add(pick3(name + QStringLiteral(" A"), firstMember, QStringLiteral("1200"), 0x7f, table), 2) &&
               add(pick3(name + QStringLiteral(" B"),
                         QStringLiteral("L%1").arg(firstMember.mid(1).toInt() + 1, 3, 10, QLatin1Char('0')),
                         QStringLiteral("1900"), 0x7f, table),
                   2);
    }

    int count(const QString &sql, const QVariantList &values = {}) const
    {
        const auto rs = fx.db().SQLSelect(sql, values);
        return rs && !rs->atEnd() ? rs->IdxField(1).toInt() : -1;
    }
    int rowsIn(const QString &table) const
    {
        return count(QStringLiteral("select count(*) from ") + Database::QuoteTable(table));
    }
    bool tableExists(const QString &table) const
    {
        return count(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"),
                     {table}) == 1;
    }
};

// True once `window` has closed and been deleted (tool windows delete themselves on close).
inline bool closedAndGone(QPointer<QWidget> window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}
