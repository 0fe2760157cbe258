#include "database/DatabaseReload.h"

#include <functional>

#include "core/LotteryRelations.h"
#include "core/Schema.h"
#include "core/Sentence.h"
#include "database/BackupFileReader.h"
#include "database/BackupFileWriter.h"
#include "database/BackupKeys.h"
#include "database/LotteryTableName.h"
#include "platform/Database.h"
#include "platform/FileWrites.h"
#include "platform/UserFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <map>
#include <memory>

namespace DatabaseReload {

namespace {

constexpr int kReloadProgressLines = 500;

Outcome failed(const QString &error, int line = 0)
{
    Outcome outcome;
    outcome.error = error;
    outcome.failedLine = line;
    return outcome;
}

// One stage of a reload reading the file: it reports its lines and the percent of the whole
// work, the file's part read scaled into [from, from + span).
Progress fileStage(const ReloadProgress &progress, QFile &file, int from, int span)
{
    if (!progress)
        return {};
    return [&progress, &file, from, span](int lines) {
        const qint64 size = std::max<qint64>(file.size(), 1);
        return progress(lines, from + int(std::min<qint64>(file.pos(), size) * span / size));
    };
}

QString quoted(const QByteArray &name)
{
    return QLatin1Char('"') + QString::fromUtf8(name) + QLatin1Char('"');
}

// While a line replays, the connection lets through only what a plain CREATE TABLE or INSERT
// of that line's table needs: the table itself, its primary-key index and its schema row.
class ReplayGuard
{
public:
    explicit ReplayGuard(Database &db) : m_db(db)
    {
        m_db.SetGuard([this](Database::Access access, const QString &object, const QString &table) {
            return allows(access, object, table);
        });
    }
    ~ReplayGuard() { m_db.SetGuard({}); }
    ReplayGuard(const ReplayGuard &) = delete;
    ReplayGuard &operator=(const ReplayGuard &) = delete;

    void setTable(const QByteArray &table) { m_table = QString::fromUtf8(table); }

private:
    bool same(const QString &name) const { return name.compare(m_table, Qt::CaseInsensitive) == 0; }
    static bool isSchema(const QString &name)
    {
        return name == QLatin1String("sqlite_master") || name == QLatin1String("sqlite_schema");
    }
    bool allows(Database::Access access, const QString &object, const QString &table) const
    {
        switch (access) {
        case Database::Access::CreateTable:
            return same(object);
        case Database::Access::Insert:
            return same(object) || isSchema(object);
        case Database::Access::Read: // the key columns and the schema row of the table being created
            return same(object) || isSchema(object);
        case Database::Access::Update: // the schema row of the table being created
            return isSchema(object);
        case Database::Access::CreateIndex:
            return same(table) && object.startsWith(QLatin1String("sqlite_autoindex_"));
        default:
            return false;
        }
    }

    Database &m_db;
    QString m_table;
};

// Replays the checked file `file` from its start into `db`, inside the transaction the caller
// has opened by dropping the lottery tables.
Outcome replay(Database &db, QFile &file, const Progress &progress)
{
    if (!file.seek(0))
        return failed(QStringLiteral("The backup file cannot be read again: ") +
                      AsSentence(file.errorString()));
    auto guard = std::make_unique<ReplayGuard>(db);
    std::map<QByteArray, std::unique_ptr<Statement>> inserts;
    QString dbError;
    BackupFileReader reader;
    const bool read = reader.read(file, [&](int number, const BackupLine &line) {
        const QByteArray key = line.table.toLower();
        guard->setTable(line.table);
        if (line.kind == BackupLine::Kind::CreateTable) {
            // The reader has checked that the line declares what a backup writes; the table is
            // made by the program's own statement, whatever else the line's words could say.
            const bool created = key == "lotteries"
                                     ? db.SQLExecute(Schema::createLotteries())
                                     : Schema::createDrawingTable(db, QString::fromUtf8(line.table),
                                                                  int(line.columnNames.size() - 2));
            if (!created) {
                dbError = db.Error() ? db.ErrorMessage() : QStringLiteral("the table cannot be created");
                return false;
            }
        } else {
            std::unique_ptr<Statement> &insert = inserts[key];
            if (!insert || insert->ParameterCount() != line.values.size()) {
                QStringList marks(line.values.size(), QStringLiteral("?"));
                insert = Statement::Prepare(db, QStringLiteral("insert into main.") + quoted(line.table) +
                                                    QStringLiteral(" values (") +
                                                    marks.join(QLatin1Char(',')) + QLatin1Char(')'));
                if (!insert) {
                    dbError = db.ErrorMessage();
                    return false;
                }
            }
            for (qsizetype v = 0; v < line.values.size(); ++v) {
                const BackupLine::Value &value = line.values.at(v);
                const bool bound = value.isText ? insert->BindUtf8(int(v + 1), value.text)
                                                : insert->BindInt(int(v + 1), value.number);
                if (!bound) {
                    dbError = db.ErrorMessage();
                    return false;
                }
            }
            const Statement::Step step = insert->Next();
            insert->Reset();
            if (step == Statement::Step::Failed) {
                // The check let through a date met earlier in the table, but not just before:
                // the table's key refuses it here, and the whole restore with it.
                dbError = db.KeyRepeated() && key != "lotteries"
                              ? QStringLiteral("the drawing table %1 ").arg(quoted(line.table)) +
                                    BackupKeys::SecondDrawingProblem(line.values.constFirst().text)
                              : db.ErrorMessage();
                return false;
            }
        }
        if (progress && number % kReloadProgressLines == 0 && !progress(number)) {
            dbError = QStringLiteral("the restore was stopped");
            return false;
        }
        return true;
    });
    if (!read) {
        if (!dbError.isEmpty())
            return failed(QStringLiteral("Line %1 of the backup file could not be replayed: %2.")
                              .arg(reader.failedLine())
                              .arg(dbError),
                          reader.failedLine());
        return failed(reader.errorString(), reader.failedLine());
    }
    // The rows must stand to each other as the program keeps them: the refill, Clear and Delete
    // act on the table a row names. The program's own look, past the replay's guard.
    inserts.clear();
    guard.reset();
    if (const QString problem = LotteryRelations::TableProblem(db); !problem.isEmpty())
        return failed(
            QStringLiteral("The lotteries of the backup file cannot be restored: %1.").arg(problem));
    Outcome outcome;
    outcome.ok = true;
    outcome.lines = reader.lineCount();
    outcome.rows = reader.rowCount();
    return outcome;
}

// Opens `path` and checks it whole with `reader`; the file stays open for the replay.
Outcome check(QFile &file, BackupFileReader &reader, const Progress &progress = {})
{
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("The backup file cannot be opened: ") + AsSentence(file.errorString()));
    bool stopped = false;
    const bool read = reader.read(file, [&](int number, const BackupLine &) {
        stopped = progress && number % kReloadProgressLines == 0 && !progress(number);
        return !stopped;
    });
    if (stopped)
        return failed(QStringLiteral("The check of the backup file was stopped."));
    if (!read)
        return failed(reader.errorString(), reader.failedLine());
    Outcome outcome;
    outcome.ok = true;
    outcome.lines = reader.lineCount();
    outcome.rows = reader.rowCount();
    return outcome;
}

// The lotteries of `db` and the drawings of their tables (a missing table holds none).
Holdings holdingsOf(Database &db)
{
    Holdings holdings;
    const auto tables = db.SQLSelect(QStringLiteral("select LOTTERYTABLE from LOTTERIES"));
    if (!tables)
        return holdings;
    for (const auto &row : tables->rows()) {
        ++holdings.lotteries;
        const QString table = row.at(0).toString();
        // What is not a drawing table the program made holds no drawings it would count.
        if (!LotteryTableName::IsValid(table) || !Schema::DrawingTableReadProblem(db, table).isEmpty())
            continue;
        const auto count =
            db.SQLSelect(QStringLiteral("select count(*) from ") + Database::QuoteMainTable(table));
        if (count && !count->atEnd())
            holdings.drawings += count->IdxField(1).toLongLong();
    }
    return holdings;
}

// Runs `steps` as one change of their own and keeps it, or undoes it and passes the failure
// on. The change begins as a writer, so it waits for another program's write lock before its
// first step, and the time it reports is that of the work alone. `prepare`, when given, runs
// first inside the change and changes nothing (a failure there says so). Work that the caller
// has open is left to it; changes that other work holds open (a script run's) are neither saved
// nor dropped: the database refuses the change's first step.
Outcome asOneChange(Database &db, const std::function<Outcome()> &steps,
                    const std::function<Outcome()> &prepare = {})
{
    const QString untouched = QStringLiteral(" The database was left as it was.");
    Change change(db, QStringLiteral("database_reload"));
    if (!change.isOpen())
        return failed(AsSentence(db.ErrorMessage()) + untouched);
    QElapsedTimer timer;
    timer.start();
    if (prepare) {
        Outcome prepared = prepare();
        if (!prepared.ok) {
            prepared.error += QStringLiteral(" Nothing was changed.");
            return prepared;
        }
    }
    Outcome outcome = steps();
    if (!outcome.ok) {
        outcome.error += untouched;
        return outcome;
    }
    if (!change.Keep())
        return failed(
            QStringLiteral("The database could not save the restored tables (%1).").arg(db.ErrorMessage()) +
            untouched);
    outcome.workMs = timer.elapsed();
    return outcome;
}

// What stands beside the tables an optimize drops: the indices to put back after, with their
// names, and why something would be lost instead (empty when nothing would be).
struct Beside
{
    QList<QPair<QString, QString>> indices;
    QString lost;
};
Beside besideReloadedTables(Database &db)
{
    Beside beside;
    const auto rs = db.SQLSelect(QStringLiteral(
        "select type, name, sql, tbl_name from sqlite_master where type in ('index', 'trigger') and sql is not "
        "null and (upper(tbl_name) = 'LOTTERIES' or lower(tbl_name) in (select lower(LOTTERYTABLE) from "
        "LOTTERIES))"));
    if (!rs) {
        beside.lost = QStringLiteral("The indices and triggers of the lottery tables cannot be read (%1).")
                          .arg(db.ErrorMessage());
        return beside;
    }
    // A plain index is made again as it stood. An index on an expression or a part of the rows
    // would run its expression over every row as it is made again, and a trigger is another
    // program's rule: neither is dropped unseen with its table.
    for (const auto &row : rs->rows()) {
        const QString type = row.at(0).toString();
        const QString name = row.at(1).toString();
        if (type == QLatin1String("index") && Schema::IsPlainIndex(db, name)) {
            beside.indices.append({name, row.at(2).toString()});
            continue;
        }
        beside.lost =
            QStringLiteral("Optimize makes the table %1 again and keeps its plain indices, but not the %2 %3, "
                           "which %4. The statement %5 in the SQL Interface removes it; Optimize can then go on.")
                .arg(row.at(3).toString(), type, name,
                     type == QLatin1String("index")
                         ? QStringLiteral("holds an expression or a part of the rows")
                         : QStringLiteral("the program does not make"),
                     Schema::DropStatement(type, name));
        return beside;
    }
    return beside;
}

} // namespace

Outcome Export(Database &db, const QString &path, const Progress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("The backup file \"%1\" cannot be created: %2")
                          .arg(path, AsSentence(file.errorString())));
    BackupFileWriter writer;
    const int lines = writer.write(db, file, progress);
    if (lines == 0) {
        file.cancelWriting();
        return failed(writer.errorString());
    }
    if (const QString reason = CommitSaveFile(file); !reason.isEmpty())
        return failed(
            QStringLiteral("The backup file \"%1\" could not be written: %2").arg(path, AsSentence(reason)));
    Outcome outcome;
    outcome.ok = true;
    outcome.lines = lines;
    outcome.rows = writer.rowCount();
    return outcome;
}

bool DropDatabases(Database &db, QString *error)
{
    const auto rs = db.SQLSelect(QStringLiteral("select LOTTERYTABLE from LOTTERIES"));
    if (rs) {
        for (const auto &row : rs->rows()) {
            const QString table = row.at(0).toString();
            if (!LotteryTableName::IsValid(table))
                continue;
            // A view in a table's place goes as the table would: the restored table takes the name.
            const auto kind = db.SQLSelect(
                QStringLiteral(
                    "select 1 from main.sqlite_master where type = 'view' and name = ? collate nocase"),
                {table});
            const bool view = kind && !kind->atEnd();
            if (!db.SQLExecute((view ? QStringLiteral("drop view if exists ")
                                     : QStringLiteral("drop table if exists ")) +
                               Database::QuoteMainTable(table))) {
                *error = QStringLiteral("The drawing table \"%1\" cannot be dropped: %2")
                             .arg(table, AsSentence(db.ErrorMessage()));
                return false;
            }
        }
    }
    if (!db.SQLExecute(QStringLiteral("drop table if exists LOTTERIES"))) {
        *error =
            QStringLiteral("The lottery table LOTTERIES cannot be dropped: ") + AsSentence(db.ErrorMessage());
        return false;
    }
    return true;
}

Outcome Restore(Database &db, const QString &path, const ReloadProgress &progress, const Confirm &confirm)
{
    // The backup file is one the user names: what is no file is refused unread.
    QString whyNot;
    const std::unique_ptr<QFile> opened = OpenUserFile(path, &whyNot);
    if (!opened)
        return failed(QStringLiteral("The backup file cannot be opened: ") + AsSentence(whyNot) +
                      QStringLiteral(" The database was left as it was."));
    QFile &file = *opened;
    BackupFileReader reader;
    // The check and, once confirmed, the restore each count their own percent.
    Outcome checked = check(file, reader, fileStage(progress, file, 0, 100));
    if (!checked.ok) {
        checked.error += QStringLiteral(" The database was left as it was.");
        return checked;
    }
    if (confirm) {
        const Holdings inFile{reader.lotteryCount(), reader.rowCount() - reader.lotteryCount()};
        if (!confirm(holdingsOf(db), inFile, reader.marksItsEnd())) {
            Outcome declined;
            declined.declined = true;
            return declined;
        }
    }
    return asOneChange(db, [&] {
        QString error;
        if (!DropDatabases(db, &error))
            return failed(error);
        Outcome outcome = replay(db, file, fileStage(progress, file, 0, 100));
        // LOTTERIES comes back as the program creates it: with its indices, LOTID unique.
        for (const QString &index : Schema::lotteriesIndices()) {
            if (!outcome.ok)
                break;
            if (!db.SQLExecute(index))
                outcome = failed(QStringLiteral("The indices of LOTTERIES could not be made: ") +
                                 AsSentence(db.ErrorMessage()));
        }
        return outcome;
    });
}

Outcome Optimize(Database &db, const QString &tempPath, const ReloadProgress &progress)
{
    struct RemoveOnExit
    {
        QString path;
        ~RemoveOnExit() { RemoveWithLeftovers(path); }
    } removeTemp{tempPath};
    RemoveWithLeftovers(tempPath); // what an optimize killed part-way left

    // The dump is taken inside the change, which holds the write lock from its start: what
    // another program would save between the dump and the drop would be lost.
    QFile file(tempPath);
    QList<QPair<QString, QString>> indices;
    const auto dump = [&] {
        Beside beside = besideReloadedTables(db);
        if (!beside.lost.isEmpty())
            return failed(beside.lost);
        indices = std::move(beside.indices);
        // The dump's lines: the first, two for each lottery and one for each drawing.
        const Holdings held = progress ? holdingsOf(db) : Holdings();
        const qint64 lines = std::max<qint64>(1 + 2 * qint64(held.lotteries) + held.drawings, 1);
        const Progress writing = progress ? Progress([&](int written) {
            return progress(written, int(std::min<qint64>(written, lines) * 33 / lines));
        })
                                          : Progress();
        const Outcome dumped = Export(db, tempPath, writing);
        if (!dumped.ok)
            return failed(AsSentence(dumped.error));
        BackupFileReader reader;
        const Outcome checked = check(file, reader, fileStage(progress, file, 33, 33));
        if (!checked.ok || checked.lines != dumped.lines)
            return failed(QStringLiteral("The dump of the database could not be read back whole (%1).")
                              .arg(checked.ok
                                       ? QStringLiteral("%1 of %2 lines").arg(checked.lines).arg(dumped.lines)
                                       : checked.error));
        return checked;
    };
    const auto replace = [&] {
        QString error;
        if (!DropDatabases(db, &error))
            return failed(error);
        Outcome outcome = replay(db, file, fileStage(progress, file, 66, 34));
        for (const auto &[name, sql] : indices) {
            if (!outcome.ok)
                break;
            if (!db.SQLExecute(sql))
                outcome = failed(QStringLiteral("The index \"%1\" could not be made again: %2")
                                     .arg(name, AsSentence(db.ErrorMessage())));
        }
        return outcome;
    };
    return asOneChange(db, replace, dump);
}

} // namespace DatabaseReload
