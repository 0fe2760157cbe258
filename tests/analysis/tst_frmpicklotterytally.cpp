#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/RegisterAnalysisWindows.h"
#include "analysis/ui/frmPickLotteryTally.h"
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
        RegisterAnalysisWindows();
        for (const char *name : {"frmTarrowind", "frmOmenwick", "frmPickLotteryTally"}) {
            QWidget *window = WindowRegistry::show(QString::fromLatin1(name));
            QVERIFY(window);
            QCOMPARE(window->objectName(), QString::fromLatin1(name));
            QCOMPARE(WindowRegistry::show(QString::fromLatin1(name)), window);
            QVERIFY(window->isVisible());
            window->close();
            QTest::qWait(0);
        }
        QCOMPARE(prompter->requests().size(), 0);
    }

    void tallyAndRefusal()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        FixtureDatabase::Lottery p3;
        p3.name = QStringLiteral("Pick Three");
        p3.table = QStringLiteral("L001");
        p3.lotteryType = 3;
        p3.numbersDrawn = 3;
        p3.minPool = 0;
        p3.maxPool = 9;
        QVERIFY(fx.addLottery(p3));
        QVERIFY(fx.addDrawing(p3.table, QStringLiteral("2016-01-02"), QStringLiteral("2100"), {0, 4, 7}));
        QVERIFY(fx.addDrawing(p3.table, QStringLiteral("2016-01-01"), QStringLiteral("2100"), {0, 4, 7}));
        QVERIFY(fx.addDrawing(p3.table, QStringLiteral("2016-01-03"), QStringLiteral("2100"), {9, 9, 9}));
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
        QCOMPARE(w.popSelectLottery->count(), 3);
        QCOMPARE(w.popSelectLottery->itemText(0), QStringLiteral("(Select pick lottery from this list)"));
        QCOMPARE(w.popSelectLottery->findText(QStringLiteral("Lotto")), -1);
        QVERIFY(!w.btnGenerate->isEnabled() && !w.listTally->isEnabled());

        w.popSelectLottery->setCurrentIndex(w.popSelectLottery->findText(QStringLiteral("Pick Three")));
        QVERIFY(w.btnGenerate->isEnabled());
        QTest::mouseClick(w.btnGenerate, Qt::LeftButton);
        QCOMPARE(w.listTally->rowCount(), 1000);
        QCOMPARE(w.listTally->shownRows().at(47),
                 (QStringList{QStringLiteral("047"), QStringLiteral("2"), QStringLiteral("2016-01-02")}));
        QCOMPARE(w.labTotal->text(), QStringLiteral("3"));
        QCOMPARE(w.labAvg->text(), QStringLiteral(".003"));
        w.listTally->sortBy(1, Qt::DescendingOrder);
        QCOMPARE(w.listTally->cell(0, 0), QStringLiteral("047"));
        QCOMPARE(w.listTally->cell(1, 0), QStringLiteral("999"));
        QCOMPARE(prompter->requests().size(), 0);

        w.popSelectLottery->setCurrentIndex(w.popSelectLottery->findText(QStringLiteral("Pick Six")));
        QCOMPARE(w.listTally->rowCount(), 0);
        QCOMPARE(w.labTotal->text(), QStringLiteral("-"));
        QTest::mouseClick(w.btnGenerate, Qt::LeftButton);
        QCOMPARE(prompter->beeps(), 1);
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("This tool cannot be used with Pick 6 type lotteries.")});
        QCOMPARE(w.listTally->rowCount(), 0);
        QCOMPARE(w.labTotal->text(), QString());
        QCOMPARE(w.labAvg->text(), QStringLiteral(".000"));
    }
};

QTEST_MAIN(tst_frmPickLotteryTally)
#include "tst_frmpicklotterytally.moc"
