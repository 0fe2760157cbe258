/*
 * Drives the four utility windows as a user would and compares what they show and write. Each test
 * builds its own temporary folder, scripted prompter and window, finds the controls by object name
 * and clicks the buttons. File choices are queued before the click that asks for them, input
 * before output where one click needs both. The results are then read from the prompter's
 * messages, the state of the controls and the bytes of the output file.
 */
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TypedDate.h"
#include "transfer/ui/utilities/frmDatePrefixer.h"
#include "transfer/ui/utilities/frmFieldStripper.h"
#include "transfer/ui/utilities/frmFileInspector.h"
#include "transfer/ui/utilities/frmSpaceRemover.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// A file that can't be opened gives a marker text instead of an empty array, so a missing output
// is not mistaken for an empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Finds a control by both type and object name. A miss ends the whole run through qFatal, so
// callers use the result without a null check; renaming a control in a window means renaming it
// here.
template <typename T> T *child(QWidget &w, const QString &name)
{
    T *c = w.findChild<T *>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

// The space remover and the date prefixer share this wording; the field stripper refuses with a
// text of its own.
const QString SameFile = QStringLiteral(
    "Please choose another name for the output file.\n\nThe output filename must be different than the input filename.");

} // namespace

class TestUtilityWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spaceRemoverNeverWritesOverItsInput();
    void datePrefixerCountsBackOverDrawingDays();
    void datePrefixerTakesEveryDateForm();
    void fieldStripperKeepsTickedFields();
    void inspectorReportsAnEmptyFile();
};

void TestUtilityWindows::spaceRemoverNeverWritesOverItsInput()
{
    // Locals are destroyed in reverse order: the window goes first, while the prompter and the
    // folder it may use still exist.
    TempEnvironment env;
    ScopedPrompter prompter;
    frmSpaceRemover window;
    window.show();
    // A lone CR ends the first line and an LF the second, so one sample covers two line endings.
    const QByteArray original("   w1  w2   \r  \t  \n");
    const QString input = env.makeFile(QStringLiteral("in.txt"), original);
    // The same file under another spelling of its path.
    prompter->queueFile(input);
    // A plain text comparison would see a different path here, because of both the dot segment and
    // the capitals.
    prompter->queueFile(env.root() + QStringLiteral("/./IN.TXT"));
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnStart")), Qt::LeftButton);
    QCOMPARE(prompter->messages(), QStringList{SameFile});
    QCOMPARE(contents(input), original);

    // The expected output needs all three options: trimming on the left, trimming on the right and
    // shrinking inner runs to one blank.
    for (int i : {0, 1, 2})
        child<QCheckBox>(window, QStringLiteral("chkOpt%1").arg(i))->setChecked(true);
    const QString output = env.root() + QStringLiteral("/out.txt");
    // Each start asks for both files afresh, so the input is queued again after the refusal.
    prompter->queueFile(input);
    prompter->queueFile(output);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnStart")), Qt::LeftButton);
    QCOMPARE(prompter->messages().last(), QStringLiteral("Space Removing operation was successful."));
    // Both lines now end in LF, and the TAB survives because only blanks are trimmed around it.
    QCOMPARE(contents(output), QByteArray("w1 w2\n\t\n"));
}

void TestUtilityWindows::datePrefixerCountsBackOverDrawingDays()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    frmDatePrefixer window;
    window.show();
    auto *start = child<QPushButton>(window, QStringLiteral("btnStart"));
    // Clear all seven days first, so that the test does not depend on which ones a new window has
    // ticked.
    for (int i = 0; i < 7; ++i)
        child<QCheckBox>(window, QStringLiteral("chkDay%1").arg(i))->setChecked(false);
    QVERIFY(!start->isEnabled());
    child<QCheckBox>(window, QStringLiteral("chkDay3"))->setChecked(true); // Wednesday
    child<QCheckBox>(window, QStringLiteral("chkDay6"))->setChecked(true); // Saturday
    QVERIFY(start->isEnabled());
    typeDate(child<QDateEdit>(window, QStringLiteral("dcEnd")), QDate(2015, 7, 25));
    // Entry 5 puts a comma between the date and the numbers, as the output below shows.
    child<QComboBox>(window, QStringLiteral("popDateNumberSeparator"))->setCurrentIndex(5);

    // The sample mixes CRLF endings, an empty line and a last line without an ending.
    const QString input = env.makeFile(QStringLiteral("in.txt"), "1,2,3\r\n4,5,6\r\n\r\n7,8,9");
    prompter->queueFile(input);
    prompter->queueFile(input);
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(prompter->messages(), QStringList{SameFile});

    const QString output = env.root() + QStringLiteral("/out.txt");
    prompter->queueFile(input);
    prompter->queueFile(output);
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(prompter->messages().last(), QStringLiteral("Date prefixing operation was successful."));
    // The empty line takes no date and is dropped, which leaves three lines. Counting back from
    // Saturday 25 July gives 25, 22 and 18 July, and the earliest date goes to the first line.
    QCOMPARE(contents(output), QByteArray("7/18/2015,1,2,3\n7/22/2015,4,5,6\n7/25/2015,7,8,9\n"));

    // Lines that hold only blanks count as empty, so there is nothing to date and no output file
    // may appear.
    prompter->queueFile(env.makeFile(QStringLiteral("blank.txt"), "  \n\n"));
    prompter->queueFile(env.root() + QStringLiteral("/none.txt"));
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(prompter->messages().last(), QStringLiteral("The input file appears empty."));
    QVERIFY(!QFile::exists(env.root() + QStringLiteral("/none.txt")));
}

// Every common form of a date typed into the most recent date is that date (the box turned
// most of them into other dates); no date is refused.
void TestUtilityWindows::datePrefixerTakesEveryDateForm()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    frmDatePrefixer window;
    window.show();
    const QStringList faults = dateBoxFaults({child<QDateEdit>(window, QStringLiteral("dcEnd"))}, *prompter);
    // All faults are joined into the failure message, so one run shows each form that was misread.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestUtilityWindows::fieldStripperKeepsTickedFields()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    frmFieldStripper window;
    window.show();
    auto *list = child<QTableWidget>(window, QStringLiteral("listFields"));
    auto *save = child<QPushButton>(window, QStringLiteral("btnSave"));
    const QString input = env.makeFile(QStringLiteral("in.txt"), "Date,A,B,C,D,E\n2009-01-03,5,12,23,34,45\n2009-01-06,7\n\n");
    prompter->queueFile(input);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnLoad")), Qt::LeftButton);
    child<QCheckBox>(window, QStringLiteral("chkIgnore1st"))->setChecked(true);
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnPreprocess")), Qt::LeftButton);
    // The table has one row per field. Column 0 carries the tick, and the columns after it show
    // sample lines: row 2, column 1 is the third field of the first data line.
    QCOMPARE(list->rowCount(), 6);
    QCOMPARE(list->item(2, 1)->text(), QStringLiteral("12"));
    // The second data line has only two fields; its cell for the third must still exist, with
    // empty text.
    QCOMPARE(list->item(2, 2)->text(), QString());
    QVERIFY(!save->isEnabled());
    // Rows count from 0, so these are fields 1, 3 and 4.
    for (int row : {0, 2, 3})
        list->item(row, 0)->setCheckState(Qt::Checked);
    QVERIFY(save->isEnabled());

    // Only the output is asked for here, since the input is known from loading. The refusal leaves
    // the ticks alone, so the next click can save.
    prompter->queueFile(input);
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(prompter->messages().last(),
             QStringLiteral("You need to either rename the output file or save it in a different location."));
    const QString output = env.root() + QStringLiteral("/out.txt");
    prompter->queueFile(output);
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(prompter->messages().last(), QStringLiteral("File has been saved."));
    // The ignored header is not written. The short line keeps just its date, and the empty line
    // stays, unlike in the date prefixer.
    QCOMPARE(contents(output), QByteArray("2009-01-03,12,23\n2009-01-06\n\n"));

    // A new file forgets the fields of the last one.
    prompter->queueFile(env.makeFile(QStringLiteral("other.txt"), "x;y\n"));
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnLoad")), Qt::LeftButton);
    // Loading alone empties the table, and without ticked rows there is nothing to save.
    QCOMPARE(list->rowCount(), 0);
    QVERIFY(!save->isEnabled());
}

void TestUtilityWindows::inspectorReportsAnEmptyFile()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    frmFileInspector window;
    window.show();
    auto *inspect = child<QPushButton>(window, QStringLiteral("btnInspect"));
    QVERIFY(!inspect->isEnabled());
    prompter->queueFile(env.makeFile(QStringLiteral("empty.txt")));
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnSelect")), Qt::LeftButton);
    // A click on a disabled button does nothing, so the report below also proves that choosing a
    // file enabled it, even an empty one.
    QTest::mouseClick(inspect, Qt::LeftButton);
    const QString report = child<QPlainTextEdit>(window, QStringLiteral("txtLog"))->toPlainText();
    QVERIFY2(report.startsWith(QStringLiteral("Number of Data Lines: \nNumbers Drawn: 0\n")), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("Drawings on Monday: 0.0%")));
    QVERIFY(child<QPushButton>(window, QStringLiteral("btnCopy"))->isEnabled());

    prompter->queueFile(env.makeFile(QStringLiteral("one.txt"), "\"08/02/1999\"\t45-30-12\n"));
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnSelect")), Qt::LeftButton);
    // The sample shows the line without its quotes and spells out the TAB, so that the delimiter
    // can be seen.
    QCOMPARE(child<QPlainTextEdit>(window, QStringLiteral("txtActualSample"))->toPlainText(),
             QStringLiteral("08/02/1999[tab]45-30-12   {Line 1}\n"));
    QTest::mouseClick(inspect, Qt::LeftButton);
    // The same window is used again. The empty file gave 999 as its minimum, so this text can only
    // come from the second inspection.
    QVERIFY(child<QPlainTextEdit>(window, QStringLiteral("txtLog"))
                ->toPlainText()
                .contains(QStringLiteral("Minimum number drawn: 12 at line 1, position 3\n")));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestUtilityWindows)
#include "tst_utilitywindows.moc"
