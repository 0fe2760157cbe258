/*
 * Holds the date check to fixed answers at three levels: single dates, a run over a small fixture
 * database, and the PDF printed from a report. The fixture feeds the run, whose text must equal
 * one expected report whether it is built in one call or in slices of one or three drawings. The
 * print tests make up their own report text and queue the answers to the dialogs beforehand.
 * Validity is judged against a fixed day instead of the clock, so the answers do not change with
 * time.
 */
#include "database/DateCheck.h"
#include "database/DateCheckPrintout.h"
#include "platform/Database.h"
#include "platform/PageLayer.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TestLocale.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The drawing-date check: the rules one date is held to, the report a run over a database
// builds (in one pass, however it is sliced), and the printed report.
class TestDateCheck : public QObject
{
    Q_OBJECT

private:
    static const inline QString kToday = QStringLiteral("2015-06-15");

    // Two lotteries with drawings, a virtual one, an empty table, a row whose table is gone
    // and one whose table name may not reach SQL.
    static void fill(FixtureDatabase &fx)
    {
        FixtureDatabase::Lottery joe;
        joe.name = QStringLiteral("Joe's Pick");
        joe.table = QStringLiteral("L001");
        joe.numbersDrawn = 3;
        QVERIFY(fx.addLottery(joe));
        // Three of the five are errors: 2014-02-30 is no day, 2014-1-5 has eight characters
        // instead of ten, and 2015-06-16 is one day past kToday. 2014/01/05 passes. The errors
        // come in the same order by insertion and by text, so the expected report fits either
        // reading order.
        for (const char *date : {"2014-02-28", "2014-02-30", "2014/01/05", "2014-1-5", "2015-06-16"})
            QVERIFY(fx.addDrawing(joe.table, QString::fromLatin1(date), QStringLiteral("2100"), {1, 2, 3}));
        FixtureDatabase::Lottery empty = joe;
        empty.name = QStringLiteral("Empty");
        empty.table = QStringLiteral("L002");
        QVERIFY(fx.addLottery(empty));
        FixtureDatabase::Lottery mix = joe;
        mix.name = QStringLiteral("Mix");
        mix.table = QStringLiteral("V001");
        mix.tableType = QStringLiteral("V");
        QVERIFY(fx.addLottery(mix));
        // These keys carry the time after the date and are 15 characters long, which the date rule
        // alone refuses as too long. Cut to ten characters, 2014-05-03 passes and 2014-04-31
        // fails, April having 30 days.
        QVERIFY(
            fx.addDrawing(mix.table, QStringLiteral("2014-05-03 2100"), QStringLiteral("2100"), {1, 2, 3}));
        QVERIFY(
            fx.addDrawing(mix.table, QStringLiteral("2014-04-31 2100"), QStringLiteral("2100"), {1, 2, 3}));
        Database &db = fx.db();
        const QString row =
            QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE) "
                           "values (?, ?, ?, 'L')");
        QVERIFY(db.SQLExecute(row, {QStringLiteral("L009"), QStringLiteral("L009"), QStringLiteral("Gone")}));
        // Bound as a value, this text is merely stored. It would do harm once pasted into a select
        // as a table name, which the row count of L001 at the end of runBuildsTheReport would
        // show.
        QVERIFY(db.SQLExecute(
            row, {QStringLiteral("x; drop table L001"), QStringLiteral("L010"), QStringLiteral("Bad")}));
        QVERIFY(db.Commit());
    }

    // Every entry ends with its own blank line, so the pieces that Step returns can be joined
    // without a separator and still equal the text of RunAll.
    static QString expectedReport()
    {
        return QStringLiteral("Joe's Pick (2014-02-30) has an invalid date.\n\n"
                              "Joe's Pick (2014-1-5) has an invalid date.\n\n"
                              "Joe's Pick (2015-06-16) has an invalid date.\n\n"
                              "Mix (2014-04-31) has an invalid date.\n\n");
    }

    // Relies on a form feed between pages. Skipping empty parts drops the piece after a closing
    // form feed, which would otherwise count as one page more.
    static QStringList pages(const QString &pdf) { return pdfText(pdf).split(u'\f', Qt::SkipEmptyParts); }

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    void dateRules_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("valid");
        QTest::newRow("leap day of a year divisible by 400") << QStringLiteral("2000-02-29") << true;
        QTest::newRow("leap day of a year divisible by 4") << QStringLiteral("2012-02-29") << true;
        QTest::newRow("leap day of a century year") << QStringLiteral("1900-02-29") << false;
        QTest::newRow("leap day of a common year") << QStringLiteral("2014-02-29") << false;
        QTest::newRow("too short") << QStringLiteral("2014-1-5") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("too long") << QStringLiteral("2014-05-03 2100") << false;
        // A slash sorts after a hyphen, but the text comparison with kToday is already settled at
        // the fourth character, 4 against 5.
        QTest::newRow("slashes are not looked at") << QStringLiteral("2014/01/05") << true;
        QTest::newRow("dots are not looked at") << QStringLiteral("2014.01.05") << true;
        QTest::newRow("the day the window opened") << kToday << true;
        QTest::newRow("the day after") << QStringLiteral("2015-06-16") << false;
        // Read as a day this lies two weeks before kToday, but the fifth character decides: x
        // sorts after the hyphen, so the text counts as later.
        QTest::newRow("after, compared as text") << QStringLiteral("2015x06-01") << false;
        QTest::newRow("April has 30 days") << QStringLiteral("2014-04-30") << true;
        QTest::newRow("not 31") << QStringLiteral("2014-04-31") << false;
        QTest::newRow("month 0") << QStringLiteral("2014-00-10") << false;
        QTest::newRow("month 13") << QStringLiteral("2014-13-01") << false;
        QTest::newRow("day 0") << QStringLiteral("2014-01-00") << false;
        QTest::newRow("letters for a month") << QStringLiteral("2014-ab-01") << false;
    }
    void dateRules()
    {
        QFETCH(QString, date);
        QFETCH(bool, valid);
        QCOMPARE(DateCheck::IsValidDate(date, kToday), valid);
    }

    void errorCount_data()
    {
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QStringLiteral("0 errors found.");
        QTest::newRow("one") << 1 << QStringLiteral("1 error found.");
        QTest::newRow("two") << 2 << QStringLiteral("2 errors found.");
        QTest::newRow("thousands") << 1234 << QStringLiteral("1,234 errors found.");
        QTest::newRow("millions") << 1234567 << QStringLiteral("1,234,567 errors found.");
    }
    void errorCount()
    {
        QFETCH(int, errors);
        QFETCH(QString, text);
        QCOMPARE(DateCheck::ErrorCountText(errors), text);
    }

    // Every lottery is read in the order LOTTERIES gives; a virtual key is checked and
    // reported on its first ten characters; empty and missing tables add nothing; a table
    // name that is not an identifier never reaches SQL and is named.
    void runBuildsTheReport_data()
    {
        // Zero stands for RunAll in this test and is not passed to Step.
        QTest::addColumn<int>("rowsPerStep");
        QTest::newRow("all at once") << 0;
        QTest::newRow("one drawing per step") << 1;
        QTest::newRow("three per step") << 3;
    }
    void runBuildsTheReport()
    {
        QFETCH(int, rowsPerStep);
        FixtureDatabase fx;
        QVERIFY(fx.isValid());
        fill(fx);
        DateCheckRun run(fx.db(), kToday);
        QCOMPARE(run.LotteryCount(), 5);
        QString report;
        if (rowsPerStep == 0) {
            report = run.RunAll();
        } else {
            while (!run.AtEnd()) {
                // Folds both positions into one growing number: going from row 4 of lottery 1 to
                // row 0 of lottery 2 gives 1004, then 2000, so the row starting over does not look
                // like a step back. A step that stood still would fail here instead of looping
                // forever.
                const int before = run.TableRow() + 1000 * run.LotteryNumber();
                report += run.Step(rowsPerStep);
                QVERIFY(run.TableRow() + 1000 * run.LotteryNumber() > before); // every step moves on
            }
        }
        QCOMPARE(report, expectedReport());
        // Three from Joe's Pick and one from Mix. The missing table and the refused name do not
        // count as errors.
        QCOMPARE(run.Errors(), 4);
        QCOMPARE(run.LotteryNumber(), 5);
        QCOMPARE(run.Refused().size(), 1);
        QVERIFY(run.Refused().first().startsWith(QStringLiteral("Bad: ")));
        QCOMPARE(fx.db().SQLSelect(QStringLiteral("select count(*) from L001"))->IdxField(1).toInt(), 5);
    }

    void emptyDatabaseHasNothingToCheck()
    {
        FixtureDatabase fx;
        DateCheckRun run(fx.db(), kToday);
        // Without lotteries the run is at its end before a first step, and calling RunAll there
        // still returns, with no text.
        QVERIFY(run.AtEnd());
        QCOMPARE(run.RunAll(), QString());
        QCOMPARE(run.Errors(), 0);
    }

    // Each copy starts on a page of its own with the title and counts its pages from 1; a
    // long report goes on to later pages without the title.
    void printsCopiesToPdf_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("pagesPerCopy");
        QTest::newRow("empty report, two copies") << 0 << 2 << 1;
        QTest::newRow("short report, three copies") << 3 << 3 << 1;
        // The three pages depend on the layout: 150 lines fill them while roughly 50 to 74 fit on
        // a page. A change of font or margins can alter this number without breaking anything
        // else.
        QTest::newRow("long report, two copies") << 150 << 2 << 3;
    }
    void printsCopiesToPdf()
    {
        QFETCH(int, lines);
        QFETCH(int, copies);
        QFETCH(int, pagesPerCopy);
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("Lotto %1 (2014-02-30) has an invalid date.").arg(i);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        ScopedPrompter prompter;
        // The answers are queued before Print is called. The second one also carries the output
        // file and the number of copies.
        prompter->queuePageSetup(true);
        prompter->queuePrintDialog(true, pdf, copies);
        PageLayer layer;
        QVERIFY(
            DateCheckPrintout::Print(layer, text.join(u'\n'), QDateTime(QDate(2015, 6, 15), QTime(9, 30))));

        const QStringList printed = pages(pdf);
        QCOMPARE(printed.size(), copies * pagesPerCopy);
        for (int copy = 0; copy < copies; ++copy) {
            for (int page = 0; page < pagesPerCopy; ++page) {
                const QString &onPage = printed.at(copy * pagesPerCopy + page);
                // The title is told from the line below by what follows it: a line break after the
                // title, a comma in the line that each page carries.
                QCOMPARE(onPage.contains(QStringLiteral("Check Database Report\n")), page == 0);
                QVERIFY2(onPage.contains(QStringLiteral("Check Database Report, ")), qPrintable(onPage));
                QVERIFY(onPage.contains(QStringLiteral("Page %1").arg(page + 1)));
            }
            if (lines > 0) {
                // The last line falls on a later page of a long report, so the pages of one copy
                // are searched together. The bracket after the number keeps Lotto 1 from matching
                // Lotto 10.
                const QString all = printed.mid(copy * pagesPerCopy, pagesPerCopy).join(u'\n');
                QVERIFY(all.contains(QStringLiteral("Lotto 1 (2014-02-30)")));
                QVERIFY(all.contains(QStringLiteral("Lotto %1 (2014-02-30)").arg(lines)));
            }
        }
    }

    void cancelledPageSetupPrintsNothing()
    {
        ScopedPrompter prompter;
        prompter->queuePageSetup(false);
        PageLayer layer;
        // Print returns false, and the print dialog, for which no answer is queued, must not be
        // asked for.
        QVERIFY(!DateCheckPrintout::Print(layer, QStringLiteral("x"), QDateTime::currentDateTime()));
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), 0);
    }
};

QTEST_MAIN(TestDateCheck)
#include "tst_datecheck.moc"
