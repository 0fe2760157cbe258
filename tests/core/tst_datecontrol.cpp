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
    // The texts compared below are the box's in English; the tests of other locales set theirs.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { GlobalModule::settings = Settings{}; }

    void everyFormIsTheDate_data();
    void everyFormIsTheDate();
    void dayFirstPreferencesReadDayFirst();
    void yearInFourDigitsWhereTwoMislead_data();
    void yearInFourDigitsWhereTwoMislead();
    void noDateIsRefusedAndTheDateKept();
    void keysAroundTheTyping();
    void typingWhereTheCursorIs_data();
    void typingWhereTheCursorIs();
    void readsBackWhatItShows_data();
    void readsBackWhatItShows();
    void typedUnderALocale_data();
    void typedUnderALocale();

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

// A date from the year 100 on is the box's date, 1600 as 2026; where two digits of the year
// would read back as another year (as a typed date does: 80 years back, 19 ahead), the year
// shows in four, and reads back as the date.
void tst_DateControl::yearInFourDigitsWhereTwoMislead_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1600") << 1 << QDate(1600, 1, 1) << QStringLiteral("01/01/1600");
    QTest::newRow("1752, before the plain box's earliest") << 1 << QDate(1752, 9, 13) << QStringLiteral("09/13/1752");
    QTest::newRow("1945, 81 years back") << 2 << QDate(1945, 6, 30) << QStringLiteral("30/06/1945");
    QTest::newRow("1946, 80 years back") << 1 << QDate(1946, 6, 30) << QStringLiteral("06/30/46");
    QTest::newRow("2045, 19 ahead") << 1 << QDate(2045, 1, 2) << QStringLiteral("01/02/45");
    QTest::newRow("2046, 20 ahead") << 1 << QDate(2046, 1, 2) << QStringLiteral("01/02/2046");
    QTest::newRow("year 100") << 1 << QDate(100, 1, 1) << QStringLiteral("01/01/0100");
    QTest::newRow("year first") << 3 << QDate(1600, 1, 1) << QStringLiteral("1600-01-01");
}

void tst_DateControl::yearInFourDigitsWhereTwoMislead()
{
    QFETCH(int, format);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    const FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
    GlobalModule::settings.DateControlFormat = format;
    ScopedPrompter prompter;
    BoxWindow w;
    w.box->setDate(date);
    QCOMPARE(w.box->date(), date);
    QCOMPARE(w.box->text(), shown);
    // The text shown, typed back, is the date again; the box shown in the preferences' form.
    w.box->setDate(QDate(2026, 3, 9));
    QCOMPARE(w.box->text(), QDate(2026, 3, 9).toString(DateControl::PreferredFormat()));
    typeDate(w.box, shown);
    QCOMPARE(w.box->date(), date);
    QVERIFY(prompter->beeps() == 0);
    // A box made with the date holds it too.
    const DateControl made(date);
    QCOMPARE(made.date(), date);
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
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    // The box shows 03/09/26 (in Arabic-Indic digits under ar_EG); a click left the cursor in a
    // part of it.
    const QString en = QStringLiteral("en_US"), ar = QStringLiteral("ar_EG");
    QTest::newRow("a day over the day") << en << 4 << "5" << QDate(2026, 3, 5);
    QTest::newRow("a month over the month") << en << 1 << "11" << QDate(2026, 11, 9);
    QTest::newRow("a year over the year") << en << 7 << "2027" << QDate(2027, 3, 9);
    QTest::newRow("a whole date over the day") << en << 4 << "2026-07-04" << QDate(2026, 7, 4);
    QTest::newRow("a whole date over the month") << en << 0 << "4 Jul 2026" << QDate(2026, 7, 4);
    QTest::newRow("ar_EG: an ASCII day over the day") << ar << 4 << "5" << QDate(2026, 3, 5);
    QTest::newRow("ar_EG: an Arabic month over the month")
        << ar << 1 << QStringLiteral("\u0661\u0661") << QDate(2026, 11, 9);
}

// Typing after a click replaces the part of the date at the cursor, as the box always did; a
// whole date typed there is that date.
void tst_DateControl::typingWhereTheCursorIs()
{
    QFETCH(QString, locale);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    QLocale::setDefault(QLocale(locale));
    ScopedPrompter prompter;
    BoxWindow w;
    w.box->setFocus(Qt::MouseFocusReason);
    QLineEdit *text = w.box->findChild<QLineEdit *>();
    text->deselect();
    text->setCursorPosition(cursor);
    typeKeys(w.box, typed);
    QTest::keyClick(w.box, Qt::Key_Tab);
    QCOMPARE(w.box->date(), expected);
    QCOMPARE(prompter->beeps(), 0);
}

void tst_DateControl::readsBackWhatItShows_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("de_DE") << QStringLiteral("de_DE");
    QTest::newRow("ar_EG, Arabic-Indic digits") << QStringLiteral("ar_EG");
}

// What the box shows, in each interface format and in the locale's own digits, typed back is
// the same date.
void tst_DateControl::readsBackWhatItShows()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    for (int interfaceFormat = 1; interfaceFormat <= 3; ++interfaceFormat) {
        GlobalModule::settings.DateControlFormat = interfaceFormat;
        ScopedPrompter prompter;
        BoxWindow w;
        w.box->setDate(QDate(2026, 7, 4));
        const QString shown = w.box->text();
        w.box->setDate(QDate(2026, 3, 9));
        typeDate(w.box, shown);
        QVERIFY2(w.box->date() == QDate(2026, 7, 4), qPrintable(shown));
        QCOMPARE(w.box->text(), shown);
        QCOMPARE(prompter->beeps(), 0);
    }
}

void tst_DateControl::typedUnderALocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    const auto row = [](const char *name, const char *locale, const char *typed) {
        QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromUtf8(typed);
    };
    // Each is 4 July 2026, typed into a box at the first start's settings (MM/dd/yy).
    row("de_DE: dots, day first", "de_DE", "04.07.2026");
    row("de_DE: dots, two-digit year", "de_DE", "4.7.26");
    row("de_DE: dots and blanks", "de_DE", "4. 7. 2026");
    row("de_DE: the month's German name", "de_DE", "4. Juli 2026");
    row("en_US: dots are day first there too", "en_US", "04.07.2026");
    row("ar_EG: Arabic-Indic digits", "ar_EG", "\u0667/\u0664/\u0662\u0660\u0662\u0666");
    row("ar_EG: ASCII digits", "ar_EG", "7/4/26");
    row("ar_EG: Arabic-Indic year first", "ar_EG", "\u0662\u0660\u0662\u0666-\u0660\u0667-\u0660\u0664");
}

void tst_DateControl::typedUnderALocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QLocale::setDefault(QLocale(locale));
    ScopedPrompter prompter;
    BoxWindow w;
    typeDate(w.box, typed);
    QCOMPARE(w.box->date(), QDate(2026, 7, 4));
    QCOMPARE(prompter->beeps(), 0);
}

QTEST_MAIN(tst_DateControl)
#include "tst_datecontrol.moc"
