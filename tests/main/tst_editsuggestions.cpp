/*
 * Drives the suggestion editor the way a user does: a case opens it on a lottery and a list of
 * suggestion texts, edits cells or clicks buttons, and checks the list handed back through
 * suggestionsReturned and the messages shown. The Editor fixture holds what a case needs, from the
 * scripted prompter to a model tester that watches the grid's model through the edits. The last
 * two tests leave the window out and call SuggestionEditing directly, for the wording of counts
 * and for sorting the main numbers.
 */
#include "main/SuggestionEditing.h"
#include "main/ui/frmEditSuggestions.h"
#include "support/ScriptedPrompter.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

const QString kReturned =
    QStringLiteral("Suggestions (with your edits) have been returned to the Main Window.");

// A lottery of `type` whose main numbers run from `low` to `high`; bonus pool 1 holds 1 to 10,
// bonus pool 2 holds 1 to 12.
Game lottery(int type, int played, int low = 1, int high = 49)
{
    Game game;
    game.GameType = type;
    // Drawn and played are set alike, bonus numbers included: type 1 with 6 gives five main
    // numbers and one bonus number, type 2 with 7 gives five and two.
    game.GameNumbersDrawn = played;
    game.GameNumbersPlayed = played;
    game.GameMinNumber = low;
    game.GameMaxNumber = high;
    game.GameMinBonusNumber = {0, 1, 1};
    game.GameMaxBonusNumber = {0, 10, 12};
    return game;
}

// Opens the editor for one case and deletes it at the end. The prompter is declared first, so it
// is in place before the window opens and still there when the destructor deletes the window.
struct Editor
{
    ScopedPrompter prompter;
    // Turns null when the window is deleted after a Return, so the destructor's delete then does
    // nothing.
    QPointer<frmEditSuggestions> window;
    QTableView *grid = nullptr;
    std::unique_ptr<QSignalSpy> returned;
    std::unique_ptr<QAbstractItemModelTester> modelTester;

    Editor(const Game &game, const QStringList &suggestions, frmEditSuggestions::Source source = {})
    {
        bool created = false;
        // Open reports through `created` whether this call made the window. If it did not, qFatal
        // ends the run, since the case would otherwise work on a window of another case.
        window = frmEditSuggestions::Open(nullptr, game, suggestions, std::move(source), &created);
        if (!created)
            qFatal("an editor was left open");
        grid = window->findChild<QTableView *>(QStringLiteral("listSuggestions"));
        returned = std::make_unique<QSignalSpy>(window.data(), &frmEditSuggestions::suggestionsReturned);
        // Watches the model for the rest of the case and reports a broken row, column or signal
        // rule as a QtTest failure, even where the case itself does not look.
        modelTester = std::make_unique<QAbstractItemModelTester>(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Gone with the case, whatever edits it holds.
    ~Editor() { delete window.data(); }
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    // A left click in the middle of the button. A disabled button ignores it, so cases check
    // isEnabled where that matters.
    void click(const char *name) const { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    QStringList headings() const
    {
        QStringList result;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            result << grid->model()->headerData(c, Qt::Horizontal).toString();
        return result;
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cells << cell(r, c).data().toString();
        return cells;
    }
    QModelIndex cell(int r, int c) const { return grid->model()->index(r, c); }
    QString count() const { return child<QLabel>("labRecordCount")->text(); }
};

} // namespace

class TestEditSuggestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void refusesNumbersOutsideThePoolsAndRepeats_data();
    void refusesNumbersOutsideThePoolsAndRepeats();
    void searchAndReplace();
    void addDeleteAndRetrieve();
    void emptyList();
    void longRowIsCut();
    void narrowGridInBonusForm();
    void counts();
    void sortPlay_data();
    void sortPlay();
};

void TestEditSuggestions::roundTrip_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<QStringList>("suggestions");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QStringList>("items"); // first and last number of the pop-ups

    const QStringList lotto{QStringLiteral("01"), QStringLiteral("49")};
    QTest::newRow("plain") << lottery(0, 6)
                           << QStringList{QStringLiteral("03-11-19-27-35-42"),
                                          QStringLiteral("01-02-03-04-05-06")}
                           << QString::fromLatin1("1 2 3 4 5 6").split(u' ')
                           << QString::fromLatin1("03 11 19 27 35 42").split(u' ') << lotto;
    // "BB:07" becomes the sixth column, headed BB. The pop-ups still run over the main pool, 01 to
    // 49, not over the bonus pool that ends at 10.
    QTest::newRow("one bonus") << lottery(1, 6) << QStringList{QStringLiteral("03-11-19-27-35 BB:07")}
                               << QString::fromLatin1("1 2 3 4 5 BB").split(u' ')
                               << QString::fromLatin1("03 11 19 27 35 07").split(u' ') << lotto;
    QTest::newRow("two bonus") << lottery(2, 7) << QStringList{QStringLiteral("01-02-03-04-05 B1:06 B2:07")}
                               << QString::fromLatin1("1 2 3 4 5 B1 B2").split(u' ')
                               << QString::fromLatin1("01 02 03 04 05 06 07").split(u' ') << lotto;
    // Digits are shown without a leading zero, in the cells as in the pop-ups, and their pool
    // starts at 0.
    QTest::newRow("digits") << lottery(3, 3, 0, 9) << QStringList{QStringLiteral("4-0-7")}
                            << QString::fromLatin1("1 2 3").split(u' ')
                            << QString::fromLatin1("4 0 7").split(u' ')
                            << QStringList{QStringLiteral("0"), QStringLiteral("9")};
}

void TestEditSuggestions::roundTrip()
{
    QFETCH(Game, game);
    QFETCH(QStringList, suggestions);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, items);

    Editor e(game, suggestions);
    QCOMPARE(e.window->windowTitle(), QStringLiteral("Edit Suggestions"));
    QCOMPARE(e.headings(), headings);
    QCOMPARE(e.row(0), firstRow);
    QCOMPARE(e.grid->model()->rowCount(), suggestions.size());
    // Every number's column shows at once, without scrolling sideways.
    e.window->show();
    // Column positions and the viewport's width can be relied on only once the window has been
    // laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(e.window));
    const int last = e.grid->model()->columnCount() - 1;
    QVERIFY(e.grid->columnViewportPosition(last) + e.grid->columnWidth(last) <= e.grid->viewport()->width());
    auto *search = e.child<QComboBox>("popSearchFor");
    auto *replace = e.child<QComboBox>("popReplaceWith");
    QCOMPARE(search->itemText(0), items.first());
    QCOMPARE(search->itemText(search->count() - 1), items.last());
    QCOMPARE(search->currentIndex(), 0);
    // The two pop-ups start at opposite ends of the pool, so that search and replacement differ
    // from the outset: 01 against 49.
    QCOMPARE(replace->currentIndex(), replace->count() - 1);

    // Return without an edit has to give back the very texts that came in, leading zeros and bonus
    // marks included.
    e.click("btnReturn");
    QCOMPARE(e.returned->size(), 1);
    QCOMPARE(e.returned->first().first().toStringList(), suggestions);
    QCOMPARE(e.prompter->messages(), QStringList{kReturned});
    // The window's deletion may come only with the event loop, so its end is waited for.
    QTRY_VERIFY(!e.window);
}

void TestEditSuggestions::refusesNumbersOutsideThePoolsAndRepeats_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result"); // returned row, or the start of the refusal

    const QString bb = QStringLiteral("03-11-19-27-35 BB:07");
    QTest::newRow("main number above the pool")
        << lottery(1, 6) << bb << 2 << QStringLiteral("50")
        << QStringLiteral("Suggestion 1 holds \"50\", which is not a number from 1 to 49.");
    QTest::newRow("not a number") << lottery(1, 6) << bb << 0 << QStringLiteral("x")
                                  << QStringLiteral(
                                         "Suggestion 1 holds \"x\", which is not a number from 1 to 49.");
    QTest::newRow("bonus above its pool")
        << lottery(1, 6) << bb << 5 << QStringLiteral("11")
        << QStringLiteral("Suggestion 1 holds \"11\", which is not a bonus number from 1 to 10.");
    QTest::newRow("bonus in its pool")
        << lottery(1, 6) << bb << 5 << QStringLiteral("10") << QStringLiteral("03-11-19-27-35 BB:10");
    QTest::newRow("second pool of its own")
        << lottery(2, 7) << QStringLiteral("01-02-03-04-05 B1:06 B2:07") << 6 << QStringLiteral("12")
        << QStringLiteral("01-02-03-04-05 B1:06 B2:12");
    // An emptied main cell is accepted and leaves an empty field, seen as two hyphens in a row.
    QTest::newRow("empty cell") << lottery(1, 6) << bb << 2 << QString()
                                << QStringLiteral("03-11--27-35 BB:07");
    const QString set = QStringLiteral("07-14-20-24-27-48 BB:08");
    // Column 1 held 14; typing 20 there doubles the 20 of column 2.
    QTest::newRow("a main number the set holds already")
        << lottery(1, 7) << set << 1 << QStringLiteral("20")
        << QStringLiteral("Suggestion 1 holds the number 20 twice, and a suggestion never repeats a number.");
    // Repeats are found by value: the 7 typed over 48 equals the 07 in front, and the message
    // shows the number without its zero.
    QTest::newRow("the same number written without its zero")
        << lottery(0, 6) << QStringLiteral("07-14-20-24-27-48") << 5 << QStringLiteral("7")
        << QStringLiteral("Suggestion 1 holds the number 7 twice, and a suggestion never repeats a number.");
    // The bonus number is left out of the repeat check, and so are the digits of the game in the
    // next row.
    QTest::newRow("a bonus number equal to a main number")
        << lottery(1, 7) << set << 6 << QStringLiteral("07") << QStringLiteral("07-14-20-24-27-48 BB:07");
    QTest::newRow("a digit game repeats a digit") << lottery(3, 3, 0, 9) << QStringLiteral("3-0-7") << 1
                                                  << QStringLiteral("3") << QStringLiteral("3-3-7");
}

void TestEditSuggestions::refusesNumbersOutsideThePoolsAndRepeats()
{
    QFETCH(Game, game);
    QFETCH(QString, suggestion);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    Editor e(game, {suggestion});
    // The model takes these texts as typed, even "x" or 50; the check comes with Return.
    QVERIFY(e.grid->model()->setData(e.cell(0, column), typed));
    e.click("btnReturn");
    // One column of data serves both outcomes: a result that starts with the word Suggestion is a
    // refusal, anything else is the returned row, which starts with a digit here.
    if (result.startsWith(QStringLiteral("Suggestion"))) {
        QCOMPARE(e.returned->size(), 0);
        QCOMPARE(e.prompter->messages().size(), 1);
        QVERIFY2(e.prompter->messages().first().startsWith(result),
                 qPrintable(e.prompter->messages().first()));
        // Carries out any deleteLater that Return might have posted; a window that still stands
        // after this was not closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(e.window && e.window->isVisible());
        QCOMPARE(e.cell(0, column).data().toString(), typed); // the edit is still there to correct
    } else {
        QCOMPARE(e.returned->size(), 1);
        QCOMPARE(e.returned->first().first().toStringList(), QStringList{result});
    }
}

void TestEditSuggestions::searchAndReplace()
{
    Editor e(lottery(0, 3), {QStringLiteral("07-7-17"), QStringLiteral("01-07-09")});
    e.child<QComboBox>("popSearchFor")->setCurrentText(QStringLiteral("07"));
    e.child<QComboBox>("popReplaceWith")->setCurrentText(QStringLiteral("08"));
    e.click("btnSearchAndReplace");
    // The search compares the whole text of a cell, not its value or a part of it: of 07, 7 and 17
    // only 07 changes. With the 07 in the second row that makes the two replacements reported.
    QCOMPARE(e.row(0), QString::fromLatin1("08 7 17").split(u' '));
    QCOMPARE(e.row(1), QString::fromLatin1("01 08 09").split(u' '));
    // The replacement is still 08, so the one 09 becomes 08. The last search, for 07, finds
    // nothing: the first run replaced both, and the plain 7 is a different text.
    e.child<QComboBox>("popSearchFor")->setCurrentText(QStringLiteral("09"));
    e.click("btnSearchAndReplace");
    e.child<QComboBox>("popSearchFor")->setCurrentText(QStringLiteral("07"));
    e.click("btnSearchAndReplace");
    QCOMPARE(e.prompter->messages(),
             (QStringList{QStringLiteral("2 replacements made."), QStringLiteral("One replacement made."),
                          QStringLiteral("The search term was not found. No changes were made.")}));
}

void TestEditSuggestions::addDeleteAndRetrieve()
{
    QStringList mainList{QStringLiteral("03-11-19-27-35-42 BB:07")};
    // The source captures mainList by reference, so it hands over the list as it stands at the
    // time of the call, and mainList has to outlive the editor.
    Editor e(lottery(1, 7), mainList, [&mainList] { return mainList; });
    QCOMPARE(e.count(), QStringLiteral("1 suggestion shown."));
    auto *del = e.child<QToolButton>("bevDel");
    QVERIFY(!del->isEnabled());

    e.click("bevAdd");
    // A new row counts up from 1 across the columns, bonus included: with seven columns the bonus
    // cell gets 07.
    QCOMPARE(e.row(1), QString::fromLatin1("01 02 03 04 05 06 07").split(u' '));
    QCOMPARE(e.count(), QStringLiteral("2 suggestions shown."));

    // The top row is deleted twice. After each deletion the button is disabled again, so a cell
    // has to be clicked anew, at a position asked for afresh.
    for (int n = 2; n > 0; --n) {
        const QRect cell = e.grid->visualRect(e.cell(0, 0));
        QTest::mouseClick(e.grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(del->isEnabled());
        e.click("bevDel");
        QVERIFY(!del->isEnabled());
    }
    QCOMPARE(e.count(), QStringLiteral("0 suggestions shown."));
    QVERIFY(!e.child<QPushButton>("btnReturn")->isEnabled());

    // Retrieve fetches the main window's list as it is now.
    mainList =
        QStringList{QStringLiteral("01-02-03-04-05-06 BB:09"), QStringLiteral("11-12-13-14-15-16 BB:10")};
    e.click("btnRetrieve");
    QCOMPARE(e.prompter->messages(),
             QStringList{QStringLiteral("Suggestions have been retrieved from the Main Window.")});
    QCOMPARE(e.count(), QStringLiteral("2 suggestions shown."));
    QCOMPARE(e.row(1).last(), QStringLiteral("10"));
    QVERIFY(e.child<QPushButton>("btnReturn")->isEnabled());
}

// A run that produced nothing: the grid takes the lottery's shape, and rows can be added.
void TestEditSuggestions::emptyList()
{
    Editor e(lottery(1, 6), {});
    QCOMPARE(e.headings(), QString::fromLatin1("1 2 3 4 5 BB").split(u' '));
    QCOMPARE(e.count(), QStringLiteral("0 suggestions shown."));
    QVERIFY(!e.child<QPushButton>("btnReturn")->isEnabled());
    e.click("bevAdd");
    e.click("btnReturn");
    QCOMPARE(e.returned->first().first().toStringList(), QStringList{QStringLiteral("01-02-03-04-05 BB:06")});
}

// A first row of more fields than the grid takes is cut to its columns, and the editor says so.
void TestEditSuggestions::longRowIsCut()
{
    QStringList numbers;
    // One field more than the grid takes: 1000 fields against the 999 that the message names.
    for (int i = 0; i < SuggestionEditing::MaxColumns + 1; ++i)
        numbers << QStringLiteral("01");
    const QStringList suggestions{numbers.join(u'-'), QStringLiteral("02-03")};
    Editor e(lottery(0, 6), suggestions);
    QCOMPARE(e.grid->model()->columnCount(), SuggestionEditing::MaxColumns);
    // The first row sets the column count; the shorter second row is padded with empty cells.
    QCOMPARE(e.row(1).mid(0, 3), (QStringList{QStringLiteral("02"), QStringLiteral("03"), QString()}));
    QCOMPARE(e.prompter->messages(),
             QStringList{QStringLiteral("Only the first 999 numbers of each suggestion are shown.")});
    // A row of exactly that many fields is whole.
    const SuggestionEditing::Grid whole =
        SuggestionEditing::Retrieve({numbers.mid(1).join(u'-')}, lottery(0, 6));
    // Dropping one of the 1000 fields leaves exactly 999, the longest row that is not cut.
    QVERIFY(!whole.cut);
    QCOMPARE(whole.nof, SuggestionEditing::MaxColumns);
}

// A list whose first row reads "B1:" and nothing more makes a grid of one empty column in the
// two-bonus form: returned, its cell is the last bonus number, and no cell before it is read.
void TestEditSuggestions::narrowGridInBonusForm()
{
    Editor e(lottery(2, 7), {QStringLiteral("B1:")});
    QCOMPARE(e.grid->model()->columnCount(), 1);
    e.grid->model()->setData(e.cell(0, 0), QStringLiteral("07"));
    e.click("btnReturn");
    // The main part and the first bonus number are empty, which leaves the leading space and the
    // bare "B1:"; the 07 goes behind B2.
    QCOMPARE(e.returned->first().first().toStringList(), QStringList{QStringLiteral(" B1: B2:07")});
}

void TestEditSuggestions::counts()
{
    // Set for the whole process, so that the thousands separator is the comma expected here
    // whatever the machine's language.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(SuggestionEditing::CountText(1000), QStringLiteral("1,000 suggestions shown."));
    QCOMPARE(SuggestionEditing::ReplacementReport(1234), QStringLiteral("1,234 replacements made."));
}

// Only the main numbers are sorted; a bonus part behind them drops out, a missing field is 0.
void TestEditSuggestions::sortPlay_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("played");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("sorted");
    QTest::newRow("six numbers") << 0 << 6 << "12-3-45-7-30-22"
                                 << "03-07-12-22-30-45";
    QTest::newRow("one bonus number") << 1 << 6 << "40-03-11-27-19 BB:07"
                                      << "03-11-19-27-40";
    QTest::newRow("two bonus numbers") << 2 << 7 << "05-04-03-02-01 B1:06 B2:07"
                                       << "01-02-03-04-05";
    // Four numbers are due and two are given: the missing ones count as 0 and sort to the front.
    QTest::newRow("short text") << 0 << 4 << "9-8"
                                << "00-00-08-09";
    // A number typed beyond the integer range is held at its end, never wrapped to a negative
    // that would sort first; two places show its last two digits.
    QTest::newRow("eleven digits") << 0 << 3 << "99999999999-2-1"
                                   << "01-02-47";
}

void TestEditSuggestions::sortPlay()
{
    QFETCH(int, type);
    QFETCH(int, played);
    QFETCH(QString, suggestion);
    QFETCH(QString, sorted);
    // In the row of eleven digits, 99999999999 becomes 2147483647, the largest 32-bit int, sorts
    // last and shows as 47.
    QCOMPARE(SuggestionEditing::SortPlay(lottery(type, played), suggestion), sorted);
}

QTEST_MAIN(TestEditSuggestions)
#include "tst_editsuggestions.moc"
