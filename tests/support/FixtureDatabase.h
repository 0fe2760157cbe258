#pragma once

#include "core/LotteryRow.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

class Database;

// A database file in a temporary folder with the program's three tables and their indices,
// installed as GlobalModule's connection (DBOpen true) for the fixture's lifetime. A test that
// leaves the connection inside a transaction fails when the fixture goes.
class FixtureDatabase
{
public:
    // One LOTTERIES row, by default a custom lottery of 6 numbers from 1 to 49 drawn every day
    // at 2100. Stored with LOTID the table's name unless lotId is given, FIELDSIZE the digits
    // of maxPool, NUMBERSPLAYED (unless given) the numbers drawn less the bonus numbers;
    // parameters and url are not stored.
    struct Lottery : LotteryRow
    {
        Lottery();
        Lottery(const QString &name, const QString &table);
    };

    FixtureDatabase();
    ~FixtureDatabase();
    FixtureDatabase(const FixtureDatabase &) = delete;
    FixtureDatabase &operator=(const FixtureDatabase &) = delete;

    bool isValid() const { return m_valid; }
    Database &db() const;
    QString path() const;

    // Adds the row and creates its drawing table, and commits. False when either fails. An empty
    // tableType is written as the program writes it: the first letter of the table's name.
    bool addLottery(const Lottery &lottery);
    // Adds one drawing (DRAWDATE "YYYY-MM-DD", DRAWTIME, N1 to Nk) and commits.
    bool addDrawing(const QString &table, const QString &date, const QString &time,
                    const QList<int> &numbers);

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
