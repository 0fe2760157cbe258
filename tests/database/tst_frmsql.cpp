/*
 * Drives the frmSQL window through its own buttons and boxes against a small fixture database, and
 * reads the outcome from the list, the record count label, the statement history and the scripted
 * prompter. Each test gets a fresh environment, database, prompter and window. Statements, saves
 * and exports may go on after the click that starts them, so the tests wait for isRunning() or
 * isSaving() to become false before they look at results. What a statement wrote is checked
 * through a second connection, and written files are read back from disk. One test skips the
 * window and calls SqlQueryJob directly, to set its memory limit.
 */
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/LotteryLists.h"
#include "core/ui/HelpKey.h"
#include "core/ui/MainWindowHooks.h"
#include "database/SqlQueryJob.h"
#include "database/SqlResultChunk.h"
#include "database/ui/frmSQL.h"
#include "platform/Database.h"
#include "platform/Worker.h"
#include "support/FakeMainWindow.h"
#include "support/FindControl.h"
#include "support/FixtureDatabase.h"
#include "support/HeldCommit.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "support/WrittenWorkbook.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The SQL Interface window driven as the user does: type a statement, press Execute, read the
// list; choose a lottery; sort; save, copy and export the result; stop a long statement.
class TestFrmSQL : public QObject
{
    Q_OBJECT

private:
    // The declaration order is also the order of creation in init(): the window comes last because
    // it works with the other three.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<FixtureDatabase> m_fx;
    std::unique_ptr<ScopedPrompter> m_prompter;
    std::unique_ptr<frmSQL> m_window;

    // The first star goes through the unique_ptr, the second through ScopedPrompter to the
    // ScriptedPrompter it holds. Usable only between init() and cleanup().
    ScriptedPrompter &prompter() { return **m_prompter; }
    QTableView *list() { return child<QTableView>(*m_window, QStringLiteral("listTable")); }
    QComboBox *statementBox() { return child<QComboBox>(*m_window, QStringLiteral("comSQLStatement")); }
    QString recordCount() { return child<QLabel>(*m_window, QStringLiteral("labRecCount"))->text(); }
    // Looks at the Save button alone and takes it as the sign for the output buttons as a group.
    bool outputEnabled() { return child<QPushButton>(*m_window, QStringLiteral("btnSave"))->isEnabled(); }

    // Types `statement` and presses Execute, then waits for the statement to end.
    void execute(const QString &statement)
    {
        statementBox()->setEditText(statement);
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnExecute")), Qt::LeftButton);
        // The statement may still be running when the click returns. The long limit leaves room
        // for the queries that give hundreds of thousands of rows, and the events processed
        // afterwards deliver whatever is still queued for the window once the run has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isRunning(), 60000);
        QCoreApplication::processEvents();
    }
    QStringList shownRows()
    {
        // Reads the model the view shows, so the rows come in the order of the current sort. Each
        // row becomes one string, such as "7|14" for two cells, which lets a whole result be
        // compared as a string list.
        QStringList rows;
        const QAbstractItemModel *model = list()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows << cells.join(u'|');
        }
        return rows;
    }
    QStringList headings()
    {
        QStringList names;
        for (int c = 0; c < list()->model()->columnCount(); ++c)
            names << list()->model()->headerData(c, Qt::Horizontal).toString();
        return names;
    }
    QStringList history()
    {
        // The items come in the order of the box, where new statements are added at the end; tests
        // that look up a fixed index rely on this.
        QStringList items;
        for (int i = 0; i < statementBox()->count(); ++i)
            items << statementBox()->itemText(i);
        return items;
    }

private Q_SLOTS:
    // Expected texts such as "300,000 records shown." depend on the English digit grouping, so the
    // locale is set once before any window is made.
    void initTestCase() { useEnglishLocale(); }
    void init()
    {
        // One lottery with two drawings is the base of the counts in the tests below. The numbers
        // are not in ascending order, so a test can tell that they are shown as drawn, and N1 = 4
        // matches the second drawing only.
        m_env = std::make_unique<TempEnvironment>();
        m_fx = std::make_unique<FixtureDatabase>();
        FixtureDatabase::Lottery l;
        l.name = QStringLiteral("Joe's Pick 3");
        l.table = QStringLiteral("L001");
        l.numbersDrawn = 3;
        QVERIFY(m_fx->addLottery(l));
        QVERIFY(m_fx->addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-22"), QStringLiteral("0900"),
                                 {31, 2, 15}));
        QVERIFY(m_fx->addDrawing(QStringLiteral("L001"), QStringLiteral("2015-07-25"), QStringLiteral("0900"),
                                 {4, 17, 9}));
        m_prompter = std::make_unique<ScopedPrompter>();
        m_window = std::make_unique<frmSQL>();
        m_window->show();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), so the window is gone before the prompter,
        // database and environment it works with.
        m_window.reset();
        m_prompter.reset();
        m_fx.reset();
        m_env.reset();
    }

    void opensReadyForTheFirstStatement()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("SQL Interface"));
        QCOMPARE(m_window->size(), QSize(640, 440));
        QCOMPARE(statementBox()->currentText(), QStringLiteral("select * from lotteries"));
        // The list has its nine headings before any statement has run, which is why the count
        // label and the disabled Save button are checked as well.
        QCOMPARE(headings().size(), 9);
        QCOMPARE(recordCount(), QStringLiteral("0 records shown."));
        QVERIFY(!outputEnabled());
        QVERIFY(!child<QLabel>(*m_window, QStringLiteral("labTableName"))->isVisible());
    }

    // Leading blanks do not hide a query and stay in the history; letter case adds no entry.
    void queriesAndTheirHistory()
    {
        // The box already holds this statement without the blanks. The version with blanks counts
        // as a different text and becomes a second entry, while the upper case one matches the
        // first entry and adds none.
        execute(QStringLiteral("  select * from lotteries"));
        QCOMPARE(shownRows().size(), 1);
        QCOMPARE(headings().constFirst(), QStringLiteral("LOTTERYTABLE"));
        QCOMPARE(recordCount(), QStringLiteral("1 record shown."));
        QVERIFY(outputEnabled());
        execute(QStringLiteral("SELECT * FROM LOTTERIES"));
        QCOMPARE(history(), (QStringList{QStringLiteral("select * from lotteries"),
                                         QStringLiteral("  select * from lotteries")}));
        QVERIFY(prompter().messages().isEmpty());
    }

    // Whatever its first word, a statement that gives rows lists them, and what it wrote is
    // committed.
    void statementsThatGiveRowsListThem_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("with") << QStringLiteral("WITH x(a) AS (SELECT 7) SELECT a, a * 2 FROM x")
                              << QStringList{QStringLiteral("7|14")};
        QTest::newRow("with, on a new line") << QStringLiteral("\n  with x as (select 1 as a) select * from x")
                                             << QStringList{QStringLiteral("1")};
        QTest::newRow("values") << QStringLiteral("VALUES (1, 'one'), (2, 'two')")
                                << QStringList{QStringLiteral("1|one"), QStringLiteral("2|two")};
        QTest::newRow("pragma that answers") << QStringLiteral("PRAGMA user_version")
                                             << QStringList{QStringLiteral("0")};
        // This row both writes and answers: it deletes the drawing 4, 17, 9 and gives back its N2,
        // which is 17. It is the one case here that leaves a single drawing in L001.
        QTest::newRow("returning") << QStringLiteral("delete from L001 where N1 = 4 returning N2")
                                   << QStringList{QStringLiteral("17")};
    }
    void statementsThatGiveRowsListThem()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, rows);
        // Fills the list with other rows first, so that a statement whose rows were not listed
        // would leave these behind and fail the comparison.
        execute(QStringLiteral("select * from L001"));
        execute(statement);
        QCOMPARE(shownRows(), rows);
        QCOMPARE(recordCount(), rows.size() == 1 ? QStringLiteral("1 record shown.")
                                                 : QStringLiteral("%1 records shown.").arg(rows.size()));
        QVERIFY(outputEnabled());
        QVERIFY(prompter().messages().isEmpty());
        QVERIFY(history().contains(statement));
        Database other;
        QVERIFY(other.Connect(m_fx->path()));
        // Read through a connection of its own, the count shows committed data only: 1 after the
        // delete with "returning", 2 after the statements that merely read.
        QCOMPARE(rowsOf(other, QStringLiteral("select count(*) from L001")),
                 QStringList{statement.contains(QLatin1String("delete")) ? QStringLiteral("1")
                                                                          : QStringLiteral("2")});
    }

    // A statement that gives no rows runs and is committed; the list keeps the last rows.
    void otherStatementsRunAndCommit_data()
    {
        QTest::addColumn<QString>("statement");
        // SQLite keeps user_version in the database file, so a second connection can tell whether
        // the change was committed.
        QTest::newRow("pragma") << QStringLiteral("PRAGMA user_version = 7");
        QTest::newRow("delete") << QStringLiteral("delete from L001 where N1 = 4");
    }
    void otherStatementsRunAndCommit()
    {
        QFETCH(QString, statement);
        execute(QStringLiteral("select * from L001"));
        // Remembered before the statement runs, since the list must be the same afterwards, even
        // when the delete has removed one of the rows it shows.
        const QStringList shown = shownRows();
        execute(statement);
        QCOMPARE(prompter().messages(), QStringList{QStringLiteral("SQL statement was successful.")});
        QCOMPARE(shownRows(), shown);
        QVERIFY(history().contains(statement));
        Database other;
        QVERIFY(other.Connect(m_fx->path()));
        if (statement.startsWith(QLatin1String("PRAGMA")))
            QCOMPARE(rowsOf(other, QStringLiteral("pragma user_version")), QStringList{QStringLiteral("7")});
        if (statement.startsWith(QLatin1String("delete")))
            QCOMPARE(rowsOf(other, QStringLiteral("select count(*) from L001")),
                     QStringList{QStringLiteral("1")});
    }

    // A statement that adds, removes or renames a lottery rebuilds the main window's list, as a
    // script's run does; one that changes nothing of the list leaves it.
    void mainListFollowsTheLotteriesAStatementChanged_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("rebuilt");
        QTest::newRow("added") << QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, "
                                                 "TABLETYPE) values ('L002', 'L002', 'New', 'L')")
                               << 1;
        QTest::newRow("renamed")
            << QStringLiteral("update LOTTERIES set LOTTERYNAME = 'Other' where LOTTERYTABLE = 'L001'") << 1;
        QTest::newRow("removed") << QStringLiteral("delete from LOTTERIES where LOTTERYTABLE = 'L001'") << 1;
        // Writes to the table of a lottery but not to LOTTERIES, so the names in the main window's
        // list cannot have changed.
        QTest::newRow("drawings changed") << QStringLiteral("delete from L001 where N1 = 4") << 0;
    }
    void mainListFollowsTheLotteriesAStatementChanged()
    {
        QFETCH(QString, statement);
        QFETCH(int, rebuilt);
        FakeMainWindow main;
        // The fake window counts its rebuilds and is registered for this one statement. It is
        // taken out again before the checks, because a failing QCOMPARE returns at once and would
        // leave the hook pointing at a destroyed local.
        MainWindowHooks::registerMain(&main);
        execute(statement);
        MainWindowHooks::registerMain(nullptr);
        QCOMPARE(prompter().messages(), QStringList{QStringLiteral("SQL statement was successful.")});
        QCOMPARE(main.rebuilt, rebuilt);
    }

    // A column is as wide as its values, not only its heading; a very long value keeps the
    // column within the list.
    void columnsFitTheirValues()
    {
        // Three cases in one row: a value far longer than its heading "r", a short number, and
        // 3000 times the letter x, made by the precision given to printf.
        execute(QStringLiteral("select 'remarkably long value' as r, 12 as N, printf('%.*c', 3000, 'x') as long"));
        const QFontMetrics metrics(list()->font());
        QVERIFY2(list()->columnWidth(0) > metrics.horizontalAdvance(QStringLiteral("remarkably long value")),
                 qPrintable(QString::number(list()->columnWidth(0))));
        // The long column may fill the visible width but not pass it. The comparison with the
        // short column makes sure that it is still sized by its value and has not just fallen back
        // to a small width.
        QVERIFY(list()->columnWidth(2) <= list()->viewport()->width());
        QVERIFY(list()->columnWidth(2) > list()->columnWidth(1));
    }

    // With no lottery chosen, the suggested names say what the files hold; with one, they
    // begin with its name.
    void suggestedFileNames()
    {
        execute(QStringLiteral("select * from lotteries"));
        // A cancelled dialog writes no file, but the prompter still records the request with its
        // suggested name. One cancel is queued for each click, which makes three requests to
        // compare.
        prompter().queueFileCancel();
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnSave")), Qt::LeftButton);
        prompter().queueFileCancel();
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnExport")), Qt::LeftButton);
        auto *picker = child<QComboBox>(*m_window, QStringLiteral("popSelectLottery"));
        // The picker may be filled only after the window is shown, so the name is waited for.
        // Choosing it runs a statement, and that run has to end before the next export is asked
        // for.
        QTRY_VERIFY(picker->findText(QStringLiteral("Joe's Pick 3")) >= 0);
        picker->setCurrentIndex(picker->findText(QStringLiteral("Joe's Pick 3")));
        QTRY_VERIFY(!m_window->isRunning());
        prompter().queueFileCancel();
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnExport")), Qt::LeftButton);
        const QList<ScriptedPrompter::Request> asked = prompter().requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).file.suggestedName, QStringLiteral("SQL Recordset.txt"));
        const QString unnamed = asked.at(1).file.suggestedName;
        QVERIFY2(unnamed.startsWith(QStringLiteral("SQL Results (")) && unnamed.endsWith(QStringLiteral(").xls")),
                 qPrintable(unnamed));
        // Just the start "Joe" and the ending are compared, so the test does not fix how the
        // apostrophe and the rest of the lottery's name appear in a file name.
        const QString named = asked.at(2).file.suggestedName;
        QVERIFY2(named.startsWith(QStringLiteral("Joe")) && named.endsWith(QStringLiteral(") SQL Results.xls")),
                 qPrintable(named));
        for (const ScriptedPrompter::Request &request : asked)
            QVERIFY(!request.file.suggestedName.contains(GlobalModule::LotteryPlaceholder()));
    }

    // Whatever statement failed, the list no longer shows the last result, which Save, Copy and
    // Export no longer offer.
    void failedStatementsSayWhy_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("why");
        QTest::newRow("query of no table")
            << QStringLiteral("select * from nowhere") << QStringLiteral("no such table: nowhere");
        QTest::newRow("syntax error")
            << QStringLiteral("selct * from lotteries") << QStringLiteral("near \"selct\": syntax error");
        QTest::newRow("update of no table")
            << QStringLiteral("update nowhere set x = 1") << QStringLiteral("no such table: nowhere");
    }
    void failedStatementsSayWhy()
    {
        QFETCH(QString, statement);
        QFETCH(QString, why);
        // A good query comes first, so that the empty list, the missing headings and the disabled
        // Save button can only result from the failed statement.
        execute(QStringLiteral("select * from lotteries"));
        execute(statement);
        // For the first row the full text is "There is an error in your SQL statement (Error code
        // 1, no such table: nowhere)." Code 1 is SQLite's general error, shared by all three
        // cases, so the reason after it is what tells them apart.
        QCOMPARE(prompter().messages().constLast(),
                 QStringLiteral("There is an error in your SQL statement (Error code 1, ") + why +
                     QStringLiteral(")."));
        QCOMPARE(prompter().beeps(), 1);
        QVERIFY(shownRows().isEmpty());
        QVERIFY(headings().isEmpty());
        QCOMPARE(recordCount(), QStringLiteral("0 records shown."));
        QVERIFY(!outputEnabled());
        // Blanks alone are refused with a message of their own, not passed off as an SQL error.
        // The beep is counted before this step and so belongs to the failed statement.
        execute(QStringLiteral("   "));
        QCOMPARE(prompter().messages().constLast(),
                 QStringLiteral("You must enter a valid SQL statement in the SQL Command box."));
    }

    // Choosing a lottery (found by its name, apostrophe and all) offers its statements and runs
    // the first; Refresh offers them again.
    void choosingALottery()
    {
        auto *picker = child<QComboBox>(*m_window, QStringLiteral("popSelectLottery"));
        QTRY_VERIFY(picker->findText(QStringLiteral("Joe's Pick 3")) >= 0);
        picker->setCurrentIndex(picker->findText(QStringLiteral("Joe's Pick 3")));
        QTRY_VERIFY(!m_window->isRunning());
        QTRY_COMPARE(shownRows().size(), 2);
        QCOMPARE(child<QLabel>(*m_window, QStringLiteral("labTableName"))->text(),
                 QStringLiteral("Table: \"L001\""));
        // The later drawing is on top although the fixture added it last, and its numbers stand in
        // drawn order, 4, 17, 9.
        QCOMPARE(shownRows().constFirst(), QStringLiteral("2015-07-25|0900|4|17|9"));
        // The sum is the opening statement, four statements for the lottery and two for each of
        // its three drawn numbers: 11 entries. Index 0 is the opening statement and 1 to 4 are the
        // four, so index 5 is the first of those for N1.
        QCOMPARE(history().size(), 1 + 4 + 2 * 3);
        QCOMPARE(history().at(5), QStringLiteral("SELECT MIN(N1) FROM L001"));
        QCOMPARE(recordCount(), QStringLiteral("2 records shown."));
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnRefresh")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->isRunning());
        // Refresh adds the same ten statements once more, giving 21. Unlike a statement typed
        // again, the offered ones are not held back as duplicates.
        QCOMPARE(history().size(), 1 + 2 * (4 + 2 * 3));
    }

    // A click on a heading sorts numbers as numbers (9 before 10), the first column as text.
    void sortingByAHeading()
    {
        // The rows arrive as b, a, c, an order that neither sort below gives. As text the values
        // would sort 10, 100, 9, so the ascending check passes only when they are compared as
        // numbers.
        execute(QStringLiteral("select 'b' as K, 10 as V union all select 'a', 9 union all select 'c', 100"));
        list()->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(shownRows(),
                 (QStringList{QStringLiteral("a|9"), QStringLiteral("b|10"), QStringLiteral("c|100")}));
        list()->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(shownRows(),
                 (QStringList{QStringLiteral("c|100"), QStringLiteral("b|10"), QStringLiteral("a|9")}));
        // Save and Copy follow the order shown.
        const QString path = m_env->root() + QStringLiteral("/rs.txt");
        prompter().queueFile(path);
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnSave")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->isSaving());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Both outputs hold a heading line and then one line for each row, with tabs between cells
        // and a line break after every line, the last included. The rows are in the descending
        // order of K set just before.
        QCOMPARE(file.readAll(), QByteArray("K\tV\nc\t100\nb\t10\na\t9\n"));
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnCopy")), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("K\tV\nc\t100\nb\t10\na\t9\n"));
        QCOMPARE(prompter().messages(),
                 (QStringList{QStringLiteral("SQL recordset saved."),
                              QStringLiteral("SQL recordset has been copied to the system clipboard.")}));
    }

    // A number cell holds the value the list shows: an integer a spreadsheet holds exactly is
    // a Number, a longer one its exact digits as text; a REAL in exponent form stays a Number.
    void exportKeepsEveryDigit_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        // In the expected text ":N" marks a Number cell and ":S" a text cell, after the value as
        // written.
        QTest::newRow("15 digits") << QStringLiteral("123456789012345")
                                   << QStringLiteral("123456789012345:N");
        // This is 2 to the power of 53 plus 1, the first whole number a double cannot hold.
        // Written as a Number it would come back as 9007199254740992.
        QTest::newRow("16 digits") << QStringLiteral("9007199254740993")
                                   << QStringLiteral("9007199254740993:S");
        QTest::newRow("17 digits") << QStringLiteral("12345678901234567")
                                   << QStringLiteral("12345678901234567:S");
        QTest::newRow("18 digits") << QStringLiteral("-123456789012345678")
                                   << QStringLiteral("-123456789012345678:S");
        QTest::newRow("19 digits") << QStringLiteral("9223372036854775807")
                                   << QStringLiteral("9223372036854775807:S");
        // Length alone does not decide: a double holds 10 to the power of 18 exactly, so nothing
        // is lost by keeping it a Number.
        QTest::newRow("19 digits, one significant")
            << QStringLiteral("1000000000000000000") << QStringLiteral("1000000000000000000:N");
        QTest::newRow("REAL with a large exponent") << QStringLiteral("1.0e20") << QStringLiteral("1e+20:N");
        QTest::newRow("REAL with a small exponent")
            << QStringLiteral("1.5e-7") << QStringLiteral("1.5e-07:N");
        // The double sum is slightly above 0.3. The cell takes the value as the list shows it,
        // without the tail of rounding digits.
        QTest::newRow("REAL") << QStringLiteral("0.1 + 0.2") << QStringLiteral("0.3:N");
        // A text stays a text, as SQLite typed it, whatever number it looks like.
        QTest::newRow("text of digits") << QStringLiteral("'007'") << QStringLiteral("007:S");
        QTest::newRow("text like an exponent") << QStringLiteral("'1e3'") << QStringLiteral("1e3:S");
        QTest::newRow("text of a whole number") << QStringLiteral("'12'") << QStringLiteral("12:S");
        QTest::newRow("integer from a cast")
            << QStringLiteral("cast('12' as integer)") << QStringLiteral("12:N");
    }
    void exportKeepsEveryDigit()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        // The settings are global and could carry values from elsewhere, so both are set here.
        // With both off the sheet has neither a heading row nor a "#" column, and row 0 is the
        // single value itself.
        GlobalModule::settings.ExcelRows = false;
        GlobalModule::settings.ExcelColumns = false;
        execute(QStringLiteral("select ") + value);
        const QString path = m_env->root() + QStringLiteral("/digits.xls");
        prompter().queueFile(path);
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnExport")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->isSaving());
        QString error;
        const WrittenWorkbook book = readWorkbookFile(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(book.cells(0), QStringList{written});
    }

    // The workbook holds the list as SQLite typed it: a DRAWTIME "0900" and a date are texts,
    // the numbers Numbers.
    void exportToASpreadsheet()
    {
        // With both settings on, the sheet starts with a heading row and each row with its number
        // under "#", which makes three rows and four columns out of two drawings and three fields.
        GlobalModule::settings.ExcelRows = true;
        GlobalModule::settings.ExcelColumns = true;
        GlobalModule::settings.ExcelCol = -1;
        execute(QStringLiteral("select DRAWDATE, DRAWTIME, N1 from L001 order by 1"));
        const QString path = m_env->root() + QStringLiteral("/out.xls");
        prompter().queueFile(path);
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnExport")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->isSaving());
        QCOMPARE(prompter().messages().constLast(),
                 QStringLiteral("The SQL results have been saved as a Microsoft Excel spreadsheet."));
        // After an export the label is empty and does not go back to the record count. No override
        // cursor may be left behind either, as it would stay on the whole application.
        QVERIFY(recordCount().isEmpty());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QString error;
        const WrittenWorkbook book = readWorkbookFile(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // No lottery was chosen in this test, so the sheet carries this prompt text as its name.
        QCOMPARE(book.sheetName(), QStringLiteral("(Select lottery from this list)"));
        QCOMPARE(book.rows().size(), 3);
        QCOMPARE(book.cells(0), (QStringList{QStringLiteral("#:S"), QStringLiteral("DRAWDATE:S"),
                                             QStringLiteral("DRAWTIME:S"), QStringLiteral("N1:S")}));
        // The query orders by its first column, the date, so the drawing of 2015-07-22 with N1 =
        // 31 is the first data row.
        QCOMPARE(book.cells(1), (QStringList{QStringLiteral("1:N"), QStringLiteral("2015-07-22:S"),
                                             QStringLiteral("0900:S"), QStringLiteral("31:N")}));
        QCOMPARE(book.widths(), QStringList(4, QStringLiteral("50")));
    }

    // A long statement leaves the window working, and Stop ends it.
    // F1 opens the window's help page, from the statement box as from anywhere in it.
    void f1OpensTheHelpPage()
    {
        const QString page = m_env->makeFile(
            QStringLiteral("App/Help/06-Utilities/05-Database Utilities/15-SQL Interface.html"), "<html/>");
        int helpWindows = 0;
        Features::registerOpener(QStringLiteral("frmHelp"), [&] { ++helpWindows; });
        HelpKey key;
        // Installed on the application, the filter sees the key whichever widget has the focus.
        // That is what lets the same F1 work from the line edit inside the statement box and from
        // the list.
        qApp->installEventFilter(&key);
        GlobalModule::HelpFile.clear();
        QTest::keyClick(statementBox()->lineEdit(), Qt::Key_F1);
        QCOMPARE(QDir::cleanPath(GlobalModule::HelpFile), QDir::cleanPath(page));
        // Cleared between the two key presses; otherwise the path left by the first would satisfy
        // the second check without the list having done anything.
        GlobalModule::HelpFile.clear();
        QTest::keyClick(list(), Qt::Key_F1);
        QCOMPARE(QDir::cleanPath(GlobalModule::HelpFile), QDir::cleanPath(page));
        QCOMPARE(helpWindows, 2);
        QVERIFY(prompter().messages().isEmpty());
    }

    // A long result is saved or exported on a worker: the window answers, and Stop ends the
    // writing with the file as it was.
    void saveAndExportStop_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("doing");
        QTest::addColumn<QString>("stopped");
        QTest::newRow("Save") << QStringLiteral("btnSave") << QStringLiteral("Saving... ")
                              << QStringLiteral("The save was stopped: \"%1\" was not written.");
        QTest::newRow("Export") << QStringLiteral("btnExport") << QStringLiteral("Exporting... ")
                                << QStringLiteral("The export was stopped: \"%1\" was not written.");
    }
    void saveAndExportStop()
    {
        QFETCH(QString, button);
        QFETCH(QString, doing);
        QFETCH(QString, stopped);
        // The result has to be large enough that the writing is still going on when the checks
        // right after the click run; with a few rows it could be over before Stop is pressed.
        execute(QStringLiteral("select x, x * 7, 'drawn on a Friday' from (with recursive c(x) as (select 1 union "
                               "all select x + 1 from c where x < 300000) select x from c)"));
        QCOMPARE(recordCount(), QStringLiteral("300,000 records shown."));
        const QString path = m_env->root() + QStringLiteral("/out.file");
        QFile old(path);
        // A file with known content already stands at the chosen path. It is closed before the
        // click so that the window can work on the path, and the same object is opened again later
        // to read what is left.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the file before") > 0);
        old.close();
        auto *stop = child<QPushButton>(*m_window, QStringLiteral("btnStop"));
        prompter().queueFile(path);
        QTest::mouseClick(child<QPushButton>(*m_window, button), Qt::LeftButton);
        // Checked without waiting, directly after the click: while the writing runs, Stop is the
        // button that works, and neither a new statement nor a second save can be started.
        QVERIFY(m_window->isSaving());
        QVERIFY(stop->isEnabled());
        QVERIFY(!child<QPushButton>(*m_window, QStringLiteral("btnExecute"))->isEnabled());
        QVERIFY(!outputEnabled());
        QVERIFY2(recordCount().startsWith(doing), qPrintable(recordCount()));
        QTest::mouseClick(stop, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isSaving(), 60000);
        // The stop message is the only one, so a stopped write is not reported as saved as well.
        QCOMPARE(prompter().messages(), QStringList{stopped.arg(path)});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the file before"));
        // The pattern "out*" would also match a partly written file with a name built on the
        // target's, so one entry means that none was left beside it.
        QCOMPARE(QDir(m_env->root()).entryList({QStringLiteral("out*")}, QDir::Files),
                 QStringList{QStringLiteral("out.file")});
        // The result itself survives the stop: its count is shown again and it can be saved or
        // exported anew.
        QVERIFY(outputEnabled() && !stop->isEnabled());
        QCOMPARE(recordCount(), QStringLiteral("300,000 records shown."));
    }

    // Stop tells what happened to the file: pressed before the file is committed, the old
    // file stays byte for byte; pressed once it is committed, the file is whole and the save
    // says it was written.
    void stopAroundTheCommit_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("afterCommit");
        QTest::addColumn<QString>("message");
        QTest::newRow("Save, stop before the commit")
            << QStringLiteral("btnSave") << false << QStringLiteral("The save was stopped: \"%1\" was not written.");
        QTest::newRow("Save, stop after the commit")
            << QStringLiteral("btnSave") << true << QStringLiteral("SQL recordset saved.");
        QTest::newRow("Export, stop before the commit")
            << QStringLiteral("btnExport") << false
            << QStringLiteral("The export was stopped: \"%1\" was not written.");
        QTest::newRow("Export, stop after the commit")
            << QStringLiteral("btnExport") << true
            << QStringLiteral("The SQL results have been saved as a Microsoft Excel spreadsheet.");
    }
    void stopAroundTheCommit()
    {
        QFETCH(QString, button);
        QFETCH(bool, afterCommit);
        QFETCH(QString, message);
        // The heading row is counted in the workbook check below, so the setting is fixed here and
        // not left to an earlier test.
        GlobalModule::settings.ExcelRows = true;
        execute(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000) "
                               "select x, x * 7 from c"));
        const QString path = m_env->root() + QStringLiteral("/out.file");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the file before") > 0);
        old.close();

        // The writing thread waits at the commit until Stop has been pressed.
        HeldCommit commit(afterCommit);
        prompter().queueFile(path);
        QTest::mouseClick(child<QPushButton>(*m_window, button), Qt::LeftButton);
        // The order of the next steps is the point of the test: the writer has arrived at the
        // commit, Stop is pressed, and only then is the writer let go. Released earlier, it could
        // finish before the click and the case would be left to chance.
        QVERIFY(commit.reached());
        auto *stop = child<QPushButton>(*m_window, QStringLiteral("btnStop"));
        QVERIFY(stop->isEnabled());
        QTest::mouseClick(stop, Qt::LeftButton);
        commit.release();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isSaving(), 60000);

        // Only the messages for a stopped write have a place for the path; the success messages
        // are compared as they stand.
        QCOMPARE(prompter().messages(), QStringList{message.contains(u'%') ? message.arg(path) : message});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        if (!afterCommit) {
            QCOMPARE(written, QByteArray("the file before"));
        } else if (button == QLatin1String("btnSave")) {
            // The heading of the second column is the expression itself, as the query gives it no
            // name. The comparison of the complete content also shows that nothing of the old file
            // remains.
            QByteArray whole = "x\tx * 7\n";
            for (int x = 1; x <= 1000; ++x)
                whole += QByteArray::number(x) + '\t' + QByteArray::number(x * 7) + '\n';
            QCOMPARE(written, whole);
        } else {
            QString error;
            const WrittenWorkbook book = readWorkbookFile(path, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // One heading row and 1000 data rows. As row 0 is the heading, row 1000 holds x = 1000
            // and ends with 1000 * 7 = 7000; looking at the last cell makes a leading number
            // column irrelevant.
            QCOMPARE(book.rows().size(), 1 + 1000);
            QCOMPARE(book.cells(1000).constLast(), QStringLiteral("7000:N"));
        }
        QCOMPARE(QDir(m_env->root()).entryList({QStringLiteral("out*")}, QDir::Files),
                 QStringList{QStringLiteral("out.file")});
    }

    // A result is kept as packed text up to a stated amount of memory: past it the query stops
    // reading, and the rows kept are whole.
    void resultsPastTheMemoryLimitAreCut()
    {
        // The job is run without a window so that the limit can be passed in and the chunks
        // counted as they are handed over.
        SqlQueryJob job;
        StopToken stop;
        qsizetype held = 0;
        int rows = 0;
        QString last;
        const SqlQueryJob::Outcome outcome = job.Run(
            m_fx->db().path(),
            QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000000) "
                           "select x, printf('%08d', x) from c"),
            stop, [](const QStringList &) {},
            [&](std::shared_ptr<const SqlResultChunk> chunk) {
                // The chunks are only added up here and the totals are read after Run() has
                // returned. Taking the last row by index presumes that a chunk handed over has at
                // least one row.
                held += chunk->bytes();
                rows += chunk->rows();
                last = chunk->cell(chunk->rows() - 1, 1);
            },
            qsizetype(1) << 20);
        QVERIFY(outcome.ok && outcome.cut);
        QCOMPARE(rows, outcome.rows);
        QVERIFY2(rows > 10000 && rows < 1000000, qPrintable(QString::number(rows)));
        // The 64 bytes are the margin by which the chunks together may pass the limit.
        QVERIFY(held <= (qsizetype(1) << 20) + 64);
        // Row n carries x = n, so the last text must be the row count padded to eight places:
        // 50000 rows would end with "00050000". A row cut short, lost or counted twice would break
        // this.
        QCOMPARE(last, QStringLiteral("%1").arg(rows, 8, 10, QLatin1Char('0')));

        // Within the limit nothing is cut.
        const SqlQueryJob::Outcome small = job.Run(m_fx->db().path(), QStringLiteral("select 1, 'a'"), stop,
                                                   [](const QStringList &) {},
                                                   [](std::shared_ptr<const SqlResultChunk>) {});
        QVERIFY(small.ok && !small.cut);
        QCOMPARE(small.rows, 1);
    }

    void stopEndsALongStatement()
    {
        // The steps of execute() are done by hand, because that helper waits for the end of the
        // statement and Stop could not be pressed in between.
        statementBox()->setEditText(
            QStringLiteral("select count(*) from (with recursive c(x) as (select 1 union all select x + 1 "
                           "from c where x < 100000000) select x from c)"));
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnExecute")), Qt::LeftButton);
        QVERIFY(m_window->isRunning());
        QVERIFY(!child<QPushButton>(*m_window, QStringLiteral("btnExecute"))->isEnabled());
        QCoreApplication::processEvents(); // the window answers meanwhile
        QTest::mouseClick(child<QPushButton>(*m_window, QStringLiteral("btnStop")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->isRunning());
        QVERIFY(child<QPushButton>(*m_window, QStringLiteral("btnExecute"))->isEnabled());
        QVERIFY(prompter().messages().isEmpty());
        // count(*) gives its one row only after all hundred million have been counted, so a
        // stopped run has nothing to list. Stopping is told by the label alone, not by an error
        // message.
        QCOMPARE(recordCount(), QStringLiteral("Stopped: 0 records shown."));
        // The window must be fit for use after a stop: a normal query runs and counts both
        // drawings.
        execute(QStringLiteral("select count(*) from L001"));
        QCOMPARE(shownRows(), QStringList{QStringLiteral("2")});
    }
};

// Supplies main() with a QApplication, which the widgets and the clipboard need. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFrmSQL)
#include "tst_frmsql.moc"
