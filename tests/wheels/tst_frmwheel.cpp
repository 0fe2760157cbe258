/*
 * Drives the wheel editor window through its own widgets and checks what it lists, loads, saves
 * and refuses. A test first puts wheel files and their table rows in place through the fixture,
 * then opens the window, picks a filter and a wheel, and reads labels and grid cells back. Edits
 * go through the grid's model or its cell editor, and a click on Save either writes the user's
 * copy or yields a message. Messages, questions and rebuild requests are collected by the fixture,
 * so no real dialog has to be answered. The fixture is declared before the window, so it is also
 * destroyed after it.
 */
#include "WheelWindowFixture.h"
#include "wheels/ui/frmWheel.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// 5-10-20-3-4.dat as the program ships it (its first line short), and three smaller wheels.
const QByteArray kFive = [] {
    // Three numbers where the others have five, to give the grid a line with missing cells.
    QByteArray lines("1\t2\t3\n");
    // Starts at 1 because the short line is already the first of the 20 the name promises. The
    // leading number is i % 10 + 1, so the second line begins with 2 (checked after loading), i =
    // 9 gives 10 and i = 10 starts again at 1.
    for (int i = 1; i < 20; ++i)
        lines += QByteArray::number(i % 10 + 1) + "\t2\t3\t4\t5\n";
    return lines;
}();

// A wheel's name carries its numbers in the order k-v-b-t-m. In 3-5-3-2-3.dat, tickets hold 3
// numbers out of 5, there are 3 tickets, and 2 numbers match if 3 are drawn. The number of lines
// has to agree with b, or the window refuses to save.
struct Fixture : WheelWindowFixture
{
    // Stops at the first step that fails, so the caller has to check the result. The size 3 wheel
    // with b = 7 is added ahead of the two with b = 3; a list left in the order of adding would
    // therefore fail the sorting test.
    bool setUp()
    {
        return fx.isValid() && addWheel(QStringLiteral("5-10-20-3-4.dat"), kFive, QStringLiteral("PROG")) &&
               addWheel(QStringLiteral("3-7-7-2-2.dat"), "1\t2\t3\n1\t4\t5\n1\t6\t7\n2\t4\t6\n2\t5\t7\n3\t4\t7\n3\t5\t6\n",
                        QStringLiteral("DOCS")) &&
               addWheel(QStringLiteral("3-4-3-2-2.dat"), "1\t2\t3\n1\t2\t4\n1\t3\t4\n", QStringLiteral("PROG")) &&
               addWheel(QStringLiteral("3-5-3-2-3.dat"), "1\t2\t3\n1\t4\t5\n2\t3\t4\n", QStringLiteral("PROG"));
    }
};

// Takes the prompt at index 0 along with the real entries, so three listed wheels give four items.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Holds the window together with pointers to the widgets the tests use, looked up by object name.
// The widgets belong to the window, so the pointers are good for as long as this object lives.
struct Editor
{
    // Has to stay ahead of the pointers below: members are initialised in the order of
    // declaration, and their initialisers search this window.
    frmWheel window;
    QComboBox *filter = window.findChild<QComboBox *>(QStringLiteral("popWheelLimiter"));
    QComboBox *wheels = window.findChild<QComboBox *>(QStringLiteral("popWheel"));
    QTableView *grid = window.findChild<QTableView *>(QStringLiteral("listData"));
    QPushButton *save = window.findChild<QPushButton *>(QStringLiteral("btnSave"));

    // The label's text as read: without the marks where a long path may break.
    QString text(const char *name) const
    {
        // text() returns a copy, so taking out the zero-width spaces leaves the label alone. With
        // them left in, comparing the end of a path would fail wherever a break mark falls inside
        // it. `name` must be that of an existing label, as the result is used unchecked.
        return window.findChild<QLabel *>(QLatin1String(name))->text().remove(QChar(0x200B));
    }
    // The filter goes first because it fills the wheel list that is searched next. Entries are
    // found by the file name stored as their data, not by the description shown. A name outside
    // the filtered list gives -1, which leaves nothing selected.
    void choose(const QString &filterText, const QString &wheelName)
    {
        filter->setCurrentText(filterText);
        wheels->setCurrentIndex(wheels->findData(wheelName));
    }
    // Rows and columns count from 0, while the window's messages count lines from 1.
    QModelIndex index(int row, int column) const { return grid->model()->index(row, column); }
    QString cell(int row, int column) const { return index(row, column).data().toString(); }
    int rows() const { return grid->model()->rowCount(); }
    int columns() const { return grid->model()->columnCount(); }
    // Writes straight into the model without opening a cell editor, so texts such as "x" reach the
    // grid unaltered. It can be const because it changes the model behind the pointer, not this
    // object.
    void edit(int row, int column, const QString &text) const
    {
        grid->model()->setData(index(row, column), text);
    }
};

} // namespace

class TestFrmWheel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterListsWheelsBySize();
    void loadsTheChosenWheel();
    void savesTheGridAsAUserWheel();
    void refusesAGridThatContradictsTheName_data();
    void refusesAGridThatContradictsTheName();
    void emptyListOrMissingFileOffersTheRebuild();
};

// Checks the entries of both lists and when the wheel list can be used.
void TestFrmWheel::filterListsWheelsBySize()
{
    Fixture f;
    QVERIFY(f.setUp());
    Editor e;
    e.window.show();
    // Two fixed entries, then one for each distinct k: three wheels of size 3 and one of size 5
    // add just two.
    QCOMPARE(items(e.filter), (QStringList{QStringLiteral("(select wheel filter from this list)"),
                                           QStringLiteral("(all wheels)"), QStringLiteral("3 size wheels"),
                                           QStringLiteral("5 size wheels")}));
    QVERIFY(!e.wheels->isEnabled());

    // Only k = 3, by b, then t, then v.
    e.filter->setCurrentText(QStringLiteral("3 size wheels"));
    QVERIFY(e.wheels->isEnabled());
    // The first two tie on b = 3 and t = 2, so v decides: 4 before 5. The wheel with b = 7 comes
    // last although it was added before them.
    QCOMPARE(items(e.wheels),
             (QStringList{QStringLiteral("(Select Wheel from this List)"),
                          QStringLiteral("3 wheeled suggestions (2 numbers match if 2/4 numbers drawn) [3-4-3-2-2.dat]"),
                          QStringLiteral("3 wheeled suggestions (2 numbers match if 3/5 numbers drawn) [3-5-3-2-3.dat]"),
                          QStringLiteral("7 wheeled suggestions (2 numbers match if 2/7 numbers drawn) [3-7-7-2-2.dat]")}));
    // Filtering alone loads no wheel; the prompt stays selected.
    QCOMPARE(e.wheels->currentIndex(), 0);

    // The prompt again disables the list and keeps its entries and the loaded wheel.
    e.wheels->setCurrentIndex(1);
    // Index 1 above was 3-4-3-2-2.dat, whose three tickets must still fill the grid after this
    // step.
    e.filter->setCurrentIndex(0);
    QVERIFY(!e.wheels->isEnabled());
    QCOMPARE(e.wheels->count(), 4);
    QCOMPARE(e.rows(), 3);
}

// Uses the wheel with the short first line, so labels taken from the name and cells taken from the
// file are checked together.
void TestFrmWheel::loadsTheChosenWheel()
{
    Fixture f;
    QVERIFY(f.setUp());
    Editor e;
    e.window.show();
    // A child of a window that is not shown never counts as visible, so show() has to come before
    // this check for it to say anything about the label itself.
    QVERIFY(!e.window.findChild<QLabel *>(QStringLiteral("labFileName"))->isVisible());
    e.choose(QStringLiteral("(all wheels)"), QStringLiteral("5-10-20-3-4.dat"));
    QCOMPARE(e.text("labFileName"), QStringLiteral("Filename: 5-10-20-3-4.dat"));
    QCOMPARE(e.text("labVariables"), QStringLiteral("Variables: v=10, k=5, t=3"));
    QCOMPARE(e.text("labNumbersPerTicket"), QStringLiteral("Numbers Per Ticket: 5"));
    QCOMPARE(e.text("labNumbersInWheel"), QStringLiteral("Numbers in Wheel: 10"));
    QCOMPARE(e.text("labNumberOfTickets"), QStringLiteral("Number of Tickets:    20"));
    QCOMPARE(e.text("labNumbersMatch"), QStringLiteral("3 Numbers Match if 4 Numbers are Correct"));
    // The folder follows from the name: t = 3 and k = 5 give t3/k5. Just the end is compared
    // because the start depends on where the fixture keeps its files.
    QVERIFY(e.text("labPath").endsWith(QDir::toNativeSeparators(QStringLiteral("/Wheels/t3/k5/5-10-20-3-4.dat"))));
    QVERIFY(e.window.findChild<QLabel *>(QStringLiteral("labFileName"))->isVisible());
    QCOMPARE(e.columns(), 5);
    QCOMPARE(e.rows(), 20);
    // A deep folder wraps instead of running past the window's edge; the tip holds it whole.
    auto *path = e.window.findChild<QLabel *>(QStringLiteral("labPath"));
    QVERIFY(path->wordWrap());
    // The tip equals the text with the break marks removed, so a path copied from it is usable.
    QCOMPARE(path->toolTip(), e.text("labPath"));
    // The short first line leaves its last cells empty.
    QCOMPARE(e.cell(0, 2), QStringLiteral("3"));
    QCOMPARE(e.cell(0, 4), QString());
    QCOMPARE(e.cell(1, 0), QStringLiteral("2"));
    // Filling the grid from a file does not count as an edit.
    QVERIFY(!e.save->isEnabled());
}

// Types into a real cell editor, saves, and then follows the result in the user's file, the
// program's file, the table rows and a second load.
void TestFrmWheel::savesTheGridAsAUserWheel()
{
    Fixture f;
    QVERIFY(f.setUp());
    Editor e;
    e.window.show();
    e.choose(QStringLiteral("3 size wheels"), QStringLiteral("3-4-3-2-2.dat"));
    // Taken before the save, while the wheel is still listed as PROG, so it names the program's
    // copy that must remain unchanged.
    const QString program = GlobalModule::WHEELS_GetPath(QStringLiteral("3-4-3-2-2.dat"));
    // Opens the cell's editor, which the view creates as a child of its viewport; that is where
    // the next line looks for it.
    e.grid->edit(e.index(2, 0));
    auto *editor = e.grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // Makes the typed text replace the old "1" instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral(" 2"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The item delegate commits on Return through a queued call, so the cell changes only once the
    // event loop has run; a plain compare could come too early.
    QTRY_COMPARE(e.cell(2, 0), QStringLiteral(" 2"));
    QVERIFY(e.save->isEnabled());
    QTest::mouseClick(e.save, Qt::LeftButton);
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("Wheel saved.")});
    // The third line went from 1 3 4 to 2 3 4. The space typed before the 2 stays in the grid but
    // does not reach the file.
    QCOMPARE(Fixture::contents(Fixture::userWheel(QStringLiteral("3-4-3-2-2.dat"))),
             QByteArray("1\t2\t3\n1\t2\t4\n2\t3\t4\n"));
    QCOMPARE(Fixture::contents(program), QByteArray("1\t2\t3\n1\t2\t4\n1\t3\t4\n"));
    // Saving turns the wheel's row from PROG to DOCS and leaves the rows of other wheels as they
    // were.
    QVERIFY(f.rows().contains(QStringLiteral("3-4-3-2-2.dat|DOCS")));
    QVERIFY(f.rows().contains(QStringLiteral("3-5-3-2-3.dat|PROG")));
    QVERIFY(e.save->isEnabled());

    // Chosen again, the user's copy is read.
    e.wheels->setCurrentIndex(0);
    // A combo box signals nothing when set to the index it already has, so the step back to the
    // prompt is what makes this load the wheel again.
    e.choose(QStringLiteral("3 size wheels"), QStringLiteral("3-4-3-2-2.dat"));
    // The grid held " 2" before, so a "2" without the space shows that the cell came from the
    // saved file.
    QCOMPARE(e.cell(2, 0), QStringLiteral("2"));
    QVERIFY(e.text("labPath").contains(QDir::toNativeSeparators(QStringLiteral("Quorvane v8 Files/Wheels/"))));
}

void TestFrmWheel::refusesAGridThatContradictsTheName_data()
{
    QTest::addColumn<QString>("wheel");
    // Row and column travel as text because an edit is one string list; the test turns them back
    // with toInt().
    QTest::addColumn<QList<QStringList>>("edits"); // row, column, text
    QTest::addColumn<QString>("reason");
    QTest::newRow("above v") << QStringLiteral("3-4-3-2-2.dat")
                             << QList<QStringList>{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}}
                             << QStringLiteral("Line 2 holds \"5\", which is not a number from 1 to 4.");
    QTest::newRow("not a number") << QStringLiteral("3-4-3-2-2.dat")
                                  << QList<QStringList>{{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("x")}}
                                  << QStringLiteral("Line 1 holds \"x\", which is not a number from 1 to 4.");
    QTest::newRow("missing number") << QStringLiteral("3-4-3-2-2.dat")
                                    << QList<QStringList>{{QStringLiteral("2"), QStringLiteral("1"), QString()}}
                                    << QStringLiteral("Line 3 holds \"\", which is not a number from 1 to 4.");
    // Needs all three cells cleared: with a single empty cell, as in the row above, the message
    // names the cell's text instead of calling the line empty.
    QTest::newRow("blank line") << QStringLiteral("3-4-3-2-2.dat")
                                << QList<QStringList>{{QStringLiteral("0"), QStringLiteral("0"), QString()},
                                                      {QStringLiteral("0"), QStringLiteral("1"), QString()},
                                                      {QStringLiteral("0"), QStringLiteral("2"), QString()}}
                                << QStringLiteral("Line 1 is empty.");
    // The file's short first line leaves empty cells, which are no numbers.
    QTest::newRow("short line from the file") << QStringLiteral("5-10-20-3-4.dat")
                                              << QList<QStringList>{{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3")}}
                                              << QStringLiteral("Line 1 holds \"\", which is not a number from 1 to 10.");
}

// Applies the edits, presses Save and checks that the reason is given and that neither the user's
// folder nor the table has changed.
void TestFrmWheel::refusesAGridThatContradictsTheName()
{
    QFETCH(QString, wheel);
    QFETCH(QList<QStringList>, edits);
    QFETCH(QString, reason);
    Fixture f;
    QVERIFY(f.setUp());
    const QStringList rowsBefore = f.rows();
    Editor e;
    e.window.show();
    e.choose(QStringLiteral("(all wheels)"), wheel);
    // Even the row about the file's own short line brings an edit, because Save stays disabled
    // until a cell changes and a click on it would do nothing.
    for (const QStringList &edit : edits)
        e.edit(edit.at(0).toInt(), edit.at(1).toInt(), edit.at(2));
    QTest::mouseClick(e.save, Qt::LeftButton);
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("The wheel was not saved.\n\n") + reason});
    QVERIFY(!QFileInfo::exists(Fixture::userWheel(wheel)));
    QCOMPARE(f.rows(), rowsBefore);
}

// Starts without setUp(), so the wheel table is empty. The first window covers the empty list; the
// second covers a row whose file does not exist.
void TestFrmWheel::emptyListOrMissingFileOffersTheRebuild()
{
    Fixture f;
    QVERIFY(f.fx.isValid());
    {
        Editor e;
        e.window.show();
        // With no wheels, just the prompt and "(all wheels)" remain.
        QCOMPARE(e.filter->count(), 2);
        e.filter->setCurrentText(QStringLiteral("(all wheels)"));
        QCOMPARE(items(e.wheels), QStringList{QStringLiteral("(Select Wheel from this List)")});
        // Answers are used in the order they are queued: the first press is declined, the second
        // accepted. That is why two questions lead to one rebuild request below.
        f.prompter->queueAnswer(Answer::Cancel);
        f.prompter->queueAnswer(Answer::Action);
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(e.wheels, Qt::LeftButton);
            // Closes a list the press may have opened, so that the next click reaches the box
            // itself.
            e.wheels->hidePopup();
        }
        const auto asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).question.title, QStringLiteral("Rebuild Wheel Table?"));
        QCOMPARE(asked.at(0).question.message, QStringLiteral("There does not appear to be any wheels available.\n\n"
                                                              "Rebuild wheels table? This is recommended."));
        QCOMPARE(f.prompter->beeps(), 2);
        QCOMPARE(f.rebuildRequests, 1);
    }

    // A listed wheel without its file: the message, the rebuild, the information, no rows.
    QVERIFY(f.addRow(QStringLiteral("4-8-6-3-4.dat"), QStringLiteral("DOCS")));
    // Gives the second window a wheel that does load, so the grid has content to lose and Save can
    // become enabled.
    QVERIFY(f.addWheel(QStringLiteral("4-4-1-4-4.dat"), "1\t2\t3\t4\n", QStringLiteral("PROG")));
    Editor e;
    e.window.show();
    e.choose(QStringLiteral("4 size wheels"), QStringLiteral("4-4-1-4-4.dat"));
    e.edit(0, 0, QStringLiteral("2"));
    e.choose(QStringLiteral("4 size wheels"), QStringLiteral("4-8-6-3-4.dat"));
    // The two questions asked earlier are not among the messages, so this is the first entry.
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("This wheel is missing. You should run the \"Rebuild Wheel Table\" function.")});
    // One from the accepted question above and one from choosing the missing wheel.
    QCOMPARE(f.rebuildRequests, 2);
    QCOMPARE(e.text("labFileName"), QStringLiteral("Filename: 4-8-6-3-4.dat"));
    // With no file to read, the four columns can come only from k in the name.
    QCOMPARE(e.columns(), 4);
    QCOMPARE(e.rows(), 0);

    // Save stays enabled from the earlier edit, but an empty grid is no wheel of six tickets.
    QVERIFY(e.save->isEnabled());
    QTest::mouseClick(e.save, Qt::LeftButton);
    // value() gives an empty text if there is no second message, so the comparison fails cleanly
    // instead of reading past the end.
    QCOMPARE(f.prompter->messages().value(1),
             QStringLiteral("The wheel was not saved.\n\nThis wheel does not have the correct number of lines."));
    QVERIFY(!QFileInfo::exists(Fixture::userWheel(QStringLiteral("4-8-6-3-4.dat"))));
}

// Supplies main() with a QApplication, which widgets need. The .moc file has to be included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFrmWheel)
#include "tst_frmwheel.moc"
