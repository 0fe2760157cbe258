/*
 * Checks arithmetic on lengths that come in and go out as text: the distance between two numbers,
 * fractions turned into decimals, and conversion between inches, millimeters, points and picas.
 * The tables pair an input with the exact string expected back, which pins the rounding to three
 * decimals as well as the value. Unusable input follows two rules: a plain number that cannot be
 * read counts as 0, while text that is not a usable fraction gives an empty optional. The last
 * test passes a German locale to the same functions, where the others use the default set at the
 * start.
 */
#include "playslips/MeasuringTools.h"

#include <QLocale>
#include <QTest>

using namespace MeasuringTools;
using namespace Qt::StringLiterals;

class tst_MeasuringTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tables are written with decimal points, so the results must not depend on the locale of
    // the machine running them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void delta_data();
    void delta();
    void fractions_data();
    void fractions();
    void refusedFractions_data();
    void refusedFractions();
    void units_data();
    void units();
    void unknownUnitConvertsToZero();
    void decimalCommaLocale();
};

void tst_MeasuringTools::delta_data()
{
    // Column names and types have to match the QFETCH lines in delta(), and a row fills them in
    // this order. Qt Test stores the plain literals as QString.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("delta");

    QTest::newRow("smaller first") << "2.5"
                                   << "4.125"
                                   << "1.625";
    // Swapping the two sides gives the same text, so the result is a distance without a sign:
    // |4.125 - 2.5| = 1.625.
    QTest::newRow("larger first") << "4.125"
                                  << "2.5"
                                  << "1.625";
    QTest::newRow("whole and decimal") << "10"
                                       << "3.25"
                                       << "6.750";
    QTest::newRow("equal: no zero before the point") << "3"
                                                     << "3"
                                                     << "0.000";
    QTest::newRow("below one") << ".875"
                               << ".5"
                               << "0.375";
    // The signs count before the subtraction: 2 - (-1.5) = 3.5, where dropping them first would
    // give 0.5.
    QTest::newRow("either side negative") << "-1.5"
                                          << "2"
                                          << "3.500";
    // No group separator is written, though QLocale would by default put a comma after the 1 for
    // the United States.
    QTest::newRow("every integer digit shown") << "1234.5"
                                               << "0"
                                               << "1234.500";
    QTest::newRow("rounded to three decimals") << "1"
                                               << "9.3333"
                                               << "8.333";
    // An empty or unreadable side counts as 0 instead of failing, so the result is the other
    // side's distance from zero.
    QTest::newRow("empty reads as 0") << ""
                                      << "7"
                                      << "7.000";
    QTest::newRow("not a number reads as 0") << "abc"
                                             << "1.5"
                                             << "1.500";
}

void tst_MeasuringTools::delta()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, delta);
    QCOMPARE(Delta(first, second), delta);
}

void tst_MeasuringTools::fractions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");

    QTest::newRow("proper fraction") << "7/8"
                                     << "0.875";
    // The dash joins the two parts and is not a minus: 8 + 1/3 = 8.333, not 7.667.
    QTest::newRow("whole joined by a dash") << "8-1/3"
                                            << "8.333";
    QTest::newRow("whole joined by a blank") << "4 3/4"
                                             << "4.750";
    // A leading minus covers the whole mixed number: -(4 + 3/4) = -4.75. Adding the fraction to -4
    // would give -3.25.
    QTest::newRow("negative mixed number") << "-4 3/4"
                                           << "-4.750";
    // Only the first dash is a sign; the second one joins, so this is -(8 + 1/3).
    QTest::newRow("negative dash form") << "-8-1/3"
                                        << "-8.333";
    QTest::newRow("negative fraction") << "-3/4"
                                       << "-0.750";
    QTest::newRow("improper fraction") << "10/4"
                                       << "2.500";
    QTest::newRow("rounded up") << "2/3"
                                << "0.667";
    QTest::newRow("blanks around") << "  1 1/2  "
                                   << "1.500";
    QTest::newRow("blanks inside the fraction") << "4 3 / 4"
                                                << "4.750";
    // Zero is a proper result here and has to stay distinct from the empty optional that refused
    // texts give.
    QTest::newRow("zero numerator") << "0/5"
                                    << "0.000";
    // 2.5 is cut to 2 before the division: 2/4 = 0.5, not 0.625.
    QTest::newRow("decimals in a part are dropped") << "2.5/4"
                                                    << "0.500";
    // Splitting at the dash leaves "1 2" as the whole part. That is no number and counts as 0, so
    // only 1/2 remains.
    QTest::newRow("the dash is looked for before the blank") << "1 2-1/2"
                                                             << "0.500";
    // The whole part stops at 2147483647 instead of wrapping, and the half is still added
    // afterwards, so the sum cannot be held in a 32-bit integer.
    QTest::newRow("whole part beyond 32 bits is held there") << "99999999999 1/2"
                                                             << "2147483647.500";
    // 1 / 2147483647 is about 4.7e-10, which three decimals show as zero.
    QTest::newRow("denominator beyond 32 bits is held there") << "1/99999999999"
                                                              << "0.000";
}

void tst_MeasuringTools::fractions()
{
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    // Comparing whole optionals makes a refused text fail the row instead of reading a value that
    // is not there.
    QCOMPARE(FractionToDecimal(text), std::optional<QString>(decimal));
}

void tst_MeasuringTools::refusedFractions_data()
{
    QTest::addColumn<QString>("text");

    // Without a slash nothing is converted, even when the text is a good number. An empty result
    // therefore does not mean that the text is unreadable.
    QTest::newRow("whole number") << "5";
    QTest::newRow("decimal number") << "0.875";
    QTest::newRow("zero denominator") << "3/0";
    QTest::newRow("negative denominator") << "3/-4";
    // Decimals in a part are dropped, so 0.5 becomes 0 and the text is refused like 3/0.
    QTest::newRow("denominator below one") << "1/0.5";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("slash only") << "/";
    QTest::newRow("mixed number without a fraction") << "4 3";
    QTest::newRow("letters") << "a/b";
}

void tst_MeasuringTools::refusedFractions()
{
    QFETCH(QString, text);
    // The number and its text form have to refuse the same input, so both functions are checked on
    // each row.
    QCOMPARE(FractionValue(text), std::nullopt);
    QCOMPARE(FractionToDecimal(text), std::nullopt);
}

void tst_MeasuringTools::units_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("result");

    QTest::newRow("inches to millimeters") << "1"
                                           << "Inches"
                                           << "Millimeters"
                                           << "25.400";
    QTest::newRow("millimeters to inches") << "10"
                                           << "Millimeters"
                                           << "Inches"
                                           << "0.394";
    // 12 * 0.0833333333 = 0.9999999996, which rounds to 1.000; cutting it off after three decimals
    // would give 0.999.
    QTest::newRow("points to picas, rounded to one") << "12"
                                                     << "Points"
                                                     << "Picas"
                                                     << "1.000";
    QTest::newRow("points to inches") << "72"
                                      << "Points"
                                      << "Inches"
                                      << "1.000";
    // A pica is a sixth of an inch: 25.4 / 6 = 4.2333.
    QTest::newRow("picas to millimeters") << "1"
                                          << "Picas"
                                          << "Millimeters"
                                          << "4.233";
    QTest::newRow("negative picas to inches") << "-2"
                                              << "Picas"
                                              << "Inches"
                                              << "-0.333";
    QTest::newRow("same unit") << "3"
                               << "Inches"
                               << "Inches"
                               << "3.000";
    QTest::newRow("inches to picas") << "1.5"
                                     << "Inches"
                                     << "Picas"
                                     << "9.000";
    QTest::newRow("inches to points") << ".25"
                                      << "Inches"
                                      << "Points"
                                      << "18.000";
    QTest::newRow("picas to points") << "2"
                                     << "Picas"
                                     << "Points"
                                     << "24.000";
    QTest::newRow("points to millimeters") << "10"
                                           << "Points"
                                           << "Millimeters"
                                           << "3.528";
    // 25.4 millimeters make one inch, so this row and the next show how many picas and points an
    // inch has: 6 and 72.
    QTest::newRow("millimeters to picas") << "25.4"
                                          << "Millimeters"
                                          << "Picas"
                                          << "6.000";
    QTest::newRow("millimeters to points") << "25.4"
                                           << "Millimeters"
                                           << "Points"
                                           << "72.000";
    QTest::newRow("empty converts 0") << ""
                                      << "Inches"
                                      << "Millimeters"
                                      << "0.000";
}

void tst_MeasuringTools::units()
{
    QFETCH(QString, value);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, result);
    QCOMPARE(ConvertUnit(value, from, to), result);
}

// The factors are the rounded decimals, not exact ratios; a unit that is not in the list
// gives 0, whichever side it is on.
void tst_MeasuringTools::unknownUnitConvertsToZero()
{
    // QCOMPARE allows doubles a relative difference of about 1e-12. The exact 1/12 is about 4e-10
    // away, so putting a ratio in place of the decimal would fail here.
    QCOMPARE(UnitFactor(u"Points"_s, u"Picas"_s), 0.0833333333);
    QCOMPARE(UnitFactor(u"Inches"_s, u""_s), 0.0);
    QCOMPARE(UnitFactor(u"Feet"_s, u"Inches"_s), 0.0);
    // The text looks the same as a converted zero, so it does not tell a caller that the unit was
    // unknown.
    QCOMPARE(ConvertUnit(u"5"_s, u"Inches"_s, u""_s), u"0.000"_s);
}

// Fields are read and written the way the wizard's length fields are, so results paste into it.
void tst_MeasuringTools::decimalCommaLocale()
{
    // Handed to each call, so the default locale stays unchanged for other tests.
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(Delta(u"4,125"_s, u"2,5"_s, german), u"1,625"_s);
    QCOMPARE(FractionToDecimal(u"7/8"_s, german), std::optional<QString>(u"0,875"_s));
    // The comma is the decimal sign here and the whole part is cut as before: 2,5 becomes 2, and 2
    // + 1/2 gives 2,500.
    QCOMPARE(FractionToDecimal(u"2,5 1/2"_s, german), std::optional<QString>(u"2,500"_s));
    QCOMPARE(ConvertUnit(u"1,5"_s, u"Inches"_s, u"Millimeters"_s, german), u"38,100"_s);
}

// No window or font is needed, so a core application object is enough.
QTEST_GUILESS_MAIN(tst_MeasuringTools)
#include "tst_measuringtools.moc"
