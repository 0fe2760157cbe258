/*
 * Checks the flood fill of Filler on small pictures drawn in code. Each row of the main test gives
 * a picture and a seed, fills one copy with Filler and another with a simple breadth-first fill,
 * and compares the two pixel by pixel. Where the size of the region is known, the changed pixels
 * are counted too, so that a mistake shared by both fills still shows. The other tests cover seeds
 * that must change nothing, a deep stack and other image formats.
 */
#include "scripting/Filler.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <queue>

namespace {

// qRgb sets alpha to 255, so these compare equal to what pixel() returns for opaque pictures.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(White);
    return image;
}

// The plain four-neighbour fill, one pixel at a time, as the oracle.
QImage oracleFill(QImage image, QPoint seed, QRgb colour)
{
    const QRgb replace = image.pixel(seed);
    std::queue<QPoint> queue;
    queue.push(seed);
    image.setPixel(seed, colour);
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop();
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + step;
            // The bounds check comes first, since pixel() needs a valid position. Painting a pixel
            // as it is queued, not as it is taken out, keeps it from being queued twice.
            if (image.valid(q) && image.pixel(q) == replace) {
                image.setPixel(q, colour);
                queue.push(q);
            }
        }
    }
    return image;
}

// Takes the image by value, so the caller's picture stays as it was for comparison.
QImage filled(QImage image, QPoint seed, QRgb colour = Red)
{
    Filler().Fill(seed.x(), seed.y(), colour, image);
    return image;
}

// A box outline one pixel thick, from (2, 2) to (12, 12), on white.
QImage outlined()
{
    QImage image = blank(16, 16);
    QPainter painter(&image);
    painter.setPen(QColor(Black));
    // A one-pixel pen covers one column and row more than the size given: 11 x 11 = 121 pixels, of
    // which 9 x 9 = 81 lie inside and 40 are border.
    painter.drawRect(2, 2, 10, 10);
    return image;
}

} // namespace

class TestFiller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillsWhatTheOracleFills_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QPoint>("seed");
        // A negative count means the size is not known, and only the comparison with the oracle
        // applies.
        QTest::addColumn<int>("expectedChanged");

        QTest::newRow("inside a one-pixel border") << outlined() << QPoint(7, 7) << 81;
        QTest::newRow("outside a one-pixel border") << outlined() << QPoint(0, 0) << 256 - 121;
        QImage gap = outlined();
        gap.setPixel(7, 2, White);
        // Inside and outside now join: all 256 pixels but the 39 border pixels left, which is 217.
        QTest::newRow("through a gap in the border") << gap << QPoint(7, 7) << 256 - 40 + 1 - 0;

        // Two white squares touching only at a corner, on black.
        QImage corners(10, 10, QImage::Format_RGB32);
        corners.fill(Black);
        // The unnamed painter ends with its statement, which frees the image for the next one.
        QPainter(&corners).fillRect(0, 0, 5, 5, QColor(White));
        QPainter(&corners).fillRect(5, 5, 5, 5, QColor(White));
        QTest::newRow("corner-touching regions stay apart") << corners << QPoint(1, 1) << 25;

        QImage checker(9, 9, QImage::Format_RGB32);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                checker.setPixel(x, y, (x + y) % 2 ? Black : White);
        QTest::newRow("one square of a checkerboard") << checker << QPoint(4, 4) << 1;

        QTest::newRow("seed on the first row") << outlined() << QPoint(9, 0) << 256 - 121;
        QTest::newRow("seed on the last row") << outlined() << QPoint(3, 15) << 256 - 121;
        QTest::newRow("one colour, seed in the last corner") << blank(7, 5) << QPoint(6, 4) << 35;

        // Three colours at random: many small, ragged regions.
        QRandomGenerator random(31);
        QImage noise(40, 30, QImage::Format_ARGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.bounded(3) ? White : (random.bounded(2) ? Black : qRgb(0, 0, 1)));
        QTest::newRow("ragged region, near colours apart") << noise << QPoint(20, 15) << -1;
    }
    void fillsWhatTheOracleFills()
    {
        QFETCH(QImage, image);
        QFETCH(QPoint, seed);
        QFETCH(int, expectedChanged);
        const QImage result = filled(image, seed);
        // Images of different formats never compare equal, so the oracle works in the result's
        // format.
        const QImage expected = oracleFill(image.convertToFormat(result.format()), seed, Red);
        QCOMPARE(result, expected);
        if (expectedChanged >= 0) {
            int changed = 0;
            for (int y = 0; y < result.height(); ++y)
                for (int x = 0; x < result.width(); ++x)
                    changed += result.pixel(x, y) != image.pixel(x, y);
            QCOMPARE(changed, expectedChanged);
        }
    }

    void changesNothing_data()
    {
        QTest::addColumn<QPoint>("seed");
        QTest::addColumn<QRgb>("replace");
        QTest::newRow("seed left of the picture") << QPoint(-1, 3) << White;
        QTest::newRow("seed below the picture") << QPoint(3, 16) << White;
        QTest::newRow("seed of another colour") << QPoint(2, 2) << White;
        // The picture is filled with red for this row, so the seed does match the colour to
        // replace.
        QTest::newRow("colour equal to the new one") << QPoint(7, 7) << Red;
    }
    void changesNothing()
    {
        QFETCH(QPoint, seed);
        QFETCH(QRgb, replace);
        QImage image = outlined();
        if (replace == Red)
            image.fill(Red);
        const QImage before = image;
        Filler().Fill(seed.x(), seed.y(), Red, replace, image);
        QCOMPARE(image, before);
    }

    // A comb of 314 one-pixel teeth hanging from one spine: the row under the spine starts a
    // segment per tooth, far more than a stack of 257 segments holds.
    void fillsAComb()
    {
        QImage comb(628, 283, QImage::Format_RGB32);
        comb.fill(White);
        // Black odd columns from row 1 down leave row 0 white as the spine and the even columns as
        // teeth.
        for (int x = 1; x < comb.width(); x += 2)
            for (int y = 1; y < comb.height(); ++y)
                comb.setPixel(x, y, Black);
        Filler filler;
        QImage image = comb;
        // Starting at the foot of the first tooth, the fill must climb to the spine to reach the
        // others.
        filler.Fill(0, comb.height() - 1, Red, image);
        QVERIFY2(filler.deepestStack() > 257, qPrintable(QString::number(filler.deepestStack())));
        QCOMPARE(image, oracleFill(comb, QPoint(0, comb.height() - 1), Red));
        for (int x = 0; x < comb.width(); x += 2)
            QCOMPARE(image.pixel(x, comb.height() - 1), Red);
    }

    void keepsOtherFormats()
    {
        QImage premultiplied = outlined().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        Filler().Fill(7, 7, Red, premultiplied);
        QCOMPARE(premultiplied.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(premultiplied.pixel(7, 7), Red);
        QCOMPARE(premultiplied.pixel(2, 2), Black);

        // Only the colours read back are checked here, not the format.
        QImage indexed = outlined().convertToFormat(QImage::Format_Indexed8);
        Filler().Fill(7, 7, Red, indexed);
        QCOMPARE(indexed.pixel(7, 7), Red);
        QCOMPARE(indexed.pixel(0, 0), White);
    }
};

// Painting shapes on a QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestFiller)
#include "tst_filler.moc"
