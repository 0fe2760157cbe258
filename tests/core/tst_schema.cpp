#include "core/Schema.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"

#include <QTest>

namespace {

// Returns one column of a query's result as texts, counted from 0. A failed select gives an empty
// list, the same as a select without rows. `index` must lie within the selected columns, since
// at() does not accept a position beyond the row.
QStringList column(Database &db, const QString &sql, int index)
{
    QStringList values;
    const auto rs = db.SQLSelect(sql);
    // The empty vector stands in when `rs` is null, so the loop simply does not run.
    for (const auto &row : rs ? rs->rows() : QVector<QVector<QVariant>>())
        values << row.at(index).toString();
    return values;
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Other code inserts LOTDEF rows by position and the backup writes the LOTTERIES
    // statement as it is, so the column order is part of the file format.
    void tablesHaveTheirColumnsInOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        // The expected names form one text joined by single spaces, so every broken literal ends
        // in a space before the next begins. Without it "DRAWTIME " and "MINPOOLNUMBER" would
        // merge into one name and the comparison would fail.
        QTest::newRow("LOTTERIES")
            << QStringLiteral("LOTTERIES")
            << QStringLiteral(
                   "LOTTERYTABLE LOTID LOTTERYNAME TABLETYPE LOTTERYTYPE VIRTUALMEMBER DRAWINGDAYS DRAWTIME "
                   "MINPOOLNUMBER MAXPOOLNUMBER MINBONUSPOOLNUMBER1 MAXBONUSPOOLNUMBER1 MINBONUSPOOLNUMBER2 "
                   "MAXBONUSPOOLNUMBER2 FIELDSIZE NUMBERSDRAWN NUMBERSPLAYED UPDATED PARAMETERS CHECKNUMBERS "
                   "URL ASSERTCALC NUDGE REJ FLAG1 FLAG2 FLAG3 FLAG4 FLAG5 FLAG6");
        // LOTDEF starts with LOTID and then LOTTERYTABLE, the reverse of LOTTERIES, and has STATE
        // where LOTTERIES has no such column. A list of values in one table's order therefore does
        // not fit the other.
        QTest::newRow("LOTDEF")
            << QStringLiteral("LOTDEF")
            << QStringLiteral(
                   "LOTID LOTTERYTABLE LOTTERYNAME LOTTERYTYPE DRAWINGDAYS DRAWTIME MINPOOLNUMBER "
                   "MAXPOOLNUMBER "
                   "MINBONUSPOOLNUMBER1 MAXBONUSPOOLNUMBER1 MINBONUSPOOLNUMBER2 MAXBONUSPOOLNUMBER2 "
                   "NUMBERSDRAWN NUMBERSPLAYED UPDATED STATE URL FIELDSIZE");
        // The comparison heeds letter case, so these names must stay in lower case as the table
        // declares them.
        QTest::newRow("wheels")
            << QStringLiteral("wheels")
            << QStringLiteral("wheelname wheeldesc numbersdrawn numbersperwheel numberoftickets numbersmatch "
                              "ifnumbersdrawn wheellocation");
    }
    void tablesHaveTheirColumnsInOrder()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        FixtureDatabase fx;
        QVERIFY(fx.isValid());
        QCOMPARE(column(fx.db(), QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'), 1)
                     .join(QLatin1Char(' ')),
                 columns);
    }

    void indicesAndAffinity()
    {
        FixtureDatabase fx;
        // Indices that SQLite makes by itself for a key or a UNIQUE constraint have a null sql and
        // are left out here. The order is by bytes, so upper case comes before lower case:
        // VIRTUALMEMBER stands before numberoftickets.
        QCOMPARE(
            column(fx.db(),
                   QStringLiteral("select name from sqlite_master where type = 'index' and sql is not null "
                                  "order by name"),
                   0),
            (QStringList{QStringLiteral("LOTID"), QStringLiteral("LOTNAME"), QStringLiteral("LOTTERYNAME"),
                         QStringLiteral("LOTTERYTYPE"), QStringLiteral("STATE"), QStringLiteral("TABLETYPE"),
                         QStringLiteral("VIRTUALMEMBER"), QStringLiteral("numberoftickets"),
                         QStringLiteral("numbersdrawn"), QStringLiteral("numbersmatch"),
                         QStringLiteral("numbersperwheel")}));
        QCOMPARE(Schema::lotteriesIndices().first(),
                 QStringLiteral("create unique index LOTID on LOTTERIES(\"LOTID\")"));
        // The leading zero shows the affinity of DRAWTIME: an integer column would turn '0930'
        // into 930, and the select further down would give "930integer" instead of "0930text".
        QVERIFY(fx.db().SQLExecute(QStringLiteral(
            "insert into LOTTERIES (LOTTERYTABLE, LOTID, DRAWTIME) values ('L000', 'L000', '0930')")));
        // LOTTERYTABLE differs from the row before and only LOTID repeats, so it is the unique
        // index LOTID that must refuse this insert.
        QVERIFY(!fx.db().SQLExecute(
            QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID) values ('L001', 'L000')")));
        // A text that looks like a number stays the text it was.
        QCOMPARE(column(fx.db(), QStringLiteral("select DRAWTIME || typeof(DRAWTIME) from LOTTERIES"), 0),
                 QStringList{QStringLiteral("0930text")});
        QVERIFY(fx.db().Rollback()); // the test's own row
    }

    void drawingTable()
    {
        // The count becomes the columns N1 to N3, numbered from 1. The qualifier main. keeps the
        // statement to the main database, even where a temporary or attached one has a table of
        // the same name.
        QCOMPARE(Schema::drawingTableStatement(QStringLiteral("L001"), 3),
                 QStringLiteral(
                     "create table if not exists main.\"L001\" (DRAWDATE text primary key, DRAWTIME text, "
                     "N1 integer, N2 integer, N3 integer)"));
        // A name that is not a plain word, or a count of 0, yields an empty statement rather than
        // an error, so a caller has to test for emptiness before running it.
        QVERIFY(Schema::drawingTableStatement(QStringLiteral("L001; drop table LOTTERIES"), 3).isEmpty());
        QVERIFY(Schema::drawingTableStatement(QStringLiteral("L001"), 0).isEmpty());

        FixtureDatabase fx;
        // createDrawingTable leaves its work in the open transaction. SQLite rolls back a CREATE
        // TABLE like any other change, which is why the table is gone after the Rollback and can
        // be created again below.
        QVERIFY(Schema::createDrawingTable(fx.db(), QStringLiteral("L001"), 3));
        QVERIFY(fx.db().Rollback()); // the caller commits the table with its lottery row
        QVERIFY(column(fx.db(), QStringLiteral("select name from sqlite_master where name = 'L001'"), 0)
                    .isEmpty());
        QVERIFY(Schema::createDrawingTable(fx.db(), QStringLiteral("L001"), 3));
        QVERIFY(fx.db().Commit());
        QCOMPARE(column(fx.db(), QStringLiteral("PRAGMA table_info(L001)"), 1).join(QLatin1Char(' ')),
                 QStringLiteral("DRAWDATE DRAWTIME N1 N2 N3"));
        // The space makes the name unfit, and here the refusal arrives as false.
        QVERIFY(!Schema::createDrawingTable(fx.db(), QStringLiteral("L 001"), 3));
    }

    // A table the program made is its drawing table however the program wrote its statement,
    // now or before, and whatever name it went by first.
    void theProgramsOwnFormPasses_data()
    {
        // The statements of a row run in order and must end with a table named L001 that has three
        // numbers.
        QTest::addColumn<QStringList>("statements");
        // Taken from Schema itself, so this row follows any change to the statements the program
        // writes.
        QTest::newRow("made by the program")
            << QStringList{Schema::drawingTableStatement(QStringLiteral("L001"), 3),
                           Schema::drawingTimeIndexStatement(QStringLiteral("L001"))};
        // SQLite keeps neither "if not exists" nor the database qualifier in sqlite_master, so
        // this statement and the one with main. leave the same stored text.
        QTest::newRow("as earlier versions wrote it")
            << QStringList{QStringLiteral("create table if not exists \"L001\" (DRAWDATE text primary key, "
                                          "DRAWTIME text, N1 integer, N2 integer, N3 integer)"),
                           QStringLiteral("create index \"L001_DRAWTIME\" on \"L001\"(DRAWTIME)")};
        // Lower-case column names, an unquoted table name and backquotes around it in the index
        // all pass. The spacing and the case of the types still match the program's, unlike the
        // refused row "a hand's spacing and letter case".
        QTest::newRow("as a backup's line writes it, its index in other words")
            << QStringList{QStringLiteral("create table L001 (drawdate text primary key, drawtime text, N1 "
                                          "integer, N2 integer, N3 integer)"),
                           QStringLiteral("CREATE INDEX L001_drawtime ON `L001` ( drawtime )")};
        // On a rename SQLite rewrites the name in the stored text, and an added column is appended
        // to it, so the result reads like a table made with N3 from the start. There is no
        // drawing-time index here: lacking it is not a problem.
        QTest::newRow("renamed, and a column added")
            << QStringList{QStringLiteral("create table X (DRAWDATE text primary key, DRAWTIME text, N1 integer, "
                                          "N2 integer)"),
                           QStringLiteral("alter table X rename to L001"),
                           QStringLiteral("alter table L001 add column N3 integer")};
    }
    void theProgramsOwnFormPasses()
    {
        QFETCH(QStringList, statements);
        FixtureDatabase fx;
        for (const QString &statement : std::as_const(statements))
            QVERIFY2(fx.db().SQLExecute(statement), qPrintable(fx.db().ErrorMessage()));
        QVERIFY(fx.db().Commit());
        // An empty text means no problem. The count may be left out, as in the next check, when
        // the caller does not know how many numbers to expect.
        QCOMPARE(Schema::DrawingTableProblem(fx.db(), QStringLiteral("L001"), 3), QString());
        QCOMPARE(Schema::DrawingTableProblem(fx.db(), QStringLiteral("L001")), QString());
        QString problem;
        QCOMPARE(Schema::QuotedToWrite(fx.db(), QStringLiteral("L001"), &problem),
                 QStringLiteral("main.\"L001\""));
        // Creating over a table that exists succeeds only because its form is the program's;
        // formsAsSQLiteReadsThem holds the opposite case.
        QVERIFY(Schema::createDrawingTable(fx.db(), QStringLiteral("L001"), 3)); // a new lottery takes it
        fx.db().Rollback();
        // The same table that passes for 3 numbers is refused for 4, so the count is part of the
        // form.
        QVERIFY(Schema::DrawingTableProblem(fx.db(), QStringLiteral("L001"), 4)
                    .contains(u"where a drawing table of 4"));
    }

    // A table is compared as SQLite reads it, never by the text of its CREATE: a reader takes the
    // rows of a real table of the program's columns, types and key, whatever stands beside them;
    // a writer, and a new lottery taking a table that is there, only the program's exact form
    // (anything else of the name fails the creation and stays as it was). A refusal names what
    // removes the difference, never a command that removes the lottery.
    void formsAsSQLiteReadsThem_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("readProblem"); // empty: its rows are read
        QTest::addColumn<QString>("writeProblem");
        // %1 takes the number columns, so a row can alter them while the key and the drawing time
        // stay as the program writes them.
        const QString table =
            QStringLiteral("create table L001 (DRAWDATE text primary key, DRAWTIME text, %1)");
        const QString numbers = QStringLiteral("N1 integer, N2 integer, N3 integer");
        // Adds the remedy for differences that lie in the table itself. An extra index or trigger
        // can be dropped alone, so those rows name a drop statement instead.
        const auto remade = [](const char *problem) {
            return QString::fromUtf8(problem) + QStringLiteral("; Optimize Database makes it again as the program does");
        };
        QTest::newRow("a plain index") << table.arg(numbers) + QStringLiteral(";create index L001_N1 on L001 (N1)")
                                       << ""
                                       << "its index L001_N1 is not one the program makes; the statement drop "
                                          "index \"L001_N1\" in the SQL Interface removes it";
        // The index bears the name the program uses, but UNIQUE would refuse a second row with the
        // same DRAWTIME. A matching name is thus not enough.
        QTest::newRow("a unique drawing time")
            << table.arg(numbers) + QStringLiteral(";create unique index L001_DRAWTIME on L001 (DRAWTIME)") << ""
            << "its index L001_DRAWTIME is not one the program makes; the statement drop index "
               "\"L001_DRAWTIME\" in the SQL Interface removes it";
        // Again the program's name, now over an expression instead of the column itself.
        QTest::newRow("a drawing-time index on an expression")
            << table.arg(numbers) + QStringLiteral(";create index L001_DRAWTIME on L001 (DRAWTIME || '')") << ""
            << "its index L001_DRAWTIME is not one the program makes; the statement drop index "
               "\"L001_DRAWTIME\" in the SQL Interface removes it";
        // The trigger's name holds a quote: T"1. The message shows it plainly first, then doubled
        // as "T""1" inside the drop statement, so that statement can be run as it stands.
        QTest::newRow("a trigger")
            << table.arg(numbers) + QStringLiteral(";create trigger \"T\"\"1\" after insert on L001 begin select "
                                                   "1; end")
            << ""
            << "it has the trigger T\"1, which the program does not make; the statement drop trigger "
               "\"T\"\"1\" in the SQL Interface removes it";
        QTest::newRow("a constraint on a number") << table.arg(QStringLiteral("N1 integer, N2 integer not null, N3 integer"))
                                                  << "" << remade("its column N2 is declared NOT NULL");
        // The message gives the expression without the outer parentheses of the declaration:
        // (abs(-2)) becomes abs(-2).
        QTest::newRow("a default") << table.arg(QStringLiteral("N1 integer, N2 integer default (abs(-2)), N3 integer"))
                                   << "" << remade("its column N2 has the DEFAULT abs(-2)");
        QTest::newRow("a descending key") << "create table L001 (DRAWDATE text primary key desc, DRAWTIME "
                                             "text, N1 integer, N2 integer, N3 integer)"
                                          << "" << remade("its key DRAWDATE is kept in descending order");
        QTest::newRow("a key of another collation")
            << "create table L001 (DRAWDATE text collate nocase primary key, DRAWTIME text, N1 integer, N2 "
               "integer, N3 integer)"
            << "" << remade("its key DRAWDATE compares by NOCASE where the program's compares by BINARY");
        // With this rule SQLite would silently skip a drawing whose N1 is already in the table, so
        // a writer could lose rows without an error.
        QTest::newRow("a unique number") << table.arg(QStringLiteral("N1 integer unique on conflict ignore, N2 "
                                                                      "integer, N3 integer"))
                                         << "" << remade("it declares N1 UNIQUE");
        QTest::newRow("a foreign key") << table.arg(QStringLiteral("N1 integer references L001(DRAWDATE), N2 "
                                                                    "integer, N3 integer"))
                                       << "" << remade("its column N1 refers to another table (a foreign key)");
        QTest::newRow("strict") << table.arg(numbers) + QStringLiteral(" strict") << ""
                                << remade("it is a STRICT table");
        QTest::newRow("without rowid") << table.arg(numbers) + QStringLiteral(" without rowid") << ""
                                       << remade("it is a table WITHOUT ROWID");
        // What no pragma shows is seen in the text SQLite keeps, byte for byte.
        const auto kept = [&remade](const char *found, const char *written) {
            // Both texts go into one arg() call, so a %1 inside the first would not be replaced by
            // the second. The temporary byte array lives until the whole expression ends, long
            // enough for remade to read the pointer.
            return remade(QStringLiteral("SQLite keeps its definition as \"%1\" where the program writes \"%2\"")
                              .arg(QString::fromUtf8(found), QString::fromUtf8(written))
                              .toUtf8()
                              .constData());
        };
        // The excerpts begin at the column where the two texts part and hold at most 48
        // characters, with "…" wherever something is cut off. Here they part after "N2 integer",
        // and both reach the closing parenthesis, so no mark follows.
        QTest::newRow("a CHECK") << table.arg(QStringLiteral("N1 integer, N2 integer check (N2 > 0), N3 integer"))
                                 << ""
                                 << kept("…N2 integer check (N2 > 0), N3 integer)", "…N2 integer, N3 integer)");
        QTest::newRow("a conflict rule on the key")
            << "create table L001 (DRAWDATE text primary key on conflict replace, DRAWTIME text, N1 integer, N2 "
               "integer, N3 integer)"
            << ""
            << kept("…DRAWDATE text primary key on conflict replace, D…",
                    "…DRAWDATE text primary key, DRAWTIME text, N1 int…");
        QTest::newRow("a collation of a number")
            << table.arg(QStringLiteral("N1 integer collate nocase, N2 integer, N3 integer")) << ""
            << kept("…N1 integer collate nocase, N2 integer, N3 intege…", "…N1 integer, N2 integer, N3 integer)");
        // The columns and the key are the same to SQLite, yet the stored text differs, so readers
        // accept the table and writers do not.
        QTest::newRow("the key as a constraint of the table")
            << "create table L001 (DRAWDATE text, DRAWTIME text, N1 integer, N2 integer, N3 integer, primary "
               "key (DRAWDATE))"
            << ""
            << kept("…DRAWDATE text, DRAWTIME text, N1 integer, N2 int…",
                    "…DRAWDATE text primary key, DRAWTIME text, N1 int…");
        // SQLite itself writes the leading CREATE TABLE and keeps the rest as typed. The expected
        // form repeats the name as it was given, [l001], so the name's brackets and case are not
        // the difference; the missing space before the parenthesis comes first.
        QTest::newRow("a hand's spacing and letter case")
            << "CREATE TABLE [l001](\n  drawdate TEXT PRIMARY KEY ,\n  DRAWTIME Text,N1 INTEGER,N2   integer, N3 "
               "integer\n)"
            << ""
            << kept("CREATE TABLE [l001](\n  drawdate TEXT PRIMARY KEY…",
                    "CREATE TABLE [l001] (DRAWDATE text primary key, …");
        QTest::newRow("a comment") << "create table L001 /* x */ (DRAWDATE text primary key, DRAWTIME text, N1 "
                                      "integer, N2 integer, N3 integer)"
                                   << ""
                                   << kept("CREATE TABLE L001 /* x */ (DRAWDATE text primary…",
                                           "CREATE TABLE L001 (DRAWDATE text primary key, DR…");
        // What SQLite reads of the columns themselves decides for the readers too.
        QTest::newRow("a table as a select")
            << "create table L001 as select '' as DRAWDATE, '' as DRAWTIME, 1 as N1, 2 as N2, 3 as N3"
            << "SQLite reads its column DRAWDATE as of type \"\" where the program's is TEXT"
            << "SQLite reads its column DRAWDATE as of type \"\" where the program's is TEXT";
        QTest::newRow("a computed number")
            << table.arg(QStringLiteral("N1 integer, N2 integer, N3 integer as (N1 + N2) stored"))
            << "its column N3 is computed from an expression" << "its column N3 is computed from an expression";
        // With both columns in the key, one DRAWDATE could appear in several rows, which the
        // program's key rules out.
        QTest::newRow("a key of two columns")
            << "create table L001 (DRAWDATE text, DRAWTIME text, N1 integer, N2 integer, N3 integer, primary "
               "key (DRAWDATE, DRAWTIME))"
            << "its column DRAWTIME is part of its key" << "its column DRAWTIME is part of its key";
        // This row needs an SQLite built with FTS5; without it the statement itself fails.
        QTest::newRow("a virtual table")
            << "create virtual table L001 using fts5(DRAWDATE, DRAWTIME, N1, N2, N3)"
            << "it is a virtual table" << "it is a virtual table";
        // A character SQLite does not take for white space makes "text" and "primary key" one type
        // and leaves the table without a key, where a normalised text would look the program's.
        for (const char16_t space : {u'\u00A0', u'\u0085', u'\u1680', u'\u2000', u'\u2005', u'\u200A', u'\u2028',
                                     u'\u2029', u'\u202F', u'\u205F', u'\u3000'}) {
            // SQLite counts characters beyond ASCII as part of a word, so "text", U+00A0 and
            // "primary" make a single word, and "key" follows as a second word of the type's name.
            const QString type = QStringLiteral("text") + QChar(space) + QStringLiteral("primary key");
            const QString refused =
                QStringLiteral("SQLite reads its column DRAWDATE as of type \"%1\" where the program's is TEXT")
                    .arg(type);
            // The arguments are formatted as by printf, so the first row is named "U+00A0 between
            // the type and the key".
            QTest::addRow("U+%04X between the type and the key", unsigned(space))
                << QStringLiteral("create table L001 (DRAWDATE %1, DRAWTIME text, %2)").arg(type, numbers)
                << refused << refused;
        }
    }
    void formsAsSQLiteReadsThem()
    {
        QFETCH(QString, statement);
        QFETCH(QString, readProblem);
        QFETCH(QString, writeProblem);
        FixtureDatabase fx;
        // Some rows hold two statements separated by a semicolon, hence the script call rather
        // than SQLExecute.
        QVERIFY2(fx.db().SQLExecuteScript(statement), qPrintable(fx.db().ErrorMessage()));
        // Without this commit the Rollback near the end would remove the table under test along
        // with whatever createDrawingTable did.
        QVERIFY(fx.db().Commit());
        QCOMPARE(Schema::DrawingTableReadProblem(fx.db(), QStringLiteral("L001"), 3), readProblem);
        QCOMPARE(Schema::DrawingTableProblem(fx.db(), QStringLiteral("L001"), 3), writeProblem);
        QString problem;
        // The name to read comes back empty exactly when there is a reason not to read. Writing is
        // refused for every row, since none has an empty writeProblem.
        QCOMPARE(Schema::QuotedToRead(fx.db(), QStringLiteral("L001"), &problem).isEmpty(), !readProblem.isEmpty());
        QVERIFY(Schema::QuotedToWrite(fx.db(), QStringLiteral("L001"), &problem).isEmpty());
        // `problem` served the read call too, so this must follow QuotedToWrite, whose reason is
        // the one expected here.
        QCOMPARE(problem, writeProblem);
        // tbl_name also matches the indices and triggers that belong to a table, so their
        // definitions are compared as well.
        const QStringList before =
            column(fx.db(), QStringLiteral("select sql from sqlite_master where tbl_name = 'L001'"), 0);
        QVERIFY(!Schema::createDrawingTable(fx.db(), QStringLiteral("L001"), 3));
        QVERIFY2(fx.db().ErrorMessage().contains(u"already exists"), qPrintable(fx.db().ErrorMessage()));
        fx.db().Rollback();
        QCOMPARE(column(fx.db(), QStringLiteral("select sql from sqlite_master where tbl_name = 'L001'"), 0),
                 before);
    }
};

// Runs with a QCoreApplication, as nothing here needs a window or a display.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
