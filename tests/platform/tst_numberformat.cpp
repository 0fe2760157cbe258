/*
 * Checks how numbers become text and text becomes numbers. Pictures such as "#.00" format a
 * double, one reader takes the number at the start of a text, stricter ones want the whole text to
 * be a number, and conversions to integers stop at the limits of their type. Tables of rows feed
 * the test functions, which compare results exactly. The default locale is shared state: it is set
 * once at the start, and the test that changes it has to put it back.
 */
#include "platform/NumberFormat.h"

#include <QLocale>
#include <QTest>

#include <limits>

class tst_NumberFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the other test functions. The picture tests pass no locale and
    // expect a decimal point and grouping commas, whatever the machine's own language is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void pictures_data();
    void pictures();
    void picturesFollowTheLocale();
    void val_data();
    void val();
    void saturated_data();
    void saturated();
    void cdbl_data();
    void cdbl();
    void plainNumber_data();
    void plainNumber();
    void screenFormOfAKeptNumber_data();
    void screenFormOfAKeptNumber();
};

void tst_NumberFormat::pictures_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, double value, const char *picture, const char *expected) {
        QTest::newRow(name) << value << QString::fromLatin1(picture) << QString::fromUtf8(expected);
    };
    // "#" drops what is not significant, "0" always writes its digit.
    row("no leading zero", 0.25, "#.00", ".25");
    row("zero under #.000", 0, "#.000", ".000");
    // Zero has no significant digit, so "#" alone leaves an empty text, not "0".
    row("zero under #", 0, "#", "");
    row("zero under ###,###", 0, "###,###", "");
    row("zero under 0", 0, "0", "0");
    row("padded 00", 7, "00", "07");
    row("padded 000", 7, "000", "007");
    row("wider than its picture", 123, "00", "123");
    row("#0.000 keeps one integer digit", 0.5, "#0.000", "0.500");
    row("0.000 of a whole number", 2, "0.000", "2.000");
    row("00.00", 3.14159, "00.00", "03.14");
    // Grouping by thousands.
    row("1,234", 1234, "###,###", "1,234");
    row("##,### of a small count", 12, "##,###", "12");
    // A comma in the picture only switches grouping on. Its place does not count: with four signs
    // after it the digits still go in threes.
    row("###,#### groups by three", 1234567, "###,####", "1,234,567");
    row("grouped with decimals", 1234.5, "#,###,###.000", "1,234.500");
    row("grouped below one", 0.5, "#,###,###.000", ".500");
    row("grouped negative", -1, "#,###,###.000", "-1.000");
    // A picture sets the least number of integer digits, not the most; further digits are written
    // and grouped, never cut.
    row("more digits than the picture", 123456789012.0, "###,###", "123,456,789,012");
    // Optional decimals drop trailing zeros.
    row("#.0## trims", 2.5, "#.0##", "2.5");
    row("#.0## keeps its zero", 2, "#.0##", "2.0");
    row("#.0## rounds at three", 1.23456, "#.0##", "1.235");
    row("0.### of a whole number", 2, "0.###", "2");
    row("0.### of a fraction", 0.1256, "0.###", "0.126");
    row("#.#0 writes both decimals", 1.5, "#.#0", "1.50");
    row("#.0 of 18.5", 18.5, "#.0", "18.5");
    row("#.0 of 12", 12, "#.0", "12.0");
    row("#.000000", 1.0 / 3.0, "#.000000", ".333333");
    // Percentages.
    row("#.0% of 0", 0, "#.0%", ".0%");
    row("#.0% of a half", 0.5, "#.0%", "50.0%");
    row("#.0% of one", 1, "#.0%", "100.0%");
    row("#.0#% trims", 0.125, "#.0#%", "12.5%");
    // The value is multiplied by 100 before it is rounded: 0.3333... becomes 33.333... and then
    // "33.33%".
    row("#.0#% of a third", 1.0 / 3.0, "#.0#%", "33.33%");
    // Signs.
    row("-###.00 negative", -12.345, "-###.00", "-12.35");
    // The minus in a picture is a place for a sign, not a fixed character, so a positive value
    // shows none.
    row("-###.00 positive", 12.345, "-###.00", "12.35");
    row("-##.000 below one", -0.5, "-##.000", "-.500");
    row("negative without a sign place", -1234, "###,###", "-1,234");
    // The sign depends on the rounded result: -0.001 becomes .00 at two decimals, and "-.00" would
    // be wrong.
    row("rounds to zero has no sign", -0.001, "#.00", ".00");
    // Rounding half away from zero at the picture's last decimal.
    row("half up", 2.5, "#", "3");
    row("half away below zero", -2.5, "#", "-3");
    // The nearest double to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. The expected 2.68 needs rounding on the decimal digits as they are written.
    row("half at two decimals", 2.675, "#.00", "2.68");
    row("half at three decimals", 1.0005, "0.000", "1.001");
    row("carry into a new digit", 9.995, "#.00", "10.00");
    // Grouping has to follow rounding: the carry turns six digits into seven, which need a second
    // comma.
    row("carry across a group", 999999.5, "###,###", "1,000,000");
    row("below half rounds down", 0.4, "#", "");
    row("below one rounds up", 0.6, "#", "1");
    row("tiny value", 1e-10, "#.000", ".000");
    row("large value", 1e20, "#", "100000000000000000000");
    row("not a number", qQNaN(), "#.000", "");
    row("infinity", qInf(), "#,###", "");
    // 1e307 is finite, but times 100 it exceeds the largest double. The result is treated like
    // infinity and gives an empty text.
    row("infinite once made a percentage", 1e307, "#%", "");
    row("largest value as a percentage", std::numeric_limits<double>::max(), "#.0%", "");
    // The 17 digits that identify the double are followed by 292 zeros, 309 digits in all, not by
    // the digits of its exact binary value. The pointer from constData() stays valid because the
    // temporary array lives until the call to row has returned.
    row("largest value", std::numeric_limits<double>::max(), "0", QByteArray("17976931348623157").append(292, '0').constData());
}

void tst_NumberFormat::pictures()
{
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, picture), expected);
}

void tst_NumberFormat::picturesFollowTheLocale()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // The comma and point in a picture are marks with a fixed meaning; the locale decides which
    // characters are written for them.
    QCOMPARE(Format(1234.5, u"#,###,###.000", german), QStringLiteral("1.234,500"));
    QCOMPARE(Format(0.25, u"#.00", german), QStringLiteral(",25"));
    QCOMPARE(Format(1234.5, u"0.000", QLocale::c()), QStringLiteral("1234.500"));
}

// The longest number at the start counts and the rest is ignored, so no text is an error: without
// a number the result is 0.
void tst_NumberFormat::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    auto row = [](const char *name, const char *text, double expected) {
        QTest::newRow(name) << QString::fromLatin1(text) << expected;
    };
    row("integer", "42", 42);
    row("trailing letters", "12abc", 12);
    row("letters only", "abc", 0);
    row("empty", "", 0);
    row("leading blanks", "   7.5", 7.5);
    row("leading tab", "\t3", 3);
    row("negative", "-3.25", -3.25);
    row("plus sign", "+4", 4);
    row("decimal only", ".5", 0.5);
    row("second point stops", "1.2.3", 1.2);
    // A comma is no grouping sign here, so "1,234" gives 1. CDbl, by contrast, reads "1,234.5" in
    // full under en_US.
    row("comma stops", "1,234", 1);
    row("exponent", "1.5e3", 1500);
    row("negative exponent", "25E-1x", 2.5);
    // An exponent counts only when digits follow it; otherwise the number ends before the letter.
    row("exponent without digits", "3e", 3);
    row("sign alone", "-", 0);
    row("blank inside stops", "1 2", 1);
    row("hexadecimal", "&hFF", 255);
    row("hexadecimal upper", "&H1a", 26);
    row("hexadecimal without digits", "&hz", 0);
    row("bonus suffix", "07 BB:12", 7);
}

void tst_NumberFormat::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
}

// A plain cast of a double outside the integer's range is undefined in C++, so the conversions
// must stop at the limits. Within them the fraction is dropped towards zero: -7.9 gives -7.
void tst_NumberFormat::saturated_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<qint64>("expected64");

    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr qint64 max64 = std::numeric_limits<qint64>::max();
    constexpr qint64 min64 = std::numeric_limits<qint64>::min();
    QTest::newRow("fraction dropped") << 7.9 << 7 << qint64(7);
    QTest::newRow("negative fraction dropped") << -7.9 << -7 << qint64(-7);
    QTest::newRow("largest int") << 2147483647.0 << intMax << qint64(intMax);
    QTest::newRow("just below the int limit") << 2147483647.75 << intMax << qint64(intMax);
    // One past the largest int: the 32-bit result stops at the limit while the 64-bit one is still
    // exact.
    QTest::newRow("int limit") << 2147483648.0 << intMax << qint64(2147483648LL);
    QTest::newRow("smallest int") << -2147483648.0 << intMin << qint64(intMin);
    QTest::newRow("below the smallest int") << -2147483649.0 << intMin << qint64(-2147483649LL);
    // The largest qint64 is 2^63 - 1, which a double cannot hold; converted, it becomes 2^63. A
    // check with "greater than" against that would let this value through to the cast. The lower
    // limit, -2^63, is exact.
    QTest::newRow("2^63") << 9223372036854775808.0 << intMax << max64;
    QTest::newRow("-2^63") << -9223372036854775808.0 << intMin << min64;
    QTest::newRow("1e300") << 1e300 << intMax << max64;
    QTest::newRow("infinity") << qInf() << intMax << max64;
    QTest::newRow("minus infinity") << -qInf() << intMin << min64;
    QTest::newRow("not a number") << qQNaN() << 0 << qint64(0);
}

void tst_NumberFormat::saturated()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QFETCH(qint64, expected64);
    QCOMPARE(SaturatedInt(value), expected);
    QCOMPARE(SaturatedInt64(value), expected64);
}

void tst_NumberFormat::cdbl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("ok");

    QTest::newRow("point") << QStringLiteral("190.5") << QStringLiteral("en_US") << 190.5 << true;
    QTest::newRow("grouped") << QStringLiteral("1,234.5") << QStringLiteral("en_US") << 1234.5 << true;
    QTest::newRow("blanks around") << QStringLiteral("  3.25 ") << QStringLiteral("en_US") << 3.25 << true;
    QTest::newRow("decimal comma") << QStringLiteral("190,5") << QStringLiteral("de_DE") << 190.5 << true;
    // The whole text must be a number. Val would give 12 here, while CDbl reports failure and
    // returns 0.
    QTest::newRow("trailing letters") << QStringLiteral("12abc") << QStringLiteral("en_US") << 0.0 << false;
    QTest::newRow("empty") << QString() << QStringLiteral("en_US") << 0.0 << false;
    QTest::newRow("infinity is no number read")
        << QStringLiteral("inf") << QStringLiteral("en_US") << 0.0 << false;
    QTest::newRow("beyond a double") << QStringLiteral("1e999") << QStringLiteral("de_DE") << 0.0 << false;
}

void tst_NumberFormat::plainNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");

    const QString zeros(2000, u'0');
    QTest::newRow("point") << QStringLiteral(" -0.100 ") << std::optional(-0.1);
    QTest::newRow("exponent") << QStringLiteral("1.5e3") << std::optional(1500.0);
    // 2000 leading zeros do not change the value, and the length alone is no reason to refuse a
    // text.
    QTest::newRow("long") << zeros + QStringLiteral("1.125") << std::optional(1.125);
    QTest::newRow("decimal comma") << QStringLiteral("0,5") << std::optional<double>();
    QTest::newRow("thousands group") << QStringLiteral("1,500") << std::optional<double>();
    QTest::newRow("long with a group") << QStringLiteral("1,500") + zeros << std::optional<double>();
    // These are Arabic digits and an Arabic decimal sign for 1.5. They are refused even when ar_EG
    // is the default locale.
    QTest::newRow("user's digits") << QStringLiteral("\u0661\u066B\u0665") << std::optional<double>();
    QTest::newRow("infinity") << QStringLiteral("inf") << std::optional<double>();
    QTest::newRow("letters") << QStringLiteral("12abc") << std::optional<double>();
}

void tst_NumberFormat::plainNumber()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    // The same under every language the user may have.
    const QLocale before;
    for (const char *language : {"de_DE", "fr_FR", "ar_EG", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        QCOMPARE(PlainNumber(text), expected);
    }
    // The default locale belongs to the whole process, so the test functions that run later would
    // otherwise format in the last language of the loop.
    QLocale::setDefault(before);
}

void tst_NumberFormat::cdbl()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(double, expected);
    QFETCH(bool, ok);
    // Starting from the opposite of the expected flag shows that CDbl writes it on success and on
    // failure alike.
    bool read = !ok;
    QCOMPARE(CDbl(text, &read, QLocale(locale)), expected);
    QCOMPARE(read, ok);
}

// Each row is checked in both directions, so the way a number is written must survive too: the
// last zero of "-12.50" and the missing integer part of ".945" come back unchanged.
void tst_NumberFormat::screenFormOfAKeptNumber_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("shown");

    QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("-12.50")
                            << QStringLiteral("-12,50");
    QTest::newRow("German, no integer part")
        << QStringLiteral("de_DE") << QStringLiteral(".945") << QStringLiteral(",945");
    QTest::newRow("French") << QStringLiteral("fr_FR") << QStringLiteral("1.125") << QStringLiteral("1,125");
    QTest::newRow("Arabic") << QStringLiteral("ar_EG") << QStringLiteral("1.125")
                            << QStringLiteral("\u0661\u066B\u0661\u0662\u0665");
    // The leading zeros stay, which converting to a double and back would lose.
    QTest::newRow("English") << QStringLiteral("en_US") << QStringLiteral("007.5") << QStringLiteral("007.5");
    // Texts that are no plain number are shown and kept as they stand.
    QTest::newRow("German, no number")
        << QStringLiteral("de_DE") << QStringLiteral("x1") << QStringLiteral("x1");
    QTest::newRow("German, empty") << QStringLiteral("de_DE") << QString() << QString();
}

void tst_NumberFormat::screenFormOfAKeptNumber()
{
    QFETCH(QString, language);
    QFETCH(QString, plain);
    QFETCH(QString, shown);
    const QLocale locale(language);
    QCOMPARE(UserNumberText(plain, locale), shown);
    QCOMPARE(PlainFromUserText(shown, locale), plain);
    // A number typed with the user's thousands groups is kept in its shortest plain form.
    QCOMPARE(PlainFromUserText(locale.toString(1234.5, 'f', 1), locale), QStringLiteral("1234.5"));
    // The sign comes from the locale as well and must be turned into a plain "-". This check and
    // those around it depend only on the locale, not on the row's texts.
    QCOMPARE(PlainFromUserText(locale.negativeSign() + UserNumberText(QStringLiteral("2.5"), locale), locale),
             QStringLiteral("-2.5"));
    // Plain numbers of other shapes come back as the same number.
    for (const QString &other :
         {QStringLiteral("1.500e3"), QStringLiteral(" +2.5 "), QStringLiteral("-1e-7")})
        QCOMPARE(PlainNumber(PlainFromUserText(UserNumberText(other, locale), locale)), PlainNumber(other));
}

QTEST_GUILESS_MAIN(tst_NumberFormat)
#include "tst_numberformat.moc"
