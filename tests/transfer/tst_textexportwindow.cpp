/*
 * Drives TextExportWindow through its widgets, found by object name, and checks the preview, the
 * file written and the messages shown. Most tests build a Fixture first, then choose a lottery,
 * queue the answer to the save dialog and click btnExport. The export may still be running when
 * that click returns, so the tests wait for isExporting() to turn false before they look at the
 * file or the messages. Two tests click btnCancel during an export, where it acts as the stop
 * button, and the last one opens the windows through WindowRegistry.
 */
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "support/FixedClock.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "transfer/ui/export/TextExportWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using Kind = TextExportWindow::Kind;

namespace {

QByteArray readAll(const QString &path)
{
    // The marker keeps a missing file apart from an empty one, which the row "extractor, no day"
    // expects as a correct result.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// "Joe's Lotto" (six numbers of 1 to 49), the digit game "Pick 3", and the virtual lottery
// "Both" of "Noon" and "Evening", which has never been filled.
struct Fixture
{
    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the database and outlasts it.
    TempEnvironment env;
    ScopedPrompter prompter;
    // The fixed time is where "(2024-03-05, 0930)" in the expected file names comes from.
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
    FixtureDatabase fx;

    // Returns false at the first step that fails, since the chain of && skips the rest; callers
    // must check the result before they open a window. Each lottery starts as a copy of an earlier
    // one, so only the fields that differ are set, and a new field given to joe reaches the others
    // as well.
    bool setUp()
    {
        FixtureDatabase::Lottery joe;
        joe.name = QStringLiteral("Joe's Lotto");
        joe.table = QStringLiteral("L003");
        FixtureDatabase::Lottery pick = joe;
        pick.name = QStringLiteral("Pick 3");
        pick.table = QStringLiteral("L004");
        pick.lotteryType = 3;
        pick.numbersDrawn = 3;
        pick.minPool = 0;
        pick.maxPool = 9;
        FixtureDatabase::Lottery noon = joe;
        noon.name = QStringLiteral("Noon");
        noon.table = QStringLiteral("L001");
        noon.numbersDrawn = 3;
        noon.drawTime = QStringLiteral("1200");
        // Ties the lottery to the virtual one by its table name; evening inherits the link from
        // this copy.
        noon.virtualMember = QStringLiteral("V002");
        FixtureDatabase::Lottery evening = noon;
        evening.name = QStringLiteral("Evening");
        evening.table = QStringLiteral("L000");
        evening.drawTime = QStringLiteral("1930");
        FixtureDatabase::Lottery both = noon;
        both.name = QStringLiteral("Both");
        both.table = QStringLiteral("V002");
        both.tableType = QStringLiteral("V");
        // The copy of noon carries the link to V002, which is this lottery's own table, so it has
        // to be cleared.
        both.virtualMember.clear();
        // The dates of Joe's Lotto fall on a Saturday, a Monday and a Tuesday, which lets the
        // extractor rows tell the weekday boxes apart. They are added out of date order, while the
        // exports are expected newest first. The virtual lottery gets no drawing of its own.
        return fx.isValid() && fx.addLottery(joe) && fx.addLottery(pick) && fx.addLottery(noon) &&
               fx.addLottery(evening) && fx.addLottery(both) &&
               fx.addDrawing(joe.table, QStringLiteral("2017-03-04"), QStringLiteral("2100"),
                             {5, 12, 23, 31, 40, 44}) &&
               fx.addDrawing(joe.table, QStringLiteral("2016-02-29"), QStringLiteral("2100"),
                             {1, 2, 3, 4, 5, 6}) &&
               fx.addDrawing(joe.table, QStringLiteral("2024-03-05"), QStringLiteral("2100"),
                             {3, 7, 12, 25, 33, 141}) &&
               fx.addDrawing(pick.table, QStringLiteral("2015-07-25"), QStringLiteral("2100"), {3, 0, 7}) &&
               fx.addDrawing(noon.table, QStringLiteral("2015-07-25"), QStringLiteral("1200"), {1, 2, 3}) &&
               fx.addDrawing(evening.table, QStringLiteral("2015-07-25"), QStringLiteral("1930"), {4, 5, 6});
    }
    QString output(const QString &name) const { return QDir(env.root()).filePath(name); }
};

template <typename T> T *child(QWidget &window, const QString &name)
{
    // Null when the window has no descendant of that type and name, so renaming a widget breaks
    // the tests that look it up.
    return window.findChild<T *>(name);
}

} // namespace

class TestTextExportWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportsWhatThePreviewShows_data();
    void exportsWhatThePreviewShows();
    void optionsFollowTheLotteryChoice();
    void refusalNamesTheReasonAndWritesNothing();
    void stopLeavesTheFileAsItWas();
    void stopDoesNotWaitForAnotherProgram();
    void oneWindowOfEachKindThroughTheRegistry();
};

void TestTextExportWindow::exportsWhatThePreviewShows_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("lottery");
    // This column and the next are positions in the combo boxes, so the rows depend on the order
    // of the entries. For the date, 0 gives 08/02/1999, 2 gives 02/08/1999 and 5 gives 1999/08/02;
    // for the line end, 0 is LF, 1 is CR and 2 is CR LF.
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("eol");
    QTest::addColumn<QList<int>>("days"); // weekdays to tick instead of Saturday alone
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    const QString exported = QStringLiteral("Lottery successfully exported.");
    const QString extracted = QStringLiteral("Lottery successfully extracted.");
    // 141 is written whole while shorter numbers are padded to two digits: the padding sets a
    // least width and cuts nothing off.
    QTest::newRow("delimited") << Kind::Delimited << QStringLiteral("Joe's Lotto") << 0 << 0 << QList<int>()
                               << QStringLiteral("08/02/1999[tab]01-02-03-04-05-06[LF]")
                               << QByteArray("03/05/2024\t03-07-12-25-33-141\n"
                                             "03/04/2017\t05-12-23-31-40-44\n"
                                             "02/29/2016\t01-02-03-04-05-06\n")
                               << QStringLiteral("Joe's Lotto (2024-03-05, 0930) data.txt") << exported;
    QTest::newRow("csv, CR LF") << Kind::Csv << QStringLiteral("Joe's Lotto") << 5 << 2 << QList<int>()
                                << QStringLiteral("1999/08/02,01,02,03,04,05,06[CR][LF]")
                                << QByteArray("2024/03/05,03,07,12,25,33,141\r\n"
                                              "2017/03/04,05,12,23,31,40,44\r\n"
                                              "2016/02/29,01,02,03,04,05,06\r\n")
                                << QStringLiteral("Joe's Lotto (2024-03-05, 0930) data.csv") << exported;
    // Both members drew on the same day, so the time decides: Evening at 1930 comes before Noon at
    // 1200. The rows can only come from the members, so the export has to fill the virtual lottery
    // first.
    QTest::newRow("csv, virtual lottery") << Kind::Csv << QStringLiteral("Both") << 0 << 0 << QList<int>()
                                          << QStringLiteral("08/02/1999,01,02,03[LF]")
                                          << QByteArray("07/25/2015,04,05,06\n07/25/2015,01,02,03\n")
                                          << QStringLiteral("Both (2024-03-05, 0930) data.csv") << exported;
    QTest::newRow("tab, digit game, CR")
        << Kind::Tab << QStringLiteral("Pick 3") << 2 << 1 << QList<int>()
        << QStringLiteral("02/08/1999[tab]1[tab]2[tab]3[CR]") << QByteArray("25/07/2015\t3\t0\t7\r")
        << QStringLiteral("Pick 3 (2024-03-05, 0930) data.tab") << exported;
    // The empty list leaves the boxes as the window sets them, with Saturday alone ticked, and of
    // the three drawings only 2017-03-04 is a Saturday.
    QTest::newRow("extractor, Saturdays")
        << Kind::Extractor << QStringLiteral("Joe's Lotto") << 0 << 0 << QList<int>()
        << QStringLiteral("08/02/1999[tab]01-02-03-04-05-06[LF]")
        << QByteArray("03/04/2017\t05-12-23-31-40-44\n")
        << QStringLiteral("Joe's Lotto (2024-03-05, 0930) data.txt") << extracted;
    QTest::newRow("extractor, Mondays and Tuesdays")
        << Kind::Extractor << QStringLiteral("Joe's Lotto") << 0 << 0 << QList<int>{1, 2}
        << QStringLiteral("08/02/1999[tab]01-02-03-04-05-06[LF]")
        << QByteArray("03/05/2024\t03-07-12-25-33-141\n02/29/2016\t01-02-03-04-05-06\n")
        << QStringLiteral("Joe's Lotto (2024-03-05, 0930) data.txt") << extracted;
    // The list must not be empty, or the boxes would be left alone. -1 matches no box from 0 to 6,
    // so all get unticked, and the export still succeeds with an empty file.
    QTest::newRow("extractor, no day")
        << Kind::Extractor << QStringLiteral("Joe's Lotto") << 0 << 0 << QList<int>{-1}
        << QStringLiteral("08/02/1999[tab]01-02-03-04-05-06[LF]") << QByteArray()
        << QStringLiteral("Joe's Lotto (2024-03-05, 0930) data.txt") << extracted;
}

// Runs once per row: sets the options, checks the preview, then exports over an existing file and
// compares the bytes, the one message and what the save dialog was asked.
void TestTextExportWindow::exportsWhatThePreviewShows()
{
    QFETCH(Kind, kind);
    QFETCH(QString, lottery);
    QFETCH(int, dateFormat);
    QFETCH(int, eol);
    QFETCH(QList<int>, days);
    QFETCH(QString, preview);
    QFETCH(QByteArray, contents);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    Fixture f;
    QVERIFY(f.setUp());
    TextExportWindow window(kind);
    window.show();
    auto *picker = child<QComboBox>(window, QStringLiteral("popSelectLottery"));
    QVERIFY(picker);
    picker->setCurrentText(lottery);
    // setCurrentText changes nothing on a combo box that is not editable when no entry matches, so
    // this line catches a lottery that is not offered.
    QCOMPARE(picker->currentText(), lottery);
    child<QComboBox>(window, QStringLiteral("popDateFormat"))->setCurrentIndex(dateFormat);
    child<QComboBox>(window, QStringLiteral("popEOL"))->setCurrentIndex(eol);
    if (!days.isEmpty()) {
        for (int i = 0; i < 7; ++i) {
            auto *day = child<QCheckBox>(window, QStringLiteral("chkDay%1").arg(i));
            QVERIFY(day && day->isEnabled());
            // A click toggles the box, so it is sent only where the state differs. It aims 6
            // pixels from the left edge, at the box itself, because the middle of a wide check box
            // can lie beyond its label, where a click has no effect.
            if (day->isChecked() != days.contains(i))
                QTest::mouseClick(day, Qt::LeftButton, {}, QPoint(6, day->height() / 2));
            QCOMPARE(day->isChecked(), days.contains(i));
        }
    }
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtPreview"))->text(), preview);

    // An older file of the chosen name is replaced.
    const QString path = f.output(QStringLiteral("out.txt"));
    // The old file is longer than any of the expected contents, so writing over it without cutting
    // it short would leave some x at the end.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(QByteArray(300, 'x')) == 300);
    old.close();
    // The answer has to be queued before the click, which is what brings up the request for a file
    // name.
    f.prompter->queueFile(path);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnExport")), Qt::LeftButton);
    // Keeps the event loop running until the export is over; the file and the messages are not
    // final before that.
    QTRY_VERIFY(!window.isExporting());
    QCOMPARE(f.prompter->messages(), QStringList{message});
    QCOMPARE(readAll(path), contents);
    // value(0) gives an empty request if none was made, so the comparisons below fail instead of
    // reading past the list.
    const FileRequest request = f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).value(0).file;
    QCOMPARE(request.suggestedName, fileName);
    QCOMPARE(request.title, QStringLiteral("Export Lottery Data"));
    QCOMPARE(request.prompt, QStringLiteral("Save Export File As"));
}

// Walks one window through a series of choices, each step building on the state left by the one
// before, so the order of the blocks matters.
void TestTextExportWindow::optionsFollowTheLotteryChoice()
{
    Fixture f;
    QVERIFY(f.setUp());
    TextExportWindow window(Kind::Delimited);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Export as Delimited Text File"));
    auto *picker = child<QComboBox>(window, QStringLiteral("popSelectLottery"));
    auto *exportButton = child<QPushButton>(window, QStringLiteral("btnExport"));
    auto *dateSep = child<QComboBox>(window, QStringLiteral("popDateSep"));
    auto *year = child<QCheckBox>(window, QStringLiteral("chkYearFormat"));
    auto *twoDigitDate = child<QCheckBox>(window, QStringLiteral("chkTwoDigitDate"));
    auto *twoDigitNumbers = child<QCheckBox>(window, QStringLiteral("chkTwoDigitNumbers"));
    auto *preview = child<QLineEdit>(window, QStringLiteral("txtPreview"));
    QVERIFY(picker && exportButton && dateSep && year && twoDigitDate && twoDigitNumbers && preview);
    // Virtual lotteries are offered by the comma-separated export only.
    QCOMPARE(picker->findText(QStringLiteral("Both")), -1);
    QCOMPARE(picker->currentText(), QStringLiteral("(Select lottery from this list)"));
    // With the placeholder entry chosen there is no lottery to export, so the button and the
    // options stay off.
    QVERIFY(!exportButton->isEnabled() && !dateSep->isEnabled() && !twoDigitNumbers->isEnabled());

    picker->setCurrentText(QStringLiteral("Pick 3"));
    QVERIFY(exportButton->isEnabled() && dateSep->isEnabled());
    QVERIFY(!twoDigitNumbers->isChecked()); // one-digit numbers
    QCOMPARE(preview->text(), QStringLiteral("08/02/1999[tab]1-2-3[LF]"));
    // The box starts ticked, meaning four-digit years; this click unticks it and 1999 becomes 99.
    QTest::mouseClick(year, Qt::LeftButton, {}, QPoint(6, year->height() / 2));
    QCOMPARE(preview->text(), QStringLiteral("08/02/99[tab]1-2-3[LF]"));

    // "[nothing]" between the date parts brings back their full width.
    dateSep->setCurrentIndex(16);
    // The year box was unticked above, so its tick can only come from the change of separator.
    QVERIFY(year->isChecked() && twoDigitDate->isChecked());
    QCOMPARE(preview->text(), QStringLiteral("08021999[tab]1-2-3[LF]"));
    // The full width is a starting point and not forced: the user can still narrow the date, and
    // 08021999 becomes 821999.
    QTest::mouseClick(twoDigitDate, Qt::LeftButton, {}, QPoint(6, twoDigitDate->height() / 2));
    QCOMPARE(preview->text(), QStringLiteral("821999[tab]1-2-3[LF]"));

    // The number box follows each lottery's width; the other options stay as set.
    picker->setCurrentText(QStringLiteral("Joe's Lotto"));
    // Pick 3 had left the box unticked; the two-digit pool of Joe's Lotto ticks it again.
    QVERIFY(twoDigitNumbers->isChecked());
    QCOMPARE(preview->text(), QStringLiteral("821999[tab]01-02-03-04-05-06[LF]"));

    // Cancelling the save dialog writes nothing and says nothing.
    f.prompter->queueFileCancel();
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(f.prompter->messages(), QStringList());
    // The whole folder must hold no files, which also rules out one under another name.
    QCOMPARE(QDir(f.env.root()).entryList(QDir::Files), QStringList());

    picker->setCurrentIndex(0);
    QVERIFY(!exportButton->isEnabled() && !dateSep->isEnabled() && !preview->isEnabled());
    QCOMPARE(preview->text(), QString());
    picker->setCurrentText(QStringLiteral("Joe's Lotto"));
    // The date option was unticked before the placeholder was chosen, and going through "no
    // lottery" must not reset it.
    QVERIFY(!twoDigitDate->isChecked());
}

// Makes the export fail while it reads the drawings, and expects a single message with the
// database's own reason and no file, not even an empty one.
void TestTextExportWindow::refusalNamesTheReasonAndWritesNothing()
{
    Fixture f;
    QVERIFY(f.setUp());
    TextExportWindow window(Kind::Extractor);
    window.show();
    child<QComboBox>(window, QStringLiteral("popSelectLottery"))
        ->setCurrentText(QStringLiteral("Joe's Lotto"));
    // The table goes after the lottery was chosen, so the window still offers it and the failure
    // comes from the export itself. The commit makes the drop visible to other connections and
    // gives up the write lock.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("drop table L003")) && f.fx.db().Commit());
    const QString path = f.output(QStringLiteral("out.txt"));
    f.prompter->queueFile(path);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnExport")), Qt::LeftButton);
    QTRY_VERIFY(!window.isExporting());
    const QStringList messages = f.prompter->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("no such table: main.L003")),
             qPrintable(messages.first()));
    QVERIFY(!QFile::exists(path));
}

// A long history is written on a worker: the window answers, shows the part done and its
// Cancel button stops the export, which leaves the file as it was.
void TestTextExportWindow::stopLeavesTheFileAsItWas()
{
    Fixture f;
    QVERIFY(f.setUp());
    // Adds 300,000 drawings, one a day from 1000-01-02 into the year 1821, so that the export is
    // still running when the test clicks Stop. Fewer rows could let it finish first.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral(
                "WITH RECURSIVE d(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM d WHERE i < 300000) "
                "INSERT INTO L003 (DRAWDATE, DRAWTIME, N1, N2, N3, N4, N5, N6) "
                "SELECT date('1000-01-01', '+' || i || ' days'), '2000', 1, 2, 3, 4, 5, 6 FROM d")) &&
            f.fx.db().Commit());
    TextExportWindow window(Kind::Csv);
    window.show();
    child<QComboBox>(window, QStringLiteral("popSelectLottery"))->setCurrentText(QStringLiteral("Joe's Lotto"));
    const QString path = f.output(QStringLiteral("out.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the file before") > 0);
    old.close();

    auto *cancel = child<QPushButton>(window, QStringLiteral("btnCancel"));
    auto *picker = child<QComboBox>(window, QStringLiteral("popSelectLottery"));
    f.prompter->queueFile(path);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnExport")), Qt::LeftButton);
    // Must hold as soon as the click returns; the checks after it look at the window during the
    // export, before Stop is clicked.
    QVERIFY(window.isExporting());
    QCOMPARE(cancel->text(), QStringLiteral("Stop"));
    QVERIFY(!picker->isEnabled());
    QVERIFY(child<QLabel>(window, QStringLiteral("labStatus"))->text().startsWith(QStringLiteral("Exporting")));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The export ends some time after the click on Stop, not within it, so the test waits, with a
    // generous limit for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isExporting(), 60000);

    // The button has two roles: during an export it stops the work and the window stays open,
    // while with nothing running it closes the window.
    QVERIFY(window.isVisible());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(picker->isEnabled());
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("The export was stopped: \"%1\" was not written.")
                             .arg(QDir::toNativeSeparators(path))});
    QCOMPARE(readAll(path), QByteArray("the file before"));
    // The file must also be alone in the folder, so a stopped export may leave no partial or
    // temporary file beside it.
    QCOMPARE(QDir(f.env.root()).entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
}

// A virtual lottery's export whose refill waits for another program to let go of the
// database ends at Stop, not when the wait for it runs out.
void TestTextExportWindow::stopDoesNotWaitForAnotherProgram()
{
    Fixture f;
    QVERIFY(f.setUp());
    Database other;
    QVERIFY(other.Connect(f.fx.path(), false));
    // The delete is not committed, so this second connection keeps its write lock on the database.
    // The refill of "Both" has to write and therefore waits; the choice of lottery is what makes
    // the export block.
    QVERIFY(other.SQLExecute(QStringLiteral("delete from L003")));
    TextExportWindow window(Kind::Csv);
    window.show();
    child<QComboBox>(window, QStringLiteral("popSelectLottery"))->setCurrentText(QStringLiteral("Both"));
    const QString path = f.output(QStringLiteral("out.txt"));
    f.prompter->queueFile(path);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnExport")), Qt::LeftButton);
    QVERIFY(window.isExporting());
    // Timed from just before the click on Stop. The 60 seconds below only bound the waiting; the
    // verdict is the comparison with BusyTimeoutMs.
    QElapsedTimer stopping;
    stopping.start();
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnCancel")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isExporting(), 60000);
    QVERIFY2(stopping.elapsed() < Database::BusyTimeoutMs, "the stop waited for the other program");
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("The export was stopped: \"%1\" was not written.")
                             .arg(QDir::toNativeSeparators(path))});
    QVERIFY(!QFile::exists(path));
    // The other connection still holds its transaction, which shows that the export ended because
    // of Stop and not because the lock was released.
    QVERIFY(other.InTransaction());
    // Takes the delete back and frees the database before the fixture is torn down.
    QVERIFY(other.Rollback());
}

// Opens each kind by its registry name and expects the right title, one shared window for repeated
// calls, and the window's destruction on Cancel. No lotteries are needed, so it does without
// Fixture.
void TestTextExportWindow::oneWindowOfEachKindThroughTheRegistry()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    // Has to come before the first show(), which finds the windows by the names registered here.
    TextExportWindow::Register();
    const QList<QPair<QString, QString>> windows = {
        {QStringLiteral("frmExport"), QStringLiteral("Export as Delimited Text File")},
        {QStringLiteral("frmExportCSV"), QStringLiteral("Export as Comma Separated Value (CSV) File")},
        {QStringLiteral("frmExportTabDelimited"), QStringLiteral("Export as Tab Delimited File")},
        {QStringLiteral("frmExtractLottery"), QStringLiteral("Lottery Extractor")}};
    for (const auto &[name, title] : windows) {
        QPointer<QWidget> first = WindowRegistry::show(name);
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->windowTitle(), title);
        QCOMPARE(first->objectName(), name);
        // A second call must give back the window that is already open, not create another.
        QCOMPARE(WindowRegistry::show(name), first.data());
        QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        // QPointer turns null when the widget is destroyed, so this checks that the window is
        // deleted and not just hidden. It waits, as the deletion may be left to the event loop.
        QTRY_VERIFY(first.isNull());
    }
}

// Widgets need a QApplication, which the guiless variant of this macro does not create.
QTEST_MAIN(TestTextExportWindow)
#include "tst_textexportwindow.moc"
