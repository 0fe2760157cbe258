/*
 * Checks where playslip marks land and in which colour, in the preview image and on a test print,
 * by drawing into QImage objects and reading single pixels back. Expected pixels are worked out
 * from the scale or the dots per inch, so a change in rounding shows up as a shift of one. The
 * _data functions fill tables for the test of the same name, which Qt Test runs once per row. The
 * preview drawing test builds on the tall row of the scale table and reuses its left edge of 130.
 */
#include "playslips/MarkGeometry.h"
#include "playslips/MarkPlacement.h"
#include "playslips/PrintRoutine.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTest>

namespace {

// The first field stays empty, so the colours expected below have to come from the name or from
// the list a mark is passed in.
MarkPosition markAt(const QString &name, double h, double v)
{
    return {QString(), name, h, v};
}

} // namespace

class tst_MarkPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Offsets such as "0.1" are passed as text, so the default locale is fixed to one with a
    // decimal point before the tests run.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void previewScale_data();
    void previewScale();
    void previewWithoutASizeHasNoScale_data();
    void previewWithoutASizeHasNoScale();
    void previewDrawsMarksByKind();
    void testPrintDots_data();
    void testPrintDots();
    void testPrintDrawsEveryRow();
    void timeStampSitsOnItsBaseline();
};

void tst_MarkPlacement::previewScale_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("slipWidth");
    QTest::addColumn<int>("slipHeight");

    // The smaller of 504 / width and 485 / height wins: here 2.52 rather than 4.85, which would
    // make the slip 970 pixels wide.
    QTest::newRow("wide fills the width") << 200.0 << 100.0 << 2.52f << 0 << 504 << 252;
    // Fractions are cut: 100 * 2.425 = 242.5 gives 242, and the left edge (504 - 242.5) / 2 =
    // 130.75 gives 130. Centring the already cut width would give 131.
    QTest::newRow("tall fills the height") << 100.0 << 200.0 << 2.425f << 130 << 242 << 485;
    QTest::newRow("square by height") << 100.0 << 100.0 << 4.85f << 9 << 485 << 485;
}

void tst_MarkPlacement::previewScale()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(float, scale);
    QFETCH(int, left);
    QFETCH(int, slipWidth);
    QFETCH(int, slipHeight);
    const auto fit = PreviewScale::fit(504, 485, width, height);
    QVERIFY(fit);
    QCOMPARE(fit->scale, scale);
    QCOMPARE(fit->left, left);
    QCOMPARE(fit->slipWidth, slipWidth);
    QCOMPARE(fit->slipHeight, slipHeight);
}

void tst_MarkPlacement::previewWithoutASizeHasNoScale_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("no width") << 0.0 << 200.0;
    QTest::newRow("no height") << 100.0 << 0.0;
    QTest::newRow("negative") << -100.0 << 200.0;
    // NaN is neither below nor equal to zero, so a plain width <= 0 test would let it through.
    QTest::newRow("not a number") << qQNaN() << 200.0;
}

void tst_MarkPlacement::previewWithoutASizeHasNoScale()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QVERIFY(!PreviewScale::fit(504, 485, width, height));
    // Even with a mark in the list, a slip without a size gives an image of the requested size
    // with background at its centre, not a null image.
    const QImage picture = MarkDrawing::RenderPreview(QSize(50, 40), width, height, {markAt(QStringLiteral("Board 1"), 1, 1)},
                                                      {}, {2, 2, PrintRoutine::Block, 1}, true);
    QCOMPARE(picture.size(), QSize(50, 40));
    QCOMPARE(picture.pixelColor(25, 20), MarkDrawing::PreviewBackground);
}

void tst_MarkPlacement::previewDrawsMarksByKind()
{
    // A 100 by 200 slip on 504 by 485: x0 130, 2.425 pixels per unit, blocks of 10 units.
    const QList<MarkPosition> marks{markAt(QStringLiteral("Board 1, number 1"), 20, 20),
                                    markAt(QStringLiteral("bonus board 1, number 1"), 60, 20)};
    const QList<MarkPosition> special{markAt(QStringLiteral("Quick pick"), 40, 100)};
    const MarkStyle style{10, 10, PrintRoutine::Block, 25};

    const QImage shown = MarkDrawing::RenderPreview(QSize(504, 485), 100, 200, marks, special, style, true);
    // 20 units * 2.425 = 48.5, so the probe at 48 is less than a pixel from the mark's position;
    // 60, 40 and 100 units give 145.5, 97 and 242.5.
    QCOMPARE(shown.pixelColor(130 + 48, 48), MarkColours::Standard);
    QCOMPARE(shown.pixelColor(130 + 145, 48), MarkColours::Bonus);
    QCOMPARE(shown.pixelColor(130 + 97, 242), MarkColours::Special);
    QCOMPARE(shown.pixelColor(130 + 80, 300), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(60, 100), MarkDrawing::PreviewBackground);

    // With the last argument false, white slip shows where the bonus block was, while the standard
    // mark stays.
    const QImage hidden = MarkDrawing::RenderPreview(QSize(504, 485), 100, 200, marks, special, style, false);
    QCOMPARE(hidden.pixelColor(130 + 145, 48), QColor(Qt::white));
    QCOMPARE(hidden.pixelColor(130 + 48, 48), MarkColours::Standard);
}

void tst_MarkPlacement::testPrintDots_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("xOffset");
    QTest::addColumn<QString>("offsetUnit");
    QTest::addColumn<double>("h");
    QTest::addColumn<int>("x");

    // -18 at 72 per inch is -0.25 inch, or -150 dots at 600. 10 mm is 236.22 dots, so the mark
    // lands at 86.
    QTest::newRow("10 mm, page left -18 at 72 dpi") << true << "" << "mm" << 10.0 << 86;
    QTest::newRow("1 inch, same printer") << false << "" << "in" << 1.0 << 450;
    // The slip is in inches and the offset in millimetres, so each keeps its own unit: 600 - 150 +
    // 47.24 = 497.24.
    QTest::newRow("offset of 2 mm adds 47.24 dots") << false << "2" << "mm" << 1.0 << 497;
    QTest::newRow("offset of 0.1 inch adds 60 dots") << false << "0.1" << "in" << 1.0 << 510;
    QTest::newRow("an offset that is no number adds nothing") << false << "x" << "mm" << 1.0 << 450;
}

void tst_MarkPlacement::testPrintDots()
{
    QFETCH(bool, millimetres);
    QFETCH(QString, xOffset);
    QFETCH(QString, offsetUnit);
    QFETCH(double, h);
    QFETCH(int, x);
    const TestPrintFrame frame =
        TestPrintFrame::make(millimetres ? SlipUnit::Millimeters : SlipUnit::Inches, xOffset, QString(),
                             offsetUnit, 72, 72, 600, 600, -18, -18);
    // Stays -150 in the rows with an offset too: the offset is not part of left and only shows in
    // what dot() returns.
    QCOMPARE(frame.left, -150);
    QCOMPARE(frame.top, -150);
    QCOMPARE(frame.dot(h, 0).x(), x);
    QCOMPARE(frame.dot(h, 0).y(), -150);
}

void tst_MarkPlacement::testPrintDrawsEveryRow()
{
    // 1 inch per 100 dots, no margins: a block of 0.1 inch at (1, 1) covers 95..104.
    const TestPrintFrame frame = TestPrintFrame::make(SlipUnit::Inches, {}, {}, {}, 100, 100, 100, 100, 0, 0);
    QCOMPARE(frame.markSize(0.1, 0.2), QSize(10, 20));
    QImage sheet(400, 200, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    MarkDrawing::DrawTestMarks(painter, frame,
                               {markAt(QStringLiteral("Board 1, number 1"), 1, 1), markAt(QStringLiteral("Bonus board 1, number 1"), 2, 1)},
                               {markAt(QStringLiteral("Quick pick"), 3, 1)}, {0.1, 0.1, PrintRoutine::Block, 1});
    painter.end();
    QCOMPARE(sheet.pixelColor(100, 100), MarkColours::Standard);
    QCOMPARE(sheet.pixelColor(200, 100), MarkColours::Bonus); // whatever the bonus margins hold
    QCOMPARE(sheet.pixelColor(300, 100), MarkColours::Special);
    QCOMPARE(sheet.pixelColor(150, 100), QColor(Qt::white));
}

void tst_MarkPlacement::timeStampSitsOnItsBaseline()
{
    // At 600 dots per inch: 75 dots high, baseline 150 dots down, starting 10 dots in.
    QImage sheet(3000, 300, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    MarkDrawing::DrawTimeStamp(painter, 600, QDateTime(QDate(2024, 5, 1), QTime(13, 42)), QLocale::c());
    // Read before end(), since a painter that is no longer active does not hold its font.
    QCOMPARE(painter.font().pixelSize(), 75);
    painter.end();

    // Each start value lies beyond what the search can find, so the first dark pixel replaces all
    // three; bottom stays -1 when there is none.
    int top = sheet.height(), bottom = -1, left = sheet.width();
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (qGray(sheet.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    // Has to come before the check of top, which would still be 300 on a blank sheet and pass.
    QVERIFY2(bottom >= 0, "no text was drawn");
    QVERIFY(top >= 150 - 75);
    QVERIFY(bottom >= 140 && bottom <= 150 + 25); // descenders may pass the baseline
    QVERIFY(left >= 10 && left < 40);
}

// Drawing text needs a GUI application object, which the guiless variant does not create.
QTEST_MAIN(tst_MarkPlacement)
#include "tst_markplacement.moc"
