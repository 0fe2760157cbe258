/*
 * Tests the drawing history page against a temporary database: entering, pasting, dating,
 * replacing and deleting drawings, and gathering those of a virtual lottery. init() makes a fresh
 * environment, database and scripted prompter for each test; the test stores its lotteries, calls
 * showPage() and hands the page a lottery with setGame(). From there it mostly works the widgets
 * with keys and clicks and compares the form with the rows really stored. Answers to the page's
 * questions are queued before the click that brings the question, and cleanup() fails a test that
 * leaves one unused.
 */
#include "core/DatabaseSetup.h"
#include "core/GlobalModule.h"
#include "main/Game.h"
#include "main/ui/DrawingHistoryPage.h"
#include "main/ui/MonthCalendar.h"
#include "platform/Database.h"
#include "support/FixedClock.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <memory>

namespace {

// "Joe's Lotto": six numbers from 1 to 49 on Saturdays at 7 in the morning, its time read
// back from LOTTERIES as a number.
FixtureDatabase::Lottery joesLotto()
{
    FixtureDatabase::Lottery lottery;
    lottery.name = QStringLiteral("Joe's Lotto");
    lottery.table = QStringLiteral("L001");
    // The drawing days are a bit mask, one bit for each weekday; 64 is the bit for Saturday.
    lottery.drawingDays = 64;
    // Three digits on purpose: drawings are stored with the time "0700", so the page has to put
    // the missing zero in front.
    lottery.drawTime = QStringLiteral("700");
    return lottery;
}

// "Joe's Lotto" as the one member of the virtual lottery "All Lottos" (V001).
FixtureDatabase::Lottery memberOfAllLottos()
{
    FixtureDatabase::Lottery member = joesLotto();
    member.virtualMember = QStringLiteral("V001");
    return member;
}

// Takes over the numbers, days and time of its member, so both tables have the same shape. The
// member points here by the table name V001, not by the lottery's name.
FixtureDatabase::Lottery allLottos()
{
    FixtureDatabase::Lottery virtualLottery = joesLotto();
    virtualLottery.name = QStringLiteral("All Lottos");
    virtualLottery.table = QStringLiteral("V001");
    virtualLottery.tableType = QStringLiteral("V");
    return virtualLottery;
}

Game gameOf(const FixtureDatabase::Lottery &l)
{
    Game game;
    game.GameID = l.table;
    game.GameName = l.name;
    game.GameTable = l.table;
    game.GameTableType = l.tableType;
    game.GameIsVL = l.tableType == QLatin1String("V");
    game.GameType = l.lotteryType;
    game.GameDays = l.drawingDays;
    game.GameTime = l.drawTime;
    game.GameMinNumber = l.minPool;
    game.GameMaxNumber = l.maxPool;
    game.GameMinBonusNumber = {0, l.minBonus1, l.minBonus2};
    game.GameMaxBonusNumber = {0, l.maxBonus1, l.maxBonus2};
    game.GameNumbersDrawn = l.numbersDrawn;
    // One number less for each bonus pool that has an upper limit: 7 drawn with a first bonus pool
    // up to 9 leaves 6 played.
    game.GameNumbersPlayed = l.numbersDrawn - (l.maxBonus1 > 0 ? 1 : 0) - (l.maxBonus2 > 0 ? 1 : 0);
    return game;
}

QStringList list(const char *text)
{
    return QString::fromLatin1(text).split(u' ');
}

// The stored row of `date`: DRAWDATE, DRAWTIME, N1 … as text; empty when there is none.
QStringList stored(const QString &table, const QString &date)
{
    // A table name cannot be bound as a parameter, so it is quoted into the text, while the date
    // is bound.
    const auto rs =
        GlobalModule::db()->SQLSelect(QStringLiteral("select * from ") + Database::QuoteTable(table) +
                                          QStringLiteral(" where DRAWDATE = ?"),
                                      {date});
    QStringList values;
    // Fields are counted from 1. Only the first row is read, and a query that fails gives the same
    // empty list as a date without a drawing.
    for (int i = 1; rs && !rs->atEnd() && i <= rs->FieldCount(); ++i)
        values << rs->IdxField(i).toString();
    return values;
}

int drawings(const QString &table)
{
    const auto rs =
        GlobalModule::db()->SQLSelect(QStringLiteral("select count(*) from ") + Database::QuoteTable(table));
    // -1 keeps a failed query apart from a table without drawings.
    return rs ? rs->IdxField(1).toInt() : -1;
}

// The texts of one list row, all columns.
QStringList listRow(const DrawingHistoryPage &page, int row)
{
    // Column 0 is included although the page hides it: it holds the date as stored, so a row reads
    // as stored date, shown date and then the numbers.
    const QAbstractItemModel *model = page.listLottery->model();
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->index(row, c).data().toString();
    return texts;
}

QStringList boxes(const DrawingHistoryPage &page, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << page.txtDraw[i]->text();
    return texts;
}

// Sends the keys to each box directly, wherever the focus is. They add to what a box already
// holds, so the boxes should be empty.
void typeNumbers(DrawingHistoryPage &page, const QStringList &numbers)
{
    for (int i = 0; i < numbers.size(); ++i)
        QTest::keyClicks(page.txtDraw[i], numbers.at(i));
}

void clickRow(DrawingHistoryPage &page, int row)
{
    // Column 1 is used because the hidden column 0 has no area to click. The row must be in view
    // for its rectangle to lie inside the viewport.
    const QRect cell = page.listLottery->visualRect(page.listLottery->model()->index(row, 1));
    QTest::mouseClick(page.listLottery->viewport(), Qt::LeftButton, {}, cell.center());
}

// The calendar's cell of `day` in the month shown; with `last`, the last such cell (a day of
// the following month).
void clickCalendarDay(MonthCalendar *calendar, int day, bool last = false)
{
    auto *view = calendar->findChild<QAbstractItemView *>();
    QModelIndex found;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QModelIndex index = view->model()->index(r, c);
            // Without `last` the first match wins, which suits a day such as 15 that occurs once
            // in the grid. A low number can occur twice, in the month shown and in the one after
            // it.
            if (index.data().toString() == QString::number(day) && (last || !found.isValid()))
                found = index;
        }
    QVERIFY(found.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(found).center());
}

// The date the calendar marks as chosen, read from what it paints: the day of the cell shown
// in the highlight colour in the month shown; null when no cell is.
QDate markedDate(MonthCalendar *calendar)
{
    auto *view = calendar->findChild<QAbstractItemView *>();
    const QImage image = view->viewport()->grab().toImage();
    const QPalette palette = view->palette();
    // The style shades the highlight a little while the calendar has the focus.
    const QColor highlight = palette.color(QPalette::Highlight);
    // A pixel counts as highlighted when red, green and blue each differ by less than 16 from the
    // palette's colour, which leaves room for the shading.
    const auto nearHighlight = [&highlight](const QColor &pixel) {
        return std::abs(pixel.red() - highlight.red()) < 16 &&
               std::abs(pixel.green() - highlight.green()) < 16 &&
               std::abs(pixel.blue() - highlight.blue()) < 16;
    };
    QDate marked;
    // Row 0 holds the names of the weekdays, so the days start at row 1.
    for (int r = 1; r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QModelIndex index = view->model()->index(r, c);
            const QRect cell = view->visualRect(index);
            // The sample is taken near the cell's corner, away from the digits. Cells are measured
            // in logical pixels and the image in device pixels: at a ratio of 2, a cell at (40,
            // 20) is sampled at (83, 43).
            const QPoint corner = cell.topLeft() * image.devicePixelRatio() + QPoint(3, 3);
            if (nearHighlight(image.pixelColor(corner)))
                marked = QDate(calendar->yearShown(), calendar->monthShown(), index.data().toInt());
        }
    return marked;
}

} // namespace

class TestDrawingHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void shapesTheFormForTheLottery();
    void typedEntry();
    void tabRightAfterTheAutomaticMove();
    void pastedEntry();
    void calendarDatedEntry();
    void calendarMarksTheDateEnterUses_data();
    void calendarMarksTheDateEnterUses();
    void calendarShowsTheFocus();
    void drawingAfterTodayIsAskedFirst();
    void statisticsTakeNoTyping();
    void refusals_data();
    void refusals();
    void replacesTheDrawingOfADate();
    void failedReplacementKeepsTheDrawing_data();
    void failedReplacementKeepsTheDrawing();
    void deletesADrawing();
    void virtualLotteryDrawingsAreNotDeletedHere();
    void virtualLotteryThatCannotBeGatheredSaysSo();
    void virtualLotteryGatheringStops();
    void virtualLotteryGatheringStopsWhileAnotherProgramWrites();
    void historyNewestFirst();
    void lotteryWithoutDrawingDays();
    void junkDrawingDatesAreLeftOut();
    void enterWhileAnotherProgramHoldsTheDatabase();
    void refusesAnInvalidTableName();
    void twentyThousandDrawings();

private:
    DrawingHistoryPage &showPage();

    // Members are destroyed in reverse order of declaration, so the page goes before the prompter,
    // database and environment it works with. cleanup() keeps the same order.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<FixtureDatabase> m_db;
    std::unique_ptr<ScopedPrompter> m_prompter;
    std::unique_ptr<DrawingHistoryPage> m_page;
};

void TestDrawingHistory::initTestCase()
{
    // Fixes texts such as "20,000" and "Saturday, July 18, 2015" whatever the language of the
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDrawingHistory::init()
{
    m_env = std::make_unique<TempEnvironment>();
    m_db = std::make_unique<FixtureDatabase>();
    m_prompter = std::make_unique<ScopedPrompter>();
    QVERIFY(m_db->isValid());
    GlobalModule::settings.PreferredDate = 3; // dates shown as stored
}

void TestDrawingHistory::cleanup()
{
    // The page goes first, while the database and the prompter still exist.
    m_page.reset();
    // Read before the prompter is gone but compared only at the very end: a failed comparison
    // returns at once and would skip the rest of the teardown.
    const int unused = (*m_prompter)->remaining();
    m_prompter.reset();
    m_db.reset();
    m_env.reset();
    QCOMPARE(unused, 0); // every queued answer was asked for
}

DrawingHistoryPage &TestDrawingHistory::showPage()
{
    // A second call in one test would replace the page, and references to the first would dangle.
    m_page = std::make_unique<DrawingHistoryPage>();
    m_page->resize(750, 520);
    m_page->show();
    // The tests of focus and Tab need an active window. A window that does not become active is
    // only reported here, since other tests can do without it.
    if (!QTest::qWaitForWindowActive(m_page.get()))
        qWarning("The page did not become the active window");
    return *m_page;
}

void TestDrawingHistory::shapesTheFormForTheLottery()
{
    DrawingHistoryPage &page = showPage();
    // Before a lottery is chosen all 24 boxes are shown with plain numbers, and nothing can be
    // entered or deleted.
    for (int k = 0; k < 24; ++k) {
        QCOMPARE(page.labDraw[k]->text(), QString::number(k + 1));
        QVERIFY(!page.txtDraw[k]->isHidden());
    }
    QVERIFY(!page.btnEnterNumbers->isEnabled());
    QVERIFY(!page.btnDeleteRecord->isEnabled());
    QVERIFY(!page.groupStats->isEnabled());

    FixtureDatabase::Lottery bonus = joesLotto();
    bonus.lotteryType = 1;
    bonus.numbersDrawn = 7;
    bonus.minBonus1 = 1;
    bonus.maxBonus1 = 9;
    // A lottery of table type D has its Update button enabled; the one defined by hand in
    // typedEntry() has it disabled.
    bonus.tableType = QStringLiteral("D");
    QVERIFY(m_db->addLottery(bonus));
    page.setGame(gameOf(bonus));

    for (int k = 0; k < 24; ++k)
        QCOMPARE(page.txtDraw[k]->isHidden(), k >= 7);
    QCOMPARE(page.labDraw[6]->text(), QStringLiteral("BB"));
    QCOMPARE(page.txtDraw[6]->toolTip(), QStringLiteral("Enter a number between 1 and 9"));
    QCOMPARE(page.txtDraw[0]->maxLength(), 2);
    const QAbstractItemModel *model = page.listLottery->model();
    // Nine columns: the hidden stored date, the date shown and the seven numbers drawn.
    QCOMPARE(model->columnCount(), 9);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date"));
    QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("BB"));
    QVERIFY(page.listLottery->isColumnHidden(0));
    QVERIFY(page.btnUpdate->isEnabled());
    QCOMPARE(page.labLottery->text(), QStringLiteral("Joe's Lotto (no records in the database)"));

    page.clearGame();
    QVERIFY(page.labLottery->text().isEmpty());
    QCOMPARE(page.NumberOfDrawings(), 0);
}

void TestDrawingHistory::typedEntry()
{
    // Makes Enter store the numbers in ascending order, which the row checked further down depends
    // on.
    GlobalModule::settings.AutoSort = true;
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    // 31 December 2015 is a Thursday, so the next drawing day is two days on and in the new year.
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-12-31"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    DrawingHistoryPage &page = showPage();
    // Listens from before the lottery is set, so the single signal counted at the end shows that
    // merely showing a lottery sends none.
    QSignalSpy changed(&page, &DrawingHistoryPage::historyChanged);
    page.setGame(gameOf(lottery));

    // The next Saturday after the newest drawing, across the year end.
    QCOMPARE(page.SelectedDate(), QStringLiteral("2016-01-02"));
    QCOMPARE(page.txtDate->text(), QStringLiteral("2016-01-02"));
    QCOMPARE(page.calMain->selectedDate(), QDate(2016, 1, 2));
    QCOMPARE(page.calMain->specialWeekdays(), 64);
    QVERIFY(!page.btnUpdate->isEnabled()); // defined by hand

    QTest::keyClicks(page.txtDraw[0], QStringLiteral("33"));
    QCOMPARE(QApplication::focusWidget(), page.txtDraw[1]); // a full box moves on
    // The numbers add up to 33 + 5 + 41 + 12 + 9 + 20 = 120, with 41 the highest, which the
    // statistics must show.
    for (int i = 1; i < 6; ++i)
        QTest::keyClicks(page.txtDraw[i], list("33 5 41 12 9 20").at(i));
    QVERIFY(page.btnEnterNumbers->isEnabled());
    QVERIFY(page.groupStats->isEnabled());
    // The pane shows the statistics of the typed numbers, and forgets them with a box emptied.
    QVERIFY2(page.txtStats->toPlainText().contains(QStringLiteral("Sum: 120\nHigh (Max): 41\n")),
             qPrintable(page.txtStats->toPlainText()));
    // One empty box makes the drawing incomplete, so Enter and the statistics are turned off until
    // it is filled again.
    page.txtDraw[3]->clear();
    QVERIFY(!page.btnEnterNumbers->isEnabled());
    QVERIFY(!page.groupStats->isEnabled());
    QVERIFY(page.txtStats->toPlainText().isEmpty());
    QTest::keyClicks(page.txtDraw[3], QStringLiteral("12"));
    QCOMPARE(QApplication::focusWidget(), page.txtDraw[4]);
    // Return in a number box does the same as the Enter button.
    QTest::keyClick(page.txtDraw[5], Qt::Key_Return);

    // The row holds the date, the time brought from "700" to four digits, and the sorted numbers
    // without leading zeros.
    QCOMPARE(stored(lottery.table, QStringLiteral("2016-01-02")), list("2016-01-02 0700 5 9 12 20 33 41"));
    QCOMPARE(listRow(page, 0), list("2016-01-02 2016-01-02 5 9 12 20 33 41"));
    QCOMPARE(page.labLottery->text(), QStringLiteral("Joe's Lotto (2 records in the database)"));
    QCOMPARE(page.NumberOfDrawings(), 2);
    // The drawing just stored is now the newest, so the date offered moves on by a week and the
    // boxes are emptied for the next entry.
    QCOMPARE(page.SelectedDate(), QStringLiteral("2016-01-09"));
    QCOMPARE(boxes(page, 24), QStringList(24, QString()));
    QCOMPARE(changed.size(), 1);
    QVERIFY((*m_prompter)->requests().isEmpty());
}

// A full box moves the focus on; a Tab typed right then is part of that one step, not a
// second one. Later Tabs, and Shift+Tab, move as usual.
void TestDrawingHistory::tabRightAfterTheAutomaticMove()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));
    // Looks up the focused widget at each call, so the key goes wherever the step before has left
    // the focus.
    const auto tab = [](Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    };

    page.txtDraw[0]->setFocus();
    QTest::keyClicks(page.txtDraw[0], QStringLiteral("33"));
    QCOMPARE(QApplication::focusWidget(), page.txtDraw[1]);
    // The full first box has already moved the focus to the second; this Tab belongs to that move
    // and must not reach the third.
    tab();
    QCOMPARE(QApplication::focusWidget(), page.txtDraw[1]);
    tab(); // a second Tab is the user's own step
    QCOMPARE(QApplication::focusWidget(), page.txtDraw[2]);

    // A single digit does not fill a box for two characters, so there is no automatic move and the
    // Tab after it counts.
    QTest::keyClicks(page.txtDraw[2], QStringLiteral("5")); // not full: Tab moves
    tab();
    QCOMPARE(QApplication::focusWidget(), page.txtDraw[3]);
    QTest::keyClicks(page.txtDraw[3], QStringLiteral("41"));
    QCOMPARE(QApplication::focusWidget(), page.txtDraw[4]);
    tab(Qt::ShiftModifier); // back is never swallowed
    QCOMPARE(QApplication::focusWidget(), page.txtDraw[3]);

    // The last box moves on to Enter; Tab right after stays there.
    for (int i : {1, 4})
        QTest::keyClicks(page.txtDraw[i], QString::number(10 + i));
    // The loop above filled the two boxes passed over with 11 and 14, so this is the last empty
    // one.
    QTest::keyClicks(page.txtDraw[5], QStringLiteral("20"));
    QCOMPARE(QApplication::focusWidget(), page.btnEnterNumbers);
    tab();
    QCOMPARE(QApplication::focusWidget(), page.btnEnterNumbers);
    QCOMPARE(boxes(page, 6), list("33 11 5 41 14 20"));
}

void TestDrawingHistory::pastedEntry()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));
    // All six boxes are filled first, so the paste has something to overwrite.
    typeNumbers(page, list("1 2 3 4 5 9"));

    QGuiApplication::clipboard()->setText(QStringLiteral("3/14: 5,12,33 (x)"));
    QTest::mouseClick(page.btnParse, Qt::LeftButton);

    // The five numbers go into the first five boxes and the text after them empties the sixth: the
    // 9 typed there is gone, so Enter is off again.
    QCOMPARE(boxes(page, 6), (list("3 14 5 12 33") << QString()));
    QVERIFY(!page.btnEnterNumbers->isEnabled());
}

void TestDrawingHistory::calendarDatedEntry()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));
    QCOMPARE(page.SelectedDate(), QStringLiteral("2015-07-11"));

    // Choosing a row turns Delete on, which the click on another day must undo.
    clickRow(page, 0);
    QVERIFY(page.btnDeleteRecord->isEnabled());
    // A day chosen in the calendar leaves the history row: the boxes are emptied and there is no
    // record to delete any more.
    clickCalendarDay(page.calMain, 15); // July 2015 is shown
    QCOMPARE(page.SelectedDate(), QStringLiteral("2015-07-15"));
    QCOMPARE(page.txtDate->text(), QStringLiteral("2015-07-15"));
    QCOMPARE(boxes(page, 24), QStringList(24, QString()));
    QVERIFY(!page.btnDeleteRecord->isEnabled());

    // With the neighbouring months' days blank, a click on one changes nothing.
    page.calMain->setNeighbourDaysShown(false);
    // July 2015 ends on a Friday, so the grid goes on with 1 August; `last` takes that cell and
    // not 1 July.
    clickCalendarDay(page.calMain, 1, true); // 1 August
    QCOMPARE(page.SelectedDate(), QStringLiteral("2015-07-15"));
    QCOMPARE(page.calMain->monthShown(), 7);

    typeNumbers(page, list("7 8 9 10 11 12"));
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);
    // 15 July 2015 is a Wednesday: a date chosen by hand need not be one of the lottery's drawing
    // days.
    QCOMPARE(stored(lottery.table, QStringLiteral("2015-07-15")), list("2015-07-15 0700 7 8 9 10 11 12"));
    // The date moves on from the newest drawing, not from the one just entered.
    QCOMPARE(page.SelectedDate(), QStringLiteral("2015-07-18"));
}

// Whatever chose the date, the calendar marks the one that Enter uses, and none while the box
// is empty.
void TestDrawingHistory::calendarMarksTheDateEnterUses_data()
{
    QTest::addColumn<bool>("drawings");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("date");
    QTest::newRow("no drawing yet") << false << QString() << QString();
    QTest::newRow("next drawing offered") << true << QString() << QStringLiteral("2015-07-11");
    // Row 1 is the older of the two drawings, as the list begins with the newest.
    QTest::newRow("history row clicked") << true << QStringLiteral("row") << QStringLiteral("2015-06-27");
    // One day to the left of the date offered, 11 July.
    QTest::newRow("day moved with the keyboard")
        << true << QStringLiteral("key") << QStringLiteral("2015-07-10");
    QTest::newRow("lottery put away") << true << QStringLiteral("clear") << QString();
}

void TestDrawingHistory::calendarMarksTheDateEnterUses()
{
    QFETCH(bool, drawings);
    QFETCH(QString, action);
    QFETCH(QString, date);
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    if (drawings) {
        QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                                 {1, 2, 3, 4, 5, 6}));
        QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-06-27"), QStringLiteral("0700"),
                                 {7, 8, 9, 10, 11, 12}));
    }
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));
    if (action == QLatin1String("row"))
        clickRow(page, 1);
    if (action == QLatin1String("clear"))
        page.clearGame();
    if (action == QLatin1String("key")) {
        auto *view = page.calMain->findChild<QAbstractItemView *>();
        // Keys go to the table inside the calendar, so it gets the focus and the key, not the
        // calendar around it.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Left);
    }
    QCOMPARE(page.SelectedDate(), date);
    QCOMPARE(page.txtDate->text(), date);
    // A row without a date parses to a null QDate, which is also what markedDate() returns when no
    // cell is highlighted. One comparison covers both cases.
    QCOMPARE(markedDate(page.calMain), QDate::fromString(date, Qt::ISODate));

    // A day clicked is marked and used.
    clickCalendarDay(page.calMain, 15);
    // The month is read from the calendar because a row without a drawing does not fix which month
    // is shown.
    const QDate clicked(page.calMain->yearShown(), page.calMain->monthShown(), 15);
    QCOMPARE(page.SelectedDate(), clicked.toString(Qt::ISODate));
    QCOMPARE(markedDate(page.calMain), clicked);
}

// Tab from the date box into the calendar frames the chosen day in the text colour, where
// the style's own frame is a shade of the highlight nobody sees; Tab on takes the frame away.
void TestDrawingHistory::calendarShowsTheFocus()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));
    QVERIFY(QTest::qWaitForWindowActive(&page));
    auto *view = page.calMain->findChild<QAbstractItemView *>();
    // Finds the cell of the chosen day, paints the table into an image and looks for the text
    // colour in the three leftmost pixels at half the cell's height, where the left side of a
    // frame runs. The colour must match exactly.
    const auto ringShown = [&] {
        QModelIndex chosen;
        for (int r = 1; r < view->model()->rowCount() && !chosen.isValid(); ++r)
            for (int c = 0; c < view->model()->columnCount(); ++c)
                if (view->model()->index(r, c).data().toInt() == page.calMain->selectedDate().day())
                    chosen = view->model()->index(r, c);
        const QImage image = view->viewport()->grab().toImage();
        const QRect cell = view->visualRect(chosen);
        const QColor text = view->palette().color(QPalette::Text);
        for (int x = 0; x <= 2; ++x)
            if (image.pixelColor((cell.topLeft() + QPoint(x, cell.height() / 2)) *
                                 image.devicePixelRatio()) == text)
                return true;
        return false;
    };
    page.txtDate->setFocus();
    // Checked before the Tab as well: without this a frame that is always drawn would pass the
    // next check.
    QVERIFY(!ringShown());
    QTest::keyClick(page.txtDate, Qt::Key_Tab);
    QVERIFY(page.calMain->hasFocus());
    QVERIFY(ringShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page.btnClear);
    QVERIFY(!ringShown());
}

// The date offered moves on past today after each Enter: a drawing dated after today is
// stored only when the user says so, No being the default.
void TestDrawingHistory::drawingAfterTodayIsAskedFirst()
{
    // The clock is fixed for the whole test, so "after today" means after 11 July 2015 whenever
    // the test is run.
    const FixedClock clock(QDateTime(QDate(2015, 7, 11), QTime(9, 0))); // a drawing day, before the drawing
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));

    // Today's drawing: stored without a question; the date moves on to next week.
    typeNumbers(page, list("7 8 9 10 11 12"));
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);
    QCOMPARE(stored(lottery.table, QStringLiteral("2015-07-11")), list("2015-07-11 0700 7 8 9 10 11 12"));
    QVERIFY((*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask).isEmpty());
    QCOMPARE(page.SelectedDate(), QStringLiteral("2015-07-18"));

    typeNumbers(page, list("13 14 15 16 17 18"));
    (*m_prompter)->queueAnswer(Answer::Action); // the default button: No
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);
    // The list of questions keeps growing through the test, so its size of 1 also says that the
    // first Enter asked nothing.
    const auto asked = (*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).question.message,
             QStringLiteral("The drawing date, Saturday, July 18, 2015, lies after today.\n\n"
                            "Store this drawing under that date all the same?"));
    // Here the default button is No and the alternate one Yes; in the question about editing the
    // lottery the alternate answer is No. Check the caption before reusing a queued answer.
    QCOMPARE(asked.at(0).question.actionCaption, QStringLiteral("No"));
    // Still the drawings of 4 and 11 July alone.
    QCOMPARE(drawings(lottery.table), 2);
    QCOMPARE(boxes(page, 6), list("13 14 15 16 17 18")); // kept for another date

    (*m_prompter)->queueAnswer(Answer::Alternate); // Yes
    // Nothing is typed again: the second Enter uses the numbers and the date the refusal left in
    // place.
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);
    QCOMPARE(stored(lottery.table, QStringLiteral("2015-07-18")), list("2015-07-18 0700 13 14 15 16 17 18"));
}

// The statistics box is no field to type in: Tab from the last number box passes it, and
// Return pressed in it after a click enters the drawing.
void TestDrawingHistory::statisticsTakeNoTyping()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));
    // Sends the calendar's signal directly, as day, month and year. A lottery without drawings is
    // offered no date, and without one the entry would be refused.
    Q_EMIT page.calMain->dayClicked(4, 7, 2015, 0);
    typeNumbers(page, list("1 2 3 4 5"));
    page.txtDraw[5]->setFocus();
    // One digit leaves the box unfilled, so the focus is still here and the Tab that follows is a
    // real step.
    QTest::keyClicks(page.txtDraw[5], QStringLiteral("9"));
    QTest::keyClick(page.txtDraw[5], Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != page.txtStats);
    QVERIFY(page.txtStats->isReadOnly());

    const QString stats = page.txtStats->toPlainText();
    QVERIFY(!stats.isEmpty());
    QTest::mouseClick(page.txtStats->viewport(), Qt::LeftButton);
    // The keys go to whatever has the focus after the click; the statistics must read the same
    // afterwards.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
    QCOMPARE(page.txtStats->toPlainText(), stats);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(stored(lottery.table, QStringLiteral("2015-07-04")), list("2015-07-04 0700 1 2 3 4 5 9"));
}

void TestDrawingHistory::refusals_data()
{
    QTest::addColumn<int>("lotteryType");
    QTest::addColumn<bool>("chooseDate");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("questions");

    const QString high50 = QStringLiteral(
        "You entered a number (\"50\") that is higher than the highest number allowed (\"49\").");
    // 00 is below the lowest number, 50 and 60 above the highest, but only the first number that
    // is too high is named. The missing date is told first.
    QTest::newRow("date before range")
        << 0 << false << list("00 12 50 60 07 33")
        << QStringList{QStringLiteral("You need to select the date for this drawing from the Calendar."),
                       QStringLiteral("You entered a number (\"00\") that is lower than the lowest "
                                      "number allowed (\"1\")."),
                       high50}
        << 1;
    // The last two boxes are the bonus balls: 7 and 07 are equal as numbers though typed
    // differently. The two 50s are too high, which is told once, and also repeat each other.
    QTest::newRow("range, bonus balls, duplicates")
        << 5 << true << list("50 50 3 4 5 7 07")
        << QStringList{high50, QStringLiteral("This lottery requires the two bonus balls to be different."),
                       QStringLiteral("You entered numbers with duplicate values (50).")}
        << 1;
}

void TestDrawingHistory::refusals()
{
    QFETCH(int, lotteryType);
    QFETCH(bool, chooseDate);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, messages);
    QFETCH(int, questions);

    FixtureDatabase::Lottery lottery = joesLotto();
    lottery.lotteryType = lotteryType;
    lottery.numbersDrawn = int(typed.size());
    lottery.minBonus1 = 1;
    // Only type 5 gets a bonus pool here; an upper limit of 0 means the lottery has none.
    lottery.maxBonus1 = lotteryType == 5 ? 10 : 0;
    QVERIFY(m_db->addLottery(lottery));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));
    if (chooseDate)
        Q_EMIT page.calMain->dayClicked(4, 7, 2015, 0);
    typeNumbers(page, typed);
    (*m_prompter)->queueAnswer(Answer::Alternate); // No: the lottery editor stays shut
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);

    // One Enter gathers all the refusals: the check does not stop at the first.
    QCOMPARE((*m_prompter)->messages(), messages);
    QCOMPARE((*m_prompter)->beeps(), messages.size());
    const auto asked = (*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask);
    // The offer to edit the lottery comes once, even where a number was too low and another too
    // high.
    QCOMPARE(asked.size(), questions);
    QCOMPARE(asked.at(0).question.title, QStringLiteral("Edit Lottery?"));
    QCOMPARE(asked.at(0).question.icon, PromptIcon::Question);
    QCOMPARE(drawings(lottery.table), 0);
    QCOMPARE(boxes(page, int(typed.size())), typed); // left for the user to correct
}

void TestDrawingHistory::replacesTheDrawingOfADate()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-11"), QStringLiteral("0700"),
                             {7, 8, 9, 10, 11, 12}));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));

    // The older drawing is taken, so the page must replace a row that is not the newest.
    clickRow(page, 1);
    QCOMPARE(page.SelectedDate(), QStringLiteral("2015-07-04"));
    QCOMPARE(boxes(page, 6), list("1 2 3 4 5 6"));
    // The box already holds a number, so its text is set; typed keys would be added to it.
    page.txtDraw[5]->setText(QStringLiteral("49"));
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);

    // The date is the key: entering it again changes that row, and the count of two stays as it
    // was.
    QCOMPARE(stored(lottery.table, QStringLiteral("2015-07-04")), list("2015-07-04 0700 1 2 3 4 5 49"));
    QCOMPARE(page.NumberOfDrawings(), 2);
    QCOMPARE(page.labLottery->text(), QStringLiteral("Joe's Lotto (2 records in the database)"));
    QVERIFY(!page.btnDeleteRecord->isEnabled());
}

// The lottery is shown from a table another program gave a rule of its own; the drawing entered
// is not stored there, and the refusal says why and how to remove the rule.
void TestDrawingHistory::failedReplacementKeepsTheDrawing_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("told");
    // The trigger stops each insert into the table. The message must name it and give the
    // statement that removes it.
    QTest::newRow("a trigger") << "create trigger refuse before insert on L001 begin select raise(abort, "
                                  "'insert refused'); end"
                               << "it has the trigger refuse, which the program does not make; the statement "
                                  "drop trigger \"refuse\" in the SQL Interface removes it";
    // Builds the table anew with the same columns and rows, but with a key that lets a second
    // insert of a date overwrite the first without an error. The page must refuse such a
    // definition.
    QTest::newRow("a repeated date that replaces")
        << "create table C (DRAWDATE text primary key on conflict replace, DRAWTIME text, N1 integer, N2 "
           "integer, N3 integer, N4 integer, N5 integer, N6 integer); insert into C select * from L001; drop "
           "table L001; alter table C rename to L001"
        << "SQLite keeps its definition as";
}

void TestDrawingHistory::failedReplacementKeepsTheDrawing()
{
    QFETCH(QString, rule);
    QFETCH(QString, told);
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    // Runs after the first drawing is stored: the trigger would refuse that insert too, and the
    // rebuilt table copies the row.
    QVERIFY(m_db->db().SQLExecuteScript(rule));
    QVERIFY(m_db->db().Commit());
    DrawingHistoryPage &page = showPage();
    QSignalSpy changed(&page, &DrawingHistoryPage::historyChanged);
    page.setGame(gameOf(lottery));

    clickRow(page, 0);
    page.txtDraw[5]->setText(QStringLiteral("49"));
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);

    // The stored row still ends in 6 while the box keeps the 49 typed, so the old drawing is not
    // lost and the new one can be entered again.
    QCOMPARE(stored(lottery.table, QStringLiteral("2015-07-04")), list("2015-07-04 0700 1 2 3 4 5 6"));
    QCOMPARE((*m_prompter)->messages().size(), 1);
    QVERIFY2((*m_prompter)->messages().at(0).contains(told), qPrintable((*m_prompter)->messages().at(0)));
    QCOMPARE(boxes(page, 6), list("1 2 3 4 5 49"));
    QCOMPARE(changed.size(), 0);
}

// Enter while another program holds the database: after a brief wait the user is told, and
// may try again; given up, the drawing is not stored and the failure is said.
void TestDrawingHistory::enterWhileAnotherProgramHoldsTheDatabase()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    // This question is set for all connections, so it is taken out again right after the click and
    // cannot reach later tests.
    Database::setBusyQuestion(DatabaseSetup::AskToWaitForOtherProgram);
    Database holder;
    QVERIFY(holder.Connect(m_db->path(), false));
    // No row has this date, yet the statement opens a write transaction. Left uncommitted, it
    // keeps other connections from writing.
    QVERIFY(holder.SQLExecute(QStringLiteral("delete from L001 where DRAWDATE = 'none'")));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));
    typeNumbers(page, list("7 8 9 10 11 12"));
    (*m_prompter)->queueAnswer(Answer::Action); // try again: still held
    (*m_prompter)->queueAnswer(Answer::Cancel);
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);
    Database::setBusyQuestion({});

    const auto asks = (*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask);
    // Two questions for one Enter: the first is answered with Try Again, and as the lock is still
    // held it comes back and is cancelled.
    QCOMPARE(asks.size(), 2);
    QCOMPARE(asks.first().question.message,
             QStringLiteral("Another program is using the database \"%1\".")
                 .arg(QFileInfo(m_db->path()).fileName()));
    QCOMPARE(asks.first().question.actionCaption, QStringLiteral("Try Again"));
    QCOMPARE((*m_prompter)->messages().size(), 1);
    QVERIFY2((*m_prompter)->messages().at(0).startsWith(QStringLiteral("The drawing could not be stored")),
             qPrintable((*m_prompter)->messages().at(0)));
    // Only now does the other connection let go, so the drawing had no chance to be stored in
    // between.
    QVERIFY(holder.Rollback());
    // 11 July is the date the page offered after the drawing of 4 July.
    QCOMPARE(stored(lottery.table, QStringLiteral("2015-07-11")), QStringList());
}

void TestDrawingHistory::deletesADrawing()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-11"), QStringLiteral("0700"),
                             {7, 8, 9, 10, 11, 12}));
    DrawingHistoryPage &page = showPage();
    QSignalSpy changed(&page, &DrawingHistoryPage::historyChanged);
    page.setGame(gameOf(lottery));

    // Row 0 is the newest drawing, 11 July.
    clickRow(page, 0);
    (*m_prompter)->queueAnswer(Answer::Action); // the default button: No
    QTest::mouseClick(page.btnDeleteRecord, Qt::LeftButton);
    QCOMPARE(drawings(lottery.table), 2);

    (*m_prompter)->queueAnswer(Answer::Alternate); // Yes
    QTest::mouseClick(page.btnDeleteRecord, Qt::LeftButton);
    const auto asked = (*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).question.message, QStringLiteral("Delete displayed record?"));
    QCOMPARE(asked.at(1).question.title, QStringLiteral("Delete Record"));
    QVERIFY(stored(lottery.table, QStringLiteral("2015-07-11")).isEmpty());
    QCOMPARE(page.labLottery->text(), QStringLiteral("Joe's Lotto (1 record)"));
    // With 11 July gone the newest drawing is 4 July again, so the Saturday after it, the date
    // just deleted, is offered once more.
    QCOMPARE(page.SelectedDate(), QStringLiteral("2015-07-11"));
    QVERIFY(!page.btnDeleteRecord->isEnabled());
    // Only the deletion that was carried out sends the signal; the one answered with No sends
    // none.
    QCOMPARE(changed.size(), 1);
}

void TestDrawingHistory::virtualLotteryDrawingsAreNotDeletedHere()
{
    const FixtureDatabase::Lottery member = memberOfAllLottos();
    const FixtureDatabase::Lottery virtualLottery = allLottos();
    QVERIFY(m_db->addLottery(member));
    QVERIFY(m_db->addLottery(virtualLottery));
    QVERIFY(m_db->addDrawing(member.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(virtualLottery));
    // The drawings are gathered in the background, so the list is not filled yet when setGame()
    // returns.
    QTRY_COMPARE(page.NumberOfDrawings(), 1);
    QCOMPARE(listRow(page, 0), list("2015-07-04 2015-07-04 1 2 3 4 5 6"));

    clickRow(page, 0);
    // Both buttons answer with a refusal and ask nothing first, so no answer is queued.
    QTest::mouseClick(page.btnDeleteRecord, Qt::LeftButton);
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);

    const QStringList refusals = (*m_prompter)->messages();
    QCOMPARE(refusals.size(), 2);
    QVERIFY(refusals.at(0).startsWith(
        QStringLiteral("You cannot delete drawings directly from a virtual lottery.")));
    QCOMPARE(refusals.at(1), QStringLiteral("You cannot enter drawings directly into a virtual lottery.\n\n"
                                            "You need to enter drawings into the individual members of this "
                                            "virtual lottery."));
    QVERIFY((*m_prompter)->requestsOf(ScriptedPrompter::Kind::Ask).isEmpty());
    // The drawing belongs to the member lottery, and its table must be unchanged.
    QCOMPARE(drawings(member.table), 1);
}

// A virtual lottery whose table cannot be filled anew (a file size limit stands in for a full
// disk) says so with the reason, instead of showing the drawings it held before.
void TestDrawingHistory::virtualLotteryThatCannotBeGatheredSaysSo()
{
    const FixtureDatabase::Lottery member = memberOfAllLottos();
    const FixtureDatabase::Lottery virtualLottery = allLottos();
    QVERIFY(m_db->addLottery(member));
    QVERIFY(m_db->addLottery(virtualLottery));
    Database &db = m_db->db();
    // The dates alone, ten characters each, come to 20,000 bytes, so a copy of these rows cannot
    // fit in the 16,384 allowed below.
    for (int day = 0; day < 2000; ++day)
        QVERIFY(db.SQLExecute(
            QStringLiteral("insert into %1 values (?, '0700', 1, 2, 3, 4, 5, 6)").arg(member.table),
            {QDate(2000, 1, 1).addDays(day).toString(Qt::ISODate)}));
    QVERIFY(db.Commit());
    // Moves the committed rows from the write-ahead log into the database file and cuts the log to
    // zero length, so the gathering starts with an empty log.
    QVERIFY(db.SQLExecute(QStringLiteral("pragma wal_checkpoint(truncate)")));

    DrawingHistoryPage &page = showPage();
    {
        // The limit ends with this block. The wait for the hidden Stop button is inside it, so the
        // whole gathering runs under the limit.
        const FileSizeLimit full(16384);
        QVERIFY(full.isActive());
        page.setGame(gameOf(virtualLottery));
        QTRY_VERIFY(page.btnStopGathering->isHidden());
    }
    const QStringList told = (*m_prompter)->messages();
    QCOMPARE(told.size(), 1);
    const QString gathered = QStringLiteral(
        "The drawings of All Lottos could not be read.\n\nThe virtual lottery could not be gathered anew "
        "from the drawings of its member lotteries: ");
    // More text than the fixed opening is needed: a message that ends without a reason fails here.
    QVERIFY2(told.constFirst().startsWith(gathered) && told.constFirst().size() > gathered.size() + 2,
             qPrintable(told.constFirst()));
    QCOMPARE(page.NumberOfDrawings(), 0);
    // A gathering that failed halfway must not leave a transaction open, or later writes would be
    // caught in it.
    QVERIFY(!db.InTransaction());
}

// A virtual lottery's drawings are gathered on a worker: the heading tells the progress and
// Stop ends it, the list then empty and the table as it was.
void TestDrawingHistory::virtualLotteryGatheringStops()
{
    const FixtureDatabase::Lottery member = memberOfAllLottos();
    const FixtureDatabase::Lottery virtualLottery = allLottos();
    QVERIFY(m_db->addLottery(member));
    QVERIFY(m_db->addLottery(virtualLottery));
    Database &db = m_db->db();
    // Enough rows that the gathering is still running when Stop is clicked.
    for (int day = 0; day < 20000; ++day)
        QVERIFY(db.SQLExecute(
            QStringLiteral("insert into %1 values (?, '0700', 1, 2, 3, 4, 5, 6)").arg(member.table),
            {QDate(1950, 1, 1).addDays(day).toString(Qt::ISODate)}));
    QVERIFY(db.Commit());

    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(virtualLottery));
    QVERIFY(page.btnStopGathering->isVisible());
    // Waits for the first report of progress, so the stop meets a gathering that has really begun.
    QTRY_VERIFY(page.labLottery->text().startsWith(
        QStringLiteral("Gathering the drawings of the member lotteries... ")));
    QTest::mouseClick(page.btnStopGathering, Qt::LeftButton);
    QTRY_VERIFY(page.btnStopGathering->isHidden());
    QCOMPARE(page.labLottery->text(),
             QStringLiteral("All Lottos (gathering stopped: choose the lottery again to list it)"));
    QCOMPARE(page.NumberOfDrawings(), 0);
    // The table was empty before the gathering, so no row of the part already copied may be left
    // in it.
    QCOMPARE(drawings(virtualLottery.table), 0);
    // A stop the user asked for is no failure: the heading tells it and no message appears.
    QVERIFY((*m_prompter)->messages().isEmpty());

    // Shown again it gathers whole.
    page.setGame(gameOf(virtualLottery));
    // All 20,000 rows are copied this time, so the wait may last 30 seconds instead of the usual
    // 5.
    QTRY_COMPARE_WITH_TIMEOUT(page.NumberOfDrawings(), 20000, 30000);
    QCOMPARE(page.labLottery->text(), QStringLiteral("All Lottos (20,000 records in the database)"));
}

// Stop ends a gathering that waits for another program to let go of the database at once,
// not when the wait for it runs out.
void TestDrawingHistory::virtualLotteryGatheringStopsWhileAnotherProgramWrites()
{
    const FixtureDatabase::Lottery member = memberOfAllLottos();
    const FixtureDatabase::Lottery virtualLottery = allLottos();
    QVERIFY(m_db->addLottery(member));
    QVERIFY(m_db->addLottery(virtualLottery));
    QVERIFY(m_db->addDrawing(member.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    Database other;
    QVERIFY(other.Connect(m_db->path(), false));
    // The delete is left uncommitted: its transaction holds the right to write, so the gathering
    // has to wait for it.
    QVERIFY(other.SQLExecute(QStringLiteral("delete from %1").arg(member.table)));

    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(virtualLottery));
    QElapsedTimer stopping;
    // Started just before the click, so it measures the stop and not the time the page took to
    // open.
    stopping.start();
    QTest::mouseClick(page.btnStopGathering, Qt::LeftButton);
    // The wait is long on purpose: a slow stop then fails at the next check, which says why, and
    // not here.
    QTRY_VERIFY_WITH_TIMEOUT(page.btnStopGathering->isHidden(), 60000);
    QVERIFY2(stopping.elapsed() < Database::BusyTimeoutMs, "the stop waited for the other program");
    QCOMPARE(page.labLottery->text(),
             QStringLiteral("All Lottos (gathering stopped: choose the lottery again to list it)"));
    QVERIFY((*m_prompter)->messages().isEmpty());
    // The other connection still holds its transaction, so the gathering ended through Stop and
    // not because the database came free.
    QVERIFY(other.InTransaction());
    QVERIFY(other.Rollback());
}

void TestDrawingHistory::historyNewestFirst()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    // Stored out of order, so a list in order of entry would fail.
    for (const char *date : {"2015-07-04", "2015-07-18", "2015-07-11"})
        QVERIFY(m_db->addDrawing(lottery.table, QLatin1String(date), QStringLiteral("0700"),
                                 {5, 12, 23, 31, 38, 44}));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));

    const QStringList expected = list("2015-07-18 2015-07-11 2015-07-04");
    // Reads column 0, the date as stored, for the rows from top to bottom.
    const auto keys = [&page] {
        QStringList dates;
        for (int r = 0; r < page.NumberOfDrawings(); ++r)
            dates << listRow(page, r).at(0);
        return dates;
    };
    QCOMPARE(keys(), expected);
    QCOMPARE(listRow(page, 0).at(2), QStringLiteral("5"));
    QCOMPARE(page.earliestDrawingDate(), QStringLiteral("2015-07-04"));
    QCOMPARE(page.labLottery->text(), QStringLiteral("Joe's Lotto (3 records in the database)"));

    QHeaderView *header = page.listLottery->horizontalHeader();
    // Clicks five pixels into the heading of the date column, at half its height; the order of the
    // rows must not change.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(keys(), expected);
}

void TestDrawingHistory::lotteryWithoutDrawingDays()
{
    FixtureDatabase::Lottery lottery = joesLotto();
    lottery.drawingDays = 0;
    QVERIFY(m_db->addLottery(lottery));
    QVERIFY(m_db->addDrawing(lottery.table, QStringLiteral("2015-07-04"), QStringLiteral("0700"),
                             {1, 2, 3, 4, 5, 6}));
    DrawingHistoryPage &page = showPage();
    // A date is chosen before the lottery is set. Without drawing days there is no next date to
    // offer, and the earlier choice must not stay behind either.
    Q_EMIT page.calMain->dayClicked(4, 7, 2015, 0);
    page.setGame(gameOf(lottery));

    QCOMPARE(page.NumberOfDrawings(), 1);
    QVERIFY(page.SelectedDate().isEmpty());
    QVERIFY(page.txtDate->text().isEmpty());
    QCOMPARE(page.calMain->specialWeekdays(), 0);
}

// A DRAWDATE that is no day is left out with a word, so the next drawing follows the newest
// real one, not a day that does not exist; the next entry is stored under that real day.
void TestDrawingHistory::junkDrawingDatesAreLeftOut()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    // One real day among dates that fail in different ways: no date at all, month 13, a year
    // alone, 30 February and the year 0, which QDate does not know.
    for (const char *date : {"2015-07-04", "junk", "2015-13-45", "9999", "2015-02-30", "0000-01-01"})
        QVERIFY(m_db->addDrawing(lottery.table, QLatin1String(date), QStringLiteral("0700"), {1, 2, 3, 4, 5, 6}));
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));

    QCOMPARE(page.NumberOfDrawings(), 1);
    QCOMPARE(page.SelectedDate(), QStringLiteral("2015-07-11"));
    // The dates are named in descending order of their text, "junk" before "9999" before "2015",
    // not in the order they were stored.
    QCOMPARE(
        (*m_prompter)->messages(),
        QStringList{QStringLiteral("The drawings of Joe's Lotto dated \"junk\", \"9999\", \"2015-13-45\", "
                                   "\"2015-02-30\", \"0000-01-01\" were left out: a drawing date is a day "
                                   "written YYYY-MM-DD. Correct or delete "
                                   "those rows of the drawing table.")});
    typeNumbers(page, list("7 8 9 10 11 12"));
    QTest::mouseClick(page.btnEnterNumbers, Qt::LeftButton);
    QCOMPARE(stored(lottery.table, QStringLiteral("2015-07-11")), list("2015-07-11 0700 7 8 9 10 11 12"));
    QCOMPARE(stored(lottery.table, QStringLiteral("0001-01-01")), QStringList());
}

void TestDrawingHistory::refusesAnInvalidTableName()
{
    FixtureDatabase::Lottery lottery = joesLotto();
    // Pasted between quotes, this name would end the quoting and run a statement of its own. The
    // lottery is not stored; only the page gets to see it.
    lottery.table = QStringLiteral("L001\"; drop table LOTTERIES; --");
    DrawingHistoryPage &page = showPage();
    page.setGame(gameOf(lottery));

    QCOMPARE((*m_prompter)->messages().size(), 1);
    QVERIFY((*m_prompter)->messages().at(0).contains(Database::TableNameError(lottery.table)));
    QCOMPARE(page.NumberOfDrawings(), 0);
    // The query gives no result once LOTTERIES is gone, so this shows that the statement inside
    // the name was never run.
    QVERIFY(GlobalModule::db()->SQLSelect(QStringLiteral("select count(*) from LOTTERIES")));
}

void TestDrawingHistory::twentyThousandDrawings()
{
    const FixtureDatabase::Lottery lottery = joesLotto();
    QVERIFY(m_db->addLottery(lottery));
    Database &db = m_db->db();
    QDate day(1960, 1, 2);
    // The day moves on in each round and ends one past the last drawing. The numbers are six in a
    // row, from 1 to 6 up to 44 to 49, so they stay in the pool and never repeat within a drawing.
    for (int i = 0; i < 20000; ++i, day = day.addDays(1))
        QVERIFY(db.SQLExecute(QStringLiteral("insert into L001 values (?, '0700', ?, ?, ?, ?, ?, ?)"),
                              {day.toString(Qt::ISODate), 1 + i % 44, 2 + i % 44, 3 + i % 44, 4 + i % 44,
                               5 + i % 44, 6 + i % 44}));
    QVERIFY(db.Commit());
    DrawingHistoryPage &page = showPage();
    // Attached before the lottery is set, so the change from an empty list to 20,000 rows is
    // checked too, and a broken rule of the model fails the test.
    QAbstractItemModelTester tester(page.listLottery->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    page.setGame(gameOf(lottery));

    QCOMPARE(page.NumberOfDrawings(), 20000);
    QCOMPARE(page.labLottery->text(), QStringLiteral("Joe's Lotto (20,000 records in the database)"));
    // `day` stands one past the last row stored, so the newest drawing is the day before it.
    QCOMPARE(listRow(page, 0).at(0), day.addDays(-1).toString(Qt::ISODate));
    QCOMPARE(page.earliestDrawingDate(), QStringLiteral("1960-01-02"));
}

QTEST_MAIN(TestDrawingHistory)
#include "tst_drawinghistory.moc"
