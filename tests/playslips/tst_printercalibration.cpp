/*
 * Follows a printer calibration from the row picked in a list to the offset used in print. A row
 * stands for a measured length in one of three units; confirm() stores the target (2 inches or 50
 * mm) minus that length as text in Settings, and the slip and test page frames read the text back
 * as inches. Most tests use a Settings of their own, while the last one goes through
 * GlobalModule::settings and the preferences file. Row numbers mean different lengths in different
 * units, which is why range checks and unit changes get tests of their own.
 */
#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "playslips/MarkPlacement.h"
#include "playslips/PrinterCalibration.h"
#include "playslips/SlipPrintLayout.h"

#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QTest>

#include <cmath>
#include <optional>

using namespace PrinterCalibration;

// Lets the unit be a test data column of its own type instead of an int. It has to stand at global
// scope and before the first addColumn<CalibrationUnit>().
Q_DECLARE_METATYPE(CalibrationUnit)

class tst_PrinterCalibration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listItems_data();
    void listItems();
    void everyFractionIsItsRow();
    void fractionToDecimal_data();
    void fractionToDecimal();
    void confirmStoresOffsets_data();
    void confirmStoresOffsets();
    void confirmedOffsetsPrintInEveryLanguage_data();
    void confirmedOffsetsPrintInEveryLanguage();
    void confirmWithAMissingRowChangesNothing_data();
    void confirmWithAMissingRowChangesNothing();
    void unitChangeKeepsTheLength_data();
    void unitChangeKeepsTheLength();
    void testPageAndCrosshairDots();
    void confirmedCalibrationIsOnDiskAtOnce();
};

// The rows fix each list's start, step and end. Decimal inches run from 0.50 in steps of 0.01 (row
// 160: 0.50 + 1.60 = 2.10), fractions from 1/2 in steps of 1/64, millimetres from 10.0 in steps of
// 0.5 (row 80: 10 + 40 = 50.0).
void tst_PrinterCalibration::listItems_data()
{
    QTest::addColumn<CalibrationUnit>("unit");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    const auto dec = CalibrationUnit::DecimalInches;
    const auto frac = CalibrationUnit::FractionalInches;
    const auto mm = CalibrationUnit::Millimetres;
    QTest::newRow("dec 0") << dec << 0 << "0.50";
    QTest::newRow("dec 50") << dec << 50 << "1.00";
    QTest::newRow("dec 150") << dec << 150 << "2.00";
    QTest::newRow("dec 160") << dec << 160 << "2.10";
    QTest::newRow("dec 250 last") << dec << 250 << "3.00";
    QTest::newRow("frac 0") << frac << 0 << "0-1/2";
    QTest::newRow("frac 1") << frac << 1 << "0-33/64";
    // Fractions are shown reduced: row 2 is 34/64, written as 17/32.
    QTest::newRow("frac 2") << frac << 2 << "0-17/32";
    QTest::newRow("frac 31") << frac << 31 << "0-63/64";
    // 64/64 is a whole inch and loses its fraction part altogether, so the text has no dash or
    // slash for fractionToDecimal() to find.
    QTest::newRow("frac 32 whole") << frac << 32 << "1";
    QTest::newRow("frac 33") << frac << 33 << "1-1/64";
    QTest::newRow("frac 50") << frac << 50 << "1-9/32";
    QTest::newRow("frac 80") << frac << 80 << "1-3/4";
    QTest::newRow("frac 96 whole") << frac << 96 << "2";
    // (32 + 150) / 64 = 182/64, which is 2 and 54/64, reduced to 2-27/32.
    QTest::newRow("frac 150") << frac << 150 << "2-27/32";
    QTest::newRow("frac 160 last") << frac << 160 << "3";
    QTest::newRow("mm 0") << mm << 0 << "10.0";
    QTest::newRow("mm 50") << mm << 50 << "35.0";
    QTest::newRow("mm 80") << mm << 80 << "50.0";
    QTest::newRow("mm 180 last") << mm << 180 << "100.0";
}

void tst_PrinterCalibration::listItems()
{
    QFETCH(CalibrationUnit, unit);
    QFETCH(int, row);
    QFETCH(QString, text);
    const QStringList items = CalibrationLists::items(unit);
    QCOMPARE(items.size(), CalibrationLists::rowCount(unit));
    QCOMPARE(items.at(row), text);
    // The row count itself is the first row past the end; this and -1 must give no text, since
    // callers may hold a row from another unit's list.
    QCOMPARE(CalibrationLists::item(unit, CalibrationLists::rowCount(unit)), std::nullopt);
    QCOMPARE(CalibrationLists::item(unit, -1), std::nullopt);
}

void tst_PrinterCalibration::everyFractionIsItsRow()
{
    const QStringList items = CalibrationLists::items(CalibrationUnit::FractionalInches);
    QCOMPARE(items.size(), 161);
    // Checks that the text and the row agree over the entire list: row 0 is 32/64 = 0.5 and row
    // 160 is 192/64 = 3. A 64th is exact in binary, so the values can be compared without a
    // tolerance.
    for (int row = 0; row < items.size(); ++row)
        QCOMPARE(CalibrationLists::fractionToDecimal(items.at(row)), std::optional<double>((32 + row) / 64.0));
}

void tst_PrinterCalibration::fractionToDecimal_data()
{
    QTest::addColumn<QString>("text");
    // Qt Test wants the streamed type to match the column, so whole values are written as 3.0 and
    // not 3.
    QTest::addColumn<double>("inches");
    QTest::addColumn<bool>("read");

    QTest::newRow("0-1/2") << "0-1/2" << 0.5 << true;
    QTest::newRow("1-17/64") << "1-17/64" << 1.265625 << true;
    QTest::newRow("2-63/64") << "2-63/64" << 2.984375 << true;
    QTest::newRow("whole 3") << "3" << 3.0 << true;
    // From here on the text must be refused. The 0.0 just fills the column and is not compared
    // when "read" is false.
    QTest::newRow("no slash") << "1-3" << 0.0 << false;
    QTest::newRow("zero denominator") << "1-3/0" << 0.0 << false;
    QTest::newRow("sign") << "-1-1/2" << 0.0 << false;
    QTest::newRow("spaces") << "1 - 1/2" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
}

void tst_PrinterCalibration::fractionToDecimal()
{
    QFETCH(QString, text);
    QFETCH(double, inches);
    QFETCH(bool, read);
    const auto value = CalibrationLists::fractionToDecimal(text);
    QCOMPARE(value.has_value(), read);
    if (read)
        QCOMPARE(*value, inches);
}

// The offset is target minus measured: 2.10 inches gives -0.100, 1-7/8 (row 88, 120/64 = 1.875)
// gives 0.125, 48.5 mm gives 1.50 and 51.0 mm gives -1.00. Inches are stored with three decimals
// and millimetres with two, and a perfect hit is "0.000" without a sign.
void tst_PrinterCalibration::confirmStoresOffsets_data()
{
    QTest::addColumn<CalibrationUnit>("unit");
    QTest::addColumn<int>("horizontalRow");
    QTest::addColumn<int>("verticalRow");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("storedUnit");

    QTest::newRow("dec 2.00 and 2.00") << CalibrationUnit::DecimalInches << 150 << 150 << "0.000" << "0.000" << "inches";
    QTest::newRow("dec 2.10 lands right") << CalibrationUnit::DecimalInches << 160 << 150 << "-0.100" << "0.000"
                                          << "inches";
    QTest::newRow("frac 1-7/8") << CalibrationUnit::FractionalInches << 88 << 96 << "0.125" << "0.000" << "inches";
    QTest::newRow("mm 48.5 and 51.0") << CalibrationUnit::Millimetres << 77 << 82 << "1.50" << "-1.00" << "mm";
}

void tst_PrinterCalibration::confirmStoresOffsets()
{
    QFETCH(CalibrationUnit, unit);
    QFETCH(int, horizontalRow);
    QFETCH(int, verticalRow);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, storedUnit);

    Settings settings;
    // The horizontal row ends up in the X offset and the vertical row in the Y offset. Besides the
    // offsets the rows and the unit are kept, so that the same choice can be shown again.
    QVERIFY(confirm(settings, unit, horizontalRow, verticalRow));
    QCOMPARE(settings.PrinterXOffset, x);
    QCOMPARE(settings.PrinterYOffset, y);
    QCOMPARE(settings.PUOM, storedUnit);
    QVERIFY(settings.Calibrated);
    QCOMPARE(settings.CalUOMLI, int(unit));
    QCOMPARE(settings.CalLIH, horizontalRow);
    QCOMPARE(settings.CalLIV, verticalRow);
}

void tst_PrinterCalibration::confirmedOffsetsPrintInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<CalibrationUnit>("unit");
    QTest::addColumn<int>("horizontalRow");
    QTest::addColumn<int>("verticalRow");

    // 0.50 in measured is an offset of 1.500 in; 35.0 mm one of 15.00 mm.
    for (const char *language : {"de_DE", "fr_FR", "ar_EG", "en_US"}) {
        const QByteArray name(language);
        QTest::newRow(name + " decimal inches")
            << QString::fromLatin1(language) << CalibrationUnit::DecimalInches << 0 << 160;
        QTest::newRow(name + " fractional inches")
            << QString::fromLatin1(language) << CalibrationUnit::FractionalInches << 1 << 150;
        QTest::newRow(name + " millimetres")
            << QString::fromLatin1(language) << CalibrationUnit::Millimetres << 50 << 120;
    }
}

void tst_PrinterCalibration::confirmedOffsetsPrintInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(CalibrationUnit, unit);
    QFETCH(int, horizontalRow);
    QFETCH(int, verticalRow);

    // The offsets are written when the calibration is confirmed and read when a slip or a test
    // page prints: both must mean the measured shift, whatever number form the user has.
    std::optional<ScopedLocale> scoped(std::in_place, QLocale(language));
    Settings settings;
    QVERIFY(confirm(settings, unit, horizontalRow, verticalRow));
    // The unrounded shift in inches, even for millimetre rows, so the frames must also convert by
    // the stored unit: 15.00 mm has to come back as about 0.5906. Both rows exist, as confirm()
    // has just accepted them.
    const double x = *testShiftInches(unit, horizontalRow);
    const double y = *testShiftInches(unit, verticalRow);
    const auto slip = SlipPrintLayout::DotFrame::make(settings.PrinterXOffset, settings.PrinterYOffset,
                                                      settings.PUOM, 0, 0, 600, 600, 600, 600, 0, 0);
    const auto page = TestPrintFrame::make(SlipUnit::Inches, settings.PrinterXOffset, settings.PrinterYOffset,
                                           settings.PUOM, 600, 600, 600, 600, 0, 0);
    // The checks run in the usual locale again.
    scoped.reset();
    // The stored text has three decimals (two in millimetres): a 64th of an inch rounds.
    for (double read : {slip.xOffset, page.offsetX})
        QVERIFY2(std::abs(read - x) < 0.0005,
                 qPrintable(QString::number(read) + QStringLiteral(" for ") + QString::number(x)));
    for (double read : {slip.yOffset, page.offsetY})
        QVERIFY2(std::abs(read - y) < 0.0005,
                 qPrintable(QString::number(read) + QStringLiteral(" for ") + QString::number(y)));
}

void tst_PrinterCalibration::confirmWithAMissingRowChangesNothing_data()
{
    QTest::addColumn<CalibrationUnit>("unit");
    QTest::addColumn<int>("horizontalRow");
    QTest::addColumn<int>("verticalRow");

    // The fraction list ends at row 160 and the millimetre list at 180, so 200 and 181 lie past
    // the end although the decimal list has both. In the second case just the vertical row is bad,
    // and that must be enough to refuse the pair.
    QTest::newRow("decimal row kept under fractions") << CalibrationUnit::FractionalInches << 200 << 96;
    QTest::newRow("decimal row kept under mm, vertical") << CalibrationUnit::Millimetres << 80 << 181;
    QTest::newRow("negative row") << CalibrationUnit::DecimalInches << -1 << 150;
}

void tst_PrinterCalibration::confirmWithAMissingRowChangesNothing()
{
    QFETCH(CalibrationUnit, unit);
    QFETCH(int, horizontalRow);
    QFETCH(int, verticalRow);

    Settings settings;
    // A good calibration goes in first, so that a half-done second one would show: each value
    // below is the one from this call, not a default.
    QVERIFY(confirm(settings, CalibrationUnit::DecimalInches, 160, 150));
    QVERIFY(!confirm(settings, unit, horizontalRow, verticalRow));
    QCOMPARE(settings.PrinterXOffset, QStringLiteral("-0.100"));
    QCOMPARE(settings.PrinterYOffset, QStringLiteral("0.000"));
    QCOMPARE(settings.PUOM, QStringLiteral("inches"));
    QCOMPARE(settings.CalUOMLI, 0);
    QCOMPARE(settings.CalLIH, 160);
    QCOMPARE(settings.CalLIV, 150);
}

void tst_PrinterCalibration::unitChangeKeepsTheLength_data()
{
    QTest::addColumn<CalibrationUnit>("from");
    QTest::addColumn<int>("row");
    QTest::addColumn<CalibrationUnit>("to");
    QTest::addColumn<QString>("shown");

    const auto dec = CalibrationUnit::DecimalInches;
    const auto frac = CalibrationUnit::FractionalInches;
    const auto mm = CalibrationUnit::Millimetres;
    // Row 150 means 2.00 inches, which is 50.8 mm; the nearest half millimetre is 51.0, row 82.
    // Keeping the row number would have jumped to 10 + 75 = 85.0 mm.
    QTest::newRow("2.00 in to mm is 51.0, not row 150's 85.0") << dec << 150 << mm << "51.0";
    QTest::newRow("2.00 in to fractions") << dec << 150 << frac << "2";
    QTest::newRow("2 in to decimal") << frac << 96 << dec << "2.00";
    QTest::newRow("50.0 mm to decimal") << mm << 80 << dec << "1.97";
    // 50 mm is 1.9685 inches or about 125.98 64ths, so 126/64, reduced to 1-31/32.
    QTest::newRow("50.0 mm to fractions") << mm << 80 << frac << "1-31/32";
    QTest::newRow("start-up 35.0 mm to decimal") << mm << 50 << dec << "1.38";
    // 100 mm is about 3.94 inches; a length past the end of the new list takes its last row.
    QTest::newRow("100.0 mm beyond the inch lists") << mm << 180 << dec << "3.00";
    // 0.50 inches is 12.7 mm, and 12.5 is nearer than 13.0.
    QTest::newRow("0.50 in below the mm list") << dec << 0 << mm << "12.5";
    // The old row is limited to its own list first: 400 becomes row 250, 3.00 inches or 76.2 mm,
    // shown as 76.0. Taken as it stands it would mean 4.50 inches and end at 100.0 mm.
    QTest::newRow("a stored row beyond its list") << dec << 400 << mm << "76.0";
}

void tst_PrinterCalibration::unitChangeKeepsTheLength()
{
    QFETCH(CalibrationUnit, from);
    QFETCH(int, row);
    QFETCH(CalibrationUnit, to);
    QFETCH(QString, shown);
    // Going through item() also proves that the converted row exists in the new list, since a row
    // outside it would give no text.
    QCOMPARE(CalibrationLists::item(to, CalibrationLists::convertRow(row, from, to)), std::optional<QString>(shown));
}

void tst_PrinterCalibration::testPageAndCrosshairDots()
{
    // 600 dpi with the paper's left edge 9 dots of 72 dpi off the page: -75 dots.
    const int pageLeft = -75;
    // 2 inches at 600 dpi are 1200 dots, and the page's left edge takes off 75: 1125. For
    // millimetres 50 mm are 1181.1 dots, so 1106 after rounding.
    QCOMPARE(deviceDot(crosshair(CalibrationUnit::DecimalInches).first().x1(), 600, pageLeft), 1125);
    QCOMPARE(deviceDot(crosshair(CalibrationUnit::Millimetres).first().x1(), 600, pageLeft), 1106);

    // A line measured at 2.10 in moves the test crosshair 0.1 in left, back onto 2 in.
    const auto u = testShiftInches(CalibrationUnit::DecimalInches, 160);
    QVERIFY(u);
    // (2 - 0.1) * 600 = 1140 with the page edge at 0.
    QCOMPARE(deviceDot(crosshair(CalibrationUnit::DecimalInches, *u, 0).first().x1(), 600, 0), 1140);
    const auto mmShift = testShiftInches(CalibrationUnit::Millimetres, 77);
    QVERIFY(mmShift);
    // Row 77 is 48.5 mm, so the shift is 1.5 mm, returned in inches whatever the unit of the list.
    QVERIFY(qAbs(*mmShift - 1.5 * 0.0393700787) < 1e-12);
    // Row 161 is one past the last fraction, so there is no shift rather than one of zero.
    QCOMPARE(testShiftInches(CalibrationUnit::FractionalInches, 161), std::nullopt);

    QCOMPARE(CalibrationLists::unitTexts(),
             QStringList({QStringLiteral("Inches (decimal)"), QStringLiteral("Inches (fractional)"), QStringLiteral("Millimeters")}));
    QCOMPARE(CalibrationLists::unitCaption(CalibrationUnit::Millimetres), QStringLiteral("mm"));
    QCOMPARE(CalibrationLists::unitCaption(CalibrationUnit::FractionalInches), QStringLiteral("In."));

    // The default is a row index, not a thickness; it has to point at the entry reading "10".
    QCOMPARE(thicknessItems().size(), 50);
    QCOMPARE(thicknessItems().at(DefaultThicknessRow), QStringLiteral("10"));
    QVERIFY(instructions().startsWith(QStringLiteral("Press the print button, below, to draw crosshairs on a printout. "
                                                     "You can use a standard sheet of paper.\n\nAfter printing, ")));
    // The target is named in the user's unit: 50 mm for millimetres, 2 inches for either inch
    // form.
    QVERIFY(testInstructions(CalibrationUnit::Millimetres).contains(QStringLiteral("crosshairs 50 mm from the top")));
    QVERIFY(testInstructions(CalibrationUnit::FractionalInches).contains(QStringLiteral("crosshairs 2 inches from the top")));
    QVERIFY(testInstructions(CalibrationUnit::DecimalInches).contains(QStringLiteral("paper.\n\nIf the calibration")));
}

// Saves through the global settings, wipes them in memory and reads the file, so the values
// checked can have come from disk alone.
void tst_PrinterCalibration::confirmedCalibrationIsOnDiskAtOnce()
{
    TempEnvironment env;
    QVERIFY(env.isValid());
    // The preferences folder is made beforehand in the temporary environment, which keeps the test
    // off the user's own files.
    env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Preferences"));
    GlobalModule::PrefsLoaded = true;

    QVERIFY(confirmAndSave(CalibrationUnit::Millimetres, 77, 82));
    // Without this reset the checks below would pass on the values still in memory.
    GlobalModule::settings = Settings();
    GlobalModule::ReadPrefFile();
    QCOMPARE(GlobalModule::settings.PrinterXOffset, QStringLiteral("1.50"));
    QCOMPARE(GlobalModule::settings.PrinterYOffset, QStringLiteral("-1.00"));
    QCOMPARE(GlobalModule::settings.PUOM, QStringLiteral("mm"));
    QVERIFY(GlobalModule::settings.Calibrated);
    QCOMPARE(GlobalModule::settings.CalLIV, 82);

    // Row 200 is past the end of the fractions: the call must report failure and leave the offset
    // just loaded as it was.
    QVERIFY(!confirmAndSave(CalibrationUnit::FractionalInches, 200, 96));
    QCOMPARE(GlobalModule::settings.PrinterXOffset, QStringLiteral("1.50"));
    // The flag is global, so it is put back once the test is through.
    GlobalModule::PrefsLoaded = false;
}

QTEST_GUILESS_MAIN(tst_PrinterCalibration)
#include "tst_printercalibration.moc"
