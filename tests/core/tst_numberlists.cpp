/*
 * Checks helper functions that compute on dash-separated number lists, filter text, supply
 * separators and scale page margins. Data functions fill a table whose rows the test of the same
 * name fetches one at a time, so a new case is usually a new row. Several tests also read Modul, a
 * global that the called functions overwrite, so such a check must directly follow the call it
 * belongs to.
 */
#include "core/GlobalModule.h"
#include "core/NumberLists.h"

#include <QTest>

using namespace GlobalModule;

class tst_NumberLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statistics_data();
    void statistics();
    void deviationIsInSinglePrecision();
    void filters();
    void separators_data();
    void separators();
    void separatorLabels();
    void pageMargin_data();
    void pageMargin();
    void everyNumberSetIsValid();
};

void tst_NumberLists::statistics_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("sum");
    QTest::addColumn<float>("average");
    QTest::addColumn<double>("deviation");

    QTest::newRow("1-2-3") << QStringLiteral("1-2-3") << 6 << 2.0f << 1.0;
    QTest::newRow("sample, not population")
        << QStringLiteral("2-4-4-4-5-5-7-9") << 40 << 5.0f << std::sqrt(32.0 / 7);
    QTest::newRow("mean as a single") << QStringLiteral("1-2-4") << 7 << float(7.0 / 3) << 1.5275;
    QTest::newRow("padded fields") << QStringLiteral("03-17-22-41") << 83 << 20.75f << 15.71358;
    // The x still counts as a field: 12 / 3 = 4, and the squares 0, 16 and 16 over n - 1 = 2 give
    // a variance of 16.
    QTest::newRow("non-number counts as 0") << QStringLiteral("4-x-8") << 12 << 4.0f << 4.0;
    // One number has no deviation: 0, not the NaN of dividing by n - 1 = 0.
    QTest::newRow("one number") << QStringLiteral("17") << 17 << 17.0f << 0.0;
    QTest::newRow("empty text") << QString() << 0 << 0.0f << 0.0;
}

void tst_NumberLists::statistics()
{
    QFETCH(QString, numbers);
    QFETCH(int, sum);
    QFETCH(float, average);
    QFETCH(double, deviation);
    QCOMPARE(CalcSum(numbers), sum);
    QCOMPARE(CalcAverage(numbers), average);
    const double sd = CalcSD(numbers);
    // The table holds rounded roots, such as 1.5275 for 1.527525, so the tolerance has to cover
    // half a unit in their fourth decimal.
    QVERIFY2(qAbs(sd - deviation) < 5e-5, qPrintable(QString::number(sd, 'g', 10)));
}

void tst_NumberLists::deviationIsInSinglePrecision()
{
    // With the mean and every step rounded to single precision, 1-2-4 leaves a variance of
    // float(2.3333335), whose root differs from the exact sqrt(7/3) in the eighth digit.
    const float mean = float(7.0 / 3);
    float sum = 0;
    for (double x : {1.0, 2.0, 4.0}) {
        const float d = float(x - double(mean));
        sum += float(double(d) * double(d));
    }
    QCOMPARE(CalcSD(QStringLiteral("1-2-4")), std::sqrt(double(float(double(sum) / 2))));
    // Guards the expected value above: an implementation in plain doubles would give the exact
    // root and fail here.
    QVERIFY(CalcSD(QStringLiteral("1-2-4")) != std::sqrt(7.0 / 3));
}

void tst_NumberLists::filters()
{
    QCOMPARE(StripControl(QStringLiteral("one\r\ntwo\tthree\n")), QStringLiteral("onetwo\tthree"));
    QCOMPARE(Modul.get(), QStringLiteral("141"));
    // Tab, CR, LF and the character above 0x7f go, while 0x7f and the space stay. The expected
    // text is split after \x7f because b and c would otherwise be read as further hex digits of
    // the escape.
    QCOMPARE(Zap(QStringLiteral("a~\x7f\tb\r\nc") + QChar(0xe9) + QStringLiteral(" d")),
             QStringLiteral("a~\x7f") + QStringLiteral("bc d"));
    QCOMPARE(Modul.get(), QStringLiteral("214"));
}

void tst_NumberLists::separators_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("separator");
    QTest::newRow("space") << 0 << QStringLiteral(" ");
    QTest::newRow("tab") << 1 << QStringLiteral("\t");
    QTest::newRow("backslash") << 3 << QStringLiteral("\\");
    QTest::newRow("comma") << 5 << QStringLiteral(",");
    QTest::newRow("pipe") << 14 << QStringLiteral("|");
    QTest::newRow("apostrophe") << 15 << QStringLiteral("'");
    QTest::newRow("nothing") << 16 << QString();
    QTest::newRow("past the menu") << 17 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_NumberLists::separators()
{
    QFETCH(int, index);
    QFETCH(QString, separator);
    // Cleared so that the code found below must come from this call and not from an earlier row.
    Modul = QString();
    QCOMPARE(GetSeparator(index), separator);
    QCOMPARE(Modul.get(), QStringLiteral("3B8"));
}

void tst_NumberLists::separatorLabels()
{
    const QStringList all = SeparatorLabels();
    // Seventeen labels run from index 0 to 16, and the last stands for the empty separator.
    QCOMPARE(all.size(), 17);
    QCOMPARE(all.first(), QStringLiteral("[space]"));
    QCOMPARE(all[3], QStringLiteral("\\ [backslash]"));
    QCOMPARE(all[10], QStringLiteral("@ [asperand]"));
    QCOMPARE(all.last(), QStringLiteral("[nothing]"));
    QCOMPARE(SeparatorLabels(12).last(), QStringLiteral("! [bang]"));
    // Each label names its separator: a one-character separator begins its label.
    for (int i = 2; i < 16; ++i)
        QVERIFY2(all[i].startsWith(GetSeparator(i) + u' '), qPrintable(all[i]));
}

void tst_NumberLists::pageMargin_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("expected");
    // 50 * 300 / 72 is 208.33; with the sign turned, -208 rather than -209 shows that the fraction
    // is cut and not floored.
    QTest::newRow("scaled down, fraction dropped") << 50 << 300 << 72 << 208;
    QTest::newRow("negative toward zero") << -50 << 300 << 72 << -208;
    QTest::newRow("exact") << 72 << 600 << 72 << 600;
    QTest::newRow("zero divisor") << 50 << 300 << 0 << 0;
}

void tst_NumberLists::pageMargin()
{
    QFETCH(int, value);
    QFETCH(int, multiplier);
    QFETCH(int, divisor);
    QFETCH(int, expected);
    QCOMPARE(PageMargin(value, multiplier, divisor), expected);
}

void tst_NumberLists::everyNumberSetIsValid()
{
    // Neither a third argument of 0 nor a number repeated three times is refused.
    QVERIFY(ValidateNumbers(QStringLiteral("05-03-41"), QStringLiteral("PB"), 0));
    QVERIFY(ValidateNumbers(QStringLiteral("7-7-7"), QStringLiteral("P3"), 3));
    QCOMPARE(Modul.get(), QStringLiteral("255"));
}

QTEST_GUILESS_MAIN(tst_NumberLists)
#include "tst_numberlists.moc"
