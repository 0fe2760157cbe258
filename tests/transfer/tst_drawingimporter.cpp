#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportReport.h"
#include "transfer/import/ImportTarget.h"

#include <QBuffer>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>

class TestDrawingImporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedCommitKeepsTheGroupsBefore_data();
    void refusedCommitKeepsTheGroupsBefore();
    void declaredConflictRuleNeverCountsARow_data();
    void declaredConflictRuleNeverCountsARow();
    void numbersComeAsTheFileGivesThem();
    void fieldsThatAreNotWholeNumbersAreRefused_data();
    void fieldsThatAreNotWholeNumbersAreRefused();
    void aZeroFractionIsTheWholeNumber_data();
    void aZeroFractionIsTheWholeNumber();
    void callersWorkIsLeftOpen();
    void refusedLinesAreCountedBeyondTheFirst();
    void aTableNotOfItsFormTakesNoImport_data();
    void aTableNotOfItsFormTakesNoImport();

private:
    // Six numbers from 1 to 49, drawn at 2100, in L000.
    static ImportTarget sixOf49()
    {
        ImportTarget target;
        target.name = QStringLiteral("Joe's Lotto");
        target.table = QStringLiteral("L000");
        target.drawTime = QStringLiteral("2100");
        target.numbersDrawn = 6;
        target.minPool = 1;
        target.maxPool = 49;
        return target;
    }
    static ImportSettings commaLines()
    {
        ImportSettings settings;
        settings.delimited = {0, QStringLiteral("/"), QStringLiteral(","), QStringLiteral(",")};
        return settings;
    }
    static ImportSettings semicolonLines()
    {
        ImportSettings settings;
        settings.delimited = {0, QStringLiteral("/"), QStringLiteral(";"), QStringLiteral(";")};
        return settings;
    }
    // L000 with six numbers, as the program makes a drawing table, stored.
    static bool createSixNumberTable(Database &db)
    {
        return db.SQLExecute(QStringLiteral("create table L000 (DRAWDATE text primary key, DRAWTIME text, "
                                            "N1 integer, N2 integer, N3 integer, N4 integer, N5 integer, "
                                            "N6 integer)")) &&
               db.Commit();
    }
    // Imports the lines of `file`, comma-separated unless `settings` say otherwise, into L000
    // of `db`.
    static ImportOutcome importInto(Database &db, QByteArray file, const ImportSettings &settings = commaLines())
    {
        QBuffer input(&file);
        input.open(QIODevice::ReadOnly);
        return DrawingImporter(db, sixOf49()).run(input, settings);
    }
};

void TestDrawingImporter::refusedCommitKeepsTheGroupsBefore_data()
{
    QTest::addColumn<int>("badLine");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("failureLine");
    QTest::addColumn<QString>("message");
    QTest::newRow("in the first group")
        << 1500 << qint64(0) << qint64(2000)
        << QStringLiteral("None of the file's 2,500 drawings was stored: the import "
                          "stopped at line 2,000, because the database reports: "
                          "FOREIGN KEY constraint failed.");
    QTest::newRow("in the last group")
        << 2100 << qint64(2000) << qint64(0)
        << QStringLiteral("2,000 of 2,500 drawings were stored; then the import "
                          "stopped storing its last drawings, because the database "
                          "reports: FOREIGN KEY constraint failed.");
}

// A commit the database refuses takes back the rows of its group and ends the import; the
// groups committed before stay and are counted. A deferred foreign key makes the commit
// itself fail, as a full disk does when the journal is written.
void TestDrawingImporter::refusedCommitKeepsTheGroupsBefore()
{
    QFETCH(int, badLine);
    QFETCH(qint64, stored);
    QFETCH(qint64, failureLine);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("drawings.db"))));
    QVERIFY(db.SQLExecute(QStringLiteral("pragma foreign_keys = on")));
    QVERIFY(db.SQLExecute(QStringLiteral("create table Pool (n integer primary key)")));
    for (int n = 1; n <= 48; ++n) // 49 is left out
        QVERIFY(db.SQLExecute(QStringLiteral("insert into Pool values (?)"), {n}));
    QVERIFY(db.SQLExecute(
        QStringLiteral("create table L000 (DRAWDATE string unique, DRAWTIME string, N1 integer references "
                       "Pool(n) deferrable "
                       "initially deferred, N2 integer, N3 integer, N4 integer, N5 integer, N6 integer)")));
    QVERIFY(db.Commit());

    QByteArray file;
    for (int line = 1; line <= 2500; ++line)
        file += QDate(1990, 1, 1).addDays(line).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() +
                (line == badLine ? ",49" : ",1") + ",2,3,4,5,6\n";
    const ImportOutcome outcome = importInto(db, file);

    QCOMPARE(outcome.stored, stored);
    QCOMPARE(outcome.failureLine, failureLine);
    QCOMPARE(outcome.fileLines, qint64(2500));
    QVERIFY(!outcome.successful());
    QCOMPARE(ImportReport::stoppedMessage(outcome).section(u'\n', 0, 0), message);
    QVERIFY(!db.InTransaction());
    const auto count = db.SQLSelect(QStringLiteral("select count(*) from L000"));
    QVERIFY(count);
    QCOMPARE(count->IdxField(1).toLongLong(), stored);
}

void TestDrawingImporter::declaredConflictRuleNeverCountsARow_data()
{
    QTest::addColumn<QString>("rule");
    QTest::newRow("none") << QString();
    QTest::newRow("rollback") << QStringLiteral(" on conflict rollback");
    QTest::newRow("replace") << QStringLiteral(" on conflict replace");
    QTest::newRow("ignore") << QStringLiteral(" on conflict ignore");
    QTest::newRow("fail") << QStringLiteral(" on conflict fail");
}

// Whatever a drawing table declares for a date already stored (a database made by hand, or
// restored by an earlier version), the import neither overwrites the stored drawing, nor
// loses the rows around it, nor counts a row it did not store.
void TestDrawingImporter::declaredConflictRuleNeverCountsARow()
{
    QFETCH(QString, rule);
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("drawings.db"))));
    QVERIFY(db.SQLExecute(QStringLiteral("create table L000 (DRAWDATE text primary key%1, DRAWTIME text, "
                                         "N1 integer, N2 integer, N3 integer, N4 integer, N5 integer, "
                                         "N6 integer)")
                              .arg(rule)));
    QVERIFY(
        db.SQLExecute(QStringLiteral("insert into L000 values ('1990-12-01', '2100', 1, 7, 2, 3, 4, 5)")));
    QVERIFY(db.Commit());
    QByteArray file;
    for (int line = 1; line <= 334; ++line) // the last one is 12/01/1990
        file += QDate(1990, 1, 1).addDays(line).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() +
                ",9,9,9,9,9,9\n";
    const ImportOutcome outcome = importInto(db, file);

    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.stored, qint64(333));
    QCOMPARE(outcome.alreadyStored(), qint64(1));
    QVERIFY(!db.InTransaction());
    QCOMPARE(rowsOf(db, QStringLiteral("select count(*) from L000")), QStringList{QStringLiteral("334")});
    QCOMPARE(rowsOf(db, QStringLiteral("select N1, N2, N3 from L000 where DRAWDATE = '1990-12-01'")),
             QStringList{QStringLiteral("1|7|2")});
}

// Numbers are not compared with the pools, sorted or tested for repeats: a lottery whose
// matrix changed keeps its older drawings, and the 0 of a number not drawn is stored.
void TestDrawingImporter::numbersComeAsTheFileGivesThem()
{
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("drawings.db"))));
    QVERIFY(createSixNumberTable(db));
    QByteArray file = "01/02/1990,54,53,1,2,3,4\n01/03/1990,0,5,5,9,-3,48\n01/04/1990,1,2,3,4,5,999999999\n";
    const ImportOutcome outcome = importInto(db, file);
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.stored, qint64(3));
    QCOMPARE(outcome.issues.size(), 0);
    QCOMPARE(rowsOf(db, QStringLiteral("select * from L000 order by DRAWDATE")),
             (QStringList{QStringLiteral("1990-01-02|2100|54|53|1|2|3|4"),
                          QStringLiteral("1990-01-03|2100|0|5|5|9|-3|48"),
                          QStringLiteral("1990-01-04|2100|1|2|3|4|5|999999999")}));
}

// A field is stored only when it is a whole number as written: the 1 of "1.234" or the 7 of
// "7,5" is not in the file. Such a line is refused with its line and the field, as a line
// that lacks a number is.
void TestDrawingImporter::fieldsThatAreNotWholeNumbersAreRefused_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("decimal point") << QByteArray("1.234");
    QTest::newRow("decimal comma") << QByteArray("7,5");
    QTest::newRow("exponent") << QByteArray("1e3");
    QTest::newRow("word after a blank") << QByteArray("12 b");
    QTest::newRow("sign after") << QByteArray("12-");
    QTest::newRow("a fraction") << QByteArray("7.5");
    QTest::newRow("a fraction after a zero") << QByteArray("7.05");
    QTest::newRow("a point alone") << QByteArray("7.");
    QTest::newRow("a zero comma fraction") << QByteArray("7,0");
    QTest::newRow("three zeros, a thousands group") << QByteArray("1.000");
}

void TestDrawingImporter::fieldsThatAreNotWholeNumbersAreRefused()
{
    QFETCH(QByteArray, field);
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("drawings.db"))));
    QVERIFY(createSixNumberTable(db));
    const QByteArray refused = "01/03/1990;5;" + field + ";7;8;9;10";
    const ImportOutcome outcome =
        importInto(db, "01/02/1990; 1 ;+2;3;4;5;6\n" + refused + "\n", semicolonLines());
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.stored, qint64(1));
    QCOMPARE(outcome.issues.size(), 1);
    const ImportIssue &issue = outcome.issues.first();
    QCOMPARE(issue.kind, ImportIssue::Kind::NotWholeNumber);
    QCOMPARE(issue.lineMessage(), QStringLiteral("Input line #2: \"%1\" has number 2 that is not a whole number: \"%2\".")
                                      .arg(QString::fromLatin1(refused), QString::fromLatin1(field)));
    QCOMPARE(issue.stampedMessage(), QStringLiteral("Number 2 not a whole number: \"%2\" (input line #2: \"%1\")")
                                         .arg(QString::fromLatin1(refused), QString::fromLatin1(field)));
    QCOMPARE(rowsOf(db, QStringLiteral("select * from L000")),
             QStringList{QStringLiteral("1990-01-02|2100|1|2|3|4|5|6")});
}

// Spreadsheets and data frames write whole numbers with a zero fraction ("7.0"): such a field
// is the whole number. Three zeros are not read so, as they may group the thousands.
void TestDrawingImporter::aZeroFractionIsTheWholeNumber_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("stored");
    QTest::newRow("one zero") << QByteArray("7.0") << 7;
    QTest::newRow("two zeros, blanks around") << QByteArray(" 7.00 ") << 7;
    QTest::newRow("four zeros") << QByteArray("12.0000") << 12;
    QTest::newRow("a sign and leading zeros") << QByteArray("+007.0") << 7;
    QTest::newRow("zero") << QByteArray("0.0") << 0;
}

void TestDrawingImporter::aZeroFractionIsTheWholeNumber()
{
    QFETCH(QByteArray, field);
    QFETCH(int, stored);
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("drawings.db"))));
    QVERIFY(createSixNumberTable(db));
    const ImportOutcome outcome = importInto(db, "01/03/1990;5.0;" + field + ";7;8;9;10\n", semicolonLines());
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.issues.size(), 0);
    QCOMPARE(outcome.stored, qint64(1));
    QCOMPARE(rowsOf(db, QStringLiteral("select * from L000")),
             QStringList{QStringLiteral("1990-01-03|2100|5|%1|7|8|9|10").arg(stored)});
}

// An outcome keeps the first refused lines whole and counts the rest, so an import's memory
// does not grow with its file; the closing message still reads what every line lacked.
void TestDrawingImporter::refusedLinesAreCountedBeyondTheFirst()
{
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("drawings.db"))));
    QVERIFY(createSixNumberTable(db));
    QVERIFY(db.SQLExecute(QStringLiteral("insert into L000 values ('1990-01-01', '2100', 1, 2, 3, 4, 5, 6)")) &&
            db.Commit());
    QByteArray file = "01/01/1990,1,2,3,4,5,6\n";
    const int lines = 2500;
    for (int line = 1; line <= lines; ++line)
        file += QDate(1990, 1, 1).addDays(line).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + ",1,2,3,4,5\n";
    const ImportOutcome outcome = importInto(db, file);
    QCOMPARE(outcome.stored, qint64(0));
    QCOMPARE(outcome.alreadyStored(), qint64(1));
    QCOMPARE(outcome.refused(), qint64(lines));
    QCOMPARE(outcome.notStored(), qint64(lines + 1));
    QCOMPARE(outcome.issues.size(), ImportOutcome::KeptIssues);
    QCOMPARE(outcome.issues.first().kind, ImportIssue::Kind::AlreadyStored);
    QCOMPARE(outcome.issues.last().lineNumber, qint64(ImportOutcome::KeptIssues));
    QVERIFY2(ImportReport::nothingImportedMessage(outcome, sixOf49(), commaLines())
                 .startsWith(QStringLiteral("Nothing was imported: the lines of the file have 5 numbers, but "
                                            "\"Joe's Lotto\" draws 6.")),
             qPrintable(ImportReport::nothingImportedMessage(outcome, sixOf49(), commaLines())));
    QCOMPARE(ImportReport::tally(outcome),
             QStringLiteral("0 drawings were stored; 1 was already stored; 2,500 of 2,501 lines were not stored."));
}

// An import is a change of its own: work the caller has open on the connection is neither
// committed by its groups nor dropped by a refused row.
void TestDrawingImporter::callersWorkIsLeftOpen()
{
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("drawings.db"))));
    QVERIFY(createSixNumberTable(db));
    QVERIFY(db.SQLExecute(QStringLiteral("create table Other (x)")));
    QVERIFY(db.Commit());
    QVERIFY(db.SQLExecute(QStringLiteral("insert into Other values (1)")));
    QByteArray file;
    for (int line = 0; line < 2500; ++line) // two groups, the last line a date already stored
        file += QDate(1990, 1, 1).addDays(line % 2499).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() +
                ",1,2,3,4,5,6\n";
    const ImportOutcome outcome = importInto(db, file);
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QCOMPARE(outcome.stored, qint64(2499));
    QCOMPARE(outcome.alreadyStored(), qint64(1));
    QVERIFY(db.InTransaction());
    QVERIFY(db.Rollback());
    QCOMPARE(rowsOf(db, QStringLiteral(
                            "select (select count(*) from Other) || '|' || (select count(*) from L000)")),
             QStringList{QStringLiteral("0|0")});
}

// Only a real table of the program's form takes drawings: a DEFAULT, which would run at every
// drawing stored, or a view in the table's place refuses the import before anything is read.
void TestDrawingImporter::aTableNotOfItsFormTakesNoImport_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a default")
        << "create table L000 (DRAWDATE text primary key, DRAWTIME text, N1 integer, "
           "N2 integer, N3 integer, N4 integer, N5 integer, N6 integer default (abs(-6)))"
        << "its column N6 has the DEFAULT abs(-6); Optimize Database makes it again as the program does";
    QTest::newRow("a view") << "create view L000 as select 1"
                            << "it is a view, not a table";
    // A repeat would be stored as nothing and told as "already stored"; a date as a number
    // fails every drawing.
    QTest::newRow("a number that ignores a repeat")
        << "create table L000 (DRAWDATE text primary key, DRAWTIME text, N1 integer unique on conflict "
           "ignore, "
           "N2 integer, N3 integer, N4 integer, N5 integer, N6 integer)"
        << "it declares N1 UNIQUE; Optimize Database makes it again as the program does";
    QTest::newRow("a key of whole numbers") << "create table L000 (DRAWDATE integer primary key, DRAWTIME "
                                               "text, N1 integer, N2 integer, N3 integer, "
                                               "N4 integer, N5 integer, N6 integer)"
                                            << "SQLite reads its column DRAWDATE as of type \"INTEGER\" where the "
                                               "program's is TEXT";
    QTest::newRow("a temporary table in its place") << "create temp table L000 (DRAWDATE text primary key, "
                                                       "DRAWTIME text, N1 integer, N2 integer, N3 integer, "
                                                       "N4 integer, N5 integer, N6 integer)"
                                                    << "a temporary table of that name stands beside it";
}

void TestDrawingImporter::aTableNotOfItsFormTakesNoImport()
{
    QFETCH(QString, table);
    QFETCH(QString, problem);
    FixtureDatabase fx;
    QVERIFY(fx.addLottery(FixtureDatabase::Lottery(QStringLiteral("Joe's Lotto"), QStringLiteral("L000"))));
    QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table L000")) && fx.db().SQLExecute(table) &&
            fx.db().Commit());
    QString error;
    QVERIFY(!ImportTarget::load(fx.db(), QStringLiteral("Joe's Lotto"), &error));
    QCOMPARE(error, QStringLiteral(
                        "The drawings cannot be imported into \"Joe's Lotto\": its drawing table \"L000\" "
                        "is not one the program made (") +
                        problem + QStringLiteral(")."));
}

QTEST_GUILESS_MAIN(TestDrawingImporter)
#include "tst_drawingimporter.moc"
