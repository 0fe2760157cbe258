#pragma once

#include "lottery/LotteryDefinition.h"

#include <QString>
#include <QStringList>

class Database;

// The main window's Update: brings a built-in lottery's drawings up to date from the data
// service, waiting for the reply.
namespace OnlineUpdate {

struct Target
{
    QString table;  // the drawing table; its first letter is the table type
    QString time;   // DRAWTIME of the new rows
    LotteryPools pools;
};

enum class Kind {
    Virtual,
    NotBuiltIn,
    NoService,
    Unreadable,
    Failed,      // the service could not be reached
    ErrorStatus, // the service answered with an HTTP error status or a redirect not followed
    Damaged,     // the service answered, but its reply was no whole HTTP reply, broke off, had no end,
                 // was no success page or held records that are no drawings
    TooSlow,     // the service answered, but its reply had not ended in time
    NoDrawings,
    Updated
};

struct Outcome
{
    Kind kind = Kind::Failed;
    int stored = 0;
    int refused = 0;
    QString reason; // why the exchange failed, or the table could not be read
};

// Refuses virtual and custom lotteries without a request, and asks nothing while the data
// service has no real host; otherwise asks for the drawings after the newest one held and
// stores those that fit the lottery.
Outcome Run(Database &db, const Target &target);

// The messages the user gets for `outcome`, in order, except the short confirmation of an
// update that brought drawings (ConfirmationMessage), which the user may have turned off.
QStringList Messages(const Outcome &outcome, const QString &lotteryName);
QString ConfirmationMessage(const QString &lotteryName);

} // namespace OnlineUpdate
