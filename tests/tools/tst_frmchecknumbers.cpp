#include "core/GlobalModule.h"
#include "core/LotteryLists.h"
#include "core/ReportFile.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/Menu.h"
#include "core/ui/MenuShortcutFilter.h"
#include "core/ui/ReportLineView.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "support/FileDrop.h"
#include "support/FixedClock.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TypedDate.h"
#include "tools/CheckReport.h"
#include "tools/ui/frmCheckNumbers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

const QDateTime kMoment(QDate(2016, 2, 9), QTime(10, 15, 0));
const QString kDone = QStringLiteral("Number check is complete.");

// The rows the results list shows.
QStringList shownLines(const frmCheckNumbers *w)
{
    const QAbstractItemModel *model = w->txtResults->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// The rows a report shows as: one per line, none after a closing line end.
QStringList linesOf(const QString &report)
{
    QStringList lines = report.split(u'\n');
    if (report.isEmpty() || report.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

// "Joe's Lotto" (L000, 6 of 49) with drawings on 1, 4 and 8 March 2015; "Pick Four" (L001,
// type 4) with two drawings; "Pick Three" (L002, type 3) with one; "Empty" (L003); the virtual
// "Evening (VL)" (V004), whose table holds two drawings of 2 March 2015; "../Up" (L005), a
// name no file may follow out of its folder.
struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixedClock clock{kMoment};
    FixtureDatabase fx;
    std::unique_ptr<frmCheckNumbers> window;

    bool setUp()
    {
        const auto lottery = [](const char *name, const char *table, int type, int drawn) {
            FixtureDatabase::Lottery l;
            l.name = QString::fromUtf8(name);
            l.table = QString::fromLatin1(table);
            l.lotteryType = type;
            l.numbersDrawn = drawn;
            if (table[0] == 'V')
                l.tableType = QStringLiteral("V");
            return l;
        };
        bool ok = fx.isValid() && fx.addLottery(lottery("Joe's Lotto", "L000", 0, 6)) &&
                  fx.addLottery(lottery("Pick Four", "L001", 4, 4)) &&
                  fx.addLottery(lottery("Pick Three", "L002", 3, 3)) &&
                  fx.addLottery(lottery("Empty", "L003", 0, 6)) &&
                  fx.addLottery(lottery("Evening (VL)", "V004", 0, 6)) &&
                  fx.addLottery(lottery("../Up", "L005", 0, 6));
        const auto drawing = [&](const char *table, const char *date, const QList<int> &numbers) {
            ok = ok && fx.addDrawing(QString::fromLatin1(table), QString::fromLatin1(date),
                                     QStringLiteral("2100"), numbers);
        };
        drawing("L000", "2015-03-04", {4, 14, 22, 35, 41, 49});
        drawing("L000", "2015-03-01", {1, 2, 3, 4, 5, 6});
        drawing("L000", "2015-03-08", {5, 12, 23, 34, 41, 45});
        drawing("L001", "2015-03-01", {1, 2, 3, 4});
        drawing("L001", "2015-03-02", {7, 0, 0, 7});
        drawing("L002", "2015-03-01", {3, 0, 7});
        drawing("V004", "2015-03-02 1930", {9, 9, 9, 9, 9, 9});
        drawing("V004", "2015-03-02 1200", {1, 1, 1, 1, 1, 1});
        drawing("L005", "2015-03-01", {1, 2, 3, 4, 5, 6});
        // The start makes the data folder's category folders; the automatic report goes in one.
        if (!ok || !QDir().mkpath(QDir(Locations::dataFolder()).filePath(QStringLiteral("Reports"))))
            return false;
        window = std::make_unique<frmCheckNumbers>();
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    void choose(const QString &lottery)
    {
        window->popSelectLottery->setCurrentIndex(window->popSelectLottery->findText(lottery));
    }

    // Presses Check and waits for the report (or the refusal).
    // Presses Check and waits for what it says: a refusal at once, a check when it has ended
    // (a short check may have ended before the click returns, its report still to come).
    bool check()
    {
        const qsizetype before = prompter->messages().size();
        QTest::mouseClick(window->btnCheck, Qt::LeftButton);
        return QTest::qWaitFor([&] { return prompter->messages().size() > before; }, 20000);
    }

    qint64 storedSettings(const QString &table)
    {
        const auto rs = fx.db().SQLSelect(
            QStringLiteral("select CHECKNUMBERS from LOTTERIES where LOTTERYTABLE = ?"), {table});
        return rs && !rs->atEnd() ? rs->IdxField(1).toLongLong() : -1;
    }
    void storeSettings(const QString &table, qint64 value)
    {
        fx.db().SQLExecute(QStringLiteral("update LOTTERIES set CHECKNUMBERS = ? where LOTTERYTABLE = ?"),
                           {value, table});
        fx.db().Commit();
    }
};

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

QString longDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::LongFormat);
}

// Types `text` into `area` as the user would, a Return for each line end.
void type(QPlainTextEdit *area, const QString &text)
{
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, lines[i]);
    }
}

} // namespace

class tst_frmCheckNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void choosingALottery();
    void storedSettingsComeBack_data();
    void storedSettingsComeBack();
    void settingsStoredOnClose();
    void populate_data();
    void dateBoxesTakeEveryForm();
    void populate();
    void loadPasteClearAndDrop();
    void checkReportSavedAndReadBack();
    void selectAllStaysWithTheReport();
    void emptyInputsAreRefused();
    void autoSaveStaysInReports();
    void printsCopiesOverPages();
    void longCheckKeepsTheWindowAnswering();
    void stopAndTheCommandsThatNeedAReport();
    void checkOnASmallDisk();
};

void tst_frmCheckNumbers::choosingALottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmCheckNumbers *w = f.window.get();
    QCOMPARE(w->windowTitle(), QStringLiteral("Check Numbers"));
    QCOMPARE(w->TabPanel1->currentIndex(), 0);
    QCOMPARE(w->popSelectLottery->currentText(), GlobalModule::LotteryPlaceholder());
    QVERIFY(w->popSelectLottery->findText(QStringLiteral("Evening (VL)")) > 0);
    for (QWidget *input :
         std::initializer_list<QWidget *>{w->txtNumbersDrawn, w->txtNumbersPlayed, w->btnCheck,
                                          w->btnPopulate, w->dateStart, w->chkNoWins, w->btnSave})
        QVERIFY2(!input->isEnabled(), qPrintable(input->objectName()));
    QVERIFY(w->chk34[0]->isChecked());

    f.choose(QStringLiteral("Joe's Lotto"));
    QCOMPARE(w->labLottery->text(), QStringLiteral("Joe's Lotto"));
    QVERIFY(w->txtNumbersDrawn->isEnabled() && w->btnCheck->isEnabled() && w->btnPopulate->isEnabled());
    QCOMPARE(w->dateStart->date(), QDate(2015, 3, 8));
    QCOMPARE(w->dateEnd->date(), QDate(2015, 3, 8));
    QVERIFY(w->popMatch->isEnabled() && !w->group34->isEnabled());
    QCOMPARE(w->popMatch->count(), 6);
    QCOMPARE(w->popMatch->currentText(), QStringLiteral("1")); // a new lottery's empty settings
    QVERIFY(!w->chk34[0]->isChecked());

    // The played lines stay over a change of lottery; the drawn lines go.
    QTest::keyClicks(w->txtNumbersPlayed, QStringLiteral("1-2-3-4"));
    w->txtNumbersDrawn->setPlainText(QStringLiteral("1-2-3-4-5-6"));
    f.choose(QStringLiteral("Pick Three"));
    QCOMPARE(w->txtNumbersPlayed->toPlainText(), QStringLiteral("1-2-3-4"));
    QVERIFY(w->txtNumbersDrawn->toPlainText().isEmpty());
    QVERIFY(!w->popMatch->isEnabled() && w->group34->isEnabled());
    QCOMPARE(w->popMatch->count(), 6); // kept, disabled
    for (int i = 0; i < 10; ++i)
        QCOMPARE(w->chk34[i]->isEnabled(), i < 7);
    f.choose(QStringLiteral("Pick Four"));
    for (QCheckBox *box : w->chk34)
        QVERIFY(box->isEnabled());

    // A lottery without drawings: its lines can still be typed, but not taken from the database.
    f.choose(QStringLiteral("Empty"));
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("This lottery has no data.")});
    QCOMPARE(f.prompter->beeps(), 1);
    QVERIFY(!w->btnPopulate->isEnabled() && !w->dateStart->isEnabled());
    QVERIFY(w->txtNumbersDrawn->isEnabled() && w->btnLoad2->isEnabled());

    // A virtual lottery's newest drawing is found by its day.
    f.choose(QStringLiteral("Evening (VL)"));
    QCOMPARE(w->dateEnd->date(), QDate(2015, 3, 2));

    // Back to no lottery: the inputs wait again, the texts stay.
    w->txtNumbersDrawn->setPlainText(QStringLiteral("kept"));
    w->popSelectLottery->setCurrentIndex(0);
    QVERIFY(w->labLottery->text().isEmpty());
    QVERIFY(!w->txtNumbersDrawn->isEnabled() && !w->btnPopulate->isEnabled() && !w->chkNoWins->isEnabled());
    QCOMPARE(w->txtNumbersDrawn->toPlainText(), QStringLiteral("kept"));
}

void tst_frmCheckNumbers::storedSettingsComeBack_data()
{
    QTest::addColumn<QString>("lottery");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("match");
    QTest::addColumn<unsigned>("ticked");
    QTest::addColumn<bool>("noWins");

    QTest::newRow("lotto \"4\", matched only") << "Joe's Lotto" << qint64(515) << "4" << 0u << true;
    QTest::newRow("lotto minimum beyond the numbers") << "Joe's Lotto" << qint64(40) << "6" << 0u << false;
    QTest::newRow("digits straight and box") << "Pick Four" << qint64(3) << "" << 3u << false;
    // An old value's bit 9 is the no-wins box, not "Last 3"; bit 11 is "Last 3".
    QTest::newRow("digits old bit 9") << "Pick Four" << qint64(512 + 1024) << "" << 0u << true;
    QTest::newRow("Pick 3 last 3 kept though disabled")
        << "Pick Three" << qint64(2048 + 1) << "" << 513u << false;
}

void tst_frmCheckNumbers::storedSettingsComeBack()
{
    QFETCH(QString, lottery);
    QFETCH(qint64, stored);
    QFETCH(QString, match);
    QFETCH(unsigned, ticked);
    QFETCH(bool, noWins);
    Fixture f;
    QVERIFY(f.setUp());
    f.storeSettings(lottery == QLatin1String("Joe's Lotto") ? QStringLiteral("L000")
                    : lottery == QLatin1String("Pick Four") ? QStringLiteral("L001")
                                                            : QStringLiteral("L002"),
                    stored);
    f.choose(lottery);
    frmCheckNumbers *w = f.window.get();
    if (!match.isEmpty())
        QCOMPARE(w->popMatch->currentText(), match);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(w->chk34[i]->isChecked(), bool((ticked >> i) & 1u));
    QCOMPARE(w->chkNoWins->isChecked(), noWins);
}

void tst_frmCheckNumbers::settingsStoredOnClose()
{
    {
        Fixture f;
        QVERIFY(f.setUp());
        f.storeSettings(QStringLiteral("L001"), 1024); // not the checker's: kept
        f.choose(QStringLiteral("Pick Four"));
        f.window->TabPanel1->setCurrentIndex(2);
        for (int i : {0, 1, 6})
            QTest::mouseClick(f.window->chk34[i], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(f.window->close());
        QCOMPARE(f.storedSettings(QStringLiteral("L001")), qint64(1024 + 1 + 2 + 64));
    }
    {
        Fixture f;
        QVERIFY(f.setUp());
        f.choose(QStringLiteral("Joe's Lotto"));
        f.window->TabPanel1->setCurrentIndex(2);
        f.window->popMatch->setCurrentIndex(2);
        QTest::mouseClick(f.window->chkNoWins, Qt::LeftButton, {}, QPoint(5, 5));
        f.choose(QStringLiteral("Pick Three"));
        f.choose(QStringLiteral("Joe's Lotto")); // a second choice reads the row again
        QCOMPARE(f.window->popMatch->currentText(), QStringLiteral("1"));
        f.window->popMatch->setCurrentIndex(2);
        f.window->chkNoWins->setChecked(true);
        QVERIFY(f.window->close());
        QCOMPARE(f.storedSettings(QStringLiteral("L000")), qint64(514));
        QCOMPARE(f.storedSettings(QStringLiteral("L002")), qint64(0)); // left without a save
    }
    {
        Fixture f;
        QVERIFY(f.setUp());
        f.storeSettings(QStringLiteral("L000"), 7);
        f.choose(QStringLiteral("Joe's Lotto"));
        f.window->popSelectLottery->setCurrentIndex(0);
        QVERIFY(f.window->close());
        QCOMPARE(f.storedSettings(QStringLiteral("L000")), qint64(7)); // no lottery chosen: nothing written
    }
}

void tst_frmCheckNumbers::populate_data()
{
    QTest::addColumn<QString>("lottery");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("lines");

    QTest::newRow("lotto numbers two digits wide, oldest first")
        << "Joe's Lotto" << QDate(2015, 3, 1) << QDate(2015, 3, 8)
        << QStringLiteral("01-02-03-04-05-06  %1\n04-14-22-35-41-49  %2\n05-12-23-34-41-45  %3\n")
               .arg(longDate(2015, 3, 1), longDate(2015, 3, 4), longDate(2015, 3, 8));
    QTest::newRow("digits as they are, one day") << "Pick Three" << QDate(2015, 3, 1) << QDate(2015, 3, 1)
                                                 << QStringLiteral("3-0-7  %1\n").arg(longDate(2015, 3, 1));
    QTest::newRow("a virtual lottery's day by drawing time")
        << "Evening (VL)" << QDate(2015, 3, 2) << QDate(2015, 3, 2)
        << QStringLiteral("01-01-01-01-01-01  %1\n09-09-09-09-09-09  %1\n").arg(longDate(2015, 3, 2));
    QTest::newRow("a range without drawings")
        << "Joe's Lotto" << QDate(2015, 3, 5) << QDate(2015, 3, 7) << "";
}

void tst_frmCheckNumbers::dateBoxesTakeEveryForm()
{
    Fixture f;
    QVERIFY(f.setUp());
    f.choose(QStringLiteral("Joe's Lotto"));
    const QStringList faults = dateBoxFaults({f.window->dateStart, f.window->dateEnd}, *f.prompter);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_frmCheckNumbers::populate()
{
    QFETCH(QString, lottery);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, lines);
    Fixture f;
    QVERIFY(f.setUp());
    f.choose(lottery);
    typeDate(f.window->dateStart, start);
    typeDate(f.window->dateEnd, end);
    f.window->txtNumbersDrawn->setPlainText(QStringLiteral("replaced"));
    QTest::mouseClick(f.window->btnPopulate, Qt::LeftButton);
    QCOMPARE(f.window->txtNumbersDrawn->toPlainText(), lines);
    QVERIFY(f.prompter->messages().isEmpty());

    // The wrong way round: nothing is read, and the area is left empty.
    f.window->dateStart->setDate(end.addDays(1));
    QTest::mouseClick(f.window->btnPopulate, Qt::LeftButton);
    QVERIFY(f.window->txtNumbersDrawn->toPlainText().isEmpty());
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("Your Starting Date is after your Ending Date.")});
}

void tst_frmCheckNumbers::loadPasteClearAndDrop()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("Joe's Lotto"));
    const QString drawnFile =
        f.env.makeFile(QStringLiteral("drawn.txt"), "1-2-3-4-5-6\r\n7-8-9-10-11-12\r13-14");
    const QString playedFile = f.env.makeFile(QStringLiteral("played.txt"), "01 02 03\r\n04 05 06");

    // Load: every line with its line end, whatever the file used; it replaces the area.
    w->txtNumbersDrawn->setPlainText(QStringLiteral("old"));
    f.prompter->queueFile(drawnFile);
    QTest::mouseClick(w->btnLoad2, Qt::LeftButton);
    QCOMPARE(w->txtNumbersDrawn->toPlainText(), QStringLiteral("1-2-3-4-5-6\n7-8-9-10-11-12\n13-14\n"));
    const auto requests = f.prompter->requestsOf(ScriptedPrompter::Kind::OpenFile);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].file.title, QStringLiteral("Load Numbers Drawn"));
    QCOMPARE(requests[0].file.suggestedName, QStringLiteral("Joe's Lotto.txt"));
    QCOMPARE(QDir(requests[0].file.initialFolder).dirName(), QStringLiteral("Suggestions"));
    f.prompter->queueFileCancel();
    QTest::mouseClick(w->btnLoad1, Qt::LeftButton);
    QVERIFY(w->txtNumbersPlayed->toPlainText().isEmpty());

    // Paste replaces the whole text.
    w->txtNumbersPlayed->setPlainText(QStringLiteral("old line"));
    QGuiApplication::clipboard()->setText(QStringLiteral("5 6 7 8 9 10"));
    QTest::mouseClick(w->btnPaste1, Qt::LeftButton);
    QCOMPARE(w->txtNumbersPlayed->toPlainText(), QStringLiteral("5 6 7 8 9 10"));

    // A dropped file gives the played lines its text unchanged; the drawn lines do not load it.
    DropFile(w->txtNumbersPlayed->viewport(), playedFile);
    QCOMPARE(w->txtNumbersPlayed->toPlainText(),
             QStringLiteral("01 02 03\n04 05 06")); // CR LF shown as a break
    DropFile(w->txtNumbersDrawn->viewport(), playedFile);
    QVERIFY(!w->txtNumbersDrawn->toPlainText().contains(QStringLiteral("01 02 03")));

    // Clear leaves the cursor in the emptied area.
    w->TabPanel1->setCurrentIndex(1);
    QTest::mouseClick(w->btnClear1, Qt::LeftButton);
    QVERIFY(w->txtNumbersPlayed->toPlainText().isEmpty());
    QTRY_VERIFY(w->txtNumbersPlayed->hasFocus());
    QVERIFY(f.prompter->messages().isEmpty());
}

void tst_frmCheckNumbers::checkReportSavedAndReadBack()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("Joe's Lotto"));
    w->popMatch->setCurrentIndex(1); // "2"
    w->dateStart->setDate(QDate(2015, 3, 1));
    QTest::mouseClick(w->btnPopulate, Qt::LeftButton);
    w->TabPanel1->setCurrentIndex(1);
    type(w->txtNumbersPlayed, QStringLiteral("1 2 40 41 42 43\n\n12\n41 45 5 6 7 8"));
    w->TabPanel1->setCurrentIndex(3);
    QVERIFY(f.check());

    const QString expected = QStringLiteral("Game: 01-02-03-04-05-06  %1\n"
                                            ". . . 1-2-40-41-42-43 (line 1) matched 2 numbers.\n"
                                            ". . . 41-45-5-6-7-8 (line 2) matched 2 numbers.\n"
                                            "Game: 04-14-22-35-41-49  %2\n"
                                            ". . . No wins.\n"
                                            "Game: 05-12-23-34-41-45  %3\n"
                                            ". . . 41-45-5-6-7-8 (line 2) matched 3 numbers.\n")
                                 .arg(longDate(2015, 3, 1), longDate(2015, 3, 4), longDate(2015, 3, 8));
    QCOMPARE(shownLines(w), linesOf(expected));
    QCOMPARE(w->report(), expected);
    // Every row is as wide as the longest line, so the list scrolls to the end of each.
    const QStringList lines = linesOf(expected);
    const QString longest = *std::max_element(
        lines.begin(), lines.end(), [](const QString &a, const QString &b) { return a.size() < b.size(); });
    QVERIFY(longest.size() > lines.first().size());
    QVERIFY(w->txtResults->visualRect(w->txtResults->model()->index(0, 0)).width() >=
            w->txtResults->fontMetrics().horizontalAdvance(longest));
    QVERIFY(w->txtResults->isEnabled() && w->btnSave->isEnabled() && w->btnPrint->isEnabled());
    QVERIFY(!w->labProgress->isVisible() && !w->ProgressBar1->isVisible());
    QCOMPARE(w->ProgressBar1->maximum(), 3);
    QCOMPARE(f.prompter->messages(), QStringList{kDone});
    // Nothing saved by itself while auto-save is off.
    QVERIFY(!QFile::exists(CheckReport::AutoSavePath(QStringLiteral("Joe's Lotto"))));

    // Save, then Save again into the same file: replaced, then (APPEND) followed.
    const QString path = QDir(f.env.root()).filePath(QStringLiteral("report.txt"));
    f.prompter->queueFile(path);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QCOMPARE(readAll(path), expected + u'\n');
    const auto save = f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
    QCOMPARE(save.last().file.suggestedName, QStringLiteral("Joe's Lotto Winning Number Report.txt"));
    QCOMPARE(save.last().file.title, QStringLiteral("Save Winning Number Report"));
    QCOMPARE(QDir(save.last().file.initialFolder).dirName(), QStringLiteral("Reports"));
    f.prompter->queueFile(path);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QCOMPARE(readAll(path), expected + u'\n');
    GlobalModule::settings.Conflict = QStringLiteral("APPEND");
    f.prompter->queueFile(path);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QCOMPARE(readAll(path), expected + u'\n' + expected + u'\n');
    QCOMPARE(f.prompter->messages().count(QStringLiteral("Report saved.")), 3);

    // Copy puts the report on the clipboard.
    QTest::mouseClick(w->btnCopy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    // Only winning drawings, and with auto-save on the report goes to its file by itself.
    GlobalModule::settings.AutoSave = true;
    GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");
    w->chkNoWins->setChecked(true);
    QVERIFY(f.check());
    const QString winsOnly = QString(expected).remove(
        QStringLiteral("Game: 04-14-22-35-41-49  %1\n. . . No wins.\n").arg(longDate(2015, 3, 4)));
    QCOMPARE(shownLines(w), linesOf(winsOnly));
    QCOMPARE(readAll(CheckReport::AutoSavePath(QStringLiteral("Joe's Lotto"))), winsOnly + u'\n');

    // No win anywhere, with only winning drawings asked for: one line says so.
    w->txtNumbersPlayed->setPlainText(QStringLiteral("20-21-24-25-26-27"));
    QVERIFY(f.check());
    QCOMPARE(shownLines(w), QStringList{QStringLiteral("No wins.")});
}

// Ctrl+A in the report selects its lines, where the menu's About item of the same key opened.
void tst_frmCheckNumbers::selectAllStaysWithTheReport()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("Joe's Lotto"));
    w->dateStart->setDate(QDate(2015, 3, 1));
    QTest::mouseClick(w->btnPopulate, Qt::LeftButton);
    w->TabPanel1->setCurrentIndex(1);
    type(w->txtNumbersPlayed, QStringLiteral("1 2 40 41 42 43"));
    w->TabPanel1->setCurrentIndex(3);
    QVERIFY(f.check());
    const int lines = w->txtResults->model()->rowCount();
    QVERIFY(lines > 1);

    QMainWindow host;
    host.setMenuBar(Menu::instance());
    host.show();
    MenuShortcutFilter keys(Menu::instance(), nullptr);
    qApp->installEventFilter(&keys);
    QSignalSpy about(Menu::instance()->item(QStringLiteral("mnuAbout")), &QAction::triggered);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtResults->setFocus();
    QTest::keyClick(w->txtResults, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(about.count(), 0);
    QCOMPARE(w->txtResults->selectionModel()->selectedRows().size(), lines);
    qApp->removeEventFilter(&keys);
}

void tst_frmCheckNumbers::emptyInputsAreRefused()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("Pick Three"));
    // Short but complete lines ("307" for Pick 3) are checked.
    w->txtNumbersDrawn->setPlainText(QStringLiteral("307"));
    w->txtNumbersPlayed->setPlainText(QStringLiteral("703\n307"));
    w->chk34[1]->setChecked(true);
    QVERIFY(f.check());
    const QStringList earlier{QStringLiteral("Game: 307"), QStringLiteral(". . . 703 (line 1) wins boxed"),
                              QStringLiteral(". . . 307 (line 2) wins boxed")};
    QCOMPARE(shownLines(w), earlier);

    // Without a whole line on either tab nothing is checked and the report stays.
    w->txtNumbersDrawn->setPlainText(QStringLiteral("\n\n12\n"));
    w->txtNumbersPlayed->clear();
    QVERIFY(f.check());
    QCOMPARE(
        f.prompter->messages(),
        (QStringList{kDone, QStringLiteral("You need to enter previous draws in the 'Numbers Drawn' tab."),
                     QStringLiteral("You need to enter previous plays in the 'Your Numbers' tab.")}));
    QCOMPARE(shownLines(w), earlier);
}

void tst_frmCheckNumbers::autoSaveStaysInReports()
{
    Fixture f;
    QVERIFY(f.setUp());
    GlobalModule::settings.AutoSave = true;
    GlobalModule::settings.DefaultFileLoc = QStringLiteral("desktop"); // the automatic file ignores it
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("../Up"));
    w->txtNumbersDrawn->setPlainText(QStringLiteral("1-2-3-4-5-6"));
    w->txtNumbersPlayed->setPlainText(QStringLiteral("1-2-3-4-5-6"));
    QVERIFY(f.check());
    const QString reports = QDir(Locations::dataFolder()).filePath(QStringLiteral("Reports"));
    const QStringList files = QDir(reports).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(!files[0].contains(u'/') && !files[0].contains(QStringLiteral("..")), qPrintable(files[0]));
    QVERIFY(files[0].endsWith(QStringLiteral("Up Winning Number Report.txt")));
    QCOMPARE(readAll(QDir(reports).filePath(files[0])),
             QStringLiteral("Game: 1-2-3-4-5-6\n. . . 1-2-3-4-5-6 (line 1) matched 6 numbers.\n\n"));
    QVERIFY(!QFile::exists(
        QDir(Locations::dataFolder()).filePath(QStringLiteral("Up Winning Number Report.txt"))));
}

void tst_frmCheckNumbers::printsCopiesOverPages()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("Pick Four"));
    // 80 drawings without a win: a block of two lines each, more than one page holds.
    QString drawn;
    for (int i = 0; i < 80; ++i)
        drawn += QStringLiteral("%1-%2-%3-%4\n").arg(i % 10).arg(i / 10).arg(i % 7).arg(i % 3);
    w->txtNumbersDrawn->setPlainText(drawn);
    w->txtNumbersPlayed->setPlainText(QStringLiteral("9-9-9-9"));
    QVERIFY(f.check());
    const QString pdf = QDir(f.env.root()).filePath(QStringLiteral("report.pdf"));
    f.prompter->queuePageSetup(true);
    f.prompter->queuePrintDialog(true, pdf, 2);
    QTest::mouseClick(w->btnPrint, Qt::LeftButton);
    const QString text = pdfText(pdf);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    const int pageCount = pdfPageCount(pdf);
    QVERIFY2(pageCount >= 4 && pageCount % 2 == 0, qPrintable(QString::number(pageCount)));
    const QString stamp = QStringLiteral("Winning Number Report, ") + longDate(2016, 2, 9);
    int copyStarts = 0;
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY2(pages[p].contains(stamp), qPrintable(pages[p]));
        if (pages[p].contains(QStringLiteral("Pick Four"))) {
            ++copyStarts;
            QVERIFY(pages[p].contains(QStringLiteral("Page 1")));
        }
    }
    QCOMPARE(copyStarts, 2);
    QVERIFY(pages[pageCount / 2].contains(QStringLiteral("Pick Four"))); // the second copy's first page
    QVERIFY(text.contains(QStringLiteral("Page %1").arg(pageCount / 2)));
    QCOMPARE(text.count(QStringLiteral("Game: 0-0-0-0")), 2);
    QCOMPARE(text.count(QStringLiteral("Game: 9-7-2-1")), 2); // the last drawing of each copy
    // A cancelled print dialog prints nothing more.
    f.prompter->queuePageSetup(true);
    f.prompter->queuePrintDialog(false);
    QTest::mouseClick(w->btnPrint, Qt::LeftButton);
    QCOMPARE(f.prompter->remaining(), 0);
}

// Digit lines "d-d-d-d" from a fixed sequence.
QString pickLines(int count, unsigned seed)
{
    QString lines;
    for (int i = 0; i < count; ++i) {
        for (int d = 0; d < 4; ++d) {
            seed = seed * 1664525u + 1013904223u;
            lines += QChar(u'0' + (seed >> 24) % 10);
            lines += d < 3 ? u'-' : u'\n';
        }
    }
    return lines;
}

void tst_frmCheckNumbers::longCheckKeepsTheWindowAnswering()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("Pick Four"));
    for (QCheckBox *box : w->chk34)
        box->setChecked(true);
    w->txtNumbersDrawn->setPlainText(pickLines(400, 7));
    w->txtNumbersPlayed->setPlainText(pickLines(300, 11));
    QVERIFY(f.check());
    // The list shows the whole report as soon as the check ends; Copy takes it whole.
    const QString report = w->report();
    QVERIFY2(report.size() > 500000, qPrintable(QString::number(report.size())));
    QVERIFY(report.startsWith(QStringLiteral("Game: ")) && report.endsWith(u'\n'));
    QCOMPARE(shownLines(w), linesOf(report));
    QTest::mouseClick(w->btnCopy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), report);

    // A change of lottery empties the report.
    w->txtNumbersDrawn->setPlainText(pickLines(400, 7));
    QVERIFY(f.check());
    f.choose(QStringLiteral("Pick Three"));
    QVERIFY(w->report().isEmpty());
    QVERIFY(shownLines(w).isEmpty());

    // Closing the window while a check runs stops it, and the window still stores its settings.
    f.choose(QStringLiteral("Pick Four"));
    for (QCheckBox *box : w->chk34)
        box->setChecked(true);
    w->txtNumbersDrawn->setPlainText(pickLines(3000, 7));
    w->txtNumbersPlayed->setPlainText(pickLines(3000, 11));
    QTest::mouseClick(w->btnCheck, Qt::LeftButton);
    QVERIFY(w->isChecking());
    QVERIFY(!w->btnCheck->isEnabled() && !w->popSelectLottery->isEnabled());
    QVERIFY(w->close());
    f.window.reset();
    QCOMPARE(f.storedSettings(QStringLiteral("L001")), qint64(511 + 2048));
}

bool reportCommandsOn(const frmCheckNumbers *w)
{
    return w->btnSave->isEnabled() || w->btnPrint->isEnabled() || w->btnCopy->isEnabled() ||
           w->txtResults->isEnabled();
}

// Save, Print and Copy are on only while a report shows: not before the first check, not
// during a second one, not after a stopped one or a change of lottery. Stop ends a check;
// meanwhile the window says how large the report has grown, after it how large it is, and
// after a Stop that it was stopped.
void tst_frmCheckNumbers::stopAndTheCommandsThatNeedAReport()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("Pick Four"));
    QVERIFY(!reportCommandsOn(w) && !w->btnStop->isEnabled());
    for (QCheckBox *box : w->chk34)
        box->setChecked(true);
    w->txtNumbersDrawn->setPlainText(pickLines(40, 7));
    w->txtNumbersPlayed->setPlainText(pickLines(30, 11));
    w->TabPanel1->setCurrentIndex(3);
    QVERIFY(f.check());
    QVERIFY(w->btnSave->isEnabled() && w->btnPrint->isEnabled() && w->btnCopy->isEnabled());
    const QString report = w->report();
    QCOMPARE(w->labReportSize->text(), CheckReport::SizeText(linesOf(report).size(), report.toUtf8().size()));
    QVERIFY(w->labReportSize->isVisible());

    // A long check: the report so far is not the one shown, and nothing can be saved meanwhile.
    w->txtNumbersDrawn->setPlainText(pickLines(3000, 7));
    w->txtNumbersPlayed->setPlainText(pickLines(3000, 11));
    QTest::mouseClick(w->btnCheck, Qt::LeftButton);
    QVERIFY(w->isChecking());
    QVERIFY(!reportCommandsOn(w));
    QVERIFY(w->report().isEmpty());
    QVERIFY(w->btnStop->isEnabled() && !w->btnCheck->isEnabled());
    QTRY_VERIFY(w->labReportSize->text() != CheckReport::SizeText(0, 0));
    QVERIFY(w->labReportSize->text().startsWith(QStringLiteral("Report: ")));
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).size(), 0);
    const qsizetype messages = f.prompter->messages().size();
    QTest::mouseClick(w->btnStop, Qt::LeftButton);
    QTRY_VERIFY(!w->isChecking());
    QTRY_VERIFY(w->btnCheck->isEnabled());
    QVERIFY(!w->btnStop->isEnabled() && !reportCommandsOn(w));
    QVERIFY(!w->ProgressBar1->isVisible());
    // The empty list is not taken for a check without wins.
    QCOMPARE(w->labReportSize->text(), QStringLiteral("The check was stopped: no report was made."));
    QVERIFY(w->labReportSize->isVisible());
    QVERIFY(w->report().isEmpty());
    QCOMPARE(f.prompter->messages().size(), messages); // no "Number check is complete."

    // A finished report goes with a change of lottery, and its commands with it.
    w->txtNumbersDrawn->setPlainText(pickLines(40, 7));
    QVERIFY(f.check());
    QVERIFY(reportCommandsOn(w));
    f.choose(QStringLiteral("Pick Three"));
    QVERIFY(!reportCommandsOn(w) && w->labReportSize->text().isEmpty());
}

// Lotto lines "n-n-n-n-n-n" of 1 to 49 from a fixed sequence.
QString lottoLines(int count, unsigned seed)
{
    QString lines;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 6; ++k) {
            seed = seed * 1664525u + 1013904223u;
            lines += QString::number(1 + (seed >> 16) % 49) + (k < 5 ? u'-' : u'\n');
        }
    return lines;
}

// The checker on a data disk of 64 MB, a file system of that size in a mount namespace of
// this test's own (the test runs itself again there): a report that would fill the disk
// stops while the disk keeps its reserve, a quarter of it, and gives its room back at once,
// so the database beside it still takes its writes; a small check still reports; a disk
// already below its reserve takes no report at all.
void tst_frmCheckNumbers::checkOnASmallDisk()
{
    const QString disk = qEnvironmentVariable("QV_SMALL_DISK");
    if (disk.isEmpty()) {
        const QTemporaryDir mountPoint;
        QVERIFY(mountPoint.isValid());
        const QString run = QStringLiteral("mount -t tmpfs -o size=64m tmpfs \"$0\" && QV_SMALL_DISK=\"$0\" "
                                           "TMPDIR=\"$0\" exec \"$1\" checkOnASmallDisk");
        for (const QStringList &form :
             {QStringList{QStringLiteral("--mount")},
              QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                          QStringLiteral("--mount")}}) {
            QProcess probe;
            probe.start(QStringLiteral("unshare"), QStringList(form) << QStringLiteral("true"));
            if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
                probe.exitCode() != 0)
                continue;
            QProcess inner;
            inner.setProcessChannelMode(QProcess::MergedChannels);
            inner.start(QStringLiteral("unshare"),
                        QStringList(form) << QStringLiteral("sh") << QStringLiteral("-c") << run
                                          << mountPoint.path() << QCoreApplication::applicationFilePath());
            QVERIFY(inner.waitForFinished(240000));
            const QString output = QString::fromLocal8Bit(inner.readAll());
            QVERIFY2(inner.exitStatus() == QProcess::NormalExit && inner.exitCode() == 0, qPrintable(output));
            QVERIFY2(output.contains(QStringLiteral("PASS   : tst_frmCheckNumbers::checkOnASmallDisk()")),
                     qPrintable(output));
            return;
        }
        QSKIP("The system gives this test no mount namespace.");
    }

    Fixture f;
    QVERIFY(f.setUp());
    const QStorageInfo storage(f.env.root());
    QCOMPARE(storage.rootPath(), disk);
    QVERIFY(storage.bytesTotal() <= qint64(64) << 20);
    const qint64 reserve = ReportFile::DiskReserveFor(CheckReport::Folder());
    QCOMPARE(reserve, storage.bytesTotal() / 4);
    frmCheckNumbers *w = f.window.get();
    f.choose(QStringLiteral("Joe's Lotto"));
    w->popMatch->setCurrentIndex(0); // "1": a report of some 90 MB
    w->txtNumbersDrawn->setPlainText(lottoLines(1000, 5));
    w->txtNumbersPlayed->setPlainText(lottoLines(3000, 9));
    w->TabPanel1->setCurrentIndex(3);
    const qint64 freeBefore = QStorageInfo(disk).bytesAvailable();
    QVERIFY(f.check());
    const QString stopped = f.prompter->messages().last();
    const QString stoppedAt = QStringLiteral("The report was stopped at ");
    QVERIFY2(stopped.startsWith(stoppedAt), qPrintable(stopped));
    QVERIFY2(stopped.contains(
                 QStringLiteral(": it would leave less than %1 MB free on the disk that holds \"%2\".")
                     .arg(ReportFile::Megabytes(reserve), CheckReport::Folder())),
             qPrintable(stopped));
    const qint64 reportMB = stopped.mid(stoppedAt.size()).section(u' ', 0, 0).toLongLong();
    QVERIFY2(reportMB > 16 && (reportMB - 1) << 20 <= freeBefore - reserve, qPrintable(stopped));
    QVERIFY(!reportCommandsOn(w) && w->report().isEmpty());
    // The stopped report's file is gone.
    QTRY_VERIFY(QStorageInfo(disk).bytesAvailable() > freeBefore - (qint64(1) << 20));

    // The database still takes a write; a small check reports as always.
    f.storeSettings(QStringLiteral("L000"), 515);
    QCOMPARE(f.storedSettings(QStringLiteral("L000")), qint64(515));
    w->txtNumbersPlayed->setPlainText(QStringLiteral("1-2-3-4-5-6"));
    QVERIFY(f.check());
    QCOMPARE(f.prompter->messages().last(), kDone);
    const QString smallReport = w->report();
    QVERIFY(reportCommandsOn(w) && smallReport.startsWith(QStringLiteral("Game: ")));

    // A disk that already keeps less than its reserve free takes no report.
    QFile filler(QDir(disk).filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(1 << 20, 'x');
    while (QStorageInfo(disk).bytesAvailable() >= reserve - (qint64(1) << 20))
        QVERIFY(filler.write(block) == block.size() && filler.flush());
    QVERIFY(f.check());
    QVERIFY2(f.prompter->messages().last().startsWith(
                 QStringLiteral("The report was not started: the disk that holds \"%1\" has ")
                     .arg(CheckReport::Folder())),
             qPrintable(f.prompter->messages().last()));
    QVERIFY(!w->isChecking() && !w->ProgressBar1->isVisible() && w->btnCheck->isEnabled());
    // The refused check leaves the last report as it was.
    QVERIFY(reportCommandsOn(w) && w->report() == smallReport);
}

QTEST_MAIN(tst_frmCheckNumbers)
#include "tst_frmchecknumbers.moc"
