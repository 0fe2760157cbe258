#include "core/ui/ScrollBarStyle.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>

namespace {

// The mean lightness of the scroll bar's pixels inside `area`.
double lightness(const QImage &image, const QRect &area)
{
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++count)
            sum += QColor(image.pixel(x, y)).lightnessF();
    return count ? sum / count : 0;
}

} // namespace

// A list of many rows shown from its top has its scroll bar's thumb drawn at the top, and drawn
// as the thumb: darker than the groove around it, where the Fusion style drew a light thumb on
// a darker groove that read as a thumb standing at the bottom.
class TestScrollBarStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ScrollBarStyle::InstallOverFusion(); }
    void thumbShowsWhereTheViewIs_data();
    void thumbShowsWhereTheViewIs();
};

void TestScrollBarStyle::thumbShowsWhereTheViewIs_data()
{
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("top") << false;
    QTest::newRow("bottom") << true;
}

void TestScrollBarStyle::thumbShowsWhereTheViewIs()
{
    QFETCH(bool, atEnd);
    if (!qobject_cast<ScrollBarStyle *>(QApplication::style()))
        QSKIP("the platform's own style, not Fusion, draws its scroll bars");
    QStandardItemModel model(60, 7);
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 7; ++c)
            model.setItem(r, c, new QStandardItem(QString::number(r + c)));
    QTableView view;
    view.setModel(&model);
    view.resize(420, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QScrollBar *bar = view.verticalScrollBar();
    if (atEnd)
        bar->setValue(bar->maximum());
    QCOMPARE(bar->value(), atEnd ? bar->maximum() : 0);

    const QImage image = bar->grab().toImage();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    option.subControls = QStyle::SC_All;
    const QRect groove =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    const QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QVERIFY(groove.contains(thumb));
    QVERIFY(atEnd ? thumb.bottom() >= groove.bottom() - 1 : thumb.top() <= groove.top() + 1);

    // The thumb's middle against the groove's far end from it.
    const QRect inThumb = thumb.adjusted(3, 3, -3, -3);
    const QRect farGroove = atEnd ? QRect(groove.left() + 3, groove.top() + 3, groove.width() - 6, 20)
                                  : QRect(groove.left() + 3, groove.bottom() - 23, groove.width() - 6, 20);
    QVERIFY2(lightness(image, inThumb) + 0.15 < lightness(image, farGroove),
             qPrintable(QStringLiteral("thumb %1, groove %2")
                            .arg(lightness(image, inThumb))
                            .arg(lightness(image, farGroove))));
}

QTEST_MAIN(TestScrollBarStyle)
#include "tst_scrollbarstyle.moc"
