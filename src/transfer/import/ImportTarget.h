#pragma once

#include <QString>

#include <optional>

class Database;

// The lottery an import fills: its drawing table, drawing time, how many numbers a drawing
// has and the pool each of them comes from.
struct ImportTarget
{
    QString name;
    QString table;
    QString drawTime;
    int numbersDrawn = 0;
    int fieldSize = 0;
    int lotteryType = 0;
    int minPool = 0, maxPool = 0;
    int minBonus1 = 0, maxBonus1 = 0;
    int minBonus2 = 0, maxBonus2 = 0;

    // The LOTTERIES row named `name` (a bound value); nothing, with `error` set, when there
    // is none, its table name is not one of ours, or it draws more numbers than an import
    // handles.
    static std::optional<ImportTarget> load(Database &db, const QString &name, QString *error);

    // Lowest and highest value allowed for number `index` (0-based) of a drawing: the main
    // pool, or the bonus pool for the trailing bonus balls of lottery types 1, 2 and 5.
    std::pair<int, int> poolOf(int index) const;
    // How many of the trailing numbers are bonus numbers: one for lottery type 1, two for
    // types 2 and 5, else none.
    int bonusNumbers() const;
};
