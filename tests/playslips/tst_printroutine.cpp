/*
 * Tests the two halves of placing a mark: how many steps an item lies from the first one, and what
 * is drawn at the resulting point. CalcHDelta and CalcVDelta are checked together on one table of
 * numbering schemes, as they give the two coordinates of the same item. PlotMark paints on a
 * recording device, whose list of strokes is then compared by kind, geometry, colour and pen
 * width. Further tests fix what PlotMark does to the painter's pen, which outlives the call.
 */
#include "playslips/PrintRoutine.h"
#include "support/RecordingDevice.h"

#include <QPainter>
#include <QTest>

using namespace PrintRoutine;

namespace {

// A line is held as a rectangle from its start to its end, so the second stroke of the X, from
// 55,45 to 45,55, has a width of -10. Drawn in the opposite direction it would not compare equal.
QRectF lineOf(int x1, int y1, int x2, int y2)
{
    return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

} // namespace

class tst_PrintRoutine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps_data();
    void steps();
    void plotMark_data();
    void plotMark();
    void plotMarkKeepsThePenWidth_data();
    void plotMarkKeepsThePenWidth();
    void unknownShapeOnlyTakesTheColour();
};

// Schemes 0 to 7 start from the position n - first + offset. Schemes 0 to 3 fill along rows: the
// position modulo the columns gives h, the quotient gives v. Schemes 4 to 7 fill down columns, so
// the rows divide and h and v change places. Within each four, the sign of h or v sets the
// direction.
void tst_PrintRoutine::steps_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");

    // n, rows, columns, offset, first 1 throughout
    QTest::newRow("0: C 8, n 8 ends the first row") << 0 << 0 << 8 << 0 << 8 << 7 << 0;
    QTest::newRow("0: C 8, n 9 starts the second") << 0 << 0 << 8 << 0 << 9 << 0 << 1;
    QTest::newRow("0: C 8, o 2, n 1 is indented") << 0 << 0 << 8 << 2 << 1 << 2 << 0;
    QTest::newRow("0: C 8, o 2, n 7 wraps") << 0 << 0 << 8 << 2 << 7 << 0 << 1;
    // The position is -3, and integer division in C++ rounds toward zero, so the remainder is -3
    // and the row stays 0.
    QTest::newRow("0: below first, sign of the dividend") << 0 << 0 << 8 << 0 << -2 << -3 << 0;
    // With no columns there is nothing to divide by, so the whole position, 12 - 1 = 11, goes
    // across and no row is counted.
    QTest::newRow("0: C 0 gives the position") << 0 << 0 << 0 << 0 << 12 << 11 << 0;
    QTest::newRow("1: rows go up") << 1 << 0 << 8 << 0 << 17 << 0 << -2;
    QTest::newRow("2: right to left") << 2 << 0 << 8 << 0 << 2 << -1 << 0;
    QTest::newRow("2: n 9 below the first") << 2 << 0 << 8 << 0 << 9 << 0 << 1;
    QTest::newRow("3: left and up") << 3 << 0 << 8 << 0 << 11 << -2 << -1;
    QTest::newRow("4: R 10, n 10") << 4 << 10 << 8 << 0 << 10 << 0 << 9;
    QTest::newRow("4: R 10, n 11") << 4 << 10 << 8 << 0 << 11 << 1 << 0;
    // Position 23 - 1 = 22, with 10 rows to a column, gives column 2 and row 2.
    QTest::newRow("4: R 10, n 23") << 4 << 10 << 8 << 0 << 23 << 2 << 2;
    QTest::newRow("4: o 2, n 1") << 4 << 10 << 8 << 2 << 1 << 0 << 2;
    QTest::newRow("4: o 2, n 9") << 4 << 10 << 8 << 2 << 9 << 1 << 0;
    QTest::newRow("5: R 10, n 10 still first column") << 5 << 10 << 0 << 0 << 10 << 0 << 9;
    QTest::newRow("5: R 10, n 11 one to the left") << 5 << 10 << 0 << 0 << 11 << -1 << 0;
    QTest::newRow("6: R 10, n 3 upwards") << 6 << 10 << 0 << 0 << 3 << 0 << -2;
    QTest::newRow("7: R 10, n 11") << 7 << 10 << 0 << 0 << 11 << -1 << 0;
    QTest::newRow("7: R 10, n 12") << 7 << 10 << 0 << 0 << 12 << -1 << -1;
    QTest::newRow("7: R 0 places nothing across") << 7 << 0 << 0 << 0 << 12 << 0 << -11;
    // From scheme 8 on the items form one endless line. Here item 40 is 39 steps down, in spite of
    // an offset of 5 and a grid of 2 by 2.
    QTest::newRow("8: ignores offset and grid") << 8 << 2 << 2 << 5 << 40 << 0 << 39;
    QTest::newRow("9: upwards") << 9 << 2 << 2 << 5 << 4 << 0 << -3;
    QTest::newRow("10: o 3, first item at the start") << 10 << 1 << 1 << 3 << 1 << 0 << 0;
    QTest::newRow("10: no wrap") << 10 << 1 << 1 << 3 << 101 << 100 << 0;
    QTest::newRow("11: leftwards") << 11 << 1 << 1 << 0 << 6 << -5 << 0;
    QTest::newRow("12 is no scheme") << 12 << 10 << 8 << 2 << 30 << 0 << 0;
    QTest::newRow("-1 is no scheme") << -1 << 10 << 8 << 2 << 30 << 0 << 0;
    // The position is 2147483647 - 1 + 2147483647 = 4294967293, too large for an int. It has to be
    // computed in a wider type, and the row is then held at INT_MAX.
    QTest::newRow("extreme items do not overflow") << 0 << 0 << 1 << INT_MAX << INT_MAX << 0 << INT_MAX;
}

void tst_PrintRoutine::steps()
{
    QFETCH(int, scheme);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, offset);
    QFETCH(int, n);
    QFETCH(int, h);
    QFETCH(int, v);
    // The argument order here is item, rows, columns, offset, first item, scheme, which is not the
    // order of the table's columns.
    QCOMPARE(CalcHDelta(n, rows, columns, offset, 1, scheme), h);
    QCOMPARE(CalcVDelta(n, rows, columns, offset, 1, scheme), v);
}

void tst_PrintRoutine::plotMark_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QList<QRectF>>("geometry");

    // The box is centred on the point: 100 less half of 7 is 96.5, which ends up as 96, and the
    // full size of 7 is kept from there.
    QTest::newRow("block of 7 at 100") << int(Block) << 100 << 100 << 7 << QStringList{QStringLiteral("rect")}
                                       << QList<QRectF>{QRectF(96, 96, 7, 7)};
    QTest::newRow("oval in the same box")
        << int(Oval) << 100 << 100 << 7 << QStringList{QStringLiteral("ellipse")}
        << QList<QRectF>{QRectF(96, 96, 7, 7)};
    QTest::newRow("horizontal line is a stroke down")
        << int(HorizontalLine) << 50 << 50 << 10 << QStringList{QStringLiteral("line")}
        << QList<QRectF>{lineOf(50, 45, 50, 55)};
    QTest::newRow("vertical line is a stroke across")
        << int(VerticalLine) << 50 << 50 << 10 << QStringList{QStringLiteral("line")}
        << QList<QRectF>{lineOf(45, 50, 55, 50)};
    QTest::newRow("X of 10 at 50") << int(XMark) << 50 << 50 << 10
                                   << QStringList{QStringLiteral("line"), QStringLiteral("line")}
                                   << QList<QRectF>{lineOf(45, 45, 55, 55), lineOf(55, 45, 45, 55)};
    // The box runs from 96 to 104. The second stroke starts where the first one ends, at 96,102,
    // and finishes in the bottom right corner.
    QTest::newRow("tick of 8 at 100")
        << int(Tick) << 100 << 100 << 8 << QStringList{QStringLiteral("line"), QStringLiteral("line")}
        << QList<QRectF>{lineOf(98, 96, 96, 102), lineOf(96, 102, 104, 104)};
}

void tst_PrintRoutine::plotMark()
{
    QFETCH(int, shape);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, size);
    QFETCH(QStringList, kinds);
    QFETCH(QList<QRectF>, geometry);

    // The device is declared before the painter so that it is destroyed after it.
    RecordingDevice device;
    QPainter painter(&device);
    PlotMark(x, y, size, size, QColor(0, 0, 255), shape, 4, &painter);
    painter.end();

    const QList<Stroke> &strokes = device.engine.strokes;
    // This check comes first because the loop uses the same index for the strokes and for both
    // expected lists.
    QCOMPARE(strokes.size(), kinds.size());
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        QCOMPARE(strokes[i].kind, kinds[i]);
        QCOMPARE(strokes[i].geometry, geometry[i]);
        QCOMPARE(strokes[i].colour, QColor(0, 0, 255));
        if (kinds[i] == u"line")
            QCOMPARE(strokes[i].penWidth, 4);
    }
}

void tst_PrintRoutine::plotMarkKeepsThePenWidth_data()
{
    QTest::addColumn<int>("shape");
    // Looping from Block to Tick relies on the shape constants being consecutive.
    for (int shape = Block; shape <= Tick; ++shape)
        QTest::addRow("shape %d", shape) << shape;
}

void tst_PrintRoutine::plotMarkKeepsThePenWidth()
{
    QFETCH(int, shape);
    RecordingDevice device;
    QPainter painter(&device);
    painter.setPen(QPen(Qt::red, 1));
    PlotMark(100, 100, 8, 8, QColor(64, 128, 0), shape, 25, &painter);
    // The mark was drawn with a weight of 25, but the caller's width of 1 is back afterwards. The
    // colour is not put back: the pen stays in the mark's colour, and code that draws next has to
    // reckon with that.
    QCOMPARE(painter.pen().width(), 1);
    QCOMPARE(painter.pen().color(), QColor(64, 128, 0));
}

void tst_PrintRoutine::unknownShapeOnlyTakesTheColour()
{
    RecordingDevice device;
    QPainter painter(&device);
    PlotMark(100, 100, 8, 8, QColor(0, 0, 255), 6, 3, &painter);
    // The pen has to be read while the painter is still active, that is before end().
    QCOMPARE(painter.pen().color(), QColor(0, 0, 255));
    painter.end();
    QVERIFY(device.engine.strokes.isEmpty());

    PlotMark(100, 100, 8, 8, QColor(0, 0, 255), int(Tick), 3, nullptr); // no surface: nothing, no crash
}

// These tests run a QPainter, so they get a GUI application object instead of the core one.
QTEST_MAIN(tst_PrintRoutine)
#include "tst_printroutine.moc"
