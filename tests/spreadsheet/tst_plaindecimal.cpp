#include "spreadsheet/PlainDecimal.h"

#include <QLocale>
#include <QTest>

// The quick reading of short decimals gives what the general reading through a double gives,
// and stays out of what it cannot answer.
class tst_PlainDecimal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("answered");
        const auto row = [](const char *text, bool answered) {
            QTest::newRow(text) << QString::fromLatin1(text) << answered;
        };
        row("7", true);
        row("007", true);
        row("0", true);
        row("000", true);
        row("24.500", true);
        row(".25", true);
        row("0.000", true);
        row("0.0001", true);
        row("0.00012345678901234", true);
        row("123456789012345", true);
        row("12345678901234.5", true);
        row("0.00001", false);           // written with an exponent
        row("1234567890123456", false);  // sixteen digits
        row("1.234567890123456", false); // sixteen significant digits
        row("-5", false);
        row("+5", false);
        row("5.", false);
        row("1e5", false);
        row("1,234", false);
        row("2016-01-04", false);
        row("", false);
        row(" 5", false);
    }
    void shortest()
    {
        QFETCH(QString, text);
        QFETCH(bool, answered);
        const std::optional<QString> shortest = PlainDecimal::Shortest(text);
        QCOMPARE(shortest.has_value(), answered);
        if (!answered)
            return;
        QCOMPARE(*shortest, QString::number(text.toDouble(), 'g', 15));
        // The form is the value's own: written back it is the same text.
        QVERIFY(PlainDecimal::IsShortest(*shortest));
        QCOMPARE(QString::number(shortest->toDouble(), 'f', QLocale::FloatingPointShortest), *shortest);
        QCOMPARE(PlainDecimal::IsShortest(text), *shortest == text);
    }
};

QTEST_GUILESS_MAIN(tst_PlainDecimal)
#include "tst_plaindecimal.moc"
