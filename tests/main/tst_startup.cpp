#include "core/DataFolders.h"
#include "core/DatabaseSetup.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "core/RuntimeErrors.h"
#include "core/Schema.h"
#include "core/StartUp.h"
#include "core/WebSites.h"
#include "core/ui/frmSplash.h"
#include "main/ui/frmMain.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "support/FakeMainWindow.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QTest>

namespace {

const QByteArray kDefinition = "US-%1,D%1,Lotto %1,0,72,2200,1,49,0,0,0,0,6,6,1,Nowhere,example.invalid,2";

QByteArray definitions(int count)
{
    QByteArray lines;
    for (int i = 1; i <= count; ++i)
        lines += QByteArray(kDefinition).replace("%1", QByteArray::number(100 + i)) + '\n';
    return lines;
}

const QByteArray kWheelMap = "5-10-6-3-5.dat\tTen numbers\t5\t10\t6\t3\t5\n"
                             "6-12-22-4-6.dat\tTwelve numbers\t6\t12\t22\t4\t6\n";

// The application folder as the program ships it: catalogue, wheel map and sample scripts.
void ship(const TempEnvironment &env, const QByteArray &catalogue, const QByteArray &wheelMap = kWheelMap)
{
    env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"), catalogue);
    env.makeFile(QStringLiteral("App/Wheels/wheelmap.dat"), wheelMap);
    env.makeFile(QStringLiteral("App/Scripts/Sample.bas"), "print 1\n");
    env.makeFile(QStringLiteral("App/Scripts/Secret.EBAS"), "xyz\n");
    env.makeFile(QStringLiteral("App/Scripts/readme.txt"), "not a script\n");
}

int count(const QString &sql)
{
    const auto rs = GlobalModule::db()->SQLSelect(sql);
    return rs ? rs->IdxField(1).toInt() : -1;
}

QStringList names(const QString &type)
{
    QStringList result;
    const auto rs = GlobalModule::db()->SQLSelect(
        QStringLiteral(
            "select name from sqlite_master where type = ? and name not like 'sqlite%' order by name"),
        {type});
    for (const auto &row : rs ? rs->rows() : QVector<QVector<QVariant>>())
        result << row.at(0).toString();
    return result;
}

// The windows shown, by name, in the order they were shown; and the order in which windows
// were first painted and first sent any event (a window gets its first while being built).
struct ShownWindows : QObject
{
    QStringList names;
    QStringList firsts;
    bool splashPictureAtFirstPaint = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow() ||
            watched->objectName().isEmpty())
            return false;
        if (event->type() == QEvent::Show)
            names << watched->objectName();
        noteFirst(QStringLiteral("built ") + watched->objectName());
        if (event->type() == QEvent::Paint) {
            const QString painted = QStringLiteral("painted ") + watched->objectName();
            if (!firsts.contains(painted) && watched->objectName() == QStringLiteral("frmSplash"))
                splashPictureAtFirstPaint =
                    !watched->findChild<QLabel *>(QStringLiteral("ImageWell1"))->pixmap().isNull();
            noteFirst(painted);
        }
        return false;
    }
    void noteFirst(const QString &what)
    {
        if (!firsts.contains(what))
            firsts << what;
    }
};

void press(frmSplash &splash)
{
    QTest::mousePress(splash.findChild<QLabel *>(QStringLiteral("ImageWell1")), Qt::LeftButton);
}

StartUp::Outcome runSteps(QStringList *statuses = nullptr)
{
    StartUp startUp({[statuses](const QString &text) {
                         if (statuses)
                             *statuses << text;
                     },
                     {}});
    return startUp.Initialize();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Takes writing away from `path`. Permissions do not stop the superuser, so then the file
// or folder is made immutable; false when neither takes effect here.
bool protect(const QString &path)
{
    QFile::setPermissions(path, QFileInfo(path).isDir() ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
    if (QFileInfo(path).isWritable())
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    return !QFileInfo(path).isWritable();
}

void unprotect(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Runs the splash window's start-up in the application's own event loop, as the program
// does, and returns the code the loop ends with (99 when it does not end by itself).
int runSplashToTheEnd(FakeMainWindow &main)
{
    frmSplash::setPeriods(0, 3600 * 1000);
    frmSplash splash(&main);
    QTimer::singleShot(0, &splash, [&splash] { splash.show(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(60 * 1000);
    return QApplication::exec();
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        GlobalModule::ProgramVersion = QStringLiteral("8.6.1");
        Features::registerOpener(QStringLiteral("frmTip"), [this] { ++m_tips; });
    }

    void cleanup()
    {
        StartUp::setStepObserver({});
        frmSplash::setPeriods(500, 2500);
        GlobalModule::setDb(nullptr);
        GlobalModule::DBOpen = false;
    }

    void updateCheckDue_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("lastCheck");
        QTest::addColumn<int>("today");
        QTest::addColumn<bool>("due");
        const int d = 2460000;
        QTest::newRow("fortnightly, day 13") << 2 << d << d + 13 << false;
        QTest::newRow("fortnightly, day 14") << 2 << d << d + 14 << true;
        QTest::newRow("daily, same day") << 0 << d << d << false;
        QTest::newRow("daily, next day") << 0 << d << d + 1 << true;
        QTest::newRow("quarterly, day 90") << 4 << d << d + 90 << false;
        QTest::newRow("quarterly, day 91") << 4 << d << d + 91 << true;
        QTest::newRow("interval 5: on the day") << 5 << d << d << true;
        QTest::newRow("interval -1: before the day") << -1 << d << d - 1 << false;
        QTest::newRow("never checked") << 4 << 0 << d << true;
    }
    void updateCheckDue()
    {
        QFETCH(int, interval);
        QFETCH(int, lastCheck);
        QFETCH(int, today);
        QFETCH(bool, due);
        QCOMPARE(UpdateCheckDue(interval, lastCheck, today), due);
    }

    // The real sequence, from the program's start to the main window shown with its
    // title, on an empty Documents folder; then a second start finds everything in place.
    // The splash is the first window on screen: the main window never shows before it.
    void realStartUpPreparesAnEmptyDocumentsFolder()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n3\n" + definitions(3));
        frmSplash::Register();
        frmSplash::setPeriods(0, 0);
        const int tipsBefore = m_tips;

        ShownWindows shown;
        qApp->installEventFilter(&shown);
        frmMain::start();
        frmMain *main = frmMain::instance();
        QCOMPARE(main->windowTitle(), QStringLiteral("Quorvane\u2122 : Main Window"));
        QTRY_VERIFY(main->isVisible() &&
                    main->windowTitle() == QStringLiteral("Quorvane\u2122 v8.6.1 : Main Window"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        qApp->removeEventFilter(&shown);
        QVERIFY2(shown.names.size() >= 2 && shown.names.first() == QStringLiteral("frmSplash") &&
                     shown.names.count(QStringLiteral("frmMain")) == 1,
                 qPrintable(shown.names.join(u' ')));
        // The main window is built only once the splash has painted: building it first kept
        // the screen empty for a good part of the start.
        const qsizetype painted = shown.firsts.indexOf(QStringLiteral("painted frmSplash"));
        QVERIFY2(painted >= 0 && painted < shown.firsts.indexOf(QStringLiteral("built frmMain")),
                 qPrintable(shown.firsts.join(u' ')));
        // The splash paints its picture after it is shown, but its first paint has it.
        QVERIFY(shown.splashPictureAtFirstPaint);
        QCOMPARE(prompter->messages(), QStringList());
        QCOMPARE(m_tips, tipsBefore + 1);
        // Never checked for updates, so a check is due, but this copy has no update service.
        QVERIFY(!main->bevAlert->isVisible());
        QVERIFY(!main->timer2->isActive());
        QCOMPARE(main->popSelectLottery->currentText(),
                 QStringLiteral("Click here to setup your first lottery"));

        const QDir data(Locations::dataFolder());
        for (const DataFolders::Folder &folder : DataFolders::folders())
            QVERIFY2(QFileInfo(data.filePath(folder.name)).isDir(), qPrintable(folder.name));
        QCOMPARE(DataFolders::folders().size(), 25);
        QCOMPARE(QDir(data.filePath(QStringLiteral("Scripts"))).entryList(QDir::Files),
                 (QStringList{QStringLiteral("Sample.bas"), QStringLiteral("Secret.EBAS")}));

        QVERIFY(GlobalModule::DBOpen);
        QCOMPARE(GlobalModule::db()->path(), DatabaseSetup::DatabasePath());
        QCOMPARE(
            names(QStringLiteral("table")),
            (QStringList{QStringLiteral("LOTDEF"), QStringLiteral("LOTTERIES"), QStringLiteral("wheels")}));
        QCOMPARE(names(QStringLiteral("index")).size(), 11);
        QCOMPARE(count(QStringLiteral("select count(*) from LOTDEF")), 3);
        QCOMPARE(count(QStringLiteral("select count(*) from wheels where wheellocation = 'PROG'")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from LOTTERIES")), 0);
        QCOMPARE(GlobalModule::settings.LastUpdate, QStringLiteral("2024-05-06"));

        // The preferences file written at start-up reads back as the settings now in memory.
        QVERIFY(QFileInfo::exists(GlobalModule::PrefFilePath()));
        const Settings written = GlobalModule::settings;
        GlobalModule::settings = Settings{};
        GlobalModule::ReadPrefFile();
        QCOMPARE(GlobalModule::settings.LastUpdate, written.LastUpdate);
        QCOMPARE(GlobalModule::settings.ShowTips, true);
        QCOMPARE(GlobalModule::settings.UpdateCheckInterval, 2);
        QCOMPARE(GlobalModule::settings.DateFormat, QStringLiteral("MM/DD/YY"));
        QCOMPARE(int(GlobalModule::settings.ExcelCol), 4);

        // A second start: nothing is created or seeded again, and the file's rows stay.
        QFile::remove(data.filePath(QStringLiteral("Scripts/Sample.bas")));
        QStringList statuses;
        QCOMPARE(runSteps(&statuses), StartUp::Outcome::Ready);
        QCOMPARE(statuses, QStringList());
        QCOMPARE(count(QStringLiteral("select count(*) from LOTDEF")), 3);
        QCOMPARE(count(QStringLiteral("select count(*) from wheels")), 2);
        QVERIFY(
            QFileInfo::exists(data.filePath(QStringLiteral("Scripts/Sample.bas")))); // deleted sample back
        QCOMPARE(prompter->messages(), QStringList());
    }

    // Every creation names itself, in the order of the steps; a later start names only what
    // it had to make again.
    void statusTextsNameWhatIsCreated()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        QStringList statuses;
        QCOMPARE(runSteps(&statuses), StartUp::Outcome::Ready);
        const QString prefix = QStringLiteral("Completing install: ");
        QStringList expected;
        for (const char *folder : {"Base",        "Database",    "Datasets",     "Spreadsheets", "Scripts",
                                   "Prefs",       "Suggestions", "Combinations", "Permutations", "Logs",
                                   "Reports",     "Import",      "Export",       "Backup",       "Temp",
                                   "Playslips",   "Notes",       "Charts",       "Graphs",       "Hyperlinks",
                                   "Definitions", "Wheels",      "SQL Files",    "Batch Files",  "Sandbox"})
            expected << prefix + QStringLiteral("creating %1 folder . . .").arg(QLatin1String(folder));
        for (const char *step :
             {"creating database", "creating database, LOTTERIES table", "creating LOTTERIES indices",
              "creating LOTDEF table", "creating LOTDEF indices", "populating LOTDEF table",
              "creating WHEELS table", "creating WHEELS indices", "populating WHEELS table"})
            expected << prefix + QLatin1String(step) + QStringLiteral(" . . .");
        QCOMPARE(statuses, expected);

        QVERIFY(QDir(Locations::dataFolder()).rmdir(QStringLiteral("Logs")));
        QVERIFY(GlobalModule::db()->SQLExecute(QStringLiteral("drop table wheels")) &&
                GlobalModule::db()->Commit());
        statuses.clear();
        QCOMPARE(runSteps(&statuses), StartUp::Outcome::Ready);
        QCOMPARE(statuses, (QStringList{prefix + QStringLiteral("creating Logs folder . . ."),
                                        prefix + QStringLiteral("creating WHEELS table . . ."),
                                        prefix + QStringLiteral("creating WHEELS indices . . ."),
                                        prefix + QStringLiteral("populating WHEELS table . . .")}));
        QCOMPARE(count(QStringLiteral("select count(*) from wheels")), 2);
        QCOMPARE(prompter->messages(), QStringList());
    }

    // A shipped file that is missing, unreadable or miscounted is reported once, and the
    // start-up goes on with what it could store.
    void shippedFileProblemsAreReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("catalogue"); // empty: no file
        QTest::addColumn<bool>("wheelMapReadable");
        QTest::addColumn<int>("lotdefRows");
        QTest::addColumn<int>("wheelRows");
        QTest::addColumn<QString>("message");

        QTest::newRow("catalogue missing") << QByteArray() << true << 0 << 2 << QStringLiteral("is missing.");
        QTest::newRow("wheel map unreadable")
            << "2024-05-06\n2\n" + definitions(2) << false << 2 << 0 << QStringLiteral("could not be opened");
        QTest::newRow("count beyond the lines")
            << "2024-05-06\n40\n" + definitions(2) << true << 2 << 2
            << QStringLiteral("announces 40 lottery definitions but holds only 2");
        QTest::newRow("count that is no number") << "2024-05-06\nforty\n" + definitions(2) << true << 0 << 2
                                                 << QStringLiteral("but it reads \"forty\"");
    }
    void shippedFileProblemsAreReportedOnce()
    {
        QFETCH(QByteArray, catalogue);
        QFETCH(bool, wheelMapReadable);
        QFETCH(int, lotdefRows);
        QFETCH(int, wheelRows);
        QFETCH(QString, message);
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, catalogue);
        if (catalogue.isEmpty())
            QVERIFY(QFile::remove(
                QDir(env.appFolder()).filePath(QStringLiteral("Lottery Definition Files/LOTTERYDATA.CSV"))));
        if (!wheelMapReadable) { // a folder where the file should be
            const QString path = QDir(env.appFolder()).filePath(QStringLiteral("Wheels/wheelmap.dat"));
            QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        }

        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(message), qPrintable(prompter->messages().first()));
        QCOMPARE(count(QStringLiteral("select count(*) from LOTDEF")), lotdefRows);
        QCOMPARE(count(QStringLiteral("select count(*) from wheels")), wheelRows);
        QVERIFY(QFileInfo::exists(GlobalModule::PrefFilePath()));
    }

    // A press on the picture does nothing until the set-up steps have handed over; then it
    // runs the final step at once, and the hand-over timer does not run it again.
    void pressBeforeTheHandOverIsIgnored()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        frmSplash::setPeriods(0, 3600 * 1000);
        FakeMainWindow main;
        frmSplash splash(&main);
        splash.show();
        press(splash); // before the set-up steps have run
        QVERIFY(!main.shown);
        QVERIFY(splash.isVisible());

        QTRY_COMPARE(main.titles, QStringList{StartUp::MainTitle()});
        QVERIFY(!main.shown);
        press(splash);
        QVERIFY(main.shown);
        QVERIFY(!splash.isVisible());
    }

    // The splash shows before the main window is built: its set-up steps wait until a main
    // window is registered (running them without one crashed), then run on that one.
    void stepsWaitForTheMainWindow()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        frmSplash::setPeriods(0, 3600 * 1000);
        MainWindowHooks *const before = MainWindowHooks::registered();
        const auto restore = qScopeGuard([before] { MainWindowHooks::registerMain(before); });
        MainWindowHooks::registerMain(nullptr);
        frmSplash splash(nullptr);
        splash.show();
        QTest::qWait(50);
        QVERIFY(!GlobalModule::DBOpen);

        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        QTRY_COMPARE(main.titles, QStringList{StartUp::MainTitle()});
        press(splash);
        QCOMPARE(main.shown, 1);
        QCOMPARE(main.rebuilt, 1);
    }

    // A due update check shows the alert at start only while an update service exists to
    // ask and the user wants internet alerts, a choice the preferences file keeps.
    void updateAlertAtStart_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("internetAlerts");
        QTest::addColumn<bool>("alert");
        QTest::newRow("no update service") << QStringLiteral("www.quorvane.invalid") << true << false;
        QTest::newRow("a host set up") << QStringLiteral("127.0.0.1:9") << true << true;
        QTest::newRow("alerts turned off") << QStringLiteral("127.0.0.1:9") << false << false;
    }
    void updateAlertAtStart()
    {
        QFETCH(QString, host);
        QFETCH(bool, internetAlerts);
        QFETCH(bool, alert);
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Preferences"));
        GlobalModule::settings.InetAlert = internetAlerts;
        GlobalModule::settings.LastUpdateCheckDate = 0; // never checked: a check is due
        GlobalModule::PrefsLoaded = true;
        GlobalModule::WritePrefFile();
        GlobalModule::PrefsLoaded = false;
        GlobalModule::settings.InetAlert = !internetAlerts; // the file must set it
        const QString before = GlobalModule::UpdatePrimaryHost;
        GlobalModule::UpdatePrimaryHost = host;
        frmSplash::setPeriods(0, 3600 * 1000);
        FakeMainWindow main;
        frmSplash splash(&main);
        splash.show();
        QTRY_COMPARE(main.titles, QStringList{StartUp::MainTitle()});
        press(splash);
        GlobalModule::UpdatePrimaryHost = before;
        QVERIFY(main.shown);
        QCOMPARE(GlobalModule::settings.InetAlert, internetAlerts);
        QCOMPARE(main.alert, alert);
    }

    // A step that fails is reported under its code; the splash window stays with its status
    // text and the main window hidden until a press shows it untitled. The preferences were
    // never read, so closing the program leaves the stored ones alone.
    void failedStepKeepsTheSplashWindowOpen()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Preferences"));
        GlobalModule::settings.TipNumber = 7;
        GlobalModule::PrefsLoaded = true;
        GlobalModule::WritePrefFile();
        QFile stored(GlobalModule::PrefFilePath());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();
        GlobalModule::PrefsLoaded = false; // as at the start of a run

        StartUp::setStepObserver([](const QString &step) {
            if (step == QLatin1String("34"))
                throw OutOfBoundsException();
        });
        frmSplash::setPeriods(0, 0);
        FakeMainWindow main;
        frmSplash splash(&main);
        splash.show();
        QTRY_COMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(QStringLiteral("in module '2FA-34'")),
                 qPrintable(prompter->messages().first()));
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("labStatus"))->text(),
                 QStringLiteral("Completing install: creating WHEELS indices . . .")); // the last one shown
        QVERIFY(splash.isVisible());
        QVERIFY(!main.shown);

        press(splash);
        QVERIFY(main.shown);
        QCOMPARE(main.titles, QStringList());
        QVERIFY(!splash.isVisible());

        GlobalModule::WritePrefFile(); // what closing the main window does
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), before);
    }

    // A database that cannot be used ends the program with a failure code, after a message
    // that says why in the engine's words; nothing is left running behind the splash window.
    void unusableDatabaseEndsTheProgram_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("engine");
        QTest::newRow("truncated file") << QStringLiteral("truncated")
                                        << QStringLiteral("The file is damaged or is not a Quorvane database.")
                                        << QStringLiteral("malformed");
        QTest::newRow("random bytes") << QStringLiteral("random")
                                      << QStringLiteral("The file is damaged or is not a Quorvane database.")
                                      << QStringLiteral("file is not a database");
        QTest::newRow("Database path is a file")
            << QStringLiteral("folder is a file")
            << QStringLiteral("The database or its folder cannot be opened for writing")
            << QStringLiteral("unable to open database file");
        QTest::newRow("held by another program") << QStringLiteral("locked")
                                                 << QStringLiteral("Another program is using the database.")
                                                 << QStringLiteral("database is locked");
        QTest::newRow("read-only Database folder")
            << QStringLiteral("read-only folder")
            << QStringLiteral("The database or its folder cannot be opened for writing")
            << QStringLiteral("unable to open database file");
    }
    void unusableDatabaseEndsTheProgram()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QFETCH(QString, engine);
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        QCOMPARE(runSteps(), StartUp::Outcome::Ready); // an earlier start made the database
        GlobalModule::setDb(nullptr);
        const QString path = DatabaseSetup::DatabasePath();
        const QString folder = QFileInfo(path).absolutePath();

        Database holder;
        if (damage == QLatin1String("truncated")) {
            writeFile(path, fileBytes(path).left(100));
        } else if (damage == QLatin1String("random")) {
            QByteArray noise(65536, Qt::Uninitialized);
            for (qsizetype i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 7919 + 13) % 251);
            writeFile(path, noise);
        } else if (damage == QLatin1String("folder is a file")) {
            QVERIFY(QDir(folder).removeRecursively());
            writeFile(folder, "not a folder");
        } else if (damage == QLatin1String("locked")) {
            QVERIFY(holder.Connect(path, false));
            QVERIFY(holder.SQLExecute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            QVERIFY(holder.SQLExecute(QStringLiteral("delete from LOTTERIES")) && holder.Commit());
        } else if (!protect(folder)) {
            unprotect(folder);
            QSKIP("Writing to a folder cannot be taken away here");
        }

        FakeMainWindow main;
        const int code = runSplashToTheEnd(main);
        unprotect(folder);
        QCOMPARE(code, EXIT_FAILURE);
        QVERIFY(!main.shown);
        const QStringList messages = prompter->messages();
        QVERIFY2(messages.size() == 1, qPrintable(messages.join(u'|')));
        QVERIFY2(messages.first().contains(QStringLiteral("This application must quit.")), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(reason), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(engine), qPrintable(messages.first()));
        const auto asks = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asks.size(), damage == QLatin1String("locked") ? 1 : 0);
        if (!asks.isEmpty())
            QCOMPARE(asks.first().question.message,
                     QStringLiteral("Another program is using the database \"QV8_DATABASE.rsd\"."));
    }

    // A LOTTERIES table that exists but cannot be used (another layout, damaged pages) is
    // never taken for a missing one: start-up creates and writes nothing in the file, and the
    // list of lotteries offers the database rebuild instead of showing nothing.
    void unusableLotteriesTableOffersTheRebuild_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("older layout") << QStringLiteral("layout");
        QTest::newRow("damaged pages") << QStringLiteral("pages");
    }
    void unusableLotteriesTableOffersTheRebuild()
    {
        QFETCH(QString, damage);
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Database"));
        const QString path = DatabaseSetup::DatabasePath();
        {
            Database db;
            QVERIFY(db.Connect(path));
            if (damage == QLatin1String("layout")) {
                QVERIFY(db.SQLExecute(QStringLiteral("create table LOTTERIES (LOTTERYTABLE string primary key, "
                                                     "LOTTERYNAME string, TABLETYPE string, LOTTERYTYPE integer)")));
                QVERIFY(db.SQLExecute(QStringLiteral("insert into LOTTERIES values ('D001', 'Old Lotto', 'D', 0)")));
            } else {
                QVERIFY(db.SQLExecute(Schema::createLotdef()));
                QVERIFY(db.SQLExecute(Schema::createWheels()));
                QVERIFY(db.SQLExecute(Schema::createLotteries()));
                for (int i = 0; i < 400; ++i)
                    QVERIFY(db.SQLExecute(QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTTERYNAME, "
                                                         "TABLETYPE, PARAMETERS) values (?, ?, 'D', ?)"),
                                          {QStringLiteral("D%1").arg(i), QStringLiteral("Lotto %1").arg(i),
                                           QString(200, u'p')}));
            }
            QVERIFY(db.Commit());
        }
        if (damage == QLatin1String("pages")) { // the last page belongs to LOTTERIES, made last
            QByteArray bytes = fileBytes(path);
            bytes.replace(bytes.size() - 4096, 4096, QByteArray(4096, '\xA5'));
            writeFile(path, bytes);
        }
        const QByteArray before = fileBytes(path);

        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QCOMPARE(prompter->messages(), QStringList());
        frmMain::instance()->PopulatePopUp();
        const auto asks = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asks.size(), 1);
        QVERIFY2(asks.first().question.message.startsWith(
                     QStringLiteral("Your database structure appears to have become corrupted.")),
                 qPrintable(asks.first().question.message));
        QCOMPARE(prompter->messages(), QStringList());
        GlobalModule::setDb(nullptr);
        QVERIFY(fileBytes(path) == before);
    }

    // LOTTERIES as older versions made it read its texts as numbers: the first start rebuilds
    // it once, keeping its rows and indices, and from then on "007" stays "007". A table of
    // today's declarations is left as it is.
    void olderLotteriesTableKeepsTextsFromNowOn()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Database"));
        const QString path = DatabaseSetup::DatabasePath();
        const QString older =
            Schema::createLotteries().replace(QStringLiteral(" text"), QStringLiteral(" string"));
        QVERIFY(older.contains(QStringLiteral("LOTTERYTABLE string PRIMARY KEY")));
        QStringList indices;
        {
            Database db;
            QVERIFY(db.Connect(path));
            QVERIFY(db.SQLExecute(Schema::createLotdef()));
            QVERIFY(db.SQLExecute(Schema::createWheels()));
            QVERIFY(db.SQLExecute(older));
            for (const QString &index : Schema::lotteriesIndices())
                QVERIFY(db.SQLExecute(index));
            QVERIFY(db.SQLExecute(QStringLiteral("create index MINE on LOTTERIES(URL)")));
            QVERIFY(db.SQLExecute(
                QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, DRAWTIME, "
                               "NUMBERSDRAWN) values ('L002', 'L002', 'Zed', '0930', 6), "
                               "('L001', 'L001', 'Abe', '2100', 5)")));
            QVERIFY(db.Commit());
            indices = rowsOf(
                db, QStringLiteral("select name, sql from sqlite_master where type = 'index' order by 1"));
        }
        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QCOMPARE(prompter->messages(), QStringList());
        Database &db = *GlobalModule::db();
        QCOMPARE(rowsOf(db, QStringLiteral("select sql from sqlite_master where name = 'LOTTERIES'")),
                 QStringList{Schema::createLotteries()});
        QCOMPARE(
            rowsOf(db, QStringLiteral("select name, sql from sqlite_master where type = 'index' order by 1")),
            indices);
        // The rows in their order; the time an older version turned into 930 stays 930.
        QCOMPARE(rowsOf(db, QStringLiteral(
                                "select LOTTERYTABLE, LOTTERYNAME, DRAWTIME, NUMBERSDRAWN from LOTTERIES")),
                 (QStringList{QStringLiteral("L002|Zed|930|6"), QStringLiteral("L001|Abe|2100|5")}));
        QVERIFY(
            db.SQLExecute(QStringLiteral("update LOTTERIES set LOTTERYNAME = '007', DRAWTIME = '0930' where "
                                         "LOTTERYTABLE = 'L002'")) &&
            db.Commit());
        QVERIFY(!db.SQLExecute(
            QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID) values ('L003', 'L001')")));
        GlobalModule::setDb(nullptr);

        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QCOMPARE(
            rowsOf(*GlobalModule::db(), QStringLiteral("select LOTTERYNAME, DRAWTIME from LOTTERIES where "
                                                       "LOTTERYTABLE = 'L002'")),
            QStringList{QStringLiteral("007|0930")});
        GlobalModule::setDb(nullptr);
    }

    // A start cut short after a shared table was made but before it was filled leaves no
    // empty table behind: the next start makes and fills it again.
    // A scratch table that an analysis left when the program ended on the way is gone after
    // the next start.
    void leftoverScratchTableGoesAtTheNextStart()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n3\n" + definitions(3));
        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QVERIFY(GlobalModule::db()->SQLExecute(QStringLiteral("create table TEMP150725120000 (X)")) &&
                GlobalModule::db()->Commit());
        GlobalModule::setDb(nullptr); // the program ends

        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QVERIFY(!names(QStringLiteral("table")).contains(QStringLiteral("TEMP150725120000")));
        QCOMPARE(prompter->messages(), QStringList());
    }

    void interruptedSeedingIsRedoneAtTheNextStart_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::newRow("catalogue") << QStringLiteral("32") << QStringLiteral("LOTDEF") << 3;
        QTest::newRow("wheel map") << QStringLiteral("34") << QStringLiteral("wheels") << 2;
    }
    void interruptedSeedingIsRedoneAtTheNextStart()
    {
        QFETCH(QString, step);
        QFETCH(QString, table);
        QFETCH(int, rows);
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n3\n" + definitions(3));
        StartUp::setStepObserver([step](const QString &code) {
            if (code == step)
                throw OutOfBoundsException();
        });
        QCOMPARE(runSteps(), StartUp::Outcome::Failed);
        StartUp::setStepObserver({});
        GlobalModule::setDb(nullptr); // the program ends

        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QCOMPARE(count(QStringLiteral("select count(*) from ") + table), rows);
    }

    // A database that cannot take the shared tables' rows (SQLite's page limit stands in for
    // a full disk) ends the start with one message giving the database's reason, leaves
    // nothing half made, and the next start makes the tables whole.
    void fullDiskDuringSeedingEndsTheStart_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("table");
        QTest::newRow("catalogue") << QStringLiteral("32") << QStringLiteral("LOTDEF");
        QTest::newRow("wheel map") << QStringLiteral("34") << QStringLiteral("WHEELS");
    }
    void fullDiskDuringSeedingEndsTheStart()
    {
        QFETCH(QString, step);
        QFETCH(QString, table);
        TempEnvironment env;
        ScopedPrompter prompter;
        QByteArray wheels;
        for (int i = 0; i < 300; ++i)
            wheels += QByteArray("6-12-22-4-6-") + QByteArray::number(i) +
                      ".dat\tTwelve numbers, wheel number " + QByteArray::number(i) + "\t6\t12\t22\t4\t6\n";
        ship(env, "2024-05-06\n300\n" + definitions(300), wheels);
        StartUp::setStepObserver([step](const QString &code) {
            if (code != step)
                return;
            Database &db = *GlobalModule::db();
            const auto pages = db.SQLSelect(QStringLiteral("pragma page_count"));
            QVERIFY(
                pages &&
                db.SQLExecute(QStringLiteral("pragma max_page_count = %1").arg(pages->IdxField(1).toInt())));
        });
        QCOMPARE(runSteps(), StartUp::Outcome::Quit);
        StartUp::setStepObserver({});
        const QStringList messages = prompter->messages();
        QVERIFY2(messages.size() == 1, qPrintable(messages.join(u'|')));
        QVERIFY2(messages.first().startsWith(
                     QStringLiteral("Unable to complete the database. This application must "
                                    "quit.\n\nThe database engine reports: database or disk "
                                    "is full\n")),
                 qPrintable(messages.first()));
        QCOMPARE(
            count(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = '%1' "
                                 "collate nocase")
                      .arg(table)),
            0);
        GlobalModule::setDb(nullptr); // the program ends

        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QCOMPARE(count(QStringLiteral("select count(*) from ") + table), 300);
    }

    // A database that allows only reading is opened read-only with a word to the user, and
    // leaves no journal files that would keep it read-only once writing is allowed again.
    void readOnlyDatabaseIsOpenedReadOnly()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        ship(env, "2024-05-06\n1\n" + definitions(1));
        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        GlobalModule::setDb(nullptr);
        const QString path = DatabaseSetup::DatabasePath();
        if (!protect(path)) {
            unprotect(path);
            QSKIP("Writing to a file cannot be taken away here");
        }
        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QVERIFY(GlobalModule::db()->IsReadOnly());
        QCOMPARE(count(QStringLiteral("select count(*) from LOTDEF")), 1);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(QStringLiteral("can only be read")),
                 qPrintable(prompter->messages().first()));
        GlobalModule::setDb(nullptr);
        unprotect(path);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-shm")));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));

        QCOMPARE(runSteps(), StartUp::Outcome::Ready);
        QVERIFY(!GlobalModule::db()->IsReadOnly());
        QVERIFY(GlobalModule::db()->SQLExecute(QStringLiteral("delete from LOTDEF")) && GlobalModule::db()->Commit());
        QCOMPARE(prompter->messages().size(), 1);
    }

private:
    int m_tips = 0;
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
