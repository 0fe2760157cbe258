/*
 * Checks how a remembered window rectangle is fitted onto the screens at hand. The rectangle goes
 * to the screen it overlaps most, or the first if it touches none, is cut to that screen's size
 * and then moved inside. The screens are passed in as plain rectangles, so no display is needed.
 */
#include "core/WindowPlacement.h"

#include <QTest>

#include <climits>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitOnScreens_data()
    {
        QTest::addColumn<QRect>("wanted"); // left, top, width, height as remembered
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("fits as it is") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
        QTest::newRow("on the second screen") << QRect(2000, 100, 800, 600) << QRect(2000, 100, 800, 600);
        QTest::newRow("larger than its screen") << QRect(10, 10, 5000, 4000) << QRect(0, 0, 1920, 1040);
        // The height of 300 fits, so only the top moves: 1040 - 300 = 740.
        QTest::newRow("hanging over the edge") << QRect(100, 900, 400, 300) << QRect(100, 740, 400, 300);
        QTest::newRow("off every screen") << QRect(-5000, -5000, 640, 480) << QRect(0, 0, 640, 480);
        // Of the 800 columns 120 lie on the first screen and 680 on the second, so the left edge
        // moves to 1920.
        QTest::newRow("mostly on the second screen")
            << QRect(1800, 100, 800, 600) << QRect(1920, 100, 800, 600);
        // A zero or negative size is raised to 1 and the position kept.
        QTest::newRow("no size") << QRect(100, 100, 0, -7) << QRect(100, 100, 1, 1);
    }
    void fitOnScreens()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, fitted);
        QCOMPARE(GlobalModule::FitOnScreens(wanted.x(), wanted.y(), wanted.width(), wanted.height(), screens()),
                 fitted);
    }

    // Values at the ends of the integers, as an edited preferences file may hold them.
    void extremeValuesStayOnAScreen()
    {
        QCOMPARE(GlobalModule::FitOnScreens(INT_MAX, INT_MAX, INT_MAX, INT_MAX, screens()),
                 QRect(0, 0, 1920, 1040));
        QCOMPARE(GlobalModule::FitOnScreens(0, 0, INT_MAX, INT_MAX, screens()), QRect(0, 0, 1920, 1040));
        // INT_MIN + INT_MAX is -1, so even this huge rectangle ends before the first screen
        // begins.
        QCOMPARE(GlobalModule::FitOnScreens(INT_MIN, INT_MIN, INT_MAX, INT_MAX, screens()),
                 QRect(0, 0, 1920, 1040));
        // With no screens there is nothing to fit to, yet the result must stay within Qt's widget
        // size limit, 2^24 - 1, and its right edge within int. The sum is taken in 64 bits so that
        // the check can't overflow itself.
        const QRect alone = GlobalModule::FitOnScreens(INT_MAX, INT_MAX, INT_MAX, INT_MAX, {});
        QVERIFY(alone.isValid());
        QVERIFY(alone.width() <= (1 << 24) - 1);
        QVERIFY(qint64(alone.x()) + alone.width() - 1 <= INT_MAX);
    }

private:
    // A 1920 × 1040 primary screen (a task bar below) and a 1280 × 1024 screen to its right.
    static QList<QRect> screens() { return {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)}; }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
