#pragma once

#include "core/LotteryRow.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

class Database;

// A database file as version 6 or version 7 of the program left it, built from those versions'
// layouts: version 6 with a lower-case "lotteries" table and drawing tables of DRAWDATE and the
// numbers, version 7 with today's LOTTERIES and drawing tables that keep a DRAWTIME. Table
// names are written exactly as given (quoted), so a test can store one that is no valid name.
class OldVersionDatabase
{
public:
    enum class Version { V6, V7 };

    // One row of the old lotteries table, by default 6 numbers from 1 to 49 drawn every day at
    // 2100. Version 6 stores none of the texts it lacks; version 7 stores LOTID the table's name
    // unless lotId is given, TABLETYPE the table's first letter unless tableType is given, and
    // NULL for an empty virtualMember.
    struct Lottery : LotteryRow
    {
        Lottery();
        Lottery(const QString &name, const QString &table);

        int updated = 1;   // version 7
        int fieldSize = 7; // stored but never taken over
    };

    OldVersionDatabase(Version version, const QString &path);
    ~OldVersionDatabase();
    OldVersionDatabase(const OldVersionDatabase &) = delete;
    OldVersionDatabase &operator=(const OldVersionDatabase &) = delete;

    bool isValid() const { return m_valid; }
    Database &db() const { return *m_db; }

    // Adds the row and, unless `withTable` is false, its drawing table.
    bool addLottery(const Lottery &lottery, bool withTable = true);
    // Adds one drawing; `time` is not stored by version 6.
    bool addDrawing(const QString &table, const QString &date, const QString &time,
                    const QList<int> &numbers);
    // Adds `count` drawings on consecutive days from 1990-01-01, in one statement each.
    bool addDrawings(const QString &table, int numbersDrawn, int count);
    // Adds lotteries of 6 numbers with two drawings each, from pairs of name and table: the
    // virtual ones (table "V…") drawing at "MUL", the others members of `virtualTable`; each
    // table type is its table's letter.
    bool addVirtualGroup(const QString &virtualTable, const QList<std::pair<QString, QString>> &lotteries);
    // Commits and closes the file.
    bool finish();

    // The test set of both versions: a built-in lottery "D001" "Fantasy Five" (5 of 39, two
    // drawings), "L002" "Joe's Lotto" (6 of 49, three drawings), "L003" "Pick Three" (3 of 9,
    // one drawing), the virtual lottery "V004" "Joe's Virtual" (version 7; its members L002
    // and L003) with one stored drawing, and "Bad Table" whose table "L-5" is no valid name
    // (one drawing), in this order.
    static bool MakeSample(Version version, const QString &path);

private:
    Version m_version;
    std::unique_ptr<Database> m_db;
    bool m_valid = false;
};
