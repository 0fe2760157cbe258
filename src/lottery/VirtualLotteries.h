#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

// Virtual lotteries: two or more lotteries of one type and one set of pools, drawn at
// different times of the day, joined into one lottery that the analysis treats as a single
// game. Its LOTTERIES row has TABLETYPE "V", LOTID and LOTTERYTABLE "V" and three digits and
// DRAWTIME "MUL"; each member keeps its own row and drawings and holds the virtual lottery's
// table in VIRTUALMEMBER. Every change here is one transaction: it is committed whole or
// rolled back, so a failure never leaves a member pointing at a virtual lottery that does not
// exist. None of these shows a message; the windows word what they return.
namespace VirtualLotteries {

// One lottery that may join a virtual lottery, its values as texts as the database gives
// them; the drawing time in its four-digit form.
struct Candidate
{
    QString name;
    QString type;
    QString numbersDrawn;
    QString numbersPlayed;
    QString minPool;
    QString maxPool;
    QString minBonus1;
    QString maxBonus1;
    QString minBonus2;
    QString maxBonus2;
    QString days; // the weekday mask
    QString time;
    QString table; // the member's drawing table
};

// Every lottery that the reader gives and that is neither virtual nor a member of one, by name;
// nothing when LOTTERIES cannot be read.
std::optional<QList<Candidate>> Candidates(Database &db);

// The name proposed when the user ticks `lotteryName` while the name field is empty: the
// text before its first "(" with blanks trimmed, then " (VL)", when that bracket is the
// eleventh character or later; else empty.
QString AutoName(const QString &lotteryName);

// Why the ticked lotteries and the name cannot make a virtual lottery, checked in the order
// the user reads them: fewer than two, different types or pools, a drawing time shared, no
// name, a name with other characters, a name in use. `beep` for the first three.
struct Refusal
{
    QString message;
    bool beep = false;
};
std::optional<Refusal> Check(const QList<Candidate> &members, const QString &name);

// Writes the virtual lottery `name` (trimmed) of `members` (which passed Check): marks every
// member, adds its LOTTERIES row and creates its empty drawing table, as one change. Returns
// an empty text on success, else the message to show, with nothing written.
QString Create(Database &db, const QList<Candidate> &members, const QString &name);

// Names of all virtual lotteries in the database's own text order (byte by byte: capitals
// before small letters), and of every row the reader refuses, which Clear and Delete refuse in
// turn with its reason; nothing when LOTTERIES cannot be read.
QStringList Names(Database &db);

// The drawing table of the virtual lottery called exactly `name`; empty when no virtual
// lottery has that name or the reader refuses its row (LotteryRow::Find).
QString TableOf(Database &db, const QString &name);

// Names of the members of the virtual lottery `name`; none when it cannot be found.
QStringList Members(Database &db, const QString &name);

// Empties the drawing table of the virtual lottery `name`; its row and its members stay.
// Empty on success, else the message to show, with nothing changed.
QString Clear(Database &db, const QString &name);

// Deletes the virtual lottery `name`: its row and its drawing table go and its members
// become ordinary lotteries again, their drawings untouched. Empty on success, else the
// message to show, with nothing changed.
QString Delete(Database &db, const QString &name);

} // namespace VirtualLotteries
