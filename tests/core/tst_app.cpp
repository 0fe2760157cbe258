/*
 * Triggers menu commands and calls handlers of the program's application object, then checks the
 * messages, launches, windows and captions that result. One App is built and bound before the
 * first test and serves them all, while a new prompter and a new launcher are installed around
 * each test row to record what the user would be told and what would be started. Most tests follow
 * one path: look up an item of the shared menu by name, trigger it, then compare the recorded
 * lists with the expected ones. The menu, the values of GlobalModule and the registered windows
 * are shared by the whole process, so a change made in one test is still there in the next unless
 * the test puts it back. The order of the tests matters at the end, where an exception is let out
 * of an event and ends the running event loops.
 */
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "core/StartUp.h"
#include "core/WebSites.h"
#include "core/ui/App.h"
#include "core/ui/Menu.h"
#include "core/ui/ProgramVersion.h"
#include "core/ui/QuorvaneApplication.h"
#include "core/ui/SystemLauncher.h"
#include "core/ui/ToolWindow.h"
#include "core/ui/WindowMenu.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Locations.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Records what the program hands to other programs instead of starting anything.
class RecordingLauncher final : public LaunchBackend
{
public:
    QStringList installed;     // programs that findProgram finds
    bool failToStart = false;  // startProgram throws
    bool noBrowser = false;    // openUrl finds nothing to open with
    // Addresses in the order they were asked for, refused ones included.
    QList<QUrl> urls;
    // Full paths, not the bare names that were looked up, and only of programs whose start did not
    // throw.
    QStringList started;

    bool openUrl(const QUrl &url) override
    {
        // Recorded before the answer is given, so an address also counts when noBrowser makes the
        // call return false.
        urls.append(url);
        return !noBrowser;
    }
    // An empty string means not found. With installed holding "kcalc", that name gives
    // "/usr/bin/kcalc" and "kate" gives nothing; as the list starts empty, no program is found
    // until a test names one.
    QString findProgram(const QString &name) override
    {
        return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
    bool startProgram(const QString &program) override
    {
        // Throws before anything is appended, so started shows no trace of a failed start.
        if (failToStart)
            throw IllegalCastException("cannot start");
        started.append(program);
        return true;
    }
};

// A window with nothing but a title, registered as frmCalendar. It counts its constructions, which
// is how openWindowComesForwardOnce tells a window that was brought back from one that was built
// again.
class CalendarWindow : public ToolWindow
{
public:
    CalendarWindow()
    {
        setWindowTitle(QStringLiteral("Calendar"));
        ++built;
    }
    // Not reset between tests, so a test has to compare it with the value it read at its own
    // start.
    static inline int built = 0;
};

// The callers use the pointer without a check, so the name has to be one that the menu holds.
QAction *item(const char *name)
{
    return Menu::instance()->item(QString::fromLatin1(name));
}

// Number of open windows listed in the window menu. One action is there even with no window open
// and is taken off: two actions mean one window, a single action means none.
int entryCount()
{
    return int(Menu::instance()->windowMenu()->actions().size()) - 1;
}

} // namespace

// Qt Test runs the slots in the order they are declared and feeds each test from the slot of the
// same name ending in _data. init and cleanup run around each data row, not just around each test
// function.
class TestApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void versionText_data();
    void versionText();
    void openRecordsTheVersion();
    void oneVersionEverywhere();
    void handlersAndItemsMatch();
    void enablingPassEnablesEveryCommand();
    void unhandledErrorReport_data();
    void unhandledErrorReport();
    void unbuiltCommandSaysSo_data();
    void unbuiltCommandSaysSo();
    void openWindowComesForwardOnce();
    void webPagesOpenInTheSystemBrowser_data();
    void webPagesOpenInTheSystemBrowser();
    void webCommandsWithoutAWebSite_data();
    void webCommandsWithoutAWebSite();
    void userGuide();
    void systemPrograms_data();
    void systemPrograms();
    void menuShortcutWinsInATextField();
    // Ends the event loops of the process: keep it last.
    void errorEscapingAnEventEndsTheApplication();

private:
    // Built once in initTestCase and kept for all tests, so whatever state it holds carries over
    // from one to the next.
    std::unique_ptr<App> m_app;
    // Replaced for each row, so messages() and beeps() hold only what that row has caused.
    std::unique_ptr<ScopedPrompter> m_prompter;
    // Not owned. SystemLauncher holds the object from init until cleanup installs the former
    // launcher again; after that the pointer must not be used until the next init sets it.
    RecordingLauncher *m_launcher = nullptr;
    // The launcher that was in place before the test, kept here between init and cleanup.
    std::unique_ptr<LaunchBackend> m_systemLauncher;
};

void TestApp::initTestCase()
{
    m_app = std::make_unique<App>();
    // Names every handler whose item the menu bar lacks.
    QCOMPARE(m_app->BindMenuHandlers(), QStringList());
    // The registry calls this function when it needs a new window. The commands tried in
    // unbuiltCommandSaysSo count on having nothing registered behind them, so registering their
    // windows here would change what that test sees.
    WindowRegistry::registerWindow(QStringLiteral("frmCalendar"), [] { return new CalendarWindow; });
}

void TestApp::init()
{
    m_prompter = std::make_unique<ScopedPrompter>();
    auto launcher = std::make_unique<RecordingLauncher>();
    // Has to be taken before the move in the next step, which leaves the local pointer empty.
    m_launcher = launcher.get();
    m_systemLauncher = SystemLauncher::install(std::move(launcher));
}

void TestApp::cleanup()
{
    SystemLauncher::install(std::move(m_systemLauncher));
    m_prompter.reset();
}

void TestApp::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("fix");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fix level 0 is left out") << 8 << 6 << 0 << "8.6";
    QTest::newRow("fix level shown") << 8 << 6 << 1 << "8.6.1";
    QTest::newRow("minor 0 stays") << 8 << 0 << 0 << "8.0";
    QTest::newRow("plain decimal digits") << 10 << 12 << 30 << "10.12.30";
}

// Only the third number is dropped when it is 0: 8, 6, 0 gives "8.6", while 8, 0, 0 keeps its
// minor number as "8.0". The row 10, 12, 30 shows that numbers of two digits are written out as
// they are.
void TestApp::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, fix);
    QFETCH(QString, expected);
    QCOMPARE(App::VersionText(major, minor, fix), expected);
}

void TestApp::openRecordsTheVersion()
{
    // Emptied first, so that a match below proves that Event_Open filled it in.
    GlobalModule::ProgramVersion.clear();
    m_app->Event_Open();
    // Two numbers and an optional third that may not begin with 0: "8.6" and "8.6.1" match,
    // "8.6.0" does not.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.[1-9]\\d*)?$"))
                .match(GlobalModule::ProgramVersion)
                .hasMatch());
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("001"));
}

// The title, About and the Help menu's caption all show the one version the build sets.
void TestApp::oneVersionEverywhere()
{
    m_app->Event_Open();
    // The number is written out in this test and again in the "#V8.6.1" address of
    // webPagesOpenInTheSystemBrowser_data, so a new version has to be entered in both places.
    QCOMPARE(GlobalModule::ProgramVersion, QStringLiteral("8.6.1"));
    QCOMPARE(FullProgramVersion(), QStringLiteral("8.6.1"));
    QCOMPARE(StartUp::MainTitle(), QStringLiteral("Quorvane\u2122 v8.6.1 : Main Window"));
    QCOMPARE(item("mnuWhatsNew")->text(), QStringLiteral("What is &New in Version 8.6.1?"));
}

void TestApp::handlersAndItemsMatch()
{
    const QStringList handlers = App::HandlerItemNames();
    QCOMPARE(handlers.size(), 124);
    // A set drops repeats, so an equal size shows that no item name is listed twice. Adding or
    // removing a handler means changing both numbers.
    QCOMPARE(QSet<QString>(handlers.begin(), handlers.end()).size(), 124);

    // Every handler finds its item (checked by the binding in initTestCase), and every
    // command item has a handler unless the window, the text control or Qt answers it.
    const QStringList elsewhere = App::ItemsAnsweredElsewhere();
    QStringList unanswered;
    for (const QString &name : Menu::instance()->itemNames()) {
        const QAction *action = Menu::instance()->item(name);
        // Separators and items that open a submenu carry no command of their own, so a missing
        // handler is no error for them.
        if (action->isSeparator() || action->menu() || elsewhere.contains(name))
            continue;
        if (!handlers.contains(name))
            unanswered.append(name);
    }
    QCOMPARE(unanswered, QStringList());
}

void TestApp::enablingPassEnablesEveryCommand()
{
    // The items that do not enable themselves are the pass's: every one of them but the
    // menu titles and separators.
    QList<QAction *> passItems;
    // The actions that sit directly on the menu bar, which are the titles of the menus.
    const QList<QAction *> titles = Menu::instance()->actions();
    for (const QString &name : Menu::instance()->itemNames()) {
        QAction *action = Menu::instance()->item(name);
        // A property that was never set reads as false, so an item counts as the pass's unless it
        // is marked as enabling itself.
        if (!action->property(Menu::AutoEnableProperty).toBool() && !action->isSeparator() &&
            !titles.contains(action))
            passItems.append(action);
    }
    // With an empty list the loops below would have nothing to do and the test would pass without
    // checking anything.
    QVERIFY(!passItems.isEmpty());
    // Switched off by hand, so that an item found enabled afterwards must have been enabled by the
    // pass.
    for (QAction *action : passItems)
        action->setEnabled(false);
    // Given a different caption on purpose: finding "T&extEdit" again shows that the pass sets the
    // text as well as the enabled state.
    item("mnuNotePad")->setText(QStringLiteral("&Note Pad"));

    // The pass runs whenever any menu, submenus included, is about to open.
    Q_EMIT Menu::instance()->menu(QStringLiteral("mnuImportFileUtilities"))->aboutToShow();

    QCOMPARE(item("mnuNotePad")->text(), QStringLiteral("T&extEdit"));
    QStringList disabled;
    for (QAction *action : passItems) {
        if (!action->isEnabled())
            disabled.append(action->objectName());
    }
    QCOMPARE(disabled, QStringList());
    QCOMPARE((*m_prompter)->messages(), QStringList());
}

void TestApp::unhandledErrorReport_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("kind");

    // A kind that the program's table lists is reported by its number, here 06. The other row uses
    // a standard exception that the table lacks, and the report then gives the C++ type name
    // instead.
    QTest::newRow("listed kind") << std::make_exception_ptr(NilObjectException()) << "06";
    QTest::newRow("kind outside the table")
        << std::make_exception_ptr(std::logic_error("x")) << "std::logic_error";
}

void TestApp::unhandledErrorReport()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, kind);

    // The report quotes this value, so the first row must read "An exception of type '06' in
    // module '2B1' has been trapped."
    GlobalModule::Modul = QStringLiteral("2B1");
    QCOMPARE(m_app->UnhandledException(error), false);
    QCOMPARE((*m_prompter)->beeps(), 1);
    QCOMPARE((*m_prompter)->messages(),
             QStringList{QStringLiteral("An exception of type '") + kind +
                         QStringLiteral("' in module '2B1' has been trapped. Please restart Quorvane as soon "
                                        "as possible.\n\n") +
                         GlobalModule::SupportSentence()});
}

void TestApp::unbuiltCommandSaysSo_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("title");

    QTest::newRow("window") << "mnuCheckNumbers" << "Check Numbers";
    QTest::newRow("window of another menu") << "mnuP34FD" << "Pick Lottery Frequency Distribution";
    QTest::newRow("database command") << "mnuVacuum" << "Vacuum Database";
}

void TestApp::unbuiltCommandSaysSo()
{
    QFETCH(QString, itemName);
    QFETCH(QString, title);
    Menu::instance()->item(itemName)->trigger();
    // The whole list is compared, so the command must say exactly one thing, and name the window
    // or command by its title rather than by its item name.
    QCOMPARE((*m_prompter)->messages(), QStringList{Features::notBuiltMessage(title)});
}

void TestApp::openWindowComesForwardOnce()
{
    const int builtBefore = CalendarWindow::built;
    item("mnuCalendar")->trigger();
    const QList<CalendarWindow *> open = [] {
        QList<CalendarWindow *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // CalendarWindow has no Q_OBJECT macro, so qobject_cast cannot be used to find it.
            if (auto *window = dynamic_cast<CalendarWindow *>(widget))
                found.append(window);
        }
        return found;
    }();
    QCOMPARE(open.size(), 1);
    // Turns null when the window is deleted, which is how the test sees further down that closing
    // destroyed it.
    QPointer<CalendarWindow> window = open.first();
    // Hidden but not closed, so the object lives on. The next request must show this same window:
    // the count stays at one construction and the menu keeps a single entry.
    window->hide();

    item("mnuCalendar")->trigger();
    QCOMPARE(CalendarWindow::built, builtBefore + 1);
    QVERIFY(window->isVisible());
    QCOMPARE(entryCount(), 1);

    // Closed, the next request builds a fresh window, which joins the menu again.
    window->close();
    // Closing only posts the deletion, and no event loop runs here to carry it out. Without this
    // call the window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(entryCount(), 0);
    item("mnuCalendar")->trigger();
    QCOMPARE(CalendarWindow::built, builtBefore + 2);
    QCOMPARE(entryCount(), 1);
    // Closes the second window too, so that later tests start with none open and WindowMap can be
    // compared with 0.
    WindowRegistry::instance(QStringLiteral("frmCalendar"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_app->WindowMap, 0);
    QCOMPARE((*m_prompter)->messages(), QStringList());
}

void TestApp::webPagesOpenInTheSystemBrowser_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("address"); // "%1" stands for the maker's site

    QTest::newRow("strategy fragment") << "mnuStrategyTips" << QStringLiteral("%1/QV/faqs.html#strategy");
    QTest::newRow("release fragment") << "mnuWhatsNew" << QStringLiteral("%1/QV/releasehistory.html#V8.6.1");
    QTest::newRow("home page") << "mnuWebSite" << QStringLiteral("%1/QV/");
    // This address has no "%1", so the replacement in the test leaves it as it is.
    QTest::newRow("covering repository")
        << "mnuAccessLJ" << GlobalModule::CoveringRepositorySite + QStringLiteral("/cover.html");
}

void TestApp::webPagesOpenInTheSystemBrowser()
{
    QFETCH(QString, itemName);
    QFETCH(QString, address);
    TempEnvironment environment;
    const QString placeholder = GlobalModule::MakerWebSite;
    GlobalModule::MakerWebSite = QStringLiteral("https://quorvane.example.org");
    address.replace(QStringLiteral("%1"), GlobalModule::MakerWebSite);
    // Switched on to show that the addresses reach the system launcher even with this setting.
    GlobalModule::settings.UseIntegralBrowser = true;
    Menu::instance()->item(itemName)->trigger();
    QCOMPARE(m_launcher->urls, QList<QUrl>{QUrl(address)});
    QCOMPARE((*m_prompter)->messages(), QStringList());

    // Without a browser the command says so instead of doing nothing visible.
    m_launcher->noBrowser = true;
    Menu::instance()->item(itemName)->trigger();
    // webCommandsWithoutAWebSite runs next and depends on the placeholder being back.
    GlobalModule::MakerWebSite = placeholder;
    QCOMPARE((*m_prompter)->messages(),
             QStringList{QStringLiteral("No web browser could be opened for \"%1\".").arg(address)});
}

// While the maker's web site is a placeholder, no command opens an address of it: each shows
// our own help page on its topic, says plainly that this copy has none, or both.
void TestApp::webCommandsWithoutAWebSite_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("page");   // the help page shown; empty for none
    QTest::addColumn<QString>("notice"); // the start of what is said first; empty for nothing

    QTest::newRow("strategy tips") << "mnuStrategyTips"
                                   << "09-Tutorials/07-Strategy Tips.html" << QString();
    QTest::newRow("tutorial") << "mnuTutDelRecord"
                              << "09-Tutorials/03-Deleting a Drawing.html" << QString();
    QTest::newRow("quick tutorial") << "mnuOnlineQuick"
                                    << "01-Quick Tutorial.html" << QString();
    QTest::newRow("FAQ") << "mnuFAQ"
                         << "08-Appendices/04-Frequently Asked Questions.html" << QString();
    QTest::newRow("troubleshooter") << "mnuPlayslip"
                                    << "06-Utilities/06-Playslips/06-Playslip Troubleshooter.html"
                                    << QString();
    QTest::newRow("gambling help") << "mnuGamblingHelp"
                                   << "08-Appendices/05-Playing Responsibly.html" << QString();
    QTest::newRow("new playslips") << "mnuNewPlayslips"
                                   << "06-Utilities/06-Playslips/04-Playslip Setup Wizard/01-Overview.html"
                                   << "No playslip definitions are published";
    QTest::newRow("multilingual help") << "mnuOnlineHelp"
                                       << "00-Program Overview.html"
                                       << "The help of this copy of Quorvane is in English only.";
    QTest::newRow("contact support") << "mnuRequestSupport"
                                     << "08-Appendices/04-Frequently Asked Questions.html"
                                     << "This copy of Quorvane has no support service";
    QTest::newRow("what's new") << "mnuWhatsNew" << QString()
                                << "This copy of Quorvane has no page of what is new.";
    QTest::newRow("web site") << "mnuWebSite" << QString() << "This copy of Quorvane has no web site";
}

void TestApp::webCommandsWithoutAWebSite()
{
    QFETCH(QString, itemName);
    QFETCH(QString, page);
    QFETCH(QString, notice);
    QStringList shown;
    // Takes the place of opening the help window. HelpFile is noted at the moment of opening, so
    // the test learns which page the command chose and how often it asked for one.
    Features::registerOpener(QStringLiteral("frmHelp"), [&] { shown << GlobalModule::HelpFile; });
    Menu::instance()->item(itemName)->trigger();
    // The opener above refers to the local list, which is gone once the test returns. It is
    // replaced before the first check, because a failing check leaves the function at once.
    Features::registerOpener(QStringLiteral("frmHelp"), [] {});
    QVERIFY(m_launcher->urls.isEmpty());
    const QStringList messages = (*m_prompter)->messages();
    QCOMPARE(messages.size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QVERIFY2(messages.first().startsWith(notice), qPrintable(messages.first()));
    const QString helpFolder = QDir(Locations::applicationFolder()).filePath(QStringLiteral("Help"));
    // The rows give paths relative to the help folder: "01-Quick Tutorial.html" is expected as
    // that file in the Help folder below the application folder. A row without a page expects that
    // nothing was opened.
    QCOMPARE(shown, page.isEmpty() ? QStringList() : QStringList{QDir(helpFolder).filePath(page)});
}

// The help is the user's guide: the command opens it at the program overview.
void TestApp::userGuide()
{
    QStringList shown;
    Features::registerOpener(QStringLiteral("frmHelp"), [&] { shown << GlobalModule::HelpFile; });
    // Called directly rather than through its menu item, because triggering an action gives no
    // answer back and the handler's true is part of the check.
    QVERIFY(m_app->_mnuViewUsersGuide_Action());
    Features::registerOpener(QStringLiteral("frmHelp"), [] {});
    const QString helpFolder = QDir(Locations::applicationFolder()).filePath(QStringLiteral("Help"));
    QCOMPARE(shown, QStringList{QDir(helpFolder).filePath(QStringLiteral("00-Program Overview.html"))});
    QCOMPARE((*m_prompter)->messages(), QStringList());
    QVERIFY(m_launcher->urls.isEmpty());
}

void TestApp::systemPrograms_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("code");

    const QString calculator = QStringLiteral("No calculator could be found or started on this computer.");
    // Both calculator commands share one message but look for different programs and report
    // failures under different codes, 40C and 466.
    QTest::newRow("Tools calculator") << "mnuCalculator" << "kcalc" << calculator << "40C";
    QTest::newRow("Utilities calculator") << "mnuSystemCalc" << "galculator" << calculator << "466";
    QTest::newRow("text editor") << "mnuNotePad" << "kate"
                                 << "No text editor could be found or started on this computer." << "465";
}

void TestApp::systemPrograms()
{
    QFETCH(QString, itemName);
    QFETCH(QString, program);
    QFETCH(QString, missing);
    QFETCH(QString, code);

    // Builds the handler's name from the item's: "mnuCalculator" becomes "_mnuCalculator_Action".
    const QByteArray slot = "_" + itemName.toLatin1() + "_Action";
    auto run = [&] {
        // Stays false if no method of that name can be called, so a misspelt item makes the first
        // check fail.
        bool answer = false;
        QMetaObject::invokeMethod(m_app.get(), slot.constData(), Q_RETURN_ARG(bool, answer));
        return answer;
    };

    // Nothing is installed yet. A program that cannot be found is told to the user but still
    // counts as handled, so the answer is true; only the exception further down makes it false.
    QVERIFY(run());
    QCOMPARE((*m_prompter)->messages(), QStringList{missing});

    m_launcher->installed = {program};
    QVERIFY(run());
    QCOMPARE(m_launcher->started, QStringList{QStringLiteral("/usr/bin/") + program});

    // A failure is reported with the command's own code, and Modul is left alone.
    m_launcher->failToStart = true;
    // Differs from the code of each row, so the code found in the message cannot have been taken
    // from Modul.
    GlobalModule::Modul = QStringLiteral("123");
    QVERIFY(!run());
    // The message about the missing program is still first in the list, so only the last one is
    // looked at.
    QVERIFY((*m_prompter)->messages().last().contains(QStringLiteral("' in module '") + code + u'\''));
}

void TestApp::menuShortcutWinsInATextField()
{
    QMainWindow host;
    host.setMenuBar(Menu::instance());
    host.show();

    // A second top-level window without a menu bar of its own: the shortcuts have to work from
    // here although the menu belongs to the other window.
    QWidget tool;
    auto *field = new QLineEdit(&tool);
    (new QVBoxLayout(&tool))->addWidget(field);
    tool.show();
    tool.activateWindow();
    // Shortcuts depend on which window is active, so keys sent before the activation is done might
    // not reach the menu.
    QVERIFY(QTest::qWaitForWindowActive(&tool));
    field->setFocus();
    // Gives the editing keys something to destroy. If the field took Ctrl+U or Ctrl+K for itself,
    // the text could not still be "abc" afterwards.
    field->setText(QStringLiteral("abc"));

    // Keys that a line edit claims for itself on some platform: undo history, kill line,
    // delete line. Each is a menu shortcut here.
    QSignalSpy updates(item("mnuCheckUpdates"), &QAction::triggered); // Ctrl+U
    QSignalSpy faq(item("mnuFAQ"), &QAction::triggered);              // Ctrl+Y
    QSignalSpy numbers(item("mnuCheckNumbers"), &QAction::triggered); // Ctrl+K
    QSignalSpy copy(item("EditCopy"), &QAction::triggered);
    QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(faq.count(), 1);
    QCOMPARE(numbers.count(), 1);
    QCOMPARE(field->text(), QStringLiteral("abc"));

    // Select All and Copy stay with the field ("Ctrl+A" is also About's shortcut).
    QSignalSpy about(item("mnuAbout"), &QAction::triggered);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(about.count(), 0);
    QCOMPARE(copy.count(), 0);
    // The selection is the proof that Ctrl+A reached the field; the two counts of 0 above show
    // that neither menu item took the keys.
    QCOMPARE(field->selectedText(), QStringLiteral("abc"));

    host.setMenuBar(nullptr);
}

void TestApp::errorEscapingAnEventEndsTheApplication()
{
    GlobalModule::Modul = QStringLiteral("2C0");
    QEventLoop loop;
    // Fires only once the loop below is running, so the exception leaves an event handler and not
    // the test function.
    QTimer::singleShot(0, this, [] { throw KeyNotFoundException(); });
    // Nothing in this test tells the loop to stop. It returns only because the handling of the
    // error ends it, and the failure code has to come from there as well.
    QCOMPARE(loop.exec(), EXIT_FAILURE);
    const QStringList messages = (*m_prompter)->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().startsWith(QStringLiteral("An exception of type '05' in module '2C0' has been trapped. "
                                                       "Please restart Quorvane")));
}

int main(int argc, char *argv[])
{
    // The reason for a main function of its own: QTEST_MAIN would create a plain QApplication, and
    // the last test depends on what this class does with an escaped exception.
    QuorvaneApplication application(argc, argv);
    // Declared after the application so that it is destroyed first, together with the App it owns.
    TestApp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
