/*
 * Checks what happens when a lottery is chosen in the main window. A typical case builds a
 * database with lotteries, drawings and wheels, calls PopulatePopUp to fill the chooser and
 * selectLottery to choose a row, then reads the pages' controls, GlobalModule::settings and the
 * prompter's messages. The order matters, since the chooser lists what the database holds at the
 * time it is filled. With lotteries present, row 0 is the placeholder, the lotteries follow and
 * the add row is last. The window comes from frmMain::instance(), and cases that depend on its
 * earlier state set that state first.
 */
#include "core/Dates.h"
#include "core/GlobalModule.h"
#include "core/LotteryListNotice.h"
#include "core/ui/DateControl.h"
#include "core/ui/HelpKey.h"
#include "core/ui/preferences/frmPreferences.h"
#include "main/SuggestionListModel.h"
#include "main/ui/DrawingHistoryPage.h"
#include "main/ui/NotesPage.h"
#include "main/ui/ProjectionParametersPage.h"
#include "main/ui/ResultsPage.h"
#include "main/ui/frmMain.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "scripting/HeadlessHost.h"
#include "support/FixtureDatabase.h"
#include "support/LotteryFamily.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TypedDate.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Describes a lottery for the fixture without storing it. A bonus pool exists only when its
// maximum is above 0: its minimum is then 1, otherwise both ends are 0, which is how a lottery
// without that pool is written.
FixtureDatabase::Lottery lottery(const QString &name, const QString &table, int type = 0, int drawn = 6,
                                 int min = 1, int max = 49, int maxBonus1 = 0, int maxBonus2 = 0)
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = table;
    l.lotteryType = type;
    l.numbersDrawn = drawn;
    l.minPool = min;
    l.maxPool = max;
    l.minBonus1 = maxBonus1 > 0 ? 1 : 0;
    l.maxBonus1 = maxBonus1;
    l.minBonus2 = maxBonus2 > 0 ? 1 : 0;
    l.maxBonus2 = maxBonus2;
    return l;
}

// `count` daily drawings from `first` on.
bool addDrawings(FixtureDatabase &db, const QString &table, const QDate &first, int count, int drawn = 6)
{
    // Each drawing holds the same numbers, 1 to `drawn`, as the callers look at dates and counts,
    // not at results. Consecutive days keep the dates distinct, which matters because the date is
    // the table's key. The first insert that fails ends the loop with false.
    QList<int> numbers;
    for (int i = 1; i <= drawn; ++i)
        numbers << i;
    for (int i = 0; i < count; ++i)
        if (!db.addDrawing(table, first.addDays(i).toString(Qt::ISODate), QStringLiteral("2100"), numbers))
            return false;
    return true;
}

// Commits at once, so that other connections to the database see the change too. The result is
// false when the statement or the commit fails; after a failed statement no commit is tried.
bool execute(FixtureDatabase &db, const QString &sql, const QVariantList &values = {})
{
    return db.db().SQLExecute(sql, values) && db.db().Commit();
}

// The name doubles as the description. `perTicket` has to match the numbers a lottery plays and
// `pool` has to fit into its number pool, so these two decide whether the wheel is offered.
bool addWheel(FixtureDatabase &db, const QString &name, int perTicket, int pool, int tickets)
{
    return execute(db,
                   QStringLiteral("insert into wheels (wheelname, wheeldesc, numbersdrawn, numbersperwheel, "
                                  "numberoftickets) values (?, ?, ?, ?, ?)"),
                   {name, name, perTicket, pool, tickets});
}

// For queries that give one number. Fields are counted from 1, and -1 stands for a query without a
// result, so that a failure cannot pass for a count of 0.
int count(FixtureDatabase &db, const QString &sql)
{
    const auto rs = db.db().SQLSelect(sql);
    return rs ? rs->IdxField(1).toInt() : -1;
}

// Packs the boxes into bits, box i as 1 << i, the form in which the saved parameters hold them:
// boxes 0 and 12 checked give 1 + 4096 = 4097.
int mask(const std::array<QCheckBox *, 14> &boxes)
{
    int result = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        result |= boxes[i]->isChecked() ? 1 << i : 0;
    return result;
}

// The same for the seven assertion boxes, where all checked give 127. The length of a std::array
// is part of its type, hence a second overload.
int mask(const std::array<QCheckBox *, 7> &boxes)
{
    int result = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        result |= boxes[i]->isChecked() ? 1 << i : 0;
    return result;
}

} // namespace

class TestLotterySelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test and each data row. Suggestions is shared by the whole
    // program and decides which count a lottery without saved parameters starts with, so it is put
    // back to 5, which is row 4 of the count list.
    void init() { GlobalModule::Suggestions = 5; }

    // A lottery without saved parameters: its row, history, scope, depth, count list, the
    // page defaults and its note all arrive; a name with an apostrophe is only a value.
    void choosingALotteryFillsEveryPage()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery joes = lottery(QStringLiteral("Joe's Lotto"), QStringLiteral("L001"));
        joes.drawTime = QStringLiteral("0700");
        QVERIFY(db.addLottery(joes));
        // 80 daily drawings from 1 January 2020, in a leap year, end on 20 March, so the next
        // drawing falls on 21 March.
        QVERIFY(addDrawings(db, QStringLiteral("L001"), QDate(2020, 1, 1), 80));
        // Two of these four wheels are offered for 6 of 49: of the others, one needs a pool of 50
        // and one has five numbers per ticket. The two that fit are stored in the opposite order
        // to the one expected in the list.
        QVERIFY(addWheel(db, QStringLiteral("Twelve numbers"), 6, 12, 22));
        QVERIFY(addWheel(db, QStringLiteral("Ten numbers"), 6, 10, 6));
        QVERIFY(addWheel(db, QStringLiteral("Fifty numbers"), 6, 50, 3)); // pool beyond 49
        QVERIFY(addWheel(db, QStringLiteral("Five per ticket"), 5, 10, 2));
        // Notes and links are kept in files named after the drawing table, not after the lottery.
        // Of the link file just the first line reaches the page.
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Notes/L001.txt"), "my note");
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Hyperlinks/L001.txt"),
                     "example.invalid\nmore");

        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        // One lottery makes three rows, with the placeholder before it and the add row after it.
        QCOMPARE(w->popSelectLottery->count(), 3);
        QCOMPARE(w->popSelectLottery->itemText(1), QStringLiteral("Joe's Lotto"));
        w->selectLottery(1);

        const Game &game = w->game();
        QCOMPARE(game.GameName, QStringLiteral("Joe's Lotto"));
        QCOMPARE(game.GameTime, QStringLiteral("0700")); // stored as the number 700
        QCOMPARE(game.GameMinDwgsReqd, 38);
        QVERIFY(w->tabMain->isEnabled());
        QCOMPARE(GlobalModule::settings.LastViewed, 1);
        QVERIFY(w->historyPage->labLottery->text().startsWith(QStringLiteral("Joe's Lotto")));
        QCOMPARE(w->NumberOfDrawings(), 80);

        ProjectionParametersPage *p = w->parametersPage;
        QCOMPARE(p->dateControlNScope->date(), QDate(2020, 1, 1));
        QCOMPARE(p->labScopeCount->text(), QStringLiteral("80 drawings"));
        QCOMPARE(w->ScopePopulation(), 80);
        QCOMPARE(w->HighestDepthAllowed(), 2); // 80 / 38
        // The slider stands one below the depth it means: at 1 the depth is 2, and the label shows
        // the depth, not the slider's position.
        QCOMPARE(p->sliderDepth->value(), 1);
        QCOMPARE(w->Depth(), 2);
        QCOMPARE(p->labDepth->text(), QStringLiteral("2"));
        QCOMPARE(p->labDrwDate->text(), GlobalModule::LongDate(QDate(2020, 3, 21)));
        // Row 25 closes the discrete counts and the wheels follow from row 26, so two wheels make
        // 28 rows.
        QCOMPARE(p->popNumberOfSuggestions->count(), 28);
        QCOMPARE(p->popNumberOfSuggestions->itemText(25), QStringLiteral("(Other Discrete Suggestions)"));
        QCOMPARE(p->popNumberOfSuggestions->itemText(26), QStringLiteral("Ten numbers"));
        QCOMPARE(p->popNumberOfSuggestions->itemText(27), QStringLiteral("Twelve numbers"));
        QCOMPARE(p->popNumberOfSuggestions->currentText(), QStringLiteral("5 Discrete Suggestions"));
        QCOMPARE(p->popEngine->currentText(), QStringLiteral("Pool Temperature"));
        // The page starts with 5 sectors although the tool tip recommends 7 for this lottery: the
        // hint does not set the control.
        QCOMPARE(p->popNPSectors->currentText(), QStringLiteral("5"));
        QCOMPARE(p->popNPThermalSize->currentText(), QStringLiteral("10"));
        QVERIFY(p->radNLD[2]->isChecked());
        QCOMPARE(p->popNPSectors->toolTip(),
                 QStringLiteral("\"7\" is best, unless your experiments show otherwise"));
        // The two masks are joined by "or", so 0 means that no box of either group is checked.
        QCOMPARE(mask(p->chkFilters) | mask(p->chkAssertion), 0);
        QCOMPARE(p->chkAssertion[0]->toolTip(),
                 QStringLiteral(
                     "Assert that suggestions contain two (and only two) numbers adjacent to each other"));

        QVERIFY(w->resultsPage->btnStart->isEnabled());
        QVERIFY(!w->resultsPage->btnPrint->isEnabled());
        QCOMPARE(w->notesPage->txtNotes->toPlainText(), QStringLiteral("my note"));
        QCOMPARE(w->notesPage->txtHyperLink->text(), QStringLiteral("example.invalid"));
        QVERIFY(w->notesPage->btnDeleteNote->isEnabled());
        QCOMPARE(prompter->messages(), QStringList());
    }

    // Every common form of a date typed into the scope's Begin At is that date: "07/04/2026"
    // gave 2026-12-04 in this year-first box. No date is refused.
    void scopeDateTakesEveryForm()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Joe's Lotto"), QStringLiteral("L001"))));
        QVERIFY(addDrawings(db, QStringLiteral("L001"), QDate(2020, 1, 1), 80));
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(1);
        w->show();
        // A widget can take the keyboard focus only while it is visible, so the window is shown
        // and its second tab, which holds the parameters, is brought up before anything is typed.
        w->tabMain->setCurrentIndex(1);
        const QStringList faults = dateBoxFaults({w->parametersPage->dateControlNScope}, *prompter);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        w->hide();
    }

    // Choosing another lottery with a note typed and not saved asks first: Cancel stays with
    // the lottery and the note, Discard drops the typing, Save stores it; a note left as it was
    // loaded asks nothing.
    void choosingAnotherLotteryOffersTheUnsavedNote()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Joe's Lotto"), QStringLiteral("L001"))));
        QVERIFY(db.addLottery(lottery(QStringLiteral("Pick Six"), QStringLiteral("L002"))));
        const QString joesNote =
            env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Notes/L001.txt"), "kept");
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Hyperlinks"));
        // Reads a note back by its table name, from the folder that holds the first lottery's
        // file. A missing file gives an empty string, the same as an empty note, so the checks
        // below compare with texts that are not empty.
        const auto noteFile = [&](const char *table) {
            QFile file(QFileInfo(joesNote).dir().filePath(QLatin1String(table) + QStringLiteral(".txt")));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(1);
        QPlainTextEdit *note = w->notesPage->txtNotes;
        // Keys go in at the cursor, so it is moved behind the loaded text to give "kept typed".
        note->moveCursor(QTextCursor::End);
        QTest::keyClicks(note, QStringLiteral(" typed"));

        // Answers are queued before the index changes, because the question comes while
        // setCurrentIndex is still at work.
        prompter->queueAnswer(Answer::Cancel);
        w->popSelectLottery->setCurrentIndex(2);
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).question.message,
                 QStringLiteral("The note of Joe's Lotto has changes that are not saved."));
        QCOMPARE(asked.at(0).question.actionCaption, QStringLiteral("Save"));
        QCOMPARE(asked.at(0).question.alternateCaption, QStringLiteral("Discard"));
        QCOMPARE(asked.at(0).question.cancelCaption, QStringLiteral("Cancel"));
        // The combo box already stood on row 2 when the question came, so on Cancel the window has
        // to set it back to row 1.
        QCOMPARE(w->popSelectLottery->currentIndex(), 1);
        QCOMPARE(w->game().GameName, QStringLiteral("Joe's Lotto"));
        QCOMPARE(note->toPlainText(), QStringLiteral("kept typed"));

        prompter->queueAnswer(Answer::Alternate); // Discard
        w->popSelectLottery->setCurrentIndex(2);
        QCOMPARE(w->game().GameName, QStringLiteral("Pick Six"));
        QCOMPARE(noteFile("L001"), QStringLiteral("kept"));

        // The second lottery has no note file, so the box holds just the three letters typed here.
        QTest::keyClicks(note, QStringLiteral("six"));
        prompter->queueAnswer(Answer::Action); // Save
        w->popSelectLottery->setCurrentIndex(1);
        // The note is saved under the table of the lottery being left, L002, although the chooser
        // already stands on the next one. The first lottery's note then comes from its file again,
        // without the text discarded before.
        QCOMPARE(noteFile("L002"), QStringLiteral("six"));
        QCOMPARE(note->toPlainText(), QStringLiteral("kept"));

        w->popSelectLottery->setCurrentIndex(2); // nothing typed: nothing asked
        // Three questions in all, for Cancel, Discard and Save; this last change adds none.
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 3);
        QCOMPARE(prompter->unanswered(), 0);
    }

    // The saved text restores every control; a ten-field text's assertions win over their
    // rejection twins, a nine-field text leaves the assertions alone.
    void savedParametersRestoreTheControls_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<int>("rejections");
        QTest::addColumn<int>("assertions");
        // The fields in order: row of the count list, scope date, engine, sectors, analysis type,
        // rejection mask, limitation button, limiter mask, sampling size, assertion mask. 4097 is
        // 1 + 4096, so filters 0 and 12 are rejected. 127 asserts boxes 0 to 6, and since an
        // assertion wins over its rejection twin, filter 12 drops out and 1 is left. Without the
        // tenth field both filters stay, as 4097.
        QTest::newRow("ten fields") << QStringLiteral("4,2016-01-02,2,3,3,4097,2,1023,7,127") << 1 << 127;
        QTest::newRow("nine fields") << QStringLiteral("4,2016-01-02,2,3,3,4097,2,1023,7") << 4097 << 0;
    }
    void savedParametersRestoreTheControls()
    {
        QFETCH(QString, parameters);
        QFETCH(int, rejections);
        QFETCH(int, assertions);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Standard"), QStringLiteral("L002"))));
        // Of these 60 days 31 fall in December and 29 in January, so a scope that begins on 2
        // January holds 28 drawings.
        QVERIFY(addDrawings(db, QStringLiteral("L002"), QDate(2015, 12, 1), 60)); // to 2016-01-29
        // The statement has no where clause, so it writes the text to every row of the table; this
        // case has added just one lottery.
        QVERIFY(execute(db, QStringLiteral("update LOTTERIES set PARAMETERS = ?"), {parameters}));

        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(1);
        ProjectionParametersPage *p = w->parametersPage;
        QCOMPARE(p->popNumberOfSuggestions->currentIndex(), 4);
        QCOMPARE(p->dateControlNScope->date(), QDate(2016, 1, 2));
        QCOMPARE(p->labScopeCount->text(), QStringLiteral("28 drawings"));
        QCOMPARE(p->popEngine->currentText(), QStringLiteral("Distribution"));
        // These three filters are greyed with and without assertions, whereas filter 12, checked
        // further down, is greyed only with them.
        for (int i : {9, 10, 11})
            QVERIFY(!p->chkFilters[i]->isEnabled());
        QCOMPARE(p->popNPSectors->currentText(), QStringLiteral("3"));
        QVERIFY(p->popNPSectors->isEnabled());
        QCOMPARE(p->popAnalysisType->currentText(), QStringLiteral("Forecast 2 (large segments)"));
        QCOMPARE(mask(p->chkFilters), rejections);
        // The saved 2 stands for the second button: the text counts the buttons from 1, the array
        // from 0.
        QVERIFY(p->radNLD[1]->isChecked() && !p->radNLD[0]->isChecked() && !p->radNLD[2]->isChecked());
        for (QCheckBox *box : p->chkLimiters)
            QVERIFY(box->isChecked());
        QCOMPARE(p->popNPThermalSize->currentText(), QStringLiteral("7"));
        QCOMPARE(mask(p->chkAssertion), assertions);
        QCOMPARE(p->chkFilters[12]->isEnabled(), assertions == 0);
        QCOMPARE(prompter->messages(), QStringList());
    }

    // A short text applies the fields it has; the fields it lacks read as 0, which selects
    // the first analysis type and clears every mask, and names no sector or sampling item.
    // Numbers far beyond any list name no item either.
    void shortParametersApplyWhatTheyHold_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::newRow("three fields") << QStringLiteral("4,2016-01-02,2");
        // -1e99 stands in the places of the sectors and the sampling size, which are looked up by
        // the number they show. It lies far outside the range of an int, so it has to match no
        // item rather than be turned into an index.
        QTest::newRow("beyond every list") << QStringLiteral("4,2016-01-02,2,-1e99,0,0,0,0,-1e99");
    }
    void shortParametersApplyWhatTheyHold()
    {
        QFETCH(QString, parameters);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Standard"), QStringLiteral("L002"))));
        QVERIFY(addDrawings(db, QStringLiteral("L002"), QDate(2015, 12, 1), 60));
        QVERIFY(execute(db, QStringLiteral("update LOTTERIES set PARAMETERS = ?"), {parameters}));

        frmMain *w = frmMain::instance();
        ProjectionParametersPage *p = w->parametersPage;
        // Moved away from the first row beforehand, so that finding row 0 later is the doing of
        // the saved text and not the window's earlier state.
        p->popAnalysisType->setCurrentIndex(2);
        w->PopulatePopUp();
        w->selectLottery(1);
        QCOMPARE(p->popNumberOfSuggestions->currentIndex(), 4);
        QCOMPARE(p->dateControlNScope->date(), QDate(2016, 1, 2));
        QCOMPARE(p->labScopeCount->text(), QStringLiteral("28 drawings"));
        QCOMPARE(p->popEngine->currentText(), QStringLiteral("Distribution"));
        // Where the text names no item, the control shows the page's default: 5 sectors here and a
        // sampling size of 10 below, the same as for a lottery without saved parameters.
        QCOMPARE(p->popNPSectors->currentText(), QStringLiteral("5"));
        QCOMPARE(p->popAnalysisType->currentIndex(), 0);
        QCOMPARE(mask(p->chkFilters) | mask(p->chkAssertion), 0);
        for (QCheckBox *box : p->chkLimiters)
            QVERIFY(!box->isChecked());
        QVERIFY(p->radNLD[2]->isChecked());
        QCOMPARE(p->popNPThermalSize->currentText(), QStringLiteral("10"));
        QCOMPARE(prompter->messages(), QStringList());
    }

    // Choosing a lottery without drawings after one with drawings: no next drawing date on
    // either page, so Return cannot store a drawing under the other lottery's date.
    void lotteryWithoutDrawingsHasNoDrawingDate()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Drawn"), QStringLiteral("L003"))));
        // Five daily drawings from 1 March end on 5 March, so the next date offered is 6 March.
        QVERIFY(addDrawings(db, QStringLiteral("L003"), QDate(2021, 3, 1), 5));
        QVERIFY(db.addLottery(lottery(QStringLiteral("New"), QStringLiteral("L004"))));

        frmMain *w = frmMain::instance();
        DrawingHistoryPage *h = w->historyPage;
        w->PopulatePopUp();
        w->selectLottery(1);
        QCOMPARE(w->popSelectLottery->currentText(), QStringLiteral("Drawn"));
        QCOMPARE(h->SelectedDate(), QStringLiteral("2021-03-06"));
        QVERIFY(!h->txtDate->text().isEmpty());

        w->selectLottery(2);
        QCOMPARE(w->popSelectLottery->currentText(), QStringLiteral("New"));
        QCOMPARE(w->parametersPage->labDrwDate->text(), QStringLiteral("-"));
        QCOMPARE(h->SelectedDate(), QString());
        QCOMPARE(h->txtDate->text(), QString());

        // Six distinct numbers, 10 to 15, inside the pool of 1 to 49, so that the missing date is
        // what stops the entry and not the numbers.
        for (int i = 0; i < 6; ++i)
            QTest::keyClicks(h->txtDraw[i], QString::number(i + 10));
        QVERIFY(h->btnEnterNumbers->isEnabled());
        QTest::keyClick(h->txtDraw[5], Qt::Key_Return);
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("You need to select the date for this drawing from the Calendar.")});
        QCOMPARE(w->NumberOfDrawings(), 0);
        // The table is asked as well as the window, because a count kept by the window would not
        // show a row that was stored all the same.
        const auto rs = db.db().SQLSelect(QStringLiteral("select count(*) from L004"));
        QVERIFY(rs);
        QCOMPARE(rs->IdxField(1).toInt(), 0);
    }

    // Every row that is not built in is offered, whatever its type letter says; the refill
    // then mends the letter from the table name.
    void everyRowButTheBuiltInOnesIsListed()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery odd = lottery(QStringLiteral("Odd letter"), QStringLiteral("L009"));
        // The table is named L009, so the letter that belongs to it is L; X is what the row holds
        // before the list is filled.
        odd.tableType = QStringLiteral("X");
        QVERIFY(db.addLottery(odd));
        QVERIFY(db.addLottery(lottery(QStringLiteral("Plain"), QStringLiteral("L010"))));

        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        // Two lotteries between the placeholder and the add row. NumberOfLotteries, checked below,
        // leaves those two extra rows out.
        QCOMPARE(w->popSelectLottery->count(), 4);
        QCOMPARE(w->popSelectLottery->itemText(1), QStringLiteral("Odd letter"));
        QCOMPARE(w->popSelectLottery->itemText(2), QStringLiteral("Plain"));
        QCOMPARE(GlobalModule::NumberOfLotteries, 2);
        const auto rs = db.db().SQLSelect(
            QStringLiteral("select TABLETYPE from LOTTERIES where LOTTERYTABLE = ?"), {QStringLiteral("L009")});
        QVERIFY(rs);
        QCOMPARE(rs->IdxField(1).toString(), QStringLiteral("L"));
    }

    // The kind of lottery decides the drawings per depth level, the filter groups, the
    // sector hint and whether wheels are offered.
    void lotteryKindShapesThePage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("played"); // 0: numbers drawn less the bonus numbers
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("bonus1");
        QTest::addColumn<int>("bonus2");
        QTest::addColumn<bool>("hideWheels");
        QTest::addColumn<int>("perLevel");
        QTest::addColumn<bool>("filters");
        QTest::addColumn<bool>("deviation");
        QTest::addColumn<int>("sectors");
        QTest::addColumn<int>("countRows");

        // The number after the wheel flag is the drawings needed per depth level, and the last one
        // is the length of the count list: 26 rows without a wheel, 27 with one. A wheel of five
        // and a wheel of six numbers per ticket are both in the database, so 27 means that one of
        // the two is offered.
        QTest::newRow("6 of 1-49") << 0 << 6 << 0 << 1 << 49 << 0 << 0 << false << 38 << true << true << 7
                                   << 27;
        QTest::newRow("wheels hidden")
            << 0 << 6 << 0 << 1 << 49 << 0 << 0 << true << 38 << true << true << 7 << 26;
        QTest::newRow("6 of 1-37") << 0 << 6 << 0 << 1 << 37 << 0 << 0 << false << 34 << true << true << 7
                                   << 27;
        QTest::newRow("keno 20 of 1-80")
            << 6 << 20 << 0 << 1 << 80 << 0 << 0 << false << 24 << true << true << 5 << 26;
        // The pool runs from 0 to 9. For this type the filter groups are off, the deviation group
        // among them, and neither wheel is offered.
        QTest::newRow("digit game") << 3 << 3 << 0 << 0 << 9 << 0 << 0 << false << 40 << false << false << 5
                                    << 26;
        // Seven are drawn, one of them the bonus ball, which leaves six to play, so the wheel of
        // six numbers is offered.
        QTest::newRow("bonus ball to 42")
            << 1 << 7 << 0 << 1 << 49 << 42 << 0 << false << 104 << true << true << 7 << 27;
        QTest::newRow("two bonus pools")
            << 2 << 7 << 7 << 1 << 40 << 10 << 12 << false << 44 << true << true << 5 << 27;
        // The one row where the filters are on and the deviation group is off. The numbers played
        // are given outright, 6 of the 10 drawn.
        QTest::newRow("extra numbers")
            << 14 << 10 << 6 << 1 << 36 << 0 << 0 << false << 28 << true << false << 6 << 27;
    }
    void lotteryKindShapesThePage()
    {
        QFETCH(int, type);
        QFETCH(int, drawn);
        QFETCH(int, played);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, bonus1);
        QFETCH(int, bonus2);
        QFETCH(bool, hideWheels);
        QFETCH(int, perLevel);
        QFETCH(bool, filters);
        QFETCH(bool, deviation);
        QFETCH(int, sectors);
        QFETCH(int, countRows);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        // Set before a lottery is chosen, because the count list is built at that moment.
        GlobalModule::settings.HideWheels = hideWheels;
        QVERIFY(db.addLottery(
            lottery(QStringLiteral("Kind"), QStringLiteral("L003"), type, drawn, min, max, bonus1, bonus2)));
        // 0 leaves the value that addLottery stored; any other value goes into the row before the
        // chooser is filled.
        if (played > 0)
            QVERIFY(execute(db, QStringLiteral("update LOTTERIES set NUMBERSPLAYED = ?"), {played}));
        QVERIFY(addWheel(db, QStringLiteral("Five per ticket"), 5, 10, 4));
        QVERIFY(addWheel(db, QStringLiteral("Six per ticket"), 6, 10, 6));

        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(1);
        ProjectionParametersPage *p = w->parametersPage;
        QCOMPARE(w->game().GameMinDwgsReqd, perLevel);
        QCOMPARE(p->groupAssFilters->isEnabled(), filters);
        QCOMPARE(p->GroupRejFilters->isEnabled(), filters);
        QCOMPARE(p->GroupLimitation->isEnabled(), filters);
        QCOMPARE(p->GroupLimitationDeviation->isEnabled(), deviation);
        QCOMPARE(p->btnSet->isEnabled(), filters);
        QVERIFY(p->btnSet2->isEnabled()); // beside the rejection group, not in it
        const QString unavailable =
            QStringLiteral("This filter is not available for the lottery you have selected");
        // Two truth values are compared: the notice has to be the tool tip when the filters are
        // off, and must not be left over when they are on.
        QCOMPARE(p->chkFilters[0]->toolTip() == unavailable, !filters);
        QCOMPARE(p->radNLD[0]->toolTip() == unavailable, !filters);
        QCOMPARE(p->popNPSectors->toolTip(),
                 QStringLiteral("\"%1\" is best, unless your experiments show otherwise").arg(sectors));
        QCOMPARE(p->popNumberOfSuggestions->count(), countRows);
        QCOMPARE(prompter->messages(), QStringList());
    }

    // Hide Wheels, stored in the preferences, takes the wheels out of the shown lottery's count
    // list at once, and showing them brings them back; the chosen count stays where it is listed.
    void hideWheelsTakesEffectAtOnce()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        // Set outright, so that the case does not depend on what ran before it.
        GlobalModule::settings.HideWheels = false;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Kind"), QStringLiteral("L003"))));
        QVERIFY(addWheel(db, QStringLiteral("Six per ticket"), 6, 10, 6));
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(1);
        QComboBox *counts = w->parametersPage->popNumberOfSuggestions;
        QCOMPARE(counts->count(), 27);
        counts->setCurrentIndex(26); // the wheel
        // Changes the option as a user does, through the check box and the OK button of a
        // preferences window made for this one change. The test itself does not refill the chooser
        // afterwards, so what the count list shows then comes from storing the option.
        const auto store = [](bool hide) {
            frmPreferences preferences;
            preferences.show();
            preferences.findChild<QCheckBox *>(QStringLiteral("chkHideWheels"))->setChecked(hide);
            QTest::mouseClick(preferences.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        };
        store(true);
        QCOMPARE(counts->count(), 26);
        // The chosen wheel is gone from the list, so the choice falls back to the default count,
        // 5, in row 4.
        QCOMPARE(counts->currentIndex(), GlobalModule::Suggestions - 1);
        // Row 2 is a plain count, listed with and without wheels, so it has to outlast the next
        // change.
        counts->setCurrentIndex(2);
        store(false);
        QCOMPARE(counts->count(), 27);
        QCOMPARE(counts->itemText(26).isEmpty(), false);
        QCOMPARE(counts->currentIndex(), 2);
        QCOMPARE(prompter->messages(), QStringList());
    }

    // A virtual lottery counts its scope over its members' drawings.
    void virtualLotteryCountsItsMembers()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery first = lottery(QStringLiteral("First"), QStringLiteral("L004"));
        // Both members name the table of the virtual lottery, V001, which ties them to it. The
        // virtual lottery is given no drawings of its own here.
        first.virtualMember = QStringLiteral("V001");
        FixtureDatabase::Lottery second = lottery(QStringLiteral("Second"), QStringLiteral("L005"));
        second.virtualMember = QStringLiteral("V001");
        FixtureDatabase::Lottery merged = lottery(QStringLiteral("Merged"), QStringLiteral("V001"));
        merged.tableType = QStringLiteral("V");
        merged.drawTime = QStringLiteral("MUL");
        QVERIFY(db.addLottery(first) && db.addLottery(second) && db.addLottery(merged));
        QVERIFY(addDrawings(db, QStringLiteral("L004"), QDate(2021, 1, 1), 3));
        QVERIFY(addDrawings(db, QStringLiteral("L005"), QDate(2021, 2, 1), 2));

        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(w->popSelectLottery->findText(QStringLiteral("Merged")));
        QVERIFY(w->game().GameIsVL);
        QCOMPARE(w->game().GameTime, QStringLiteral("MUL"));
        // 3 + 2 drawings of the two members. The value is polled, so it may arrive after
        // selectLottery has returned.
        QTRY_COMPARE(w->ScopePopulation(), 5);
        // The scope begins with the earliest drawing among the members, here the first one's of 1
        // January.
        QCOMPARE(w->parametersPage->dateControlNScope->date(), QDate(2021, 1, 1));
        QCOMPARE(prompter->messages(), QStringList());
    }

    // The row that adds a lottery, or one past the list, never comes back by itself: the
    // wizard would then open at every start.
    void lastViewedChoosesOnlyALottery_data()
    {
        QTest::addColumn<int>("lastViewed");
        QTest::addColumn<int>("chosen");
        // With two lotteries the chooser reads: 0 placeholder, 1 alpha, 2 Beta, 3 add row. So 2 is
        // the highest value that may be restored, and 3, 4 and -1 fall back to 0.
        QTest::newRow("a lottery") << 2 << 2;
        QTest::newRow("the add row") << 3 << 0;
        QTest::newRow("past the end") << 4 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void lastViewedChoosesOnlyALottery()
    {
        QFETCH(int, lastViewed);
        QFETCH(int, chosen);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Beta"), QStringLiteral("L006"))));
        QVERIFY(db.addLottery(lottery(QStringLiteral("alpha"), QStringLiteral("L007"))));
        frmMain *w = frmMain::instance();
        w->selectLottery(0); // as at start-up: no lottery shown yet
        // Both settings take effect while the list is filled, so they have to stand before
        // PopulatePopUp is called.
        GlobalModule::settings.ShowLastViewed = true;
        GlobalModule::settings.LastViewed = lastViewed;
        w->PopulatePopUp();
        // "alpha" comes before "Beta" although a capital letter is the smaller one by character
        // code: the list is sorted without regard to case.
        QCOMPARE(w->popSelectLottery->itemText(1), QStringLiteral("alpha"));
        QCOMPARE(w->popSelectLottery->itemText(3), QStringLiteral("(Add new lottery to this list)"));
        QCOMPARE(w->popSelectLottery->currentIndex(), chosen);
        QCOMPARE(w->tabMain->isEnabled(), chosen > 0);
        // The stored value is put right as well, so that the next start does not meet the unusable
        // row again.
        QCOMPARE(GlobalModule::settings.LastViewed, chosen);
        QCOMPARE(prompter->messages(), QStringList()); // no wizard
    }

    // The placeholder clears the window but keeps the last lottery's properties; the add row
    // asks for the wizard.
    void placeholderAndAddRows()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Gamma"), QStringLiteral("L008"))));
        QVERIFY(addDrawings(db, QStringLiteral("L008"), QDate(2022, 5, 1), 3));
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(1);
        // Put in by hand, with the count label shown, so that there is something for the
        // placeholder to clear.
        w->resultsPage->suggestionModel->setSuggestions({QStringLiteral("01-02-03-04-05-06")});
        w->resultsPage->labSuggestionCount->show();

        w->selectLottery(0);
        QVERIFY(!w->tabMain->isEnabled());
        QCOMPARE(w->historyPage->listLottery->model()->rowCount(), 0);
        QCOMPARE(w->historyPage->labLottery->text(), QString());
        QCOMPARE(w->resultsPage->suggestionModel->rowCount(), 0);
        // isHidden tells the label's own state; isVisible would be false as well if merely the
        // window or its tab were not on show.
        QVERIFY(w->resultsPage->labSuggestionCount->isHidden());
        QCOMPARE(w->game().GameName, QStringLiteral("Gamma"));
        QCOMPARE(GlobalModule::settings.LastViewed, 0);

        // With one lottery in the list, row 2 is the add row. Its number is stored as last viewed
        // all the same; the check made while the list is filled is what keeps it from being chosen
        // at the next start.
        w->selectLottery(2);
        QCOMPARE(GlobalModule::settings.LastViewed, 2);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().constFirst().contains(QStringLiteral("Lottery Setup Wizard")),
                 qPrintable(prompter->messages().constFirst()));
    }

    // With no lottery chosen the pages are greyed, but the help button where the page shows
    // it still opens that page's help, and so does F1.
    void helpWithNoLotteryChosen_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");
        QTest::newRow("drawing history") << 0 << QStringLiteral("01-Drawing History.html");
        QTest::newRow("notes") << 4 << QStringLiteral("05-Notes.html");
    }
    void helpWithNoLotteryChosen()
    {
        QFETCH(int, tab);
        QFETCH(QString, file);
        TempEnvironment env;
        ScopedPrompter prompter;
        // A help page made in the temporary application folder; its path is what the window has to
        // put into HelpFile.
        const QString page = env.makeFile(QStringLiteral("App/Help/02-Main Window/") + file, "<html/>");
        frmMain *w = frmMain::instance();
        w->show();
        // Below, a position is mapped to the window and a widget is looked up at that point, which
        // needs a window that is laid out and on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->tabMain->setCurrentIndex(tab);
        w->selectLottery(0);
        QVERIFY(!w->tabMain->isEnabled());

        // The page's own help button is disabled together with the page, as children of a disabled
        // widget are. The lookup at its centre therefore has to meet another button, enabled, in
        // the same place and with the same tool tip.
        const auto *greyed = w->tabMain->widget(tab)->findChild<QToolButton *>(QStringLiteral("bevHelp"));
        const QPoint centre = greyed->mapTo(w, greyed->rect().center());
        auto *inView = qobject_cast<QToolButton *>(w->childAt(centre));
        QVERIFY(inView);
        QVERIFY(inView->isEnabled());
        QCOMPARE(inView->toolTip(), greyed->toolTip());
        // Emptied before the click and again before the key, so that the path found afterwards was
        // set by that very action.
        GlobalModule::HelpFile.clear();
        QTest::mouseClick(inView, Qt::LeftButton);
        QCOMPARE(QDir::cleanPath(GlobalModule::HelpFile), QDir::cleanPath(page));

        // F1 is handled by this application-wide event filter, which the test installs itself. It
        // is a local object, and Qt drops a filter when the object is destroyed, so later tests
        // are not affected.
        HelpKey key;
        qApp->installEventFilter(&key);
        GlobalModule::HelpFile.clear();
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(QDir::cleanPath(GlobalModule::HelpFile), QDir::cleanPath(page));
    }

    // Without any lottery the chooser offers the first setup, which a press on it opens.
    void emptyListOffersTheFirstSetup()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        // An empty list has a single row, in place of both the placeholder and the add row.
        QCOMPARE(w->popSelectLottery->count(), 1);
        QCOMPARE(w->popSelectLottery->currentText(),
                 QStringLiteral("Click here to setup your first lottery"));
        QCOMPARE(GlobalModule::NumberOfLotteries, 0);
        QVERIFY(!w->tabMain->isEnabled());
        QCOMPARE(prompter->messages(), QStringList());

        // With a single row there is no other one to change to, so it is the mouse press that has
        // to open the wizard; the event goes straight to the chooser.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->popSelectLottery, &press);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().constFirst().contains(QStringLiteral("Lottery Setup Wizard")));
        // The press was the wizard's: no list stays open over it.
        QVERIFY(!w->popSelectLottery->view()->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Each time the chooser lists afresh, the other windows' pickers are told to follow.
    void rebuildingTheChooserTellsThePickers()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        frmMain *w = frmMain::instance();
        // Connected before the list is filled, so that the first rebuilding is counted.
        // showLottery rebuilds the list even for a name it does not find, hence the second notice.
        QSignalSpy notices(&LotteryListNotice::instance(), &LotteryListNotice::changed);
        w->PopulatePopUp();
        QCOMPARE(notices.count(), 1);
        w->showLottery(QStringLiteral("Nothing of that name"));
        QCOMPARE(notices.count(), 2);
    }

    // Filling the list writes only rows whose type letter came apart from their table, so a
    // start that changes nothing neither writes nor waits for a database another program
    // holds.
    void fillingTheListWritesOnlyRowsThatCameApart()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Plain"), QStringLiteral("L010"))));
        // This table and the trigger log each update of a LOTTERIES row, even one that writes back
        // the value already there, so the count shows writes and not just changes.
        QVERIFY(execute(db, QStringLiteral("create table WRITES (T text)")));
        QVERIFY(execute(db, QStringLiteral("create trigger WRITTEN after update on LOTTERIES "
                                           "begin insert into WRITES values (new.LOTTERYTABLE); end")));
        const auto writes = [&db] {
            const auto rs = db.db().SQLSelect(QStringLiteral("select count(*) from WRITES"));
            return rs ? rs->IdxField(1).toInt() : -1;
        };
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        QCOMPARE(writes(), 0);

        // A second connection with an insert not yet committed holds SQLite's write lock. Reading
        // can go on beside it, while a write would have to wait, so a list filled without any
        // question shows that nothing had to be written.
        Database holder;
        QVERIFY(holder.Connect(db.path(), false));
        QVERIFY(holder.SQLExecute(QStringLiteral("insert into WRITES values ('holder')")));
        w->PopulatePopUp();
        QCOMPARE(w->popSelectLottery->count(), 3);
        // Takes the holder's row out of the log again, so that the next count starts from 0, and
        // gives up the lock that the update below needs.
        QVERIFY(holder.Rollback());
        QCOMPARE(prompter->requests().size(), 0);

        // This update is logged itself, which gives 1; PopulatePopUp then mends the one row, which
        // makes 2.
        QVERIFY(execute(db, QStringLiteral("update LOTTERIES set TABLETYPE = 'X'")));
        QCOMPARE(writes(), 1);
        w->PopulatePopUp();
        QCOMPARE(writes(), 2);
        QCOMPARE(count(db, QStringLiteral("select count(*) from LOTTERIES where TABLETYPE = 'L'")), 1);
    }

    // A row no lottery can have is refused when it is chosen, with the column at fault;
    // its values never reach the window's arithmetic.
    void impossibleDefinitionIsRefused_data()
    {
        QTest::addColumn<int>("maxBonus1");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("minPool");
        QTest::addColumn<QString>("problem");
        // The numbers are, in order, the highest bonus number, the numbers drawn and the lowest
        // main number. In the two rows below a bonus maximum of 0 means no bonus pool, so that the
        // message is about the other value.
        QTest::newRow("bonus pool of two billion")
            << 2000000000 << 6 << 1
            << QStringLiteral("MAXBONUSPOOLNUMBER1 is 2000000000, but a pool number lies between 0 and 999");
        QTest::newRow("more drawn than the pool holds")
            << 0 << 60 << 1 << QStringLiteral("NUMBERSDRAWN is 60, more numbers than the pools hold (49)");
        QTest::newRow("negative pool number")
            << 0 << 6 << -5 << QStringLiteral("MINPOOLNUMBER is -5, but a pool number lies between 0 and 999");
    }
    void impossibleDefinitionIsRefused()
    {
        QFETCH(int, maxBonus1);
        QFETCH(int, drawn);
        QFETCH(int, minPool);
        QFETCH(QString, problem);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Broken"), QStringLiteral("L011"), 1, drawn, minPool, 49,
                                      maxBonus1)));
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        w->selectLottery(1);
        // The whole list is compared, so there is one message and no second one. It carries the
        // column's name and the value found, which is what someone needs to mend the row.
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("The lottery \"Broken\" cannot be used: its definition is damaged (") +
                             problem + QStringLiteral(").")});
        // The refused row's properties are not taken over into game(), so calculations on the
        // pages do not meet its numbers.
        QVERIFY(w->game().GameName != QLatin1String("Broken"));
    }

    // A plain lottery that a script said is virtual (or of no kind), or whose table a second row
    // names in other letter case, is refused when it is chosen, and its drawings stay: the
    // window refilled it from the members it has none of, and so emptied it.
    void damagedLotteryIsRefusedAndKept_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("lottery");
        QTest::addColumn<QString>("problem");
        // The name of the table, L001, settles the kind, so a letter V in either case, a missing
        // letter and an unknown one are refused alike, and with the same reason.
        for (const char *type : {"'V'", "'v'", "null", "'X'"})
            QTest::addRow("TABLETYPE %s", type)
                << QStringLiteral("update LOTTERIES set TABLETYPE = %1 where LOTTERYNAME = 'Lotto'")
                       .arg(QLatin1String(type))
                << QStringLiteral("Lotto") << QStringLiteral("the kind of its drawing table L001 is \"L\"");
        // Both lotteries that name the table are refused, not just the one added later, and the
        // reason reads the same for both.
        for (const char *name : {"Lotto", "Shadow"})
            QTest::addRow("a second row of its table, %s", name)
                << QString() << QString::fromLatin1(name)
                << QStringLiteral(
                       "\"Lotto\" names the drawing table L001 and \"Shadow\" names it as \"l001\"");
    }
    void damagedLotteryIsRefusedAndKept()
    {
        QFETCH(QString, script);
        // Within this test the variable hides the helper function lottery() from the top of the
        // file.
        QFETCH(QString, lottery);
        QFETCH(QString, problem);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(AddLotteryFamily(db));
        // SQLite takes l001 and L001 for the same table, so this row shares the drawings of
        // "Lotto". It goes in before the chooser is filled, as it has to be listed to be chosen.
        if (script.isEmpty())
            QVERIFY(execute(
                db,
                QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                               "NUMBERSDRAWN, MAXPOOLNUMBER) values ('l001', 'S', 'Shadow', 'L', 6, 49)")));
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        // An intact lottery is shown first, so that the empty name at the end means it was cleared
        // away, not that none had been shown.
        w->selectLottery(w->popSelectLottery->findText(QStringLiteral("Lotto C")));
        QCOMPARE(w->game().GameName, QStringLiteral("Lotto C"));
        // The script has to run after the chooser was filled: filling it mends the type letter
        // from the table name and would undo the damage before the lottery is chosen.
        if (!script.isEmpty()) {
            scripting::HeadlessHost host;
            QCOMPARE(RunScript(host, QStringLiteral("Print SQLExecute(\"%1\")").arg(script)).output(),
                     QStringLiteral("OK"));
        }
        w->selectLottery(w->popSelectLottery->findText(lottery));
        const QStringList told = prompter->messages();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.constFirst().startsWith(
                     QStringLiteral("The lottery \"%1\" cannot be used: its definition is damaged (")
                         .arg(lottery)) &&
                     told.constFirst().contains(problem),
                 qPrintable(told.constFirst()));
        QVERIFY(w->game().GameName.isEmpty());
        QVERIFY(!w->tabMain->isEnabled());
        // The three drawings are still there; a refill from members that do not exist would have
        // left none.
        QCOMPARE(count(db, QStringLiteral("select count(*) from L001")), 3);
    }

    // A drawing table that is not a real table of the program's columns is refused when its
    // lottery is chosen, before anything reads it: a view (which could run any query) or a
    // column whose computation runs on every read. What stands beside the columns (a default,
    // a conflict rule, an index, a trigger) changes no row read: the lottery is shown, and its
    // drawings are written only where the table is exactly the program's (DrawingStore).
    void drawingTableNotOfItsFormIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("problem"); // empty: the lottery is shown
        // The tables are made for three numbers, because the lottery "Trap" below draws three. The
        // second string is the reason that the message gives in its brackets.
        QTest::newRow("a view")
            << "create view L012 as select '2020-01-01' as DRAWDATE, '2100' as DRAWTIME, 1 as N1, "
               "2 as N2, 3 as N3"
            << "it is a view, not a table";
        QTest::newRow("a computed column")
            << "create table L012 (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, "
               "N3 integer as (N1 + N2))"
            << "its column N3 is computed from an expression";
        // The names and the order of the columns are right here, so the key alone is at fault:
        // DRAWDATE has to be the primary key.
        QTest::newRow("another key")
            << "create table L012 (DRAWDATE text, DRAWTIME text primary key, N1 integer, "
               "N2 integer, N3 integer)"
            << "its column DRAWDATE is not its key";
        QTest::newRow("a column too many")
            << "create table L012 (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, N3 "
               "integer, "
               "X)"
            << "its columns are DRAWDATE, DRAWTIME, N1, N2, N3, X where a drawing table of 3 numbers has "
               "DRAWDATE, DRAWTIME, N1, N2, N3";
        // Only the database's own table of the name is ever read: a temporary view of it (which
        // a script could leave, and the lottery's drawings would be read from) is refused.
        QTest::newRow("a temporary view")
            << "create temp view L012 as select '2020-01-01' as DRAWDATE, '2100' as DRAWTIME, 1 as N1, "
               "2 as N2, 3 as N3"
            << "a temporary view of that name stands beside it";
        // In SQLite an integer primary key is the table's row number, which cannot hold a date
        // text such as 2020-01-01.
        QTest::newRow("a key of whole numbers")
            << "create table L012 (DRAWDATE integer primary key, DRAWTIME text, N1 integer, N2 integer, "
               "N3 integer)"
            << "SQLite reads its column DRAWDATE as of type \"INTEGER\" where the program's is TEXT";
        QTest::newRow("the drawing time first")
            << "create table L012 (DRAWTIME text, DRAWDATE text primary key, N1 integer, N2 integer, N3 "
               "integer)"
            << "its columns are DRAWTIME, DRAWDATE, N1, N2, N3 where a drawing table of 3 numbers has "
               "DRAWDATE, DRAWTIME, N1, N2, N3";
        // From here on the problem is empty: these extras act when rows are written, not when they
        // are read, so the lottery is shown.
        QTest::newRow("a default")
            << "create table L012 (DRAWDATE text primary key, DRAWTIME text, N1 integer, "
               "N2 integer, N3 integer default (abs(-3)))"
            << "";
        QTest::newRow("a number that ignores a repeat")
            << "create table L012 (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, "
               "N3 integer unique on conflict ignore)"
            << "";
        QTest::newRow("another program's index and trigger")
            << "create index XL012 on L012 (N1); create trigger TL012 after insert on L012 begin select 1; end"
            << "";
    }
    void drawingTableNotOfItsFormIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, problem);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Good"), QStringLiteral("L011"), 0, 3, 1, 9)));
        QVERIFY(db.addLottery(lottery(QStringLiteral("Trap"), QStringLiteral("L012"), 0, 3, 1, 9)));
        // The row with the index and the trigger works on the table that addLottery made; the
        // other rows drop that table and put their own object under its name.
        if (!table.startsWith(QLatin1String("create index")))
            QVERIFY(execute(db, QStringLiteral("drop table L012")));
        // Run as a script because one row of data holds two statements, the index and the trigger.
        QVERIFY(db.db().SQLExecuteScript(table) && db.db().Commit());
        frmMain *w = frmMain::instance();
        w->PopulatePopUp();
        // "Good" is shown first and has to be usable, so that the refusal of "Trap" has a lottery
        // to clear away.
        w->selectLottery(w->popSelectLottery->findText(QStringLiteral("Good")));
        QCOMPARE(w->game().GameName, QStringLiteral("Good"));
        QVERIFY(w->tabMain->isEnabled());
        w->selectLottery(w->popSelectLottery->findText(QStringLiteral("Trap")));
        if (problem.isEmpty()) {
            QCOMPARE(prompter->messages(), QStringList());
            QCOMPARE(w->game().GameName, QStringLiteral("Trap"));
            QVERIFY(w->tabMain->isEnabled());
            // The checks after this are for refused lotteries, so a lottery that is shown ends the
            // case here.
            return;
        }
        QCOMPARE(prompter->messages(),
                 QStringList{
                     QStringLiteral("The lottery \"Trap\" cannot be used: its drawing table \"L012\" is not "
                                    "one the program made (") +
                     problem + QStringLiteral(").")});
        // Nothing of the lottery shown before stays usable under the refused one's name: the
        // pages would enter drawings into, or suggest from, the other lottery.
        QVERIFY(w->game().GameName.isEmpty());
        QVERIFY(!w->tabMain->isEnabled());
    }
};

// The cases work with widgets, which need the QApplication that QTEST_MAIN creates. The .moc file
// is included below because the class with Q_OBJECT is declared in a .cpp file and not in a
// header.
QTEST_MAIN(TestLotterySelection)
#include "tst_lotteryselection.moc"
