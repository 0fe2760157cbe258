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
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

// What a run puts on disk keeps within its bounds, whichever way it writes: the files of one
// run in all, the room the disk keeps free, and a statement of SQL that meets a full disk
// ends the run with the reason.
class TestScriptDisks : public QObject
{
    Q_OBJECT

    static QString dataFile(const QString &relative) { return Locations::dataFolder() + u'/' + relative; }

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
