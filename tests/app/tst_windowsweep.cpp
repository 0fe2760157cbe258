#include "ProgramWindows.h"
#include "analysis/ui/AnalysisList.h"
#include "core/ui/WindowRegistry.h"
#include "main/ui/frmMain.h"
#include "support/ControlReach.h"
#include "support/CutText.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

using Lottery = FixtureDatabase::Lottery;

// A window that shows one of each kind of cut text, and the same controls at their size.
std::unique_ptr<QWidget> cutFixture(bool cut)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(window.get());
    auto *label = new QLabel(QStringLiteral("Variance (Standard Population Deviation)"));
    label->setObjectName(QStringLiteral("label"));
    auto *button = new QPushButton(QStringLiteral("&Generate Report Now"));
    button->setObjectName(QStringLiteral("button"));
    auto *model = new QStandardItemModel(1, 9, window.get());
    for (int column = 0; column < 9; ++column) {
        model->setHorizontalHeaderItem(column, new QStandardItem(QStringLiteral("Interval Average")));
        model->setItem(0, column, new QStandardItem(QStringLiteral("Pick Lottery Frequency Distribution")));
    }
    auto *table = new QTableView;
    table->setObjectName(QStringLiteral("table"));
    table->setModel(model);
    auto *tree = new QTreeView;
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderHidden(true);
    tree->setModel(model);
    for (int column = 1; column < 9; ++column)
        tree->hideColumn(column);
    layout->addWidget(label);
    layout->addWidget(button);
    layout->addWidget(table);
    layout->addWidget(tree);
    table->resizeColumnsToContents();
    if (cut) {
        label->setFixedWidth(120);
        button->setFixedWidth(60);
        table->setColumnWidth(0, 40);
        table->setFixedWidth(300);
        tree->setFixedWidth(120);
    } else {
        table->setFixedWidth(table->horizontalHeader()->length() + 2 * table->frameWidth() + 40);
        tree->resizeColumnToContents(0);
        tree->setFixedWidth(tree->columnWidth(0) + 2 * tree->frameWidth() + 40);
    }
    return window;
}

// Gives every empty list of `window` that takes rows from outside a few rows, as a report or a
// run leaves it: a list holds the Tab key only where it has cells to move through.
void fillEmptyLists(QWidget *window)
{
    const QStringList cells{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    for (AnalysisList *list : window->findChildren<AnalysisList *>()) {
        if (list->rowCount() > 0)
            continue;
        if (list->columnCount() == 0)
            list->setHeadings({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        for (int row = 0; row < 3; ++row)
            list->addRow(cells.mid(0, list->columnCount()));
    }
    for (QTableWidget *table : window->findChildren<QTableWidget *>()) {
        if (table->rowCount() > 0)
            continue;
        table->setColumnCount(std::max(table->columnCount(), 2));
        table->setRowCount(3);
    }
    for (QTreeWidget *tree : window->findChildren<QTreeWidget *>())
        if (tree->topLevelItemCount() == 0)
            tree->addTopLevelItems({new QTreeWidgetItem(cells), new QTreeWidgetItem(cells)});
    for (QListWidget *items : window->findChildren<QListWidget *>())
        if (items->count() == 0)
            items->addItems(cells);
}

// Shows the window `name` and puts it away again when it goes: the main window (shown without
// the start-up, which only frmMain::start() begins) is hidden, any other closed.
struct ShownWindow
{
    explicit ShownWindow(const QString &name)
        : main(name == QLatin1String("frmMain")),
          window(main ? frmMain::instance() : WindowRegistry::show(name))
    {
        if (main)
            window->show();
    }
    ~ShownWindow()
    {
        if (window && main)
            window->hide();
        else if (window)
            window->close();
    }

    const bool main;
    QPointer<QWidget> window;
};

} // namespace

// Every window of the program opens on a 1366x768 laptop screen at a size that shows all of
// its text: no button, label, heading or list item cut, on any of its pages.
class TestWindowSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void finderSeesCutText();
    void nothingCutAtDefaultSize_data();
    void nothingCutAtDefaultSize();
    void nothingCutInTheMainWindow();
    void typedTextStaysInEveryEditableList_data();
    void typedTextStaysInEveryEditableList();
    void tabGoesRoundEveryWindow_data();
    void tabGoesRoundEveryWindow();
    void everyWindowOpensInAField_data();
    void everyWindowOpensInAField();
    void escapeClosesEveryWindow_data();
    void escapeClosesEveryWindow();
    void tabKeepsAnEditedCellAndEscapeOffersTheEdits();

private:
    std::unique_ptr<ProgramWindows> m_world;
};

void TestWindowSweep::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    m_world = std::make_unique<ProgramWindows>();
    QVERIFY(m_world->setUp());
}

void TestWindowSweep::cleanupTestCase()
{
    m_world.reset();
}

void TestWindowSweep::finderSeesCutText()
{
    const std::unique_ptr<QWidget> cut = cutFixture(true);
    cut->show();
    QVERIFY(QTest::qWaitForWindowExposed(cut.get()));
    const QString found = CutTexts(cut.get()).join(u'\n');
    for (const char *expected : {"label: \"Variance (Standard Population Deviation)\" (label too narrow)",
                                 "button: \"Generate Report Now\" (button too narrow)",
                                 "table: \"Interval Average\" (heading elided)",
                                 "table: \"Interval Average\" (heading past the right edge)",
                                 "table: \"Pick Lottery Frequency Distribution\" (item elided)",
                                 "tree: \"Pick Lottery Frequency Distribution\" (item elided)"})
        QVERIFY2(found.contains(QLatin1String(expected)),
                 qPrintable(QLatin1String(expected) + QStringLiteral("\nfound:\n") + found));

    const std::unique_ptr<QWidget> whole = cutFixture(false);
    whole->show();
    QVERIFY(QTest::qWaitForWindowExposed(whole.get()));
    QCOMPARE(CutTexts(whole.get()), QStringList());
}

void TestWindowSweep::nothingCutAtDefaultSize_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : WindowRegistry::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowSweep::nothingCutAtDefaultSize()
{
    QFETCH(QString, name);
    QPointer<QWidget> window = WindowRegistry::instance(name);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A laptop's desktop keeps a panel, and the window system adds a title bar, of some
    // 30 pixels each, which the offscreen screen does not show.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(0, 60);
    const QSize size = window->frameGeometry().size();
    QVERIFY2(size.boundedTo(room) == size,
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    const QStringList cut = CutTexts(window);
    window->close();
    QTRY_VERIFY(!window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestWindowSweep::nothingCutInTheMainWindow()
{
    frmMain *window = frmMain::instance();
    // On screen without the start-up, which only frmMain::start() begins.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList cut = CutTexts(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    window->hide();
}

void TestWindowSweep::typedTextStaysInEveryEditableList_data()
{
    nothingCutAtDefaultSize_data();
    QTest::newRow("frmMain") << QStringLiteral("frmMain");
}

// Whatever is typed into an editable list box is what it holds once the user tabs on, also a
// number that begins a longer row's (10 where 100 is a row), and no row is added for it.
void TestWindowSweep::typedTextStaysInEveryEditableList()
{
    QFETCH(QString, name);
    const ShownWindow shown(name);
    QWidget *window = shown.window;
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStringList changed;
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        // One that waits for another choice (a lottery) is tried as it will be then.
        const bool enabled = box->isEnabled();
        box->setEnabled(true);
        const auto restore = qScopeGuard([box, enabled] { box->setEnabled(enabled); });
        if (!box->isEditable() || !box->isEnabled())
            continue;
        QStringList rows;
        for (int row = 0; row < box->count(); ++row)
            rows << box->itemText(row);
        // The beginning of a row that is no row itself: what a completion from the rows changes.
        QString typed = QStringLiteral("7");
        for (const QString &row : std::as_const(rows))
            for (qsizetype length = 1; length < row.size() && typed == QLatin1String("7"); ++length)
                if (!rows.contains(row.left(length)))
                    typed = row.left(length);
        box->lineEdit()->clear();
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        if (box->currentText() != typed || box->count() != rows.size())
            changed << QStringLiteral("%1: typed \"%2\", holds \"%3\" in %4 rows (%5 before)")
                           .arg(box->objectName(), typed, box->currentText())
                           .arg(box->count())
                           .arg(rows.size());
    }
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
}

void TestWindowSweep::tabGoesRoundEveryWindow_data()
{
    typedTextStaysInEveryEditableList_data();
}

// A keyboard user gets everywhere: Tab and Shift+Tab go round every page of every window, past
// every list and grid with its rows, to each control.
void TestWindowSweep::tabGoesRoundEveryWindow()
{
    QFETCH(QString, name);
    const ShownWindow shown(name);
    QWidget *window = shown.window;
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Only a script, the notes and the lines of an import file keep Tab as text.
    QStringList keepTab;
    if (name == QLatin1String("frmScriptLab"))
        keepTab << QStringLiteral("txtSource");
    else if (shown.main)
        keepTab << QStringLiteral("txtNotes");
    else if (name == QLatin1String("frmDataSourceEditor"))
        for (const QPlainTextEdit *area : window->findChildren<QPlainTextEdit *>())
            keepTab << area->objectName();
    fillEmptyLists(window);
    const QStringList traps = TabTraps(window, keepTab);
    QVERIFY2(traps.isEmpty(), qPrintable(traps.join(u'\n')));
}

void TestWindowSweep::everyWindowOpensInAField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    for (const QString &name : WindowRegistry::names())
        QTest::newRow(qPrintable(name)) << name << QString();
    QTest::newRow("Check Numbers: its lottery")
        << QStringLiteral("frmCheckNumbers") << QStringLiteral("popSelectLottery");
    QTest::newRow("Scripting Laboratory: its script")
        << QStringLiteral("frmScriptLab") << QStringLiteral("txtSource");
}

// What a user types first into a window that has just opened goes into a field of it, never
// onto the tabs of its pages.
void TestWindowSweep::everyWindowOpensInAField()
{
    QFETCH(QString, name);
    QFETCH(QString, first);
    const ShownWindow shown(name);
    QWidget *window = shown.window;
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == window);
    // Only a page that holds no field leaves the focus on its tab.
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    const bool fieldShown = std::any_of(widgets.begin(), widgets.end(), [&](const QWidget *w) {
        return w != focus && w->window() == window && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
               (w->focusPolicy() & Qt::TabFocus);
    });
    QVERIFY2(!qobject_cast<QTabBar *>(focus) || !fieldShown, qPrintable(focus->objectName()));
    if (!first.isEmpty())
        QCOMPARE(focus->objectName(), first);
}

void TestWindowSweep::escapeClosesEveryWindow_data()
{
    nothingCutAtDefaultSize_data();
}

// Escape closes every window as its close box does, whichever control has the focus.
void TestWindowSweep::escapeClosesEveryWindow()
{
    QFETCH(QString, name);
    const ShownWindow shown(name);
    QVERIFY(shown.window);
    QVERIFY(QTest::qWaitForWindowActive(shown.window));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == shown.window);
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(!shown.window || !shown.window->isVisible());
}

// In the wheel editor's grid Tab keeps what was typed into a cell and moves on; Escape then
// asks about the edit before the window goes, and Cancel keeps it open.
void TestWindowSweep::tabKeepsAnEditedCellAndEscapeOffersTheEdits()
{
    const QString wheel = QStringLiteral("3-4-3-2-2.dat");
    QVERIFY(m_world->addUsersWheel(wheel, "1\t2\t3\n1\t2\t4\n1\t3\t4\n"));

    const ShownWindow shown(QStringLiteral("frmWheel"));
    QVERIFY(shown.window);
    QVERIFY(QTest::qWaitForWindowActive(shown.window));
    auto *filter = shown.window->findChild<QComboBox *>(QStringLiteral("popWheelLimiter"));
    auto *wheels = shown.window->findChild<QComboBox *>(QStringLiteral("popWheel"));
    auto *grid = shown.window->findChild<QTableView *>(QStringLiteral("listData"));
    QVERIFY(filter && wheels && grid);
    filter->setCurrentText(QStringLiteral("3 size wheels"));
    wheels->setCurrentIndex(wheels->findData(wheel));
    QCOMPARE(grid->model()->rowCount(), 3);
    grid->setFocus();
    const QModelIndex cell = grid->model()->index(1, 2);
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_F2);
    QPointer<QLineEdit> editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(cell.data().toString(), QStringLiteral("3"));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus != grid && !grid->isAncestorOf(focus));

    const qsizetype askedBefore = m_world->prompter->requestsOf(ScriptedPrompter::Kind::Ask).size();
    m_world->prompter->queueAnswer(Answer::Cancel);
    QTest::keyClick(focus, Qt::Key_Escape);
    const QList<ScriptedPrompter::Request> asked =
        m_world->prompter->requestsOf(ScriptedPrompter::Kind::Ask).mid(askedBefore);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().question.message,
             QStringLiteral("The edits to the wheel 3-4-3-2-2.dat have not been saved."));
    QCOMPARE(asked.first().question.explanation,
             QStringLiteral("Save it before the window closes, or discard it?"));
    QVERIFY(shown.window && shown.window->isVisible());
}

QTEST_MAIN(TestWindowSweep)
#include "tst_windowsweep.moc"
