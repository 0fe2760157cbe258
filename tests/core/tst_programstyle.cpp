#include "core/ui/ProgramStyle.h"
#include "core/ui/ScrollBarStyle.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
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

// The pixels of `widget`'s band `inset` pixels inside its edge, all round.
QList<QRgb> band(QWidget *widget, int inset)
{
    const QImage image = widget->grab().toImage();
    const QRect ring = QRect(QPoint(0, 0), widget->size()).adjusted(inset, inset, -inset, -inset);
    QList<QRgb> pixels;
    for (int x = ring.left(); x <= ring.right(); ++x)
        pixels << image.pixel(x, ring.top()) << image.pixel(x, ring.bottom());
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        pixels << image.pixel(ring.left(), y) << image.pixel(ring.right(), y);
    return pixels;
}

} // namespace

// The program's drawing over Fusion. A list of many rows shown from its top has its scroll
// bar's thumb drawn at the top, and drawn as the thumb: darker than the groove around it,
// where the Fusion style drew a light thumb on a darker groove that read as a thumb standing at
// the bottom. The keyboard focus shows where it is, and never as the default button's look.
class TestProgramStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramStyle::InstallOverFusion(); }
    void thumbShowsWhereTheViewIs_data();
    void thumbShowsWhereTheViewIs();
    void focusedButtonIsToldFromTheDefault();
    void readOnlyTextShowsItsFocus();
};

void TestProgramStyle::thumbShowsWhereTheViewIs_data()
{
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("top") << false;
    QTest::newRow("bottom") << true;
}

void TestProgramStyle::thumbShowsWhereTheViewIs()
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

// A window's default button keeps its outline; the button Tab brought the focus to wears no
// such outline but a frame of its own inside its edge.
void TestProgramStyle::focusedButtonIsToldFromTheDefault()
{
    if (!qobject_cast<ScrollBarStyle *>(QApplication::style()))
        QSKIP("the platform's own style, not Fusion, draws the focus");
    QDialog window;
    auto *row = new QHBoxLayout(&window);
    QPushButton *buttons[3];
    for (QPushButton *&button : buttons) {
        button = new QPushButton(QStringLiteral("Save"));
        button->setAutoDefault(false);
        button->setFixedSize(90, 30);
        row->addWidget(button);
    }
    QPushButton *standard = buttons[0], *focused = buttons[1], *plain = buttons[2];
    standard->setDefault(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    standard->setFocus();
    QTest::keyClick(standard, Qt::Key_Tab);
    QVERIFY(focused->hasFocus());

    QVERIFY(band(standard, 0) != band(plain, 0));
    QCOMPARE(band(focused, 0), band(plain, 0));
    QVERIFY(band(focused, 3) != band(plain, 3));
    QVERIFY(band(focused, 3) != band(standard, 3));
}

// A text area that is only read shows no cursor: its frame shows that it has the focus.
void TestProgramStyle::readOnlyTextShowsItsFocus()
{
    if (!qobject_cast<ScrollBarStyle *>(QApplication::style()))
        QSKIP("the platform's own style, not Fusion, draws the focus");
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Copy"));
    auto *report = new QPlainTextEdit(QStringLiteral("3 drawings checked."));
    report->setReadOnly(true);
    row->addWidget(button);
    row->addWidget(report);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    const QList<QRgb> before = band(report, 0);
    QTest::keyClick(button, Qt::Key_Tab);
    QVERIFY(report->hasFocus());
    QVERIFY(band(report, 0) != before);
}

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
