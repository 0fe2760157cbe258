#include "core/FileTypes.h"

#include <QTest>

class TestFileTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filter_data();
    void filter();
    void accepts_data();
    void accepts();
};

void TestFileTypes::filter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // ".sql" is listed twice among the text extensions; a dialog offers it once.
    QTest::newRow("text/plain") << "text/plain"
                                << "text/plain (*.asc *.txt *.tab *.csv *.sql *.log *.xml *.html *.htm *.dat "
                                   "*.def *.bas *.bat)";
    QTest::newRow("wheel") << "wheel" << "wheel (*.dat)";
    QTest::newRow("database, capital I") << "SQLIteDB" << "SQLIteDB (*.rsd)";
    QTest::newRow("dbf") << "dbf" << "dbf (*.dbf)";
    QTest::newRow("Excel") << "Excel" << "Excel (*.xls)";
    QTest::newRow("names match exactly") << "SQLiteDB" << "";
    QTest::newRow("unknown") << "image/png" << "";
}

void TestFileTypes::filter()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(FileTypes::filter(name), expected);
}

void TestFileTypes::accepts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("text takes .bat") << "text/plain" << "/x/run.bat" << true;
    QTest::newRow("any letter case") << "text/plain" << "/x/DRAWS.CSV" << true;
    QTest::newRow("text and wheel share .dat (text)") << "text/plain" << "w.dat" << true;
    QTest::newRow("text and wheel share .dat (wheel)") << "wheel" << "w.dat" << true;
    QTest::newRow("wheel refuses .txt") << "wheel" << "w.txt" << false;
    QTest::newRow("no extension") << "text/plain" << "/x/README" << false;
    QTest::newRow("unknown kind") << "image/png" << "a.txt" << false;
}

void TestFileTypes::accepts()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QCOMPARE(FileTypes::accepts(name, path), accepted);
}

QTEST_GUILESS_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
