/*
 * Checks the functions that turn a wheel's file name into display texts, build such a name from
 * five numbers and parse it back. A name is five dash-separated numbers and an extension; in
 * 6-10-20-3-6.dat the second is v, the third the ticket count and the fourth t. The text functions
 * take loose input and leave gaps for what they can't find, whereas IsWheelName turns down near
 * misses.
 */
#include "core/WheelNames.h"

#include <QTest>

using namespace GlobalModule;

class TestWheelNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("rowDesc");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("info");
        // The formula reads C(v,k,t) = tickets, so 10, 6 and 3 give C(10,6,3) = 20.
        QTest::newRow("worked example") << "6-10-20-3-6.dat"
                                        << "20 wheeled suggestions (3 numbers match if 6/10 numbers drawn)"
                                        << "20 wheeled suggestions (3 numbers match if 6/10 numbers drawn)"
                                        << "C(10,6,3) = 20"
                                        << "v=10, k=6, t=3";
        QTest::newRow("one ticket") << "6-6-1-6-6.dat"
                                    << "1 wheeled suggestion (6 numbers match if 6/6 numbers drawn)"
                                    << "1 wheeled suggestion (6 numbers match if 6/6 numbers drawn)"
                                    << "C(6,6,6) = 1"
                                    << "v=6, k=6, t=6";
        // Singular or plural follows the value, not the text: 01 counts as one. WHEEL_GenDesc
        // still copies the digits as written, while the row description and the formula print the
        // parsed number, 1.
        QTest::newRow("leading zero reads as one")
            << "6-6-01-6-6.dat"
            << "01 wheeled suggestion (6 numbers match if 6/6 numbers drawn)"
            << "1 wheeled suggestion (6 numbers match if 6/6 numbers drawn)"
            << "C(6,6,6) = 1"
            << "v=6, k=6, t=6";
        // Only the row description and the formula put in thousands separators; WHEEL_GenDesc
        // repeats the digits of the name.
        QTest::newRow("b = 1234 grouped only in the row")
            << "6-30-1234-3-6.dat"
            << "1234 wheeled suggestions (3 numbers match if 6/30 numbers drawn)"
            << "1,234 wheeled suggestions (3 numbers match if 6/30 numbers drawn)"
            << "C(30,6,3) = 1,234"
            << "v=30, k=6, t=3";
        QTest::newRow("b = 123456") << "6-49-123456-4-6.dat"
                                    << "123456 wheeled suggestions (4 numbers match if 6/49 numbers drawn)"
                                    << "123,456 wheeled suggestions (4 numbers match if 6/49 numbers drawn)"
                                    << "C(49,6,4) = 123,456"
                                    << "v=49, k=6, t=4";
    }

    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, desc);
        QFETCH(QString, rowDesc);
        QFETCH(QString, formula);
        QFETCH(QString, info);
        QCOMPARE(WHEEL_GenDesc(name), desc);
        QCOMPARE(WheelRowDescription(name), rowDesc);
        QCOMPARE(WHEEL_CalcFormula(name), formula);
        QCOMPARE(WHEEL_GetInfo(name), info);
        // Without the extension and in capitals the description and formula stay the same.
        const QString bare = name.chopped(4);
        // Chopping four characters removes ".dat". The rest is digits and dashes, so it is the
        // capital extension that this line puts to the test.
        QCOMPARE(WHEEL_GenDesc(bare.toUpper() + QStringLiteral(".DAT")), desc);
        QCOMPARE(WHEEL_GenDesc(bare), desc);
        QCOMPARE(WHEEL_CalcFormula(bare), formula);
    }

    void buildsAndReadsBack()
    {
        QCOMPARE(WHEELS_GenFilename(6, 10, 20, 3, 6), QStringLiteral("6-10-20-3-6.dat"));
        const WheelParameters p{6, 10, 20, 3, 6};
        // Comparing whole optionals makes a failed parse show up as a mismatch instead of reading
        // a value that isn't there.
        QCOMPARE(ParseWheelName(WHEELS_GenFilename(p)), std::optional<WheelParameters>(p));
        QCOMPARE(ParseWheelName(QStringLiteral("6-10-20-3-6.DAT")), std::optional<WheelParameters>(p));
        // With false as the second argument a name without its extension is accepted; IsWheelName
        // refuses the same text in strictForm.
        QCOMPARE(ParseWheelName(QStringLiteral("6-10-20-3-6"), false), std::optional<WheelParameters>(p));
    }

    void strictForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no extension") << "6-10-20-3-6";
        QTest::newRow("four fields") << "6-10-20-3.dat";
        QTest::newRow("six fields") << "6-10-20-3-6-1.dat";
        QTest::newRow("parent folder") << "../6-10-20-3-6.dat";
        QTest::newRow("slash in a field") << "6-10/..-20-3-6.dat";
        // The doubled dash could be read as minus ten or as an empty field; neither reading is
        // accepted.
        QTest::newRow("sign") << "6--10-20-3-6.dat";
        QTest::newRow("blank") << "6-10-20-3-6 .dat";
        QTest::newRow("other extension") << "6-10-20-3-6.txt";
        QTest::newRow("trailing text") << "6-10-20-3-6.dat.bak";
        // 2000000000 would still fit a 32-bit int, so the limit on digits is tighter than the
        // range of the type.
        QTest::newRow("too many digits") << "6-10-2000000000-3-6.dat";
        QTest::newRow("letters") << "wheel.dat";
        QTest::newRow("empty") << "";
    }

    void strictForm()
    {
        QFETCH(QString, name);
        QVERIFY(!IsWheelName(name));
    }

    void malformedNamesGiveEmptyParts()
    {
        // A name without usable fields gives the fixed wording with gaps, in the plural, and not
        // an empty string.
        QCOMPARE(WHEEL_GenDesc(QStringLiteral("wheel.txt")),
                 QStringLiteral(" wheeled suggestions ( numbers match if / numbers drawn)"));
        // Without a dash the whole text is the first field, which shows that k is taken from
        // there; v and t stay empty.
        QCOMPARE(WHEEL_GetInfo(QStringLiteral("ab")), QStringLiteral("v=, k=ab, t="));
    }
};

QTEST_GUILESS_MAIN(TestWheelNames)
#include "tst_wheelnames.moc"
