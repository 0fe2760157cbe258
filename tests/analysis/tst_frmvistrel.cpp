/*
 * Runs Qt Test slots against a real frmVistrel window and a small fixture database, checking list
 * cells, flags, button states and messages. init() builds the environment, database and prompter
 * afresh before each test, and cleanup() takes them down in reverse order; a window opened by
 * open() is local to its test and so is gone before them. Most tests follow one path: add
 * lotteries and drawings, open(), choose() a lottery, then click() through the pages. Computations
 * run on a worker, so choose() and click() wait until isCalculating() is false; tests that look at
 * the state in between send the raw mouse or key event instead.
 */
#include "analysis/TextTableModel.h"
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/frmVistrel.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/TabKey.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "support/FindControl.h"
#include "support/FixtureDatabase.h"
#include "support/ReferenceSpread.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TypedDate.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Lottery = FixtureDatabase::Lottery;

// Reads the cells in the order the rows stand now, so after sortBy() the result shows the sorted
// order. An empty list gives an empty QStringList.
QStringList column(const AnalysisList *list, int column)
{
    QStringList cells;
    for (int row = 0; row < list->rowCount(); ++row)
        cells << list->cell(row, column);
    return cells;
}

} // namespace

// The Vistrel window driven as a user drives it: choose a lottery, page through the
// frequency, per-drawing and summary pages to the charts and back.
class tst_frmVistrel : public QObject
{
    Q_OBJECT

private:
    // The three members live from init() to cleanup(). They are pointers so that each test gets
    // new ones, and so that cleanup() can set the order in which they go.
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<FixtureDatabase> fixture;
    // A holder around the scripted prompter, hence the double step in use: (*prompter)->messages()
    // reaches the prompter through it, and **prompter is the prompter itself.
    std::unique_ptr<ScopedPrompter> prompter;

    // Usable only between init() and cleanup(), while fixture is set.
    Database &db() { return fixture->db(); }

    // Gives the test ownership of a shown window. The caller must keep the pointer for as long as
    // it uses the window.
    std::unique_ptr<frmVistrel> open()
    {
        auto w = std::make_unique<frmVistrel>();
        // The unique_ptr owns the window. Were it deleted on close, a test that calls close() and
        // then reads the window's fields would read freed memory, and the pointer would delete it
        // again.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    // Picks a lottery by its shown name and returns when the window has finished taking it in. A
    // combo box signals only a change of row, so choosing the row that is already current does
    // nothing; tests that want a lottery read again first go back to the prompt row or choose
    // another one.
    static void choose(frmVistrel &w, const QString &lottery)
    {
        const int row = w.popSelectLottery->findText(lottery);
        // Row 0 is the prompt, and findText() gives -1 for an unknown name, so a real lottery is
        // at row 1 or later.
        QVERIFY2(row > 0, qPrintable(lottery));
        w.popSelectLottery->setCurrentIndex(row);
        // A virtual lottery's drawings are gathered on a worker.
        QTRY_VERIFY(!w.isCalculating());
    }
    // Clicks `button` and waits for the computation it starts, if any, to end.
    static void click(QPushButton *button)
    {
        // A click on a disabled button is ignored without a sign, so this check names the button
        // rather than letting a later comparison fail for no visible reason.
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QTest::mouseClick(button, Qt::LeftButton);
        // The button's top-level window is the frmVistrel, which spares callers passing it. The
        // wait runs the event loop, which the worker's result needs in order to reach the window.
        if (const auto *w = qobject_cast<const frmVistrel *>(button->window()))
            QTRY_VERIFY(!w->isCalculating());
    }
    static int page(const frmVistrel &w) { return w.tabMain->currentIndex(); }
    // Names of the tables whose name starts with TEMP, the prefix of the scratch tables a virtual
    // lottery is gathered into. Fixture tables are named L or V and a number, so they do not
    // match.
    QStringList scratchTables()
    {
        return rowsOf(db(), u"select name from sqlite_master where type = 'table' and name like 'TEMP%'"_s);
    }
    // Four drawings of five numbers, two on Wednesdays and two on Saturdays.
    void addFiveNumberLotto()
    {
        FixtureDatabase::Lottery l001(u"Five"_s, u"L001"_s);
        l001.numbersDrawn = 5;
        QVERIFY(fixture->addLottery(l001));
        // Numbers are given in drawn order, not sorted, and the lists must keep that order. Over
        // the four drawings 3, 5 and 30 come twice and fourteen others once, 20 in all, which is
        // where the expected counts and percentages come from.
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-22"_s, u"2100"_s, {30, 5, 12, 44, 7}));
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-25"_s, u"2100"_s, {1, 2, 3, 4, 5}));
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-29"_s, u"2100"_s, {3, 8, 15, 22, 30}));
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-08-01"_s, u"2100"_s, {45, 46, 47, 48, 49}));
    }
    // Adds the virtual lottery V001, shown as "Merged", and an ordinary lottery for each table
    // name in members, shown as "Member L001" and so on. Drawings are left to the caller.
    void addVirtual(const QStringList &members)
    {
        FixtureDatabase::Lottery v001(u"Merged"_s, u"V001"_s);
        v001.tableType = u"V"_s;
        QVERIFY(fixture->addLottery(v001));
        int i = 0;
        for (const QString &member : members) {
            FixtureDatabase::Lottery m(u"Member "_s + member, member);
            // Each member gets its own draw time, in the order given: the first 1200, the second
            // 1300. The tests add their drawings with the same times, so two members may draw on
            // one date and still be told apart.
            m.drawTime = u"%1"_s.arg(1200 + 100 * i++);
            // This is what ties a member to V001; the virtual lottery's own record does not list
            // its members.
            m.virtualMember = u"V001"_s;
            QVERIFY(fixture->addLottery(m));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fixes the language and number forms, so that the expected texts do not depend on the
        // settings of the machine the tests run on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The program's Tab key, for the walk of a keyboard user.
        TabKey::watch(qApp);
    }
    // The environment comes first, so that the database and the prompter are made inside it.
    void init()
    {
        env = std::make_unique<TempEnvironment>();
        fixture = std::make_unique<FixtureDatabase>();
        prompter = std::make_unique<ScopedPrompter>();
        QVERIFY(fixture->isValid());
    }
    void cleanup()
    {
        // Must come before the resets, since it asks the prompter. It makes a mismatch between the
        // prompts a test scripted and those that came fail that test.
        QCOMPARE((*prompter)->unanswered(), 0);
        prompter.reset();
        // The database goes before the environment it was made in.
        fixture.reset();
        env.reset();
    }

    void opensOnTheFirstPage()
    {
        addFiveNumberLotto();
        auto w = open();
        QCOMPARE(w->windowTitle(), u"Vistrel\u2122"_s);
        QCOMPARE(w->minimumSize(), QSize(560, 320));
        QCOMPARE(page(*w), int(frmVistrel::DataParameters));
        QCOMPARE(w->popSelectLottery->currentIndex(), 0);
        // The prompt row and the one lottery.
        QCOMPARE(w->popSelectLottery->count(), 2);
        QVERIFY(w->popSelectLottery->isEnabled());
        for (QWidget *off : std::initializer_list<QWidget *>{w->DateConStart, w->DateConEnd, w->btnFirst,
                                                             w->btnLast, w->btnNext0})
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        QVERIFY(w->labAnalyze->isHidden() && w->popAnalyze->isHidden());
        // The prompt row chosen again switches the choices off again.
        choose(*w, u"Five"_s);
        QVERIFY(w->btnNext0->isEnabled());
        // Row 0 is set directly, because choose() refuses the prompt row.
        w->popSelectLottery->setCurrentIndex(0);
        QVERIFY(!w->btnNext0->isEnabled() && !w->DateConStart->isEnabled());
    }

    void theToolsMenuOpensOneWindow()
    {
        frmVistrel::Register();
        // The registry makes this window, not open(), so the test holds only a plain pointer and
        // closes the window itself. The second show() must hand back the same pointer and not a
        // new window.
        QWidget *first = WindowRegistry::show(u"frmVistrel"_s);
        QVERIFY(qobject_cast<frmVistrel *>(first));
        QCOMPARE(WindowRegistry::show(u"frmVistrel"_s), first);
        first->close();
    }

    // The whole road: page 0, 5, 1, 2, 3, 4 and back to the start.
    void pagesThroughAnAnalysis()
    {
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        QCOMPARE(w->DateConStart->date(), QDate(2015, 7, 22));
        QCOMPARE(w->DateConEnd->date(), QDate(2015, 8, 1));
        QVERIFY(w->labAnalyze->isHidden());

        // The digit at the end of a button's name is the page it stands on, not its place on the
        // road: btnNext5 belongs to the frequency page, which comes second.
        click(w->btnNext0);
        QCOMPARE(page(*w), int(frmVistrel::Frequency));
        // One row for each number of the pool, drawn or not, starting at 1. Number n is therefore
        // at row n - 1, and row 29 is number 30.
        QCOMPARE(w->listFreqDist->rowCount(), 49);
        QCOMPARE(w->listFreqDist->cell(29, 0), u"30"_s);
        QCOMPARE(w->listFreqDist->cell(29, 1), u"2"_s);
        // The share is of all numbers drawn, not of drawings: 30 came 2 times among 4 x 5 = 20
        // numbers, so 10.0 percent.
        QCOMPARE(w->listFreqDist->cell(29, 2), u"10.0"_s);
        QCOMPARE(w->listFDSummary->cell(0, 1), u"20"_s);
        // The rows run from Sunday to Saturday. Two of the four drawings were on Wednesday (row 3)
        // and two on Saturday (row 6).
        QCOMPARE(column(w->listDrawDays, 1), (QStringList{u"0.0%"_s, u"0.0%"_s, u"0.0%"_s, u"50.0%"_s,
                                                          u"0.0%"_s, u"0.0%"_s, u"50.0%"_s}));
        QVERIFY(w->btnSave5->isEnabled() && w->btnCopy5->isEnabled() && w->btnBack5->isEnabled());
        QVERIFY(w->labStatus5->text().isEmpty());

        click(w->btnNext5);
        QCOMPARE(page(*w), int(frmVistrel::DataDisplay));
        QVERIFY(w->listLottery->isEnabled());
        QCOMPARE(w->RecordCount, 4);
        // The date, five numbers and 15 statistics make 21 columns. The statistics begin at column
        // NumbersDrawn + 1, here 6, and end at column 20.
        QCOMPARE(w->listLottery->columnCount(), 21);
        QCOMPARE(w->listLottery->heading(0), u"Date "_s);
        QCOMPARE(w->listLottery->heading(5), u"N5"_s);
        QCOMPARE(w->listLottery->heading(20), u"Geo Mean"_s);
        // The first drawing worked out: 30 + 5 + 12 + 44 + 7 = 98, greatest 44, least 5, range 39,
        // median 12, mean 98 / 5 = 19.6. The squared distances from the mean add up to 1133.2;
        // divided by 4 that is the sample variance 283.300, divided by 5 the population variance
        // 226.640, and 16.832 and 15.055 are their roots.
        QCOMPARE(
            w->listLottery->textModel()->rows().texts(0).join(u'|'),
            u"2015-07-22|30|5|12|44|7|98|44|5|39|2|12.0|19.600|10.368|16.333|17.200|16.832|283.300|15.055|226.640|14.085"_s);
        // What Export writes: the numbers the cells show, held beside their texts.
        const CellNumbers exported = w->listLottery->table().rows.numbers(0);
        QCOMPARE(exported.size(), 21);
        // A date has no number beside its text, so its place holds nullopt. The place is kept, so
        // that numbers and texts share one column index.
        QCOMPARE(exported.at(0), std::nullopt);
        QCOMPARE(exported.at(1), 30.0);
        QCOMPARE(exported.at(12), 19.6);
        QCOMPARE(exported.at(20), 14.085);
        for (QPushButton *b : {w->btnExport1, w->btnCopy1, w->btnSave1, w->btnBack1, w->btnNext1})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // Sorting by a number column orders by value.
        w->listLottery->sortBy(6, Qt::AscendingOrder);
        // These are the sums of the four drawings. Compared as text, 235 would come between 15 and
        // 78, so the order shows that the numbers are used.
        QCOMPARE(column(w->listLottery, 6), (QStringList{u"15"_s, u"78"_s, u"98"_s, u"235"_s}));

        click(w->btnNext1);
        QCOMPARE(page(*w), int(frmVistrel::SummaryDisplay));
        // One row for each of the statistics in columns 6 to 19 of the per-drawing list. Geo Mean,
        // in column 20, has no row here.
        QCOMPARE(w->listSummary->rowCount(), 14);
        QCOMPARE(w->listSummary->cell(0, 0), u"Sum"_s);
        // The sum of the four drawings' sums: 98 + 15 + 78 + 235 = 426. Columns 2 and 3 hold the
        // greatest and the least of them, 235 and 15.
        QCOMPARE(w->listSummary->cell(0, 1), u"426.000"_s);
        QCOMPARE(w->listSummary->table().rows.number(0, 1), 426.0);
        QCOMPARE(w->listSummary->cell(0, 2), u"235.000"_s);
        QCOMPARE(w->listSummary->cell(0, 3), u"15.000"_s);
        QCOMPARE(w->listSummary->cell(13, 0), u"Variance (Standard Population Deviation)"_s);
        // The spread of each statistic is that of all the drawings' values, whatever the
        // order the list was sorted in: sample (N - 1) and population (N).
        for (int statistic = 0; statistic < 14; ++statistic) {
            // Gathers one statistic over the drawings: summary row 0 (Sum) comes from column 6 and
            // row 13 from column 19. The offset 6 holds only for a lottery of five numbers.
            std::vector<double> values;
            for (int row = 0; row < w->listLottery->rowCount(); ++row)
                values.push_back(w->listLottery->table().rows.number(row, 6 + statistic).value_or(0));
            const ReferenceSpread spread = ReferenceSpread::of(values);
            // The order must match summary columns 11 to 14: sample deviation, sample variance,
            // population deviation, population variance.
            const std::optional<double> expected[] = {spread.sampleDeviation, spread.sampleVariance,
                                                      spread.populationDeviation, spread.populationVariance};
            for (int k = 0; k < 4; ++k) {
                const std::optional<double> shown = w->listSummary->table().rows.number(statistic, 11 + k);
                // The first operand keeps an empty cell from being dereferenced, so that a missing
                // figure fails with the row's name and text.
                QVERIFY2(shown && ReferenceSpread::shows(*shown, *expected[k]),
                         qPrintable(w->listSummary->cell(statistic, 0) + u": "_s +
                                    w->listSummary->cell(statistic, 11 + k)));
            }
        }
        QVERIFY(w->btnExport2->isEnabled() && w->btnNext2->isEnabled());

        click(w->btnNext2);
        QCOMPARE(page(*w), int(frmVistrel::GraphSetup));
        click(w->btnNext3);
        QCOMPARE(page(*w), int(frmVistrel::GraphDisplay));
        // The way back takes the same pages in reverse: 4, 3, 2, 1, 5, 0.
        click(w->btnBack4);
        QCOMPARE(page(*w), int(frmVistrel::GraphSetup));
        click(w->btnBack3);
        QCOMPARE(page(*w), int(frmVistrel::SummaryDisplay));
        click(w->btnBack2);
        QCOMPARE(page(*w), int(frmVistrel::DataDisplay));
        click(w->btnBack1);
        QCOMPARE(page(*w), int(frmVistrel::Frequency));
        click(w->btnBack5);
        QCOMPARE(page(*w), int(frmVistrel::DataParameters));
        // Returning to the first page also drops the chosen lottery, which is why tests that come
        // back here choose again before they press Next.
        QCOMPARE(w->popSelectLottery->currentIndex(), 0);
        QVERIFY(!w->btnNext0->isEnabled());
    }

    // The keyboard alone: Return goes to the next page from the lottery list as from any list,
    // and Tab leaves the drawings' list for its Export button.
    void keysAloneWalkToTheExport()
    {
        addFiveNumberLotto();
        auto w = open();
        // Keyboard focus belongs to the active window; without this wait focusWidget() could be
        // null or belong elsewhere.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        choose(*w, u"Five"_s);
        w->popSelectLottery->setFocus();
        QTest::keyClick(w->popSelectLottery, Qt::Key_Return);
        // Key presses do not go through click(), so the wait for the computation is written out
        // here.
        QTRY_VERIFY(!w->isCalculating());
        QCOMPARE(page(*w), int(frmVistrel::Frequency));
        w->listFreqDist->setFocus();
        QTest::keyClick(w->listFreqDist, Qt::Key_Return);
        QTRY_VERIFY(!w->isCalculating());
        QCOMPARE(page(*w), int(frmVistrel::DataDisplay));

        w->listLottery->setFocus();
        // Each Tab goes to whichever widget has the focus by then. The limit of ten ends the walk
        // if the focus goes round without meeting the button, and the comparison below then fails
        // instead of the test hanging.
        for (int tab = 0; tab < 10 && QApplication::focusWidget() != w->btnExport1; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->btnExport1);
    }

    // Each Next hands its computation to a worker: the click returns with "Calculating..."
    // shown and the page's buttons off, the window answering, and the rows arrive later, as
    // they were.
    void answersWhileItCalculates_data()
    {
        // The step is the index into the arrays of the test below: 0 for the frequency page, 1 for
        // the per-drawing list, 2 for the summary.
        QTest::addColumn<int>("step");
        QTest::newRow("frequency") << 0;
        QTest::newRow("per-drawing list") << 1;
        QTest::newRow("summary") << 2;
    }
    void answersWhileItCalculates()
    {
        QFETCH(int, step);
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        // The arrays here run in parallel, one entry for each step. An entry added to one needs
        // its partner in the others and a row in the data function.
        QPushButton *const next[] = {w->btnNext0, w->btnNext5, w->btnNext1};
        // Pointers to the window's flags, not copies, so that each later look reads the flag as it
        // is at that moment.
        const bool *const calculated[] = {&w->FrequencyCalculated, &w->DataCalculated, &w->SummaryCalculated};
        QLabel *const status[] = {w->labStatus5, w->labRecordCount, w->labStatus};
        QPushButton *const following[] = {w->btnNext5, w->btnNext1, w->btnNext2};
        // Brings the window to the page before the one under test, with the earlier computations
        // complete, since each Next is enabled only by the result before it.
        for (int before = 0; before < step; ++before)
            click(next[before]);

        // A raw click, because click() would wait until the computation had ended and the state in
        // between could not be seen.
        QTest::mouseClick(next[step], Qt::LeftButton);
        QVERIFY(!*calculated[step]);
        QCOMPARE(status[step]->text(), u"Calculating..."_s);
        QVERIFY(!following[step]->isEnabled());
        bool answered = false;
        // A timer of zero fires only when the event loop turns, so it shows that the window's
        // thread is not held up by the computation. It must be set after the click.
        QTimer::singleShot(0, w.get(), [&] { answered = true; });
        QTRY_VERIFY(answered);
        QTRY_VERIFY(*calculated[step]);
        QVERIFY(status[step]->text().isEmpty());
        QVERIFY(following[step]->isEnabled());
        // The three cells are read whatever the step, though only one is compared; at an early
        // step the later lists are not filled yet. The values are the count of number 30, the
        // first drawing's Geo Mean and the total of the sums.
        const QString shown[] = {w->listFreqDist->cell(29, 1), w->listLottery->cell(0, 20),
                                 w->listSummary->cell(0, 1)};
        QCOMPARE(shown[step], (QStringList{u"2"_s, u"14.085"_s, u"426.000"_s}.at(step)));
    }

    // Closing the window ends a computation under way: nothing of it shows afterwards, and
    // the virtual lottery's scratch table, which it reads, goes.
    void closingEndsTheComputation()
    {
        addVirtual({u"L001"_s, u"L002"_s});
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-25"_s, u"1200"_s, {1, 2, 3, 4, 5, 6}));
        QVERIFY(fixture->addDrawing(u"L002"_s, u"2015-07-25"_s, u"1300"_s, {1, 7, 8, 9, 10, 11}));
        auto w = open();
        choose(*w, u"Merged"_s);
        click(w->btnNext0);
        // A raw click again, so that close() comes while the computation may still be running.
        QTest::mouseClick(w->btnNext5, Qt::LeftButton);
        QVERIFY(w->close());
        // Checked straight after close(), with no wait between: the close itself has to end the
        // computation, and the scratch table can go only when nothing reads it.
        QVERIFY(!w->isCalculating());
        QVERIFY(scratchTables().isEmpty());
        // Runs the event loop for a moment, so that a result already queued would be delivered now
        // and show up in the checks that follow.
        QTest::qWait(50);
        QVERIFY(!w->DataCalculated);
        QCOMPARE(w->listLottery->rowCount(), 0);
        QVERIFY((*prompter)->messages().isEmpty());
    }

    // The window grows to show every column of the per-drawing list and the summary, as far
    // as the screen allows; the summary's row names show whole, and each statistic has one
    // heading in both lists.
    void listsShowTheirColumnsWhole()
    {
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        click(w->btnNext0);
        click(w->btnNext5);
        click(w->btnNext1);
        const int screenWidth = w->screen()->availableGeometry().width();
        for (AnalysisList *list : {w->listLottery, w->listSummary}) {
            // The header's length is the width of all columns together. A list passes if that fits
            // its viewport, or if the window already takes the screen's full width and cannot grow
            // further.
            const bool allShown = list->horizontalHeader()->length() <= list->viewport()->width();
            QVERIFY2(allShown || w->frameGeometry().width() >= screenWidth,
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels in a window %4 wide")
                                    .arg(list->objectName())
                                    .arg(list->viewport()->width())
                                    .arg(list->horizontalHeader()->length())
                                    .arg(w->frameGeometry().width())));
        }
        // Row 13 carries the longest of the row names, so a first column wide enough for it is
        // wide enough for the others.
        const QModelIndex longestName = w->listSummary->model()->index(13, 0);
        QCOMPARE(longestName.data().toString(), u"Variance (Standard Population Deviation)"_s);
        QVERIFY(w->listSummary->columnWidth(0) >= w->listSummary->sizeHintForIndex(longestName).width());
        // With five numbers drawn, summary columns 1 to 14 are compared with columns 6 to 19 of
        // the per-drawing list. The offset comes from the window, so it follows the lottery.
        for (int statistic = 1; statistic <= 14; ++statistic)
            QCOMPARE(w->listSummary->heading(statistic),
                     w->listLottery->heading(w->NumbersDrawn + statistic));
    }

    // Each list is made once per analysis: passing its page again shows it as it was, and a
    // new choice of the lottery makes it afresh.
    void computesEachListOncePerAnalysis()
    {
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        click(w->btnNext0);
        click(w->btnNext5);
        QCOMPARE(w->listLottery->rowCount(), 4);
        // Adds a fifth drawing behind the window's back. The list must still show 4 rows when its
        // page is passed again, and 5 only after Restart and a new choice.
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-26"_s, u"2100"_s, {1, 2, 3, 4, 6}));
        click(w->btnBack1);
        click(w->btnNext5);
        QCOMPARE(w->listLottery->rowCount(), 4);
        click(w->btnNext1);
        click(w->btnNext2);
        click(w->btnNext3);
        click(w->btnRestart);
        QCOMPARE(page(*w), int(frmVistrel::DataParameters));
        choose(*w, u"Five"_s);
        click(w->btnNext0);
        click(w->btnNext5);
        QCOMPARE(w->listLottery->rowCount(), 5);
        // First and Last put the whole range back and clear the flags.
        typeDate(w->DateConStart, QDate(2015, 7, 29));
        click(w->btnFirst);
        QCOMPARE(w->DateConStart->date(), QDate(2015, 7, 22));
        QVERIFY(!w->DataCalculated && !w->FrequencyCalculated && !w->SummaryCalculated);
    }

    // Every common form of a date typed into the start and end dates is that date; no date is
    // refused.
    void dateBoxesTakeEveryForm()
    {
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        QVERIFY(w->DateConStart->isEnabled() && w->DateConEnd->isEnabled());
        // The helper types into both boxes and gives back one text for each form that went wrong,
        // so one run reports them all.
        const QStringList faults = dateBoxFaults({w->DateConStart, w->DateConEnd}, **prompter);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Only the bonus number: its own column and pool, and straight on to the chart set-up.
    void analysesTheBonusNumber()
    {
        FixtureDatabase::Lottery l002(u"Bonus"_s, u"L002"_s);
        // In this type the last of the seven numbers is the bonus, with a pool of its own, here 1
        // to 10.
        l002.lotteryType = 1;
        l002.numbersDrawn = 7;
        l002.minBonus1 = 1;
        l002.maxBonus1 = 10;
        QVERIFY(fixture->addLottery(l002));
        QVERIFY(fixture->addDrawing(u"L002"_s, u"2015-07-22"_s, u"2100"_s, {1, 2, 3, 4, 5, 6, 9}));
        QVERIFY(fixture->addDrawing(u"L002"_s, u"2015-07-25"_s, u"2100"_s, {1, 2, 3, 4, 5, 6, 9}));
        // The main numbers 11 to 16 lie outside the bonus pool, and the bonus is 2. With the two
        // bonus numbers 9 above, the expected counts are one at row 1 and two at row 8.
        QVERIFY(fixture->addDrawing(u"L002"_s, u"2015-07-29"_s, u"2100"_s, {11, 12, 13, 14, 15, 16, 2}));
        auto w = open();
        choose(*w, u"Bonus"_s);
        QVERIFY(w->popAnalyze->isVisibleTo(w.get()) && w->labAnalyze->isVisibleTo(w.get()));
        QCOMPARE(w->popAnalyze->count(), 2);
        w->popAnalyze->setCurrentIndex(1);
        click(w->btnNext0);
        QVERIFY(w->AnalyzeBonus);
        QCOMPARE(w->listFreqDist->rowCount(), 10);
        // The main numbers 1 to 6 of the first two drawings must not count: number 1 stands at 0
        // although it was drawn twice as a main number.
        QCOMPARE(column(w->listFreqDist, 1), (QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                                                          u"0"_s, u"0"_s, u"2"_s, u"0"_s}));
        QCOMPARE(w->listLottery->heading(1), u"N7"_s);
        // Moved off row 0, so that the return to row 0 on the way to the chart page can be seen.
        w->popChart->setCurrentIndex(3);
        click(w->btnNext5);
        QCOMPARE(page(*w), int(frmVistrel::GraphSetup));
        QCOMPARE(w->popChart->currentIndex(), 0);
        // The per-drawing page was passed over, so its list was never filled. Back from the chart
        // set-up likewise leads straight to the frequency page.
        QCOMPARE(w->listLottery->rowCount(), 0);
        QVERIFY(w->btnNext3->isEnabled());
        click(w->btnBack3);
        QCOMPARE(page(*w), int(frmVistrel::Frequency));
    }

    // Which columns and which pool an analysis takes, by lottery type and choice.
    void choosesColumnsAndPool_data()
    {
        // Fields count the drawn numbers from 1, so {6, 7, 2} is the sixth and seventh number, two
        // in all. A row without a choice text stands for a type that offers no choice, and expects
        // popAnalyze to be hidden.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QList<int>>("fields"); // starting field, ending field, number of fields
        QTest::addColumn<QList<int>>("pool");
        QTest::addColumn<bool>("bonus");
        QTest::newRow("1: bonus number")
            << 1 << 7 << u"Bonus number only"_s << QList<int>{7, 7, 1} << QList<int>{1, 10} << true;
        QTest::newRow("1: main numbers")
            << 1 << 7 << u"Main numbers only"_s << QList<int>{1, 6, 6} << QList<int>{1, 49} << false;
        // Type 2 has two bonus numbers with separate pools, taken one at a time; type 5 takes both
        // together from the first bonus pool.
        QTest::newRow("2: first bonus")
            << 2 << 7 << u"First bonus number only"_s << QList<int>{6, 6, 1} << QList<int>{1, 10} << true;
        QTest::newRow("2: second bonus")
            << 2 << 7 << u"Second bonus number only"_s << QList<int>{7, 7, 1} << QList<int>{1, 20} << true;
        QTest::newRow("5: bonus numbers")
            << 5 << 7 << u"Bonus numbers only"_s << QList<int>{6, 7, 2} << QList<int>{1, 10} << true;
        QTest::newRow("5: main numbers")
            << 5 << 7 << u"Main numbers only"_s << QList<int>{1, 5, 5} << QList<int>{1, 49} << false;
        QTest::newRow("8: extra numbers count as main")
            << 8 << 8 << QString() << QList<int>{1, 8, 8} << QList<int>{1, 49} << false;
        QTest::newRow("3: digit positions")
            << 3 << 3 << QString() << QList<int>{1, 3, 3} << QList<int>{1, 49} << false;
    }
    void choosesColumnsAndPool()
    {
        QFETCH(int, type);
        QFETCH(int, drawn);
        QFETCH(QString, choice);
        QFETCH(QList<int>, fields);
        QFETCH(QList<int>, pool);
        QFETCH(bool, bonus);
        FixtureDatabase::Lottery l003(u"Game"_s, u"L003"_s);
        l003.lotteryType = type;
        l003.numbersDrawn = drawn;
        l003.minBonus1 = 1;
        l003.maxBonus1 = 10;
        l003.minBonus2 = 1;
        // Differs from maxBonus1, so that a mix-up of the two bonus pools gives a wrong number of
        // rows. Both pools are set for every type, also where the analysis must leave them alone.
        l003.maxBonus2 = 20;
        QVERIFY(fixture->addLottery(l003));
        QList<int> numbers;
        for (int k = 1; k <= drawn; ++k)
            numbers << k;
        QVERIFY(fixture->addDrawing(u"L003"_s, u"2015-07-25"_s, u"2100"_s, numbers));
        auto w = open();
        choose(*w, u"Game"_s);
        QCOMPARE(w->popAnalyze->isVisibleTo(w.get()), !choice.isEmpty());
        if (!choice.isEmpty()) {
            const int row = w->popAnalyze->findText(choice);
            QVERIFY(row >= 0);
            w->popAnalyze->setCurrentIndex(row);
        }
        click(w->btnNext0);
        QCOMPARE((QList<int>{w->StartingField, w->EndingField, w->NumberOfDataFields}), fields);
        QCOMPARE((QList<int>{w->StartingPoolNumber, w->EndingPoolNumber}), pool);
        QCOMPARE(w->AnalyzeBonus, bonus);
        // The frequency list starts at the pool's first number and covers it whole: a pool of 1 to
        // 20 gives 20 - 1 + 1 = 20 rows.
        QCOMPARE(w->listFreqDist->cell(0, 0), QString::number(pool.first()));
        QCOMPARE(w->listFreqDist->rowCount(), pool.last() - pool.first() + 1);
    }

    // A virtual lottery whose two members draw on one day: both drawings count, in a scratch
    // table made on a worker, kept while its members stay as they were, gone when the window
    // closes.
    void analysesAVirtualLottery()
    {
        // The merged lottery gets three drawings: two on Saturday 25 July, one from each member,
        // and one on Wednesday 22 July. Number 1 is in all three, so its count tells whether a
        // drawing was lost.
        addVirtual({u"L001"_s, u"L002"_s});
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-25"_s, u"1200"_s, {1, 2, 3, 4, 5, 6}));
        QVERIFY(fixture->addDrawing(u"L002"_s, u"2015-07-25"_s, u"1300"_s, {1, 7, 8, 9, 10, 11}));
        QVERIFY(fixture->addDrawing(u"L002"_s, u"2015-07-22"_s, u"1300"_s, {1, 7, 8, 9, 10, 12}));
        auto w = open();
        choose(*w, u"Merged"_s);
        QCOMPARE(w->NumberOfRecords, 3);
        QCOMPARE(scratchTables(), QStringList{w->VLTableName});
        // TableName is the table the analysis reads. For a virtual lottery it is the scratch
        // table, for an ordinary one the lottery's own table.
        QCOMPARE(w->TableName, w->VLTableName);
        click(w->btnNext0);
        QCOMPARE(w->listFreqDist->cell(0, 1), u"3"_s);
        // Two of three drawings on Saturday make 66.7 percent and one on Wednesday 33.3. If
        // drawings were merged by date alone, the two would be 50 percent each.
        QCOMPARE(w->listDrawDays->cell(6, 1), u"66.7%"_s);
        QCOMPARE(w->listDrawDays->cell(3, 1), u"33.3%"_s);
        click(w->btnNext5);
        QCOMPARE(column(w->listLottery, 0), (QStringList{u"2015-07-22"_s, u"2015-07-25"_s, u"2015-07-25"_s}));

        // Another lottery chosen, then this one again: its members have not changed, so the
        // scratch table made before serves again and nothing is written (SQLite's count of
        // other connections' commits stays).
        click(w->btnBack1);
        click(w->btnBack5);
        Database other;
        QVERIFY(other.Connect(fixture->path(), false));
        // SQLite's data_version changes for a connection only when a different connection commits.
        // It therefore has to be asked through other, since commits made through the asking
        // connection do not show.
        const auto commits = [&] { return rowsOf(other, u"pragma data_version"_s); };
        choose(*w, u"Member L001"_s);
        QCOMPARE(w->TableName, u"L001"_s);
        // VLTableName outlives the change to an ordinary lottery; it is what lets the window find
        // the table again.
        const QString scratch = w->VLTableName;
        // Taken after the switch to the member, so that only the return to the virtual lottery is
        // measured.
        const QStringList before = commits();
        choose(*w, u"Merged"_s);
        QCOMPARE(commits(), before);
        QCOMPARE(scratchTables(), QStringList{scratch});
        QCOMPARE(w->TableName, scratch);
        QCOMPARE(w->NumberOfRecords, 3);

        // A member changed (here by another program): the drawings are gathered anew.
        QVERIFY(other.SQLExecute(u"insert into L001 values ('2015-08-01', '1200', 1, 2, 3, 4, 5, 9)"_s) &&
                other.Commit());
        // The detour by the member is needed, as choosing the row already current would signal
        // nothing.
        choose(*w, u"Member L001"_s);
        choose(*w, u"Merged"_s);
        // The inserted drawing makes four, and its date moves the end of the range from 25 July to
        // 1 August. There is still a single scratch table, so the outdated one has gone.
        QCOMPARE(w->NumberOfRecords, 4);
        QCOMPARE(w->MaxDate, QDate(2015, 8, 1));
        QCOMPARE(scratchTables(), QStringList{w->VLTableName});
        w->close();
        QVERIFY(scratchTables().isEmpty());
    }

    void removesScratchTablesLeftBehind()
    {
        // The name carries the prefix that scratchTables() looks for. Opening the window is enough
        // to remove the table; no lottery has to be chosen.
        QVERIFY(db().SQLExecute(u"create table TEMP150725120000 (X)"_s) && db().Commit());
        auto w = open();
        QVERIFY(scratchTables().isEmpty());
    }

    // A failed merge stops with a message and leaves the window ready for another choice.
    void stopsWhenAMemberCannotBeRead()
    {
        addVirtual({u"L005"_s, u"L006"_s});
        addFiveNumberLotto();
        // Only the table goes; the lottery's record stays, so L006 still counts as a member and
        // the merge fails when it comes to read it.
        QVERIFY(db().SQLExecute(u"drop table L006"_s) && db().Commit());
        auto w = open();
        choose(*w, u"Merged"_s);
        QCOMPARE((*prompter)->messages().size(), 1);
        QVERIFY((*prompter)->messages().first().startsWith(
            u"The virtual lottery \"Merged\" cannot be analysed."_s));
        QVERIFY(!w->btnNext0->isEnabled());
        QVERIFY(scratchTables().isEmpty());
        // A null override cursor means the busy pointer was taken off again. The same check
        // follows the other failures, because an unbalanced override would stay for the whole
        // application.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        choose(*w, u"Five"_s);
        QVERIFY(w->btnNext0->isEnabled());
    }

    void saysWhenALotteryHasNoRecords()
    {
        addFiveNumberLotto();
        QVERIFY(fixture->addLottery({u"Empty"_s, u"L009"_s}));
        auto w = open();
        // Chosen first so that Next is on; the empty lottery must then switch it off again.
        choose(*w, u"Five"_s);
        choose(*w, u"Empty"_s);
        QCOMPARE((*prompter)->messages(), QStringList{u"This lottery has no records."_s});
        QCOMPARE((*prompter)->beeps(), 1);
        QVERIFY(!w->btnNext0->isEnabled());
    }

    // A computation that fails says why and leaves the way back open, the status empty and
    // the pointer as it was.
    void aFailedComputationLeavesTheWindowUsable()
    {
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        // The table is renamed after the lottery was chosen, so the choice succeeds and the first
        // query of the computation is what fails.
        QVERIFY(db().SQLExecute(u"alter table L001 rename to L001X"_s) && db().Commit());
        click(w->btnNext0);
        QCOMPARE((*prompter)->messages().size(), 1);
        QVERIFY(!w->FrequencyCalculated);
        QVERIFY(w->btnBack5->isEnabled() && !w->btnNext5->isEnabled());
        QVERIFY(w->labStatus5->text().isEmpty());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // With the table back, the frequencies can be made, and the second rename then makes the
        // next step fail instead. The messages add up over the test, hence 2 further down.
        QVERIFY(db().SQLExecute(u"alter table L001X rename to L001"_s) && db().Commit());
        click(w->btnBack5);
        choose(*w, u"Five"_s);
        click(w->btnNext0);
        QVERIFY(db().SQLExecute(u"alter table L001 rename to L001X"_s) && db().Commit());
        click(w->btnNext5);
        QCOMPARE((*prompter)->messages().size(), 2);
        QVERIFY(!w->DataCalculated);
        QVERIFY(w->btnBack1->isEnabled() && !w->btnNext1->isEnabled());
        QVERIFY(w->labRecordCount->text().isEmpty());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        click(w->btnBack1);
        QCOMPARE(page(*w), int(frmVistrel::Frequency));
    }

    // A range without drawings gives empty lists and the zero forms of every figure.
    void analysesARangeWithoutDrawings()
    {
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        // The start lies after the end, so no date is in range. The dates are used as given:
        // exchanged, they would take in the drawings of 25 and 29 July.
        w->DateConStart->setDate(QDate(2015, 7, 30));
        w->DateConEnd->setDate(QDate(2015, 7, 23));
        click(w->btnNext0);
        QVERIFY(w->FrequencyCalculated);
        QCOMPARE(w->listFreqDist->cell(0, 1), u"0"_s);
        // The frequency share has no zero before the point, while the draw days show 0.0%. The two
        // lists have different forms, and both are fixed here.
        QCOMPARE(w->listFreqDist->cell(0, 2), u".0"_s);
        QCOMPARE(w->listDrawDays->cell(3, 1), u"0.0%"_s);
        QCOMPARE(w->listFDSummary->cell(2, 1), u"0"_s);
        click(w->btnNext5);
        QVERIFY(w->DataCalculated);
        QCOMPARE(w->RecordCount, 0);
        QVERIFY(w->labRecordCount->text().isEmpty());
        click(w->btnNext1);
        QVERIFY(w->SummaryCalculated);
        // With no drawings the sum is .000, the greatest value shows as -1.000, and the two
        // columns after it stay empty instead of showing zero.
        QCOMPARE(w->listSummary->textModel()->rows().texts(0).mid(0, 6),
                 (QStringList{u"Sum"_s, u".000"_s, u"-1.000"_s, QString(), QString(), u"0"_s}));
        QVERIFY(w->btnNext2->isEnabled());
    }

    // Return goes to the window itself, not to a button. The second press comes without a wait for
    // the computation started by the first; Next on the new page is off while that runs, so the
    // page must not change.
    void returnPressesNext()
    {
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        QTest::keyClick(w.get(), Qt::Key_Return);
        QCOMPARE(page(*w), int(frmVistrel::Frequency));
        QTest::keyClick(w.get(), Qt::Key_Return);
        QCOMPARE(page(*w), int(frmVistrel::Frequency));
    }

    void sortsTheFrequenciesBackByNumber()
    {
        addFiveNumberLotto();
        auto w = open();
        choose(*w, u"Five"_s);
        click(w->btnNext0);
        // The most frequent come first: 3, 5 and 30 were each drawn twice, so whichever leads
        // shows 2.
        w->listFreqDist->sortBy(2, Qt::DescendingOrder);
        QCOMPARE(w->listFreqDist->cell(0, 1), u"2"_s);
        w->SortByNumber();
        QCOMPARE(w->listFreqDist->sortedColumn(), 0);
        // Checks all 49 rows, since ordering by text would put 10 right after 1. Row 29 below
        // shows that the counts moved together with their numbers.
        for (int row = 0; row < 49; ++row)
            QCOMPARE(w->listFreqDist->cell(row, 0), QString::number(row + 1));
        QCOMPARE(w->listFreqDist->cell(29, 1), u"2"_s);
    }

    // Year 15, month 07 and day 25 all differ, so any two parts exchanged give another label. An
    // order that is not one of the six gives an empty label.
    void labelsDatesInTheChosenOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("label");
        QTest::newRow("MM/DD/YY") << u"MM/DD/YY"_s << u"07/25/15"_s;
        QTest::newRow("DD/MM/YY") << u"DD/MM/YY"_s << u"25/07/15"_s;
        QTest::newRow("YY/MM/DD") << u"YY/MM/DD"_s << u"15/07/25"_s;
        QTest::newRow("MM/YY/DD") << u"MM/YY/DD"_s << u"07/15/25"_s;
        QTest::newRow("DD/YY/MM") << u"DD/YY/MM"_s << u"25/15/07"_s;
        QTest::newRow("YY/DD/MM") << u"YY/DD/MM"_s << u"15/25/07"_s;
        QTest::newRow("any other") << u"YYYY-MM-DD"_s << QString();
    }
    void labelsDatesInTheChosenOrder()
    {
        QFETCH(QString, order);
        QFETCH(QString, label);
        // FixDate() is static and takes the order as an argument, so no window is opened here.
        QCOMPARE(frmVistrel::FixDate(u"2015-07-25"_s, order), label);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_frmVistrel)
#include "tst_frmvistrel.moc"
