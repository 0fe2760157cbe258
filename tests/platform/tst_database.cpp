#include "platform/Database.h"
#include "platform/SqliteTempFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

// The connection's contract: errors as flags, changes held until Commit, values bound,
// table names from data checked, and two connections on one file that wait for each other.
class TestDatabase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;

    int count(Database &db, const QString &table)
    {
        const auto rs =
            db.SQLSelect(QStringLiteral("select count(*) as N from ") + Database::QuoteTable(table));
        return rs ? rs->Int(QStringLiteral("N")) : -1;
    }

    // Each way a statement reaches the connection, inserting K = `key` (V = 0).
    enum Entry { Execute, Select, Each, Script, Prepared };
    bool insertThrough(int entry, const QString &key)
    {
        const QString insert = QStringLiteral("insert into T values ('%1', 0)").arg(key);
        switch (entry) {
        case Execute:
            return m_db.SQLExecute(insert);
        case Select:
            return m_db.SQLSelect(insert + QStringLiteral(" returning K")) != nullptr;
        case Each:
            return m_db.SQLEach(insert + QStringLiteral(" returning K"), {}, [](const QVector<QVariant> &) {
                return true;
            });
        case Script:
            return m_db.SQLExecuteScript(QStringLiteral("insert into T values ('%1 first', 0); ").arg(key) + insert);
        default: {
            const auto statement = Statement::Prepare(m_db, insert);
            return statement && statement->Next() == Statement::Step::Done;
        }
        }
    }
private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.rsd"));
        QFile::remove(m_path);
        QVERIFY(m_db.Connect(m_path));
        QVERIFY(m_db.SQLExecute(QStringLiteral("create table T (K text primary key, V integer)")));
        QVERIFY(m_db.Commit());
    }

    void cleanup() { m_db.Close(); }

    // Outside a transaction the temp schema goes whole with its file, however much it held
    // (dropped table by table, its pages were read one by one and the file stayed as large);
    // inside one, each object is dropped and the transaction stays.
    void temporaryObjectsGoWithTheirFile()
    {
        const qint64 before = SqliteTempFiles::ThreadBytes();
        QVERIFY(m_db.SQLExecute(QStringLiteral("create temp table Z (B blob)")));
        QVERIFY(m_db.SQLExecute(QStringLiteral("create temp view ZV as select * from Z")));
        QVERIFY(
            m_db.SQLExecute(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c "
                                           "where x < 40) insert into Z select zeroblob(1000000) from c")));
        QVERIFY(m_db.Commit());
        QVERIFY(SqliteTempFiles::ThreadBytes() - before > qint64(40) * 1000000);
        QVERIFY(m_db.DropTemporaryObjects());
        QVERIFY2(SqliteTempFiles::ThreadBytes() - before < qint64(1) << 20,
                 qPrintable(QString::number(SqliteTempFiles::ThreadBytes() - before)));
        const auto left = m_db.SQLSelect(QStringLiteral("select count(*) from temp.sqlite_master"));
        QVERIFY(left && !left->atEnd());
        QCOMPARE(left->IdxField(1).toInt(), 0);

        QVERIFY(m_db.SQLExecute(QStringLiteral("create temp table Y (A)")));
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('k', 1)")));
        QVERIFY(m_db.DropTemporaryObjects());
        QVERIFY(m_db.InTransaction());
        QVERIFY(!m_db.SQLSelect(QStringLiteral("select * from temp.Y")));
        QVERIFY(m_db.Commit());
        const auto kept = m_db.SQLSelect(QStringLiteral("select V from T where K = 'k'"));
        QVERIFY(kept && !kept->atEnd());
    }

    void errorFlagsFollowTheLastStatement()
    {
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values (?, ?)"), {QStringLiteral("a"), 1}));
        QVERIFY(!m_db.SQLExecute(QStringLiteral("insert into T values (?, ?)"), {QStringLiteral("a"), 2}));
        QVERIFY(m_db.Error());
        QCOMPARE(m_db.ErrorCode() & 0xff, 19); // a constraint failed
        QVERIFY(m_db.ErrorMessage().contains(QStringLiteral("UNIQUE")));

        QVERIFY(!m_db.SQLSelect(QStringLiteral("select * from NoSuchTable")));
        QVERIFY(m_db.ErrorMessage().contains(QStringLiteral("no such table")));

        QVERIFY(m_db.SQLSelect(QStringLiteral("select * from T")));
        QVERIFY(!m_db.Error());
        QCOMPARE(m_db.ErrorCode(), 0);
        QVERIFY(m_db.ErrorMessage().isEmpty());
    }

    // A value missing from the list would silently become NULL; an extra one has no place.
    void valueCountMustMatchParameters_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("fewer") << QVariantList{QStringLiteral("a")};
        QTest::newRow("more") << QVariantList{QStringLiteral("a"), 1, 2};
    }
    void valueCountMustMatchParameters()
    {
        QFETCH(QVariantList, values);
        QVERIFY(!m_db.SQLExecute(QStringLiteral("insert into T values (?, ?)"), values));
        QVERIFY(m_db.Error());
        QCOMPARE(count(m_db, QStringLiteral("T")), 0);
    }

    void boundValuesKeepTheirText()
    {
        const QString name = QStringLiteral("Joe's Lotto \"Special\"; drop table T");
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values (?, ?)"), {name, 7}));
        const auto rs = m_db.SQLSelect(QStringLiteral("select V from T where K = ?"), {name});
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->Int(QStringLiteral("V")), 7);
    }

    // Every kind of writing statement opens the implicit transaction, so Rollback drops it
    // and a second connection sees nothing before Commit.
    void changesWaitForCommit_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("insert") << QStringLiteral("insert into T values ('x', 1)") << 2;
        QTest::newRow("update") << QStringLiteral("update T set V = 5") << 1;
        QTest::newRow("delete") << QStringLiteral("delete from T") << 0;
        QTest::newRow("with insert") << QStringLiteral(
                                            "with C(K) as (select 'y') insert into T select K, 2 from C")
                                     << 2;
        QTest::newRow("comment first")
            << QStringLiteral("/* note */ -- line\n insert into T values ('z', 3)") << 2;
    }
    void changesWaitForCommit()
    {
        QFETCH(QString, change);
        QFETCH(int, rowsAfter);
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('k', 0)")));
        QVERIFY(m_db.Commit());

        Database other;
        QVERIFY(other.Connect(m_path, false));

        QVERIFY(m_db.SQLExecute(change));
        QVERIFY(m_db.InTransaction());
        QCOMPARE(count(m_db, QStringLiteral("T")), rowsAfter);
        QCOMPARE(count(other, QStringLiteral("T")), 1);
        QVERIFY(m_db.Rollback());
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(count(m_db, QStringLiteral("T")), 1);

        QVERIFY(m_db.SQLExecute(change));
        QVERIFY(m_db.Commit());
        QCOMPARE(count(other, QStringLiteral("T")), rowsAfter);
    }

    void readsOpenNoTransaction()
    {
        QVERIFY(m_db.SQLSelect(QStringLiteral("select * from T")));
        QVERIFY(!m_db.InTransaction());
        Database other;
        QVERIFY(other.Connect(m_path, false));
        QVERIFY(other.SQLExecute(QStringLiteral("insert into T values ('w', 1)")));
        QVERIFY(other.Commit());
        QCOMPARE(count(m_db, QStringLiteral("T")), 1);
    }

    void hostileTableNamesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("digit first") << QStringLiteral("1L001");
        QTest::newRow("statement") << QStringLiteral("T; drop table T");
        QTest::newRow("quote") << QStringLiteral("T\"x");
        QTest::newRow("apostrophe") << QStringLiteral("Joe's");
        QTest::newRow("blank") << QStringLiteral("L 001");
        QTest::newRow("dash") << QStringLiteral("L-001");
        QTest::newRow("trailing line end") << QStringLiteral("L001\n");
        QTest::newRow("inner line end") << QStringLiteral("L001\nX");
        QTest::newRow("path") << QStringLiteral("../L001");
        QTest::newRow("accented") << QStringLiteral("L\u00e901");
    }
    void hostileTableNamesRefused()
    {
        QFETCH(QString, name);
        QVERIFY(!Database::IsValidTableName(name));
        QVERIFY(Database::QuoteTable(name).isEmpty());
    }

    void tableNamesOfOursQuoted()
    {
        for (const auto *name : {"D012", "L000", "V003", "LOTTERIES", "wheels", "TEMP_20150304"}) {
            QVERIFY2(Database::IsValidTableName(QString::fromLatin1(name)), name);
            QCOMPARE(Database::QuoteTable(QString::fromLatin1(name)),
                     QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"'));
        }
    }

    void journalIsWal()
    {
        const auto rs = m_db.SQLSelect(QStringLiteral("PRAGMA journal_mode"));
        QVERIFY(rs);
        QCOMPARE(rs->IdxField(1).toString(), QStringLiteral("wal"));
        Database other;
        QVERIFY(other.Connect(m_path, false));
        const auto rs2 = other.SQLSelect(QStringLiteral("PRAGMA journal_mode"));
        QVERIFY(rs2);
        QCOMPARE(rs2->IdxField(1).toString(), QStringLiteral("wal"));
    }

    // Every connection is defensive: no statement, not even one typed into the SQL window,
    // writes the schema's records by hand, so none can leave the file unreadable.
    void schemaCannotBeWrittenByHand()
    {
        m_db.SQLExecute(QStringLiteral("PRAGMA writable_schema = ON"));
        QVERIFY(!m_db.SQLExecute(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE T(' WHERE name = 'T'")));
        QVERIFY2(m_db.ErrorMessage().contains(QStringLiteral("may not be modified")), qPrintable(m_db.ErrorMessage()));
        m_db.Rollback();
        Database other;
        QVERIFY(other.Connect(m_path, false));
        QCOMPARE(count(other, QStringLiteral("T")), 0);
    }

    void notADatabaseFails()
    {
        const QString path = m_dir.filePath(QStringLiteral("text.rsd"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        Database db;
        QVERIFY(!db.Connect(path, false));
        QVERIFY(db.Error());
        QVERIFY(!db.IsConnected());
    }

    // On the window thread a connection that meets a database held by another waits only
    // briefly, then asks whether to wait again: no answer gives up with a busy error, "try
    // again" after the holder has let go goes through.
    void windowThreadAsksWhileTheDatabaseIsHeld()
    {
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('holder', 1)")));
        Database window;
        QVERIFY(window.Connect(m_path, false));
        QStringList asked;
        Database::setBusyQuestion([&](const QString &path) {
            asked << path;
            return false;
        });
        QVERIFY(!window.SQLExecute(QStringLiteral("insert into T values ('window', 2)")));
        QVERIFY(window.IsBusyError());
        QCOMPARE(asked, QStringList{m_path});

        Database::setBusyQuestion([&](const QString &path) {
            asked << path;
            return m_db.Commit();
        });
        QVERIFY2(window.SQLExecute(QStringLiteral("insert into T values ('window', 2)")),
                 qPrintable(window.ErrorMessage()));
        QVERIFY(window.Commit());
        Database::setBusyQuestion({});
        QCOMPARE(asked.size(), 2);
        QCOMPARE(count(window, QStringLiteral("T")), 2);
    }

    // A file opened read-only is read as it is and refuses changes; it leaves no journal
    // files behind that would keep it read-only later.
    void readOnlyConnectionLeavesNoSideFiles()
    {
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('kept', 1)")) && m_db.Commit());
        m_db.Close();
        QVERIFY(!QFileInfo::exists(m_path + QStringLiteral("-wal")));
        Database db;
        QVERIFY2(db.Connect(m_path, false, true), qPrintable(db.ErrorMessage()));
        QVERIFY(db.IsReadOnly());
        QCOMPARE(count(db, QStringLiteral("T")), 1);
        QVERIFY(!db.SQLExecute(QStringLiteral("insert into T values ('refused', 2)")));
        db.Close();
        QVERIFY(!QFileInfo::exists(m_path + QStringLiteral("-shm")));
        QVERIFY(!QFileInfo::exists(m_path + QStringLiteral("-wal")));
        QVERIFY(m_db.Connect(m_path, false));
        QVERIFY(!m_db.IsReadOnly());
    }

    // A worker's connection that wants to write while the window's holds the write lock
    // waits for the commit instead of failing with "database is locked": a statement that
    // writes, and a change whose first statement reads (it begins as a writer; a deferred
    // transaction would be refused at its first write, with no wait).
    void workerConnectionWaitsForTheLock_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("statement") << false;
        QTest::newRow("change that reads first") << true;
    }
    void workerConnectionWaitsForTheLock()
    {
        QFETCH(bool, change);
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('window', 1)")));
        QVERIFY(m_db.InTransaction());

        std::atomic<bool> ok{false};
        QString error;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            Database db;
            if (!db.Connect(m_path, false)) {
                error = db.ErrorMessage();
                return;
            }
            // The worker's row counts the rows it saw first.
            const auto write = [&] {
                const auto rows = db.SQLSelect(QStringLiteral("select count(*) from T"));
                return rows && db.SQLExecute(QStringLiteral("insert into T values ('worker', ?)"),
                                             {rows->IdxField(1).toInt() + 1});
            };
            ok = change ? Change::Apply(db, QStringLiteral("READFIRST"), write)
                        : db.SQLExecute(QStringLiteral("insert into T values ('worker', 2)")) && db.Commit();
            if (!ok)
                error = db.ErrorMessage();
        }));
        worker->start();
        // Without a busy time-out the worker fails at once and is finished by now.
        QTest::qWait(300);
        QVERIFY2(!worker->isFinished(), qPrintable(error));
        QVERIFY(m_db.Commit());
        QVERIFY(worker->wait(30000));
        QVERIFY2(ok, qPrintable(error));
        // What the change read was the window's committed row: its read came after the lock.
        const auto written = m_db.SQLSelect(QStringLiteral("select V from T where K = 'worker'"));
        QVERIFY(written && !written->atEnd());
        QCOMPARE(written->IdxField(1).toInt(), 2);
        QCOMPARE(count(m_db, QStringLiteral("T")), 2);
    }

    // A prepared statement is bound, stepped and reset many times; a write opens the
    // connection's transaction like any other change, and an empty text stays a text.
    void preparedStatementRunsAgain()
    {
        auto insert = Statement::Prepare(m_db, QStringLiteral("insert into T values (?, ?)"));
        QVERIFY(insert);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(insert->BindUtf8(1, i == 0 ? QByteArrayView() : QByteArrayView(QByteArray::number(i))));
            QVERIFY(insert->BindInt(2, i));
            QCOMPARE(insert->Next(), Statement::Step::Done);
            insert->Reset();
        }
        QVERIFY(m_db.InTransaction());
        QVERIFY(m_db.Commit());
        auto select = Statement::Prepare(m_db, QStringLiteral("select K, typeof(K), V from T order by V"));
        QVERIFY(select);
        QCOMPARE(select->ColumnCount(), 3);
        QCOMPARE(select->Next(), Statement::Step::Row);
        QCOMPARE(select->Text(1), QStringLiteral("text"));
        QVERIFY(select->Utf8(0).isEmpty());
        QCOMPARE(select->Next(), Statement::Step::Row);
        QCOMPARE(select->Int32(2), 1);
        QVERIFY(!Statement::Prepare(m_db, QStringLiteral("select * from nowhere")));
        QVERIFY(m_db.ErrorMessage().contains(QStringLiteral("no such table")));
    }

    // While a guard is set, a statement that asks for more than it allows does not prepare.
    void guardRefusesWhatItDoesNotAllow()
    {
        // The transaction statements ask too (as Other, naming BEGIN or COMMIT).
        m_db.SetGuard([](Database::Access access, const QString &object, const QString &) {
            return (access == Database::Access::Insert && object == QLatin1String("T")) ||
                   (access == Database::Access::Other &&
                    (object == QLatin1String("BEGIN") || object == QLatin1String("COMMIT")));
        });
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('a', 1)")));
        QVERIFY(!m_db.SQLExecute(QStringLiteral("delete from T")));
        QVERIFY(
            !m_db.SQLExecute(QStringLiteral("create trigger X after insert on T begin delete from T; end")));
        QVERIFY(!m_db.SQLExecute(QStringLiteral("insert into T select K || 'x', V from T")));
        QVERIFY(m_db.ErrorMessage().contains(QStringLiteral("not authorized")));
        QVERIFY(m_db.Commit());
        m_db.SetGuard({});
        QVERIFY(m_db.SQLExecute(QStringLiteral("delete from T")));
    }

    // ATTACH and DETACH reach the guard as what they are, with the file or schema they name.
    void guardSeesAttachAndDetach()
    {
        QStringList seen;
        m_db.SetGuard([&](Database::Access access, const QString &object, const QString &) {
            if (access == Database::Access::Attach)
                seen << QStringLiteral("attach ") + object;
            if (access == Database::Access::Detach)
                seen << QStringLiteral("detach ") + object;
            return access != Database::Access::Attach || object.isEmpty();
        });
        const QString other = m_dir.filePath(QStringLiteral("other.rsd"));
        QVERIFY(!m_db.SQLExecute(QStringLiteral("attach database '%1' as x").arg(other)));
        QVERIFY(!QFileInfo::exists(other));
        QVERIFY(m_db.SQLExecute(QStringLiteral("attach database '' as y")));
        QVERIFY(m_db.SQLExecute(QStringLiteral("detach database y")));
        m_db.SetGuard({});
        QCOMPARE(seen, QStringList({QStringLiteral("attach ") + other, QStringLiteral("attach "),
                                    QStringLiteral("detach y")}));
    }

    // The progress handler runs while a statement steps: answering true ends it as Interrupt
    // does. Whatever asks the connection for another statement meanwhile is refused, never run
    // on a connection in the middle of one.
    void progressHandlerAnswersDuringAStatement()
    {
        int calls = 0;
        bool nestedRefused = false;
        m_db.SetProgressHandler([&] {
            if (++calls == 1) {
                nestedRefused = !m_db.SQLSelect(QStringLiteral("select 1")) && m_db.IsBusyError() &&
                                !Statement::Prepare(m_db, QStringLiteral("select 1")) && !m_db.Commit();
            }
            return calls == 50;
        });
        QVERIFY(!m_db.SQLSelect(QStringLiteral(
            "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c")));
        QVERIFY(m_db.IsInterruptedError());
        QCOMPARE(calls, 50);
        QVERIFY(nestedRefused);
        m_db.SetProgressHandler({});
        QVERIFY(m_db.SQLSelect(QStringLiteral("select count(*) from T")));
    }

    // A length limit refuses a big value before SQLite makes it, and is given back.
    void lengthLimitRefusesBigValues()
    {
        const int previous = m_db.SetLengthLimit(1000);
        QVERIFY(!m_db.SQLSelect(QStringLiteral("select zeroblob(999000000)")));
        QVERIFY(m_db.IsTooBigError());
        QVERIFY(m_db.SQLSelect(QStringLiteral("select zeroblob(1000)")));
        QCOMPARE(m_db.SetLengthLimit(previous), 1000);
    }

    // Page limits come off whole and leave SQLite's own, whatever the connection lets be read
    // before they are set: here its guard refuses every PRAGMA that reads a limit without
    // changing it.
    void pageLimitsComeOffWhole()
    {
        const auto limitOf = [&](const QString &schema) {
            const auto rs = m_db.SQLSelect(QStringLiteral("pragma %1.max_page_count").arg(schema));
            return rs && !rs->atEnd() ? rs->IdxField(1).toLongLong() : -1;
        };
        const qint64 own = limitOf(QStringLiteral("main"));
        QVERIFY(own > 60);
        m_db.SetGuard([](Database::Access access, const QString &, const QString &value) {
            return access != Database::Access::Pragma || (!value.isEmpty() && value != QLatin1String("0"));
        });
        QVERIFY(m_db.SetPageLimit(QStringLiteral("main"), 50));
        QVERIFY(m_db.SetPageLimit(QStringLiteral("temp"), 60));
        m_db.ClearPageLimits();
        m_db.SetGuard({});
        QCOMPARE(limitOf(QStringLiteral("main")), own);
        QCOMPARE(limitOf(QStringLiteral("temp")), own);
    }

    // Interrupt, from another thread, ends a statement that would run for a long time.
    void interruptEndsARunningStatement()
    {
        std::atomic<bool> started{false};
        QThread *stopper = QThread::create([&] {
            while (!started)
                QThread::msleep(1);
            QThread::msleep(20);
            m_db.Interrupt();
        });
        stopper->start();
        started = true;
        QVERIFY(!m_db.SQLSelect(QStringLiteral(
            "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c")));
        QVERIFY(m_db.IsInterruptedError());
        QVERIFY(stopper->wait(30000));
        delete stopper;
    }

    void failedStatementEndsItsOwnTransactionOnly_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("SQLExecute") << int(Execute);
        QTest::newRow("SQLSelect") << int(Select);
        QTest::newRow("SQLEach") << int(Each);
        QTest::newRow("SQLExecuteScript") << int(Script);
        QTest::newRow("Statement") << int(Prepared);
    }
    // A statement that opened the transaction and failed rolls it back, keeping its own error,
    // so that no other connection is locked out; one that fails inside a transaction opened
    // before it leaves that transaction and its rows be.
    void failedStatementEndsItsOwnTransactionOnly()
    {
        QFETCH(int, entry);
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('stored', 1)")) && m_db.Commit());

        QVERIFY(!insertThrough(entry, QStringLiteral("stored")));
        QCOMPARE(m_db.ErrorCode(), 1555); // SQLITE_CONSTRAINT_PRIMARYKEY
        QVERIFY2(m_db.ErrorMessage().contains(QStringLiteral("UNIQUE constraint failed: T.K")),
                 qPrintable(m_db.ErrorMessage()));
        QVERIFY(!m_db.InTransaction());
        Database other;
        QVERIFY(other.Connect(m_path, false));
        QVERIFY(other.SQLExecute(QStringLiteral("insert into T values ('other', 2)")) && other.Commit());

        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('pending', 3)")));
        QVERIFY(!insertThrough(entry, QStringLiteral("stored")));
        QVERIFY(m_db.ErrorMessage().contains(QStringLiteral("UNIQUE")));
        QVERIFY(m_db.InTransaction());
        QVERIFY(m_db.Commit());
        // The script's first statement, which worked, stays with the transaction it joined.
        QCOMPARE(count(other, QStringLiteral("T")), entry == Script ? 4 : 3);
    }

    // A commit that fails (a deferred foreign key still unmet) rolls back and keeps its own
    // message instead of leaving the transaction open.
    void failedCommitRollsBackAndKeepsItsMessage()
    {
        QVERIFY(m_db.SQLExecute(QStringLiteral("PRAGMA foreign_keys = ON")));
        QVERIFY(m_db.SQLExecute(QStringLiteral("create table C (K text references T(K) deferrable initially "
                                               "deferred)")) &&
                m_db.Commit());
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into C values ('nowhere')")));
        QVERIFY(!m_db.Commit());
        QCOMPARE(m_db.ErrorCode(), 787); // SQLITE_CONSTRAINT_FOREIGNKEY
        QVERIFY2(m_db.ErrorMessage().contains(QStringLiteral("FOREIGN KEY constraint failed")),
                 qPrintable(m_db.ErrorMessage()));
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(count(m_db, QStringLiteral("C")), 0);
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('after', 1)")) && m_db.Commit());
    }

    // Work that keeps its writes open while the program goes on (a script run) owns its
    // transaction: any other work may read, but its writes, commits and rollbacks in any form
    // are refused with the owner's name, and the owner's writes stay until it ends them.
    void onlyTheOwnerEndsItsTransaction()
    {
        const int run = 0;
        const QString holder = QStringLiteral("A script that is still running");
        {
            const Database::OwnerScope scope(&run, holder);
            QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('script', 1)")));
        }
        QCOMPARE(count(m_db, QStringLiteral("T")), 1);
        const QString refusal =
            holder + QStringLiteral(" holds changes to the database that are not saved yet; please try again when "
                                    "it has ended.");
        const auto refused = [&](bool ok) { return !ok && m_db.ErrorMessage() == refusal && m_db.InTransaction(); };
        QVERIFY(refused(m_db.Commit()));
        QVERIFY(refused(m_db.Rollback()));
        for (const char *sql : {"insert into T values ('command', 2)", "delete from T", "commit", "end",
                                "rollback", "savepoint S", "release S", "create table U (X)", "VACUUM",
                                "PRAGMA user_version = 3"})
            QVERIFY2(refused(m_db.SQLExecute(QString::fromLatin1(sql))), sql);
        QVERIFY(refused(m_db.SQLExecuteScript(QStringLiteral("select 1; commit"))));
        const auto statement = Statement::Prepare(m_db, QStringLiteral("delete from T"));
        QVERIFY(statement);
        QVERIFY(statement->Next() == Statement::Step::Failed && refused(false));
        const Database::OwnerScope scope(&run, holder);
        {
            // The time the run lets the program have is the program's again.
            const Database::OwnerScope program(nullptr, {});
            QVERIFY(refused(m_db.Commit()));
        }
        QVERIFY(m_db.Commit());
        Database other;
        QVERIFY(other.Connect(m_path, false));
        QCOMPARE(count(other, QStringLiteral("T")), 1);
    }

    // Work that holds its writes while the program goes on (a script run) leaves nothing to
    // wait for: another connection that finds the file locked by it says who holds it at once
    // instead of waiting out its time-out, and goes on as usual once the holder has ended.
    void otherConnectionsSayWhoHoldsTheFile()
    {
        const int run = 0;
        const QString holder = QStringLiteral("A script that is still running");
        {
            const Database::OwnerScope scope(&run, holder);
            QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('script', 1)")));
        }
        QString during, after;
        int readDuring = -1;
        const auto write = [&](const QString &key) {
            Database db;
            if (!db.Connect(m_path, false))
                return db.ErrorMessage();
            return db.SQLExecute(QStringLiteral("insert into T values (?, 2)"), {key}) && db.Commit()
                       ? QStringLiteral("stored")
                       : db.ErrorMessage();
        };
        std::unique_ptr<QThread> worker(QThread::create([&] {
            during = write(QStringLiteral("worker"));
            Database db;
            if (db.Connect(m_path, false))
                readDuring = count(db, QStringLiteral("T"));
        }));
        worker->start();
        QVERIFY(worker->wait(Database::BusyTimeoutMs / 2));
        QCOMPARE(during,
                 holder + QStringLiteral(" holds changes to the database that are not saved yet; please "
                                         "try again when it has ended."));
        QCOMPARE(readDuring, 0);
        {
            const Database::OwnerScope scope(&run, holder);
            QVERIFY(m_db.Commit());
        }
        worker.reset(QThread::create([&] { after = write(QStringLiteral("worker")); }));
        worker->start();
        QVERIFY(worker->wait());
        QCOMPARE(after, QStringLiteral("stored"));

        // The program's own commands are waited for as before: no stale word of the script.
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('command', 3)")));
        Database::setBusyQuestion([](const QString &) { return false; });
        const QString busy = write(QStringLiteral("window"));
        Database::setBusyQuestion({});
        QVERIFY(m_db.Rollback());
        QCOMPARE(busy, QStringLiteral("database is locked"));
    }

    // A Change stands or falls whole: on its own it commits when kept; inside an open
    // transaction it leaves the commit to that transaction's owner, and undone it drops only
    // its own rows.
    void changeEndsOnlyWhatItBegan()
    {
        Database other;
        QVERIFY(other.Connect(m_path, false));
        {
            Change change(m_db, QStringLiteral("ALONE"));
            QVERIFY(change.isOpen());
            QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('alone', 1)")));
            QVERIFY(change.Keep());
        }
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(count(other, QStringLiteral("T")), 1);

        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('outer', 2)")));
        {
            Change dropped(m_db, QStringLiteral("INNER"));
            QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('dropped', 3)")));
        }
        {
            Change kept(m_db, QStringLiteral("INNER"));
            QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('kept', 4)")));
            QVERIFY(kept.Keep());
        }
        QVERIFY(m_db.InTransaction());
        QCOMPARE(count(other, QStringLiteral("T")), 1);
        QCOMPARE(count(m_db, QStringLiteral("T")), 3);
        QVERIFY(m_db.Commit());
        QCOMPARE(count(other, QStringLiteral("T")), 3);
    }

    // A read snapshot sees the rows as they stood when it began, whatever another connection
    // commits meanwhile (a statement prepared inside it too), and ends only the transaction
    // it began itself.
    void readSnapshotKeepsTheRowsItBeganWith()
    {
        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('a', 1)")) && m_db.Commit());
        Database other;
        QVERIFY(other.Connect(m_path, false));
        {
            const ReadSnapshot snapshot(m_db);
            QVERIFY(snapshot.isOpen());
            QVERIFY(other.SQLExecute(QStringLiteral("insert into T values ('b', 2)")) && other.Commit());
            QCOMPARE(count(m_db, QStringLiteral("T")), 1);
            const auto rows = Statement::Prepare(m_db, QStringLiteral("select K from T"));
            QVERIFY(rows && rows->Next() == Statement::Step::Row);
            QCOMPARE(rows->Text(0), QStringLiteral("a"));
            QCOMPARE(rows->Next(), Statement::Step::Done);
        }
        QVERIFY(!m_db.InTransaction());
        QCOMPARE(count(m_db, QStringLiteral("T")), 2);

        QVERIFY(m_db.SQLExecute(QStringLiteral("insert into T values ('c', 3)")));
        {
            const ReadSnapshot joined(m_db);
            QVERIFY(joined.isOpen());
        }
        QVERIFY(m_db.InTransaction());
        QVERIFY(m_db.Commit());
        QCOMPARE(count(other, QStringLiteral("T")), 3);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
