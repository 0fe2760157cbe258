/*
 * Operates the calculator windows as a user would, by clicks, keys and list choices on their
 * public widgets, and reads the results from labels, files and the clipboard. Message boxes,
 * questions and save dialogs go to a ScriptedPrompter, whose answers have to be queued before the
 * click that needs them and whose record is checked afterwards. The combination and permutation
 * windows write their files while the event loop runs, so those tests wait on a widget's state or
 * on the window's deletion. Files go to a temporary folder that belongs to the test.
 */
#include "core/GlobalModule.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "support/TypedDate.h"
#include "tools/ui/calculators/frmBooleanCalc.h"
#include "tools/ui/calculators/frmCalcOdds.h"
#include "tools/ui/calculators/frmCombCalc.h"
#include "tools/ui/calculators/frmDateCalculator.h"
#include "tools/ui/calculators/frmDayCalc.h"
#include "tools/ui/calculators/frmPermCalc.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Picks an entry by its text, so a test does not depend on list positions. A failed check here
// returns from this helper only: the failure is recorded, but the calling test goes on with the
// old choice.
void choose(QComboBox *box, const QString &text)
{
    const int row = box->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    box->setCurrentIndex(row);
}

// A file that cannot be opened gives a marker line, so it cannot be mistaken for an empty file.
// Empty parts are skipped because the newline after the last line would otherwise add one.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A new Combinations Calculator writing all hundred million Pick 8 strings (1.6 GB, asked
// for and granted) to `path`.
frmCombCalc *startPick8(ScriptedPrompter &prompter, const QString &path)
{
    // The window has no parent. It deletes itself when a run is stopped, but stays open after a
    // failed one, so callers hold it in a QPointer. A line takes 16 bytes, eight digits, seven
    // dashes and a newline, which makes the 1.6 GB.
    auto *w = new frmCombCalc;
    w->show();
    QTest::mouseClick(w->radPick, Qt::LeftButton);
    w->popPickType->setCurrentIndex(w->popPickType->findText(QStringLiteral("Pick 8")));
    // Both answers must be waiting before Start is clicked, since the question and the save dialog
    // come up within that click.
    prompter.queueAnswer(Answer::Alternate);
    prompter.queueFile(path);
    QTest::mouseClick(w->btnStart, Qt::LeftButton);
    return w;
}

} // namespace

class TestFrmCalculators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the first test. Expected texts such as 1:45,057,474 and 19.7% hold only with
    // English group and decimal signs.
    void initTestCase() { useEnglishLocale(); }
    // Initial figures, the match list that follows the numbers drawn, a count that cannot
    // occur, and each tab's result cleared only by its own lists.
    void lotteryOdds()
    {
        frmCalcOdds w;
        w.show();
        QCOMPARE(w.popPoolSize->currentText(), QStringLiteral("59"));
        // The sizes run from 9 to 99, which is 91 entries. The odds below, 45,057,474, are the
        // ways to take 6 numbers of 59.
        QCOMPARE(w.popPoolSize->count(), 91);
        QTest::mouseClick(w.btnCalc, Qt::LeftButton);
        QCOMPARE(w.labOdds->text(), QStringLiteral("1:45,057,474"));
        w.TabPanel1->setCurrentIndex(1);
        QTest::mouseClick(w.btnPickCalculate, Qt::LeftButton);
        QCOMPARE(w.labCalcPickOdds->text(), QStringLiteral("1:1,000"));
        // A changed list makes the shown odds stale, so the result goes back to a dash until the
        // next calculation; the figure on the other tab stays.
        choose(w.popPickNumbersDrawn, QStringLiteral("8"));
        QCOMPARE(w.labCalcPickOdds->text(), QStringLiteral("-"));
        QCOMPARE(w.labOdds->text(), QStringLiteral("1:45,057,474"));

        w.TabPanel1->setCurrentIndex(0);
        choose(w.popNumbersDrawn, QStringLiteral("8"));
        // With 8 drawn, 0 to 8 can match, nine entries, and the choice moves along to the new
        // highest.
        QCOMPARE(w.popNumbersMatch->count(), 9);
        QCOMPARE(w.popNumbersMatch->currentText(), QStringLiteral("8"));
        QCOMPARE(w.labOdds->text(), QStringLiteral("-"));
        choose(w.popPoolSize, QStringLiteral("99"));
        QTest::mouseClick(w.btnCalc, Qt::LeftButton);
        QCOMPARE(w.labOdds->text(), QStringLiteral("1:171,200,862,756"));
        // If 8 of 9 numbers are drawn, only one is left out, so any ticket of eight shares at
        // least seven with the drawing. No match at all cannot happen, and the window has to say
        // so instead of dividing by zero.
        choose(w.popPoolSize, QStringLiteral("9"));
        choose(w.popNumbersMatch, QStringLiteral("0"));
        QTest::mouseClick(w.btnCalc, Qt::LeftButton);
        QVERIFY(w.labOdds->text().startsWith(QStringLiteral("Impossible")));
    }

    void dayMask()
    {
        frmDayCalc w;
        w.show();
        QCOMPARE(w.labResult->text(), QStringLiteral("0"));
        // Day n counts 2 to the power n: 2 + 8 + 32 = 42.
        for (int day : {1, 3, 5})
            QTest::mouseClick(w.chkDay[std::size_t(day)], Qt::LeftButton);
        QCOMPARE(w.labResult->text(), QStringLiteral("42"));
        QCOMPARE(w.btnSelectAll->text(), QStringLiteral("Select All"));
        // With three days already ticked the button ticks the other four and does not reverse
        // them, which would give 85. Only a full week turns it into Select None.
        QTest::mouseClick(w.btnSelectAll, Qt::LeftButton);
        QCOMPARE(w.labResult->text(), QStringLiteral("127"));
        QCOMPARE(w.btnSelectAll->text(), QStringLiteral("Select None"));
        QTest::mouseClick(w.btnSelectAll, Qt::LeftButton);
        QCOMPARE(w.labResult->text(), QStringLiteral("0"));
        QCOMPARE(w.btnSelectAll->text(), QStringLiteral("Select All"));
    }

    // A finished run: the file, the count in the status line and the report; the window
    // closes itself.
    void combinationsFinish()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        // Made with new because the window deletes itself after the run; the QPointer then turns
        // null, which is what the test waits for.
        QPointer<frmCombCalc> w = new frmCombCalc;
        w->show();
        choose(w->popNumbersPlayed, QStringLiteral("3"));
        choose(w->popEnd, QStringLiteral("5"));
        QTest::mouseClick(w->chkConstrainSum, Qt::LeftButton);
        QVERIFY(w->txtConstrainLow->isEnabled());
        // The limits are typed the wrong way round on purpose: 9 as the low one and 8 as the high
        // one must still mean sums from 8 to 9. Of the ten combinations, 1-2-5 and 1-3-4 add up to
        // 8, 1-3-5 and 2-3-4 to 9; 1-2-4 with 7 and 1-4-5 with 10 are left out.
        QTest::keyClicks(w->txtConstrainLow, QStringLiteral("9"));
        QTest::keyClicks(w->txtConstrainHigh, QStringLiteral("8"));
        const QString path = env.root() + QStringLiteral("/combinations.txt");
        prompter->queueFile(path);
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 20000);
        const auto saves = prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().file.suggestedName, QStringLiteral("3 numbers from 1 to 5 (constrained).txt"));
        QCOMPARE(fileLines(path), (QStringList{u"1-2-5"_s, u"1-3-4"_s, u"1-3-5"_s, u"2-3-4"_s}));
        QCOMPARE(prompter->messages().size(), 1);
        // Only the beginning is compared, since the time the run took follows it.
        QVERIFY(prompter->messages().first().startsWith(
            QStringLiteral("Combination generation process is finished.\n\n4 combinations generated in ")));
        QCOMPARE(prompter->beeps(), 1);
    }

    // Refused before the thread starts: more numbers than the range holds, and a file that
    // cannot be created. Cancelling the dialog starts nothing.
    void combinationsRefused()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        frmCombCalc w;
        w.show();
        // Ten numbers cannot be taken from 1 to 5. The refusal comes before the save dialog, so no
        // file is asked for.
        choose(w.popNumbersPlayed, QStringLiteral("10"));
        choose(w.popEnd, QStringLiteral("5"));
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).size(), 0);
        QCOMPARE(prompter->messages().size(), 1);
        // Five of five is the smallest valid change, one combination, so the next Start gets as
        // far as the dialog.
        choose(w.popNumbersPlayed, QStringLiteral("5"));
        prompter->queueFileCancel();
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QVERIFY(w.btnStart->isEnabled() && !w.btnStop->isEnabled());
        prompter->queueFile(env.root() + QStringLiteral("/no such folder/x.txt"));
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        // Two messages in all: one for the range and one for the file. The cancelled dialog added
        // none.
        QCOMPARE(prompter->messages().size(), 2);
        QVERIFY(prompter->messages().last().startsWith(
            QStringLiteral("The combinations file could not be created.")));
        QVERIFY(w.btnStart->isEnabled() && !w.btnStop->isEnabled() && w.progWheel->isHidden());
        QVERIFY(!w.timerProc->isActive());
    }

    // The status line tells what the choices would write; a file past 100 MB is asked for,
    // and No starts nothing; one larger than the disk's free room is refused after the save
    // dialog, and no file is made.
    void combinationsSize()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        frmCombCalc w;
        w.show();
        // 376,992 is the number of ways to take 5 of 36. The size counts real digits, not a fixed
        // width: numbers of 1 to 36 average 1.75 digits, so a line averages 8.75 + 4 dashes + 1
        // newline = 13.75 bytes, about 5.2 million in all.
        QCOMPARE(w.labResults->text(), QStringLiteral("376,992 lines, 5.2 MB to write."));
        choose(w.popNumbersPlayed, QStringLiteral("6"));
        choose(w.popEnd, QStringLiteral("49"));
        QCOMPARE(w.labResults->text(), QStringLiteral("13,983,816 lines, 236.3 MB to write."));
        prompter->queueAnswer(Answer::Action); // No
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(
            asked.first().question.message,
            QStringLiteral("This run writes 13,983,816 lines, 236.3 MB of combinations. Write the file?"));
        // The question comes before the save dialog, so a No must leave no request for a file
        // behind.
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).size(), 0);
        QVERIFY(w.btnStart->isEnabled() && !w.timerProc->isActive());

        // Ten of 99 gives about 15.6 trillion lines of some 29 bytes, around 453 trillion bytes.
        // The room can be judged only once a path, and with it a disk, is chosen; that is why this
        // refusal follows the dialog while the question precedes it.
        choose(w.popNumbersPlayed, QStringLiteral("10"));
        choose(w.popEnd, QStringLiteral("99"));
        const QString path = env.root() + QStringLiteral("/ten of 99.txt");
        prompter->queueAnswer(Answer::Alternate); // Yes
        prompter->queueFile(path);
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(
            prompter->messages().first().startsWith(QStringLiteral("The combinations file would take 453.")),
            qPrintable(prompter->messages().first()));
        QVERIFY(!QFile::exists(path));
        QVERIFY(w.btnStart->isEnabled() && !w.timerProc->isActive());
    }

    // Stop part-way through a hundred million digit strings: the lines so far stay, the
    // window reports the abort and closes.
    void combinationsStop()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        const QString path = env.root() + QStringLiteral("/pick8.txt");
        QPointer<frmCombCalc> w = startPick8(*prompter, path);
        QVERIFY(w->popPickType->isEnabled() && !w->popEnd->isEnabled());
        QVERIFY(!w->btnStart->isEnabled() && w->btnStop->isEnabled());
        // Waits for the first progress text, so that Stop meets a run that has already written
        // lines. The estimate shown before a run ends in "to write.", so it cannot end the wait
        // too early.
        QTRY_VERIFY_WITH_TIMEOUT(w->labResults->text().endsWith(QStringLiteral(" combinations generated.")),
                                 20000);
        QTest::mouseClick(w->btnStop, Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("Combination generation process aborted.")});
        const QStringList lines = fileLines(path);
        // The file must be a true beginning of the list: not empty, shorter than the full hundred
        // million lines, and starting with the lowest string.
        QVERIFY(!lines.isEmpty() && lines.size() < 100000000);
        QCOMPARE(lines.first(), QStringLiteral("0-0-0-0-0-0-0-0"));
    }

    // Closing the window during a run stops the worker and closes the file; a write that
    // fails inside the worker ends the run with a report.
    void combinationsCloseAndFailure()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        const QString path = env.root() + QStringLiteral("/closed.txt");
        QPointer<frmCombCalc> w = startPick8(*prompter, path);
        w->close();
        // Both outcomes are accepted, because a closed window may be deleted at once or only when
        // the event loop runs again.
        QVERIFY(w.isNull() || !w->isVisible());
        QFile closed(path);
        QVERIFY(closed.open(QIODevice::ReadOnly));
        const qint64 size = closed.size();
        // The size is taken right after the close and again 300 ms later; a worker still running
        // would have made the file grow in between.
        QTest::qWait(300);
        QCOMPARE(QFile(path).size(), size); // nobody writes any more

        // On Linux this device can be opened for writing but reports a full disk on each write, so
        // the failure happens inside the run and not when the file is created. Elsewhere the rest
        // is skipped, after the closing part has been checked.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full to fail a write");
        QPointer<frmCombCalc> failing = startPick8(*prompter, QStringLiteral("/dev/full"));
        QTRY_VERIFY_WITH_TIMEOUT(failing->btnStart->isEnabled(), 20000);
        QVERIFY(!failing->btnStop->isEnabled());
        QCOMPARE(failing->labResults->text(), QStringLiteral("Combination generation process failed."));
        QVERIFY(prompter->messages().last().contains(QStringLiteral("'12D'")));
        // A failed run leaves its window open with Start enabled again, so the test has to delete
        // it.
        delete failing;
    }

    // The seed rule, a finished run with its report, "[Nothing]", and Stop during a run.
    void permutations()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        frmPermCalc w;
        w.show();
        QVERIFY(!w.btnStart->isEnabled() && !w.popSeparator->isEnabled());
        QCOMPARE(w.popSeparator->count(), 17);
        QCOMPARE(w.popSeparator->currentIndex(), 4);
        // Two characters are too few; the third one enables Start and the separator list together.
        QTest::keyClicks(w.txtSeed, QStringLiteral("aa"));
        QVERIFY(!w.btnStart->isEnabled());
        QTest::keyClicks(w.txtSeed, QStringLiteral("b"));
        QVERIFY(w.btnStart->isEnabled() && w.popSeparator->isEnabled() && w.labSeparator->isEnabled());

        const QString path = env.root() + QStringLiteral("/aab.txt");
        prompter->queueFile(path);
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).first().file.suggestedName,
                 QStringLiteral("aab.txt"));
        QTRY_VERIFY_WITH_TIMEOUT(w.btnStart->isEnabled(), 20000);
        // Equal letters are not told apart, so aab gives 3!/2! = 3 lines and not 6, in
        // alphabetical order.
        QCOMPARE(fileLines(path), (QStringList{u"a-a-b"_s, u"a-b-a"_s, u"b-a-a"_s}));
        QVERIFY(w.labResults->text().startsWith(QStringLiteral("3 permutations generated in ")));
        QCOMPARE(prompter->messages().size(), 1);
        QCOMPARE(prompter->messages().first(),
                 QStringLiteral("Permutation generation process is finished; ") + w.labResults->text());
        QCOMPARE(prompter->beeps(), 1);

        w.txtSeed->setText(QStringLiteral("abc"));
        // The last of the 17 entries puts nothing between the characters. The run writes to the
        // same path again, and exactly six lines must be there, with none left from the first run.
        w.popSeparator->setCurrentIndex(16);
        prompter->queueFile(path);
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.btnStart->isEnabled(), 20000);
        QCOMPARE(fileLines(path), (QStringList{u"abc"_s, u"acb"_s, u"bac"_s, u"bca"_s, u"cab"_s, u"cba"_s}));

        // Nine characters are the most the window takes and give 9! = 362,880 lines, enough for
        // the run to be still going when Stop is clicked.
        w.txtSeed->setText(QStringLiteral("123456789"));
        const QString nine = env.root() + QStringLiteral("/nine.txt");
        prompter->queueFile(nine);
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QVERIFY(w.btnStop->isEnabled() && !w.btnStart->isEnabled());
        QTest::mouseClick(w.btnStop, Qt::LeftButton);
        // Read without waiting: the click on Stop returns only when the run has ended and the
        // buttons are back. Unlike the Combinations Calculator, this window stays open.
        QCOMPARE(w.labResults->text(), QStringLiteral("Permutation generation process aborted."));
        QVERIFY(w.btnStart->isEnabled() && !w.btnStop->isEnabled());
        QCOMPARE(prompter->messages().size(), 2); // no report for the stopped run
        QVERIFY(fileLines(nine).size() < 362880);

        // Ten characters are one too many, so Start is disabled again.
        w.txtSeed->setText(QStringLiteral("abcdefghij"));
        QVERIFY(!w.btnStart->isEnabled());
    }

    // The Boolean table, a number above the highest refused by a message, paste and copy.
    void booleanCalculator()
    {
        ScopedPrompter prompter;
        frmBooleanCalc w;
        w.show();
        QCOMPARE(w.popHighest->count(), 99);
        QCOMPARE(w.popHighest->currentText(), QStringLiteral("51"));
        QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
        QCOMPARE(w.txtResults->toPlainText(), QStringLiteral("[No output]"));
        choose(w.popLowest, QStringLiteral("1"));
        choose(w.popHighest, QStringLiteral("10"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1 2 3 4"));
        // Pasting twice must leave the text once: a paste replaces what the box holds and does not
        // append to it.
        QTest::mouseClick(w.btnPaste1, Qt::LeftButton);
        QTest::mouseClick(w.btnPaste1, Qt::LeftButton);
        QCOMPARE(w.txtOp1->toPlainText(), QStringLiteral("1 2 3 4"));
        w.txtOp2->setPlainText(QStringLiteral("3, 4, 5, 6"));
        // The operands are 1 to 4 and 3 to 6. NAND and NOR need the chosen range to have something
        // to complement: NAND is 1 to 10 without 3 and 4, NOR is 1 to 10 without 1 to 6. A default
        // range up to 51 would give longer lists.
        const QList<std::pair<QString, QString>> table{{u"AND"_s, u"3-4"_s},
                                                       {u"NAND"_s, u"1-2-5-6-7-8-9-10"_s},
                                                       {u"NOR"_s, u"7-8-9-10"_s},
                                                       {u"OR"_s, u"1-2-3-4-5-6"_s},
                                                       {u"XOR"_s, u"1-2-5-6"_s}};
        for (const auto &[operation, result] : table) {
            choose(w.popOperation, operation);
            QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
            QCOMPARE(w.txtResults->toPlainText(), result);
        }
        QTest::mouseClick(w.btnCopy, Qt::LeftButton);
        // XOR was the last operation of the loop, so its result is the one copied.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1-2-5-6"));
        QCOMPARE(prompter->messages().last(),
                 QStringLiteral("The results have been copied to the system clipboard."));

        w.txtOp2->setPlainText(QStringLiteral("60"));
        QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
        // A refused calculation clears the box, so the XOR result cannot be taken for the answer
        // to the new operands.
        QCOMPARE(w.txtResults->toPlainText(), QString());
        QVERIFY(prompter->messages().last().contains(QStringLiteral("Operator 2")));

        // Leading zeros leave a number its value, however many there are; a long number of
        // real digits is still refused, shown without its zeros.
        const qsizetype messages = prompter->messages().size();
        choose(w.popOperation, u"AND"_s);
        w.txtOp1->setPlainText(QStringLiteral("0000000000000000000007 3"));
        w.txtOp2->setPlainText(QStringLiteral("7 000000000000000000000000000003"));
        QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
        // The result is sorted by value, although 7 stands first in both operands.
        QCOMPARE(w.txtResults->toPlainText(), QStringLiteral("3-7"));
        QCOMPARE(prompter->messages().size(), messages);
        // The number without its zeros is above the largest signed 64-bit value, so it cannot
        // simply be converted and compared; the message still has to show its digits in full.
        w.txtOp2->setPlainText(QStringLiteral("00012345678901234567890"));
        QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
        QCOMPARE(prompter->messages().last(),
                 QStringLiteral("Operator 2 holds the number 12345678901234567890, which is above the highest "
                                "number, 10. Choose a higher Highest Number or remove it."));
    }

    // A whole date typed into the box is that date, in each display form the preferences offer.
    void dateCalculatorTakesTypedDates_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("typed");
        // July 4 is readable both ways round: with day and month exchanged the result would be
        // April 7, a valid date, so a wrong order shows up in the result and not as a refusal.
        QTest::newRow("MM/DD/YY") << 1 << QStringLiteral("07/04/26");
        QTest::newRow("DD/MM/YY") << 2 << QStringLiteral("04/07/26");
        QTest::newRow("YYYY-MM-DD") << 3 << QStringLiteral("2026-07-04");
    }
    void dateCalculatorTakesTypedDates()
    {
        QFETCH(int, form);
        QFETCH(QString, typed);
        const int before = GlobalModule::settings.DateControlFormat;
        GlobalModule::settings.DateControlFormat = form;
        frmDateCalculator w;
        // The setting is shared by the whole program. The window takes it up while it is built, so
        // it can be put back before the first check, which might end the test early.
        GlobalModule::settings.DateControlFormat = before;
        w.show();
        typeDate(w.dcDate, typed);
        QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
        QCOMPARE(w.labSQLDate->text(), QStringLiteral("2026-07-04"));
    }

    // Every common form of a date typed into the box is that date; no date is refused.
    void dateCalculatorTakesEveryForm()
    {
        ScopedPrompter prompter;
        frmDateCalculator w;
        w.show();
        const QStringList faults = dateBoxFaults({w.dcDate}, *prompter);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void dateCalculator()
    {
        frmDateCalculator w;
        w.show();
        QCOMPARE(w.labDayOfWeek->text(), QStringLiteral("-"));
        QCOMPARE(w.labExcelDate->text(), QStringLiteral("-"));
        typeDate(w.dcDate, QDate(2014, 3, 13));
        QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
        // March 13, 2014 is a Thursday; 5 means that the days are counted from Sunday as 1.
        QCOMPARE(w.labDayOfWeek->text(), QStringLiteral("5"));
        // 31 + 28 + 13 = 72, and 72 of 365 days are 19.7%. The leap year further down has to
        // divide by 366 to reach 100.0%.
        QCOMPARE(w.labDayOfYear->text(), QStringLiteral("72 (19.7% finished)"));
        QCOMPARE(w.labSQLDate->text(), QStringLiteral("2014-03-13"));
        w.dcDate->setDate(QDate(2016, 12, 31));
        QCOMPARE(w.labSQLDate->text(), QStringLiteral("2014-03-13")); // kept until Calculate
        QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
        QCOMPARE(w.labDayOfYear->text(), QStringLiteral("366 (100.0% finished)"));
        QCOMPARE(w.labExcelDate->text(), QStringLiteral("42735"));
        // By plain counting this is day 60 of 1900, 31 + 28 + 1. Excel's date numbers include a
        // February 29, 1900 that did not exist, so from March 1 on they are one higher.
        w.dcDate->setDate(QDate(1900, 3, 1));
        QTest::mouseClick(w.btnCalculate, Qt::LeftButton);
        QCOMPARE(w.labExcelDate->text(), QStringLiteral("61"));
        // The two day counts must stay a fixed distance apart, so one label is checked against the
        // other.
        QCOMPARE(w.labKaliDay->text().toInt(), w.labJulianDate->text().toInt() - 588466);
    }
};

QTEST_MAIN(TestFrmCalculators)
#include "tst_frmcalculators.moc"
