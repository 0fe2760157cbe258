/*
 * Checks how lengths are converted between inches and millimetres, read from text and shown again.
 * Text conversions parse, convert and round to three decimals for inches or two for millimetres,
 * so a round trip through text can lose a little. Conversions between doubles keep the full value
 * and round only when it is formatted. Text that is not a number counts as zero.
 */
#include "playslips/SlipUnits.h"

#include <QLocale>
#include <QTest>

using namespace SlipUnits;

class tst_SlipUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The default locale is shared by the whole process. Fixing it keeps a machine set to a
    // decimal comma from changing results that depend on it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void conversions_data();
    void conversions();
    void readsTheLocaleForm_data();
    void readsTheLocaleForm();
    void exactValuesDoNotDrift();
};

void tst_SlipUnits::conversions_data()
{
    QTest::addColumn<bool>("toInches");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1 in is 25.40 mm") << false << "1" << "25.40";
    QTest::newRow("1.000 in back to 25.40 mm") << false << "1.000" << "25.40";
    QTest::newRow("25.40 mm is 1.000 in") << true << "25.40" << "1.000";
    QTest::newRow("10 mm is .394 in") << true << "10" << "0.394";
    // 10 mm is 0.3937 in and shows as 0.394; converting that text back gives 0.394 × 25.4 =
    // 10.0076, so 10.01 and not 10.00 is the right answer here.
    QTest::newRow(".394 in is 10.01 mm") << false << ".394" << "10.01";
    QTest::newRow("-10 mm is -.394 in") << true << "-10" << "-0.394";
    QTest::newRow("-3.5 in is -88.90 mm") << false << "-3.5" << "-88.90";
    QTest::newRow("100 in keeps every integer digit") << false << "100" << "2540.00";
    QTest::newRow("empty to mm") << false << "" << "0.00";
    QTest::newRow("not a number to inches") << true << "abc" << "0.000";
}

void tst_SlipUnits::conversions()
{
    QFETCH(bool, toInches);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(toInches ? MMtoInches(text) : InchesToMM(text), expected);
}

void tst_SlipUnits::readsTheLocaleForm_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("decimal comma") << german << "190,50" << 190.5 << "190,50";
    QTest::newRow("decimal point") << QLocale::c() << "190.50" << 190.5 << "190.50";
    QTest::newRow("half a millimetre") << QLocale::c() << "0.5" << 0.5 << "0.50";
    QTest::newRow("blank") << german << "" << 0.0 << "0,00";
    // A leading number is not enough: the whole text has to parse, so 1x reads as 0 and not as 1.
    QTest::newRow("not a number") << german << "1x" << 0.0 << "0,00";
}

void tst_SlipUnits::readsTheLocaleForm()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(ReadLength(text, locale), value);
    QCOMPARE(FormatLength(ReadLength(text, locale), SlipUnit::Millimeters, locale), shown);
}

void tst_SlipUnits::exactValuesDoNotDrift()
{
    // The shown text of 10 mm goes .394 → 10.01, the stored value comes back whole.
    double value = 10;
    // Twenty round trips would make any rounding inside ConvertLength add up until it showed in
    // the two decimals compared below.
    for (int i = 0; i < 20; ++i)
        value = ConvertLength(ConvertLength(value, SlipUnit::Millimeters, SlipUnit::Inches), SlipUnit::Inches,
                              SlipUnit::Millimeters);
    QCOMPARE(FormatLength(value, SlipUnit::Millimeters), QStringLiteral("10.00"));
    QCOMPARE(FormatLength(ConvertLength(1.25, SlipUnit::Inches, SlipUnit::Inches), SlipUnit::Inches),
             QStringLiteral("1.250"));
    QCOMPARE(UOMFormat(SlipUnit::Inches), QStringLiteral("-#0.000"));
    QCOMPARE(UnitLabel(SlipUnit::Millimeters), QStringLiteral("mm"));
}

QTEST_GUILESS_MAIN(tst_SlipUnits)
#include "tst_slipunits.moc"
