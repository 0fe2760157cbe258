/*
 * Checks how typed text becomes a date, through TypedDateReader::read and the static FullYear. The
 * first table crosses box formats and the day or month order of the preferences with many ways of
 * typing a date, and then lists texts that must be refused. The second gives the reader a locale
 * and types month and weekday names in its language. The third tries the rule for two-digit years
 * by itself, with the current year as a plain number. An invalid QDate stands for a refusal
 * throughout.
 */
#include "core/TypedDateReader.h"
#include "support/TestLocale.h"

#include <QTest>

// A date typed in any common form reads as that date in every kind of box; what is no date,
// or only might be one, reads as none, never as another date.
class tst_TypedDateReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The readers of the first table are built without a locale, so a fixed one is set before they
    // are made.
    void initTestCase() { useEnglishLocale(); }
    void readsTheDateTyped_data();
    void readsTheDateTyped();
    void namesOfTheLocale_data();
    void namesOfTheLocale();
    void twoDigitYears_data();
    void twoDigitYears();
};

void tst_TypedDateReader::readsTheDateTyped_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("dayFirst"); // the order the preferences set
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected"); // invalid: no date

    // Day and month are both below 13, so a reader that swaps them gives 7 April, a valid date
    // that fails the comparison, and not merely a refusal. The day is a Saturday, which the
    // weekday rows rely on.
    const QDate july4(2026, 7, 4);
    const QString usBox = QStringLiteral("MM/dd/yy");
    const QString euBox = QStringLiteral("dd/MM/yy");
    const QString isoBox = QStringLiteral("yyyy-MM-dd");
    const QString namedBox = QStringLiteral("d MMM yyyy");
    // Keeps the four columns in one order for all rows. The typed text is taken as UTF-8 because
    // some rows hold digits outside ASCII.
    const auto row = [&](const char *name, const QString &format, bool dayFirst, const char *typed,
                         QDate expected) {
        QTest::newRow(name) << format << dayFirst << QString::fromUtf8(typed) << expected;
    };

    // Month-first boxes.
    row("MM/dd/yy own form", usBox, false, "07/04/26", july4);
    row("MM/dd/yy M/d/yy", usBox, false, "7/4/26", july4);
    row("MM/dd/yy M/d/yyyy", usBox, false, "7/4/2026", july4);
    row("MM/dd/yy yyyy-MM-dd", usBox, false, "2026-07-04", july4);
    row("MM/dd/yy yyyy-M-d", usBox, false, "2026-7-4", july4);
    // Without separators the digits are cut by the box's order: 07, 04, 26.
    row("MM/dd/yy six digits", usBox, false, "070426", july4);
    row("MM/dd/yy eight digits year last", usBox, false, "07042026", july4);
    // Read with the year last, this would need a month 20, so only the year-first reading is left.
    // The row above is the opposite case.
    row("MM/dd/yy eight digits year first", usBox, false, "20260704", july4);
    row("MM/dd/yy d MMM yyyy", usBox, false, "4 Jul 2026", july4);
    row("MM/dd/yy MMMM d, yyyy", usBox, false, "July 4, 2026", july4);
    row("MM/dd/yy weekday first", usBox, false, "Sat, Jul 4, 2026", july4);
    row("MM/dd/yy dashes", usBox, false, "07-04-2026", july4);
    row("MM/dd/yy leap day", usBox, false, "02/29/24", QDate(2024, 2, 29));
    // What a box shows under an Arabic or Persian locale, copied into another box.
    row("MM/dd/yy Arabic-Indic digits", usBox, false, "\u0660\u0667/\u0660\u0664/\u0662\u0666", july4);
    // Persian digits start at U+06F0 and are other characters than the Arabic-Indic ones, which
    // start at U+0660; both sets must be read.
    row("yyyy-MM-dd Persian digits", isoBox, false, "\u06F2\u06F0\u06F2\u06F6-\u06F0\u06F7-\u06F0\u06F4",
        july4);
    // Day-first boxes read numbers day first, whatever else the preferences say.
    row("dd/MM/yy own form", euBox, false, "04/07/26", july4);
    row("dd/MM/yy d/M/yyyy", euBox, true, "4/7/2026", july4);
    row("dd/MM/yy yyyy-MM-dd", euBox, true, "2026-07-04", july4);
    row("dd/MM/yy six digits", euBox, true, "040726", july4);
    row("dd/MM/yy dots", euBox, true, "4.7.2026", july4);
    row("dd/MM/yy d MMM yyyy", euBox, true, "4 Jul 2026", july4);
    // Year-first boxes read numbers in the preferences' order.
    row("yyyy-MM-dd own form", isoBox, false, "2026-07-04", july4);
    // This row and the next type the two numbers in opposite orders and expect one date, since
    // here the preference alone decides which is the month.
    row("yyyy-MM-dd M/d/yyyy month first", isoBox, false, "07/04/2026", july4);
    row("yyyy-MM-dd d/M/yyyy day first", isoBox, true, "04/07/2026", july4);
    row("yyyy-MM-dd M/d/yy", isoBox, false, "7/4/26", july4);
    row("yyyy-MM-dd eight digits", isoBox, false, "20260704", july4);
    row("yyyy-MM-dd d MMM yyyy", isoBox, false, "4 Jul 2026", july4);
    row("yyyy-MM-dd yyyy MMM d", isoBox, false, "2026 jul 4", july4);
    // Boxes with the month's name.
    row("d MMM yyyy own form", namedBox, false, "4 Jul 2026", july4);
    row("d MMM yyyy full name", namedBox, false, "4 july 2026", july4);
    // The box shows the day first, and that outweighs the month-first preference: 4/7/2026 is 4
    // July and not 7 April.
    row("d MMM yyyy numbers day first", namedBox, false, "4/7/2026", july4);
    row("d MMM yyyy two-digit year", namedBox, false, "4-Jul-26", july4);
    // Dots put the day first in every box.
    row("MM/dd/yy dots", usBox, false, "04.07.2026", july4);
    // With slashes the same numbers would be 7 April in this box; the dots alone turn them into 4
    // July.
    row("MM/dd/yy dots, two-digit year", usBox, false, "4.7.26", july4);
    row("yyyy-MM-dd dots, month-first preferences", isoBox, false, "04.07.2026", july4);
    // A year in front outweighs the rule for dots: month and day follow it in that order.
    row("yyyy-MM-dd dots year first", isoBox, false, "2026.07.04", july4);
    // Arabic-Indic digits, as the box shows them under ar_EG, alone or mixed with ASCII ones.
    row("MM/dd/yy Arabic-Indic digits", usBox, false, "\u0660\u0667/\u0660\u0664/\u0662\u0666", july4);
    // The digits are read one by one, so one date may mix both kinds.
    row("MM/dd/yy mixed digits", usBox, false, "\u0660\u0667/04/\u0662\u0666", july4);
    row("yyyy-MM-dd Arabic-Indic digits", isoBox, false, "\u0662\u0660\u0662\u0666-\u0660\u0667-\u0660\u0664",
        july4);
    row("MM/dd/yy Arabic-Indic six digits", usBox, false, "\u0660\u0667\u0660\u0664\u0662\u0666", july4);

    // No date: refused, never moved to another date.
    row("thirty-first of April", usBox, false, "04/31/26", QDate());
    // The counterpart of the leap day accepted above: 2024 has a 29 February, 2025 has none.
    row("not a leap year", usBox, false, "02/29/25", QDate());
    // Swapping the numbers would give 13 April, but a number that does not fit its place must not
    // be moved to another.
    row("thirteenth month", usBox, false, "13/04/26", QDate());
    row("day first in a month-first box", usBox, false, "25/07/2026", QDate());
    // Dots make 07 the day and 25 the month, so it is refused although the box is month first.
    row("month first with dots", usBox, false, "07.25.2026", QDate());
    row("month zero", isoBox, false, "2026-00-04", QDate());
    row("no year", usBox, false, "7/4", QDate());
    row("three-digit year", usBox, false, "7/4/026", QDate());
    // With a leading zero left out, the text does not say where one number ends and the next
    // begins. The same holds for seven digits.
    row("five digits", usBox, false, "70426", QDate());
    row("seven digits", usBox, false, "7042026", QDate());
    row("words", usBox, false, "tomorrow", QDate());
    row("two month names", usBox, false, "Jul Aug 2026", QDate());
    // Ju could begin June or July, so it must not be settled by a guess.
    row("month name too short", usBox, false, "4 Ju 2026", QDate());
    // 4 July 2026 is a Saturday. A weekday that contradicts the date makes the whole text
    // doubtful.
    row("weekday of another date", usBox, false, "Sun, Jul 4, 2026", QDate());
    row("stray character", usBox, false, "07/04/26!", QDate());
    row("empty", usBox, false, "", QDate());
    row("blanks", usBox, false, "   ", QDate());
}

void tst_TypedDateReader::readsTheDateTyped()
{
    QFETCH(QString, format);
    QFETCH(bool, dayFirst);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    // The date is fixed in 2026, so that the years typed with two digits do not depend on the day
    // the test is run.
    const TypedDateReader reader(
        format, dayFirst ? TypedDateReader::Order::DayFirst : TypedDateReader::Order::MonthFirst,
        QDate(2026, 12, 18));
    // Invalid QDates compare equal, so the rows that expect a refusal need no branch of their own.
    QCOMPARE(reader.read(typed), expected);
}

void tst_TypedDateReader::namesOfTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected"); // invalid: no date
    const QDate july4(2026, 7, 4);
    const auto row = [](const char *name, const char *locale, const char *typed, QDate expected) {
        QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromUtf8(typed) << expected;
    };
    // German puts a dot after the day; beside a month's name it must not be taken for the
    // separator of a date in numbers.
    row("de_DE month", "de_DE", "4. Juli 2026", july4);
    row("de_DE weekday and month", "de_DE", "Samstag, 4. Juli 2026", july4);
    row("de_DE a name English lacks", "de_DE", "4. M\u00e4rz 2026", QDate(2026, 3, 4));
    // The English names go on being read beside the locale's own.
    row("de_DE English still", "de_DE", "July 4, 2026", july4);
    // The abbreviation carries a dot of its own, which must not spoil the match.
    row("fr_FR abbreviated", "fr_FR", "4 juil. 2026", july4);
    row("fr_FR whole", "fr_FR", "samedi 4 juillet 2026", july4);
    row("ar_EG", "ar_EG", "\u0664 \u064a\u0648\u0644\u064a\u0648 \u0662\u0660\u0662\u0666", july4);
    // jui begins both juin and juillet, so it is refused, as Ju is in English.
    row("fr_FR June or July", "fr_FR", "4 jui 2026", QDate());
    // The weekday is checked in the locale's language too: Sonntag is Sunday, and the date is a
    // Saturday.
    row("de_DE weekday of another date", "de_DE", "Sonntag, 4. Juli 2026", QDate());
}

// A month or weekday may be named in the locale's language as well as in English.
void tst_TypedDateReader::namesOfTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    const TypedDateReader reader(QStringLiteral("MM/dd/yy"), TypedDateReader::Order::MonthFirst,
                                 QDate(2026, 12, 18), QLocale(locale));
    QCOMPARE(reader.read(typed), expected);
}

// A two-digit year lies within 80 years before and 19 after the current year.
void tst_TypedDateReader::twoDigitYears_data()
{
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<int>("twoDigits");
    QTest::addColumn<int>("expected");
    QTest::newRow("this year") << 2026 << 26 << 2026;
    QTest::newRow("19 ahead") << 2026 << 45 << 2045;
    // The hundred years around 2026 run from 1946 to 2045, so 45 and 46 lie at opposite ends of
    // them and every two digits have one year.
    QTest::newRow("20 ahead is last century") << 2026 << 46 << 1946;
    QTest::newRow("99") << 2026 << 99 << 1999;
    QTest::newRow("00") << 2026 << 0 << 2000;
    QTest::newRow("from 1990") << 1990 << 5 << 2005;
    // The years run from 2010 to 2109 here, so the result may lie in the next century: 00 is 2100,
    // not 2000.
    QTest::newRow("from 2090, 10 ahead") << 2090 << 0 << 2100;
}

void tst_TypedDateReader::twoDigitYears()
{
    QFETCH(int, currentYear);
    QFETCH(int, twoDigits);
    QFETCH(int, expected);
    QCOMPARE(TypedDateReader::FullYear(twoDigits, currentYear), expected);
}

QTEST_GUILESS_MAIN(tst_TypedDateReader)
#include "tst_typeddatereader.moc"
