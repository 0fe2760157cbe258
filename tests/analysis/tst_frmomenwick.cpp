/*
 * Drives the report window through its own widgets against a small database built anew for each
 * test, and checks the rows, headings, files and messages that come out. Each test picks a lottery
 * and a parameter, clicks the calculate button and reads the list back as text. The fixture's
 * drawings are few enough that each expected count, pair or age can be worked out by hand. Dialogs
 * are answered by a scripted prompter, so a file name has to be queued before the click that asks
 * for it. The environment, database and prompter must exist before the window and outlive it.
 */
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/frmOmenwick.h"
#include "core/GlobalModule.h"
#include "core/ui/DateControl.h"
#include "core/ui/LotteryPickers.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TypedDate.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

// The Omenwick window: the parameters each lottery and mode offers, a report run, sorting,
// saving (appended twice) and copying.
class tst_frmOmenwick : public QObject
{
    Q_OBJECT

private:
    // Declared in the order they are built. Should cleanup() not run, the members are destroyed in
    // reverse, so the window still goes before the prompter and database it was opened with.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<FixtureDatabase> m_fx;
    std::unique_ptr<ScopedPrompter> m_prompter;
    std::unique_ptr<frmOmenwick> m_window;

    // Two dereferences: the first gives the ScopedPrompter held by the unique_ptr, the second the
    // ScriptedPrompter it wraps.
    ScriptedPrompter &prompter() { return **m_prompter; }
    frmOmenwick &w() { return *m_window; }
    // Chooses by the visible name. A name that is not offered makes findText() return -1, which
    // leaves the box with no selection, so a misspelt name shows up in the checks that follow and
    // not here.
    void choose(const QString &name)
    {
        w().popSelectLotto->setCurrentIndex(w().popSelectLotto->findText(name));
    }
    // Finds the parameter by its text, because the same text can stand at another index once the
    // mode has refilled the box. The click is delivered synchronously, so the list can be read as
    // soon as this returns.
    void calculate(const QString &parameter)
    {
        w().popParameter->setCurrentIndex(w().popParameter->findText(parameter));
        QTest::mouseClick(w().btnCalc, Qt::LeftButton);
    }
    // Gives each row, in the order shown, as its cells joined by colons: "4:2:2" is number 4,
    // counted twice, last drawn two drawings ago.
    QStringList rows()
    {
        QStringList out;
        for (const QStringList &row : w().listMain->shownRows())
            out << row.join(QLatin1Char(':'));
        return out;
    }

private Q_SLOTS:
    // Runs once before the first test. A fixed locale keeps number and date texts the same on each
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Runs before each test function. A QVERIFY that fails in here makes Qt Test skip the test
    // function, so no test works on a half-built fixture.
    void init()
    {
        m_env = std::make_unique<TempEnvironment>();
        m_fx = std::make_unique<FixtureDatabase>();
        // Seven balls per drawing: the first five are main numbers up to 20, the last two are
        // bonus balls from 1 to 10.
        FixtureDatabase::Lottery five;
        five.name = QStringLiteral("Five Plus Two");
        five.table = QStringLiteral("L001");
        five.lotteryType = 5;
        five.numbersDrawn = 7;
        five.maxPool = 20;
        five.minBonus1 = 1;
        five.maxBonus1 = 10;
        QVERIFY(m_fx->addLottery(five));
        // The three drawings share little on purpose. 4 and 5 come twice, in the first two
        // drawings, and the bonus balls 9,3 and 3,9 are one pair in two orders, which the pair
        // report must count as 3-9 twice.
        QVERIFY(m_fx->addDrawing(five.table, QStringLiteral("2016-01-02"), QStringLiteral("2100"),
                                 {3, 4, 5, 10, 20, 9, 3}));
        QVERIFY(m_fx->addDrawing(five.table, QStringLiteral("2016-01-05"), QStringLiteral("2100"),
                                 {4, 5, 11, 12, 13, 3, 9}));
        QVERIFY(m_fx->addDrawing(five.table, QStringLiteral("2016-01-09"), QStringLiteral("2100"),
                                 {1, 2, 14, 15, 17, 1, 2}));
        // The copy keeps the bonus range 1 to 10, so when the window closes the mode box for this
        // lottery, that has to come from its type or ball count and not from a missing range.
        FixtureDatabase::Lottery plain = five;
        plain.name = QStringLiteral("Plain");
        plain.table = QStringLiteral("L002");
        plain.lotteryType = 0;
        plain.numbersDrawn = 6;
        QVERIFY(m_fx->addLottery(plain));
        QVERIFY(m_fx->addDrawing(plain.table, QStringLiteral("2016-01-02"), QStringLiteral("2100"),
                                 {1, 2, 3, 4, 5, 6}));
        // Two bonus pools: bonus number 3 is drawn three times, always as the second ball.
        FixtureDatabase::Lottery twoPools = five;
        twoPools.name = QStringLiteral("Two Pools");
        twoPools.table = QStringLiteral("L003");
        twoPools.lotteryType = 2;
        twoPools.minBonus2 = 1;
        twoPools.maxBonus2 = 5;
        QVERIFY(m_fx->addLottery(twoPools));
        QVERIFY(m_fx->addDrawing(twoPools.table, QStringLiteral("2016-01-02"), QStringLiteral("2100"),
                                 {1, 2, 3, 4, 5, 7, 3}));
        QVERIFY(m_fx->addDrawing(twoPools.table, QStringLiteral("2016-01-05"), QStringLiteral("2100"),
                                 {1, 2, 3, 4, 5, 8, 3}));
        QVERIFY(m_fx->addDrawing(twoPools.table, QStringLiteral("2016-01-09"), QStringLiteral("2100"),
                                 {1, 2, 3, 4, 5, 9, 3}));

        m_prompter = std::make_unique<ScopedPrompter>();
        m_window = std::make_unique<frmOmenwick>();
        m_window->show();
        // Waits until the window is on screen, since the tests click its buttons and type into its
        // date box.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Runs after each test, failed ones included. The window goes first, while the prompter and
    // database are still there, and the environment last. Resetting an empty pointer does nothing,
    // so this also holds after an init() that stopped early.
    void cleanup()
    {
        m_window.reset();
        m_prompter.reset();
        m_fx.reset();
        m_env.reset();
    }

    // Every common form of a date typed into the start date is that date: "07/04/2026" gave
    // 2026-12-04 in this year-first box. No date is refused.
    void startDateTakesEveryForm()
    {
        choose(QStringLiteral("Plain"));
        // Collects all the faults before judging, so a failure lists each form that went wrong and
        // not just the first.
        const QStringList faults = dateBoxFaults({w().dcStart}, prompter());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void parametersByLotteryAndMode()
    {
        // Nothing is chosen yet, so there is nothing to calculate.
        QVERIFY(!w().btnCalc->isEnabled());
        choose(QStringLiteral("Five Plus Two"));
        QVERIFY(w().btnCalc->isEnabled() && w().popMode->isEnabled());
        QCOMPARE(w().popParameter->count(), 12);
        // The start date follows the lottery: it is set to the date of its first drawing.
        QCOMPARE(w().dcStart->date(), QDate(2016, 1, 2));
        QCOMPARE(w().listMain->headings(),
                 (QStringList{QStringLiteral("#"), QStringLiteral("Count"), QStringLiteral("Age (Draws)")}));
        // Index 1 is the bonus mode, which offers 9 parameters where the main numbers have 12.
        w().popMode->setCurrentIndex(1);
        QCOMPARE(w().popParameter->count(), 9);
        QCOMPARE(w().popParameter->itemText(4), QStringLiteral("Most Common Pairs"));
        // The window is still in bonus mode here. A lottery without that mode must put the box
        // back to 0 as well as disable it, and bring back the 12 parameters.
        choose(QStringLiteral("Plain"));
        QCOMPARE(w().popMode->currentIndex(), 0);
        QVERIFY(!w().popMode->isEnabled());
        QCOMPARE(w().popParameter->count(), 12);
        // The headings change as soon as the parameter does, with no calculation in between.
        w().popParameter->setCurrentIndex(w().popParameter->findText(QStringLiteral("Odds versus Evens")));
        QCOMPARE(w().listMain->headings(),
                 (QStringList{QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("Count")}));
        w().popSelectLotto->setCurrentIndex(0);
        QVERIFY(!w().btnCalc->isEnabled() && !w().btnSave->isEnabled());
    }

    void reportsSortedSavedTwiceAndCopied()
    {
        choose(QStringLiteral("Five Plus Two"));
        calculate(QStringLiteral("Most Common Numbers"));
        QCOMPARE(w().listMain->rowCount(), 20);
        // 4 and 5 are both drawn twice and the lower number leads. The age counts back from the
        // latest drawing, which is 1: 4 was last drawn on 2016-01-05, the second of three, hence
        // 2.
        QCOMPARE(rows().at(0), QStringLiteral("4:2:2"));
        QVERIFY(w().btnSave->isEnabled() && w().btnCopy->isEnabled());
        w().listMain->sortBy(0, Qt::DescendingOrder);
        QCOMPARE(rows().at(0), QStringLiteral("20:1:3"));
        QCOMPARE(rows().at(10), QStringLiteral("10:1:3")); // 10 after 11: by value

        // Lets the second save add to the file written by the first; both saves are given the same
        // path below.
        GlobalModule::settings.Conflict = QStringLiteral("APPEND");
        const QString path = m_env->root() + QStringLiteral("/omenwick.txt");
        prompter().queueFile(path);
        prompter().queueFile(path);
        QTest::mouseClick(w().btnSave, Qt::LeftButton);
        QTest::mouseClick(w().btnSave, Qt::LeftButton);
        QCOMPARE(prompter().requestsOf(ScriptedPrompter::Kind::SaveFile).at(0).file.suggestedName,
                 QStringLiteral("Five Plus Two Omenwick Report.txt"));
        QCOMPARE(prompter().requestsOf(ScriptedPrompter::Kind::SaveFile).at(0).file.title,
                 QStringLiteral("Save Omenwick Report"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Each save writes four heading lines, 20 rows and an empty line, 25 in all. Two saves
        // make 50, and the split adds one empty piece after the last newline: 51. The second
        // report therefore starts at index 25.
        QCOMPARE(lines.size(), 2 * (4 + 20 + 1) + 1);
        QCOMPARE(lines.at(0), QStringLiteral("Omenwick Report for: Five Plus Two"));
        QCOMPARE(lines.at(1), QStringLiteral("Parameter: Most Common Numbers"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("Start Date: ")));
        QCOMPARE(lines.at(3), QString());
        // The file holds the rows as sorted on screen, highest number first, and not in the order
        // they were calculated.
        QCOMPARE(lines.at(4), QStringLiteral("20\t1\t3"));
        QCOMPARE(lines.at(24), QString());
        QCOMPARE(lines.at(25), lines.at(0));
        QCOMPARE(prompter().messages(), QStringList(2, QStringLiteral("Report saved.")));

        QTest::mouseClick(w().btnCopy, Qt::LeftButton);
        // The copied text has no headings, just the rows in their shown order. 19 was never drawn,
        // so its count and its age are both 0.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("20\t1\t3\n19\t0\t0\n")));
        QCOMPARE(prompter().messages().constLast(),
                 QStringLiteral("The results have been copied to the system clipboard."));
    }

    void pairsTripletsAndBonusPairs()
    {
        choose(QStringLiteral("Five Plus Two"));
        calculate(QStringLiteral("Most Common Consecutive Pairs"));
        // 4-5 is in two drawings and leads. The others have one each and are ordered by value, so
        // 3-4 comes before 11-12, which an order by text would turn round.
        QCOMPARE(rows(), (QStringList{QStringLiteral("4-5:2"), QStringLiteral("1-2:1"),
                                      QStringLiteral("3-4:1"), QStringLiteral("11-12:1"),
                                      QStringLiteral("12-13:1"), QStringLiteral("14-15:1")}));
        calculate(QStringLiteral("Most Common Consecutive Triplets"));
        QCOMPARE(rows(), (QStringList{QStringLiteral("3-4-5:1"), QStringLiteral("11-12-13:1")}));
        // Reports that find something stay silent. The later check for exactly one message relies
        // on this.
        QCOMPARE(prompter().messages().size(), 0);

        w().popMode->setCurrentIndex(1);
        calculate(QStringLiteral("Most Common Pairs"));
        // The bonus balls of one drawing form the pair, lower number first: 9,3 and 3,9 add up to
        // 3-9 twice.
        QCOMPARE(rows(), (QStringList{QStringLiteral("3-9:2"), QStringLiteral("1-2:1")}));
        calculate(QStringLiteral("Most Common Consecutive Pairs"));
        QCOMPARE(rows(), (QStringList{QStringLiteral("1-2:1")}));
        w().popMode->setCurrentIndex(0);

        // Nothing since the start date: no pair, a message; the prediction reads the whole history.
        calculate(QStringLiteral("Gaussian Prediction (1 sigma)"));
        const QStringList fromTheStart = rows();
        QCOMPARE(fromTheStart.size(), 20);
        // A start date after the last drawing leaves the reports that heed it with no drawings at
        // all.
        typeDate(w().dcStart, QDate(2017, 1, 1));
        calculate(QStringLiteral("Gaussian Prediction (1 sigma)"));
        QCOMPARE(rows(), fromTheStart);
        calculate(QStringLiteral("Most Common Pairs"));
        QCOMPARE(w().listMain->rowCount(), 0);
        QCOMPARE(prompter().messages(), QStringList{QStringLiteral("No matching pairs found.")});
        // Unlike the pairs, a report by number still lists the whole pool: 20 rows with count 0
        // and age 0, beginning at 1.
        calculate(QStringLiteral("Most Overdue Numbers"));
        QCOMPARE(w().listMain->rowCount(), 20);
        QCOMPARE(rows().at(0), QStringLiteral("1:0:0"));
    }

    // In bonus mode the prediction counts the incidences the frequency report counts: both
    // bonus balls against the first bonus pool, the second ball of a two-pool lottery too.
    void bonusPredictionReadsWhatTheFrequencyReportReads()
    {
        choose(QStringLiteral("Two Pools"));
        w().popMode->setCurrentIndex(1);
        calculate(QStringLiteral("Numbers Frequency"));
        // Ten rows are the first bonus pool, 1 to 10, although the second pool ends at 5.
        QCOMPARE(w().listMain->rowCount(), 10);
        QCOMPARE(rows().at(2), QStringLiteral("3:3:1"));
        calculate(QStringLiteral("Gaussian Prediction (1 sigma)"));
        // The columns are rank, number and date. 7, 8 and 9 were drawn once each and have no
        // interval to project from, so they are listed without a date.
        QCOMPARE(w().listMain->rowCount(), 10);
        // Drawn three times, 3 alone has intervals and so a date: it comes first.
        const QStringList first = w().listMain->shownRows().at(0);
        QCOMPARE(first.mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        QVERIFY(!first.at(2).isEmpty());
        QVERIFY(w().listMain->shownRows().at(1).at(2).isEmpty());
    }
};

// Generates main() with an application object and runs the private slots. The .moc include below
// is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmOmenwick)
#include "tst_frmomenwick.moc"
