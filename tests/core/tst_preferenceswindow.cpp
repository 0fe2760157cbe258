/*
 * Drives a real preferences window through its named controls and checks what its buttons leave in
 * GlobalModule::settings. A test builds a Fixture, which puts the shared settings back to their
 * defaults, may then write values of its own, and opens the window last, because the window fills
 * its controls from the settings. It then changes controls, presses a button and compares the
 * settings, a second window or the calls that reached the fake main window. Dialogs are answered
 * from a queue filled before the click that opens them.
 */
#include "core/DataService.h"
#include "core/Defaults.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "core/ui/DateControl.h"
#include "core/ui/preferences/frmPreferences.h"
#include "platform/Locations.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Fresh settings at their start-up defaults in a private Documents folder that holds the data
// folder and a preferences file, and a window over them (opened on demand).
struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    // Turns null by itself when the window is deleted, which is how the tests see that OK or
    // Cancel has closed it.
    QPointer<frmPreferences> window;
    FakeMainWindow main;

    Fixture()
    {
        MainWindowHooks::registerMain(&main);
        // The settings are global to the process: without this, a test would start with whatever
        // the test before it stored.
        GlobalModule::ApplyDefaults();
        QDir().mkpath(QDir(Locations::dataFolder()).filePath(QStringLiteral("Preferences")));
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Preferences/quorvan8.prf"), "stored\n");
    }
    // Runs before the members are destroyed, so a window still open goes while the prompter and
    // the fake main window exist. Deleting a null pointer does nothing, which covers a window that
    // has closed itself.
    ~Fixture() { delete window; }

    // Deletes an earlier window first, so a second call gives a window filled afresh from the
    // settings and not the old controls as they were left.
    frmPreferences *open()
    {
        delete window;
        window = new frmPreferences;
        window->show();
        return window;
    }
    // Looks a control up by object name and type. The callers use the result without a null check,
    // so the warning is what tells which name or type did not match.
    template<typename T> T *get(const char *name) const
    {
        T *control = window->findChild<T *>(QLatin1String(name));
        if (!control)
            qWarning("no control %s", name);
        return control;
    }
    QComboBox *combo(const char *name) const { return get<QComboBox>(name); }
    QCheckBox *box(const char *name) const { return get<QCheckBox>(name); }
    QString text(const char *name) const { return get<QLabel>(name)->text(); }
    void press(const char *name) const { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    QString prefFile() const { return GlobalModule::PrefFilePath(); }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first, and
// calls a slot ending in _data to supply the rows for its namesake. The tests each build their own
// Fixture, so none counts on what an earlier one stored.
class TestPreferencesWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    // Presses OK on untouched controls. The settings must come out as they went in, which holds
    // only if storing a control is the exact reverse of showing its setting: "#.0##" is shown as
    // "1 to 3 decimal places" and must be stored as "#.0##" again.
    void startUpDefaultsShowAndSurviveOk()
    {
        Fixture f;
        f.open();
        QCOMPARE(f.get<QTabWidget>("TabPanel1")->currentIndex(), 0);
        QCOMPARE(f.combo("popPrecision")->currentText(), QStringLiteral("1 to 3 decimal places"));
        QVERIFY(f.box("chkInetAlert")->isChecked());
        QVERIFY(f.box("chkShowTips")->isChecked());
        QCOMPARE(f.combo("popDefaultFileLoc")->currentIndex(), 1);
        QVERIFY(!f.get<QPushButton>("btnSelect")->isEnabled());
        QCOMPARE(f.text("labDefFileLoc"), QDir::toNativeSeparators(Locations::dataFolder()));
        QCOMPARE(f.text("labPriority"), QStringLiteral("5 (Normal priority)"));
        QCOMPARE(f.text("labIUUpdating"), QStringLiteral("100"));
        QVERIFY(f.text("labExample").startsWith(QStringLiteral("Example: ")));
        QCOMPARE(f.combo("popBackground")->currentText(), QStringLiteral("White"));
        QCOMPARE(f.combo("popForeground")->currentText(), QStringLiteral("Black"));
        QVERIFY(f.box("chkColor")->isChecked());
        QCOMPARE(f.combo("popColor")->currentText(), QStringLiteral("Pale Green"));

        // A copy, not a reference: OK writes into the same global object, and a reference would
        // compare the new values with themselves.
        const Settings before = GlobalModule::settings;
        f.press("btnOK");
        // Waits with the event loop running until the QPointer is cleared, since the window need
        // not be deleted by the time the click returns.
        QTRY_VERIFY(!f.window);
        const Settings &after = GlobalModule::settings;
        QCOMPARE(after.Precision, QStringLiteral("#.0##"));
        QCOMPARE(after.SugNumSeparator, before.SugNumSeparator);
        QCOMPARE(after.DefaultFileLoc, QStringLiteral("documents"));
        QCOMPARE(after.ExcelCol, before.ExcelCol);
        QCOMPARE(after.Conflict, before.Conflict);
        QCOMPARE(after.DateControlFormat, before.DateControlFormat);
        QCOMPARE(after.SLTextSize, before.SLTextSize);
        QCOMPARE(f.main.calendarApplied, 1);
    }

    // Every control changed away from its default on every tab: OK stores each into its
    // setting, and a new window shows each stored value again.
    void everyTabRoundTrip()
    {
        Fixture f;
        f.open();
        const QString other = f.env.makeFolder(QStringLiteral("Exports"));
        auto toggle = [&](const char *name) { f.box(name)->setChecked(!f.box(name)->isChecked()); };
        for (const char *name : {"chkHideWheels", "chkSort", "chkIntegralBrowser", "chkRememberWin", "chkHideAlerts",
                                 "chkRing", "chkShowTips", "chkAutoSave", "chkShowExtra", "chkHeader", "chkColumn"})
            toggle(name);
        f.combo("popDBLoc")->setCurrentIndex(1);
        f.combo("popDefaultFileLoc")->setCurrentIndex(2);
        QVERIFY(f.get<QPushButton>("btnSelect")->isEnabled());
        f.prompter->queueFile(other);
        f.press("btnSelect");
        QCOMPARE(f.text("labDefFileLoc"), QDir::toNativeSeparators(other));
        f.combo("popNumSep")->setCurrentIndex(1);
        f.combo("popPrecision")->setCurrentIndex(3);
        f.get<QSlider>("sliderPriority")->setValue(6);
        QCOMPARE(f.text("labPriority"), QStringLiteral("6"));
        f.get<QSlider>("sliderIUUpdating")->setValue(500);
        QCOMPARE(f.text("labIUUpdating"), QStringLiteral("500"));
        f.combo("popLogging")->setCurrentIndex(2);
        f.combo("popCheckInterval")->setCurrentIndex(4);
        f.combo("popConflict")->setCurrentIndex(0);
        f.combo("popFirstDay")->setCurrentIndex(1);
        f.combo("popDateControl")->setCurrentIndex(2);
        f.combo("popDateFormat")->setCurrentIndex(5);
        f.combo("popTimeFormat")->setCurrentIndex(1);
        f.combo("popDateFormat1")->setCurrentIndex(3);
        QCOMPARE(f.text("labExample"), QStringLiteral("Example: 1999-08-02"));
        f.combo("popColor")->setCurrentIndex(7);
        f.combo("popExcelDate")->setCurrentIndex(7);
        f.combo("popBackground")->setCurrentText(QStringLiteral("Yellow"));
        f.combo("popForeground")->setCurrentText(QStringLiteral("Azure"));
        f.combo("popTextSize")->setCurrentIndex(9);
        // Date boxes open meanwhile take the new form at once; one with a form of its own keeps it.
        DateControl following(QDate(2026, 7, 4));
        DateControl fixed(QDate(2026, 7, 4));
        fixed.setFixedFormat(QStringLiteral("dd.MM.yyyy"));
        // Item 2 of popDateControl is already chosen, yet the open box keeps its old form: the
        // choice takes effect with OK.
        QCOMPARE(following.text(), QStringLiteral("07/04/26"));
        f.press("btnOK");
        QTRY_VERIFY(!f.window);
        QCOMPARE(following.text(), QStringLiteral("2026-07-04"));
        QCOMPARE(fixed.text(), QStringLiteral("04.07.2026"));

        const Settings &s = GlobalModule::settings;
        // A flag tested without ! started as false and one tested with ! started as true, as the
        // boxes were flipped from their defaults.
        QVERIFY(s.HideWheels && !s.AutoSort && s.UseIntegralBrowser && s.RememberWinSize && s.HideAlerts);
        QVERIFY(!s.Ring && !s.ShowTips && s.AutoSave && !s.DisplayExtraneous && !s.ExcelRows && !s.ExcelColumns);
        QCOMPARE(s.iPathVal, 1);
        QVERIFY(GlobalModule::iPath.contains(GlobalModule::DataServiceMirrorHost));
        QCOMPARE(s.DefaultFileLoc, other);
        QCOMPARE(s.SugNumSeparator, QStringLiteral("\t"));
        QCOMPARE(s.Precision, QStringLiteral("#.0000"));
        QCOMPARE(s.ThreadPriority, 6);
        QCOMPARE(s.IUUpdating, 500);
        QCOMPARE(s.Logging, 2);
        QCOMPARE(s.UpdateCheckInterval, 4);
        QCOMPARE(s.Conflict, QStringLiteral("APPEND"));
        QCOMPARE(s.FirstDay, 1);
        // The stored number is not the item's position: item 2 of popDateControl is stored as 3.
        // The list check further down expects item 2 again, so loading has to undo the shift.
        QCOMPARE(s.DateControlFormat, 3);
        QCOMPARE(s.DateFormat, QStringLiteral("YY/DD/MM"));
        QCOMPARE(s.TimeFormat, QStringLiteral("24"));
        QCOMPARE(s.PreferredDate, 3);
        QCOMPARE(int(s.ExcelCol), 7);
        QCOMPARE(s.ExcelDateStyle, 7);
        QCOMPARE(s.SLBackground, QStringLiteral("Yellow"));
        QCOMPARE(s.SLForeground, QStringLiteral("Azure"));
        QCOMPARE(s.SLTextSize, QStringLiteral("18"));
        // The calendar got the two settings as stored.
        QCOMPARE(f.main.calendarApplied, 1);
        QVERIFY(!f.main.calendarExtraneous);
        QCOMPARE(f.main.calendarFirstDay, 1);

        f.open();
        for (const char *name : {"chkHideWheels", "chkIntegralBrowser", "chkRememberWin", "chkHideAlerts",
                                 "chkAutoSave"})
            QVERIFY2(f.box(name)->isChecked(), name);
        for (const char *name : {"chkSort", "chkRing", "chkShowTips", "chkShowExtra", "chkHeader", "chkColumn"})
            QVERIFY2(!f.box(name)->isChecked(), name);
        QCOMPARE(f.combo("popDefaultFileLoc")->currentIndex(), 2);
        QCOMPARE(f.text("labDefFileLoc"), QDir::toNativeSeparators(other));
        const QList<std::pair<const char *, int>> items{
            {"popDBLoc", 1},       {"popNumSep", 1},      {"popPrecision", 3},   {"popLogging", 2},
            {"popCheckInterval", 4}, {"popConflict", 0},  {"popFirstDay", 1},    {"popDateControl", 2},
            {"popDateFormat", 5},  {"popTimeFormat", 1},  {"popDateFormat1", 3}, {"popColor", 7},
            {"popExcelDate", 7},   {"popBackground", 45}, {"popForeground", 0},  {"popTextSize", 9}};
        for (const auto &[name, item] : items)
            QVERIFY2(f.combo(name)->currentIndex() == item, name);
        QCOMPARE(f.get<QSlider>("sliderPriority")->value(), 6);
        QCOMPARE(f.get<QSlider>("sliderIUUpdating")->value(), 500);
    }

    // The stored number is cast to std::int8_t by the test, so 255 arrives as -1 and means no
    // shading. 42 fits the type but matches no colour, and is treated like none: the box is clear
    // and the list stays on Pale Green.
    void shading_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("colour");
        QTest::newRow("255 from the file: none") << 255 << false << "Pale Green";
        QTest::newRow("-1: none") << -1 << false << "Pale Green";
        QTest::newRow("0: Gold") << 0 << true << "Gold";
        QTest::newRow("10: Yellow") << 10 << true << "Yellow";
        QTest::newRow("42 names no colour") << 42 << false << "Pale Green";
    }
    void shading()
    {
        QFETCH(int, stored);
        QFETCH(bool, checked);
        QFETCH(QString, colour);
        Fixture f;
        GlobalModule::settings.ExcelCol = std::int8_t(stored);
        f.open();
        QCOMPARE(f.box("chkColor")->isChecked(), checked);
        QCOMPARE(f.combo("popColor")->currentText(), colour);
        f.press("btnOK");
        // With the box checked the number comes back unchanged, 0 and 10 included. With it clear,
        // OK stores -1, so a stored 42 is replaced even though no control was touched.
        QCOMPARE(int(GlobalModule::settings.ExcelCol), checked ? stored : -1);
    }

    void shadingOffStoresNoneWhateverTheColour()
    {
        Fixture f;
        f.open();
        f.box("chkColor")->setChecked(false);
        f.combo("popColor")->setCurrentIndex(9);
        f.press("btnOK");
        QCOMPARE(int(GlobalModule::settings.ExcelCol), -1);
    }

    // Stored values that no item shows leave their list as it is; OK then stores what it shows.
    void unknownStoredValues()
    {
        Fixture f;
        Settings &s = GlobalModule::settings;
        s.Conflict = QStringLiteral("whatever");
        s.DateFormat = QStringLiteral("DD.MM.YY");
        s.TimeFormat = QStringLiteral("36");
        s.SugNumSeparator.clear();
        s.SLBackground = QStringLiteral("Sky");
        s.SLTextSize = QStringLiteral("99");
        s.UpdateCheckInterval = 9;
        s.Precision = QStringLiteral("#.00#");
        f.open();
        QCOMPARE(f.combo("popConflict")->currentText(), QStringLiteral("Overwrite"));
        QCOMPARE(f.combo("popDateFormat")->currentIndex(), 0);
        QCOMPARE(f.combo("popTimeFormat")->currentIndex(), 0);
        QCOMPARE(f.combo("popNumSep")->currentText(), QStringLiteral("- [dash]"));
        // These are the items the lists start with, which can differ from the start-up defaults:
        // the default background is White, but an unknown colour leaves the list on Azure.
        QCOMPARE(f.combo("popBackground")->currentText(), QStringLiteral("Azure"));
        QCOMPARE(f.combo("popTextSize")->currentText(), QStringLiteral("System"));
        QCOMPARE(f.combo("popCheckInterval")->currentIndex(), 2);
        QCOMPARE(f.combo("popPrecision")->currentIndex(), 2);
        f.press("btnOK");
        QCOMPARE(s.Conflict, QStringLiteral("OVERWRITE"));
        QCOMPARE(s.SugNumSeparator, QStringLiteral("-"));
        QCOMPARE(s.UpdateCheckInterval, 2);
        // "#.00#" matches no item, so the list stays on item 2, and OK writes that item's form
        // "#.000" over the stored text.
        QCOMPARE(s.Precision, QStringLiteral("#.000"));
    }

    // A stored path that is neither "documents" nor "desktop" selects Other. The missing folder
    // does not change that choice; just the folder shown falls back to the data folder, and OK
    // stores that folder's path, not the word "documents".
    void otherFolderDeletedSinceStandsForTheDataFolder()
    {
        Fixture f;
        const QString gone = f.env.makeFolder(QStringLiteral("Gone"));
        GlobalModule::settings.DefaultFileLoc = gone;
        QVERIFY(QDir(gone).removeRecursively());
        f.open();
        QCOMPARE(f.combo("popDefaultFileLoc")->currentText(), QStringLiteral("Other"));
        QVERIFY(f.get<QPushButton>("btnSelect")->isEnabled());
        QCOMPARE(f.text("labDefFileLoc"), QDir::toNativeSeparators(Locations::dataFolder()));
        // A cancelled folder dialog changes nothing.
        f.prompter->queueFileCancel();
        f.press("btnSelect");
        f.press("btnOK");
        QCOMPARE(GlobalModule::settings.DefaultFileLoc, Locations::dataFolder());
    }

    void desktopChoiceKeepsTheOtherFolderShown()
    {
        Fixture f;
        GlobalModule::settings.DefaultFileLoc = QStringLiteral("desktop");
        f.open();
        QCOMPARE(f.text("labDefFileLoc"), QDir::toNativeSeparators(f.env.desktop()));
        // Switching to Other without pressing Select takes over the folder on display, so OK
        // stores the desktop's absolute path in place of the word "desktop".
        f.combo("popDefaultFileLoc")->setCurrentIndex(2);
        QVERIFY(f.get<QPushButton>("btnSelect")->isEnabled());
        QCOMPARE(f.text("labDefFileLoc"), QDir::toNativeSeparators(f.env.desktop()));
        f.press("btnOK");
        QCOMPARE(GlobalModule::settings.DefaultFileLoc, QDir(f.env.desktop()).absolutePath());
    }

    // Reset works on the shared settings and the file straight away, not on OK, so Cancel
    // afterwards does not bring the old values back.
    void resetThenCancel()
    {
        Fixture f;
        Settings &s = GlobalModule::settings;
        // Ring, Precision, SLTextSize, LastUpdate and ExcelCol get values unlike the factory ones
        // so that Reset shows; UseIntegralBrowser, Logging and TipNumber are set so that their
        // survival shows.
        s.Ring = false;
        s.Precision = QStringLiteral("#.00");
        s.SLTextSize = QStringLiteral("12");
        s.LastUpdate = QStringLiteral("2020-02-02");
        s.UseIntegralBrowser = true;
        s.Logging = 2;
        s.ExcelCol = -1;
        s.TipNumber = 17;
        f.open();

        // Declined: nothing changes, the file stays.
        f.prompter->queueAnswer(Answer::Cancel);
        f.press("btnReset");
        QVERIFY(QFile::exists(f.prefFile()));
        QVERIFY(!s.Ring);
        QCOMPARE(s.LastUpdate, QStringLiteral("2020-02-02"));
        QVERIFY(f.prompter->messages().isEmpty());

        f.prompter->queueAnswer(Answer::Action);
        f.press("btnReset");
        const auto asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last().question.message, QStringLiteral("Reset Preferences to Factory Default?"));
        QVERIFY(!QFile::exists(f.prefFile()));
        QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("Preferences have been reset to the Factory Defaults.")});
        // The factory values are in force at once, shown in the controls.
        QVERIFY(s.Ring);
        QCOMPARE(s.Precision, QStringLiteral("#.0##"));
        QCOMPARE(s.LastUpdate, GlobalModule::DefaultLastUpdate());
        QCOMPARE(int(s.ExcelCol), 4);
        QVERIFY(f.box("chkRing")->isChecked());
        QCOMPARE(f.combo("popPrecision")->currentText(), QStringLiteral("1 to 3 decimal places"));
        QCOMPARE(f.combo("popTextSize")->currentText(), QStringLiteral("System"));
        QVERIFY(f.box("chkColor")->isChecked());
        // Not governed by Reset.
        QVERIFY(s.UseIntegralBrowser);
        QCOMPARE(s.Logging, 2);
        QCOMPARE(s.TipNumber, 17);

        f.press("btnCancel");
        QTRY_VERIFY(!f.window);
        QVERIFY(s.Ring);
        QCOMPARE(s.Precision, QStringLiteral("#.0##"));
        // Neither Reset nor Cancel passes the calendar its settings; in these tests that comes
        // with OK.
        QCOMPARE(f.main.calendarApplied, 0);
    }

    // The keys go to the window itself, not to a button. Escape must drop the cleared box, which
    // is why the second window shows Ring on and clearing it is a change again; Return then stores
    // it.
    void keysPressOkAndCancel()
    {
        Fixture f;
        f.open();
        f.box("chkRing")->setChecked(false);
        QTest::keyClick(f.window, Qt::Key_Escape);
        QTRY_VERIFY(!f.window);
        QVERIFY(GlobalModule::settings.Ring);
        f.open();
        f.box("chkRing")->setChecked(false);
        QTest::keyClick(f.window, Qt::Key_Return);
        QTRY_VERIFY(!f.window);
        QVERIFY(!GlobalModule::settings.Ring);
    }

    void helpButtonsOpenTheirPages()
    {
        Fixture f;
        QStringList shown;
        // Stands in for the help window and notes GlobalModule::HelpFile at the moment of opening,
        // so the path has to be set before the opener is called.
        Features::registerOpener(QStringLiteral("frmHelp"), [&] { shown << GlobalModule::HelpFile; });
        const QStringList pages{QStringLiteral("01-Interface Tab.html"), QStringLiteral("02-Analysis Tab.html"),
                                QStringLiteral("03-Auto Tab.html"), QStringLiteral("04-Time and Date Tab.html"),
                                QStringLiteral("05-Misc Tab.html")};
        for (const QString &page : pages)
            f.env.makeFile(QStringLiteral("App/Help/07-Preferences/") + page, "<html></html>");
        f.open();
        for (int i = 0; i < 5; ++i) {
            // The button of a tab can be clicked once its page is the visible one, so the tab is
            // switched first. Buttons bevHelp0 to bevHelp4 match the pages in order, and the last
            // has no tool tip.
            f.get<QTabWidget>("TabPanel1")->setCurrentIndex(i);
            auto *button = f.get<QToolButton>(qPrintable(QStringLiteral("bevHelp%1").arg(i)));
            QCOMPARE(button->toolTip().isEmpty(), i == 4);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(shown.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(QFileInfo(shown.at(i)).fileName(), pages.at(i));
        QVERIFY(f.prompter->messages().isEmpty());
    }
};

QTEST_MAIN(TestPreferencesWindow)
#include "tst_preferenceswindow.moc"
