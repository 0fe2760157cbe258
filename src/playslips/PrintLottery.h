#pragma once

#include "playslips/SlipPrintLayout.h"

#include <QString>

#include <optional>

class Database;
struct SlipPrintDefinition;

// The lottery whose playslips the print window prints: what its LOTTERIES row tells about
// the pools the sets are checked against and the nudge stored for it.
struct PrintLottery
{
    QString lotId;
    QString name;
    int type = 0;
    int minPool = 1;
    int maxPool = 0;
    int minBonus = 0;
    int maxBonus = 0;   // the wider of the two bonus pools: both bonus numbers share one grid
    int numbersPlayed = 0;
    QString nudge;      // NUDGE as stored

    // The kind of game the type code prints as; nothing for a code no slip is printed for.
    std::optional<SlipPrintLayout::Game> game() const;
    // The rules the sets are placed and checked by on `slip`; nothing for a type without slips.
    std::optional<SlipPrintLayout::SetRules> rules(const SlipPrintDefinition &slip) const;
};

namespace PrintLotteries {

// The lottery whose definition prints a queue of `lotId`: for a virtual lottery ("V…"), the
// first member with a definition in the user's "Playslip Files", else the first with one in
// the program's "Lottery Playslip Files"; `lotId` itself when no member has one.
QString realLotId(Database &db, const QString &lotId);

// Reads the LOTTERIES row of `lotId`. False, with a message for the user, when the id is
// empty or no lottery has it any more (renamed or deleted since the sets were queued).
bool read(Database &db, const QString &lotId, PrintLottery &lottery, QString &error);

} // namespace PrintLotteries
