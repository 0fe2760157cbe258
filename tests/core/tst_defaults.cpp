/*
 * Checks which settings ApplyDefaults overwrites, with what values, and which it leaves alone. A
 * table pairs a getter with the expected value of one setting; defaults() fills the global state
 * with values unlike the defaults, calls ApplyDefaults and then runs the getter. Two further tests
 * cover the fields that must survive the call and the flags in DataMap. The tests share this
 * global state, and a TempEnvironment is created before and destroyed after each run.
 */
#include "core/DataService.h"
#include "core/Defaults.h"
#include "core/GlobalModule.h"
#include "support/TempEnvironment.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace GlobalModule;

using Getter = std::function<QVariant()>;
// Lets QVariant, and with it the Qt Test data table, carry a std::function.
Q_DECLARE_METATYPE(Getter)

class tst_Defaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaults_data();
    void defaults();
    void leavesGeometryOffsetsAndCalibrationAlone();
    void clearsDownloadFlags();

private:
    // Held by pointer so that init() and cleanup() can build and destroy it around each data row;
    // a plain member would live as long as the test object.
    std::unique_ptr<TempEnvironment> m_env;
};

void tst_Defaults::init()
{
    m_env = std::make_unique<TempEnvironment>();
}

void tst_Defaults::cleanup()
{
    m_env.reset();
}

void tst_Defaults::defaults_data()
{
    QTest::addColumn<Getter>("setting");
    QTest::addColumn<QVariant>("expected");

// Stores a lambda, not a value, because the rows are built before ApplyDefaults runs; the member
// is read when defaults() calls the getter. #member makes the field's name the row's name.
#define ROW(member, value)                                                                                   \
    QTest::newRow(#member) << Getter([] { return QVariant(settings.member); }) << QVariant(value)
    ROW(LastUpdate, QStringLiteral("2015-07-25"));
    // Suggestions, like iPath further down, is a global outside settings, so the macro cannot
    // reach it.
    QTest::newRow("Suggestions") << Getter([] { return QVariant(Suggestions); }) << QVariant(5);
    ROW(ShowTips, true);
    ROW(TipNumber, 0);
    ROW(DefaultFileLoc, QStringLiteral("documents"));
    ROW(AutoBackup, false);
    ROW(AutoUpdate, false);
    ROW(AutoSave, false);
    ROW(AutoSort, true);
    ROW(PUOM, QStringLiteral("mm"));
    ROW(Conflict, QStringLiteral("OVERWRITE"));
    ROW(Ring, true);
    ROW(UpdateCheckInterval, 2);
    ROW(DateFormat, QStringLiteral("MM/DD/YY"));
    ROW(HideWheels, false);
    ROW(DisplayExtraneous, true);
    ROW(FirstDay, 0);
    ROW(TimeFormat, QStringLiteral("12"));
    ROW(Precision, QStringLiteral("#.0##"));
    ROW(HideAlerts, false);
    ROW(InetAlert, true);
    ROW(ThreadPriority, 5);
    ROW(Logging, 0);
    ROW(PreferredDate, 0);
    ROW(ShowLastViewed, false);
    ROW(LastViewed, 0);
    ROW(DateControlFormat, 1);
    ROW(CalUOMLI, 2);
    ROW(CalLIH, 50);
    ROW(CalLIV, 50);
    ROW(Locale, QString());
    ROW(IUUpdating, 100);
    ROW(SugNumSeparator, QStringLiteral("-"));
    ROW(UseIntegralBrowser, false);
    ROW(Lang, 0);
    QTest::newRow("iPath") << Getter([] {
        return QVariant(iPath);
    }) << QVariant(QStringLiteral("http://") + DataServicePrimaryHost + QStringLiteral("/remacc/"));
    ROW(iPathVal, 0);
    // The cast makes the getter return an int, the type of the expected 4.
    QTest::newRow("ExcelCol") << Getter([] { return QVariant(int(settings.ExcelCol)); }) << QVariant(4);
    ROW(ExcelRows, true);
    ROW(ExcelColumns, true);
    ROW(ExcelDateStyle, 0);
    ROW(SLBackground, QStringLiteral("White"));
    ROW(SLForeground, QStringLiteral("Black"));
    ROW(SLTextSize, QStringLiteral("System"));
#undef ROW
}

// From a state unlike every default (the previous run's, say) to the defaults.
void tst_Defaults::defaults()
{
    QFETCH(Getter, setting);
    QFETCH(QVariant, expected);
    Settings &s = settings;
    // A field that already held its default would pass even if ApplyDefaults skipped it. Texts
    // therefore become x, most numbers 9, which is no default in the table, and flags the opposite
    // of what their row expects. A setting added to the table needs such a value here as well.
    s.LastUpdate = s.DefaultFileLoc = s.PUOM = s.Conflict = s.DateFormat = s.TimeFormat = s.Precision =
        s.Locale = s.SugNumSeparator = s.SLBackground = s.SLForeground = s.SLTextSize = QStringLiteral("x");
    s.TipNumber = s.UpdateCheckInterval = s.FirstDay = s.ThreadPriority = s.Logging = s.PreferredDate =
        s.LastViewed = s.DateControlFormat = s.CalUOMLI = s.CalLIH = s.CalLIV = s.IUUpdating = s.Lang =
            s.iPathVal = s.ExcelDateStyle = 9;
    s.ExcelCol = -1;
    s.ShowTips = s.AutoSort = s.Ring = s.DisplayExtraneous = s.ExcelRows = s.ExcelColumns = false;
    s.AutoBackup = s.AutoUpdate = s.AutoSave = s.HideWheels = s.HideAlerts = s.ShowLastViewed =
        s.UseIntegralBrowser = true;
    Suggestions = 1;
    s.InetAlert = false;
    iPath = QStringLiteral("x");

    ApplyDefaults();
    QCOMPARE(setting(), expected);
}

// These keep whatever they hold: the zero value at a first start, the stored value later.
void tst_Defaults::leavesGeometryOffsetsAndCalibrationAlone()
{
    // The first pass shows that these fields are not filled in. It needs them zero or empty on
    // entry, and the assignments in defaults() leave them out.
    ApplyDefaults();
    const Settings &s = settings;
    QVERIFY(!s.RememberWinSize && !s.Calibrated);
    QCOMPARE(s.WinWd + s.WinHt + s.WinTp + s.WinLf + s.LastUpdateCheckDate, 0);
    QVERIFY(s.PrinterXOffset.isEmpty() && s.PrinterYOffset.isEmpty());

    // The second pass starts from values that a reset would visibly change, with numbers, a text
    // and a flag among them.
    settings.WinWd = 800;
    settings.PrinterXOffset = QStringLiteral("1.5");
    settings.LastUpdateCheckDate = 45000;
    settings.Calibrated = true;
    ApplyDefaults();
    QCOMPARE(settings.WinWd, 800);
    QCOMPARE(settings.PrinterXOffset, QStringLiteral("1.5"));
    QCOMPARE(settings.LastUpdateCheckDate, 45000);
    QVERIFY(settings.Calibrated);
}

void tst_Defaults::clearsDownloadFlags()
{
    // Flags at widely spaced indexes are raised so that clearing just a part of DataMap fails the
    // test.
    DataMap[0] = DataMap[123] = DataMap[999] = true;
    ApplyDefaults();
    QVERIFY(std::none_of(DataMap.begin(), DataMap.end(), [](bool flag) { return flag; }));
}

QTEST_GUILESS_MAIN(tst_Defaults)
#include "tst_defaults.moc"
