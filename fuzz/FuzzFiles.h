#pragma once

// Helpers for targets whose reader takes files or a database: a scratch folder, files written
// or the run stopped, and an in-memory database of drawing tables.

#include "core/Schema.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace FuzzFiles {

// A folder for the whole run, in memory where there is such a folder (every save is synced).
inline const QTemporaryDir &scratch()
{
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/qv-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/qv-fuzz-XXXXXX"));
    return folder;
}

// Writes `contents` to `path`, replacing it; a failure stops the run.
inline void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        __builtin_trap();
}

// "<prefix><k>": the drawing table of k numbers in drawingTables().
inline QString drawingTable(const QString &prefix, int numbersDrawn)
{
    return prefix + QString::number(numbersDrawn);
}

// A new database in memory that lives for the whole run, with `statements` run and committed.
inline Database &memoryDatabase(const QStringList &statements)
{
    auto *made = new Database;
    if (!made->Connect(QStringLiteral(":memory:")))
        __builtin_trap();
    for (const QString &statement : statements)
        if (!made->SQLExecute(statement))
            __builtin_trap();
    if (!made->Commit())
        __builtin_trap();
    return *made;
}

// A database in memory for the whole run, holding an empty drawing table of each count of
// numbers from 1 to `most`.
inline Database &drawingTables(const QString &prefix, int most)
{
    static Database &db = [&] {
        QStringList statements;
        for (int k = 1; k <= most; ++k)
            statements << Schema::drawingTableStatement(drawingTable(prefix, k), k);
        return std::ref(memoryDatabase(statements));
    }();
    return db;
}

// Empties `table` after an input, so that the next one starts from nothing.
inline void emptyTable(Database &db, const QString &table)
{
    if (!db.SQLExecute(QStringLiteral("delete from ") + Database::QuoteTable(table)) || !db.Commit())
        __builtin_trap();
}

} // namespace FuzzFiles
