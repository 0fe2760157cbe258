/*
 * Checks the tally of digit games, in which each possible combination gets a row with its count
 * and last date, and how the window takes part in the rest of the program. One test opens the
 * analysis windows by name through the registry, one runs a tally and a refusal, and one changes
 * the lottery list under an open window. Each test builds its own environment, database and
 * prompter as locals before the window, so C++ destroys the window first.
 */
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/RegisterAnalysisWindows.h"
#include "analysis/ui/frmPickLotteryTally.h"
#include "core/LotteryListNotice.h"
#include "core/ui/WindowRegistry.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A digit game of `digits` digits, 0 to 9 each, of lottery type `type`.
FixtureDatabase::Lottery digitGame(const QString &name, const QString &table, int type, int digits)
{
    FixtureDatabase::Lottery game;
    game.name = name;
    game.table = table;
    game.lotteryType = type;
    game.numbersDrawn = digits;
    // Digits start at 0, so a game of n digits has 10 to the power n combinations: 1000 for three
    // digits.
    game.minPool = 0;
    game.maxPool = 9;
    return game;
}

} // namespace

// The pick lottery tally window: which lotteries it offers, a tally with its totals, sorting by
// tally, and the refusal of the games with six digits and more.
class tst_frmPickLotteryTally : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The Tools menu asks for the windows by name: each opens once, a second request brings the
    // open one to the front.
    void toolsMenuOpensEachWindowOnce()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        ScopedPrompter prompter;
        // The names must be registered before the registry is asked for them.
        RegisterAnalysisWindows();
        for (const char *name : {"frmTarrowind", "frmOmenwick", "frmPickLotteryTally"}) {
            QWidget *window = WindowRegistry::show(QString::fromLatin1(name));
            QVERIFY(window);
            QCOMPARE(window->objectName(), QString::fromLatin1(name));
            // The second request has to return the very same widget; a different pointer would
            // mean a second window.
            QCOMPARE(WindowRegistry::show(QString::fromLatin1(name)), window);
            QVERIFY(window->isVisible());
            window->close();
            // Gives the event loop a turn, so that events posted by closing this window are
            // handled before the next one is opened.
            QTest::qWait(0);
        }
        QCOMPARE(prompter->requests().size(), 0);
    }

    void tallyAndRefusal()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        const FixtureDatabase::Lottery p3 =
            digitGame(QStringLiteral("Pick Three"), QStringLiteral("L001"), 3, 3);
        QVERIFY(fx.addLottery(p3));
        // The later date is stored first. The tally below must report 2016-01-02 as the last date
        // of 047, so it cannot simply take the drawing it reads last in order of entry.
        QVERIFY(fx.addDrawing(p3.table, QStringLiteral("2016-01-02"), QStringLiteral("2100"), {0, 4, 7}));
        QVERIFY(fx.addDrawing(p3.table, QStringLiteral("2016-01-01"), QStringLiteral("2100"), {0, 4, 7}));
        QVERIFY(fx.addDrawing(p3.table, QStringLiteral("2016-01-03"), QStringLiteral("2100"), {9, 9, 9}));
        // Same digit pool but six digits, which would mean a million rows. The window offers the
        // game and refuses it when the tally is asked for.
        FixtureDatabase::Lottery p6 = p3;
        p6.name = QStringLiteral("Pick Six");
        p6.table = QStringLiteral("L002");
        p6.lotteryType = 11;
        p6.numbersDrawn = 6;
        QVERIFY(fx.addLottery(p6));
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto");
        lotto.table = QStringLiteral("L003");
        QVERIFY(fx.addLottery(lotto));

        ScopedPrompter prompter;
        frmPickLotteryTally w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The placeholder and the two digit games; the lotto is left out, as the search for its
        // name confirms.
        QCOMPARE(w.popSelectLottery->count(), 3);
        QCOMPARE(w.popSelectLottery->itemText(0), QStringLiteral("(Select pick lottery from this list)"));
        QCOMPARE(w.popSelectLottery->findText(QStringLiteral("Lotto")), -1);
        QVERIFY(!w.btnGenerate->isEnabled() && !w.listTally->isEnabled());

        w.popSelectLottery->setCurrentIndex(w.popSelectLottery->findText(QStringLiteral("Pick Three")));
        QVERIFY(w.btnGenerate->isEnabled());
        QTest::mouseClick(w.btnGenerate, Qt::LeftButton);
        QCOMPARE(w.listTally->rowCount(), 1000);
        // Row numbers match the combinations, because the list starts at 000 and leaves none out:
        // row 47 is 047, padded to three digits.
        QCOMPARE(w.listTally->shownRows().at(47),
                 (QStringList{QStringLiteral("047"), QStringLiteral("2"), QStringLiteral("2016-01-02")}));
        QCOMPARE(w.labTotal->text(), QStringLiteral("3"));
        // The average is taken over all combinations, not just those drawn: 3 drawings / 1000 rows
        // = 0.003.
        QCOMPARE(w.labAvg->text(), QStringLiteral("0.003"));
        // 047 has two drawings and 999 has one, so they lead; the remaining 998 rows have none.
        w.listTally->sortBy(1, Qt::DescendingOrder);
        QCOMPARE(w.listTally->cell(0, 0), QStringLiteral("047"));
        QCOMPARE(w.listTally->cell(1, 0), QStringLiteral("999"));
        QCOMPARE(prompter->requests().size(), 0);

        w.popSelectLottery->setCurrentIndex(w.popSelectLottery->findText(QStringLiteral("Pick Six")));
        // Choosing another lottery clears the old tally at once, so the results of one game never
        // stand under the name of another.
        QCOMPARE(w.listTally->rowCount(), 0);
        QCOMPARE(w.labTotal->text(), QStringLiteral("-"));
        // The button stays enabled for this game, and the refusal comes from the click: one beep
        // and one message. The totals then read 0 where they showed a dash before.
        QTest::mouseClick(w.btnGenerate, Qt::LeftButton);
        QCOMPARE(prompter->beeps(), 1);
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("This tool cannot be used with Pick 6 type lotteries.")});
        QCOMPARE(w.listTally->rowCount(), 0);
        QCOMPARE(w.labTotal->text(), QStringLiteral("0"));
        QCOMPARE(w.labAvg->text(), QStringLiteral("0.000"));
    }

    // Left open while a pick lottery is created, the window offers it as soon as the lottery
    // list changes; the lottery chosen stays chosen.
    void followsTheLotteryList()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        ScopedPrompter prompter;
        frmPickLotteryTally w;
        w.show();
        // Just the placeholder, as the database has no lottery yet.
        QCOMPARE(w.popSelectLottery->count(), 1);

        QVERIFY(fx.addLottery(digitGame(QStringLiteral("Pick Four"), QStringLiteral("L001"), 4, 4)));
        // The count is checked right after this call, with no turn of the event loop between, so
        // the window has to refill its box while the notice is being sent.
        LotteryListNotice::send();
        QCOMPARE(w.popSelectLottery->count(), 2);
        w.popSelectLottery->setCurrentIndex(1);
        QVERIFY(w.btnGenerate->isEnabled());

        QVERIFY(fx.addLottery(digitGame(QStringLiteral("Pick Three"), QStringLiteral("L002"), 3, 3)));
        LotteryListNotice::send();
        QCOMPARE(w.popSelectLottery->count(), 3);
        // The refill may move the entries, so the choice is compared by its text and not by its
        // index.
        QCOMPARE(w.popSelectLottery->currentText(), QStringLiteral("Pick Four"));
        QVERIFY(w.btnGenerate->isEnabled());
        QCOMPARE(prompter->requests().size(), 0);
    }
};

// Supplies main() and runs the private slots as tests; the .moc include belongs to the class
// defined above.
QTEST_MAIN(tst_frmPickLotteryTally)
#include "tst_frmpicklotterytally.moc"
