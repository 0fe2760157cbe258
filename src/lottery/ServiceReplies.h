#pragma once

#include "lottery/Catalogue.h"

#include <QDate>
#include <QList>
#include <QString>

struct LotteryPools;

// One past drawing: its day and its numbers N1 to Nk.
struct PastDrawing
{
    QDate date;
    QList<int> numbers;
};

// Readers of the data service's two replies. Both read text that comes from outside, so
// every value is checked before anyone may store it.
namespace ServiceReplies {

// The catalogue reply: a success page whose body holds a count, then that many records of 19
// "key=value" items, each item ended by a four-character tag.
struct CatalogueReply
{
    bool good = false;             // the page carries the success mark
    int announced = 0;             // the count the reply gives
    QList<CatalogueEntry> entries; // complete records whose values can be stored
    QStringList refused;           // one line per record that cannot be stored, saying why
    bool complete = true;          // false when the items ran out before the announced records
    QString damage;                // why the reply cannot be read at all (its count is no number); empty else
};
CatalogueReply ReadCatalogue(const QString &page);

// A reply that goes on after the end of its page (past "</body>" and "</html>") is damaged:
// what follows, a second page above all, would go unread.
//
// The drawings reply: the body cut at "&", each piece before the last one scrambled record
// of a date and the numbers N1 to Nk. A record that deciphers into no drawing's form at all
// (no date of the form YYYY-MM-DD, a value that is no whole number) is malformed: the reply is
// damaged. So is a record dated after LatestDrawingDay(): no drawing has taken place then,
// and a stored one would have the next update ask for drawings after it. A drawing on a day
// that does not exist, or without exactly the lottery's count of numbers, each within its
// pool, is refused.
struct DrawingsReply
{
    QList<PastDrawing> drawings;
    int refused = 0;
    int malformed = 0;
    int afterToday = 0;      // records dated after LatestDrawingDay()
    QString firstAfterToday; // the date of the first of them
    bool whole = true;        // false when the page ends before the end of its body
    bool endsWithPage = true; // false when more than "</html>" follows the body: nothing of it is read
};
DrawingsReply ReadDrawings(const QString &page, const LotteryPools &pools);
// Why a drawings reply is damaged, as a sentence; empty for one that is whole and well formed.
QString DrawingsDamage(const DrawingsReply &reply);

// The last day a drawing may be dated: tomorrow, since a lottery in a time zone ahead of the
// user's may already have drawn on what is tomorrow here.
QDate LatestDrawingDay();

// One plain drawing text "YYYY-MM-DD,n1,…,nk" as a drawing; nothing when it is not one that
// `pools` allows, or is dated after LatestDrawingDay().
std::optional<PastDrawing> ReadPlainDrawing(const QString &plain, const LotteryPools &pools);

} // namespace ServiceReplies
