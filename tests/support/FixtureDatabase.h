#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

class Database;

// A database file in a temporary folder with the program's three tables and their indices,
// installed as GlobalModule's connection (DBOpen true) for the fixture's lifetime.
class FixtureDatabase
{
public:
    // One LOTTERIES row; LOTID is the table name, FIELDSIZE the digits of maxPool,
    // NUMBERSPLAYED the numbers drawn less the bonus numbers.
    struct Lottery
    {
        QString name;
        QString table;
        QString tableType = QStringLiteral("L"); // "D", "L" or "V"
        int lotteryType = 0;
        int numbersDrawn = 6;
        int minPool = 1;
        int maxPool = 49;
        int minBonus1 = 0;
        int maxBonus1 = 0;
        int minBonus2 = 0;
        int maxBonus2 = 0;
        int drawingDays = 0x7f;
        QString drawTime = QStringLiteral("2100");
        QString virtualMember; // the virtual lottery's table, or empty
    };

    FixtureDatabase();
    ~FixtureDatabase();
    FixtureDatabase(const FixtureDatabase &) = delete;
    FixtureDatabase &operator=(const FixtureDatabase &) = delete;

    bool isValid() const { return m_valid; }
    Database &db() const;
    QString path() const;

    // Adds the row and creates its drawing table, and commits. False when either fails.
    bool addLottery(const Lottery &lottery);
    // Adds one drawing (DRAWDATE "YYYY-MM-DD", DRAWTIME, N1 to Nk) and commits.
    bool addDrawing(const QString &table, const QString &date, const QString &time,
                    const QList<int> &numbers);

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
