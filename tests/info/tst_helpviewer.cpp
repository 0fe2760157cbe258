/*
 * Drives the help viewer with mouse and key events over a small help folder written to a temporary
 * environment, then checks the tree, page, window title and prompts. Apart from the name rules,
 * which need no window, each test builds its own Fixture. The Fixture writes the pages first, so
 * the folder is complete before a viewer opens on it. Tests then reach the widgets by object name
 * and compare tree rows with the names left after the numbers are cut.
 */
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "info/ui/frmHelp.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The title goes into both the head and the heading. It can differ from the file name:
// 00-Start.html is titled "Start Page", so the window title reads "Start Page" while its tree row
// reads "Start".
QByteArray html(const QByteArray &title, const QByteArray &body = {})
{
    return "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1>" + body +
           "</body></html>";
}

// A small help folder that shows every naming rule, and the viewer over it.
struct Fixture
{
    // Members are destroyed in reverse order and the destructor body runs before that, so the
    // viewer goes first, then the prompter, and the folder it reads from last.
    TempEnvironment env;
    ScopedPrompter prompter;
    // Turns null by itself when the viewer is destroyed, so a viewer that has already gone leaves
    // only a delete of null for the destructor.
    QPointer<frmHelp> window;

    // Names that start with two digits and a hyphen are to be listed; those starting with a letter
    // or a dot are not. 11-Readme.txt is written twice because a file that is no page is left out
    // at the top level but listed inside a section.
    Fixture()
    {
        // The links write spaces as %20, as a URL needs. 09-Gone.html is never written, which
        // gives linksBetweenPages a link that leads nowhere.
        help("00-Start.html",
             html("Start Page", "<p>Read about the <a href=\"02-Main%20Window/01-Drawing%20History.html\">drawing "
                                "history</a> or the <a href=\"02-Main%20Window/09-Gone.html\">lost page</a>.</p>"));
        help("02-Main Window/01-Drawing History.html", html("Drawing History", "<p>Every drawing you entered.</p>"));
        // Gives a folder that sorts between the pages 01 and 05, so the tests see folders and
        // pages mixed in one order.
        help("02-Main Window/03-Deeper/01-Inner.html", html("Inner"));
        help("02-Main Window/05-Notes.HTML", html("Notes", "<p>Your own words.</p>"));
        help("02-Main Window/11-Readme.txt", "plain text");
        help("02-Main Window/Alpha.html", html("Alpha"));
        help("02-Main Window/.01-Hidden.html", html("Hidden"));
        help("11-Readme.txt", "plain text");
        help("Zeta.html", html("Zeta"));
        help(".05-Hidden", html("Hidden"));
    }
    ~Fixture() { delete window; }

    // The path is relative to the help folder. It may also be called while a viewer is open, as
    // the topic tree test does to add a page.
    void help(const char *path, const QByteArray &contents) const
    {
        env.makeFile(QStringLiteral("App/Help/") + QString::fromUtf8(path), contents);
    }
    // The absolute path of a file written by help(), in the form that HelpShow and the expected
    // page URLs need.
    QString helpPath(const QString &path) const { return QDir(env.appFolder()).filePath(QStringLiteral("Help/") + path); }

    // The viewer has no parent, so the Fixture owns it and deletes it. It is shown without waiting
    // for activation; a test that sends keys must wait for that itself.
    frmHelp *open()
    {
        window = new frmHelp;
        window->show();
        return window;
    }
    // This and the two lookups below go through window, so a viewer must have been opened or
    // assigned first.
    QTreeWidget *tree() const { return window->findChild<QTreeWidget *>(QStringLiteral("listTopics")); }
    QTextBrowser *page() const { return window->findChild<QTextBrowser *>(QStringLiteral("htmlHelp")); }
    QWidget *bar() const { return window->findChild<QWidget *>(QStringLiteral("moveBar")); }
};

// Lists the direct children only, in tree order. For the top level, pass the tree's invisible root
// item.
QStringList texts(const QTreeWidgetItem *parent)
{
    QStringList result;
    for (int i = 0; i < parent->childCount(); ++i)
        result << parent->child(i)->text(0);
    return result;
}

// Matches the shown name, such as "Notes", not the file name 05-Notes.HTML. The first match wins,
// and no match gives null.
QTreeWidgetItem *row(QTreeWidgetItem *parent, const QString &text)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

// The item's rectangle is in viewport coordinates, so the click goes to the viewport and not to
// the tree itself. The row must be on view, with its section expanded.
void clickRow(QTreeWidget *tree, QTreeWidgetItem *item)
{
    const QRect rect = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks the link whose text begins with `text` in the page.
void clickLink(QTextBrowser *browser, const QString &text)
{
    const QTextCursor found = browser->document()->find(text);
    QVERIFY(!found.isNull());
    QTextCursor inside(browser->document());
    // One position past the start lies between the first and second letters, so the click lands
    // inside the link and not on its edge.
    inside.setPosition(found.selectionStart() + 1);
    const QPoint point = browser->cursorRect(inside).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
}

// Drags the bar sideways to windowX, counted from the left of the bar's parent. Mouse events want
// positions within the bar, so its own x is taken off: with the bar at 200, a target of 250
// becomes 50.
void drag(QWidget *bar, int windowX)
{
    const QPoint start(5, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    const QPointF to(windowX - bar->x(), start.y());
    // A move is caused by no button, hence NoButton first; LeftButton after it is the button held
    // down, which tells a drag from a hover.
    QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to.toPoint());
}

} // namespace

// There is no init or cleanup: folder, prompter and viewer live in the Fixture of each slot and go
// when it returns.
class TestHelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("listed");
        QTest::newRow("section") << "02-Main Window" << "Main Window" << true;
        QTest::newRow("page") << "06-Edit Suggestions.html" << "Edit Suggestions" << true;
        QTest::newRow("capital ending") << "05-Notes.HTML" << "Notes" << true;
        QTest::newRow("other file") << "11-Readme.txt" << "Readme.txt" << true;
        // Strip cuts three characters whatever they are, and then the page ending: "Alpha.html"
        // becomes "ha.html" and then "ha". Its result therefore says nothing about whether a name
        // belongs in the tree; OK decides that.
        QTest::newRow("letter first") << "Alpha.html" << "ha" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void displayNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(bool, listed);
        QCOMPARE(frmHelp::Strip(name), shown);
        QCOMPARE(frmHelp::OK(name), listed);
    }

    void topicTreeFollowsTheHelpFolder()
    {
        Fixture f;
        f.open();
        QTreeWidget *tree = f.tree();
        QCOMPARE(texts(tree->invisibleRootItem()), (QStringList{QStringLiteral("Start"), QStringLiteral("Main Window")}));
        QTreeWidgetItem *section = row(tree->invisibleRootItem(), QStringLiteral("Main Window"));
        // A top-level section starts open, while a folder inside it starts closed and is filled
        // only when it is expanded.
        QVERIFY(section->isExpanded());
        // Inside a section every file is listed, whatever its ending; letters and hidden
        // entries never are.
        QCOMPARE(texts(section), (QStringList{QStringLiteral("Drawing History"), QStringLiteral("Deeper"),
                                              QStringLiteral("Notes"), QStringLiteral("Readme.txt")}));
        QTreeWidgetItem *deeper = row(section, QStringLiteral("Deeper"));
        QVERIFY(!deeper->isExpanded());
        QCOMPARE(deeper->childCount(), 0);
        deeper->setExpanded(true);
        QCOMPARE(texts(deeper), QStringList{QStringLiteral("Inner")});

        // Closing a section and opening it again reads the folder anew.
        section->setExpanded(false);
        // Closing takes the rows out of the tree, so item pointers from below the section, such as
        // deeper, must be looked up again afterwards.
        QCOMPARE(section->childCount(), 0);
        f.help("02-Main Window/06-New Page.html", html("New"));
        section->setExpanded(true);
        // 06-New Page.html comes between 05 and 11: rows follow the numbered file names, not the
        // alphabet of the shown names.
        QCOMPARE(texts(section), (QStringList{QStringLiteral("Drawing History"), QStringLiteral("Deeper"),
                                              QStringLiteral("Notes"), QStringLiteral("New Page"),
                                              QStringLiteral("Readme.txt")}));
    }

    void clickingRowsShowsPagesAndTheTitleFollows()
    {
        Fixture f;
        f.open();
        QTreeWidgetItem *section = row(f.tree()->invisibleRootItem(), QStringLiteral("Main Window"));
        clickRow(f.tree(), row(section, QStringLiteral("Notes")));
        QCOMPARE(f.page()->source(), QUrl::fromLocalFile(f.helpPath(QStringLiteral("02-Main Window/05-Notes.HTML"))));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Quorvane v8 Help System : Notes"));
        QVERIFY(f.page()->toPlainText().contains(QStringLiteral("Your own words.")));

        // A file that is no page and a section show nothing.
        clickRow(f.tree(), row(section, QStringLiteral("Readme.txt")));
        clickRow(f.tree(), section);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Quorvane v8 Help System : Notes"));
        QVERIFY(f.prompter->messages().isEmpty());
    }

    // The keyboard alone: the arrows go to a topic, Return opens it, Escape closes the viewer.
    void keysOpenATopicAndCloseTheViewer()
    {
        Fixture f;
        f.open();
        // Key events and focus need an active window, so this wait comes before both.
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QTreeWidget *tree = f.tree();
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        // From "Start", four steps down pass "Main Window", "Drawing History" and "Deeper" and end
        // on "Notes". "Deeper" is closed, so its inner page takes no step.
        for (int down = 0; down < 4; ++down)
            QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Notes"));
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(f.page()->source(),
                 QUrl::fromLocalFile(f.helpPath(QStringLiteral("02-Main Window/05-Notes.HTML"))));

        QTest::keyClick(tree, Qt::Key_Escape);
        // Closing may destroy the viewer or only hide it, and perhaps not at once. The null test
        // comes first so that a destroyed viewer is not asked whether it is visible.
        QTRY_VERIFY(!f.window || !f.window->isVisible());
    }

    void helpRequestsReuseTheOneViewer()
    {
        Fixture f;
        // This test does not call open(): the help request itself has to create the viewer. It is
        // then put into the Fixture, which lets the lookups work and deletes it at the end.
        frmHelp::Register();
        GlobalModule::InvokeHelp(QStringLiteral("02-Main Window/01-Drawing History.html"));
        f.window = qobject_cast<frmHelp *>(WindowRegistry::instance(QStringLiteral("frmHelp")));
        QVERIFY(f.window);
        QVERIFY(f.window->isVisible());
        QTRY_COMPARE(f.window->windowTitle(), QStringLiteral("Quorvane v8 Help System : Drawing History"));
        QTreeWidgetItem *deeper =
            row(row(f.tree()->invisibleRootItem(), QStringLiteral("Main Window")), QStringLiteral("Deeper"));
        // The opened folder serves as a mark. If the second request built a new tree, it would be
        // closed again.
        deeper->setExpanded(true);

        f.window->showMinimized();
        GlobalModule::InvokeHelp(QStringLiteral("00-Start.html"));
        QCOMPARE(WindowRegistry::instance(QStringLiteral("frmHelp")), f.window.data());
        QTRY_COMPARE(f.window->windowTitle(), QStringLiteral("Quorvane v8 Help System : Start Page"));
        QVERIFY(!f.window->isMinimized());
        QVERIFY(deeper->isExpanded());
        QCOMPARE(GlobalModule::HelpFile, f.helpPath(QStringLiteral("00-Start.html")));
    }

    void linksBetweenPages()
    {
        Fixture f;
        f.open();
        f.window->HelpShow(f.helpPath(QStringLiteral("00-Start.html")));
        clickLink(f.page(), QStringLiteral("drawing history"));
        QTRY_COMPARE(f.window->windowTitle(), QStringLiteral("Quorvane v8 Help System : Drawing History"));

        // A link to a page that is not there says so and leaves the page shown.
        f.window->HelpShow(f.helpPath(QStringLiteral("00-Start.html")));
        clickLink(f.page(), QStringLiteral("lost page"));
        QCOMPARE(f.prompter->messages().size(), 1);
        QVERIFY(f.prompter->messages().first().contains(QStringLiteral("09-Gone.html")));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Quorvane v8 Help System : Start Page"));
    }

    // The tree shows where the page stands, whichever way it came: a request, a link.
    void treeFollowsThePageShown()
    {
        Fixture f;
        f.open();
        QTreeWidgetItem *section = row(f.tree()->invisibleRootItem(), QStringLiteral("Main Window"));
        // Closing empties the section, so HelpShow has to open and fill two levels, "Main Window"
        // and then "Deeper", before it can reach the row.
        section->setExpanded(false);
        f.window->HelpShow(f.helpPath(QStringLiteral("02-Main Window/03-Deeper/01-Inner.html")));
        QVERIFY(f.tree()->currentItem());
        QCOMPARE(f.tree()->currentItem()->text(0), QStringLiteral("Inner"));
        QVERIFY(f.tree()->currentItem()->parent()->isExpanded());
        QVERIFY(section->isExpanded());

        f.window->HelpShow(f.helpPath(QStringLiteral("00-Start.html")));
        QCOMPARE(f.tree()->currentItem()->text(0), QStringLiteral("Start"));
        clickLink(f.page(), QStringLiteral("drawing history"));
        QTRY_COMPARE(f.tree()->currentItem()->text(0), QStringLiteral("Drawing History"));
        // The current row and the selection are separate in a tree widget; this checks that no
        // earlier row stays selected.
        QCOMPARE(f.tree()->selectedItems(), QList<QTreeWidgetItem *>{f.tree()->currentItem()});
    }

    // Opened over the main window, the viewer leaves its menu bar free and stays on the screen.
    void opensBelowTheMainMenuBar()
    {
        Fixture f;
        QMainWindow main;
        main.menuBar()->addMenu(QStringLiteral("&File"));
        main.setGeometry(
            QRect(main.screen()->availableGeometry().topLeft() + QPoint(0, 20), QSize(600, 400)));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QWidget *bar = main.menuWidget();
        const int barBottom = bar->mapToGlobal(QPoint(0, bar->height())).y();
        f.window = new frmHelp;
        // Placed on the main window's corner before it is shown, the viewer would cover the menu
        // bar unless showing it moves it down.
        f.window->move(main.pos());
        f.window->show();
        QVERIFY(f.window->frameGeometry().top() >= barBottom);
        QVERIFY(f.window->frameGeometry().bottom() <= f.window->screen()->availableGeometry().bottom());
    }

    void splitterClamps_data()
    {
        // In a window 700 wide the column is held between 100 and 400: 40 becomes 100, 250 stays,
        // and 650 becomes 400.
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("column");
        QTest::newRow("too far left") << 40 << 100;
        QTest::newRow("inside") << 250 << 250;
        QTest::newRow("too far right") << 650 << 400;
    }
    void splitterClamps()
    {
        QFETCH(int, to);
        QFETCH(int, column);
        Fixture f;
        f.open();
        f.window->resize(700, 400);
        QCOMPARE(f.window->width(), 700);
        drag(f.bar(), to);
        QCOMPARE(f.window->helpOldColumn, column);
        QCOMPARE(f.bar()->x(), column);
        // With the column at 250, the tree ends at 247, the bar starts at 250 and the page runs
        // from 265 to 684. The last figure is 700 less a margin of 15 and less 1, since
        // QRect::right() is the last pixel inside.
        QCOMPARE(f.tree()->geometry().right(), column - 3);
        QCOMPARE(f.page()->x(), column + 15);
        QCOMPARE(f.page()->geometry().right(), 700 - 15 - 1);
    }

    void printsThePageShown()
    {
        Fixture f;
        f.open();
        f.window->HelpShow(f.helpPath(QStringLiteral("02-Main Window/01-Drawing History.html")));
        const QString pdf = QDir(f.env.root()).filePath(QStringLiteral("page.pdf"));
        // The dialog's answer and the file to print to must be queued before the click that asks
        // for them.
        f.prompter->queuePrintDialog(true, pdf);
        QTest::mouseClick(f.window->findChild<QToolButton *>(QStringLiteral("bevHelp")), Qt::LeftButton);
        const QString printed = pdfText(pdf);
        QVERIFY2(printed.contains(QStringLiteral("Every drawing you entered.")), qPrintable(printed));
        // "Readme.txt" is a row of the tree, so its absence shows that the page alone was printed
        // and not the window.
        QVERIFY(!printed.contains(QStringLiteral("Readme.txt")));
        QCOMPARE(pdfPageCount(pdf), 1);
    }
};

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
