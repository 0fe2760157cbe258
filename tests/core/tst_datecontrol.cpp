#include "core/ui/DateControl.h"
#include "platform/Clock.h"
#include "support/TypedDate.h"

#include <QTest>

// The date box takes a whole date typed in one go as that date, whatever it showed before
// and whichever of the program's display forms it has.
class tst_DateControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::setTestTime(QDateTime(QDate(2026, 12, 18), QTime(12, 0))); }
    void cleanup() { Clock::setTestTime({}); }

    void typedDateIsTaken_data();
    void typedDateIsTaken();
    void typingOneSectionKeepsTheOthers();
};

void tst_DateControl::typedDateIsTaken_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");

    const QDate today(2026, 12, 18);
    const QDate longAgo(1999, 8, 2);
    const QDate february(2023, 2, 1);
    // Month first: the separator after a full month must not skip the day.
    QTest::newRow("MM/dd/yy whole") << "MM/dd/yy" << today << "07/04/26" << QDate(2026, 7, 4);
    QTest::newRow("MM/dd/yy single digits") << "MM/dd/yy" << today << "7/4/26" << QDate(2026, 7, 4);
    QTest::newRow("MM/dd/yy leap day") << "MM/dd/yy" << today << "02/29/24" << QDate(2024, 2, 29);
    QTest::newRow("MM/dd/yy november") << "MM/dd/yy" << today << "11/01/26" << QDate(2026, 11, 1);
    QTest::newRow("MM/dd/yy last century") << "MM/dd/yy" << today << "12/31/99" << QDate(1999, 12, 31);
    QTest::newRow("MM/dd/yy over an old date") << "MM/dd/yy" << longAgo << "07/04/26" << QDate(2026, 7, 4);
    QTest::newRow("MM/dd/yy one-digit month that may grow")
        << "MM/dd/yy" << today << "1/5/26" << QDate(2026, 1, 5);
    // Day first: a 31st typed while a short month is shown.
    QTest::newRow("dd/MM/yy whole") << "dd/MM/yy" << today << "04/07/26" << QDate(2026, 7, 4);
    QTest::newRow("dd/MM/yy 31st over february")
        << "dd/MM/yy" << february << "31/12/99" << QDate(1999, 12, 31);
    QTest::newRow("dd/MM/yy leap day") << "dd/MM/yy" << february << "29/02/24" << QDate(2024, 2, 29);
    QTest::newRow("dd/MM/yy single digits") << "dd/MM/yy" << longAgo << "4/7/26" << QDate(2026, 7, 4);
    // The month by its name, blanks between the sections.
    QTest::newRow("d MMM yyyy") << "d MMM yyyy" << today << "25 Jul 2015" << QDate(2015, 7, 25);
    QTest::newRow("d MMM yyyy one-digit day") << "d MMM yyyy" << february << "4 Jul 2026" << QDate(2026, 7, 4);
    // Year first.
    QTest::newRow("yyyy-MM-dd whole") << "yyyy-MM-dd" << today << "2026-07-04" << QDate(2026, 7, 4);
    QTest::newRow("yyyy-MM-dd single digits")
        << "yyyy-MM-dd" << february << "2026-1-31" << QDate(2026, 1, 31);
    QTest::newRow("yyyy-MM-dd leap day") << "yyyy-MM-dd" << longAgo << "2024-02-29" << QDate(2024, 2, 29);
}

void tst_DateControl::typedDateIsTaken()
{
    QFETCH(QString, format);
    QFETCH(QDate, shown);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    DateControl box(shown);
    box.setDisplayFormat(format);
    box.show();
    typeDate(&box, typed);
    QCOMPARE(box.date(), expected);
}

// Typing into one section changes that section only, also when the day typed does not fit
// the month on the way; arrows keep working on the date the typing made.
void tst_DateControl::typingOneSectionKeepsTheOthers()
{
    DateControl box(QDate(2023, 2, 10));
    box.setDisplayFormat(QStringLiteral("dd/MM/yy"));
    box.show();
    box.setFocus();
    box.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&box, QStringLiteral("15"));
    QCOMPARE(box.date(), QDate(2023, 2, 15));
    box.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&box, QStringLiteral("1"));
    QTest::keyClick(&box, Qt::Key_Tab);
    QCOMPARE(box.date(), QDate(2023, 2, 1));
    box.setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(&box, QStringLiteral("24"));
    QCOMPARE(box.date(), QDate(2024, 2, 1));
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.date(), QDate(2025, 2, 1));
}

QTEST_MAIN(tst_DateControl)
#include "tst_datecontrol.moc"
