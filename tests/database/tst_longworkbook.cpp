/*
 * Drives the SQL window by its buttons: a query fills the grid, the export saves it under a path
 * queued in the prompter, and the saved file is then checked against plain arithmetic on the row
 * numbers. Query and save both go on after the click, so the test waits for each to end before it
 * uses the result. What the file scan found then serves as the expected value for Calc.
 */
#include "core/GlobalModule.h"
#include "database/ui/frmSQL.h"
#include "support/CalcOpen.h"
#include "support/FindControl.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "support/WorkbookScan.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The SQL window's export of a result longer than a worksheet holds, as the user makes it:
// 1,100,000 rows fill a worksheet to its last row and go on in a second one with the header
// again. The file is read back whole, a piece at a time, and opened by LibreOffice Calc where
// it is installed.
class TestLongWorkbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    void resultPastOneWorksheetOpensWhole();
};

void TestLongWorkbook::resultPastOneWorksheetOpensWhole()
{
    TempEnvironment env;
    FixtureDatabase fx;
    QVERIFY(fx.isValid());
    ScopedPrompter prompter;
    GlobalModule::settings.ExcelRows = true;
    GlobalModule::settings.ExcelColumns = false; // one cell a row: the file stays as small as it can
    GlobalModule::settings.ExcelCol = 4;
    frmSQL window;
    window.show();
    // The query counts from 1 to 1,100,000 without any table, so the value in a row is also its
    // number, and a lost, doubled or swapped row shows in the scan.
    child<QComboBox>(window, QStringLiteral("comSQLStatement"))
        ->setEditText(QStringLiteral("select x from (with recursive c(x) as (select 1 union all select x + 1 "
                                     "from c where x < 1100000) select x from c)"));
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnExecute")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isRunning(), 120000);
    QTRY_COMPARE(child<QLabel>(window, QStringLiteral("labRecCount"))->text(),
                 QStringLiteral("1,100,000 records shown."));

    const QString path = env.root() + QStringLiteral("/long.xls");
    // The path is queued before the click, because the export asks the prompter for a file as part
    // of it.
    prompter->queueFile(path);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnExport")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isSaving(), 120000);
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral(
                                       "The SQL results have been saved as a Microsoft Excel spreadsheet.\n\n"
                                       "The rows fill 2 worksheets of at most 1,048,575 rows each.")});

    QString error;
    const QList<ScannedWorksheet> sheets = scanWorkbookFile(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(sheets.size(), 2);
    const QStringList header{QStringLiteral("x:S")};
    const auto numbers = [](qint64 row) { return QStringList{QStringLiteral("%1:N").arg(row)}; };
    const ScannedWorksheet &first = sheets.at(0);
    QCOMPARE(first.name, QStringLiteral("(Select lottery from this list)"));
    // The header takes one of the 1,048,575 rows, which leaves 1,048,574 for numbers; that is the
    // last number here and the next one opens the second worksheet.
    QCOMPARE(first.rows, 1048575);
    QCOMPARE(first.expandedRows, first.rows);
    QVERIFY(first.numberedInOrder);
    QCOMPARE(first.first, header);
    QCOMPARE(first.second, numbers(1));
    QCOMPARE(first.last, numbers(1048574));
    const ScannedWorksheet &second = sheets.at(1);
    // Excel allows 31 characters in a worksheet's name, and the first name has just that many. The
    // " (2)" therefore takes the place of its last four, "ist)".
    QCOMPARE(second.name, QStringLiteral("(Select lottery from this l (2)"));
    // The header and the remaining 51,426 numbers: 51,427 rows.
    QCOMPARE(second.rows, 1 + 1100000 - 1048574);
    QCOMPARE(second.expandedRows, second.rows);
    QVERIFY(second.numberedInOrder);
    QCOMPARE(second.first, header);
    QCOMPARE(second.second, numbers(1048575));
    QCOMPARE(second.last, numbers(1100000));

    // QSKIP leaves the function, so it stands after the checks that need no Calc.
    if (calcProgram().isEmpty())
        QSKIP("LibreOffice Calc is not installed: the file was read back, not opened by a spreadsheet "
              "program.");
    QTemporaryDir calcFolder;
    QString log;
    const QMap<QString, CalcWorksheet> opened = openWithCalc(path, calcFolder.path(), &log);
    QVERIFY2(opened.size() == 2, qPrintable(log));
    QCOMPARE(opened.value(first.name).lines, first.rows);
    QCOMPARE(opened.value(first.name).firstLine, QStringLiteral("x"));
    QCOMPARE(opened.value(second.name).lines, second.rows);
    QCOMPARE(opened.value(second.name).firstLine, QStringLiteral("x"));
}

QTEST_MAIN(TestLongWorkbook)
#include "tst_longworkbook.moc"
