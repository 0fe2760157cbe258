#pragma once

#include "core/LotteryPools.h"

#include <QString>
#include <QVariantList>

#include <optional>

class Database;
class RecordSet;

// One row of LOTTERIES: a lottery's definition as stored. Every reader of a lottery's rules
// takes this one type from Read or Find, so each column is named, read and checked in one
// place; what a reader derives from it (four-digit times, kinds of game) it works out itself.
struct LotteryRow
{
    QString table;         // LOTTERYTABLE: the drawing table
    QString lotId;         // LOTID
    QString name;          // LOTTERYNAME
    QString tableType;     // TABLETYPE: "D", "L" or "V", the first letter of its table
    QString virtualMember; // VIRTUALMEMBER: the table of the virtual lottery it belongs to, or empty
    int lotteryType = 0;   // LOTTERYTYPE, 0 to 16
    int drawingDays = 0;   // DRAWINGDAYS: bit 0 Sunday … bit 6 Saturday
    QString drawTime;      // DRAWTIME as stored ("930" in rows of older versions, which kept it as a number)
    int minPool = 0;       // MINPOOLNUMBER
    int maxPool = 0;       // MAXPOOLNUMBER
    int minBonus1 = 0;     // MINBONUSPOOLNUMBER1
    int maxBonus1 = 0;     // MAXBONUSPOOLNUMBER1
    int minBonus2 = 0;     // MINBONUSPOOLNUMBER2
    int maxBonus2 = 0;     // MAXBONUSPOOLNUMBER2
    int numbersDrawn = 0;  // NUMBERSDRAWN: every number column of a drawing, bonus numbers included
    int numbersPlayed = 0; // NUMBERSPLAYED
    int fieldSize = 0; // FIELDSIZE: the digits a number is written in, 0 (a virtual lottery's) for its own
    QString parameters;    // PARAMETERS: the saved run parameters
    QString url;           // URL
    qint64 checkSettings = 0; // CHECKNUMBERS: the checker's choices (CheckSettings), 0 when empty
    QString assertCalc;       // ASSERTCALC: the assertion ranges calculated
    QString rejections;       // REJ: the rejection filters' settings
    QString nudge;            // NUDGE: the playslip printer's nudge

    bool isVirtual() const { return tableType == QLatin1String("V"); }
    bool isBuiltIn() const { return tableType == QLatin1String("D"); }
    // The pools its drawings' numbers come from.
    LotteryPools pools() const
    {
        return {lotteryType, numbersDrawn, minPool, maxPool, minBonus1, maxBonus1, minBonus2, maxBonus2};
    }

    // What reading a row gave: the row, or what is wrong with it.
    struct Checked;
    // The row `rows` stands on, from a query of every column ("select * from LOTTERIES …"),
    // when it holds only what the program stores in a definition: every number a whole number
    // within the limits a lottery can have (DefinitionLimits), the drawing table a valid table
    // name whose first letter is the kind the program gives it (D built in, L defined by hand, V
    // virtual) and TABLETYPE that letter, the virtual lottery's table empty or valid, the drawing
    // time empty, a time of day of up to four digits (GlobalModule::IsDrawingTime) or a virtual
    // lottery's "MUL". A script or another program may have written any value into the row;
    // none of those reaches a count, a pool, a loop or the choice of a table to empty.
    static Checked Read(const RecordSet &rows);

    // The lottery whose column `key` (LOTTERYNAME, LOTTERYTABLE or LOTID) is `value` (bound),
    // read and checked as Read does, and refused as damaged as well when it takes part in a
    // relation between rows that does not hold (LotteryRelations: its table, LOTID or name shared
    // with another row letter case aside, a membership of a virtual lottery that is none), with
    // what mends it where one change does (the row to rename).
    enum class Key { Name, Table, Id };
    struct Found;
    static Found Find(Database &db, Key key, const QString &value);

    // Every row of LOTTERIES as Find would give it, in the order the table returns them: its
    // name, and the row or what is wrong with it. Nothing when LOTTERIES cannot be read
    // (`error` says why). The lists of lotteries take these, so that a damaged row is listed
    // (and refused when it is chosen), never left out unseen.
    struct Listed;
    static std::optional<QList<Listed>> ReadAll(Database &db, QString *error);

    // The rule Read holds TABLETYPE to, in SQL, for the repairs that mend it where it fails: the
    // condition of a row whose TABLETYPE is not its table's first letter in capitals, and the
    // statement that makes every row's TABLETYPE that letter.
    static QString KindApartCondition();
    static QString MendKindsStatement();
};

struct LotteryRow::Listed
{
    QString name;                  // LOTTERYNAME as stored
    std::optional<LotteryRow> row; // when it reads and its relations hold
    QString problem;               // else what is wrong
};

struct LotteryRow::Checked
{
    std::optional<LotteryRow> row;
    QString problem; // when there is no row: the first value no lottery can hold, naming its column
};

struct LotteryRow::Found
{
    enum Outcome { Read, Missing, Damaged, Failed };
    Outcome outcome = Failed;
    LotteryRow row;  // when Read
    QString problem; // Damaged: what Read found wrong; Failed: the database's error

    explicit operator bool() const { return outcome == Read; }
    // Why `name` cannot be used, for the user; empty when the row was read. A damaged row is
    // "The lottery "X" cannot be used: its definition is damaged (…).", as the main window says.
    QString message(const QString &name) const;
};
