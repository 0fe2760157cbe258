/*
 * Drives the real window over a throwaway database and reads its widgets directly, with a clock
 * fixed late on 15 June 2015 and a scripted prompter in place of message boxes and file dialogs.
 * Each test builds a fresh fixture, stores drawings, clicks Start and waits for the check to end
 * before it looks at the report. Answers for a dialog are queued before the click that opens it,
 * and the messages shown are read back afterwards. Some tests store impossible dates in bulk so
 * that the report grows long enough to matter.
 */
#include "core/GlobalModule.h"
#include "database/ui/frmCheckDatabase.h"
#include "platform/Database.h"
#include "support/FileSizeLimit.h"
#include "support/FixedClock.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

// The Check Dates window: the states it passes through, the report and count it shows, and
// what Print, Copy and Save do with the report as it stands.
class TestCheckDatabase : public QObject
{
    Q_OBJECT

private:
    // Everything a test needs, built in member order: the environment and clock come first and the
    // window last. Destruction runs the other way, so the window goes while its database, prompter
    // and folders still exist.
    struct Fixture
    {
        TempEnvironment env;
        // One minute before midnight on 15 June 2015. A drawing dated that day counts as valid and
        // one dated the next day as invalid, which the listing test relies on.
        FixedClock clock{QDateTime(QDate(2015, 6, 15), QTime(23, 59))};
        FixtureDatabase fx;
        ScopedPrompter prompter;
        std::unique_ptr<frmCheckDatabase> w = std::make_unique<frmCheckDatabase>();

        Fixture()
        {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        }
        void addLottery(const QString &name, const QString &table)
        {
            // Two numbers are drawn, which matches the two values given to the drawings and the N1
            // and N2 columns that addInvalid fills.
            FixtureDatabase::Lottery lottery;
            lottery.name = name;
            lottery.table = table;
            lottery.numbersDrawn = 2;
            QVERIFY(fx.addLottery(lottery));
        }
        // `count` drawings of `table` whose dates all fail (month 13), in one commit.
        void addInvalid(const QString &table, int count)
        {
            // The recursive query counts from 1 to the bound count and adds 1000 to make the year,
            // so a count of 1233 gives 1001-13-01 up to 2233-13-01. The first row comes from the
            // seed and not from the condition, so the count must be at least 1. The table name
            // cannot be bound, so it is quoted into the text.
            QVERIFY(fx.db().SQLExecute(
                QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < ?) "
                               "insert into ") +
                    Database::QuoteTable(table) +
                    QStringLiteral(" (DRAWDATE, DRAWTIME, N1, N2) select printf('%04d-13-01', 1000 + i), "
                                   "'2100', 1, 2 from k"),
                {count}));
            QVERIFY(fx.db().Commit());
        }
        // Runs one check to its end. The click returns while the check is still going, so the wait
        // keeps the event loop turning until the window reports that it has finished.
        void check()
        {
            w->btnStart->click();
            QTRY_VERIFY(!w->isChecking());
        }
    };

private Q_SLOTS:
    // Runs once before the tests. The expected texts are in English, and the count is written with
    // a comma as in "1,234".
    void initTestCase() { useEnglishLocale(); }
    void opensReady()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Check Dates"));
        // The window opens at its smallest allowed size, so a user can enlarge it but not shrink
        // it.
        QCOMPARE(f.w->minimumSize(), f.w->size());
        QVERIFY(!f.w->labResults->isEnabled());
        QVERIFY(!f.w->txtResults->isEnabled());
        for (QPushButton *off : {f.w->btnPrint, f.w->btnCopy, f.w->btnSave})
            QVERIFY(!off->isEnabled());
        QVERIFY(f.w->btnStart->isEnabled());
        QCOMPARE(f.w->btnCancel->text(), QStringLiteral("Cancel"));
        QVERIFY(f.w->btnCancel->isEnabled());
        QCOMPARE(f.w->ProgDatabase->value(), 0);
    }

    // A check of an empty database says all is well and leaves the report empty.
    void emptyDatabaseIsValid()
    {
        Fixture f;
        f.check();
        QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("All dates in the database are valid.")});
        // Good news comes without a beep; the run that finds errors is expected to beep once.
        QCOMPARE(f.prompter->beeps(), 0);
        QCOMPARE(f.w->txtResults->toPlainText(), QString());
        QCOMPARE(f.w->labErrorCount->text(), QStringLiteral("0 errors found."));
        // The three report buttons are enabled by a finished check even when the report is empty,
        // and Cancel has turned into Close.
        for (QPushButton *on : {f.w->btnPrint, f.w->btnCopy, f.w->btnSave, f.w->btnCancel})
            QVERIFY(on->isEnabled());
        QCOMPARE(f.w->btnCancel->text(), QStringLiteral("Close"));
    }

    // Thousands of invalid dates fill the report in the order they are read, the count is
    // written with separators, and a second Start begins again from nothing. The window
    // stays responsive meanwhile: the progress moves while the check has not ended.
    void invalidDatesAreListedAndCounted()
    {
        Fixture f;
        f.addLottery(QStringLiteral("Joe's Pick"), QStringLiteral("L001"));
        // The first drawing is dated on the clock's own day and must not be listed. The second, a
        // day later, must be, although it is a real calendar date.
        QVERIFY(f.fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-06-15"), QStringLiteral("2100"),
                                {1, 2}));
        QVERIFY(f.fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-06-16"), QStringLiteral("2100"),
                                {1, 2}));
        f.addLottery(QStringLiteral("Big"), QStringLiteral("L002"));
        // 1233 impossible dates and the one future date make 1234 errors, just enough to need the
        // thousands separator.
        f.addInvalid(QStringLiteral("L002"), 1233);

        // The second pass must give the same 1,234 and the same opening lines. A report or count
        // carried over from the first pass would show 2,468 or repeated entries.
        for (int run = 0; run < 2; ++run) {
            f.w->btnStart->click();
            QVERIFY(f.w->isChecking());
            // Cancel is off while the check runs, so it cannot close the window under a check in
            // progress.
            QVERIFY(!f.w->btnCancel->isEnabled());
            QTRY_VERIFY(!f.w->isChecking());
            QCOMPARE(f.w->labErrorCount->text(), QStringLiteral("1,234 errors found."));
            const QString report = f.w->txtResults->toPlainText();
            QVERIFY(report.startsWith(QStringLiteral("Joe's Pick (2015-06-16) has an invalid date.\n\n"
                                                     "Big (1001-13-01) has an invalid date.\n\n")));
            QVERIFY(report.endsWith(QStringLiteral("Big (2233-13-01) has an invalid date.\n\n")));
            // Counts the entries in the text itself, so the label cannot agree by chance with a
            // report that has lost lines.
            QCOMPARE(report.count(QStringLiteral("has an invalid date.")), 1234);
            // Progress and status are cleared at the end; the finished window does not stay at
            // full progress.
            QCOMPARE(f.w->ProgDatabase->value(), 0);
            QCOMPARE(f.w->labStatus->text(), QString());
        }
        // The prompter keeps messages from both passes, hence one message and one beep for each.
        QCOMPARE(f.prompter->messages(),
                 QStringList(2, QStringLiteral("Analysis is complete. There were errors found.")));
        QCOMPARE(f.prompter->beeps(), 2);
    }

    void printCopyAndSaveTakeTheReportAsEdited()
    {
        Fixture f;
        f.addLottery(QStringLiteral("Joe's Pick"), QStringLiteral("L001"));
        f.addInvalid(QStringLiteral("L001"), 2);
        f.check();
        // Adds a line as a user would. Copy, Save and Print must all take the text in the box now,
        // not what the check produced.
        f.w->txtResults->appendPlainText(QStringLiteral("Checked by hand."));
        const QString report = f.w->txtResults->toPlainText();

        f.w->btnCopy->click();
        QCOMPARE(QApplication::clipboard()->text(), report);
        QCOMPARE(f.prompter->messages().last(),
                 QStringLiteral("The results have been copied to the System Clipboard."));

        const QString path = QDir(f.env.root()).filePath(QStringLiteral("report.txt"));
        // The answer has to be waiting before the click, because the save asks for its file inside
        // the click.
        f.prompter->queueFile(path);
        f.w->btnSave->click();
        const auto save = f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(save.size(), 1);
        QCOMPARE(save.first().file.title, QStringLiteral("Save Report"));
        QCOMPARE(save.first().file.suggestedName, QStringLiteral("Check database report.txt"));
        QCOMPARE(save.first().file.initialFolder,
                 QDir(f.env.documents()).filePath(QStringLiteral("Quorvane v8 Files/Reports")));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is the report as UTF-8 with one line break added at the end.
        QCOMPARE(QString::fromUtf8(saved.readAll()), report + u'\n');
        QCOMPARE(f.prompter->messages().last(), QStringLiteral("Report saved."));

        f.prompter->queuePageSetup(true);
        f.prompter->queuePrintDialog(true, {}, 2);
        f.w->btnPrint->click();
        // Pages are separated by form feeds in the extracted text. Each of the two must hold the
        // heading, the first entry and the added line, so they are two copies of a one-page report
        // and not one report split in two.
        const QStringList pages = pdfText(f.prompter->printedPdf()).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        for (const QString &page : pages) {
            QVERIFY(page.contains(QStringLiteral("Check Database Report")));
            QVERIFY(page.contains(QStringLiteral("Joe's Pick (1001-13-01) has an invalid date.")));
            QVERIFY(page.contains(QStringLiteral("Checked by hand.")));
        }
        QCOMPARE(f.prompter->unanswered(), 0);
    }

    // A save that the disk cannot hold says why, in the system's words, and not "saved".
    // A file-size limit stands in for a full disk: the system refuses the bytes past it.
    void failedSaveGivesTheSystemsReason()
    {
        Fixture f;
        f.addLottery(QStringLiteral("Joe's Pick"), QStringLiteral("L001"));
        // Each entry is 44 characters and two line breaks, so 500 of them make 23,000 characters,
        // well past the 4096-byte limit set below.
        f.addInvalid(QStringLiteral("L001"), 500);
        f.check();
        const QString path = QDir(f.env.root()).filePath(QStringLiteral("report.txt"));
        f.prompter->queueFile(path);
        {
            // The limit covers the save alone: the block ends before the results are examined.
            FileSizeLimit full(4096);
            QVERIFY(full.isActive());
            f.w->btnSave->click();
        }

        const QString told = f.prompter->messages().last();
        QVERIFY2(told.startsWith(QStringLiteral("The report could not be saved to \"%1\": ")
                                     .arg(QDir::toNativeSeparators(path))),
                 qPrintable(told));
        QVERIFY2(told.endsWith(FileSizeLimit::reason()), qPrintable(told));
        // No cut-off report may be left behind under the chosen name.
        QVERIFY(!QFile::exists(path));
    }

    // With reports going to the Desktop and no Desktop folder, the save makes the folder
    // instead of failing with "the folder does not exist".
    void saveToAMissingDesktopMakesIt()
    {
        Fixture f;
        f.addLottery(QStringLiteral("Joe's Pick"), QStringLiteral("L001"));
        f.addInvalid(QStringLiteral("L001"), 1);
        f.check();
        // Set after the window was made and before the click, so the save has to use the present
        // setting for its starting folder.
        GlobalModule::settings.DefaultFileLoc = QStringLiteral("desktop");
        QVERIFY(QDir(f.env.desktop()).removeRecursively());
        const QString path = QDir(f.env.desktop()).filePath(QStringLiteral("Check database report.txt"));
        f.prompter->queueFile(path);
        f.w->btnSave->click();
        QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).constFirst().file.initialFolder,
                 f.env.desktop());
        QCOMPARE(f.prompter->messages().last(), QStringLiteral("Report saved."));
        QVERIFY(QFileInfo(path).isFile());
    }

    void escapeClosesOnlyWhenCancelIsEnabled()
    {
        Fixture f;
        f.addLottery(QStringLiteral("Joe's Pick"), QStringLiteral("L001"));
        f.addInvalid(QStringLiteral("L001"), 20);
        f.w->btnStart->click();
        // This Escape arrives straight after Start, with Cancel disabled, and must leave the
        // window open. The one after the check has ended closes it.
        QTest::keyClick(f.w.get(), Qt::Key_Escape);
        QVERIFY(f.w->isVisible());
        QTRY_VERIFY(!f.w->isChecking());
        QTest::keyClick(f.w.get(), Qt::Key_Escape);
        QVERIFY(!f.w->isVisible());
    }
};

// The class is declared in a .cpp file, so the generated meta-object code must be included after
// it; without that the test slots could not be found or linked.
QTEST_MAIN(TestCheckDatabase)
#include "tst_frmcheckdatabase.moc"
