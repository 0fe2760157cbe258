#pragma once

#include "lottery/LotteryDefinition.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The changes the maintenance windows make to one lottery, on the shared connection (without
// one, NilObjectException for the caller's Trap). Each is one transaction: it commits when
// every statement succeeded and otherwise rolls back, so that the lottery is as it was, and
// says why. A command acts only on the drawing table of the row the reader gives for its
// lottery (LotteryRow::Find: a row whose values a lottery can have, whose table no other row
// names and whose relations hold), and Delete, Clear and Purge only on a lottery that is not
// virtual; any other row is refused with the reader's reason and nothing is changed.
namespace LotteryMaintenance {

struct Outcome
{
    bool ok = false;
    QString error; // why nothing changed
};

// LOTTERYTABLE of the lottery named exactly `name`. Empty, with `error` saying why, when there
// is no such lottery (deleted or renamed meanwhile) or the reader refuses its row.
QString DrawingTable(const QString &name, QString *error);

// The earliest and latest day of `table`'s drawings; nothing when it has none or cannot be
// read (`error` then says why; it stays empty for an empty table).
std::optional<std::pair<QDate, QDate>> DrawingRange(const QString &table, QString *error);

// Removes the lottery's LOTTERIES row and drops its drawing table (a table already missing is
// no obstacle). Its note, link and
// playslip definition files stay where they are (GenLotteryTableName keeps their number
// from a later lottery).
Outcome DeleteLottery(const QString &name);

// Deletes every drawing of the lottery; the table and the LOTTERIES row stay.
Outcome ClearLottery(const QString &name);

enum class PruneSpan { Before, After, Between };
// Deletes the drawings of `table`, when it is the table of a row the reader gives, dated before
// `first`, after `first`, or from `first` to `second` (both days included); the given days' own
// drawings stay for Before and After. A date that is not a day from the year 1 to 9999
// (`second` counts for Between only) is refused and nothing is deleted.
Outcome Prune(const QString &table, PruneSpan span, const QDate &first, const QDate &second);

// One number column of a drawing table and the pool its numbers are drawn from.
struct PoolColumn
{
    int column = 0; // 1 for N1
    int min = 0;
    int max = 0;
};

// The number columns of a lottery's drawings and their pools: the main numbers (extra
// numbers and digits included) in the main pool, the bonus balls of types 1, 2 and 5 in their
// bonus pools. Empty for a type outside 0 to 16.
QList<PoolColumn> PoolColumns(const LotteryPools &pools);

// Deletes every drawing of the lottery that holds a number above the highest of its pool,
// compared as numbers; a text that is no number is outside every pool. A number below the
// lowest (0 for a number not drawn, say) and a column left empty (NULL) keep their drawing.
// Answers the number of drawings deleted.
Outcome Purge(const QString &name, int *deleted = nullptr);

} // namespace LotteryMaintenance
