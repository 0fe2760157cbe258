/*
 * Drives real tool windows against the application's window menu. Showing a tool window adds an
 * entry, which may get a digit shortcut and an access key; closing or deleting the window removes
 * the entry and frees both. The digits in use are bits of App::WindowMap, and one App serves all
 * tests, so cleanup has to bring menu and map back to empty after each test. The last test checks
 * where a new window opens.
 */
#include "core/ui/App.h"
#include "core/ui/Menu.h"
#include "core/ui/ToolWindow.h"
#include "core/ui/WindowMenu.h"
#include "support/ScriptedPrompter.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// A tool window that counts its close events and then passes them on, so the base class still does
// its normal work on closing.
class CountingWindow : public ToolWindow
{
public:
    explicit CountingWindow(const QString &title) { setWindowTitle(title); }
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeEvents;
        ToolWindow::closeEvent(event);
    }
};

// The outcome a placement row expects; the rows carry it as an int, which spares registering the
// enum with the test data.
enum Where { OverFront, ScreenCorner, ScreenCentre, PlacedAt };

// Lists the window entries in menu order. The loop starts at 1 because the first action is the
// fixed one for the main window, and the cast passes over actions of other types.
QList<WindowMenuItem *> entries()
{
    QList<WindowMenuItem *> found;
    const QList<QAction *> actions = Menu::instance()->windowMenu()->actions();
    for (qsizetype i = 1; i < actions.size(); ++i) {
        if (auto *entry = qobject_cast<WindowMenuItem *>(actions.at(i)))
            found.append(entry);
    }
    return found;
}

// Finds an entry by its window and not by its caption, since two windows may share a title. Gives
// null once the window has left the menu.
WindowMenuItem *entryOf(const QWidget *window)
{
    for (WindowMenuItem *entry : entries()) {
        if (entry->IsWindow(window))
            return entry;
    }
    return nullptr;
}

// Tells two cases apart: an entry without a shortcut gives an empty string, a window without an
// entry gives "(no entry)".
QString shortcutOf(const QWidget *window)
{
    const WindowMenuItem *entry = entryOf(window);
    return entry ? entry->shortcut().toString(QKeySequence::PortableText) : QStringLiteral("(no entry)");
}

// The caller doesn't own the result: a closed window is deleted later through a deferred delete,
// so hold it in a QPointer if it is looked at after closing.
CountingWindow *open(const QString &title)
{
    auto *window = new CountingWindow(title);
    window->show();
    return window;
}

// Deferred deletes normally wait for the event loop. This carries them out at once, for every
// object, so that a test can see the window gone.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestWindowMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void tenWindowsTakeTheNineDigitsInOrder();
    void aFreedDigitGoesToTheNextWindow();
    void closingIsAbsorbedOnce();
    void entryShowsAHiddenWindow();
    void captionKeepsTheFirstTitle();
    void sameTitlesKeepTheirOwnEntries();
    void eachEntryTakesAnAccessKeyLeft();
    void unknownWindowChangesNothing();
    void destroyedWindowLeavesNoEntry();
    void opensOverTheFrontWindow_data();
    void opensOverTheFrontWindow();

private:
    // Lives through all the tests, so a digit left taken by one test would shift the shortcuts in
    // the next.
    std::unique_ptr<App> m_app;
    std::unique_ptr<ScopedPrompter> m_prompter;
};

void TestWindowMenu::initTestCase()
{
    m_prompter = std::make_unique<ScopedPrompter>();
    m_app = std::make_unique<App>();
}

void TestWindowMenu::cleanup()
{
    // The loop runs over a list of its own, so entries may leave the menu while their windows
    // close.
    for (WindowMenuItem *entry : entries()) {
        if (QWidget *window = entry->window())
            window->close();
    }
    flushDeletes();
    QVERIFY(entries().isEmpty());
    QCOMPARE(m_app->WindowMap, 0);
    // Any message raised during a test and not expected there makes it fail here.
    QCOMPARE((*m_prompter)->messages(), QStringList());
}

void TestWindowMenu::tenWindowsTakeTheNineDigitsInOrder()
{
    QList<CountingWindow *> windows;
    for (int i = 1; i <= 10; ++i)
        windows.append(open(QStringLiteral("Window %1").arg(i)));
    for (int i = 1; i <= 9; ++i)
        QCOMPARE(shortcutOf(windows.at(i - 1)), QStringLiteral("Ctrl+%1").arg(i));
    QCOMPARE(shortcutOf(windows.at(9)), QString());
    // Nine digits fill bits 0 to 8, and 2^9 - 1 = 511.
    QCOMPARE(m_app->WindowMap, 511);
    QCOMPARE(Menu::instance()->windowMenu()->actions().first()->objectName(), QStringLiteral("mnuShowMainWindow"));

    // The tenth had no digit: closing it frees nothing.
    windows.takeLast()->close();
    QCOMPARE(m_app->WindowMap, 511);

    // A digit given back goes to the next window to open, not to an entry without one.
    auto *tenth = open(QStringLiteral("Tenth"));
    QCOMPARE(shortcutOf(tenth), QString());
    // Closing the first window frees bit 0. The waiting window isn't given the digit afterwards,
    // because digits are handed out on opening only.
    windows.takeFirst()->close();
    QCOMPARE(shortcutOf(tenth), QString());
    QCOMPARE(shortcutOf(open(QStringLiteral("Eleventh"))), QStringLiteral("Ctrl+1"));
}

void TestWindowMenu::aFreedDigitGoesToTheNextWindow()
{
    auto *a = open(QStringLiteral("A"));
    auto *b = open(QStringLiteral("B"));
    auto *c = open(QStringLiteral("C"));
    QCOMPARE(shortcutOf(b), QStringLiteral("Ctrl+2"));
    b->close();
    // A holds bit 0 and C bit 2; the gap at bit 1 is Ctrl+2, the lowest free digit and so the one
    // D gets.
    QCOMPARE(m_app->WindowMap, 0b101);
    auto *d = open(QStringLiteral("D"));
    QCOMPARE(shortcutOf(d), QStringLiteral("Ctrl+2"));
    // The menu keeps the order of opening: D stands last although its digit comes before C's.
    const QList<WindowMenuItem *> order = entries();
    QCOMPARE(order.size(), 3);
    QVERIFY(order.at(0)->IsWindow(a));
    QVERIFY(order.at(1)->IsWindow(c));
    QVERIFY(order.at(2)->IsWindow(d));
}

void TestWindowMenu::closingIsAbsorbedOnce()
{
    // Closed by the user: the window's own close event removes the entry once.
    QPointer<CountingWindow> byUser = open(QStringLiteral("By user"));
    byUser->close();
    // The counter can still be read because close() only schedules the deletion; flushDeletes()
    // carries it out.
    QCOMPARE(byUser->closeEvents, 1);
    flushDeletes();
    QVERIFY(!byUser);

    // Closed through the application object: one close event, which finds no entry left.
    QPointer<CountingWindow> byCode = open(QStringLiteral("By code"));
    m_app->CloseThisWindow(byCode);
    QCOMPARE(byCode->closeEvents, 1);
    QVERIFY(entries().isEmpty());
    QCOMPARE(m_app->WindowMap, 0);
    flushDeletes();
    QVERIFY(!byCode);
}

void TestWindowMenu::entryShowsAHiddenWindow()
{
    auto *window = open(QStringLiteral("Hidden"));
    window->hide();
    // Hiding is not closing: the entry stays, and triggering it shows the same window without
    // adding a second entry.
    entryOf(window)->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(entries().size(), 1);
}

void TestWindowMenu::captionKeepsTheFirstTitle()
{
    auto *window = open(QStringLiteral("Wheels & Co"));
    window->setWindowTitle(QStringLiteral("Renamed"));
    window->hide();
    window->show();
    QCOMPARE(entries().size(), 1);
    // The caption is fixed when the entry is made, so neither the new title nor showing again
    // alters it. The single & marks the access key, and && shows as one plain ampersand.
    QCOMPARE(entryOf(window)->text(), QStringLiteral("&Wheels && Co"));
}

void TestWindowMenu::sameTitlesKeepTheirOwnEntries()
{
    auto *first = open(QStringLiteral("Twin"));
    auto *second = open(QStringLiteral("Twin"));
    first->hide();
    second->hide();
    // Both windows are hidden first, so the one that appears proves which window the entry belongs
    // to.
    entryOf(first)->trigger();
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
    first->close();
    QCOMPARE(entries().size(), 1);
    QVERIFY(entries().first()->IsWindow(second));
}

// An entry's access key is the first letter of its title that the menu has free: "Main Window"
// holds M, and a window opened later takes what its elders left.
void TestWindowMenu::eachEntryTakesAnAccessKeyLeft()
{
    auto *first = open(QStringLiteral("Vistrel"));
    auto *second = open(QStringLiteral("Vistrel"));
    auto *main = open(QStringLiteral("Main & More"));
    auto *none = open(QStringLiteral("Vim"));
    QCOMPARE(entryOf(first)->text(), QStringLiteral("&Vistrel"));
    QCOMPARE(entryOf(second)->text(), QStringLiteral("V&istrel"));
    QCOMPARE(entryOf(main)->text(), QStringLiteral("M&ain && More"));
    // V and i are held by the two Vistrel entries and m by "Main Window". Case makes no
    // difference, so no letter is left and the caption goes unmarked.
    QCOMPARE(entryOf(none)->text(), QStringLiteral("Vim"));
    // Closing the first window gives V back, and the next title starting with V can take it.
    first->close();
    QCOMPARE(entryOf(open(QStringLiteral("Valley")))->text(), QStringLiteral("&Valley"));
}

void TestWindowMenu::unknownWindowChangesNothing()
{
    auto *listed = open(QStringLiteral("Listed"));
    // A plain QWidget has no entry in the menu, so CloseThisWindow must leave it open and the
    // listed window's digit untouched.
    QWidget stranger;
    stranger.show();
    m_app->CloseThisWindow(&stranger);
    QVERIFY(stranger.isVisible());
    QCOMPARE(entries().size(), 1);
    QCOMPARE(shortcutOf(listed), QStringLiteral("Ctrl+1"));
    QCOMPARE(m_app->WindowMap, 1);
}

void TestWindowMenu::destroyedWindowLeavesNoEntry()
{
    auto *window = open(QStringLiteral("Deleted"));
    // Deleting sends no close event, so the entry and its digit have to be released by the
    // destruction itself.
    delete window;
    QVERIFY(entries().isEmpty());
    QCOMPARE(m_app->WindowMap, 0);
}

// A tool window opens centred over the window the user is looking at, kept on its screen
// with its frame; with no window open, in the middle of the screen; where it placed itself,
// there.
void TestWindowMenu::opensOverTheFrontWindow_data()
{
    QTest::addColumn<QRect>("front"); // empty: no front window
    QTest::addColumn<QPoint>("placedAt"); // (-1, -1): the window does not place itself
    QTest::addColumn<int>("where");       // Where

    const QPoint none(-1, -1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring 200 × 100 over this window puts the tool about 200 right of and 180 below the
    // screen's corner, well inside the screen.
    const QRect inside(screen.topLeft() + QPoint(100, 80), QSize(400, 300)); // the tool is 200 × 100
    QTest::newRow("over the front window") << inside << none << int(OverFront);
    // The front window sits so near the corner that a centred tool would reach about 30 pixels
    // past the right edge and 25 past the bottom, so it has to be pushed back both ways.
    QTest::newRow("kept on the screen")
        << QRect(screen.right() - 100, screen.bottom() - 40, 60, 30) << none << int(ScreenCorner);
    QTest::newRow("no front window") << QRect() << none << int(ScreenCentre);
    QTest::newRow("placed by itself") << inside << QPoint(5, 6) << int(PlacedAt);
}

void TestWindowMenu::opensOverTheFrontWindow()
{
    QFETCH(QRect, front);
    QFETCH(QPoint, placedAt);
    QFETCH(int, where);
    std::unique_ptr<QWidget> main;
    if (!front.isEmpty()) {
        main = std::make_unique<QWidget>();
        main->setGeometry(front);
        main->show();
        main->activateWindow();
        // Activation comes from the window system with a delay. If the tool were shown earlier,
        // there might be no active window to centre over.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
    QPointer<CountingWindow> tool = new CountingWindow(QStringLiteral("Tool"));
    tool->resize(200, 100);
    // Moving before the first show is what marks the window as having placed itself.
    if (placedAt != QPoint(-1, -1))
        tool->move(placedAt);
    tool->show();
    const QRect frame = tool->frameGeometry();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Halving odd sizes can shift a centre by one pixel each way, which adds up to a distance of
    // 2.
    const auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; };
    switch (Where(where)) {
    case OverFront:
        QVERIFY2(near(frame.center(), main->frameGeometry().center()),
                 qPrintable(QStringLiteral("tool at %1,%2").arg(tool->x()).arg(tool->y())));
        break;
    case ScreenCorner:
        // The comparison is exact and uses the frame, so the border has to fit on the screen as
        // well.
        QCOMPARE(frame.bottomRight(), screen.bottomRight());
        break;
    case ScreenCentre:
        QVERIFY(near(frame.center(), screen.center()));
        break;
    case PlacedAt:
        QCOMPARE(tool->pos(), placedAt);
        break;
    }
    tool->close();
    flushDeletes();
}

// Widgets need a full application object, so the main without a GUI won't do here.
QTEST_MAIN(TestWindowMenu)
#include "tst_windowmenu.moc"
