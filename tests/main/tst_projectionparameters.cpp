/*
 * Exercises the projection parameters page on its own, without the main window: the links between
 * engine, assertions and rejections, and the depth that follows from the scope. A scope date leads
 * to a count of drawings, the count divided by the drawings per level gives the highest depth, and
 * the slider and its labels are set from that. The slider starts at zero while the depth shown
 * starts at 1, so the two differ by one throughout. One test reads its counts from a fixture
 * database; the others need no lottery.
 */
#include "core/Connection.h"
#include "core/ui/DateControl.h"
#include "core/ui/UpDownArrows.h"
#include "main/GameLoader.h"
#include "main/ui/ProjectionParametersPage.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TypedDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QTest>

namespace {

// Reads the palette role that a label paints its text with, so the colour can be checked without
// rendering the page.
QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

class TestProjectionParameters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beforeAnyLottery()
    {
        ProjectionParametersPage page;
        QCOMPARE(page.popNumberOfSuggestions->count(), 0);
        QCOMPARE(page.popNPThermalSize->currentText(), QStringLiteral("3"));
        QCOMPARE(page.popNPSectors->currentText(), QStringLiteral("3"));
        QCOMPARE(page.popAnalysisType->currentText(), QStringLiteral("Forecast 1 (small segments)"));
        QVERIFY(page.radNLD[2]->isChecked());
        // Rejections 4 to 6 start out disabled. They become available with the Parity engine,
        // which in turn disables 7 and 8, as the next test shows.
        for (int i = 0; i < 14; ++i)
            QCOMPARE(page.chkFilters[i]->isEnabled(), i < 4 || i > 6);
        for (QLabel *label : {page.labDrwDate, page.labScopeCount, page.labDwgsReqd, page.labDepth})
            QCOMPARE(label->text(), QStringLiteral("-"));
        // The wording here says "Analysis"; depthRating expects "Neural" once the slider has been
        // moved.
        QCOMPARE(page.labInterp->text(), QStringLiteral("Poor Analysis Depth"));
        QCOMPARE(page.chkAssertion[0]->toolTip(),
                 QStringLiteral(
                     "Assert that suggestion contains two (and only two) numbers adjacent to each other"));
        QCOMPARE(page.dateControlNScope->date(), QDate(1999, 8, 2));
    }

    // The engine decides the sector list and which "Skewed" rejections apply; two assertions
    // lock out the rejections they contradict, until an engine change enables them again.
    void engineRuleAndAssertionLockOuts()
    {
        ProjectionParametersPage page;
        // Ticking all that can be ticked gives the engine change something to clear. Without it,
        // the later checks that 7 and 8 lost their ticks would prove nothing.
        for (QCheckBox *box : page.chkFilters)
            box->setChecked(box->isEnabled());
        page.popEngine->setCurrentIndex(1); // Parity
        QCOMPARE(page.popNPSectors->currentText(), QStringLiteral("2"));
        QVERIFY(!page.popNPSectors->isEnabled());
        for (int i : {7, 8})
            QVERIFY(!page.chkFilters[i]->isEnabled() && !page.chkFilters[i]->isChecked());
        for (int i : {4, 5, 6})
            QVERIFY(page.chkFilters[i]->isEnabled() && !page.chkFilters[i]->isChecked());
        // Leaving Parity unlocks the sector list but does not bring back the earlier choice, so it
        // still shows 2.
        page.popEngine->setCurrentIndex(0);
        QVERIFY(page.popNPSectors->isEnabled());
        QCOMPARE(page.popNPSectors->currentText(), QStringLiteral("2"));
        for (int i : {4, 5, 6})
            QVERIFY(!page.chkFilters[i]->isEnabled());

        // The rejection is ticked first to show that the lock-out clears it. Releasing the
        // assertion enables the box again but does not restore the tick.
        page.chkFilters[1]->setChecked(true);
        page.chkAssertion[0]->click(); // Adjacent 2
        QVERIFY(!page.chkFilters[1]->isEnabled() && !page.chkFilters[1]->isChecked());
        page.chkAssertion[0]->click();
        QVERIFY(page.chkFilters[1]->isEnabled() && !page.chkFilters[1]->isChecked());
        page.chkAssertion[1]->click(); // Repeat 1
        QVERIFY(!page.chkFilters[12]->isEnabled());
        // An engine change frees rejection 12 although the assertion that locked it is still
        // ticked, so both can be chosen from here on.
        page.popEngine->setCurrentIndex(2);
        QVERIFY(page.chkFilters[12]->isEnabled());
        QVERIFY(page.chkAssertion[1]->isChecked());

        page.ResetOptions(); // unchecking an assertion releases its twin
        page.chkAssertion[0]->click();
        page.ResetOptions();
        QVERIFY(page.chkFilters[1]->isEnabled());
    }

    // Counting the scope moves the slider to the deepest level the drawings support; a
    // later date counts fewer, "All" goes back to the first drawing, and a depth beyond the
    // scope shows in red.
    void depthFollowsTheScope()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery pick;
        pick.name = QStringLiteral("Pick 3");
        pick.table = QStringLiteral("L010");
        pick.lotteryType = 3; // 20 + 20 drawings a level
        pick.numbersDrawn = 3;
        pick.minPool = 0;
        pick.maxPool = 9;
        QVERIFY(db.addLottery(pick));
        for (int i = 0; i < 100; ++i)
            QVERIFY(db.addDrawing(QStringLiteral("L010"), QDate(2020, 1, 1).addDays(i).toString(Qt::ISODate),
                                  QStringLiteral("1200"), {1, 2, 3}));
        const std::optional<Game> game =
            GameLoader::LoadGame(GlobalModule::Connection(), QStringLiteral("Pick 3"));
        // The figures below rest on 40 drawings a level. The optional is tested first because it
        // is dereferenced for the page.
        QVERIFY(game && game->GameMinDwgsReqd == 40);

        ProjectionParametersPage page;
        page.setGame(*game);
        page.setScopeDate(QDate(2020, 1, 1));
        QCOMPARE(page.labScopeCount->text(), QStringLiteral("100 drawings"));
        // 100 / 40 gives two full levels, so the slider stands at 1 and the drawings needed are 2
        // * 40 = 80, which the scope covers.
        QCOMPARE(page.HighestDepthAllowed(), 2);
        QCOMPARE(page.sliderDepth->value(), 1);
        QCOMPARE(page.labDwgsReqd->text(), QStringLiteral("Minimum drawings required: 80"));
        QCOMPARE(textColour(page.labDepth), QColor(Qt::black));

        // March 11 is 70 days after January 1, so drawings 70 to 99 remain. They do not fill one
        // level: the highest depth is 0, yet the slider cannot go below the position shown as
        // depth 1, and its 40 drawings exceed the 30 there are.
        typeDate(page.dateControlNScope, QDate(2020, 3, 11)); // 30 drawings left
        QCOMPARE(page.ScopePopulation(), 30);
        QCOMPARE(page.HighestDepthAllowed(), 0);
        QCOMPARE(page.sliderDepth->value(), 0);
        QCOMPARE(page.labDepth->text(), QStringLiteral("1"));
        QCOMPARE(textColour(page.labDwgsReqd), QColor(Qt::red));

        page.btnAll->click();
        QCOMPARE(page.dateControlNScope->date(), QDate(2020, 1, 1));
        QCOMPARE(page.ScopePopulation(), 100);
        // The recount has put the slider back at 1, and one step up makes depth 3. The arrow may
        // pass the supported depth; the page warns in red, as 120 is more than 100, but does not
        // hold the slider back.
        page.udTweak->findChild<QToolButton *>(QStringLiteral("up"))->click();
        QCOMPARE(page.Depth(), 3);
        QCOMPARE(page.labDwgsReqd->text(), QStringLiteral("Minimum drawings required: 120"));
        QCOMPARE(textColour(page.labDepth), QColor(Qt::red));

        page.setScopeDate(QDate(2021, 1, 1)); // after the newest drawing
        QCOMPARE(page.labScopeCount->text(), QStringLiteral("0 drawings"));
        QCOMPARE(prompter->messages(), QStringList());
    }

    void sliderBounds_data()
    {
        QTest::addColumn<int>("perLevel");
        QTest::addColumn<int>("drawings");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("slider");
        // 10280 / 40 would be 257 levels, so this row is the first full level past the cap. In the
        // next, 1039 / 40 is 25.975 and the unfinished level does not count.
        QTest::newRow("capped at 256") << 40 << 10280 << 256 << 255;
        QTest::newRow("25 levels") << 40 << 1039 << 25 << 24;
        QTest::newRow("not one level") << 40 << 39 << 0 << 0;
    }
    void sliderBounds()
    {
        QFETCH(int, perLevel);
        QFETCH(int, drawings);
        QFETCH(int, highest);
        QFETCH(int, slider);
        ProjectionParametersPage page;
        page.SetMaxSliderDepth(perLevel, drawings);
        QCOMPARE(page.HighestDepthAllowed(), highest);
        QCOMPARE(page.sliderDepth->value(), slider);
        QCOMPARE(page.labDepth->text(), QString::number(slider + 1));
    }

    void depthRating_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor red(0xFF, 0, 0), orange(0xFF, 0x7F, 0), green(0x40, 0x80, 0);
        // The text and the colour change at different depths: orange runs from Low through Good,
        // and green starts with Better. The rows 3 and 4 lie on either side of the step from red
        // to orange.
        QTest::newRow("3") << 3 << QStringLiteral("Poor Neural Depth") << red;
        QTest::newRow("4") << 4 << QStringLiteral("Low Neural Depth") << orange;
        QTest::newRow("9") << 9 << QStringLiteral("Medium Neural Depth") << orange;
        QTest::newRow("32") << 32 << QStringLiteral("Good Neural Depth") << orange;
        QTest::newRow("64") << 64 << QStringLiteral("Better Neural Depth") << green;
        QTest::newRow("127") << 127 << QStringLiteral("Best Neural Depth") << green;
        QTest::newRow("255") << 255 << QStringLiteral("Best Neural Depth") << green;
    }
    void depthRating()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        ProjectionParametersPage page;
        page.sliderDepth->setValue(value);
        QCOMPARE(page.labInterp->text(), text);
        QCOMPARE(textColour(page.labInterp), colour);
        // The rating goes by the slider's value, while the number beside it is one higher: value 3
        // is rated Poor and shown as depth 4.
        QCOMPARE(page.labDepth->text(), QString::number(value + 1));
    }

    void arrowsStopAtTheEnds()
    {
        ProjectionParametersPage page;
        auto *down = page.udTweak->findChild<QToolButton *>(QStringLiteral("down"));
        auto *up = page.udTweak->findChild<QToolButton *>(QStringLiteral("up"));
        down->click();
        QCOMPARE(page.sliderDepth->value(), 0);
        // Without a lottery the slider has its full range, so 255 can be set directly. The last
        // step down shows that the arrow still works after a click that had no effect.
        page.sliderDepth->setValue(255);
        up->click();
        QCOMPARE(page.sliderDepth->value(), 255);
        down->click();
        QCOMPARE(page.sliderDepth->value(), 254);
    }
};

QTEST_MAIN(TestProjectionParameters)
#include "tst_projectionparameters.moc"
