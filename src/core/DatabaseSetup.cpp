#include "core/DatabaseSetup.h"

#include "core/CatalogueSeeder.h"
#include "core/Connection.h"
#include "core/LotteriesTexts.h"
#include "core/Schema.h"
#include "core/StepReporter.h"
#include "core/WheelMapSeeder.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFileInfo>

namespace DatabaseSetup {

namespace {

QStringList g_unusable;

QString installing(const char *what)
{
    return QStringLiteral("Completing install: %1 . . .").arg(QLatin1String(what));
}

// A shared table as start-up makes it: its statements, the status texts that name what is
// being made, and the shipped file that fills it.
struct NewTable
{
    QString create;
    QStringList indices;
    const char *tableText;
    const char *indicesText;
    const char *indicesStep = nullptr;
    const char *fillText = nullptr;
    const char *fillStep = nullptr;
    int (*seed)(Database &, QString *failure) = nullptr; // a file it cannot read leaves the table empty
};

// Creates a missing table with its indices and rows as one change that is committed at the
// end: the table is stored filled or not at all, so the next start makes it again. False
// when a statement, the filling or the commit fails: what was open is rolled back and
// `failure` holds the database's message.
bool createTable(Database &db, StepReporter &reporter, const NewTable &table, QString *failure)
{
    reporter.status(installing(table.tableText));
    bool ok = db.SQLExecute(table.create);
    reporter.status(installing(table.indicesText));
    if (table.indicesStep)
        reporter.step(table.indicesStep);
    for (const QString &index : table.indices)
        ok = ok && db.SQLExecute(index);
    if (!ok) {
        *failure = db.RollbackAfterFailure();
        return false;
    }
    if (table.seed) {
        reporter.step(table.fillStep);
        reporter.status(installing(table.fillText));
        table.seed(db, failure);
        if (!failure->isEmpty()) {
            db.Rollback();
            return false;
        }
    }
    if (!db.Commit()) {
        *failure = db.RollbackAfterFailure();
        return false;
    }
    return true;
}

// The column names, upper-cased, of `table` as the connection sees it.
QStringList columns(Database &db, const QString &table)
{
    QStringList names;
    const auto rs = db.SQLSelect(QStringLiteral("select name from pragma_table_info(?)"), {table});
    for (const auto &row : rs ? rs->rows() : QVector<QVector<QVariant>>())
        names << row.at(0).toString().toUpper();
    return names;
}

struct SharedTable
{
    const char *name;
    QString (*create)();
};
const SharedTable kShared[] = {{"LOTTERIES", Schema::createLotteries},
                               {"LOTDEF", Schema::createLotdef},
                               {"WHEELS", Schema::createWheels}};

QString meaning(const Database &db)
{
    switch (db.ErrorCode() & 0xff) {
    case 26: // SQLITE_NOTADB
    case 11: // SQLITE_CORRUPT
        return QStringLiteral("The file is damaged or is not a Quorvane database.");
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("Another program is using the database.");
    case 8:  // SQLITE_READONLY
    case 14: // SQLITE_CANTOPEN
    case 3:  // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return QStringLiteral("The database or its folder cannot be opened for writing; check that the folder "
                              "exists, is a folder, and that you may write to it.");
    case 13: // SQLITE_FULL
        return QStringLiteral("The disk is full.");
    case 10: // SQLITE_IOERR
        return QStringLiteral("The file could not be read or written.");
    default:
        return {};
    }
}

// Opens the existing file; one that only allows reading is opened read-only, with a word
// to the user. A write-protected file is opened without the journal's side files where it
// has none, so none is left behind to keep it read-only once the user allows writing again.
bool connectExisting(Database &db, const QString &path)
{
    if (QFileInfo(path).isWritable())
        return db.Connect(path, false);
    if (!db.Connect(path, false, true))
        return false;
    Prompt::message(
        QStringLiteral("The database \"%1\" can only be read: you may not write to the file. Quorvane opens "
                       "it read-only, so nothing you change can be stored. Allow writing to the file, then "
                       "start Quorvane again to work as usual.")
            .arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace

QString DatabasePath()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Database/QV8_DATABASE.rsd"));
}

bool AskToWaitForOtherProgram(const QString &path)
{
    Question question;
    question.icon = PromptIcon::Caution;
    question.message = QStringLiteral("Another program is using the database \"%1\".")
                           .arg(QFileInfo(path).fileName());
    question.explanation = QStringLiteral("Quorvane waits until that program lets go of it. Close the other "
                                          "program or let it finish, then choose Try Again. Cancel gives up "
                                          "what Quorvane was doing.");
    question.actionCaption = QStringLiteral("Try Again");
    question.cancelCaption = QStringLiteral("Cancel");
    return Prompt::ask(question) == Answer::Action;
}

QString FailureReason(const Database &db, const QString &path)
{
    QString reason = QStringLiteral("\n\n") + meaning(db);
    if (!db.ErrorMessage().isEmpty())
        reason += QStringLiteral(" (the database engine reports: ") + db.ErrorMessage() + QLatin1Char(')');
    return reason.trimmed().isEmpty() ? QString()
                                      : reason + QStringLiteral("\n") + QDir::toNativeSeparators(path);
}

TableState Probe(Database &db, const QString &table, const QString &createStatement)
{
    const auto listed = db.SQLSelect(
        QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? collate nocase"),
        {table});
    if (!listed)
        return TableState::Unreadable;
    if (listed->IdxField(1).toInt() == 0)
        return TableState::Missing;
    // The quick check walks every page of the table and of its indices: a damaged one
    // shows itself here rather than as a list that silently lacks rows.
    const QString quoted = Database::QuoteTable(table);
    if (quoted.isEmpty())
        return TableState::Unreadable;
    const auto check = db.SQLSelect(QStringLiteral("PRAGMA quick_check(") + quoted + QLatin1Char(')'));
    if (!check || check->IdxField(1).toString() != QLatin1String("ok"))
        return TableState::Unreadable;
    Database layout;
    if (!layout.Connect(QStringLiteral(":memory:")) || !layout.SQLExecute(createStatement))
        return TableState::Usable;
    const QStringList have = columns(db, table);
    for (const QString &column : columns(layout, table)) {
        if (!have.contains(column))
            return TableState::Unreadable;
    }
    return TableState::Usable;
}

QStringList UnusableTables()
{
    return g_unusable;
}

Opened Prepare(StepReporter &reporter)
{
    reporter.step("27");
    GlobalModule::DBOpen = false;
    g_unusable.clear();
    Database::setBusyQuestion(AskToWaitForOtherProgram);
    GlobalModule::setDb(std::make_unique<Database>());
    Database &db = GlobalModule::Connection();
    const QString path = DatabasePath();

    // The single-copy lock makes the file before the start comes here: empty, it is still to be made.
    if (const QFileInfo file(path); !file.exists() || (file.isFile() && file.size() == 0)) {
        reporter.step("28");
        reporter.status(installing("creating database"));
        if (!db.Connect(path, true)) {
            Prompt::beep();
            Prompt::message(QStringLiteral("Unable to create database. This application must quit.") +
                            FailureReason(db, path));
            return Opened::Quit;
        }
        GlobalModule::DBOpen = true;
    }

    reporter.step("29");
    if (!db.IsConnected() && !connectExisting(db, path)) {
        Prompt::beep();
        Prompt::message(QStringLiteral("Unable to connect to QV8_DATABASE.rsd. This application must quit.") +
                        FailureReason(db, path));
        return Opened::Quit;
    }
    GlobalModule::DBOpen = true;
    if (db.IsReadOnly())
        return Opened::Open; // nothing can be created; what is there is read as it is

    // Every shared table is probed before anything is made: when one exists but cannot be
    // used, the file is left exactly as it is until the user has chosen what to do with it.
    QStringList missing;
    for (const SharedTable &table : kShared) {
        const QString name = QLatin1String(table.name);
        switch (Probe(db, name, table.create())) {
        case TableState::Missing:
            missing << name;
            break;
        case TableState::Unreadable:
            g_unusable << name;
            break;
        case TableState::Usable:
            break;
        }
    }
    if (!g_unusable.isEmpty())
        return Opened::Open;

    // A shared table that cannot be made (a full disk) ends the start: the program cannot
    // work without it, and the next start makes it again.
    QString failure;
    const auto cannotComplete = [&] {
        Prompt::beep();
        Prompt::message(QStringLiteral("Unable to complete the database. This application must quit.\n\n") +
                        QStringLiteral("The database engine reports: ") + failure + QStringLiteral("\n") +
                        QDir::toNativeSeparators(path));
        return Opened::Quit;
    };
    if (missing.contains(QLatin1String("LOTTERIES")) &&
        !createTable(db, reporter,
                     {Schema::createLotteries(), Schema::lotteriesIndices(), "creating database, LOTTERIES table",
                      "creating LOTTERIES indices", "30"},
                     &failure))
        return cannotComplete();
    // A table of an older version keeps the texts given from now on ("007" no longer becomes 7).
    if (!missing.contains(QLatin1String("LOTTERIES")) && !db.IsReadOnly()) {
        QString why;
        if (LotteriesTexts::Update(db, &why) == LotteriesTexts::Result::Failed)
            Prompt::message(
                QStringLiteral("The lottery table LOTTERIES could not be brought up to date: %1. Quorvane "
                               "goes on with it as it is, where a lottery name or a drawing time that "
                               "looks like a number may lose its leading zeros; the next start tries "
                               "again.")
                    .arg(why));
    }

    reporter.step("31");
    if (missing.contains(QLatin1String("LOTDEF")) &&
        !createTable(db, reporter,
                     {Schema::createLotdef(), Schema::lotdefIndices(), "creating LOTDEF table", "creating LOTDEF indices",
                      nullptr, "populating LOTDEF table", "32", CatalogueSeeder::Seed},
                     &failure))
        return cannotComplete();

    reporter.step("33");
    if (missing.contains(QLatin1String("WHEELS")) &&
        !createTable(db, reporter,
                     {Schema::createWheels(), Schema::wheelsIndices(), "creating WHEELS table", "creating WHEELS indices",
                      nullptr, "populating WHEELS table", "34", WheelMapSeeder::Seed},
                     &failure))
        return cannotComplete();
    return Opened::Open;
}

bool Reconnect()
{
    Database *db = GlobalModule::db();
    if (!db)
        return false;
    if (!db->IsConnected() && db->Connect(DatabasePath(), false))
        GlobalModule::DBOpen = true;
    return db->IsConnected();
}

} // namespace DatabaseSetup
