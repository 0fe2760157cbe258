#include "core/DatabaseSetup.h"

#include "core/CatalogueSeeder.h"
#include "core/Connection.h"
#include "core/LotteryLookup.h"
#include "core/Schema.h"
#include "core/StepReporter.h"
#include "core/WheelMapSeeder.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFileInfo>

namespace DatabaseSetup {

namespace {

// Runs one creation statement: the engine's message when it fails, else a commit.
void run(Database &db, const QString &statement)
{
    if (db.SQLExecute(statement))
        db.Commit();
    else
        Prompt::message(db.ErrorMessage());
}

QString installing(const char *what)
{
    return QStringLiteral("Completing install: %1 . . .").arg(QLatin1String(what));
}

// Creates a missing table and its indices; the status texts name what is being made.
void createTable(Database &db, StepReporter &reporter, const QString &create, const QStringList &indices,
                 const char *tableText, const char *indicesText, const char *indicesStep = nullptr)
{
    reporter.status(installing(tableText));
    run(db, create);
    reporter.status(installing(indicesText));
    if (indicesStep)
        reporter.step(indicesStep);
    for (const QString &index : indices)
        run(db, index);
}

bool missing(const char *table)
{
    return GlobalModule::TableExists(QLatin1String(table)) == -1;
}

} // namespace

QString DatabasePath()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Database/QV8_DATABASE.rsd"));
}

Opened Prepare(StepReporter &reporter)
{
    reporter.step("27");
    GlobalModule::DBOpen = false;
    GlobalModule::setDb(std::make_unique<Database>());
    Database &db = GlobalModule::Connection();
    const QString path = DatabasePath();

    if (!QFileInfo::exists(path)) {
        reporter.step("28");
        reporter.status(installing("creating database"));
        if (!db.Connect(path, true)) {
            Prompt::message(QStringLiteral("Unable to create database. This application must quit."));
            return Opened::Quit;
        }
        GlobalModule::DBOpen = true;
    }

    reporter.step("29");
    if (!db.IsConnected() && !db.Connect(path, false))
        return Opened::NotOpen;
    GlobalModule::DBOpen = true;
    if (missing("LOTTERIES"))
        createTable(db, reporter, Schema::createLotteries(), Schema::lotteriesIndices(),
                    "creating database, LOTTERIES table", "creating LOTTERIES indices", "30");

    reporter.step("31");
    if (missing("LOTDEF")) {
        createTable(db, reporter, Schema::createLotdef(), Schema::lotdefIndices(), "creating LOTDEF table",
                    "creating LOTDEF indices");
        reporter.status(installing("populating LOTDEF table"));
        reporter.step("32");
        CatalogueSeeder::Seed(db);
    }

    reporter.step("33");
    if (missing("WHEELS")) {
        createTable(db, reporter, Schema::createWheels(), Schema::wheelsIndices(), "creating WHEELS table",
                    "creating WHEELS indices");
        reporter.step("34");
        reporter.status(installing("populating WHEELS table"));
        WheelMapSeeder::Seed(db);
    }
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
