#include "ProgramWindows.h"
#include "core/ui/WindowRegistry.h"
#include "support/XSession.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <memory>

// Escape closes what is open inside a window first, and the window only when nothing is. The
// keys come through a real X server under a window manager, as a user's do: an open list
// holds the keyboard there, and a key sent to a widget would never meet the window's own
// handling of Escape at all.
class TestEscapeKey : public QObject
{
    Q_OBJECT

public:
    explicit TestEscapeKey(const XSession &session) : m_session(session) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void openListClosesFirst_data();
    void openListClosesFirst();
    void openCellEditorClosesFirst();

private:
    void escapeAnswersTheWindow(QPointer<QWidget> &window);

    const XSession &m_session;
    std::unique_ptr<ProgramWindows> m_world;
};

void TestEscapeKey::initTestCase()
{
    if (!m_session.failure().isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs a real X server: ") + m_session.failure()));
    m_world = std::make_unique<ProgramWindows>();
    QVERIFY(m_world->setUp());
    // One wheel of the user's, for the wheel editor's grid.
    QVERIFY(m_world->addUsersWheel(QStringLiteral("3-4-3-2-2.dat"), "1\t2\t3\n1\t2\t4\n1\t3\t4\n"));
}

void TestEscapeKey::cleanupTestCase()
{
    m_world.reset();
}

void TestEscapeKey::openListClosesFirst_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::newRow("Import CSV") << QStringLiteral("frmImportCSV") << QStringLiteral("popDateFormat");
    QTest::newRow("Import Delimited Text") << QStringLiteral("frmImport") << QStringLiteral("popDateFormat");
    QTest::newRow("Wheel Editor") << QStringLiteral("frmWheel") << QStringLiteral("popWheelLimiter");
    QTest::newRow("Export to a spreadsheet") << QStringLiteral("frmExportXL") << QStringLiteral("popSelectLottery");
    QTest::newRow("Preferences") << QStringLiteral("frmPreferences") << QStringLiteral("popNumSep");
}

void TestEscapeKey::openListClosesFirst()
{
    QFETCH(QString, window);
    QFETCH(QString, list);
    QPointer<QWidget> shown = WindowRegistry::show(window);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    auto *combo = shown->findChild<QComboBox *>(list);
    QVERIFY(combo);
    combo->setFocus();
    combo->showPopup();
    QPointer<QWidget> popup = combo->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTRY_COMPARE(QApplication::activePopupWidget(), popup.data());

    QVERIFY(m_session.key(QStringLiteral("Escape")));
    QTRY_VERIFY(!popup || !popup->isVisible() || !shown);
    QVERIFY2(shown && shown->isVisible(), "Escape in the open list closed the window");

    escapeAnswersTheWindow(shown);
}

void TestEscapeKey::openCellEditorClosesFirst()
{
    QPointer<QWidget> shown = WindowRegistry::show(QStringLiteral("frmWheel"));
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    auto *filter = shown->findChild<QComboBox *>(QStringLiteral("popWheelLimiter"));
    auto *wheels = shown->findChild<QComboBox *>(QStringLiteral("popWheel"));
    auto *grid = shown->findChild<QTableView *>(QStringLiteral("listData"));
    QVERIFY(filter && wheels && grid);
    filter->setCurrentText(QStringLiteral("3 size wheels"));
    wheels->setCurrentIndex(wheels->findData(QStringLiteral("3-4-3-2-2.dat")));
    QCOMPARE(grid->model()->rowCount(), 3);
    grid->setFocus();
    grid->edit(grid->model()->index(1, 0));
    QPointer<QLineEdit> editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());

    QVERIFY(m_session.key(QStringLiteral("Escape")));
    QTRY_VERIFY(!editor || !editor->isVisible() || !shown);
    QVERIFY2(shown && shown->isVisible(), "Escape in the cell editor closed the window");
    escapeAnswersTheWindow(shown);
}

void TestEscapeKey::escapeAnswersTheWindow(QPointer<QWidget> &window)
{
    // Nothing is open now: Escape answers the window.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(m_session.key(QStringLiteral("Escape")));
    QTRY_VERIFY(!window || !window->isVisible());
    if (window)
        window->close();
    QTRY_VERIFY(!window);
}

int main(int argc, char *argv[])
{
    // The server comes first: the application connects to the display it names.
    XSession session;
    session.start(QSize(1366, 768));
    QApplication app(argc, argv);
    TestEscapeKey test(session);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_escapekey.moc"
