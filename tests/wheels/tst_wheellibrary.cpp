/*
 * Checks how a wheel's name decides where its file lives, what its database row holds, and how
 * file and row stay in step when a wheel is saved. The tests create files under a temporary
 * environment and rows in a fixture database, call the library, then read both sides back with two
 * small helpers. A name carries five numbers in the order k-v-b-t-m, and paths, descriptions and
 * ticket counts follow from them. The save tests break one step at a time (the lines, the row, the
 * commit, the file) and expect the earlier file and row to remain. The environment has to exist
 * before a path is asked for, because the expected paths lie inside it.
 */
#include "platform/Database.h"
#include "support/FailingDevice.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace GlobalModule;

namespace {

// A file that cannot be opened gives a marker text instead of an empty array, so a comparison can
// tell a missing file from one that exists but is empty.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// wheelname, wheeldesc and wheellocation of every row, by name.
QStringList rows(Database &db)
{
    QStringList out;
    // Sorting by name makes the expected lists independent of the order of insertion. The order is
    // that of text, so "6-10-020-3-6.dat" comes before "6-10-20-3-6.dat".
    const auto set =
        db.SQLSelect(QStringLiteral("select wheelname, wheeldesc, numberoftickets, wheellocation "
                                    "from WHEELS order by wheelname"));
    // The ticket count stands third, between description and location, so a row ends in, for
    // example, "|20|DOCS".
    for (const auto &row : set->rows())
        out << row.at(0).toString() + QLatin1Char('|') + row.at(1).toString() + QLatin1Char('|') +
                   row.at(2).toString() + QLatin1Char('|') + row.at(3).toString();
    return out;
}

// Seven tab-separated tickets of three positions from 1 to 7, with each pair of positions on
// exactly one of them. That fits the name 3-7-7-2-3: k 3, v 7, 7 tickets, 2 matching if 3 are
// drawn. The tests rely on this agreement, since a save compares the lines with the name.
const QStringList kFano = {QStringLiteral("1\t2\t3"), QStringLiteral("1\t4\t5"), QStringLiteral("1\t6\t7"),
                           QStringLiteral("2\t4\t6"), QStringLiteral("2\t5\t7"), QStringLiteral("3\t4\t7"),
                           QStringLiteral("3\t5\t6")};

} // namespace

// Qt Test runs the private slots one by one and calls a slot with the suffix _data first to supply
// the rows for its partner. Tests that touch files or rows build their own environment and
// database, so none depends on what another left behind.
class TestWheelLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathsOfTheWorkedExample()
    {
        TempEnvironment env;
        // The program's folders come from the name itself: the fourth number gives t3 and the
        // first gives k6. The user's folder is flat, so the same name needs no subfolder there.
        const QString program = env.appFolder() + QStringLiteral("/Wheels/t3/k6/6-10-20-3-6.dat");
        const QString user = env.documents() + QStringLiteral("/Quorvane v8 Files/Wheels/6-10-20-3-6.dat");
        QCOMPARE(WHEELS_GetPath(QStringLiteral("6-10-20-3-6.dat")), program);
        // A name without an extension gets ".dat", while an extension already there keeps its
        // case, as the next check shows. This matters on file systems that tell capitals apart.
        QCOMPARE(WHEELS_GetPath(QStringLiteral("6-10-20-3-6")), program);
        QCOMPARE(WHEELS_GetPath(QStringLiteral("6-10-20-3-6.DAT")),
                 env.appFolder() + QStringLiteral("/Wheels/t3/k6/6-10-20-3-6.DAT"));
        QCOMPARE(UserWheelPath(QStringLiteral("6-10-20-3-6")), user);
        // The location code stored with a row picks the folder: DOCS leads to the user's copy,
        // PROG to the shipped one. The path is worked out without the file having to exist, as
        // none has been made yet.
        QCOMPARE(WheelFilePath(QStringLiteral("6-10-20-3-6.dat"), QStringLiteral("DOCS")), user);
        QCOMPARE(WheelFilePath(QStringLiteral("6-10-20-3-6.dat"), QStringLiteral("PROG")), program);

        // Found in the user's folder first, else in the program's; neither: nothing.
        QCOMPARE(FindWheelFile(QStringLiteral("6-10-20-3-6.dat")), QString());
        env.makeFile(QStringLiteral("App/Wheels/t3/k6/6-10-20-3-6.dat"), "1\n");
        QCOMPARE(FindWheelFile(QStringLiteral("6-10-20-3-6.dat")), program);
        // Both copies exist from here on, so the last check proves the precedence and not merely
        // that a file was found.
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Wheels/6-10-20-3-6.dat"), "1\n");
        QCOMPARE(FindWheelFile(QStringLiteral("6-10-20-3-6.dat")), user);
    }

    // The library's wheel for a choice comes from the shipped catalogue: the fewest tickets
    // of the lines for it, a line whose numbers contradict its name ignored.
    void libraryWheelForAChoice()
    {
        TempEnvironment env;
        // Without a catalogue the answer is an empty optional, not an error. The arguments are k,
        // v, t, m; the ticket count is what is being looked for.
        QVERIFY(!LibraryWheelFor(6, 10, 3, 5));
        // For k 6, v 10, t 3, m 5 three lines compete. The second is named for 2 tickets but
        // states 7, so it drops out; of the remaining 9 and 6 the smaller wins. If the name alone
        // were believed, the answer would be 2.
        env.makeFile(QStringLiteral("App/Wheels/wheelmap.dat"), "6-10-9-3-5.dat\td\t6\t10\t9\t3\t5\n"
                                                                "6-10-2-3-5.dat\td\t6\t10\t7\t3\t5\n"
                                                                "6-10-6-3-5.dat\td\t6\t10\t6\t3\t5\n"
                                                                "6-10-1-2-5.dat\td\t6\t10\t1\t2\t5\n"
                                                                "6-11-1-3-5.dat\td\t6\t11\t1\t3\t5\n"
                                                                "5-10-1-3-4.dat\td\t5\t10\t1\t3\t4\n");
        // The result carries the ticket count in the middle, in the order of the name (k, v, b, t,
        // m), unlike the four arguments.
        QCOMPARE(LibraryWheelFor(6, 10, 3, 5), std::optional(WheelParameters{6, 10, 6, 3, 5}));
        QCOMPARE(LibraryWheelFor(6, 10, 2, 5), std::optional(WheelParameters{6, 10, 1, 2, 5}));
        // The match is exact in all four numbers. The one line with t 3 and m 4 has k 5, so it
        // does not serve k 6, and a pool of 12 is not answered with the wheel for 11.
        QVERIFY(!LibraryWheelFor(6, 10, 3, 4));
        QVERIFY(!LibraryWheelFor(6, 12, 3, 5));
    }

    void otherNamesReachNoPath_data()
    {
        // The whole text has to be a wheel name. The second row begins like one and the third ends
        // in a valid one, so a test of just the start or the end would let them through. The last
        // has the right extension but no numbers.
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../../etc/passwd";
        QTest::newRow("hidden parent") << "6-10-20-3-../../x.dat";
        QTest::newRow("absolute") << "/tmp/6-10-20-3-6.dat";
        QTest::newRow("not a wheel") << "wheelmap.dat";
    }

    void otherNamesReachNoPath()
    {
        TempEnvironment env;
        QFETCH(QString, name);
        // Refusal shows as an empty path or an empty list of values, so callers have to check for
        // empty before they use the result.
        QCOMPARE(WHEELS_GetPath(name), QString());
        QCOMPARE(UserWheelPath(name), QString());
        QCOMPARE(FindWheelFile(name), QString());
        QVERIFY(WheelRowValues(name, QStringLiteral("DOCS")).isEmpty());
    }

    void rowsAreFoundAndReplacedByFileName()
    {
        TempEnvironment env;
        FixtureDatabase fixture;
        Database &db = fixture.db();
        // A quote in a value is data, never SQL.
        QVERIFY(InsertWheel(db, QStringLiteral("6-30-1234-3-6.dat"), QStringLiteral("PR'OG")));
        QVERIFY(InsertWheel(db, QStringLiteral("6-10-20-3-6.dat"), QStringLiteral("PROG")));
        // The file name is the key, so a second row for it fails even when its location differs.
        // Changing the location needs ReplaceWheelRow.
        QVERIFY(!InsertWheel(db, QStringLiteral("6-10-20-3-6.dat"), QStringLiteral("DOCS"))); // primary key
        QVERIFY(!InsertWheel(db, QStringLiteral("x'); drop table WHEELS; --.dat"), QStringLiteral("DOCS")));
        // InsertWheel leaves its rows in the caller's open transaction, so this rollback also
        // removes the two rows that went in. Both are inserted again below, which would fail on
        // the key if they were still there.
        db.Rollback();
        QVERIFY(InsertWheel(db, QStringLiteral("6-30-1234-3-6.dat"), QStringLiteral("PROG")));
        QVERIFY(InsertWheel(db, QStringLiteral("6-10-20-3-6.dat"), QStringLiteral("PROG")));
        // Same description, other name (leading zero): a row of its own.
        QVERIFY(InsertWheel(db, QStringLiteral("6-10-020-3-6.dat"), QStringLiteral("DOCS")));
        QVERIFY(db.Commit());
        // Lookup adds a missing extension and ignores the case of the one given. An unknown name
        // yields an empty string.
        QCOMPARE(WHEELS_GetLocation(db, QStringLiteral("6-10-20-3-6")), QStringLiteral("PROG"));
        QCOMPARE(WHEELS_GetLocation(db, QStringLiteral("6-10-20-3-6.DAT")), QStringLiteral("PROG"));
        QCOMPARE(WHEELS_GetLocation(db, QStringLiteral("9-10-20-3-6.dat")), QString());

        // The first call turns PROG into DOCS and the second replaces a row by an equal one. Both
        // have to succeed and leave a single row, where a plain insert would fail on the key.
        QVERIFY(ReplaceWheelRow(db, QStringLiteral("6-10-20-3-6.dat"), QStringLiteral("DOCS")));
        QVERIFY(ReplaceWheelRow(db, QStringLiteral("6-10-20-3-6.dat"), QStringLiteral("DOCS")));
        // The description is built from the numbers in the name. Large counts are grouped in the
        // text (1,234) but stay plain in the count column (1234), and the leading zero of 020 is
        // gone from both.
        const QString desc = QStringLiteral("20 wheeled suggestions (3 numbers match if 6/10 numbers drawn)");
        QCOMPARE(rows(db),
                 (QStringList{QStringLiteral("6-10-020-3-6.dat|") + desc + QStringLiteral("|20|DOCS"),
                              QStringLiteral("6-10-20-3-6.dat|") + desc + QStringLiteral("|20|DOCS"),
                              QStringLiteral("6-30-1234-3-6.dat|1,234 wheeled suggestions (3 numbers "
                                             "match if 6/30 numbers drawn)|1234|PROG")}));
        // No commit is called after the replacements, so ReplaceWheelRow has to end its own
        // transaction.
        QVERIFY(!db.InTransaction());
    }

    void saveStoresFileAndRow()
    {
        TempEnvironment env;
        FixtureDatabase fixture;
        Database &db = fixture.db();
        // The shipped wheel already has a row, so the save has to replace it and move its location
        // from PROG to DOCS.
        QVERIFY(InsertWheel(db, QStringLiteral("3-7-7-2-3.dat"), QStringLiteral("PROG")));
        QVERIFY(db.Commit());
        QString error;
        // The user's wheel folder is made when missing.
        QVERIFY2(SaveUserWheel(db, QStringLiteral("3-7-7-2-3.dat"), kFano, &error), qPrintable(error));
        const QString path = UserWheelPath(QStringLiteral("3-7-7-2-3.dat"));
        // Tickets are separated by a single line feed and the last one ends in one too. Reading
        // back below gives seven lines, not an eighth empty one.
        QCOMPARE(fileContents(path), kFano.join(QLatin1Char('\n')).toUtf8() + '\n');
        QCOMPARE(WHEELS_GetLocation(db, QStringLiteral("3-7-7-2-3.dat")), QStringLiteral("DOCS"));
        QStringList back;
        QVERIFY(ReadWheelLines(path, back));
        QCOMPARE(back, kFano);

        // Tickets as positions write the same file.
        QVector<QVector<int>> tickets;
        // The numbers 3 and 7 are k and v: a line must have three fields, each from 1 to 7. The
        // parsed tickets then go through the other overload, which has to write the same bytes.
        for (const QString &line : kFano)
            tickets << ParseTicketLine(line, 3, 7);
        QVERIFY(SaveUserWheel(db, QStringLiteral("3-7-7-2-3.dat"), tickets, &error));
        QCOMPARE(fileContents(path), kFano.join(QLatin1Char('\n')).toUtf8() + '\n');
        // After two saves the folder lists just the wheel, so a working file left beside it would
        // show here.
        QCOMPARE(QDir(UserWheelFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("3-7-7-2-3.dat")});
    }

    void saveRefusesLinesThatContradictTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("not a wheel name") << "fano.dat" << kFano;
        // Six lines remain where the name promises seven. The rows below also drop the first line
        // but append another, so their count is right again and the appended line alone is the
        // reason for refusal.
        QTest::newRow("one ticket short") << "3-7-7-2-3.dat" << kFano.mid(1);
        // Here the count does agree with the name, zero and zero, yet a wheel without tickets is
        // still refused.
        QTest::newRow("no tickets") << "3-7-0-2-3.dat" << QStringList();
        QTest::newRow("four numbers") << "3-7-7-2-3.dat" << (kFano.mid(1) << QStringLiteral("1\t2\t3\t4"));
        QTest::newRow("above v") << "3-7-7-2-3.dat" << (kFano.mid(1) << QStringLiteral("1\t2\t8"));
        QTest::newRow("blank line") << "3-7-7-2-3.dat" << (kFano.mid(1) << QString());
        QTest::newRow("below 0") << "3-7-7-2-3.dat" << (kFano.mid(1) << QStringLiteral("1\t-2\t3"));
    }

    void saveRefusesLinesThatContradictTheName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        TempEnvironment env;
        FixtureDatabase fixture;
        Database &db = fixture.db();
        QVERIFY(InsertWheel(db, QStringLiteral("3-7-7-2-3.dat"), QStringLiteral("PROG")));
        QVERIFY(db.Commit());
        // The old content is no valid wheel, so it cannot be mistaken for something the save
        // wrote.
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Wheels/3-7-7-2-3.dat"), "old\n");
        QString error;
        QVERIFY(!SaveUserWheel(db, name, lines, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileContents(UserWheelPath(QStringLiteral("3-7-7-2-3.dat"))), QByteArray("old\n"));
        QCOMPARE(WHEELS_GetLocation(db, QStringLiteral("3-7-7-2-3.dat")), QStringLiteral("PROG"));
        // The list covers the whole folder because some rows use another name. A refused
        // "fano.dat" or "3-7-0-2-3.dat" must not appear beside the old file.
        QCOMPARE(QDir(UserWheelFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("3-7-7-2-3.dat")});
    }

    void failedRowKeepsTheOldFile()
    {
        TempEnvironment env;
        FixtureDatabase fixture;
        Database &db = fixture.db();
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Wheels/3-7-7-2-3.dat"), "old\n");
        // With the table gone the lines are valid but the row cannot be written. The message has
        // to come through with the table's name in it, and the old file must stay untouched.
        QVERIFY(db.SQLExecute(QStringLiteral("drop table WHEELS")) && db.Commit());
        QString error;
        QVERIFY(!SaveUserWheel(db, QStringLiteral("3-7-7-2-3.dat"), kFano, &error));
        QVERIFY2(error.contains(QStringLiteral("WHEELS"), Qt::CaseInsensitive), qPrintable(error));
        QCOMPARE(fileContents(UserWheelPath(QStringLiteral("3-7-7-2-3.dat"))), QByteArray("old\n"));
        QCOMPARE(QDir(UserWheelFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("3-7-7-2-3.dat")});
    }

    // The file is in place before the row is committed: a commit that fails (a deferred
    // foreign key a trigger leaves unmet) puts the old file back, or takes a new one away.
    void failedCommitKeepsTheOldFile_data()
    {
        QTest::addColumn<QByteArray>("before"); // empty: no file
        QTest::newRow("replaced file") << QByteArray("old\n");
        QTest::newRow("new file") << QByteArray();
    }

    void failedCommitKeepsTheOldFile()
    {
        QFETCH(QByteArray, before);
        TempEnvironment env;
        FixtureDatabase fixture;
        Database &db = fixture.db();
        const QString name = QStringLiteral("3-7-7-2-3.dat");
        if (!before.isEmpty())
            env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Wheels/") + name, before);
        // SQLite checks foreign keys only when this is on, and ignores the setting inside a
        // transaction, so it has to come before the tables are created.
        QVERIFY(db.SQLExecute(QStringLiteral("PRAGMA foreign_keys = ON")));
        // Inserting a wheel fires the trigger, which adds 1 to C although P holds no such key.
        // Because the constraint is deferred, the insert itself succeeds and the failure comes at
        // the commit, the one step this test wants to break.
        QVERIFY(
            db.SQLExecute(QStringLiteral("create table P (K integer primary key)")) &&
            db.SQLExecute(QStringLiteral("create table C (K integer references P(K) deferrable initially "
                                         "deferred)")) &&
            db.SQLExecute(QStringLiteral("create trigger unmet after insert on WHEELS begin insert into C "
                                         "values (1); end")) &&
            db.Commit());
        QString error;
        QVERIFY(!SaveUserWheel(db, name, kFano, &error));
        QVERIFY2(error.contains(QStringLiteral("FOREIGN KEY")), qPrintable(error));
        // SQLite keeps a transaction open when a commit fails on a deferred key, so the save has
        // to roll back by itself. Otherwise the new row would still be pending for the next
        // commit.
        QVERIFY(!db.InTransaction());
        const QString path = UserWheelPath(name);
        // The file exists afterwards exactly when it existed before. Content is compared only in
        // that case, since a new file has to be gone.
        QCOMPARE(QFileInfo::exists(path), !before.isEmpty());
        if (!before.isEmpty())
            QCOMPARE(fileContents(path), before);
        QCOMPARE(WHEELS_GetLocation(db, name), QString());
    }

    void failedFileKeepsTheOldRow()
    {
        TempEnvironment env;
        FixtureDatabase fixture;
        Database &db = fixture.db();
        QVERIFY(InsertWheel(db, QStringLiteral("3-7-7-2-3.dat"), QStringLiteral("PROG")));
        QVERIFY(db.Commit());
        // A folder where the wheel file should be: the file cannot replace it.
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Wheels/3-7-7-2-3.dat"));
        QString error;
        QVERIFY(!SaveUserWheel(db, QStringLiteral("3-7-7-2-3.dat"), kFano, &error));
        QVERIFY(!error.isEmpty());
        // The row has to read PROG still: a DOCS row without a readable file would point at
        // nothing. The closed transaction shows that no half-made change is left waiting.
        QCOMPARE(WHEELS_GetLocation(db, QStringLiteral("3-7-7-2-3.dat")), QStringLiteral("PROG"));
        QVERIFY(!db.InTransaction());
    }

    void readsLinesWithAnyLineEnd()
    {
        // Three kinds of line end are mixed: "\r\n" counts as one end, a lone "\r" as one, and
        // "\n\n" yields an empty line that is kept. The final "\n" adds no line, so five come out.
        QByteArray data = "1\t2\r\n3\t4\r5\t6\n\n7\t8\n";
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QStringList lines;
        QVERIFY(ReadWheelLines(buffer, lines));
        QCOMPARE(lines, (QStringList{QStringLiteral("1\t2"), QStringLiteral("3\t4"), QStringLiteral("5\t6"),
                                     QString(), QStringLiteral("7\t8")}));

        // A device error has to give false and a message, so that a caller does not take the lines
        // read so far for a complete wheel.
        FailingDevice failing("1\t2\n");
        QString error;
        QVERIFY(!ReadWheelLines(failing, lines, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!ReadWheelLines(QStringLiteral("/nonexistent/3-7-7-2-3.dat"), lines, &error));
    }

    void ticketLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QVector<int>>("ticket");
        // An empty vector stands for a refused line. The limits are three fields and a highest
        // position of 7, so 7 passes and 8 does not.
        QTest::newRow("plain") << "1\t4\t7" << QVector<int>{1, 4, 7};
        QTest::newRow("above v") << "1\t4\t8" << QVector<int>{};
        QTest::newRow("zero") << "0\t4\t7" << QVector<int>{};
        // QString::toInt would accept both "+1" and "1 ", so the parser cannot rely on it alone.
        // Letting them in would break the round trip, because the written line would differ from
        // the one read.
        QTest::newRow("sign") << "+1\t4\t7" << QVector<int>{};
        QTest::newRow("blank") << "1 \t4\t7" << QVector<int>{};
        // The last tab opens a fourth, empty field, so the count is wrong although the three
        // numbers are fine.
        QTest::newRow("trailing tab") << "1\t4\t7\t" << QVector<int>{};
        QTest::newRow("two fields") << "1\t4" << QVector<int>{};
    }

    void ticketLines()
    {
        QFETCH(QString, line);
        QFETCH(QVector<int>, ticket);
        QCOMPARE(ParseTicketLine(line, 3, 7), ticket);
        // Refused lines have no ticket to write. For accepted ones, writing has to give back the
        // very text that was parsed.
        if (!ticket.isEmpty())
            QCOMPARE(WheelTicketLine(ticket), line);
    }
};

// Runs the tests without a graphical application, so no display is needed. The include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestWheelLibrary)
#include "tst_wheellibrary.moc"
