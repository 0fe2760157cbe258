#pragma once

#include "core/LotteryRow.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

// A database of one of the two previous versions of the program, "QV6_DATABASE.rsd" or
// "QV7_DATABASE.rsd", opened for reading only. Version 6 keeps each lottery's kind in the first
// letter of its drawing table's name and has no drawing times; version 7 adds LOTID, the table
// type, the virtual-lottery membership, the drawing time and the update flag. Everything read
// from the file is checked before it reaches SQL or the importer: a drawing table's name must
// pass the lottery-table rule, only plain tables are read, a lottery's values must be ones a
// lottery can have and its texts ones the program keeps (StoredText) and writes there (a
// drawing time, the letter of the lottery's own table as its type, a virtual lottery of the
// same file as its membership, a table name of at most 64 characters), and each drawing is read by the type its values are stored in and checked (a
// real day, a drawing time, whole numbers) before it is handed on. So nothing comes over that
// a backup cannot hold. Numbers outside the lottery's pools come over as
// stored, as they do from a text import.
class OldDatabaseReader
{
public:
    enum class Version { V6, V7 };
    // The radio buttons of the import windows, in their order.
    enum class Kind { BuiltIn, Custom, BuiltInAndCustom };

    // One row of the old lotteries table, with the update flag version 7 keeps. The texts
    // version 6 lacks (LOTID, TABLETYPE, VIRTUALMEMBER, DRAWTIME) stay null QStrings, and so
    // does a version-7 text stored as NULL; a stored empty text reads as an empty, non-null
    // one, so the two stay apart when the row is copied.
    struct Lottery : LotteryRow
    {
        int updated = 0;
    };

    // One stored drawing: its date and time as text (version 6 has no time) and N1 to Nk.
    // `problem` says why the row cannot be a drawing of the lottery (its numbers are then
    // not to be used); empty for a good row.
    struct Drawing
    {
        QString date;
        QString time;
        QVector<int> numbers;
        QString problem;
    };

    explicit OldDatabaseReader(Version version);
    ~OldDatabaseReader();

    Version version() const { return m_version; }
    // Opens the file for reading what it holds committed, never writing it: a file with a
    // journal or write-ahead log beside it (a crash of the old version, or one still open) is
    // read from a private copy of the file and those companions, on which SQLite rolls back
    // or applies them. False with errorString() when it is missing, cannot be copied or is no
    // database.
    bool open(const QString &path);
    QString errorString() const { return m_error; }

    // The drawing-table names of the chosen kinds in the order the old file gives them; with
    // version 7, `virtuals` adds the virtual lotteries. No value, with errorString(), when the
    // file holds no lotteries table that can be read.
    std::optional<QStringList> lotteryTables(Kind kind, bool virtuals);

    // The lottery whose drawing table is `table`; no value, with errorString(), when the name is
    // refused, the row is missing or cannot be read, or it holds a value no lottery can have
    // (DefinitionLimits) or a text the program does not keep (StoredText) or write there.
    std::optional<Lottery> lottery(const QString &table);
    // The stored LOTTERYNAME of the row of `table`, also when lottery() refuses the row; empty
    // when there is none.
    QString storedName(const QString &table);

    // Hands every drawing of `lottery` to `row`, in the order stored, the refused ones with
    // their problem set: a date that is not a real day ("YYYY-MM-DD", a virtual lottery's
    // followed by its time), a time that is neither empty nor a drawing time ("hhmm", or the one
    // to three digits of one stored as a number), a number that is missing, not a whole number,
    // or beyond the whole numbers of 32 bits. `row` returns false to end early. False, with errorString(),
    // when the table cannot be read (missing, no plain table, a column N1 to Nk absent, damaged file); a
    // `row` that ended early is no failure.
    bool drawings(const Lottery &lottery, const std::function<bool(const Drawing &)> &row);

private:
    // Why the virtual-lottery membership of `l` cannot be: a virtual lottery that is a member, or
    // a VIRTUALMEMBER that names no virtual lottery of the file; empty when it can (or is none).
    QString membershipProblem(const Lottery &l);
    // True when `name` is a table (not a view) of the old file; errorString() says why not.
    bool isPlainTable(const QString &name, const QString &what);

    // Copies `path` with its journal and write-ahead log into m_copy; the copy's path, or an
    // empty text with m_error set.
    QString privateCopy(const QString &path);

    Version m_version;
    std::unique_ptr<QTemporaryDir> m_copy; // outlives m_db, which may read from it
    Database m_db;
    QString m_error;
};
