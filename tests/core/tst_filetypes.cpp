/*
 * Pins down how the name of a file kind becomes a dialog filter, how a save filter is derived from
 * a suggested file name, and which paths a kind accepts. Each check is a table of rows feeding one
 * comparison, with no set-up or state shared between them.
 */
#include "core/FileTypes.h"

#include <QTest>

class TestFileTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filter_data();
    void filter();
    void saveFilter_data();
    void saveFilter();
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

void TestFileTypes::saveFilter_data()
{
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("suggestedName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the suggested name's extension") << "Suggestions"
                                                    << "Daily Lotto (2024-03-01, 1805).txt"
                                                    << "Suggestions (*.txt)";
    QTest::newRow("a backup") << "Database Backups"
                              << "QV-1234.sql"
                              << "Database Backups (*.sql)";
    // With no extension to go by, the filter falls back to *.txt instead of offering no pattern.
    QTest::newRow("no extension: text") << "Batches"
                                        << ""
                                        << "Batches (*.txt)";
    // The extension starts at the last dot: "v1.2 report.log" gives log, not "2 report.log".
    QTest::newRow("dots inside the name") << "Reports"
                                          << "v1.2 report.log"
                                          << "Reports (*.log)";
}

void TestFileTypes::saveFilter()
{
    QFETCH(QString, holds);
    QFETCH(QString, suggestedName);
    QFETCH(QString, expected);
    QCOMPARE(FileTypes::saveFilter(holds, suggestedName), expected);
}

// These files are not created, so the answer rests on the path text and not on what is on disk.
void TestFileTypes::accepts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("text takes .bat") << "text/plain" << "/x/run.bat" << true;
    // Kind names are case-sensitive but extensions are not, so CSV matches the listed csv.
    QTest::newRow("any letter case") << "text/plain" << "/x/DRAWS.CSV" << true;
    // One extension may belong to several kinds, so .dat alone cannot tell which kind a file is;
    // the caller has to name it.
    QTest::newRow("text and wheel share .dat (text)") << "text/plain" << "w.dat" << true;
    QTest::newRow("text and wheel share .dat (wheel)") << "wheel" << "w.dat" << true;
    QTest::newRow("wheel refuses .txt") << "wheel" << "w.txt" << false;
    QTest::newRow("no extension") << "text/plain" << "/x/README" << false;
    // An unknown kind has no extensions to match, so it refuses even .txt.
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
