#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Database;
class StopToken;

// The wheel table verification: every WHEELS row is checked against its wheel file, first
// that the file exists in the folder its wheellocation names ("PROG" the program's wheels,
// any other the user's), then that its content fits the k, v and b of its name. Each thing
// found is one line of the results and counts as one error; with repair on, the row of a
// wheel found wanting is deleted (never a file), unless CheckRow keeps it. A wheelname that is not of the
// strict form "k-v-b-t-m.dat" never becomes a path: the row is reported (and with repair removed).
namespace WheelTableCheck {

struct Row
{
    QString name;
    QString location;
};

// Every row, ordered by numbersmatch, then numbersdrawn (then wheelname, so that the order is
// always the same); nothing, with `error`, when the table cannot be read.
std::optional<QList<Row>> ReadRows(Database &db, QString *error);

// What is wrong with the wheel of `row`, one line per finding; empty when it passes.
// `removable` tells whether repair should delete the row (a wheel whose file could not be
// read is reported but kept: the fault may pass; so is a wheel whose only finding is that
// some pool positions are on no ticket: it can be played as it is).
QStringList CheckRow(const Row &row, bool *removable);

struct Observer
{
    // Before each row: its position from 1, the number of rows, and its wheelname.
    std::function<void(int position, int total, const QString &wheel)> progress;
    std::function<void(const QString &finding)> finding;
};

struct Summary
{
    int total = 0;   // rows in the table
    int checked = 0; // rows examined before the end or a stop
    int errors = 0;  // findings reported
    int removed = 0; // rows deleted by repair
    bool stopped = false;
    QString failure; // the table could not be read: nothing was checked
};

// Checks every row in order; stops between rows once `stop` is requested. Each deletion is
// committed on its own, so a stop keeps the repairs made so far.
Summary Run(Database &db, bool repair, const StopToken &stop, const Observer &observer);

// The message that closes a scan.
QString ClosingMessage(const Summary &summary, bool repair);

} // namespace WheelTableCheck
