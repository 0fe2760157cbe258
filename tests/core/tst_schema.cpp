#include "core/Schema.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"

#include <QTest>

namespace {

QStringList column(Database &db, const QString &sql, int index)
{
    QStringList values;
    const auto rs = db.SQLSelect(sql);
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
        QTest::newRow("LOTTERIES")
            << QStringLiteral("LOTTERIES")
            << QStringLiteral(
                   "LOTTERYTABLE LOTID LOTTERYNAME TABLETYPE LOTTERYTYPE VIRTUALMEMBER DRAWINGDAYS DRAWTIME "
                   "MINPOOLNUMBER MAXPOOLNUMBER MINBONUSPOOLNUMBER1 MAXBONUSPOOLNUMBER1 MINBONUSPOOLNUMBER2 "
                   "MAXBONUSPOOLNUMBER2 FIELDSIZE NUMBERSDRAWN NUMBERSPLAYED UPDATED PARAMETERS CHECKNUMBERS "
                   "URL ASSERTCALC NUDGE REJ FLAG1 FLAG2 FLAG3 FLAG4 FLAG5 FLAG6");
        QTest::newRow("LOTDEF")
            << QStringLiteral("LOTDEF")
            << QStringLiteral(
                   "LOTID LOTTERYTABLE LOTTERYNAME LOTTERYTYPE DRAWINGDAYS DRAWTIME MINPOOLNUMBER "
                   "MAXPOOLNUMBER "
                   "MINBONUSPOOLNUMBER1 MAXBONUSPOOLNUMBER1 MINBONUSPOOLNUMBER2 MAXBONUSPOOLNUMBER2 "
                   "NUMBERSDRAWN NUMBERSPLAYED UPDATED STATE URL FIELDSIZE");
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
        QVERIFY(fx.db().SQLExecute(QStringLiteral(
            "insert into LOTTERIES (LOTTERYTABLE, LOTID, DRAWTIME) values ('L000', 'L000', '0930')")));
        QVERIFY(!fx.db().SQLExecute(
            QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID) values ('L001', 'L000')")));
        // A text that looks like a number stays the text it was.
        QCOMPARE(column(fx.db(), QStringLiteral("select DRAWTIME || typeof(DRAWTIME) from LOTTERIES"), 0),
                 QStringList{QStringLiteral("0930text")});
        QVERIFY(fx.db().Rollback()); // the test's own row
    }

    void drawingTable()
    {
        QCOMPARE(Schema::drawingTableStatement(QStringLiteral("L001"), 3),
                 QStringLiteral(
                     "create table if not exists main.\"L001\" (DRAWDATE text primary key, DRAWTIME text, "
                     "N1 integer, N2 integer, N3 integer)"));
        QVERIFY(Schema::drawingTableStatement(QStringLiteral("L001; drop table LOTTERIES"), 3).isEmpty());
        QVERIFY(Schema::drawingTableStatement(QStringLiteral("L001"), 0).isEmpty());

        FixtureDatabase fx;
        QVERIFY(Schema::createDrawingTable(fx.db(), QStringLiteral("L001"), 3));
        QVERIFY(fx.db().Rollback()); // the caller commits the table with its lottery row
        QVERIFY(column(fx.db(), QStringLiteral("select name from sqlite_master where name = 'L001'"), 0)
                    .isEmpty());
        QVERIFY(Schema::createDrawingTable(fx.db(), QStringLiteral("L001"), 3));
        QVERIFY(fx.db().Commit());
        QCOMPARE(column(fx.db(), QStringLiteral("PRAGMA table_info(L001)"), 1).join(QLatin1Char(' ')),
                 QStringLiteral("DRAWDATE DRAWTIME N1 N2 N3"));
        QVERIFY(!Schema::createDrawingTable(fx.db(), QStringLiteral("L 001"), 3));
    }

    // A table the program made is its drawing table however its statement was written down
    // (the program's own words then and now, a hand's spacing and letter case).
    void theProgramsOwnFormPasses_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("made by the program")
            << QStringList{Schema::drawingTableStatement(QStringLiteral("L001"), 3),
                           Schema::drawingTimeIndexStatement(QStringLiteral("L001"))};
        QTest::newRow("as earlier versions wrote it")
            << QStringList{QStringLiteral("create table if not exists \"L001\" (DRAWDATE text primary key, "
                                          "DRAWTIME text, N1 integer, N2 integer, N3 integer)"),
                           QStringLiteral("create index \"L001_DRAWTIME\" on \"L001\"(DRAWTIME)")};
        QTest::newRow("letter case and spacing") << QStringList{
            QStringLiteral("CREATE TABLE [l001](\n  drawdate TEXT PRIMARY KEY ,\n  DRAWTIME Text,"
                           "N1 INTEGER,N2   integer, N3 integer\n)"),
            QStringLiteral("CREATE INDEX L001_drawtime ON `L001` ( drawtime )")};
    }
    void theProgramsOwnFormPasses()
    {
        QFETCH(QStringList, statements);
        FixtureDatabase fx;
        for (const QString &statement : std::as_const(statements))
            QVERIFY2(fx.db().SQLExecute(statement), qPrintable(fx.db().ErrorMessage()));
        QVERIFY(fx.db().Commit());
        QCOMPARE(Schema::DrawingTableProblem(fx.db(), QStringLiteral("L001"), 3), QString());
        QCOMPARE(Schema::DrawingTableProblem(fx.db(), QStringLiteral("L001")), QString());
        QString problem;
        QCOMPARE(Schema::QuotedForReading(fx.db(), QStringLiteral("L001"), &problem),
                 QStringLiteral("main.\"L001\""));
        QVERIFY(Schema::createDrawingTable(fx.db(), QStringLiteral("L001"), 3)); // a new lottery takes it
        fx.db().Rollback();
        QVERIFY(Schema::DrawingTableProblem(fx.db(), QStringLiteral("L001"), 4)
                    .contains(u"where a drawing table of 4"));
    }

    // A new lottery takes a table already there only when it is exactly of the program's form:
    // anything else of the name fails its creation and stays as it was.
    void aTableOfAnotherFormIsNotTaken_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("problem");
        const QString table =
            QStringLiteral("create table L001 (DRAWDATE text primary key, DRAWTIME text, %1)");
        QTest::newRow("a plain index") << table.arg(QStringLiteral("N1 integer, N2 integer, N3 integer")) +
                                              QStringLiteral(";create index L001_N1 on L001 (N1)")
                                       << "its index L001_N1 is not one the program makes";
        QTest::newRow("a unique drawing time")
            << table.arg(QStringLiteral("N1 integer, N2 integer, N3 integer")) +
                   QStringLiteral(";create unique index L001_DRAWTIME on L001 (DRAWTIME)")
            << "its index L001_DRAWTIME is not one the program makes";
        QTest::newRow("a constraint on a number")
            << table.arg(QStringLiteral("N1 integer, N2 integer not null, N3 integer"))
            << "it declares \"N2 integer not null\" where the program declares "
               "\"N2 integer\"";
        QTest::newRow("a descending key") << "create table L001 (DRAWDATE text primary key desc, DRAWTIME "
                                             "text, N1 integer, N2 integer, N3 integer)"
                                          << "it declares \"DRAWDATE text primary key desc\" where the "
                                             "program declares \"DRAWDATE text primary "
                                             "key\"";
        QTest::newRow("strict")
            << table.arg(QStringLiteral("N1 integer, N2 integer, N3 integer")) + QStringLiteral(" strict")
            << "its definition ends in \"strict\" where the program's ends with its columns";
        QTest::newRow("a comment")
            << "create table L001 /* x */ (DRAWDATE text primary key, DRAWTIME text, N1 "
               "integer, N2 integer, N3 integer)"
            << "its definition does not begin as the program's does";
        QTest::newRow("a table as a select")
            << "create table L001 as select '' as DRAWDATE, '' as DRAWTIME, 1 as N1, 2 as N2, 3 as N3"
            << "it declares \"DRAWDATE\" where the program declares \"DRAWDATE text primary key\"";
        QTest::newRow("a virtual table")
            << "create virtual table L001 using fts5(DRAWDATE, DRAWTIME, N1, N2, N3)"
            << "it is a virtual table";
    }
    void aTableOfAnotherFormIsNotTaken()
    {
        QFETCH(QString, statement);
        QFETCH(QString, problem);
        FixtureDatabase fx;
        QVERIFY2(fx.db().SQLExecuteScript(statement), qPrintable(fx.db().ErrorMessage()));
        QVERIFY(fx.db().Commit());
        QCOMPARE(Schema::DrawingTableProblem(fx.db(), QStringLiteral("L001"), 3), problem);
        const QStringList before =
            column(fx.db(), QStringLiteral("select sql from sqlite_master where tbl_name = 'L001'"), 0);
        QVERIFY(!Schema::createDrawingTable(fx.db(), QStringLiteral("L001"), 3));
        QVERIFY2(fx.db().ErrorMessage().contains(u"already exists"), qPrintable(fx.db().ErrorMessage()));
        fx.db().Rollback();
        QCOMPARE(column(fx.db(), QStringLiteral("select sql from sqlite_master where tbl_name = 'L001'"), 0),
                 before);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
