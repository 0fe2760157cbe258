#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "scripting/HeadlessHost.h"
#include "scripting/Scripter.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QDebug>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// A host whose Say stands for the program at work between two statements of the run: another
// window, or another connection to the database.
class BusyProgramHost : public scripting::HeadlessHost
{
public:
    QString say(const QString &) override
    {
        if (meanwhile)
            meanwhile();
        return {};
    }
    std::function<void()> meanwhile;
};

// Doubled 25 times, "€" is 32 Mi characters of three bytes each: 96 MiB a file.
const QString kLongText =
    QStringLiteral("Dim s As String = \"€\"\nFor i As Integer = 1 To 25\ns = s & s\nNext\n");

// A script that runs `body` up to `times` times and stops at the first run-time error: it prints
// the error's number and message, if one came, and then how many times the body ran whole.
QString untilRefused(int times, const QString &body)
{
    return QStringLiteral("Dim n As Integer = 0\nTry\nFor i As Integer = 1 To %1\n%2n = i\nNext\nCatch e\n"
                          "Print e.ErrorNumber\nPrint e.Message\nEnd Try\nPrint n")
        .arg(times)
        .arg(body);
}

} // namespace

// What a run puts on disk keeps within its bounds, whichever way it writes: the files of one
// run in all, the room the disk keeps free, and a statement of SQL that meets a full disk
// ends the run with the reason.
class TestScriptDisks : public QObject
{
    Q_OBJECT

    static QString dataFile(const QString &relative) { return Locations::dataFolder() + u'/' + relative; }
    static QString databaseFile() { return dataFile(QStringLiteral("QV8_DATABASE.rsd")); }
    static bool connectDatabase()
    {
        auto database = std::make_unique<Database>();
        if (!QDir().mkpath(Locations::dataFolder()) || !database->Connect(databaseFile()))
            return false;
        GlobalModule::setDb(std::move(database));
        return true;
    }
    // What a run's refusal of its bound says it would take, in bytes.
    static qint64 wouldTake(const QString &message)
    {
        const QString before = QStringLiteral("and this run's would take ");
        const qsizetype at = message.indexOf(before);
        return at < 0 ? -1 : message.mid(at + before.size()).remove(u',').chopped(1).toLongLong();
    }

private Q_SLOTS:
    // Each file is bounded by the length of a text; the run's files together by 256 MiB. The
    // write that would pass it is refused whole (run-time error 5, which Try catches), and a
    // file that still fits is written; the next run starts from nothing again.
    void writesOfARunAreBoundedInAll()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        QVERIFY(QDir().mkpath(dataFile(QStringLiteral("Scripts"))));
        scripting::HeadlessHost host;
        // 32 Mi characters of three bytes each: 96 MiB a file.
        const QString source = QStringLiteral("Dim s As String = \"€\"\n"
                                              "For i As Integer = 1 To 25\n"
                                              "s = s & s\n"
                                              "Next\n"
                                              "WriteFile(\"a.txt\", \"Scripts\", s)\n"
                                              "WriteFile(\"b.txt\", \"Scripts\", s)\n"
                                              "Try\n"
                                              "WriteFile(\"c.txt\", \"Scripts\", s)\n"
                                              "Catch e\n"
                                              "Print e.ErrorNumber\n"
                                              "Print e.Message\n"
                                              "End Try\n"
                                              "WriteFile(\"small.txt\", \"Scripts\", \"x\")\n"
                                              "Print \"on\"");
        const ScriptRun run = RunScript(host, source);
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.printed.value(0), QStringLiteral("5"));
        // Each file counts its blocks on the disk, its entry and what the file system keeps to
        // find its blocks.
        const QString refused =
            QStringLiteral("\"%1\" was not written: what one run puts on disk (its files, "
                           "and what its SQL adds to the database) may take 268,435,456 bytes in "
                           "all, and this run's would take ")
                .arg(QDir::toNativeSeparators(dataFile(QStringLiteral("Scripts/c.txt"))));
        QVERIFY2(run.printed.value(1).startsWith(refused), qPrintable(run.printed.value(1)));
        const qint64 counted = run.printed.value(1).mid(refused.size()).remove(u',').chopped(1).toLongLong();
        QVERIFY2(counted >= 3 * (qint64(96) << 20) && counted < 3 * (qint64(97) << 20),
                 qPrintable(run.printed.value(1)));
        QCOMPARE(run.printed.value(2), QStringLiteral("on"));
        QCOMPARE(QFileInfo(dataFile(QStringLiteral("Scripts/b.txt"))).size(), qint64(96) << 20);
        QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Scripts/c.txt"))));
        QCOMPARE(QFileInfo(dataFile(QStringLiteral("Scripts/small.txt"))).size(), qint64(1));
        QVERIFY(QFile::remove(dataFile(QStringLiteral("Scripts/a.txt"))) &&
                QFile::remove(dataFile(QStringLiteral("Scripts/b.txt"))));
        const ScriptRun next = RunScript(host, QStringLiteral("WriteFile(\"small.txt\", \"Scripts\", \"yz\")"));
        QCOMPARE(next.runtimeMessage, QString());
        QCOMPARE(QFileInfo(dataFile(QStringLiteral("Scripts/small.txt"))).size(), qint64(2));
        QCOMPARE(prompter->messages(), QStringList());
    }

    // A file counts what it takes on its disk, its blocks and its entry, not the bytes it
    // holds: after 192 MiB of files, 3,000 one-byte or empty files leave no room for a file of
    // 63 MiB, which their bytes alone would leave; that write is refused whole with run-time
    // error 5.
    void smallFilesCountWhatTheyTake_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one byte") << QStringLiteral("x");
        QTest::newRow("empty") << QString();
    }
    void smallFilesCountWhatTheyTake()
    {
        QFETCH(QString, text);
        TempEnvironment env;
        ScopedPrompter prompter;
        QVERIFY(QDir().mkpath(dataFile(QStringLiteral("Scripts"))));
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, QStringLiteral("Dim s As String = \"€\"\n"
                                           "For i As Integer = 1 To 25\n"
                                           "s = s & s\n"
                                           "Next\n"
                                           "WriteFile(\"a.txt\", \"Scripts\", s)\n"
                                           "WriteFile(\"b.txt\", \"Scripts\", s)\n"
                                           "s = Left(s, 22020096)\n"
                                           "For i As Integer = 1 To 3000\n"
                                           "WriteFile(\"f\" & i & \".txt\", \"Scripts\", \"%1\")\n"
                                           "Next\n"
                                           "Try\n"
                                           "WriteFile(\"c.txt\", \"Scripts\", s)\n"
                                           "Catch e\n"
                                           "Print e.ErrorNumber\n"
                                           "Print e.Message\n"
                                           "End Try")
                                .arg(text));
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.printed.value(0), QStringLiteral("5"));
        QVERIFY2(run.printed.value(1).contains(QLatin1String("may take 268,435,456 bytes in all")),
                 qPrintable(run.printed.value(1)));
        QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Scripts/c.txt"))));
        QCOMPARE(QDir(dataFile(QStringLiteral("Scripts"))).entryList(QDir::Files).size(), 3002);
    }

    // What a run's SQL adds to the database file and holds in the temp schema counts toward the
    // run's 256 MiB with its files: inserts of 1 MB end at the bound with run-time error 5 that
    // names it, whichever schema they fill and whatever files the run wrote first. The rows of
    // the statements before are kept or undone with the transaction, as the message says.
    void sqlCountsTowardTheRunsBound_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("create");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::newRow("a table of the database")
            << QString() << QStringLiteral("create table Z (B blob)") << 250 << 268;
        QTest::newRow("a temporary table")
            << QString() << QStringLiteral("create temp table Z (B blob)") << 250 << 268;
        QTest::newRow("after 192 MiB of files")
            << QStringLiteral(
                   "Dim s As String = \"€\"\nFor i As Integer = 1 To 25\ns = s & s\nNext\n"
                   "WriteFile(\"a.txt\", \"Scripts\", s)\nWriteFile(\"b.txt\", \"Scripts\", s)\ns = \"\"\n")
            << QStringLiteral("create table Z (B blob)") << 55 << 68;
        QTest::newRow("in the script's own transaction")
            << QStringLiteral("Call SQLExecute(\"begin\")\n") << QStringLiteral("create table Z (B blob)")
            << 250 << 268;
    }
    void sqlCountsTowardTheRunsBound()
    {
        QFETCH(QString, before);
        QFETCH(QString, create);
        QFETCH(int, least);
        QFETCH(int, most);
        TempEnvironment env;
        ScopedPrompter prompter;
        QVERIFY(QDir().mkpath(dataFile(QStringLiteral("Scripts"))));
        QTemporaryDir dir;
        auto database = std::make_unique<Database>();
        QVERIFY(database->Connect(dir.filePath(QStringLiteral("QV8_DATABASE.rsd"))));
        GlobalModule::setDb(std::move(database));
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, before + QStringLiteral("Call SQLExecute(\"%1\")\n"
                                                    "Dim n As Integer = 0\n"
                                                    "Try\n"
                                                    "For i As Integer = 1 To 400\n"
                                                    "Print SQLExecute(\"insert into Z values "
                                                    "(zeroblob(1000000))\")\n"
                                                    "n = i\n"
                                                    "Next\n"
                                                    "Catch e\n"
                                                    "Print e.ErrorNumber\n"
                                                    "Print e.Message\n"
                                                    "End Try\n"
                                                    "Print n\n"
                                                    "Print SQLSelect(\"select count(*) from Z\")")
                                         .arg(create));
        const int n = run.printed.value(run.printed.size() - 2).toInt();
        QVERIFY2(n >= least && n <= most, qPrintable(run.output().right(600)));
        QCOMPARE(run.printed.mid(0, n), QStringList(n, QStringLiteral("OK")));
        QCOMPARE(run.printed.value(n), QStringLiteral("5"));
        const QString message = run.printed.value(n + 1);
        QVERIFY2(message.startsWith(
                     QStringLiteral("The statement could not finish: what one run puts on disk (its "
                                    "files, and what its SQL adds to the database) may take "
                                    "268,435,456 bytes in all")),
                 qPrintable(message));
        // Undone, the transaction took the table it made with it.
        const bool undone = message.endsWith(QLatin1String("The changes not yet committed were undone."));
        QCOMPARE(run.printed.constLast().trimmed(),
                 undone ? QStringLiteral("RecordSet is NIL.") : QString::number(n));
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.unsaved, QString());
        GlobalModule::setDb(nullptr);
        QCOMPARE(prompter->messages(), QStringList());
    }

    // No writer of a run brings the disk of the database below the reserve: neither the rows of
    // a table of the database (in its WAL, and in the file once the run's end has committed them),
    // nor a temporary table, nor files of 48 MiB on that disk after them. Each stops at run-time
    // error 5 naming the reserve.
    void sqlKeepsTheDiskReserve_data()
    {
        QTest::addColumn<QString>("create");
        QTest::newRow("a table of the database") << QStringLiteral("create table Z (B blob)");
        QTest::newRow("a temporary table") << QStringLiteral("create temp table Z (B blob)");
    }
    void sqlKeepsTheDiskReserve()
    {
        QFETCH(QString, create);
        TempEnvironment env;
        ScopedPrompter prompter;
        const SmallDisk disk(Locations::dataFolder(), qint64(600) << 20);
        if (!disk.isActive())
            QSKIP("A small disk cannot be mounted here (mounting needs root).");
        QVERIFY(QDir().mkpath(dataFile(QStringLiteral("Scripts"))));
        auto database = std::make_unique<Database>();
        QVERIFY(database->Connect(dataFile(QStringLiteral("QV8_DATABASE.rsd"))));
        GlobalModule::setDb(std::move(database));
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, QStringLiteral("Call SQLExecute(\"%1\")\n"
                                           "Try\n"
                                           "For i As Integer = 1 To 400\n"
                                           "Call SQLExecute(\"insert into Z values "
                                           "(zeroblob(1000000))\")\n"
                                           "Next\n"
                                           "Catch e\n"
                                           "Print e.ErrorNumber\n"
                                           "Print e.Message\n"
                                           "End Try\n"
                                           "Dim s As String = \"€\"\n"
                                           "For i As Integer = 1 To 24\n"
                                           "s = s & s\n"
                                           "Next\n"
                                           "Try\n"
                                           "For i As Integer = 1 To 4\n"
                                           "WriteFile(\"after\" & i & \".txt\", \"Scripts\", s)\n"
                                           "Next\n"
                                           "Catch e\n"
                                           "Print e.ErrorNumber\n"
                                           "Print e.Message\n"
                                           "End Try")
                                .arg(create));
        QCOMPARE(run.unsaved, QString());
        GlobalModule::setDb(nullptr);
        QCOMPARE(run.printed.value(0), QStringLiteral("5"));
        QVERIFY2(run.printed.value(1).startsWith(
                     QStringLiteral("The statement could not finish: it would leave less "
                                    "than the 512 MB a script leaves free on the disk "
                                    "that holds the database (")),
                 qPrintable(run.printed.value(1)));
        QCOMPARE(run.printed.value(2), QStringLiteral("5"));
        QVERIFY2(run.printed.value(3).contains(QLatin1String("it would leave less than the 512 MB")),
                 qPrintable(run.printed.value(3)));
        const QStorageInfo after(Locations::dataFolder());
        QVERIFY2(after.bytesAvailable() >= scripting::Scripter::DiskReserve,
                 qPrintable(QString::number(after.bytesAvailable())));
    }

    // A file counts what it takes beyond what it took before the run: written again it counts
    // once, and deleted it gives back what it counted. Three files of 96 MiB are refused only
    // when all three stand (the fourth write in both cases), and the refusal counts each once.
    void filesCountWhatTheyAddOverWhatTheyReplace_data()
    {
        QTest::addColumn<QString>("writes");
        QTest::newRow("the same file written again")
            << QStringLiteral("WriteFile(\"a.txt\", \"Scripts\", s)\nWriteFile(\"a.txt\", \"Scripts\", s)\n"
                              "WriteFile(\"b.txt\", \"Scripts\", s)\n");
        QTest::newRow("a file deleted")
            << QStringLiteral("WriteFile(\"a.txt\", \"Scripts\", s)\nWriteFile(\"x.txt\", \"Scripts\", s)\n"
                              "DeleteFile(\"x.txt\", \"Scripts\")\nWriteFile(\"b.txt\", \"Scripts\", s)\n");
    }
    void filesCountWhatTheyAddOverWhatTheyReplace()
    {
        QFETCH(QString, writes);
        TempEnvironment env;
        ScopedPrompter prompter;
        QVERIFY(QDir().mkpath(dataFile(QStringLiteral("Scripts"))));
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, kLongText + writes +
                                                  QStringLiteral("Print \"written\"\n"
                                                                 "Try\n"
                                                                 "WriteFile(\"c.txt\", \"Scripts\", s)\n"
                                                                 "Catch e\n"
                                                                 "Print e.ErrorNumber\n"
                                                                 "Print e.Message\n"
                                                                 "End Try"));
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.printed.value(0), QStringLiteral("written"));
        QCOMPARE(run.printed.value(1), QStringLiteral("5"));
        const qint64 counted = wouldTake(run.printed.value(2));
        QVERIFY2(counted >= 3 * (qint64(96) << 20) && counted < 3 * (qint64(97) << 20),
                 qPrintable(run.printed.value(2)));
        QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Scripts/c.txt"))));
    }

    // The run's page limits hold while its transaction is open, and come off as it ends: after
    // the script's own COMMIT, with 4 MiB of the run's room left, the program's write of 16 MB
    // between two statements of the run is the program's, under no limit of the run's.
    void runsLimitsEndWithItsTransaction()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        QVERIFY(QDir().mkpath(dataFile(QStringLiteral("Scripts"))));
        QVERIFY(connectDatabase());
        BusyProgramHost host;
        bool programWrote = false;
        host.meanwhile = [&] {
            Database &db = *GlobalModule::db();
            programWrote = db.SQLExecute(QStringLiteral("create table W (B blob)")) &&
                           db.SQLExecute(QStringLiteral("insert into W values (zeroblob(16000000))")) && db.Commit();
            if (!programWrote)
                qWarning() << db.ErrorMessage();
        };
        const ScriptRun run = RunScript(host, kLongText + QStringLiteral("WriteFile(\"a.txt\", \"Scripts\", s)\n"
                                                                         "WriteFile(\"b.txt\", \"Scripts\", s)\n"
                                                                         "WriteFile(\"c.txt\", \"Scripts\", Left(s, 21000000))\n"
                                                                         "s = \"\"\n"
                                                                         "Print SQLExecute(\"create table Z (B blob)\")\n"
                                                                         "Print SQLExecute(\"commit\")\n"
                                                                         "Say(\"the program writes\")\n"
                                                                         "Print SQLExecute(\"insert into Z values (1)\")"));
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.printed, (QStringList{QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK")}));
        QVERIFY(programWrote);
        QCOMPARE(run.unsaved, QString());
        GlobalModule::setDb(nullptr);
    }

    // What another connection adds to the database while the run goes on is not the run's: after
    // 200 MB that another connection committed between two statements of the run, the run
    // still inserts 150 values of 1 MB.
    void anotherConnectionsGrowthIsNotTheRuns()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        QVERIFY(connectDatabase());
        BusyProgramHost host;
        bool otherWrote = false;
        host.meanwhile = [&] {
            Database other;
            otherWrote = other.Connect(databaseFile()) && other.SQLExecute(QStringLiteral("create table O (B blob)")) &&
                         other.SQLExecute(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 "
                                                         "from c where x < 200) insert into O select "
                                                         "zeroblob(1000000) from c")) &&
                         other.Commit();
        };
        const ScriptRun run = RunScript(host, QStringLiteral("Call SQLExecute(\"create table Z (B blob)\")\n"
                                                             "Call SQLExecute(\"commit\")\n"
                                                             "Say(\"another connection writes\")\n"
                                                             "For i As Integer = 1 To 150\n"
                                                             "Call SQLExecute(\"insert into Z values "
                                                             "(zeroblob(1000000))\")\n"
                                                             "Next\n"
                                                             "Print SQLSelect(\"select count(*) from Z\")"));
        QVERIFY(otherWrote);
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.printed.value(0).trimmed(), QStringLiteral("150"));
        QCOMPARE(run.unsaved, QString());
        GlobalModule::setDb(nullptr);
    }

    // What the run grows the WAL by counts toward its bound, once with the pages it adds: while
    // another connection holds a read transaction, no checkpoint can make room in the WAL, so
    // rounds of 20 MB inserted, committed, deleted and committed end at run-time error 5 that
    // names the bound, with what the WAL grew by within it; without the reader the WAL is used
    // again and all 16 rounds run.
    void walGrowthCountsTowardTheRunsBound_data()
    {
        QTest::addColumn<bool>("reader");
        QTest::newRow("another connection reads") << true;
        QTest::newRow("nothing else reads") << false;
    }
    void walGrowthCountsTowardTheRunsBound()
    {
        QFETCH(bool, reader);
        TempEnvironment env;
        ScopedPrompter prompter;
        QVERIFY(connectDatabase());
        QVERIFY(GlobalModule::db()->SQLExecute(QStringLiteral("create table Z (B blob)")) &&
                GlobalModule::db()->Commit());
        Database other;
        QVERIFY(other.Connect(databaseFile()));
        std::optional<ReadSnapshot> snapshot;
        if (reader)
            QVERIFY(snapshot.emplace(other).isOpen());
        const QString walFile = databaseFile() + QStringLiteral("-wal");
        const qint64 walBefore = QFileInfo(walFile).size();
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(
            host, untilRefused(16, QStringLiteral("Call SQLExecute(\"with recursive c(x) as (select 1 union all "
                                                  "select x + 1 from c where x < 20) insert into Z select "
                                                  "zeroblob(1000000) from c\")\n"
                                                  "Call SQLExecute(\"commit\")\n"
                                                  "Call SQLExecute(\"delete from Z\")\n"
                                                  "Call SQLExecute(\"commit\")\n")));
        snapshot.reset();
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.unsaved, QString());
        const qint64 grown = QFileInfo(walFile).size() - walBefore;
        GlobalModule::setDb(nullptr);
        if (!reader) {
            QCOMPARE(run.printed, QStringList{QStringLiteral("16")});
            return;
        }
        QCOMPARE(run.printed.value(0), QStringLiteral("5"));
        QVERIFY2(run.printed.value(1).startsWith(
                     QStringLiteral("The statement could not finish: what one run puts on disk (its "
                                    "files, and what its SQL adds to the database) may take "
                                    "268,435,456 bytes in all")),
                 qPrintable(run.printed.value(1)));
        QVERIFY2(run.printed.value(2).toInt() >= 4 && run.printed.value(2).toInt() < 16, qPrintable(run.output()));
        QVERIFY2(grown <= scripting::Scripter::MaxDiskBytes, qPrintable(QString::number(grown)));
    }

    // The temp schema and the database share the run's room: after 120 MB in a temporary
    // table, a table of the database takes what is left of the 256 MiB, no more.
    void temporaryAndDatabaseTablesShareTheBound()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        QVERIFY(connectDatabase());
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(
            host, QStringLiteral("Call SQLExecute(\"create temp table T (B blob)\")\n"
                                 "For i As Integer = 1 To 120\n"
                                 "Call SQLExecute(\"insert into T values (zeroblob(1000000))\")\n"
                                 "Next\n"
                                 "Call SQLExecute(\"create table Z (B blob)\")\n") +
                      untilRefused(400, QStringLiteral("Call SQLExecute(\"insert into Z values (zeroblob(1000000))\")\n")));
        GlobalModule::setDb(nullptr);
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.printed.value(0), QStringLiteral("5"));
        QVERIFY2(run.printed.value(1).contains(QLatin1String("may take 268,435,456 bytes in all")),
                 qPrintable(run.printed.value(1)));
        const int n = run.printed.value(2).toInt();
        QVERIFY2(n >= 130 && n <= 148, qPrintable(run.output()));
    }

    // A disk with less free than the program's reserve takes no file of a script, however small.
    void writesKeepTheDiskReserve()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        const SmallDisk disk(dataFile(QStringLiteral("Reports")), qint64(8) << 20);
        if (!disk.isActive())
            QSKIP("A small disk cannot be mounted here (mounting needs root).");
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("WriteFile(\"r.txt\", \"Reports\", \"x\")\n"
                                                             "Print \"on\""));
        QCOMPARE(run.runtimeNumber, 5);
        QVERIFY2(run.runtimeMessage.startsWith(
                     QStringLiteral("\"%1\" was not written: it would leave less than the 512 MB a script leaves "
                                    "free on the disk that holds it (")
                         .arg(QDir::toNativeSeparators(dataFile(QStringLiteral("Reports/r.txt"))))),
                 qPrintable(run.runtimeMessage));
        QCOMPARE(run.printed, QStringList());
        QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Reports/r.txt"))));
    }

    // A statement that would fill the disk of the database (its sort, or the table it makes)
    // ends the run at the reserve the disk keeps, with the reason, as a statement past its
    // bounds does; nothing after it runs.
    void statementOnAFullDiskEndsTheRun_data()
    {
        QTest::addColumn<QString>("call");
        const QString rows = QStringLiteral("with recursive c(i) as (select 1 union all select i + 1 from c "
                                            "where i < 300000) select i, hex(randomblob(100)) as h from c");
        QTest::newRow("a query's sort") << QStringLiteral("SQLSelect(\"%1 order by h\")").arg(rows);
        QTest::newRow("a table made") << QStringLiteral("SQLExecute(\"create table T as %1\")").arg(rows);
    }
    void statementOnAFullDiskEndsTheRun()
    {
        QFETCH(QString, call);
        TempEnvironment env;
        ScopedPrompter prompter;
        QTemporaryDir dir;
        const SmallDisk disk(dir.filePath(QStringLiteral("disk")), qint64(4) << 20);
        if (!disk.isActive())
            QSKIP("A small disk cannot be mounted here (mounting needs root).");
        auto database = std::make_unique<Database>();
        QVERIFY(database->Connect(dir.filePath(QStringLiteral("disk/QV8_DATABASE.rsd"))));
        GlobalModule::setDb(std::move(database));
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("Print Len(%1)\nPrint \"on\"").arg(call));
        GlobalModule::setDb(nullptr);
        QCOMPARE(run.runtimeNumber, 5);
        QVERIFY2(run.runtimeMessage.startsWith(
                     QStringLiteral("The statement could not finish: it would leave less "
                                    "than the 512 MB a script leaves free on the disk "
                                    "that holds the database (")),
                 qPrintable(run.runtimeMessage));
        QCOMPARE(run.printed, QStringList());
        QCOMPARE(prompter->messages(), QStringList());
    }
};

QTEST_MAIN(TestScriptDisks)
#include "tst_scriptdisks.moc"
