#include "core/Schema.h"
#include "database/DatabaseReload.h"
#include "platform/Database.h"
#include "support/QueryRows.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>

// A restore or an optimize killed part-way, after the lottery tables were dropped and while the
// file replays, leaves the old database whole: the child process below does the work and is
// killed when it says it is half done.
class TestReloadKill : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    static QStringList dataOf(Database &db)
    {
        return rowsOf(db, QStringLiteral("select * from LOTTERIES")) +
               rowsOf(db, QStringLiteral("select * from L001 order by drawdate")) +
               rowsOf(db, QStringLiteral("select name from sqlite_master order by 1"));
    }

private Q_SLOTS:
    void killLeavesTheOldDatabase_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("restore") << QStringLiteral("restore");
        QTest::newRow("optimize") << QStringLiteral("optimize");
    }
    void killLeavesTheOldDatabase()
    {
        QFETCH(QString, mode);
        const QString path = m_dir.filePath(mode + QStringLiteral(".rsd"));
        const QString backup = m_dir.filePath(mode + QStringLiteral(".sql"));
        QStringList before;
        {
            Database db;
            QVERIFY(db.Connect(path));
            QVERIFY(db.SQLExecute(Schema::createLotteries()));
            QVERIFY(db.SQLExecute(QStringLiteral("create unique index LOTID on LOTTERIES(\"LOTID\")")));
            QVERIFY(db.SQLExecute(QStringLiteral(
                "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, NUMBERSDRAWN, MINPOOLNUMBER, "
                "MAXPOOLNUMBER) values ('L001', 'L001', 'Old', 1, 0, 48)")));
            QVERIFY(db.SQLExecute(
                QStringLiteral("create table L001 (DRAWDATE text primary key, DRAWTIME text, N1 integer)")));
            for (int i = 0; i < 5000; ++i)
                QVERIFY(db.SQLExecute(QStringLiteral("insert into L001 values (?, '1200', ?)"),
                                      {QDate(1990, 1, 1).addDays(i).toString(Qt::ISODate), i % 49}));
            QVERIFY(db.Commit());
            // The backup to restore differs from the database, so a half-done restore would show.
            QVERIFY(DatabaseReload::Export(db, backup).ok);
            QVERIFY(db.SQLExecute(QStringLiteral("update LOTTERIES set LOTTERYNAME = 'Kept'")) &&
                    db.Commit());
            before = dataOf(db);
        }
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, path, backup});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("midway") && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("midway"), said.constData());
        child.kill();
        QVERIFY(child.waitForFinished());

        Database db;
        QVERIFY(db.Connect(path));
        QCOMPARE(rowsOf(db, QStringLiteral("pragma integrity_check")), QStringList{QStringLiteral("ok")});
        QCOMPARE(dataOf(db), before);
    }
};

namespace {

// The child: runs the reload and, once the replay is well under way, says so and waits to be
// killed.
int runChild(const QString &mode, const QString &path, const QString &backup)
{
    Database db;
    if (!db.Connect(path))
        return 2;
    int last = 0;
    // Each stage counts its lines from the start: a restore checks, then replays; an optimize
    // writes its dump, checks it, then replays.
    int stage = 0;
    const int replayStage = mode == QLatin1String("restore") ? 1 : 2;
    const auto progress = [&](int lines, int) {
        stage += lines < last ? 1 : 0;
        last = lines;
        const bool replaying = stage == replayStage;
        if (replaying && lines >= 2000) {
            std::fputs("midway\n", stdout);
            std::fflush(stdout);
            QThread::sleep(600);
        }
        return true;
    };
    if (mode == QLatin1String("restore"))
        DatabaseReload::Restore(db, backup, progress);
    else
        DatabaseReload::Optimize(db, path + QStringLiteral(".temp.sql"), progress);
    return 3;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TestReloadKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reloadkill.moc"
