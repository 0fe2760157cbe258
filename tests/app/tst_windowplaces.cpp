#include "ProgramWindows.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/OtherWindows.h"
#include "core/ui/WindowRegistry.h"
#include "info/ui/QtPrompter.h"
#include "main/SuggestionContext.h"
#include "main/ui/SuggestionActions.h"
#include "main/ui/frmMain.h"
#include "support/XSession.h"
#include "tools/ui/frmCheckNumbers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

QString text(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect frameOf(const QWidget *window)
{
    return window->windowHandle()->frameGeometry();
}

template <typename T> T *child(const QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// The program's windows as the window manager stacks them, the lowest first.
QList<WId> stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished();
    QList<WId> windows;
    const QString said = QString::fromLatin1(xprop.readAllStandardOutput());
    for (const QString &id : said.mid(said.indexOf(u'#') + 1).split(u',', Qt::SkipEmptyParts))
        windows << id.trimmed().toULongLong(nullptr, 16);
    return windows;
}

bool above(const QWidget *upper, const QWidget *lower)
{
    const QList<WId> order = stacking();
    return order.indexOf(upper->winId()) > order.indexOf(lower->winId()) && order.contains(lower->winId());
}

// What a box showed while it was open, once the window manager had framed it.
struct Seen
{
    QRect frame;   // the box with its frame
    QRect client;  // the box within it
    QRect ownerFrame;
    QString title;
    QFont font;
    QString owner; // the window it belongs to
    bool ownerOnTop = false; // the window it belongs to was above the main window
};

// Answers every dialog the program opens as its user would, once it is in front of them: a file
// dialog with a name in `folder`, a question with Yes; the box that says `awaited` (any box,
// when empty) is looked at once the window manager has framed it and it has stood still, and
// is answered with the button that changes nothing.
class Answerer : public QObject
{
public:
    Answerer(const QString &folder, const QString &awaited) : m_folder(folder), m_awaited(awaited)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &Answerer::answer);
        m_timer.start();
    }
    std::optional<Seen> seen;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal != QApplication::activeWindow())
            return;
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            auto *name = child<QLineEdit>(files, "fileNameEdit");
            static int saved = 0;
            name->setText(QDir(m_folder).filePath(QStringLiteral("saved %1.txt").arg(++saved)));
            QTest::keyClick(name, Qt::Key_Return);
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        if (m_awaited.isEmpty() || box->text() == m_awaited) {
            // Not framed yet, or not yet where it goes: a busy machine's window manager may take
            // its time. Looked at as it is after five seconds.
            const QRect frame = frameOf(box);
            const QWidget *owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
            const QPoint off = owner ? frame.center() - frameOf(owner).center() : QPoint();
            if ((frame == box->geometry() || std::abs(off.x()) > 2 || std::abs(off.y()) > 2) && ++m_looks < 250)
                return;
            Seen s{frame, box->geometry(), QRect(), box->windowTitle(), box->font(), QString(), false};
            if (QWidget *owner = box->parentWidget()) {
                s.owner = owner->window()->objectName();
                s.ownerFrame = frameOf(owner->window());
                s.ownerOnTop = above(owner->window(), frmMain::instance()) || owner->window() == frmMain::instance();
            }
            seen = s;
            box->escapeButton() ? box->escapeButton()->click() : box->accept();
            return;
        }
        for (QAbstractButton *button : box->buttons())
            if (button->text().remove(u'&') == QLatin1String("Yes")) {
                button->click();
                return;
            }
        box->accept();
    }

    QTimer m_timer;
    QString m_folder;
    QString m_awaited;
    int m_looks = 0;
};

// The real prompter for the length of a test: its boxes are what is looked at.
struct RealPrompts
{
    RealPrompts() : scripted(Prompt::install(std::make_unique<QtPrompter>())) {}
    ~RealPrompts() { Prompt::install(std::move(scripted)); }
    std::unique_ptr<Prompter> scripted;
};

} // namespace

// Boxes and windows open where their user looks, under a real window manager: a box over the
// window that asked for it, its title whole; a window that is opened in front of the others,
// and a window that asks at the end in front of its question.
class TestWindowPlaces : public QObject
{
    Q_OBJECT

public:
    explicit TestWindowPlaces(const XSession &session) : m_session(session) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void boxOpensOverTheWindowThatAsked_data();
    void boxOpensOverTheWindowThatAsked();
    void windowOpensInFront_data();
    void windowOpensInFront();
    void windowThatAsksAtTheEndComesToTheFront();

private:
    // Opens `name` and has it ask for the box the test looks at.
    QWidget *ask(const QString &name);

    const XSession &m_session;
    std::unique_ptr<ProgramWindows> m_world;
};

void TestWindowPlaces::initTestCase()
{
    if (!m_session.failure().isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs a real X server: ") + m_session.failure()));
    m_world = std::make_unique<ProgramWindows>();
    QVERIFY(m_world->setUp());
}

void TestWindowPlaces::cleanupTestCase()
{
    m_world.reset();
}

// Each test starts with the main window alone on screen, in front.
void TestWindowPlaces::init()
{
    QVERIFY(OtherWindows::closeAll(frmMain::instance()));
    frmMain *main = frmMain::instance();
    main->show();
    main->raise();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
}

void TestWindowPlaces::boxOpensOverTheWindowThatAsked_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("message");
    // Each after a dialog of its own has closed, when no window is active for a moment.
    QTest::newRow("Check Numbers saves its report") << QStringLiteral("frmCheckNumbers") << QStringLiteral("Report saved.");
    QTest::newRow("the main window saves its suggestions") << QStringLiteral("frmMain") << QStringLiteral("Suggestions saved.");
    QTest::newRow("Prune Lottery prunes") << QStringLiteral("frmPrune") << QStringLiteral("Lottery was pruned.");
    QTest::newRow("Clear Lottery clears") << QStringLiteral("frmClearLottery") << QStringLiteral("Data cleared.");
}

void TestWindowPlaces::boxOpensOverTheWindowThatAsked()
{
    QFETCH(QString, window);
    QFETCH(QString, message);
    const RealPrompts prompts;
    Answerer answerer(m_world->env.documents(), message);
    QPointer<QWidget> asker = ask(window);
    QVERIFY(asker);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.seen.has_value(), 30000);
    const Seen &seen = *answerer.seen;
    const QRect owner = seen.ownerFrame;
    qInfo("box %s over %s %s", qPrintable(text(seen.frame)), qPrintable(window), qPrintable(text(owner)));

    QCOMPARE(seen.owner, window);
    QVERIFY(seen.ownerOnTop);
    // Centred on its window: the window manager may round a frame's place by a pixel or two.
    const QPoint off = seen.frame.center() - owner.center();
    QVERIFY2(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2, qPrintable(text(seen.frame)));
    // Its title whole: the title, in the bold face title bars use, beside the icon and three
    // buttons of a title bar, each about as wide as the title bar is high, and the margins
    // between them (openbox cut "Quorvane" to "Q... ne" in a box 150 pixels wide).
    QFont bold = seen.font;
    bold.setBold(true);
    const int titleBar = seen.client.top() - seen.frame.top();
    const int wanted = QFontMetrics(bold).horizontalAdvance(seen.title) + 6 * titleBar;
    QVERIFY2(!seen.title.isEmpty() && seen.frame.width() >= wanted,
             qPrintable(QStringLiteral("\"%1\" in %2, wants %3").arg(seen.title).arg(seen.frame.width()).arg(wanted)));
}

QWidget *TestWindowPlaces::ask(const QString &name)
{
    frmMain *main = frmMain::instance();
    if (name == QLatin1String("frmMain")) {
        SuggestionContext context;
        context.game.GameName = QStringLiteral("Lotto 6/49");
        context.game.GameID = QStringLiteral("L649");
        context.suggestions = {QStringLiteral("01-02-03-04-05-06")};
        SuggestionActions::SaveSuggestions(main, context);
        return main;
    }
    QWidget *window = WindowRegistry::show(name);
    if (!window || !QTest::qWaitForWindowActive(window))
        return nullptr;
    auto *lottery = child<QComboBox>(window, "popSelectLottery");
    lottery->setCurrentIndex(lottery->findText(QStringLiteral("Lotto 6/49")));
    if (auto *check = dynamic_cast<frmCheckNumbers *>(window)) {
        check->txtNumbersDrawn->setPlainText(QStringLiteral("3-11-19-27-35-43"));
        check->txtNumbersPlayed->setPlainText(QStringLiteral("3-11-19-27-35-43"));
        QTest::mouseClick(check->btnCheck, Qt::LeftButton);
        if (!QTest::qWaitFor([check] { return check->btnSave->isEnabled(); }, 20000))
            return nullptr;
        QTest::mouseClick(check->btnSave, Qt::LeftButton);
    } else if (name == QLatin1String("frmPrune")) {
        child<QDateEdit>(window, "DateConPrune")->setDate(QDate(2026, 3, 2));
        QTest::mouseClick(child<QPushButton>(window, "btnPrune"), Qt::LeftButton);
    } else {
        QTest::mouseClick(child<QPushButton>(window, "btnClear"), Qt::LeftButton);
    }
    return window;
}

void TestWindowPlaces::windowOpensInFront_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Check Numbers") << QStringLiteral("frmCheckNumbers");
    QTest::newRow("Scripting Laboratory") << QStringLiteral("frmScriptLab");
}

// Opened from the main window, a window comes in front of it, and stays there.
void TestWindowPlaces::windowOpensInFront()
{
    QFETCH(QString, name);
    frmMain *main = frmMain::instance();
    QPointer<QWidget> window = WindowRegistry::show(name);
    QVERIFY(window && QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(above(window, main));
    QTest::qWait(1000);
    QVERIFY(above(window, main));
    QCOMPARE(QApplication::activeWindow(), window.data());
}

// At the end the Scripting Laboratory asks about its unsaved script in front of the main window,
// where the user quitting sees it, its question over it.
void TestWindowPlaces::windowThatAsksAtTheEndComesToTheFront()
{
    frmMain *main = frmMain::instance();
    QPointer<QWidget> lab = WindowRegistry::show(QStringLiteral("frmScriptLab"));
    QVERIFY(lab && QTest::qWaitForWindowActive(lab));
    auto *source = child<QPlainTextEdit>(lab, "txtSource");
    source->setEnabled(true);
    QTest::keyClicks(source, QStringLiteral("Print 1"));
    // The user goes back to the main window and quits there.
    main->raise();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTRY_VERIFY(above(main, lab));

    const RealPrompts prompts;
    Answerer answerer(m_world->env.documents(), QString());
    QVERIFY(!OtherWindows::closeAll(main)); // Cancel keeps the Laboratory and its script
    QVERIFY(answerer.seen.has_value());
    QCOMPARE(answerer.seen->owner, QStringLiteral("frmScriptLab"));
    QVERIFY(answerer.seen->ownerOnTop);
    QVERIFY(lab && lab->isVisible());
    source->document()->setModified(false);
}

int main(int argc, char *argv[])
{
    // The server comes first: the application connects to the display it names. CTest runs
    // the test on a small screen, and on a large one at twice the scale.
    const QList<QByteArray> sides = qgetenv("QV_TEST_SCREEN").split('x');
    const QSize screen = sides.size() == 2 ? QSize(sides.at(0).toInt(), sides.at(1).toInt()) : QSize(1024, 768);
    XSession session;
    session.start(screen.isValid() ? screen : QSize(1024, 768));
    QApplication app(argc, argv);
    TestWindowPlaces test(session);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplaces.moc"
