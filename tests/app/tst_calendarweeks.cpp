#include "ProgramWindows.h"
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "main/ui/frmMain.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Every calendar of the program starts its weeks on one weekday, the preferences' First
// Weekday, whatever the locale's own first day: the main window's, the Calendar window's and
// the pop-ups of the date boxes in Check Numbers and Vistrel. A change in the preferences
// shows in them all at once.
class TestCalendarWeeks : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramWindows> m_world;

    // The first weekday of every calendar there is, by the window that holds it.
    static QStringList firstDays()
    {
        QStringList days;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *calendar = qobject_cast<QCalendarWidget *>(widget)) {
                const QWidget *owner = calendar->parentWidget() ? calendar->parentWidget()->window() : calendar;
                const QString name = owner->objectName().isEmpty() ? QStringLiteral("a date box's pop-up")
                                                                   : owner->objectName();
                days << name + u' ' + QLocale::c().dayName(calendar->firstDayOfWeek());
            }
        days.sort();
        return days;
    }
    static QStringList all(const QString &day)
    {
        QStringList days = firstDays();
        for (QString &entry : days)
            entry = entry.section(u' ', 0, -2) + u' ' + day;
        return days;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_world = std::make_unique<ProgramWindows>();
        QVERIFY(m_world->setUp());
    }
    void cleanupTestCase() { m_world.reset(); }

    void oneFirstWeekdayEverywhere_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("English, Sunday") << QStringLiteral("en_US") << 0 << QStringLiteral("Sunday");
        QTest::newRow("German, Sunday") << QStringLiteral("de_DE") << 0 << QStringLiteral("Sunday");
        QTest::newRow("English, Monday") << QStringLiteral("en_US") << 1 << QStringLiteral("Monday");
    }
    void oneFirstWeekdayEverywhere()
    {
        QFETCH(QString, locale);
        QFETCH(int, firstDay);
        QFETCH(QString, weekday);
        QLocale::setDefault(QLocale(locale));
        GlobalModule::settings.FirstDay = firstDay;
        frmMain::instance()->applyCalendarSettings();
        frmMain::instance()->show();
        QList<QWidget *> windows;
        for (const char *name : {"frmCheckNumbers", "frmVistrel", "frmCalendar"}) {
            QWidget *window = WindowRegistry::show(QString::fromLatin1(name));
            QVERIFY2(window, name);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Each date box's pop-up calendar, as its opening makes it.
            for (QDateEdit *box : window->findChildren<QDateEdit *>())
                QVERIFY(box->calendarWidget());
            windows << window;
        }
        const QStringList days = firstDays();
        QVERIFY2(days.size() >= 6, qPrintable(days.join(u'\n'))); // main, calendar, two boxes in each window
        QCOMPARE(days, all(weekday));

        // The preferences' OK gives every calendar open the weekday chosen there.
        QWidget *preferences = WindowRegistry::show(QStringLiteral("frmPreferences"));
        QVERIFY(preferences);
        preferences->findChild<QComboBox *>(QStringLiteral("popFirstDay"))->setCurrentIndex(3);
        QTest::mouseClick(preferences->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        QCOMPARE(firstDays(), all(QStringLiteral("Wednesday")));

        for (QWidget *window : std::as_const(windows))
            window->close();
        frmMain::instance()->hide();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

QTEST_MAIN(TestCalendarWeeks)
#include "tst_calendarweeks.moc"
