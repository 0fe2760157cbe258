#include "core/GlobalModule.h"
#include "core/ui/DateControl.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedDate.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The date box takes a date typed whole in any common form as that date, in each of the
// preferences' interface formats; it refuses what is no date with a beep and keeps its date;
// Tab leaves it.
class tst_DateControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { GlobalModule::settings = Settings{}; }

    void everyFormIsTheDate_data();
    void everyFormIsTheDate();
    void dayFirstPreferencesReadDayFirst();
    void noDateIsRefusedAndTheDateKept();
    void keysAroundTheTyping();
    void typingWhereTheCursorIs_data();
    void typingWhereTheCursorIs();

private:
    FixedClock m_clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0))};
};

namespace {

// A box in a window with a field after it, as in the program's windows.
struct BoxWindow
{
    QWidget window;
    DateControl *box = new DateControl(QDate(2026, 3, 9), &window);
    QLineEdit *after = new QLineEdit(&window);

    BoxWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
};

} // namespace

void tst_DateControl::everyFormIsTheDate_data()
{
    QTest::addColumn<int>("interfaceFormat");
    QTest::newRow("MM/DD/YY") << 1;
    QTest::newRow("DD/MM/YY month-first forms") << 2;
    QTest::newRow("YYYY-MM-DD") << 3;
}

// The boxes of the issue: MM/dd/yy turned "2026-07-04" into 04/04/26 and "070426" into
// 04/26/25; yyyy-MM-dd turned "07/04/2026" into 2026-12-04.
void tst_DateControl::everyFormIsTheDate()
{
    QFETCH(int, interfaceFormat);
    GlobalModule::settings.DateControlFormat = interfaceFormat;
    ScopedPrompter prompter;
    BoxWindow w;
    if (interfaceFormat == 2) {
        // The month-first forms of the helper are no dates to a day-first box: its own form,
        // the ISO form and the month's name are.
        for (const QString &typed :
             {QStringLiteral("04/07/26"), QStringLiteral("2026-07-04"), QStringLiteral("4/7/2026"),
              QStringLiteral("040726"), QStringLiteral("4 Jul 2026")}) {
            w.box->setDate(QDate(2026, 3, 9));
            typeDate(w.box, typed);
            QCOMPARE(w.box->date(), QDate(2026, 7, 4));
        }
        QCOMPARE(prompter->beeps(), 0);
        return;
    }
    const QStringList faults = typedFormFaults(w.box, *prompter);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// With day-first preferences a year-first box reads "04/07/2026" as 4 July.
void tst_DateControl::dayFirstPreferencesReadDayFirst()
{
    GlobalModule::settings.DateControlFormat = 2;
    ScopedPrompter prompter;
    BoxWindow w;
    w.box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    typeDate(w.box, QStringLiteral("04/07/2026"));
    QCOMPARE(w.box->date(), QDate(2026, 7, 4));
    QCOMPARE(w.box->text(), QStringLiteral("2026-07-04"));
}

// What is no date, or lies outside the box's range, is refused: a beep, the date kept and
// shown again, no change signalled.
void tst_DateControl::noDateIsRefusedAndTheDateKept()
{
    ScopedPrompter prompter;
    BoxWindow w;
    w.box->setDateRange(QDate(2000, 1, 1), QDate(2026, 12, 31));
    QSignalSpy changes(w.box, &QDateEdit::dateChanged);
    for (const QString &typed :
         {QStringLiteral("02/30/26"), QStringLiteral("1/1/1999"), QStringLiteral("hello"), QString()}) {
        typeDate(w.box, typed.isEmpty() ? QStringLiteral("\b") : typed);
        QCOMPARE(w.box->date(), QDate(2026, 3, 9));
        QCOMPARE(w.box->text(), QStringLiteral("03/09/26"));
    }
    QCOMPARE(prompter->beeps(), 4);
    QCOMPARE(changes.count(), 0);
}

// Tab leaves the box at once (no walk through its sections); Return takes the date typed;
// Escape drops the typing; the arrows step the date after the focus came by Tab.
void tst_DateControl::keysAroundTheTyping()
{
    ScopedPrompter prompter;
    BoxWindow w;
    w.box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.box, Qt::Key_Tab);
    QVERIFY(w.after->hasFocus());

    w.box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.box, QStringLiteral("2026-07-04"));
    QCOMPARE(w.box->date(), QDate(2026, 3, 9)); // nothing is taken half-typed
    QTest::keyClick(w.box, Qt::Key_Return);
    QCOMPARE(w.box->date(), QDate(2026, 7, 4));
    QCOMPARE(w.box->text(), QStringLiteral("07/04/26"));

    QTest::keyClicks(w.box, QStringLiteral("12/25/26"));
    QTest::keyClick(w.box, Qt::Key_Escape);
    QCOMPARE(w.box->text(), QStringLiteral("07/04/26"));
    QTest::keyClick(w.box, Qt::Key_Tab);
    QCOMPARE(w.box->date(), QDate(2026, 7, 4));
    QCOMPARE(prompter->beeps(), 0);

    w.box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.box, Qt::Key_Up);
    QCOMPARE(w.box->date(), QDate(2026, 8, 4));
}

void tst_DateControl::typingWhereTheCursorIs_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    // The box shows 03/09/26; a click left the cursor in a part of it.
    QTest::newRow("a day over the day") << 4 << "5" << QDate(2026, 3, 5);
    QTest::newRow("a month over the month") << 1 << "11" << QDate(2026, 11, 9);
    QTest::newRow("a year over the year") << 7 << "2027" << QDate(2027, 3, 9);
    QTest::newRow("a whole date over the day") << 4 << "2026-07-04" << QDate(2026, 7, 4);
    QTest::newRow("a whole date over the month") << 0 << "4 Jul 2026" << QDate(2026, 7, 4);
}

// Typing after a click replaces the part of the date at the cursor, as the box always did; a
// whole date typed there is that date.
void tst_DateControl::typingWhereTheCursorIs()
{
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    ScopedPrompter prompter;
    BoxWindow w;
    w.box->setFocus(Qt::MouseFocusReason);
    QLineEdit *text = w.box->findChild<QLineEdit *>();
    text->deselect();
    text->setCursorPosition(cursor);
    QTest::keyClicks(w.box, typed);
    QTest::keyClick(w.box, Qt::Key_Tab);
    QCOMPARE(w.box->date(), expected);
    QCOMPARE(prompter->beeps(), 0);
}

QTEST_MAIN(tst_DateControl)
#include "tst_datecontrol.moc"
