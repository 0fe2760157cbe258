#include "ProgramWindows.h"
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "main/ui/frmMain.h"
#include "support/ControlReach.h"
#include "support/XSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The screen the test runs on, as QV_TEST_SCREEN gives it ("1024x768"), 1366x768 without it.
QSize testScreen()
{
    const QList<QByteArray> sides = qgetenv("QV_TEST_SCREEN").split('x');
    if (sides.size() == 2 && sides.at(0).toInt() > 0 && sides.at(1).toInt() > 0)
        return {sides.at(0).toInt(), sides.at(1).toInt()};
    return {1366, 768};
}

QString text(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Waits until the window manager has framed `window` and it lies within the screen's free area
// (one without a frame waits the time out). While the window manager takes the window over, Qt
// may report it for a moment at the 1x1 pixels it was created with: only a frame around the
// window's real size counts. A framed window moves within the screen then, which a machine busy
// with other work may take seconds to do.
bool waitUntilFramed(const QPointer<QWidget> &window)
{
    const QRect available = window->screen()->availableGeometry();
    const auto framed = [&] {
        const QRect frame = window->frameGeometry();
        return frame != window->geometry() && window->width() > 1 && window->height() > 1 &&
               frame.contains(window->geometry());
    };
    if (!QTest::qWaitFor([&] { return !window || framed(); }, 3000))
        return false;
    return QTest::qWaitFor([&] { return !window || available.contains(window->frameGeometry()); }, 10000);
}

// Shows `window` and waits until it is framed; null when it never came on screen (a machine busy
// with other work may take seconds to show it).
template <typename W> W *showFramed(W *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 30000))
        return nullptr;
    waitUntilFramed(QPointer<QWidget>(window));
    return window;
}

// The place of `widget` on the screen and the part of it that its window shows there.
QRect onScreen(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

QRect shownOnScreen(const QWidget *widget)
{
    QRect shown = onScreen(widget);
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        shown &= onScreen(w);
    return shown;
}

// The message box the program shows once the lottery setup wizard has created a lottery, one
// of the longest it shows, and one that no screen holds.
const QString kCreatedMessage = QStringLiteral(
    "\"Lotto 6/49\" successfully created. \n\nYou can now manually enter previous drawings into the database, "
    "or import previous drawing numbers by using the menu item Lottery Data > Import Lottery Data.");

QString tallMessage()
{
    QStringList lines;
    for (int line = 1; line <= 120; ++line)
        lines << QStringLiteral("Line %1 of a report that no screen holds at once.").arg(line);
    return lines.join(u'\n');
}

// As the program's prompt layer builds it.
std::unique_ptr<QMessageBox> messageBox(const QString &message)
{
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString(), message, QMessageBox::Ok,
                                         QApplication::activeWindow());
}

} // namespace

// Every window opens inside the screen's free area, frame and title bar included, and can be
// made to fit it, on a small screen and on a laptop's at 1.5 times the scale (CTest runs it at
// both). The window manager is a real one: it gives each window the frame a user sees.
class TestWindowFit : public QObject
{
    Q_OBJECT

public:
    explicit TestWindowFit(XSession &session) : m_session(session) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opensWithinTheScreen_data();
    void opensWithinTheScreen();
    void messageBoxShowsItsTextAndButton_data();
    void messageBoxShowsItsTextAndButton();
    void scrolledPageKeepsItsControlsInPlace();
    void historyListTakesAboutHalfThePage();
    void windowFramedWhereItStandsMovesWithinTheScreen();

private:
    XSession &m_session;
    std::unique_ptr<ProgramWindows> m_world;
};

void TestWindowFit::initTestCase()
{
    if (!m_session.failure().isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs a real X server: ") + m_session.failure()));
    m_world = std::make_unique<ProgramWindows>();
    QVERIFY(m_world->setUp());
    // The playslip wizard stays open only for a calibrated printer: its pages are looked at.
    GlobalModule::settings.Calibrated = true;
}

void TestWindowFit::cleanupTestCase()
{
    m_world.reset();
}

void TestWindowFit::opensWithinTheScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("frmMain") << QStringLiteral("frmMain");
    for (const QString &name : WindowRegistry::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowFit::opensWithinTheScreen()
{
    QFETCH(QString, name);
    const bool main = name == QLatin1String("frmMain");
    QPointer<QWidget> window = main ? frmMain::instance() : WindowRegistry::instance(name);
    QVERIFY(window);
    const auto closeAtEnd = qScopeGuard([&] {
        if (window && main)
            window->hide();
        else if (window)
            window->close();
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window manager frames the window once it has mapped it, and the window moves within
    // the screen then.
    const QRect available = window->screen()->availableGeometry();
    waitUntilFramed(window);
    // The playslip printing window closes itself at once when there is nothing to print.
    if (!window)
        QSKIP("the window closed itself as it opened");
    // A frame Qt was told while the window manager took the window over may be less than the
    // window itself: the window counts then.
    const QRect frame = window->frameGeometry().united(window->geometry());
    const QSize least = window->minimumSize() + (frame.size() - window->size());
    qInfo("%s %s on %s", qPrintable(name), qPrintable(text(frame)), qPrintable(text(available)));
    QVERIFY2(window->width() > 1 && window->height() > 1 && available.contains(frame), qPrintable(QStringLiteral("frame %1 leaves %2").arg(text(frame), text(available))));
    QVERIFY2(least.boundedTo(available.size()) == least,
             qPrintable(QStringLiteral("least size %1x%2 with its frame is more than the screen")
                            .arg(least.width())
                            .arg(least.height())));
    // What the screen cannot hold scrolls, a scroll bar only where it gives more room than it
    // takes, and every control of every page can be brought whole into view.
    const QStringList findings = ShortScrolls(window) + OutOfReach(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
}

void TestWindowFit::messageBoxShowsItsTextAndButton_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("held"); // whether the screen holds all of it
    QTest::newRow("lottery created") << kCreatedMessage << true;
    QTest::newRow("longer than the screen") << tallMessage() << false;
}

// A message box opens at the size its own layout gives it, its whole text in view, and only
// when the screen cannot hold that does its text scroll; its button is always on screen.
void TestWindowFit::messageBoxShowsItsTextAndButton()
{
    QFETCH(QString, message);
    QFETCH(bool, held);
    frmMain *main = frmMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    const auto hideAtEnd = qScopeGuard([main] { main->hide(); });

    // The size the box gives itself where nothing places it.
    qApp->removeEventFilter(&m_world->placer);
    const std::unique_ptr<QMessageBox> unplaced = messageBox(message);
    unplaced->show();
    QVERIFY(QTest::qWaitForWindowExposed(unplaced.get()));
    const QSize ownSize = unplaced->size();
    unplaced->hide();
    qApp->installEventFilter(&m_world->placer);

    const std::unique_ptr<QMessageBox> box = messageBox(message);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QPointer<QWidget> placed(box.get());
    waitUntilFramed(placed);
    const QRect available = box->screen()->availableGeometry();
    const QRect frame = box->frameGeometry().united(box->geometry());
    qInfo("box %s, its own size %dx%d, on %s", qPrintable(text(frame)), ownSize.width(), ownSize.height(),
          qPrintable(text(available)));
    QVERIFY2(available.contains(frame), qPrintable(text(frame)));
    const QAbstractButton *ok = box->button(QMessageBox::Ok);
    QVERIFY(ok);
    QCOMPARE(shownOnScreen(ok), onScreen(ok));
    QVERIFY(available.contains(onScreen(ok)));
    const auto *scroll = box->findChild<QScrollArea *>();
    if (held) {
        QVERIFY2(box->size().boundedTo(ownSize) == ownSize,
                 qPrintable(QStringLiteral("%1x%2").arg(box->width()).arg(box->height())));
        QVERIFY(!scroll);
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCOMPARE(shownOnScreen(label), onScreen(label));
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
    } else {
        // The text scrolls in a view as wide as the box gives it, the button stays below it.
        QVERIFY(scroll);
        QVERIFY(!scroll->isAncestorOf(ok));
        QVERIFY(scroll->width() >= ownSize.width() / 2);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());
    }
}

// A control a page places over another's place stays there however the page scrolls: the
// rejection filters' Set button beside "User Defined".
void TestWindowFit::scrolledPageKeepsItsControlsInPlace()
{
    frmMain *main = frmMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    const auto hideAtEnd = qScopeGuard([main] { main->hide(); });
    auto *tabs = main->findChild<QTabWidget *>(QStringLiteral("tabMain"));
    QVERIFY(tabs);
    tabs->setCurrentIndex(1);
    const auto *set = main->findChild<QWidget *>(QStringLiteral("btnSet2"));
    const auto *userDefined = main->findChild<QWidget *>(QStringLiteral("chkFilters_13"));
    QVERIFY(set && userDefined);
    // Scrolled down to Next, on to the results and back, as a user goes.
    for (QScrollArea *scroll : tabs->currentWidget()->findChildren<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    QVERIFY2(qAbs(onScreen(set).center().y() - onScreen(userDefined).center().y()) <= 2,
             qPrintable(QStringLiteral("Set at %1, User Defined at %2")
                            .arg(text(onScreen(set)), text(onScreen(userDefined)))));
    tabs->setCurrentIndex(0);
}

// The drawing history list takes what the calendar and the entry boxes below it leave of its
// page, about half where the screen has room: the statistics beside the entry boxes scroll
// rather than take rows from it (at 1.5x on a laptop's screen 7 rows, where it had 4).
void TestWindowFit::historyListTakesAboutHalfThePage()
{
    frmMain *main = showFramed(frmMain::instance());
    QVERIFY(main);
    const auto hideAtEnd = qScopeGuard([main] { main->hide(); });
    const auto *page = main->findChild<QWidget *>(QStringLiteral("DrawingHistoryPage"));
    const auto *list = main->findChild<QTableView *>(QStringLiteral("listLottery"));
    QVERIFY(page && list);
    const int rows = list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
    qInfo("list %d of the page's %d pixels, %d rows", list->height(), page->height(), rows);
    QVERIFY2(list->height() * 3 >= page->height(),
             qPrintable(QStringLiteral("%1 of %2").arg(list->height()).arg(page->height())));
    QVERIFY2(rows >= 7, qPrintable(QString::number(rows)));
}

// A window manager may frame a window where it stands, its title bar above the window's top,
// and at a moment of its own: a window that opened all but as high as the screen (Edit Lottery
// Settings at 1.5x) moves down within the screen once framed, whenever that is.
void TestWindowFit::windowFramedWhereItStandsMovesWithinTheScreen()
{
    frmMain *main = showFramed(frmMain::instance());
    QVERIFY(main);
    const auto hideAtEnd = qScopeGuard([main] { main->hide(); });
    m_session.stopWindowManager();
    QPointer<QWidget> window = WindowRegistry::instance(QStringLiteral("frmEditLottery"));
    QVERIFY(window);
    const auto closeAtEnd = qScopeGuard([&] {
        if (window)
            window->close();
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.failure()));
    const QRect available = window->screen()->availableGeometry();
    const auto within = [&] {
        const QRect frame = window->windowHandle()->frameGeometry();
        return frame != window->geometry() && available.contains(frame);
    };
    const bool moved = QTest::qWaitFor(within, 20000);
    QVERIFY2(moved, qPrintable(text(window->windowHandle()->frameGeometry())));
}

int main(int argc, char *argv[])
{
    // The server comes first: the application connects to the display it names.
    XSession session;
    session.start(testScreen());
    QApplication app(argc, argv);
    TestWindowFit test(session);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
