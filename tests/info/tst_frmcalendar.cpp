/*
 * Checks that the calendar window takes its first weekday, and whether it draws neighbouring
 * months' days, from the global settings at construction and keeps them afterwards. The settings
 * are therefore written before the window is built. Drawing is judged from the pixels of one
 * grabbed cell as well as from the control's flag.
 */
#include "core/GlobalModule.h"
#include "info/ui/frmCalendar.h"

#include <QAbstractItemView>
#include <QImage>
#include <QTest>

class TestFrmCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settings_data();
    void settings();
};

void TestFrmCalendar::settings_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<bool>("extraneous");
    QTest::addColumn<Qt::DayOfWeek>("weekStart");
    // The setting counts Sunday as 0 and Saturday as 6, while Qt counts Monday as 1 and Sunday as
    // 7, so Sunday is where the two numberings part.
    QTest::newRow("Monday, neighbours drawn") << 1 << true << Qt::Monday;
    QTest::newRow("Sunday, neighbours blank") << 0 << false << Qt::Sunday;
    QTest::newRow("Saturday") << 6 << false << Qt::Saturday;
}

void TestFrmCalendar::settings()
{
    QFETCH(int, firstDay);
    QFETCH(bool, extraneous);
    QFETCH(Qt::DayOfWeek, weekStart);
    GlobalModule::settings.FirstDay = firstDay;
    GlobalModule::settings.DisplayExtraneous = extraneous;
    frmCalendar window;
    window.show();
    auto *calendar = window.findChild<CalendarControl *>(QStringLiteral("calControl"));
    QCOMPARE(calendar->firstDayOfWeek(), weekStart);
    QCOMPARE(calendar->DrawOutOfBounds, extraneous);
    QCOMPARE(window.minimumSize(), window.maximumSize());

    // March 2016 begins on a Tuesday: the first cell of its first week is a February day,
    // drawn or left blank.
    calendar->setCurrentPage(2016, 3);
    auto *view = calendar->findChild<QAbstractItemView *>();
    QVERIFY(view);
    // Column 0 is 29, 28 or 27 February for a week starting on Monday, Sunday or Saturday.
    const QModelIndex first = view->model()->index(1, 0); // row 0 holds the weekday names
    const QRect cell = view->visualRect(first);
    const QImage image = view->viewport()->grab(cell).toImage();
    // A blank cell has one colour throughout; a drawn day number makes some pixel differ from the
    // corner.
    const QRgb corner = image.pixel(0, 0);
    bool uniform = true;
    for (int y = 0; y < image.height() && uniform; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != corner) {
                uniform = false;
                break;
            }
    QCOMPARE(uniform, !extraneous);
    // Changing the settings later does not change an open calendar.
    GlobalModule::settings.FirstDay = 3;
    QCOMPARE(calendar->firstDayOfWeek(), weekStart);
}

QTEST_MAIN(TestFrmCalendar)
#include "tst_frmcalendar.moc"
