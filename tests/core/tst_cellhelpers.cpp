/*
 * Checks the helpers that turn lottery values into text and colours for spreadsheet cells:
 * tab-separated headings, dates in eight styles, colours by index and numbers without leading
 * zeros. Most are compared with a table of expected results; serial dates are also checked day by
 * day over three centuries. The date helper takes its style from the shared settings, not from an
 * argument, so the tests set it before each call.
 */
#include "core/CellHelpers.h"
#include "core/GlobalModule.h"

#include <QDate>
#include <QTest>

using namespace GlobalModule;

class tst_CellHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and every data row, so a date style set by one cannot reach the next.
    void cleanup() { settings = Settings{}; }

    void headerString_data();
    void headerString();
    void excelDate_data();
    void excelDate();
    void serialDatesCountFrom1899();
    void excelColor_data();
    void excelColor();
    void pstr_data();
    void pstr();
};

// Lets the rows be written with blanks where the headings have tabs; no tab follows the last
// label.
static QString tabbed(const char *labels)
{
    return QString::fromLatin1(labels).replace(u' ', u'\t');
}

void tst_CellHelpers::headerString_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("labels");
    QTest::newRow("plain six") << 6 << 0 << 0 << tabbed("N1 N2 N3 N4 N5 N6");
    QTest::newRow("no columns") << 0 << 0 << 0 << QString();
    // The count includes the bonus columns: 7 columns of type 1 are six numbers and B1, 7 of type
    // 2 are five numbers and B1 B2.
    QTest::newRow("one bonus") << 7 << 1 << 0 << tabbed("N1 N2 N3 N4 N5 N6 B1");
    QTest::newRow("two bonus, type 2") << 7 << 2 << 0 << tabbed("N1 N2 N3 N4 N5 B1 B2");
    QTest::newRow("two bonus, type 5, mode 1") << 7 << 5 << 1 << tabbed("N1 N2 N3 N4 N5 B1 B2");
    QTest::newRow("one extra") << 7 << 7 << 0 << tabbed("N1 N2 N3 N4 N5 N6 E1");
    // Mode 1 numbers the extra columns straight on instead of labelling them E. Bonus columns keep
    // their B labels in that mode, as the type 5 row shows.
    QTest::newRow("one extra, plain") << 7 << 7 << 1 << tabbed("N1 N2 N3 N4 N5 N6 N7");
    QTest::newRow("two extra") << 8 << 8 << 0 << tabbed("N1 N2 N3 N4 N5 N6 E1 E2");
    QTest::newRow("two extra, plain") << 8 << 8 << 1 << tabbed("N1 N2 N3 N4 N5 N6 N7 N8");
    QTest::newRow("three extra") << 9 << 9 << 0 << tabbed("N1 N2 N3 N4 N5 N6 E1 E2 E3");
    QTest::newRow("four extra") << 10 << 14 << 0 << tabbed("N1 N2 N3 N4 N5 N6 E1 E2 E3 E4");
    QTest::newRow("four extra, plain")
        << 10 << 14 << 1 << tabbed("N1 N2 N3 N4 N5 N6 N7 N8 N9 N10");
    QTest::newRow("mode 2 is mode 0") << 7 << 7 << 2 << tabbed("N1 N2 N3 N4 N5 N6 E1");
    QTest::newRow("digit game") << 4 << 4 << 1 << tabbed("N1 N2 N3 N4");
    QTest::newRow("keno") << 20 << 6 << 0
                          << tabbed("N1 N2 N3 N4 N5 N6 N7 N8 N9 N10 N11 N12 N13 N14 N15 N16 "
                                    "N17 N18 N19 N20");
    // Both bonus labels appear although only one column was asked for, so the result can have more
    // headings than the count.
    QTest::newRow("fewer columns than bonus labels") << 1 << 2 << 0 << tabbed("B1 B2");
}

void tst_CellHelpers::headerString()
{
    QFETCH(int, count);
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(QString, labels);
    QCOMPARE(GetHeaderString(count, type, mode), labels);
}

void tst_CellHelpers::excelDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    // The position in this list is the style number. Day 5 and month 7 differ, so a swapped order
    // shows, and both are single digits, so a padded zero does too.
    const char *const forms[] = {"7/5/2015", "7/2015/5", "5/7/2015", "5/2015/7",
                                 "2015/5/7", "2015/7/5", "2015-07-05", "42190"};
    for (int style = 0; style < 8; ++style) {
        QTest::addRow("2015-07-05, style %d", style)
            << QStringLiteral("2015-07-05") << style << QString::fromLatin1(forms[style]);
        // Whatever follows the date, here " 2000", must not change the result.
        QTest::addRow("virtual lottery's 2015-07-05 2000, style %d", style)
            << QStringLiteral("2015-07-05 2000") << style << QString::fromLatin1(forms[style]);
    }
    QTest::newRow("2015-12-31, style 0") << "2015-12-31" << 0 << "12/31/2015";
    QTest::newRow("2015-12-31, style 2") << "2015-12-31" << 2 << "31/12/2015";
    QTest::newRow("2015-12-31, serial") << "2015-12-31" << 7 << "42369";
    QTest::newRow("2015-07-25, serial") << "2015-07-25" << 7 << "42210";
    // Styles outside 0 to 7 give an empty text on either side of the range.
    QTest::newRow("style 8") << "2015-07-05" << 8 << "";
    QTest::newRow("style -1") << "2015-07-05" << -1 << "";
}

void tst_CellHelpers::excelDate()
{
    QFETCH(QString, date);
    QFETCH(int, style);
    QFETCH(QString, text);
    settings.ExcelDateStyle = style;
    QCOMPARE(GetExcelDate(date), text);
}

// From 1 March 1900 on, a serial date is the count of days since 30 December 1899.
void tst_CellHelpers::serialDatesCountFrom1899()
{
    settings.ExcelDateStyle = 7;
    const QDate epoch(1899, 12, 30);
    // 1 March 1900 is day 61 from the epoch. Earlier dates are left out because spreadsheets count
    // a 29 February 1900 that never existed. The loop stops at the first date that differs and
    // names it.
    for (QDate d(1900, 3, 1); d.year() < 2200; d = d.addDays(1)) {
        if (GetExcelDate(d.toString(Qt::ISODate)).toLongLong() != epoch.daysTo(d))
            QFAIL(qPrintable(d.toString(Qt::ISODate)));
    }
}

void tst_CellHelpers::excelColor_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("color");
    QTest::newRow("0 Gold") << 0 << QColor(0xFF, 0xD7, 0x00);
    QTest::newRow("4 Pale Green, F8") << 4 << QColor(0x98, 0xF8, 0x98);
    QTest::newRow("8 Slate Gray") << 8 << QColor(0xC6, 0xE2, 0xFF);
    QTest::newRow("10 Yellow") << 10 << QColor(0xFF, 0xFF, 0x00);
    // Index 10 is the last with a colour of its own; 11 and -1 fall back to black.
    QTest::newRow("11 black") << 11 << QColor(0, 0, 0);
    QTest::newRow("-1 black") << -1 << QColor(0, 0, 0);
}

void tst_CellHelpers::excelColor()
{
    QFETCH(int, index);
    QFETCH(QColor, color);
    QCOMPARE(GetExcelColor(index), color);
}

void tst_CellHelpers::pstr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("leading zero") << "07" << "7";
    QTest::newRow("two digits") << "12" << "12";
    // Text that is no number, empty text included, becomes "0" and not an empty cell.
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("no number") << "abc" << "0";
    QTest::newRow("negative") << "-05" << "-5";
    // All nine digits must come out; six significant digits would give 1.23457e+08.
    QTest::newRow("large whole number") << "0123456789" << "123456789";
}

void tst_CellHelpers::pstr()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(PStr(text), plain);
}

QTEST_GUILESS_MAIN(tst_CellHelpers)
#include "tst_cellhelpers.moc"
