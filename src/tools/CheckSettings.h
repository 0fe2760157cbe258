#pragma once

#include <QtGlobal>

// The checker's settings of one lottery, kept in the LOTTERIES column CHECKNUMBERS as bits:
//
//   bits 0-8   lotto games: index of the chosen match minimum ("1" is 0), read masked with 511;
//              digit games: bet kinds 0 ("Straight") to 8 ("First 3, any order")
//   bit 9      "Report drawings with matching numbers only"
//   bit 10     not the checker's: kept as it was read
//   bit 11     digit games: bet kind 9 ("Last 3, any order")
//
// Bet kind 9 once shared bit 9 with the no-wins box, so either came back as both. It has bit 11
// of its own now; a stored value is read by the layout above, so an old value's bit 9 is the
// no-wins box only.
struct CheckSettings
{
    int matchIndex = 0;    // lotto games; -1 when no minimum is chosen (stored as 0)
    unsigned betKinds = 0; // digit games; bit i set when bet kind i (0 to 9) is ticked
    bool noWins = false;
    bool otherBit = false; // bit 10, carried over

    static CheckSettings Read(qint64 stored, int lotteryType);
    qint32 Value(int lotteryType) const;

    bool operator==(const CheckSettings &) const = default;
};
