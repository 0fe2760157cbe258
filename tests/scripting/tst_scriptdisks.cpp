#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "scripting/HeadlessHost.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFileInfo>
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
        QCOMPARE(run.printed.value(1),
                 QStringLiteral("\"%1\" was not written: the files of one run may take 268,435,456 bytes in all, "
                                "and this run's would take 301,989,888.")
                     .arg(QDir::toNativeSeparators(dataFile(QStringLiteral("Scripts/c.txt")))));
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

    // A statement that fills the disk of the database (its sort, or the table it makes) ends
    // the run with the reason, as a statement past its bounds does; nothing after it runs.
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
        QCOMPARE(run.runtimeNumber, 6);
        QVERIFY2(run.runtimeMessage.startsWith(QStringLiteral("The disk that holds the database is full: the "
                                                              "statement could not finish (database or disk is "
                                                              "full).")),
                 qPrintable(run.runtimeMessage));
        QCOMPARE(run.printed, QStringList());
        QCOMPARE(prompter->messages(), QStringList());
    }
};

QTEST_MAIN(TestScriptDisks)
#include "tst_scriptdisks.moc"
