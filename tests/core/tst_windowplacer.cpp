#include "core/ui/WindowPlacer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

class HintLabel : public QLabel
{
public:
    explicit HintLabel(QSize hint) : m_hint(hint) { setMinimumSize(20, 20); }
    QSize sizeHint() const override { return m_hint; }
    void setHint(QSize hint)
    {
        m_hint = hint;
        updateGeometry();
    }

private:
    QSize m_hint;
};

// A window whose layout asks for `hint` and accepts much less.
QWidget *withContent(QWidget *window, QSize hint)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new HintLabel(hint));
    return window;
}

bool centredOver(const QWidget &window, const QWidget &front)
{
    return (window.frameGeometry().center() - front.frameGeometry().center()).manhattanLength() <= 2;
}

} // namespace

// Every window, of whatever class, opens over the window the user is looking at, large
// enough for its content and within the screen; a list left open under it closes.
class TestWindowPlacer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensOverTheFrontWindow_data();
    void opensOverTheFrontWindow();
    void sizedForItsContent_data();
    void sizedForItsContent();
    void growsToShowWhatItsContentLacks_data();
    void growsToShowWhatItsContentLacks();
    void scrollsWhatTheScreenCannotHold_data();
    void scrollsWhatTheScreenCannotHold();
    void ownLeastSizeGivesWayToTheScreen();
    void pageScrollsOnItsOwn();
    void placedPastTheEdgeMovesBack();
    void closesAnOpenList();
    void placesOnlyOnce();

private:
    WindowPlacer m_placer;
    std::unique_ptr<QMainWindow> m_main;
};

void TestWindowPlacer::init()
{
    qApp->installEventFilter(&m_placer);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    m_main = std::make_unique<QMainWindow>();
    m_main->setGeometry(QRect(screen.topLeft() + QPoint(150, 100), QSize(600, 450)));
    m_main->show();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

void TestWindowPlacer::cleanup()
{
    m_main.reset();
    qApp->removeEventFilter(&m_placer);
}

void TestWindowPlacer::opensOverTheFrontWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("plain window") << 0;
    QTest::newRow("dialog without parent") << 1;
    QTest::newRow("dialog of the main window") << 2;
    // It takes its size only as it shows, after it was placed.
    QTest::newRow("message box with a long text") << 3;
}

void TestWindowPlacer::opensOverTheFrontWindow()
{
    QFETCH(int, kind);
    std::unique_ptr<QWidget> window;
    if (kind == 0)
        window = std::make_unique<QWidget>();
    else if (kind == 3)
        window = std::make_unique<QMessageBox>(
            QMessageBox::NoIcon, QString(),
            QStringLiteral("A message long enough to be wrapped over several lines, as the message box keeps "
                           "itself narrower than the text would run on one line."),
            QMessageBox::Ok, m_main.get());
    else
        window = std::make_unique<QDialog>(kind == 2 ? m_main.get() : nullptr);
    window->resize(200, 100);
    window->show();
    QVERIFY2(centredOver(*window, *m_main),
             qPrintable(QStringLiteral("at %1,%2").arg(window->x()).arg(window->y())));

    // A window that placed itself stays where it put itself.
    QWidget placed;
    placed.resize(200, 100);
    placed.move(5, 6);
    placed.show();
    QCOMPARE(placed.pos(), QPoint(5, 6));
}

void TestWindowPlacer::sizedForItsContent_data()
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QTest::addColumn<QSize>("opened");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("too small grows") << QSize(300, 100) << QSize(500, 260) << QSize(500, 260);
    QTest::newRow("larger than its content stays") << QSize(500, 400) << QSize(300, 200) << QSize(500, 400);
    // Its frame included, as far as the window system has told it.
    QTest::newRow("too large for the screen shrinks")
        << QSize(300, 200) << screen + QSize(400, 300) << QSize();
}

void TestWindowPlacer::sizedForItsContent()
{
    QFETCH(QSize, opened);
    QFETCH(QSize, content);
    QFETCH(QSize, expected);
    QWidget window;
    withContent(&window, content);
    window.resize(opened);
    window.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(window.frameGeometry()));
    if (expected.isValid())
        QCOMPARE(window.size(), expected);
    else
        QCOMPARE(window.frameGeometry().size(), screen.size());

    // A fixed size is the window's own choice.
    QWidget fixed;
    withContent(&fixed, content);
    fixed.setFixedSize(250, 120);
    fixed.show();
    QCOMPARE(fixed.size(), QSize(250, 120));
}

void TestWindowPlacer::scrollsWhatTheScreenCannotHold_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("laid out, its least size past the screen") << 0;
    QTest::newRow("placed by hand at a fixed size past the screen") << 1;
    QTest::newRow("main window placing itself, its least size past the screen") << 2;
}

// Content that needs more than the screen has scrolls inside its window, which opens within
// the screen and can be made as small as it.
void TestWindowPlacer::scrollsWhatTheScreenCannotHold()
{
    QFETCH(int, kind);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::unique_ptr<QWidget> window;
    auto *control = new QLabel(QStringLiteral("Next >"));
    control->setObjectName(QStringLiteral("control"));
    if (kind == 0) {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(new HintLabel(screen.size()));
        layout->addWidget(control);
        window->findChild<HintLabel *>()->setMinimumSize(screen.size());
    } else if (kind == 1) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(screen.size() + QSize(100, 100));
        control->setParent(window.get());
        control->move(screen.width() + 20, screen.height() + 20);
    } else {
        auto main = std::make_unique<QMainWindow>();
        main->menuBar()->addMenu(QStringLiteral("&File"));
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        layout->addWidget(control);
        auto *tall = new HintLabel(QSize(100, 100));
        tall->setMinimumSize(100, screen.height() + 100);
        layout->addWidget(tall);
        main->setCentralWidget(central);
        main->setMinimumSize(screen.width() - 50, 200);
        main->move(screen.topLeft() - QPoint(0, 13));
        window = std::move(main);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("at %1,%2 %3x%4")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
    const QSize frame = window->frameGeometry().size() - window->size();
    QVERIFY((window->minimumSize() + frame).boundedTo(screen.size()) == window->minimumSize() + frame);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("control")), control);
    QWidget *scroll = control->parentWidget();
    while (scroll && !qobject_cast<QScrollArea *>(scroll))
        scroll = scroll->parentWidget();
    QVERIFY(scroll && window->isAncestorOf(scroll));
    QVERIFY(!control->isHidden());
}

// A least size a window set itself, more than its controls need, gives way to the screen:
// the window is laid out in the room there is, and nothing scrolls.
void TestWindowPlacer::ownLeastSizeGivesWayToTheScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    withContent(&window, QSize(200, 150));
    window.setMinimumSize(300, screen.height() + 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(screen.contains(window.frameGeometry()));
    QVERIFY(!window.findChild<QScrollArea *>());
    QCOMPARE(window.minimumWidth(), 300);
}

// A page that needs more than the screen holds scrolls on its own, opening at its top each
// time it is shown; the window's other pages and controls stay as they are.
void TestWindowPlacer::pageScrollsOnItsOwn()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    layout->addWidget(field);
    auto *tabs = new QTabWidget;
    auto *tall = new QWidget;
    auto *tallLayout = new QVBoxLayout(tall);
    auto *top = new QLabel(QStringLiteral("Top"));
    tallLayout->addWidget(top);
    auto *filler = new HintLabel(QSize(100, 100));
    filler->setMinimumSize(100, screen.height() + 200);
    tallLayout->addWidget(filler);
    auto *bottom = new QLineEdit;
    tallLayout->addWidget(bottom);
    auto *small = new QWidget;
    (new QVBoxLayout(small))->addWidget(new QLineEdit);
    tabs->addTab(small, QStringLiteral("Small"));
    tabs->addTab(tall, QStringLiteral("Tall"));
    layout->addWidget(tabs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(screen.contains(window.frameGeometry()));

    auto *scroll = tall->findChild<QScrollArea *>();
    QVERIFY(scroll && scroll->isAncestorOf(bottom));
    QVERIFY(!small->findChild<QScrollArea *>());
    QVERIFY(!scroll->isAncestorOf(field));
    QCOMPARE(window.findChildren<QScrollArea *>().size(), 1);

    // The focus brings the control into view; shown again, the page opens at its top.
    tabs->setCurrentWidget(tall);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bottom->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(scroll->verticalScrollBar()->value() > 0);
    QVERIFY(scroll->viewport()->rect().contains(QRect(bottom->mapTo(scroll->viewport(), QPoint(0, 0)), bottom->size())));
    tabs->setCurrentWidget(small);
    tabs->setCurrentWidget(tall);
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
}

// A window that placed itself reaching past the screen's edge moves back within it.
void TestWindowPlacer::placedPastTheEdgeMovesBack()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(200, 100);
    window.move(screen.right() - 50, screen.top() - 13);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(screen.contains(window.frameGeometry()));
    QCOMPARE(window.frameGeometry().topRight().x(), screen.right());
    QCOMPARE(window.size(), QSize(200, 100));
}

void TestWindowPlacer::growsToShowWhatItsContentLacks_data()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("wanted"); // the content's new width
    QTest::addColumn<int>("expected"); // the window's width after; 0: the screen's
    QTest::newRow("grows by what the content lacks") << screen.topLeft() + QPoint(10, 10) << 420 << 420 + 40;
    QTest::newRow("content that fits leaves it") << screen.topLeft() + QPoint(10, 10) << 100 << 300;
    QTest::newRow("held to the screen, moved back onto it")
        << screen.topLeft() + QPoint(screen.width() - 320, 10) << screen.width() + 500 << 0;
}

// A list filled after the window opened: the window grows by what the list lacks, as far as
// the screen's free area goes, and never reaches past it.
void TestWindowPlacer::growsToShowWhatItsContentLacks()
{
    QFETCH(QPoint, at);
    QFETCH(int, wanted);
    QFETCH(int, expected);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *content = new HintLabel(QSize(200, 100));
    layout->addWidget(content);
    window.resize(300, 200);
    window.move(at);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(content->width(), 260);
    content->setHint(QSize(wanted, 100));
    WindowPlacer::growToShow(content);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (expected)
        QCOMPARE(window.width(), expected);
    else
        QCOMPARE(window.frameGeometry().width(), screen.width());
    QVERIFY(screen.contains(window.frameGeometry()));
    QCOMPARE(window.height(), 200);
}

void TestWindowPlacer::closesAnOpenList()
{
    auto *list = new QComboBox(m_main.get());
    list->addItems({QStringLiteral("Joe's Lotto"), QStringLiteral("Pick 3")});
    m_main->setCentralWidget(list);
    list->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget window;
    window.resize(200, 100);
    window.show();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Shown again, a window keeps its place even when the front window has moved meanwhile.
void TestWindowPlacer::placesOnlyOnce()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    const QPoint first = window.pos();
    window.hide();
    m_main->move(m_main->pos() + QPoint(60, 40));
    window.show();
    QCOMPARE(window.pos(), first);
}

QTEST_MAIN(TestWindowPlacer)
#include "tst_windowplacer.moc"
