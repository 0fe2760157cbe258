/*
 * Checks where attachedPosition puts a drawer: centred below its parent, above it when there is no
 * room, and kept on the screen.
 */
#include "core/ui/DrawerWindow.h"

#include <QTest>

class TestDrawerWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A 770 × 171 drawer against a parent on a 1400 × 1000 screen.
    void attachedPosition_data()
    {
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QPoint>("drawer");
        QTest::newRow("centred under the parent") << QRect(100, 50, 800, 600) << QPoint(115, 650);
        // The centring offset may be negative: 300 + (500 - 770) / 2 = 165.
        QTest::newRow("wider than the parent") << QRect(300, 50, 500, 400) << QPoint(165, 450);
        QTest::newRow("no room below: above") << QRect(100, 400, 800, 500) << QPoint(115, 229);
        // Below would end at 950 + 171 = 1121, above would start at 100 - 171 = -71, so the
        // screen's lower edge decides: 1000 - 171 = 829.
        QTest::newRow("no room either side: over its lower part, on screen")
            << QRect(100, 100, 800, 850) << QPoint(115, 829);
        QTest::newRow("at the left edge: kept on screen") << QRect(-200, 50, 600, 400) << QPoint(0, 450);
        QTest::newRow("at the right edge: kept on screen") << QRect(1000, 50, 600, 400) << QPoint(630, 450);
    }
    void attachedPosition()
    {
        QFETCH(QRect, parent);
        QFETCH(QPoint, drawer);
        QCOMPARE(DrawerWindow::attachedPosition(parent, QSize(770, 171), QRect(0, 0, 1400, 1000)), drawer);
    }
};

QTEST_GUILESS_MAIN(TestDrawerWindow)
#include "tst_drawerwindow.moc"
