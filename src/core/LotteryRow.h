#pragma once

#include "core/LotteryPools.h"

#include <QString>

class RecordSet;

// One row of LOTTERIES: a lottery's definition as stored. Every reader of a lottery's rules
// fills this one type through Read, so each column is named and read in one place; what a
// reader derives from it (four-digit times, kinds of game) it works out itself.
struct LotteryRow
{
    QString table;         // LOTTERYTABLE: the drawing table
    QString lotId;         // LOTID
    QString name;          // LOTTERYNAME
    QString tableType;     // TABLETYPE: "D", "L" or "V"
    QString virtualMember; // VIRTUALMEMBER: the table of the virtual lottery it belongs to, or empty
    int lotteryType = 0;   // LOTTERYTYPE, 0 to 16
    int drawingDays = 0;   // DRAWINGDAYS: bit 0 Sunday … bit 6 Saturday
    QString drawTime;      // DRAWTIME as stored: the column has numeric affinity, so "0930" reads "930"
    int minPool = 0;       // MINPOOLNUMBER
    int maxPool = 0;       // MAXPOOLNUMBER
    int minBonus1 = 0;     // MINBONUSPOOLNUMBER1
    int maxBonus1 = 0;     // MAXBONUSPOOLNUMBER1
    int minBonus2 = 0;     // MINBONUSPOOLNUMBER2
    int maxBonus2 = 0;     // MAXBONUSPOOLNUMBER2
    int numbersDrawn = 0;  // NUMBERSDRAWN: every number column of a drawing, bonus numbers included
    int numbersPlayed = 0; // NUMBERSPLAYED
    QString parameters;    // PARAMETERS: the saved run parameters
    QString url;           // URL

    bool isVirtual() const { return tableType.compare(QLatin1String("V"), Qt::CaseInsensitive) == 0; }
    // The pools its drawings' numbers come from.
    LotteryPools pools() const
    {
        return {lotteryType, numbersDrawn, minPool, maxPool, minBonus1, maxBonus1, minBonus2, maxBonus2};
    }

    // The row `rows` stands on, from a query of every column ("select * from LOTTERIES …").
    static LotteryRow Read(const RecordSet &rows);
};
