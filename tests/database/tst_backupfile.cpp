/*
 * Builds small databases, turns them into backup text, alters the text or the database, and checks
 * what exporting, restoring and optimizing make of it. Data runs from a FixtureDatabase through
 * BackupFileWriter into bytes, which a test may edit and save with fileWith before DatabaseReload
 * reads them back; BackupFileReader is called directly where only the check matters. Refusals are
 * judged by wording, failed line and equal snapshots before and after. The edits address lines by
 * position, so they depend on the writer's order: LOTTERIES line, opening mark, lottery rows, each
 * drawing table followed by its drawings, end line.
 */
#include "core/Schema.h"
#include "database/BackupColumns.h"
#include "database/BackupFileReader.h"
#include "database/BackupFileWriter.h"
#include "database/BackupMarks.h"
#include "database/DatabaseReload.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/LongLineDevice.h"
#include "support/QueryRows.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The backup file: its lines as earlier versions of the program write and read them, the
// whole-file check before a restore changes anything, and the one-transaction replay.
class TestBackupFile : public QObject
{
    Q_OBJECT

private:
    // Shared by the slots and removed with the test object. Fixed names such as refused.sql and
    // temp.sql come up again in later data rows, so a check that no file is left behind also
    // depends on the earlier rows having left none.
    QTemporaryDir m_dir;

    // Sets the three fields the tests vary and leaves the rest at the defaults of
    // FixtureDatabase::Lottery. For table L001 these appear in the backup row as LOTID L001,
    // drawing time 2100 and a pool from 1 to 49, values which the literal rows further down
    // repeat.
    static FixtureDatabase::Lottery lottery(const QString &name, const QString &table, int drawn)
    {
        FixtureDatabase::Lottery l;
        l.name = name;
        l.table = table;
        l.numbersDrawn = drawn;
        return l;
    }

    // Writes into memory, so a test can compare or edit the bytes before they reach a file. The
    // count is the one write() returns, which leaves out the two marks: 5 for an example whose
    // text has 7 lines. It is not checked here, so after a failed write the caller gets whatever
    // the buffer holds by then.
    static QByteArray backupOf(Database &db, int *lines = nullptr)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        BackupFileWriter writer;
        const int count = writer.write(db, buffer);
        if (lines)
            *lines = count;
        return buffer.data();
    }

    QString fileWith(const QByteArray &text)
    {
        // Counts over the whole run, not per test, so each text gets its own name (backup1.sql,
        // backup2.sql and so on) and no call overwrites a file that an earlier one handed out.
        static int n = 0;
        const QString path = m_dir.filePath(QStringLiteral("backup%1.sql").arg(++n));
        QFile file(path);
        // write() returns the number of bytes taken, so a short write is treated like a failed
        // open and gives an empty path. On success the QFile closes as the function returns, which
        // flushes the text before the caller can pass the path to Restore.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return {};
        return path;
    }

    // Everything a restore could change, to compare before and after.
    static QStringList snapshot(Database &db)
    {
        // The stored SQL is part of the comparison, so a table or index recreated in other words
        // shows up even when the rows are the same.
        QStringList all =
            rowsOf(db, QStringLiteral("select type, name, sql from sqlite_master order by name"));
        all << rowsOf(db, QStringLiteral("select * from LOTTERIES order by LOTTERYTABLE"));
        all << rowsOf(db, QStringLiteral("select count(*) from LOTDEF"));
        // The table names are read from LOTTERIES and are therefore data; they go through
        // QuoteTable before they become part of a statement. Ordering each table by date makes the
        // result independent of the order in which the rows were inserted.
        const QStringList tables = rowsOf(db, QStringLiteral("select LOTTERYTABLE from LOTTERIES"));
        for (const QString &table : tables)
            all << rowsOf(db, QStringLiteral("select * from ") + Database::QuoteTable(table) +
                                  QStringLiteral(" order by drawdate"));
        return all;
    }

    // LOTTERIES (its NULLs read as a replay gives them back) and every drawing table, row by row.
    static QStringList dataOf(Database &db)
    {
        // A backup writes '' and 0 for a NULL in these two columns, so a raw comparison could
        // differ after a round trip that lost nothing. Reading both through ifnull gives the same
        // text before and after. Tests in which nothing may change use snapshot instead, which
        // reads the columns as they are.
        QStringList all =
            rowsOf(db, QStringLiteral("select LOTTERYTABLE, LOTID, LOTTERYNAME, ifnull(PARAMETERS, ''), "
                                      "ifnull(CHECKNUMBERS, 0), NUMBERSDRAWN from LOTTERIES order by 1"));
        const QStringList tables =
            rowsOf(db, QStringLiteral("select LOTTERYTABLE from LOTTERIES order by 1"));
        for (const QString &table : tables)
            all << rowsOf(db, QStringLiteral("select * from ") + Database::QuoteTable(table) +
                                  QStringLiteral(" order by drawdate"));
        return all;
    }

    // A database of one lottery "Lotto 3" (L001, three numbers) with two drawings.
    static void fillExample(FixtureDatabase &fx)
    {
        // The drawings are added oldest first, while a backup lists them newest first, so the
        // order in the file cannot come from insertion. The numbers stay as drawn (31, 2, 15),
        // which would expose any sorting. A failing QVERIFY returns from this helper only: the
        // test counts as failed, but the calling slot goes on.
        QVERIFY(fx.addLottery(lottery(QStringLiteral("Lotto 3"), QStringLiteral("L001"), 3)));
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-22"), QStringLiteral("1200"),
                              {31, 2, 15}));
        QVERIFY(fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-25"), QStringLiteral("1200"),
                              {4, 17, 9}));
    }

private Q_SLOTS:
    void workedExampleLineForLine()
    {
        FixtureDatabase fx;
        fillExample(fx);
        int lines = 0;
        const QList<QByteArray> file = backupOf(fx.db(), &lines).split('\n');
        // One LOTTERIES line, two lines for the one lottery (its row and its create statement) and
        // two drawings make 5. The marks are not part of this count.
        QCOMPARE(lines, 1 + 2 * 1 + 2);
        // 5 statements and 2 marks are 7 lines. split() adds an eighth, empty piece after the last
        // line end, which is the one checked as at(7).
        QCOMPARE(file.size(), lines + 2 + 1); // two marks; every line ends with a line end
        // Word for word the first line of every backup made so far.
        QCOMPARE(file.at(0),
                 QByteArray(
                     "CREATE TABLE LOTTERIES (LOTTERYTABLE string PRIMARY KEY, LOTID string, LOTTERYNAME "
                     "string, TABLETYPE string, LOTTERYTYPE integer, VIRTUALMEMBER string, DRAWINGDAYS "
                     "integer, DRAWTIME string, MINPOOLNUMBER integer, MAXPOOLNUMBER integer, "
                     "MINBONUSPOOLNUMBER1 integer, MAXBONUSPOOLNUMBER1 integer, MINBONUSPOOLNUMBER2 integer, "
                     "MAXBONUSPOOLNUMBER2 integer, FIELDSIZE integer, NUMBERSDRAWN integer, NUMBERSPLAYED "
                     "integer, UPDATED integer, PARAMETERS string, CHECKNUMBERS integer, URL string, "
                     "ASSERTCALC string, NUDGE string, REJ string, FLAG1 integer, FLAG2 integer, FLAG3 "
                     "integer, FLAG4 string, FLAG5 string, FLAG6 string)"));
        QCOMPARE(file.at(1), QByteArray("-- Quorvane backup, closed by its end line"));
        // The row gives all 30 columns in the order of the first line, so a value is found by
        // counting: after the pool 1,49 and four bonus zeros, the 2,3,3 are FIELDSIZE,
        // NUMBERSDRAWN and NUMBERSPLAYED. Many rows further down are variations of this one.
        QCOMPARE(file.at(2),
                 QByteArray("insert into lotteries values ('L001','L001','Lotto 3','L',0,'',127,'2100',"
                            "1,49,0,0,0,0,2,3,3,0,'',0,'','','','',0,0,0,'','','')"));
        QCOMPARE(file.at(3),
                 QByteArray("create table L001 (drawdate text primary key, drawtime text, N1 integer, "
                            "N2 integer, N3 integer)"));
        QCOMPARE(file.at(4), QByteArray("insert into L001 values ('2015-07-25', '1200', 4, 17, 9)"));
        QCOMPARE(file.at(5), QByteArray("insert into L001 values ('2015-07-22', '1200', 31, 2, 15)"));
        QCOMPARE(file.at(6), QByteArray("-- end of backup: 1 lottery, 2 drawings"));
        QVERIFY(file.at(7).isEmpty());
    }

    void emptyLotteriesGivesOneLine()
    {
        FixtureDatabase fx;
        int lines = 0;
        QCOMPARE(backupOf(fx.db(), &lines), BackupColumns::LotteriesLine() + '\n' + BackupMarks::Opening() +
                                                "\n-- end of backup: 0 lotteries, 0 drawings\n");
        // With no lottery there is only the LOTTERIES line to count. Restoring such a file
        // succeeds, because its end line confirms that it holds zero lotteries and was not cut off
        // at that point.
        QCOMPARE(lines, 1);
        const DatabaseReload::Outcome restored =
            DatabaseReload::Restore(fx.db(), fileWith(backupOf(fx.db())));
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(restored.lines, 1);
    }

    void threeLotteriesAndAThousandDrawingsRoundTrip()
    {
        FixtureDatabase fx;
        Database &db = fx.db();
        const QStringList tables = {QStringLiteral("L001"), QStringLiteral("L002"), QStringLiteral("D003")};
        for (int t = 0; t < 3; ++t)
            QVERIFY(fx.addLottery(lottery(QStringLiteral("Game %1").arg(t), tables.at(t), 5 + t)));
        // Deals the drawings out in turn: i = 0 goes to L001, 1 to L002, 2 to D003, 3 to L001
        // again. Each i has a day of its own from 2000-01-01 on, so no table receives a date twice
        // and its key never refuses a row.
        for (int i = 0; i < 1000; ++i) {
            const QString table = tables.at(i % 3);
            QVariantList values = {QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate),
                                   QStringLiteral("0900")};
            // The tables draw 5, 6 and 7 numbers, matching the 5 + t given to addLottery, so the
            // row width must follow i % 3. The remainder of 49 plus 1 keeps the numbers within 1
            // to 49: for i = 47 they run 48, 49, 1, 2 and so on.
            for (int k = 0; k < 5 + i % 3; ++k)
                values << (i + k) % 49 + 1;
            // The first placeholder is written out and the others are repeated, one fewer than
            // there are values. A row of L001 has a date, a time and 5 numbers: 7 values, so
            // \",?\" is repeated 6 times.
            QVERIFY(db.SQLExecute(QStringLiteral("insert into %1 values (?%2)")
                                      .arg(table, QStringLiteral(",?").repeated(values.size() - 1)),
                                  values));
        }
        QVERIFY(db.Commit());
        const QStringList before = dataOf(db);
        const QString path = m_dir.filePath(QStringLiteral("thousand.sql"));
        const DatabaseReload::Outcome saved = DatabaseReload::Export(db, path);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        // 1 LOTTERIES line, 3 lotteries with 2 lines each and 1000 drawings make 1007. Export and
        // Restore must agree on this number, since both count statements and leave the marks out.
        QCOMPARE(saved.lines, 1007);
        const DatabaseReload::Outcome restored = DatabaseReload::Restore(db, path);
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(restored.lines, 1007);
        QCOMPARE(dataOf(db), before);
        QVERIFY(!db.InTransaction());
    }

    // Restore and Optimize are changes of their own: work the caller has open on the
    // connection is neither committed by one that succeeds nor dropped by one that fails while
    // replaying; the failed one says the database was left as it was, and it was.
    void reloadsLeaveTheCallersWorkOpen()
    {
        FixtureDatabase fx;
        Database &db = fx.db();
        QVERIFY(fx.addLottery(lottery(QStringLiteral("Game"), QStringLiteral("L001"), 3)));
        for (int i = 0; i < 600; ++i)
            QVERIFY(fx.addDrawing(QStringLiteral("L001"), QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate),
                                  QStringLiteral("1200"), {1, 2, 3}));
        const QString path = fileWith(backupOf(db));
        const QStringList before = snapshot(db);
        // Opens a transaction on the shared connection and leaves it uncommitted. The table Mine
        // stands for the caller's work: it must be visible after each reload and gone after the
        // rollback. If it survived one round, creating it in the next would fail.
        const auto callersWork = [&] {
            return db.SQLExecute(QStringLiteral("create table Mine (x)")) &&
                   db.SQLExecute(QStringLiteral("insert into Mine values (1)"));
        };
        // A progress function that returns false asks the reload to stop, so this one ends the
        // restore at its first report.
        const DatabaseReload::ReloadProgress stop = [](int, int) { return false; };
        // Optimize counts the lines it writes, then those it checks, then those it replays:
        // it stops in the replay.
        QHash<int, int> seen;
        // Counts how often each line number is reported. A number seen once comes from the
        // writing, twice from the checking, and the third time from the replay, where 3 < 3 is
        // false and stops the run. The hash is filled by one run only, the last entry of the table
        // below; a second run would start with counts already used up.
        const DatabaseReload::ReloadProgress stopInTheReplay = [&](int lines, int) {
            return ++seen[lines] < 3;
        };
        // The order matters to the loop: entries 0 and 1 run to the end and must succeed, entries
        // 2 and 3 are stopped and must fail, which is what i < 2 expresses.
        const std::function<DatabaseReload::Outcome()> reloads[] = {
            [&] { return DatabaseReload::Restore(db, path); },
            [&] { return DatabaseReload::Optimize(db, m_dir.filePath(QStringLiteral("temp.sql"))); },
            [&] { return DatabaseReload::Restore(db, path, stop); },
            [&] {
                return DatabaseReload::Optimize(db, m_dir.filePath(QStringLiteral("temp.sql")),
                                                stopInTheReplay);
            },
        };
        for (int i = 0; i < 4; ++i) {
            QVERIFY(callersWork());
            const DatabaseReload::Outcome outcome = reloads[i]();
            QCOMPARE(outcome.ok, i < 2);
            if (!outcome.ok)
                QVERIFY2(outcome.error.endsWith(QStringLiteral("The database was left as it was.")),
                         qPrintable(outcome.error));
            // The caller's transaction must still be open after success and failure alike. The
            // counts that follow show that it still holds the caller's row and that all 600
            // drawings are present within it.
            QVERIFY(db.InTransaction());
            QCOMPARE(rowsOf(db, QStringLiteral("select count(*) from Mine")),
                     QStringList{QStringLiteral("1")});
            QCOMPARE(rowsOf(db, QStringLiteral("select count(*) from L001")),
                     QStringList{QStringLiteral("600")});
            // Undoing the caller's work must lead back to the starting state. Had a reload
            // committed the transaction, Mine would remain in sqlite_master and the snapshots
            // would differ.
            QVERIFY(db.Rollback());
            QCOMPARE(snapshot(db), before);
        }
    }

    // Texts keep every character (a quote, accents, a tab); NULLs come back as '' and 0.
    void textsRoundTripByteForByte()
    {
        FixtureDatabase fx;
        Database &db = fx.db();
        const QString quoted = QStringLiteral("Joe's \"Daily\" 3");
        const QString accented = QStringLiteral("Lotería Nación\tÉté ñ 日本");
        QVERIFY(fx.addLottery(lottery(quoted, QStringLiteral("L001"), 3)));
        QVERIFY(fx.addLottery(lottery(accented, QStringLiteral("L002"), 3)));
        // Only L002 gets values here. L001 keeps its two columns unset, so one restore covers both
        // the exact text and the fallback to '' and 0.
        QVERIFY(db.SQLExecute(
            QStringLiteral(
                "update LOTTERIES set PARAMETERS = ?, CHECKNUMBERS = 5 where LOTTERYTABLE = 'L002'"),
            {accented}));
        // The value is deliberately not a date: the column is a text, so the letter after the day
        // has to come back as it was written.
        QVERIFY(db.SQLExecute(QStringLiteral("insert into L002 values (?, ?, 1, 2, 3)"),
                              {QStringLiteral("2020-01-01 ü"), QStringLiteral("0900")}));
        QVERIFY(db.Commit());
        const QByteArray text = backupOf(db);
        // Inside a quoted SQL text a single quote is written twice, while a double quote needs no
        // change: Joe's \"Daily\" 3 is stored in the file as 'Joe''s \"Daily\" 3'.
        QVERIFY(text.contains("'Joe''s \"Daily\" 3'"));
        QVERIFY(text.contains(accented.toUtf8()));
        const DatabaseReload::Outcome restored = DatabaseReload::Restore(db, fileWith(text));
        QVERIFY2(restored.ok, qPrintable(restored.error));
        // Ordered by name, J comes before L, so the quoted name is the first row. Its parameters
        // are empty and its CHECKNUMBERS is 0. The typeof column tells an empty text from a NULL,
        // for which SQLite would answer null and not text.
        QCOMPARE(rowsOf(db, QStringLiteral("select LOTTERYNAME, PARAMETERS, CHECKNUMBERS, typeof(PARAMETERS) "
                                           "from LOTTERIES order by 1")),
                 (QStringList{quoted + QStringLiteral("||0|text"),
                              accented + u'|' + accented + QStringLiteral("|5|text")}));
        QCOMPARE(rowsOf(db, QStringLiteral("select * from L002")),
                 QStringList{QStringLiteral("2020-01-01 ü|0900|1|2|3")});
        // A second backup of the restored database is the same file.
        QCOMPARE(backupOf(db), text);
    }

    // A text that looks like a number ("007", "1E3", a time "0930") comes back as the text it
    // was, in the restored database and in its next backup.
    void textsThatLookLikeNumbersStayTexts()
    {
        FixtureDatabase fx;
        Database &db = fx.db();
        // The backup's first line declares these columns as string, a type to which SQLite gives
        // numeric affinity. A table created from that line as it stands would turn '007' into 7,
        // '1E3' into 1000, '0930' into 930 and '0.50' into 0.5, so the restored table must keep
        // them as texts by another declaration.
        FixtureDatabase::Lottery bond = lottery(QStringLiteral("007"), QStringLiteral("L001"), 3);
        bond.lotId = QStringLiteral("0012");
        bond.drawTime = QStringLiteral("0930");
        QVERIFY(fx.addLottery(bond));
        QVERIFY(fx.addLottery(lottery(QStringLiteral("1E3"), QStringLiteral("L002"), 3)));
        QVERIFY(db.SQLExecute(
                    QStringLiteral("update LOTTERIES set PARAMETERS = '0.50' where LOTTERYTABLE = 'L002'")) &&
                db.Commit());
        const QString query =
            QStringLiteral("select LOTID, LOTTERYNAME, DRAWTIME, PARAMETERS, typeof(LOTTERYNAME) "
                           "from LOTTERIES order by LOTTERYTABLE");
        const QStringList expected{QStringLiteral("0012|007|0930||text"),
                                   QStringLiteral("L002|1E3|2100|0.50|text")};
        // Checked before the backup as well, so that a value already changed on its way into the
        // fixture is not blamed on the restore. The empty field between 0930 and text is
        // PARAMETERS.
        QCOMPARE(rowsOf(db, query), expected);
        const QByteArray text = backupOf(db);
        const DatabaseReload::Outcome restored = DatabaseReload::Restore(db, fileWith(text));
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(rowsOf(db, query), expected);
        QCOMPARE(backupOf(db), text);
    }

    // A file that fails anywhere leaves the database exactly as it was and names the line.
    void refusedFilesChangeNothing_data()
    {
        // Edits address the statements of a two-lottery file without its marks: 1 the LOTTERIES
        // line, 2 the row of L001, 3 the row of L002, 4 the create line of L001, 5 and 6 its
        // drawings of 07-25 and 07-22, 7 the create line of L002. Replacing 3 therefore removes
        // the lottery \"Other\", and an appended line becomes statement 8. The value -1 is a third
        // case: the last statement is dropped.
        QTest::addColumn<QByteArray>("edit"); // replaces the line …
        QTest::addColumn<int>("line");        // … of this number (0: appended)
        QTest::addColumn<QString>("why");
        QTest::newRow("blank first line") << QByteArray("") << 1 << QStringLiteral("blank");
        QTest::newRow("comment line") << QByteArray("-- my note") << 0 << QStringLiteral("neither");
        QTest::newRow("trigger") << QByteArray(
                                        "CREATE TRIGGER t AFTER INSERT ON L001 BEGIN DELETE FROM LOTDEF; END")
                                 << 0 << QStringLiteral("other than a table");
        QTest::newRow("view") << QByteArray("create view V as select * from LOTDEF") << 0
                              << QStringLiteral("other than a table");
        QTest::newRow("pragma") << QByteArray("pragma writable_schema = 1") << 0 << QStringLiteral("neither");
        QTest::newRow("attach") << QByteArray("attach database 'x.db' as x") << 0
                                << QStringLiteral("neither");
        QTest::newRow("drop") << QByteArray("drop table LOTDEF") << 0 << QStringLiteral("neither");
        QTest::newRow("second statement")
            << QByteArray("insert into L001 values ('2016-01-01', '1200', 1, 2, 3); drop table LOTDEF") << 0
            << QStringLiteral("follows the end");
        // Put in place of the row of L001. LOTTERYTABLE is a value that later serves as a table
        // name in statements, so it has to be refused while it is still only a text in a row.
        QTest::newRow("table name with a statement")
            << QByteArray("insert into lotteries values ('L001; drop table "
                          "LOTDEF','X','Bad','L',0,'',127,'2100',1,49,0,0,0,0,2,3,3,0,'',0,'','','','',0,0,0,"
                          "'','','')")
            << 2 << QStringLiteral("not a valid table name");
        // A create line is accepted only for a table that a lottery row of the same file names.
        // LOTDEF exists in the database but belongs to no lottery, so its otherwise ordinary
        // columns do not help.
        QTest::newRow("create of the catalogue")
            << QByteArray("create table LOTDEF (drawdate text primary key, drawtime text)") << 3
            << QStringLiteral("no lottery of the file");
        QTest::newRow("rows into the catalogue")
            << QByteArray("insert into LOTDEF values ('a', 'b', 1, 2, 3)") << 0
            << QStringLiteral("has not created");
        QTest::newRow("expression value")
            << QByteArray("insert into L001 values ('2016-01-01', '1200', 1, 2, (select 3))") << 0
            << QStringLiteral("neither a quoted text");
        QTest::newRow("default expression")
            << QByteArray("create table L001 (drawdate text default (randomblob(9)), drawtime text)") << 3
            << QStringLiteral("more than a name");
        QTest::newRow("value count") << QByteArray("insert into L001 values ('2016-01-01', '1200', 1, 2)")
                                     << 0 << QStringLiteral("4 values for the 5 columns");
        // The quote missing after the date lets the text run on to the quote before 1200. That
        // closes it, and 1200 then stands directly behind a finished text with no comma between
        // them.
        QTest::newRow("unclosed text") << QByteArray("insert into L001 values ('2016-01-01, '1200', 1, 2, 3)")
                                       << 0 << QStringLiteral("");
        // The byte 0xFF occurs nowhere in valid UTF-8, so the line cannot be decoded without
        // replacing a character.
        QTest::newRow("not UTF-8") << QByteArray("insert into L001 values ('2016-01-01', '12\xff', 1, 2, 3)")
                                   << 0 << QStringLiteral("not UTF-8");
        // Without its last statement the file still has the row of L002 but no table for it. There
        // is no edited line to point at, so the test leaves failedLine unchecked for this case.
        QTest::newRow("cut before a table") << QByteArray() << -1 << QStringLiteral("incomplete");
        QTest::newRow("foreign LOTTERIES")
            << QByteArray("CREATE TABLE LOTTERIES (LOTTERYTABLE string PRIMARY KEY, X integer)") << 1
            << QStringLiteral("LOTTERIES has 2 columns instead of the 30");
        // Only the name changes; type, position and the number of columns stay right. That shows
        // the names are compared one by one, with FLAG3 as the 27th of the 30.
        QByteArray renamed = BackupColumns::LotteriesLine();
        renamed.replace("FLAG3 integer", "EXTRA integer");
        QTest::newRow("LOTTERIES column renamed")
            << renamed << 1 << QStringLiteral("column 27 of LOTTERIES is EXTRA");
        QTest::newRow("drawing table without its date")
            << QByteArray("create table L001 (day text primary key, drawtime text, N1 integer, N2 integer, "
                          "N3 integer)")
            << 3 << QStringLiteral("does not begin with DRAWDATE");
        QTest::newRow("drawing table of other numbers")
            << QByteArray(
                   "create table L001 (drawdate text primary key, drawtime text, N1 integer, X integer, "
                   "N3 integer)")
            << 3 << QStringLiteral("column 4 of the drawing table \"L001\" is X");
        // The date equals the last one the file gives for L001, although the create line of L002
        // stands between the two rows.
        QTest::newRow("duplicate drawing")
            << QByteArray("insert into L001 values ('2015-07-22', '1200', 1, 2, 3)") << 0
            << QStringLiteral("the drawing table \"L001\" holds two drawings of the date \"2015-07-22\"");
        // Statement 6 is the drawing of 07-22. Replacing it with a second 07-25 puts the duplicate
        // directly after the first one in statement 5, where comparing with the date before is
        // enough to find it.
        QTest::newRow("duplicate of the drawing before it")
            << QByteArray("insert into L001 values ('2015-07-25', '1200', 1, 2, 3)") << 6
            << QStringLiteral("is refused: the drawing table \"L001\" holds two drawings of the date "
                              "\"2015-07-25\"");
        // Each lottery has its own drawing table, LOTID and name, letter case aside, as every
        // naming holds them (LotteryRelations).
        const auto otherRow = [](const char *table, const char *id, const char *name) {
            // Builds a row that is valid by itself: it draws 2 numbers, as the L002 table created
            // at the end of the file does. It takes the place of the row of \"Other\", so the only
            // thing wrong is its relation to L001, through the one argument that differs in letter
            // case.
            return QByteArray("insert into lotteries values ('") + table + "','" + id + "','" + name +
                   "','L',0,'',127,'2100',1,49,0,0,0,0,2,2,2,0,'',0,'','','','',0,0,0,'','','')";
        };
        QTest::newRow("second lottery of one name")
            << otherRow("L002", "L002", "LOTTO 3") << 3
            << QStringLiteral(
                   "two lotteries are named \"Lotto 3\" and \"LOTTO 3\" (of the drawing tables L001 "
                   "and L002), which differ only in letter case: a name belongs to one lottery.");
        QTest::newRow("second lottery of one LOTID")
            << otherRow("L002", "l001", "Other") << 3
            << QStringLiteral("\"Lotto 3\" and \"Other\" have the LOTIDs \"L001\" and \"l001\", which differ "
                              "only in letter case: a LOTID belongs to one lottery.");
        // The name L001 and the text l001 denote one table, because SQLite compares table names
        // without regard to ASCII letter case. Two lotteries would share, and on a restore both
        // try to create, the same drawings.
        QTest::newRow("second lottery of one drawing table")
            << otherRow("l001", "L002", "Other") << 3
            << QStringLiteral("\"Lotto 3\" names the drawing table L001 and \"Other\" names it as \"l001\"");
        // Each value must be one its column holds; a replay would store any of these as it
        // stands and the next backup would write another value in its place.
        QTest::newRow("text in a drawing number")
            << QByteArray("insert into L002 values ('2016-01-01', '1200', 1, 'abc')") << 0
            << QStringLiteral("N2 of the drawing table \"L002\" holds \"abc\", where a whole number belongs");
        // 4294967311 is 2 to the power of 32 plus 15. Cut down to 32 bits it would become 15, a
        // believable drawing number, so the range has to be checked before any narrowing.
        QTest::newRow("number beyond 32 bits")
            << QByteArray("insert into L002 values ('2016-01-01', '1200', 4294967311, 2)") << 0
            << QStringLiteral("N1 of the drawing table \"L002\" holds 4294967311, beyond the whole numbers");
        // One below the smallest 32-bit integer, -2147483648, so the lower limit is tested right
        // at its edge.
        QTest::newRow("number below 32 bits")
            << QByteArray("insert into L002 values ('2016-01-01', '1200', -2147483649, 2)") << 0
            << QStringLiteral("holds -2147483649, beyond");
        QTest::newRow("number where a date belongs")
            << QByteArray("insert into L002 values (20160101, '1200', 1, 2)") << 0
            << QStringLiteral(
                   "DRAWDATE of the drawing table \"L002\" holds the number 20160101, where a text "
                   "belongs");
        // A lone carriage return is used because a line feed would end the line and split the
        // statement in two. At the end of a line it is accepted, as
        // lowerCaseCreateAndWindowsLineEndsAccepted shows; inside a text it is refused.
        QTest::newRow("line break inside a time")
            << QByteArray("insert into L002 values ('2016-01-01', '12\r00', 1, 2)") << 0
            << QStringLiteral("DRAWTIME of the drawing table \"L002\" holds a line break");
        QTest::newRow("control character in a date")
            << QByteArray("insert into L002 values ('2016-01-01\x01', '1200', 1, 2)") << 0
            << QStringLiteral("holds the control character U+0001");
        QTest::newRow("text in NUMBERSDRAWN")
            << QByteArray(
                   "insert into lotteries values ('L002','L002','Other','L',0,'',127,'2100',1,49,0,0,0,0,"
                   "2,'three',2,0,'',0,'','','','',0,0,0,'','','')")
            << 3
            << QStringLiteral("the lottery's NUMBERSDRAWN holds \"three\", where a whole number belongs");
        // The main window refuses a definition no lottery can have: Restore brings none.
        QTest::newRow("pool beyond any lottery's")
            << QByteArray(
                   "insert into lotteries values ('L002','L002','Other','L',0,'',127,'2100',1,5000,0,0,0,"
                   "0,2,2,2,0,'',0,'','','','',0,0,0,'','','')")
            << 3
            << QStringLiteral(
                   "the definition of the lottery \"Other\" is damaged (MAXPOOLNUMBER is 5000, but a "
                   "pool number lies between 0 and 999)");
        QTest::newRow("number where a name belongs")
            << QByteArray("insert into lotteries values ('L002','L002',7,'L',0,'',127,'2100',1,49,0,0,0,0,"
                          "2,2,2,0,'',0,'','','','',0,0,0,'','','')")
            << 3 << QStringLiteral("the lottery's LOTTERYNAME holds the number 7");
        // The row in statement 2 says that L001 draws 3 numbers, and it is read before any create
        // line. That is why a table of 2 number columns can be refused at its own line, with both
        // counts in the message.
        QTest::newRow("drawing table short of its lottery")
            << QByteArray(
                   "create table L001 (drawdate text primary key, drawtime text, N1 integer, N2 integer)")
            << 3
            << QStringLiteral(
                   "the drawing table \"L001\" of the lottery \"Lotto 3\" has 2 number columns, but the "
                   "lottery draws 3 numbers (bonus numbers included)");
        QTest::newRow("drawing table beyond its lottery")
            << QByteArray(
                   "create table L001 (drawdate text primary key, drawtime text, N1 integer, N2 integer, "
                   "N3 integer, N4 integer)")
            << 3 << QStringLiteral("has 4 number columns, but the lottery draws 3 numbers");
    }
    // Runs each edit twice against one fixture, which works because a refused restore must leave
    // the database untouched. The row in LOTDEF is there to be lost: several of the edits name
    // that table, and snapshot counts its rows.
    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, edit);
        QFETCH(int, line);
        QFETCH(QString, why);
        FixtureDatabase fx;
        fillExample(fx);
        QVERIFY(fx.addLottery(lottery(QStringLiteral("Other"), QStringLiteral("L002"), 2)));
        QVERIFY(fx.db().SQLExecute(
            QStringLiteral("insert into LOTDEF (LOTID, LOTTERYNAME) values ('X1', 'Kept')")));
        QVERIFY(fx.db().Commit());
        // split() leaves an empty last piece, which is removed first so that the end line is
        // really the last element. The opening mark is then taken out of index 1, which leaves
        // pure statements numbered from 1.
        QList<QByteArray> written = backupOf(fx.db()).split('\n');
        written.removeLast();
        const QByteArray opening = written.takeAt(1);
        const QByteArray closing = written.takeLast();
        // The edit is refused in the file as this version writes it, marks and all, and as
        // earlier versions wrote it, without them; `line` counts the statements.
        for (const bool marked : {true, false}) {
            QList<QByteArray> lines = written;
            if (line == -1)
                lines = lines.mid(0, lines.size() - 1); // drops L002's create line, the last statement
            else if (line == 0)
                lines.append(edit);
            else
                lines[line - 1] = edit;
            // An appended edit is the last statement, so its number is the size after appending: 7
            // statements and the edit make 8. For a replaced line it is the given number.
            const int statement = line == 0 ? int(lines.size()) : line;
            if (marked) {
                // The marks go back only after the edit, as indices would shift otherwise. The end
                // line keeps its old counts even if a drawing was added; the edited line comes
                // before it and is the one that must be reported.
                lines.insert(1, opening);
                lines.append(closing);
            }
            const QStringList before = snapshot(fx.db());
            const DatabaseReload::Outcome outcome =
                DatabaseReload::Restore(fx.db(), fileWith(lines.join('\n') + '\n'));
            QVERIFY(!outcome.ok);
            QVERIFY2(outcome.error.contains(why), qPrintable(outcome.error));
            // The refusal says what became of the database, in sentences that end once.
            QVERIFY2(outcome.error.endsWith(QStringLiteral(" The database was left as it was.")),
                     qPrintable(outcome.error));
            // The message is put together from a reason and a closing sentence, so a reason that
            // already ends in a full stop would show as two of them here.
            QVERIFY2(!outcome.error.contains(QStringLiteral("..")), qPrintable(outcome.error));
            if (line != -1)
                QCOMPARE(outcome.failedLine, statement + (marked && statement >= 2 ? 1 : 0));
            QCOMPARE(snapshot(fx.db()), before);
            QVERIFY(!fx.db().InTransaction());
        }
    }

    // The check keeps one date per drawing table, the one before: a file of millions of lines
    // costs no more to check than a small one. A second drawing of a date met further up (a
    // file edited by hand) passes the check and is refused by the table's key as the replay
    // adds it, which undoes the whole restore.
    void secondDrawingFurtherUpIsRefusedByTheTablesKey()
    {
        FixtureDatabase fx;
        fillExample(fx);
        QByteArray file = backupOf(fx.db());
        const QByteArray last = "insert into L001 values ('2015-07-22', '1200', 31, 2, 15)\n";
        QVERIFY(file.contains(last));
        file.replace(last, last + "insert into L001 values ('2015-07-25', '1200', 1, 2, 3)\n");
        // The end line must count the added drawing too. With the old count the check would refuse
        // the file at its end line, and the replay, which is the subject here, would never be
        // reached.
        file.replace("1 lottery, 2 drawings", "1 lottery, 3 drawings");
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        BackupFileReader reader;
        // Reading the file alone and expecting success shows that the refusal below comes from the
        // replay. The message says so as well: \"could not be replayed\" where a failed check says
        // \"is refused\".
        QVERIFY2(reader.read(buffer), qPrintable(reader.errorString()));
        const QStringList before = snapshot(fx.db());
        const DatabaseReload::Outcome outcome = DatabaseReload::Restore(fx.db(), fileWith(file));
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.failedLine, 7);
        QCOMPARE(outcome.error,
                 QStringLiteral("Line 7 of the backup file could not be replayed: the drawing table "
                                "\"L001\" holds two drawings of the date \"2015-07-25\". The "
                                "database was left as it was."));
        QCOMPARE(snapshot(fx.db()), before);
        QVERIFY(!fx.db().InTransaction());
    }

    // A backup cut short, by an interrupted copy or a full memory stick, at any byte after its
    // opening mark, is refused whole and changes nothing: it would replace every lottery with
    // the few it still holds. Cut after its first line it is an empty backup of an earlier
    // version, which the restore's question shows for what it is.
    void cutBackupIsRefusedWherever()
    {
        FixtureDatabase fx;
        fillExample(fx);
        QVERIFY(fx.addLottery(lottery(QStringLiteral("Other"), QStringLiteral("L002"), 2)));
        QVERIFY(fx.addDrawing(QStringLiteral("L002"), QStringLiteral("2016-01-01"), QStringLiteral("0900"),
                              {1, 2}));
        const QByteArray whole = backupOf(fx.db());
        const QStringList before = snapshot(fx.db());
        const QStringList data = dataOf(fx.db());
        // The offset just behind the second line end, which is where the opening mark ends. From
        // there on the file has announced an end line, so its absence can be noticed.
        const qsizetype opened = whole.indexOf('\n', whole.indexOf('\n') + 1) + 1;
        int cuts = 0;
        // Here size is the number of bytes kept. The loop stops before whole.size() - 1, because a
        // file that lacks nothing but its last line end still has a complete end line and is
        // accepted.
        for (qsizetype size = opened; size < whole.size() - 1; ++size) { // the last line end may go
            const DatabaseReload::Outcome outcome =
                DatabaseReload::Restore(fx.db(), fileWith(whole.left(size)));
            QVERIFY2(!outcome.ok, qPrintable(QStringLiteral("cut at byte %1 restored").arg(size)));
            QVERIFY(!fx.db().InTransaction());
            // A cut right after a line end leaves whole statements, so nothing but the missing end
            // line can give it away and the message must say so. A cut within a line may be
            // refused for the broken line instead, and its wording is left open.
            if (whole.at(size - 1) == '\n') {
                ++cuts;
                QVERIFY2(outcome.error.contains(QStringLiteral("cut short")), qPrintable(outcome.error));
            }
        }
        // Ten lines give ten line ends: LOTTERIES, the opening mark, two lottery rows, two create
        // lines, three drawings and the end line. The first lies before the loop's start and the
        // last is beyond its bound, which leaves 8. The count makes sure that the branch above was
        // really taken.
        QCOMPARE(cuts, int(whole.count('\n')) - 2); // after the opening mark and each statement
        QCOMPARE(snapshot(fx.db()), before);

        BackupFileReader reader;
        QBuffer firstLine;
        // Keeps just the LOTTERIES line, so the reader meets no mark. It accepts the text and
        // reports no end mark and no lottery, the two facts a caller needs to tell such a file
        // from a complete backup.
        firstLine.setData(whole.left(whole.indexOf('\n') + 1));
        QVERIFY(firstLine.open(QIODevice::ReadOnly));
        QVERIFY(reader.read(firstLine));
        QVERIFY(!reader.marksItsEnd());
        QCOMPARE(reader.lotteryCount(), 0);
        // The uncut text restores on the same database, so the refusals above were due to the cuts
        // and not to the content.
        const DatabaseReload::Outcome restored = DatabaseReload::Restore(fx.db(), fileWith(whole));
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(dataOf(fx.db()), data);
    }

    // The marks stand where the writer puts them and the end line counts what the file holds.
    void marksAreCheckedWhole_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("why");
        const QByteArray end = "-- end of backup: 1 lottery, 2 drawings\n";
        QTest::newRow("end line counting more drawings")
            << end << QByteArray("-- end of backup: 1 lottery, 3 drawings\n") << 7
            << QStringLiteral("the end line reads \"-- end of backup: 1 lottery, 3 drawings\", but the lines "
                              "before it hold 1 lottery, 2 drawings");
        QTest::newRow("end line counting fewer lotteries")
            << end << QByteArray("-- end of backup: 0 lotteries, 2 drawings\n") << 7
            << QStringLiteral("hold 1 lottery");
        QTest::newRow("a line after the end line")
            << end << end + "insert into L001 values ('2016-01-01', '1200', 1, 2, 3)\n"
            << 8 << QStringLiteral("it follows the end line");
        QTest::newRow("a second end line")
            << end << end + end << 8 << QStringLiteral("it follows the end line");
        // Removing the opening mark moves the end line up to 6. Without an opening mark the reader
        // expects no end line either, so it treats the text like any other line that is neither of
        // the two known statements.
        QTest::newRow("end line of a file without the opening mark")
            << BackupMarks::Opening() + '\n'
            << QByteArray() << 6 << QStringLiteral("neither");
        QTest::newRow("opening mark further down")
            << QByteArray("create table L001") << BackupMarks::Opening() + "\ncreate table L001" << 4
            << QStringLiteral("neither");
        QTest::newRow("a comment of the user's")
            << end << "-- my note\n" + end << 7 << QStringLiteral("neither");
    }
    void marksAreCheckedWhole()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, line);
        QFETCH(QString, why);
        FixtureDatabase fx;
        fillExample(fx);
        QByteArray file = backupOf(fx.db());
        // Guards the data table: if the writer's wording changed, replace() would find nothing and
        // the test would go on with an unedited file.
        QVERIFY(file.contains(from));
        file.replace(from, to);
        const QStringList before = snapshot(fx.db());
        const DatabaseReload::Outcome outcome = DatabaseReload::Restore(fx.db(), fileWith(file));
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.error.contains(why), qPrintable(outcome.error));
        QCOMPARE(outcome.failedLine, line);
        QCOMPARE(snapshot(fx.db()), before);
    }

    // A restore creates its tables as the program does: a declaration a backup never writes
    // (a conflict rule that lets a later import overwrite or undo drawings, another type, no
    // key) is refused with its line, not dropped unseen or kept.
    void wordsABackupNeverWritesAreRefused_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("why");
        const QByteArray key = "drawdate text primary key";
        QTest::newRow("rollback") << 4 << key << key + " on conflict rollback"
                                  << QStringLiteral(
                                         "the column DRAWDATE of the drawing table \"L001\" is "
                                         "declared \"text primary key on conflict rollback\" where "
                                         "a backup writes \"text primary key\"");
        QTest::newRow("replace") << 4 << key << key + " on conflict replace" << QStringLiteral("DRAWDATE");
        QTest::newRow("ignore") << 4 << key << key + " on conflict ignore" << QStringLiteral("DRAWDATE");
        QTest::newRow("no key") << 4 << key << QByteArray("drawdate text")
                                << QStringLiteral(
                                       "declared \"text\" where a backup writes \"text primary key\"");
        QTest::newRow("unique") << 4 << key << key + " unique" << QStringLiteral("DRAWDATE");
        QTest::newRow("time as a fraction")
            << 4 << QByteArray("drawtime text") << QByteArray("drawtime real")
            << QStringLiteral("DRAWTIME of the drawing table \"L001\" is declared \"real\"");
        QTest::newRow("number as a text") << 4 << QByteArray("N1 integer") << QByteArray("N1 text")
                                          << QStringLiteral("N1 of the drawing table");
        // SQLite itself accepts a column without a type, so only the reader's comparison with the
        // expected declaration can refuse this one.
        QTest::newRow("number without a type")
            << 4 << QByteArray("N3 integer") << QByteArray("N3") << QStringLiteral("N3 of the drawing table");
        QTest::newRow("NUMBERSDRAWN as a text")
            << 1 << QByteArray("NUMBERSDRAWN integer") << QByteArray("NUMBERSDRAWN text")
            << QStringLiteral("the column NUMBERSDRAWN of LOTTERIES is declared \"text\" where a backup "
                              "writes \"integer\"");
        QTest::newRow("FLAG1 as a text") << 1 << QByteArray("FLAG1 integer") << QByteArray("FLAG1 text")
                                         << QStringLiteral("FLAG1 of LOTTERIES");
        QTest::newRow("LOTTERYTABLE without its key")
            << 1 << QByteArray("LOTTERYTABLE string PRIMARY KEY") << QByteArray("LOTTERYTABLE string")
            << QStringLiteral("LOTTERYTABLE of LOTTERIES");
        QTest::newRow("LOTTERIES with a conflict rule")
            << 1 << QByteArray("PRIMARY KEY") << QByteArray("PRIMARY KEY ON CONFLICT REPLACE")
            << QStringLiteral("LOTTERYTABLE of LOTTERIES");
    }
    void wordsABackupNeverWritesAreRefused()
    {
        QFETCH(int, line);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, why);
        FixtureDatabase fx;
        fillExample(fx);
        QList<QByteArray> lines = backupOf(fx.db()).split('\n');
        // The replacement is confined to one line, and this check makes sure it has something to
        // replace there.
        QVERIFY(lines[line - 1].contains(from));
        lines[line - 1].replace(from, to);
        const QStringList before = snapshot(fx.db());
        // split() kept the empty piece after the last line end, so joining the pieces gives that
        // line end back and nothing has to be appended.
        const DatabaseReload::Outcome outcome = DatabaseReload::Restore(fx.db(), fileWith(lines.join('\n')));
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.failedLine, line);
        // This opening belongs to the check of the whole file. A failure during the replay is
        // worded \"could not be replayed\", so the test also pins down that the declaration is
        // refused before the database is touched.
        QVERIFY2(
            outcome.error.startsWith(QStringLiteral("Line %1 of the backup file is refused: ").arg(line)),
            qPrintable(outcome.error));
        QVERIFY2(outcome.error.contains(why), qPrintable(outcome.error));
        QCOMPARE(snapshot(fx.db()), before);
    }

    // What comes back is made by the program's own statements, indices included: the next
    // backup is the same file, and LOTID is unique again.
    void restoredTablesAreTheProgramsOwn()
    {
        FixtureDatabase fx;
        fillExample(fx);
        const QStringList schema =
            rowsOf(fx.db(),
                   QStringLiteral("select type, name, sql from sqlite_master where tbl_name in ('LOTTERIES', "
                                  "'L001') order by name"));
        QByteArray text = backupOf(fx.db());
        // The reader takes names and types in any letter case. SQLite keeps the text of a create
        // statement as it was given, so if Restore ran this line itself, the odd spelling would
        // appear in sqlite_master and the schema comparison would fail.
        text.replace("drawdate text primary key", "DrawDate TEXT Primary Key");
        const DatabaseReload::Outcome restored = DatabaseReload::Restore(fx.db(), fileWith(text));
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select type, name, sql from sqlite_master where tbl_name in "
                                                "('LOTTERIES', 'L001') order by name")),
                 schema);
        // The next backup is expected in the program's own spelling, so the edit is undone in the
        // text before the two are compared.
        text.replace("DrawDate TEXT Primary Key", "drawdate text primary key");
        QCOMPARE(backupOf(fx.db()), text);
    }

    void lowerCaseCreateAndWindowsLineEndsAccepted()
    {
        FixtureDatabase fx;
        fillExample(fx);
        QByteArray text = backupOf(fx.db());
        // 12 is the length of \"CREATE TABLE\"; only the keywords at the start of the LOTTERIES
        // line change.
        text.replace(0, 12, "create table");
        // Changes every line end, those of the two marks included, so the marks too must be
        // recognised with a carriage return behind them.
        text.replace("\n", "\r\n");
        const DatabaseReload::Outcome restored = DatabaseReload::Restore(fx.db(), fileWith(text));
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(restored.lines, 5);
    }

    // A line is read no further than the longest a backup holds: a huge one is refused after
    // the limit, not held whole first. The device makes its 64 MB line as it is read. A long
    // line within the limit (saved parameters of 200,000 characters) is read whole.
    void hugeLineIsRefusedAtTheLimit()
    {
        // Stops inside the quoted PARAMETERS value, the 19th column. The device adds the 200000
        // characters there, and its last argument closes the quote, finishes the row and creates
        // the table that the lottery needs.
        const QByteArray lotteryRow = "insert into lotteries values ('L001','L001','Lotto 3','L',0,'',127,"
                                      "'2100',1,49,0,0,0,0,2,3,3,0,'";
        LongLineDevice longText(
            BackupColumns::LotteriesLine() + '\n' + lotteryRow, 200000,
            QByteArrayLiteral("',0,'','','','',0,0,0,'','','')\ncreate table L001 (drawdate text "
                              "primary key, drawtime text, N1 integer, N2 integer, N3 integer)\n"));
        BackupFileReader whole;
        QVERIFY2(whole.read(longText), qPrintable(whole.errorString()));
        // LOTTERIES, the lottery's row and the create line. The text has no marks, so reading it
        // to the end also covers a file without them.
        QCOMPARE(whole.lineCount(), 3);

        // 64 shifted left by 20 is 67,108,864 bytes. The quote opened before them is closed only
        // behind them, so a reader looking for the end of the line would have to take in all of
        // it.
        LongLineDevice device(BackupColumns::LotteriesLine() + "\ninsert into lotteries values ('",
                              qint64(64) << 20, QByteArrayLiteral("')\n"));
        BackupFileReader reader;
        QVERIFY(!reader.read(device));
        QVERIFY2(reader.failedLine() == 2, qPrintable(reader.errorString()));
        QVERIFY2(reader.errorString().contains(QStringLiteral("longer than any line a backup holds")),
                 qPrintable(reader.errorString()));
        // The error alone could also be given after reading everything. The number of bytes handed
        // out shows that reading stopped early: it must stay under 4 MB, a sixteenth of the line.
        QVERIFY2(device.handedOut() < qint64(4) << 20, qPrintable(QString::number(device.handedOut())));
    }

    // A value that a backup cannot give back fails the backup, with the lottery, the column
    // and the value named, instead of writing another value; Optimize, which reloads through
    // a backup, then changes nothing.
    void valuesABackupCannotHoldFailIt_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("named"); // the lottery (empty: the lotteries), then words told
        const QString lotto = QStringLiteral("\"Lotto 3\"");
        // SQLite stores a value that does not fit the column's declared type as it is, so 'abc'
        // stays a text in an integer column. The backup has to look at each value and cannot rely
        // on the declaration.
        QTest::newRow("text in a number")
            << QStringLiteral("update L001 set N3 = 'abc' where DRAWDATE = '2015-07-22'")
            << QStringList{lotto, QStringLiteral("N3"), QStringLiteral("2015-07-22"),
                           QStringLiteral("\"abc\"")};
        QTest::newRow("number beyond 32 bits")
            << QStringLiteral("update L001 set N1 = 4294967311 where DRAWDATE = '2015-07-25'")
            << QStringList{lotto, QStringLiteral("N1"), QStringLiteral("4294967311")};
        // An integer column turns a number into an integer only if nothing is lost, so 7.5 remains
        // a fraction, and the message quotes it as it is stored.
        QTest::newRow("fraction") << QStringLiteral("update L001 set N2 = 7.5")
                                  << QStringList{lotto, QStringLiteral("N2"), QStringLiteral("\"7.5\"")};
        QTest::newRow("text in NUMBERSDRAWN")
            << QStringLiteral("update LOTTERIES set NUMBERSDRAWN = 'three'")
            << QStringList{lotto, QStringLiteral("NUMBERSDRAWN"), QStringLiteral("\"three\"")};
        QTest::newRow("binary data") << QStringLiteral("update LOTTERIES set PARAMETERS = x'00ff'")
                                     << QStringList{lotto, QStringLiteral("PARAMETERS"),
                                                    QStringLiteral("binary")};
        QTest::newRow("line break") << QStringLiteral(
                                           "update LOTTERIES set DRAWTIME = '21' || char(10) || '00'")
                                    << QStringList{lotto, QStringLiteral("DRAWTIME"),
                                                   QStringLiteral("line break")};
        QTest::newRow("control character in a time")
            << QStringLiteral("update L001 set DRAWTIME = '12' || char(7)")
            << QStringList{lotto, QStringLiteral("DRAWTIME"), QStringLiteral("U+0007")};
        QTest::newRow("definition no lottery can have")
            << QStringLiteral("update LOTTERIES set LOTTERYTYPE = 40")
            << QStringList{lotto, QStringLiteral("its definition is damaged (LOTTERYTYPE is 40")};
        // What a restore refuses as a whole file, a backup refuses before it writes it.
        QTest::newRow("saved settings beyond a line")
            << QStringLiteral("update LOTTERIES set PARAMETERS = 'x' || hex(zeroblob(600000))")
            << QStringList{lotto, QStringLiteral("its row would make a line longer than any a backup holds")};
        // In SQLite a primary key that is not an integer key admits several NULLs, so the table
        // takes both rows. In a backup both dates would be written as '' and collide when
        // replayed, hence the empty date in the message.
        QTest::newRow("two drawings without a date")
            << QStringLiteral("insert into L001 values (NULL, '1200', 1, 2, 3), (NULL, '1200', 4, 5, 6)")
            << QStringList{lotto,
                           QStringLiteral("its drawing table \"L001\" holds two drawings of the date \"\"")};
        // A table of another form is not read: without its key (one date stored as a number and
        // one as a text), or with its columns in another order (the drawing times read as dates).
        const QString notTheProgramsTable =
            QStringLiteral("its drawing table \"L001\" is not one the program made (%1), and is not read");
        // Without a type and a key the column keeps '20150725' and 20150725 as two different
        // values. Written as texts they would become one date twice, which is why the form of the
        // table is checked before its rows are read.
        QTest::newRow("date as a number and as a text")
            << QStringLiteral("drop table L001; create table L001 (DRAWDATE, DRAWTIME text, N1 integer, N2 "
                              "integer, N3 integer); insert into L001 values ('20150725', '1200', 1, 2, 3), "
                              "('2015-07-22', '1200', 1, 2, 3), (20150725, '1200', 4, 5, 6)")
            << QStringList{lotto, notTheProgramsTable.arg(QStringLiteral(
                                      "SQLite reads its column DRAWDATE as of type \"\" where the program's is "
                                      "TEXT"))};
        // Both rows have the time 2100 in first place. Read by position, they would look like two
        // drawings of the date 2100, so the order of the columns has to match and not just their
        // names.
        QTest::newRow("drawing time first")
            << QStringLiteral(
                   "drop table L001; create table L001 (DRAWTIME text, DRAWDATE text primary key, N1 "
                   "integer, N2 integer, N3 integer); insert into L001 values ('2100', '2015-07-22', "
                   "1, 2, 3), ('2100', '2015-07-25', 1, 2, 3)")
            << QStringList{lotto,
                           notTheProgramsTable.arg(QStringLiteral(
                               "its columns are DRAWTIME, DRAWDATE, N1, N2, N3 where a drawing table has "
                               "DRAWDATE, DRAWTIME, N1, N2, …"))};
        // A second lottery of the same definition.
        const QString copy =
            QStringLiteral("create temp table C as select * from LOTTERIES; update C set %1; "
                           "insert into LOTTERIES select * from C; drop table C");
        // A relation between rows is told of the lotteries, with what mends it.
        QTest::newRow("drawing table of another lottery ignoring case")
            << copy.arg(QStringLiteral("LOTTERYTABLE = 'l001', LOTID = 'X2', LOTTERYNAME = 'Lotto 3b'"))
            << QStringList{QString(),
                           QStringLiteral("\"Lotto 3\" names the drawing table L001 and \"Lotto 3b\" "
                                          "names it as \"l001\"")};
        // The copied row gets a new table and LOTID, so just the name clashes. A table made with
        // \"as select\" has no primary key and would be refused for its form too; expecting the
        // message about the lotteries means that the relations between rows are checked first.
        QTest::newRow("name of another lottery")
            << copy.arg(QStringLiteral("LOTTERYTABLE = 'L002', LOTID = 'X2', LOTTERYNAME = 'lotto 3'")) +
                   QStringLiteral("; create table L002 as select * from L001")
            << QStringList{
                   QString(), QStringLiteral("two lotteries are named \"Lotto 3\" and \"lotto 3\""),
                   QStringLiteral("where LOTTERYTABLE = 'L002' in the SQL Interface renames the second")};
        // The database accepts l001 beside L001, since its unique index compares letter case by
        // default. The rule that ignores case is the program's own and has to be checked when the
        // backup is made.
        QTest::newRow("LOTID of another lottery")
            << copy.arg(QStringLiteral("LOTTERYTABLE = 'L002', LOTID = 'l001', LOTTERYNAME = 'Lotto 3b'")) +
                   QStringLiteral("; create table L002 as select * from L001")
            << QStringList{
                   QString(),
                   QStringLiteral("\"Lotto 3\" and \"Lotto 3b\" have the LOTIDs \"L001\" and "
                                  "\"l001\""),
                   QStringLiteral("update LOTTERIES set LOTID = 'new id' where LOTTERYTABLE = 'L002'")};
        // The opposite direction of the check on a file: here the definition is changed and the
        // table stays, so a lottery of 4 numbers meets the 3 number columns of the example.
        QTest::newRow("drawing table short of its lottery")
            << QStringLiteral("update LOTTERIES set NUMBERSDRAWN = 4")
            << QStringList{lotto,
                           QStringLiteral("\"L001\" has 3 number columns, but the lottery draws 4 numbers")};
    }
    void valuesABackupCannotHoldFailIt()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, named);
        FixtureDatabase fx;
        fillExample(fx);
        // The script has to succeed, which shows that the database itself takes the value and that
        // the refusal comes from the backup. It is committed so that the damage is the stored
        // state and not open work.
        QVERIFY(fx.db().SQLExecuteScript(change) && fx.db().Commit());
        const QString path = m_dir.filePath(QStringLiteral("refused.sql"));
        const DatabaseReload::Outcome saved = DatabaseReload::Export(fx.db(), path);
        QVERIFY(!saved.ok);
        // The first entry carries its quotes so that it can also be searched for in the message.
        // mid(1) and chopped(1) remove them, turning \"Lotto 3\" with quotes into the bare name
        // for the opening sentence.
        const QString start = named.constFirst().isEmpty()
                                  ? QStringLiteral("The lotteries cannot be backed up: ")
                                  : QStringLiteral("The lottery \"%1\" cannot be backed up: ")
                                        .arg(named.constFirst().mid(1).chopped(1));
        QVERIFY2(saved.error.startsWith(start), qPrintable(saved.error));
        QVERIFY2(saved.error.endsWith(u'.'), qPrintable(saved.error));
        for (const QString &word : std::as_const(named))
            QVERIFY2(saved.error.contains(word), qPrintable(saved.error));
        // A refused export must not leave a partial file at the target, where it could be taken
        // for a backup later.
        QVERIFY(!QFile::exists(path));
        // What a backup writes, a restore takes: a backup refused for a reason the restore has.
        QVERIFY(!DatabaseReload::Restore(fx.db(), fileWith(backupOf(fx.db()))).ok);

        // Taken after the failed restore above, so it serves as the starting point for Optimize
        // alone.
        const QStringList before = snapshot(fx.db());
        const DatabaseReload::Outcome optimized =
            DatabaseReload::Optimize(fx.db(), m_dir.filePath(QStringLiteral("temp.sql")));
        QVERIFY(!optimized.ok);
        // Optimize passes on the message of the backup step word for word and adds what became of
        // the database. The two runs write to different paths, so the message cannot contain the
        // path.
        QCOMPARE(optimized.error, saved.error + QStringLiteral(" Nothing was changed."));
        QCOMPARE(snapshot(fx.db()), before);
    }

    // A lottery whose drawing table is missing fails the backup; no file is left behind.
    void missingDrawingTableFailsTheBackup()
    {
        FixtureDatabase fx;
        fillExample(fx);
        QVERIFY(fx.addLottery(lottery(QStringLiteral("Gone"), QStringLiteral("L009"), 3)));
        // The lottery's row stays while its table goes, and the commit makes that the stored
        // state. L009 is the only damage, as L001 is still complete.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table L009")) && fx.db().Commit());
        const QString path = m_dir.filePath(QStringLiteral("orphan.sql"));
        const DatabaseReload::Outcome saved = DatabaseReload::Export(fx.db(), path);
        QVERIFY(!saved.ok);
        QVERIFY2(saved.error.contains(QStringLiteral("L009")), qPrintable(saved.error));
        QVERIFY(!QFile::exists(path));
        const QStringList before = snapshot(fx.db());
        const DatabaseReload::Outcome optimized =
            DatabaseReload::Optimize(fx.db(), m_dir.filePath(QStringLiteral("temp.sql")));
        QVERIFY(!optimized.ok);
        QCOMPARE(snapshot(fx.db()), before);
        // Optimize chooses to write through this path, so it also has to clean up there when the
        // writing fails.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("temp.sql"))));
    }

    // Only lottery tables are dropped: a LOTTERIES row naming the catalogue leaves it alone.
    void dropSparesTablesThatAreNoLotteryTables()
    {
        FixtureDatabase fx;
        fillExample(fx);
        // Two rows that must not be followed literally: one names an existing table that is not a
        // lottery's, the other contains a double quote that would end a quoted name, so that the
        // rest would run as a statement and drop WHEELS.
        QVERIFY(fx.db().SQLExecute(
            QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTTERYNAME) values ('LOTDEF', 'x'), "
                           "('L001\"; drop table WHEELS; --', 'y')")));
        QString error;
        QVERIFY2(DatabaseReload::DropDatabases(fx.db(), &error), qPrintable(error));
        // DropDatabases leaves the commit to its caller, who can still roll the drop back together
        // with what follows it.
        QVERIFY(fx.db().Commit());
        // L001 and LOTTERIES itself are gone, while the two tables named by the odd rows remain.
        // upper() makes the comparison independent of how the schema spells the names.
        QCOMPARE(
            rowsOf(fx.db(),
                   QStringLiteral("select upper(name) from sqlite_master where type = 'table' order by 1")),
            (QStringList{QStringLiteral("LOTDEF"), QStringLiteral("WHEELS")}));
    }

    // Optimize reloads the data through the file and keeps the indices: LOTID stays unique.
    void optimizeKeepsTextsAndIndices()
    {
        FixtureDatabase fx;
        fillExample(fx);
        Database &db = fx.db();
        QVERIFY(db.SQLExecute(QStringLiteral("update LOTTERIES set LOTTERYNAME = 'Lotería ü'")) &&
                db.Commit());
        // An index that no line of a backup mentions. It can only survive Optimize if it is
        // created again apart from the replayed statements.
        QVERIFY(db.SQLExecute(Schema::drawingTimeIndexStatement(QStringLiteral("L001"))) && db.Commit());
        // Indices that SQLite makes for a primary key have no SQL of their own, so the filter
        // leaves those that were created by a statement.
        const QStringList indices = rowsOf(
            db,
            QStringLiteral(
                "select name, sql from sqlite_master where type = 'index' and sql is not null order by 1"));
        const QStringList data = dataOf(db);
        const QString temp = m_dir.filePath(QStringLiteral("temp.sql"));
        const DatabaseReload::Outcome optimized = DatabaseReload::Optimize(db, temp);
        QVERIFY2(optimized.ok, qPrintable(optimized.error));
        QCOMPARE(dataOf(db), data);
        QCOMPARE(rowsOf(db, QStringLiteral("select name, sql from sqlite_master where type = 'index' and sql "
                                           "is not null order by 1")),
                 indices);
        // L005 is a new table name, so the key of LOTTERIES has no objection; only the unique
        // index on LOTID can refuse the second L001. This tests that the index works and is not
        // just listed.
        QVERIFY(!db.SQLExecute(
            QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID) values ('L005', 'L001')")));
        // The temporary file has to go after a success as well; missingDrawingTableFailsTheBackup
        // checks the same after a failure.
        QVERIFY(!QFile::exists(temp));
    }
};

// Runs the private slots in a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBackupFile)
#include "tst_backupfile.moc"
