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
        QCOMPARE(
            Schema::drawingTableStatement(QStringLiteral("L001"), 3),
            QStringLiteral("create table if not exists \"L001\" (DRAWDATE text primary key, DRAWTIME text, "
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
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
