#pragma once

#include <QString>

#include <optional>

class Database;
struct LotteryDefinition;

// Turns the wizard's definition into a lottery: its LOTTERIES row, its drawing table and the
// table's DRAWTIME index, all in one change, so a failure leaves no half-made lottery.
namespace LotteryCreation {

// The message that refuses the definition before anything is written: its drawing table, a
// built-in lottery's LOTID or its name already belongs to a lottery, letter case aside
// (LotteryRelations). Nothing when it may be created.
std::optional<QString> Refusal(const LotteryDefinition &definition);

// Completes the definition and writes the lottery. Before writing: the bonus pools become 0
// unless the type has bonus balls (1, 2, 5); a custom lottery without a table gets "L" and the
// lowest free table number as its table and LOTID; the drawing time becomes the first four
// characters of `timeEntry`; a FIELDSIZE of 0 becomes the digit count of the highest number.
// These stay set whatever follows. Returns an empty text on success, else the message to show
// (the database's own, or why it could not start), with nothing written.
QString Create(Database &db, LotteryDefinition &definition, const QString &timeEntry);

// The message shown when all thousand table numbers are taken.
QString NoTableNumberMessage();

} // namespace LotteryCreation
