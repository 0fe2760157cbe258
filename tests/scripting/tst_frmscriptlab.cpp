#include "core/Colors.h"
#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "core/ui/HelpKey.h"
#include "core/ui/ReportLineView.h"
#include "main/ui/frmMain.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "scripting/BatchFile.h"
#include "scripting/ScriptCipher.h"
#include "scripting/ui/CanvasView.h"
#include "scripting/ui/LabFiles.h"
#include "scripting/ui/frmScriptLab.h"
#include "support/FakeMainWindow.h"
#include "support/FixtureDatabase.h"
#include "support/NotAFile.h"
#include "support/RemoteHttpServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestHttpServer.h"
#include "support/TestLocale.h"
#include "support/WrittenWorkbook.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

namespace {

using Kind = ScriptedPrompter::Kind;

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A laboratory window over a private data folder with its Scripts and Batch Files folders.
// The window lives on the heap: closing it deletes it, as in the program.
struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    QPointer<frmScriptLab> window;

    Fixture()
    {
        QDir().mkpath(scripts());
        QDir().mkpath(batches());
        window = new frmScriptLab;
        window->show();
    }
    ~Fixture() { delete window.data(); }

    static QString scripts() { return QDir(Locations::dataFolder()).filePath(QStringLiteral("Scripts")); }
    static QString batches() { return QDir(Locations::dataFolder()).filePath(QStringLiteral("Batch Files")); }

    // The source as if loaded (`typed` false) or typed by the user.
    void setSource(const QString &text, bool typed = false)
    {
        window->txtSource->setPlainText(text);
        window->txtSource->document()->setModified(typed);
    }
    void run() { QTest::mouseClick(window->btnRun, Qt::LeftButton); }
    QString output() const { return window->output().text(); }
    QString state() const { return window->labState[0]->text(); }
    QString selected() const
    {
        return window->txtSource->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }
    void menuCommand(const char *caption)
    {
        std::unique_ptr<QMenu> menu(window->sourceMenu());
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String(caption)) {
                action->trigger();
                return;
            }
        QFAIL(caption);
    }
};

} // namespace

class TestFrmScriptLab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    void opensWithFiveTabsAndNothingInThem()
    {
        Fixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Scripting Laboratory"));
        QCOMPARE(f.window->size(), QSize(700, 400));
        QCOMPARE(f.window->tabMain->count(), 5);
        QCOMPARE(f.window->tabMain->tabText(4), QStringLiteral("Batch"));
        QCOMPARE(f.window->tabMain->currentIndex(), 0);
        QVERIFY(!f.window->btnExecute->isEnabled());
        QVERIFY(!f.window->bevDel->isEnabled());
        QVERIFY(f.window->btnRun->isVisible());
        QVERIFY(!f.window->btnStop[0]->isVisible());
    }

    // F1 opens the laboratory's help page on every tab, not only on the one that holds the
    // help button.
    void helpKeyOnEveryTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("source code") << 0;
        QTest::newRow("output") << 1;
        QTest::newRow("grid") << 2;
        QTest::newRow("graphics") << 3;
        QTest::newRow("batch") << 4;
    }
    void helpKeyOnEveryTab()
    {
        QFETCH(int, tab);
        Fixture f;
        const QString page =
            f.env.makeFile(QStringLiteral("App/Help/06-Utilities/13-Scripting Laboratory.html"), "<html/>");
        HelpKey key;
        qApp->installEventFilter(&key);
        f.window->tabMain->setCurrentIndex(tab);
        GlobalModule::HelpFile.clear();
        QTest::keyClick(f.window->tabMain->currentWidget(), Qt::Key_F1);
        QCOMPARE(QDir::cleanPath(GlobalModule::HelpFile), QDir::cleanPath(page));
    }

    void sourceAreaFollowsItsSettings()
    {
        Fixture f;
        const QFont standard = f.window->txtSource->font();
        GlobalModule::settings.SLBackground = QStringLiteral("Black");
        GlobalModule::settings.SLForeground = QStringLiteral("Yellow");
        GlobalModule::settings.SLTextSize = QStringLiteral("17");
        frmScriptLab window;
        QCOMPARE(window.txtSource->font().pointSizeF(), 17.0);
        QCOMPARE(window.txtSource->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(window.txtSource->palette().color(QPalette::Text),
                 GlobalModule::GetColor(QStringLiteral("Yellow")));
        QCOMPARE(window.txtOutput->palette().color(QPalette::Base),
                 f.window->txtOutput->palette().color(QPalette::Base));
        GlobalModule::settings.SLTextSize = QStringLiteral("Default");
        frmScriptLab standardSize;
        QCOMPARE(standardSize.txtSource->font().pointSizeF(), standard.pointSizeF());
    }

    // Every print starts a line of its own, below the empty first line that Run leaves. A run
    // that prints brings the Output tab to the front; one that prints nothing leaves the tab.
    void runShowsEachPrintOnItsOwnLine()
    {
        Fixture f;
        f.setSource(QStringLiteral("Dim n As Integer = 1"));
        f.run();
        QCOMPARE(f.window->tabMain->currentIndex(), 0);
        f.setSource(QStringLiteral("Print \"a\"\nPrint \"\"\nPrint \"b\""));
        f.run();
        QCOMPARE(f.output(), QStringLiteral("\na\n\nb"));
        QCOMPARE(f.window->tabMain->currentIndex(), 1);
        QCOMPARE(f.state(), QStringLiteral("Completed."));
        QCOMPARE(f.window->labState[1]->text(), QStringLiteral("Completed."));
        f.setSource(QStringLiteral("Print 7"));
        f.run();
        QCOMPARE(f.output(), QStringLiteral("\n7"));
    }

    // A print of a line of millions of characters: while the script runs on, the Output area
    // paints the line cut (its first 1,000 characters and its length) and Stop ends the run;
    // Save and Copy take the line whole.
    void longLineShownCutAndKeptWhole()
    {
        Fixture f;
        f.setSource(QStringLiteral("Dim s As String = \"x\"\nFor i As Integer = 1 To 22\ns = s & s\nNext\n"
                                   "Print s\nWhile True\nWend"));
        QString shown;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, f.window, [&] {
            if (f.window->txtOutput->model()->rowCount() < 2)
                return;
            watch.stop();
            f.window->txtOutput->viewport()->repaint();
            shown = f.window->txtOutput->model()->index(1, 0).data().toString();
            if (!qEnvironmentVariableIsEmpty("QV_SHOT"))
                f.window->grab().save(qEnvironmentVariable("QV_SHOT"));
            QTest::mouseClick(f.window->btnStop[1], Qt::LeftButton);
        });
        watch.start();
        f.run();
        QCOMPARE(f.state(), QStringLiteral("Aborted."));
        QVERIFY2(shown.startsWith(QString(1000, u'x') + u' '), qPrintable(shown.right(80)));
        QVERIFY2(shown.size() < 1100 && shown.contains(QStringLiteral("4,194,304")), qPrintable(shown.right(80)));

        const QString whole = u'\n' + QString(4194304, u'x');
        QCOMPARE(f.output(), whole);
        QTest::mouseClick(f.window->btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), whole);
        const QString path = QDir(f.env.root()).filePath(QStringLiteral("long.txt"));
        f.prompter->queueFile(path);
        QTest::mouseClick(f.window->btnSaveOutput, Qt::LeftButton);
        QCOMPARE(readAll(path), whole + u'\n');
    }

    // 400 prints of a text of 1 Mi characters: the output keeps what fits in one text of a
    // script and says where it stopped; the run goes on to its end.
    void fullOutputSaysSo()
    {
        Fixture f;
        f.setSource(QStringLiteral("Dim s As String = \"x\"\nFor i As Integer = 1 To 20\ns = s & s\nNext\n"
                                   "For i As Integer = 1 To 400\nPrint s\nNext"));
        f.run();
        QCOMPARE(f.state(), QStringLiteral("Completed."));
        const QAbstractItemModel *rows = f.window->txtOutput->model();
        QCOMPARE(rows->rowCount(), 65);
        QCOMPARE(rows->index(64, 0).data().toString(), scripting::ScriptOutput::FullNote());
        QVERIFY(f.window->output().lines().utf8().size() <= 64 * 1024 * 1024);
    }

    // SQLExecute commits nothing itself; the run's end does, so no write lock outlasts the run
    // and nothing the script wrote is lost when the program closes, or rolled back later.
    void scriptWritesAreKeptWhenTheRunEnds()
    {
        FixtureDatabase database;
        QVERIFY(database.isValid());
        Fixture f;
        f.setSource(QStringLiteral("Print SQLExecute(\"CREATE TABLE scratch(x)\")\n"
                                   "Print SQLExecute(\"INSERT INTO scratch VALUES (7)\")"));
        f.run();
        QCOMPARE(f.output(), QStringLiteral("\nOK\nOK"));
        QVERIFY(!database.db().InTransaction());
        database.db().Rollback();
        const auto rows = database.db().SQLSelect(QStringLiteral("select x from scratch"));
        QVERIFY(rows && !rows->atEnd());
        QCOMPARE(rows->IdxField(1).toInt(), 7);
    }

    // A run that adds, renames or removes a lottery has the main window list its lotteries
    // afresh as it ends, so the new one can be chosen and the removed one no longer is; a run
    // that leaves the names as they were does not.
    void mainListFollowsTheLotteriesARunChanged_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("rebuilt");
        QTest::newRow("added")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE) values "
               "('L002', 'L002', 'New', 'L')"
            << 1;
        QTest::newRow("renamed") << "update LOTTERIES set LOTTERYNAME = 'Other' where LOTTERYTABLE = 'L001'"
                                 << 1;
        QTest::newRow("removed") << "delete from LOTTERIES where LOTTERYTABLE = 'L001'" << 1;
        QTest::newRow("settings changed")
            << "update LOTTERIES set URL = 'x' where LOTTERYTABLE = 'L001'" << 0;
    }
    void mainListFollowsTheLotteriesARunChanged()
    {
        QFETCH(QString, statement);
        QFETCH(int, rebuilt);
        FixtureDatabase database;
        QVERIFY(
            database.addLottery(FixtureDatabase::Lottery(QStringLiteral("Lotto"), QStringLiteral("L001"))));
        FakeMainWindow main;
        MainWindowHooks::registerMain(&main);
        Fixture f;
        f.setSource(QStringLiteral("Print SQLExecute(\"%1\")").arg(statement));
        f.run();
        QCOMPARE(f.output(), QStringLiteral("\nOK"));
        QCOMPARE(main.rebuilt, rebuilt);
    }

    // A DROP run from the window does what it says: the table and the view go, and their names
    // can be taken again in the same run.
    void dropInTheWindowDropsTheObject()
    {
        FixtureDatabase database;
        QVERIFY(database.isValid());
        QVERIFY(database.db().SQLExecute(QStringLiteral("create table QD (x)")));
        QVERIFY(database.db().SQLExecute(QStringLiteral("insert into QD values (1)")));
        QVERIFY(database.db().SQLExecute(QStringLiteral("create view QV as select 1")));
        QVERIFY(database.db().Commit());
        Fixture f;
        f.setSource(QStringLiteral("Print SQLExecute(\"drop table QD\")\n"
                                   "Print SQLExecute(\"drop view QV\")\n"
                                   "Print SQLSelect(\"select count(*) from sqlite_master\")\n"
                                   "Print SQLExecute(\"create table QD (y)\")"));
        const auto before = database.db().SQLSelect(QStringLiteral("select count(*) from sqlite_master"));
        QVERIFY(before && !before->atEnd());
        f.run();
        QCOMPARE(f.output(), QStringLiteral("\nOK\nOK\n%1\n\nOK").arg(before->IdxField(1).toInt() - 2));
        const auto columns =
            database.db().SQLSelect(QStringLiteral("select name from pragma_table_info('QD')"));
        QVERIFY(columns && !columns->atEnd());
        QCOMPARE(columns->IdxField(1).toString(), QStringLiteral("y"));
    }

    // The error block comes after whatever the run printed before the error, which stays.
    void errorBlockFollowsTheOutputAndSelectsTheLine_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("reason");
        QTest::newRow("compile error on the third of four lines")
            << QStringLiteral("Print 1\nPrint 2\nPrint Nowhere\nPrint 4")
            << QStringLiteral(
                   "Compiler Error.\n\tLine # 3\n\tError # 11\n\tError: The name \"Nowhere\" is not defined.")
            << QStringLiteral("Print Nowhere\n")
            << QStringLiteral("Compiler error 11 on line 3: The name \"Nowhere\" is not defined.");
        QTest::newRow("compile error worded for its case")
            << QStringLiteral("Do\nPrint 1\nLoop Until\nPrint 4")
            << QStringLiteral("Compiler Error.\n\tLine # 3\n\tError # 158\n\tError: Loop Until needs a condition.")
            << QStringLiteral("Loop Until\n") << QStringLiteral("Compiler error 158 on line 3: Loop Until needs a condition.");
        QTest::newRow("run-time error on the last line, after prints")
            << QStringLiteral("Dim x(2) As Integer\nPrint 1\nPrint 2\nPrint x(5)")
            << QStringLiteral("\n1\n2\nRuntime Error.\n\tLine # 4\n\tError # 2\n\tError: ")
            << QStringLiteral("Print x(5)") << QStringLiteral("Runtime error 2 on line 4");
    }
    // The reason also shows on the Source Code tab, under the script, with the line marked,
    // until the script is changed.
    void errorBlockFollowsTheOutputAndSelectsTheLine()
    {
        QFETCH(QString, source);
        QFETCH(QString, block);
        QFETCH(QString, selected);
        QFETCH(QString, reason);
        Fixture f;
        f.setSource(source);
        f.run();
        QVERIFY2(f.output().startsWith(block), qPrintable(f.output()));
        // The printed lines, then the block's four lines.
        QCOMPARE(f.output().count(u'\n'), block.left(block.indexOf(QStringLiteral("Error."))).count(u'\n') + 3);
        QCOMPARE(f.selected(), selected);
        QCOMPARE(f.prompter->beeps(), 1);
        QCOMPARE(f.state(), QStringLiteral("Aborted."));

        f.window->tabMain->setCurrentIndex(0);
        QVERIFY(f.window->labError->isVisible());
        QVERIFY2(f.window->labError->text().startsWith(reason), qPrintable(f.window->labError->text()));
        const QList<QTextEdit::ExtraSelection> marks = f.window->txtSource->extraSelections();
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().cursor.block().text() + u'\n', selected.endsWith(u'\n') ? selected : selected + u'\n');
        QTest::keyClicks(f.window->txtSource, QStringLiteral(" "));
        QVERIFY(!f.window->labError->isVisible());
        QVERIFY(f.window->txtSource->extraSelections().isEmpty());
    }

    // An endless script never holds the window: while it runs the window answers, Run does
    // nothing, and Stop, Reset or closing the window ends it at once.
    void endlessScriptEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Stop") << QStringLiteral("stop");
        QTest::newRow("Stop on the Output tab") << QStringLiteral("stop1");
        QTest::newRow("Reset") << QStringLiteral("reset");
        QTest::newRow("closing the window") << QStringLiteral("close");
    }
    void endlessScriptEnds()
    {
        QFETCH(QString, how);
        Fixture f;
        f.setSource(
            QStringLiteral("Dim n As Integer\nWhile True\n  n = n + 1\n  If n < 3 Then Print n\nWend"));
        bool sawRunning = false;
        QTimer::singleShot(0, f.window, [&] {
            sawRunning = f.window->isRunning() && f.state() == QStringLiteral("Running.") &&
                         !f.window->btnStop[0]->isHidden() && f.window->btnRun->isHidden();
            f.run(); // nothing happens: the button is hidden and a run is in progress
            if (how == QLatin1String("stop"))
                QTest::mouseClick(f.window->btnStop[0], Qt::LeftButton);
            else if (how == QLatin1String("stop1")) {
                f.window->tabMain->setCurrentIndex(1);
                QTest::mouseClick(f.window->btnStop[1], Qt::LeftButton);
            } else if (how == QLatin1String("reset"))
                QTest::mouseClick(f.window->btnReset, Qt::LeftButton);
            else
                f.window->close();
        });
        f.run();
        QVERIFY(sawRunning);
        if (how == QLatin1String("close")) {
            QTRY_VERIFY(f.window.isNull());
            return;
        }
        QVERIFY(!f.window->isRunning());
        QCOMPARE(f.state(), QStringLiteral("Aborted."));
        QVERIFY(!f.window->btnRun->isHidden());
        if (how == QLatin1String("reset")) {
            QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("Compiler has been reset.")});
            QCOMPARE(f.window->txtSource->toPlainText(), QString());
        } else {
            QCOMPARE(f.output(), QStringLiteral("\n1\n2"));
        }
    }

    // A statement of SQL that runs long answers Stop, Reset and closing as the script's own
    // steps do: the window answers meanwhile, the statement is interrupted and the run ends,
    // long before the statement (some seconds of counting) could end by itself.
    void longStatementEnds_data()
    {
        endlessScriptEnds_data();
    }
    void longStatementEnds()
    {
        QFETCH(QString, how);
        FixtureDatabase database;
        QVERIFY(database.isValid());
        Fixture f;
        f.setSource(QStringLiteral("Print SQLExecute(\"with recursive c(x) as (select 1 union all select x + 1 "
                                   "from c where x < 100000000) select count(*) from c\")\nPrint \"after\""));
        QTimer::singleShot(200, f.window, [&] {
            if (how == QLatin1String("stop"))
                QTest::mouseClick(f.window->btnStop[0], Qt::LeftButton);
            else if (how == QLatin1String("stop1"))
                QTest::mouseClick(f.window->btnStop[1], Qt::LeftButton);
            else if (how == QLatin1String("reset"))
                QTest::mouseClick(f.window->btnReset, Qt::LeftButton);
            else
                f.window->close();
        });
        f.run();
        if (how == QLatin1String("close")) {
            QTRY_VERIFY(f.window.isNull());
        } else {
            QCOMPARE(f.state(), QStringLiteral("Aborted."));
            QCOMPARE(f.output(), QString());
        }
        // The connection is free again for the rest of the program.
        const auto rows = database.db().SQLSelect(QStringLiteral("select 5"));
        QVERIFY(rows && !rows->atEnd());
    }

    // A run stopped inside a transaction the script began itself keeps none of it, and what it
    // made in the temp schema is gone; the program's connection is free again.
    void stoppedRunKeepsNoHalfChange()
    {
        FixtureDatabase database;
        QVERIFY(database.isValid());
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto");
        lotto.table = QStringLiteral("L001");
        QVERIFY(database.addLottery(lotto));
        for (int day = 1; day <= 9; ++day)
            QVERIFY(database.addDrawing(lotto.table, QStringLiteral("2020-01-0%1").arg(day),
                                        QStringLiteral("2100"), {1, 2, 3, 4, 5, 6}));
        QVERIFY(database.db().Commit());
        Fixture f;
        f.setSource(QStringLiteral("Call SQLExecute(\"BEGIN\")\n"
                                   "Call SQLExecute(\"delete from L001\")\n"
                                   "Call SQLExecute(\"create temp table Scratch (A)\")\n"
                                   "While True\nWend"));
        QTimer::singleShot(200, f.window, [&] { QTest::mouseClick(f.window->btnStop[0], Qt::LeftButton); });
        f.run();
        QCOMPARE(f.state(), QStringLiteral("Aborted."));
        QVERIFY(!database.db().InTransaction());
        QCOMPARE(database.db().SQLSelect(QStringLiteral("select count(*) from L001"))->IdxField(1),
                 QVariant(qint64(9)));
        QCOMPARE(
            database.db().SQLSelect(QStringLiteral("select count(*) from temp.sqlite_master"))->IdxField(1),
            QVariant(qint64(0)));
    }

    // SQL functions called one after another in one step of SQLite (sixty searches of a long
    // text in one row) answer Stop between calls: the window answers meanwhile and the run
    // ends within a call, where the step alone holds the window for seconds. (The limit on the
    // time is generous: a call takes some tens of milliseconds.)
    void callsInOneStepEndAtStop()
    {
        FixtureDatabase database;
        QVERIFY(database.isValid());
        Fixture f;
        f.setSource(
            QStringLiteral("Call SQLExecute(\"create temp table T as select printf('%.*c', 1000000, 'a') "
                           "as H, printf('%.*c', 4095, 'a') || 'b' as N\")\n"
                           "Print Len(SQLSelect(\"select %1 from T, (select 1 union all select 2)\"))\n"
                           "Print \"after\"")
                .arg(QStringList(60, QStringLiteral("instr(H, N)")).join(u',')));
        QElapsedTimer sinceRun;
        qint64 clickedAt = -1;
        QTimer::singleShot(300, f.window, [&] {
            clickedAt = sinceRun.elapsed();
            QTest::mouseClick(f.window->btnStop[0], Qt::LeftButton);
        });
        sinceRun.start();
        f.run();
        const qint64 took = sinceRun.elapsed() - clickedAt;
        qInfo("The click came %lld ms after it was due; Stop took effect %lld ms after it.", clickedAt - 300,
              took);
        QCOMPARE(f.state(), QStringLiteral("Aborted."));
        QCOMPARE(f.output(), QString());
        QVERIFY2(clickedAt >= 0 && clickedAt < 300 + 1500 && took < 1500,
                 qPrintable(QStringLiteral("%1 %2").arg(clickedAt).arg(took)));
        QCOMPARE(
            database.db().SQLSelect(QStringLiteral("select count(*) from temp.sqlite_master"))->IdxField(1),
            QVariant(qint64(0)));
    }

    // Built-ins that work long in one call answer Stop as the script's own steps do: a pattern
    // that tries long at each place, a server that sends one byte every tenth of a second. The
    // run ends without going on to its next line. (How long it took from the click is logged:
    // a measure, not a test.)
    void longBuiltinsEndAtStop_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("a runaway pattern")
            << QStringLiteral("Dim t As String = \"aaaaaaaaaaaaaaaaaaaaaaa \"\nWhile Len(t) < 3000\nt = t & t\nWend\n"
                              "Print Len(RegExSearch(t & \"b\", \"(a|aa)+b\"))");
        QTest::newRow("a slow server") << QStringLiteral("Print Len(GetHTTP(\"%1\"))");
    }
    void longBuiltinsEndAtStop()
    {
        QFETCH(QString, call);
        TestHttpServer server;
        TestHttpServer::Page slow;
        slow.body = QByteArray(200, 'x');
        slow.dripMs = 100;
        server.setPage(QStringLiteral("/slow"), slow);
        Fixture f;
        f.setSource(call.arg(server.url(QStringLiteral("/slow")).toString()) + QStringLiteral("\nPrint \"after\""));
        QElapsedTimer sinceClick;
        QTimer::singleShot(300, f.window, [&] {
            sinceClick.start();
            QTest::mouseClick(f.window->btnStop[0], Qt::LeftButton);
        });
        f.run();
        qInfo("Stop took effect %lld ms after the click.", sinceClick.elapsed());
        QVERIFY(sinceClick.isValid());
        QCOMPARE(f.state(), QStringLiteral("Aborted."));
        QCOMPARE(f.output(), QString());
    }

    // A download never holds the window, whatever the server sends: a click on another tab
    // during it is acted on while the run goes on, and Stop ends the run within a second.
    void getHttpLeavesTheWindowAnswering_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("source");
        QTest::newRow("one byte every half second")
            << int(RemoteHttpServer::Reply::Drip) << QStringLiteral("Print Len(GetHTTP(\"%1\"))");
        QTest::newRow("heads without end")
            << int(RemoteHttpServer::Reply::EndlessHead)
            << QStringLiteral("While True\nDim t As String = GetHTTP(\"%1\")\nWend");
    }
    void getHttpLeavesTheWindowAnswering()
    {
        QFETCH(int, reply);
        QFETCH(QString, source);
        RemoteHttpServer server{RemoteHttpServer::Reply(reply)};
        Fixture f;
        f.setSource(source.arg(server.url(QStringLiteral("/page")).toString()) + QStringLiteral("\nPrint \"after\""));
        QTabBar *tabs = f.window->tabMain->tabBar();
        QString stateAtClick;
        QTimer::singleShot(300, f.window, [&] {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
            stateAtClick = f.state();
        });
        QElapsedTimer sinceStop;
        QTimer::singleShot(600, f.window, [&] {
            sinceStop.start();
            QTest::mouseClick(f.window->btnStop[0], Qt::LeftButton);
        });
        f.run();
        const qint64 took = sinceStop.isValid() ? sinceStop.elapsed() : -1;
        QCOMPARE(stateAtClick, QStringLiteral("Running."));
        QCOMPARE(f.window->tabMain->currentIndex(), 2);
        QCOMPARE(f.state(), QStringLiteral("Aborted."));
        QVERIFY2(took >= 0 && took < 1000, qPrintable(QString::number(took)));
        QVERIFY(!f.output().contains(QStringLiteral("after")));
    }

    // Escape during a run neither closes the window nor stops the run: closing would stop it,
    // and a stopped run keeps what it made. Once the run has ended, Escape closes the window.
    void escapeLeavesARunGoing()
    {
        Fixture f;
        f.setSource(QStringLiteral("While True\nWend"));
        bool visibleAfterEscape = false;
        QString stateAfterEscape;
        QTimer::singleShot(300, f.window, [&] {
            QTest::keyClick(f.window, Qt::Key_Escape);
            visibleAfterEscape = f.window->isVisible();
            stateAfterEscape = f.state();
        });
        QTimer::singleShot(700, f.window, [&] { QTest::mouseClick(f.window->btnStop[0], Qt::LeftButton); });
        f.run();
        QCOMPARE(stateAfterEscape, QStringLiteral("Running."));
        QVERIFY(visibleAfterEscape);
        QVERIFY(f.window->isVisible());
        QTest::keyClick(f.window, Qt::Key_Escape);
        QTRY_VERIFY(!f.window || !f.window->isVisible());
    }

    // At the opening size every tab's area is 628 x 283 at the same place, so a script that
    // asks for the canvas's size gets 628 and 282 (the height less one).
    void areasHaveTheirOpeningSize()
    {
        Fixture f;
        const QList<QWidget *> areas = {f.window->txtSource, f.window->txtOutput, f.window->listMain,
                                        f.window->canvMain, f.window->listBatch};
        for (int tab = 0; tab < areas.size(); ++tab) {
            f.window->tabMain->setCurrentIndex(tab);
            QCOMPARE(areas.at(tab)->size(), QSize(628, 283));
            QCOMPARE(areas.at(tab)->mapTo(f.window, QPoint(0, 0)), QPoint(36, 54));
        }
        f.window->tabMain->setCurrentIndex(0);
        f.setSource(QStringLiteral("Print GetWidth\nPrint GetHeight"));
        f.run();
        QCOMPARE(f.output(), QStringLiteral("\n628\n282"));
    }

    // A script fills the window's grid and draws on its canvas; both stay after the run, and
    // the Graphics tab's Save becomes usable with the first picture.
    void scriptFillsGridAndCanvas()
    {
        Fixture f;
        QVERIFY(!f.window->btnSaveGraphics->isEnabled());
        f.setSource(QStringLiteral("GridSetColNumber(2)\n"
                                   "GridSetHeadings(-1, \"Name\" + Chr(9) + \"Value\")\n"
                                   "GridColWidths(\"100,*\")\n"
                                   "GridAddRow(\"a\")\n"
                                   "GridPostCell(0, 1, \"7\")\n"
                                   "InitializeGraphics\n"
                                   "SetColor(255, 0, 0)\n"
                                   "FillRect(0, 0, 10, 10)\n"
                                   "Draw\n"
                                   "Print GetWidth\n"
                                   "ShowTab(4)"));
        f.run();
        // The canvas had its size before its tab was ever shown: the width of the other areas.
        QCOMPARE(f.output(), u'\n' + QString::number(f.window->txtSource->width()));
        QCOMPARE(f.window->tabMain->currentIndex(), 3);
        QAbstractItemModel *grid = f.window->listMain->model();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
        QCOMPARE(grid->index(0, 1).data().toString(), QStringLiteral("7"));
        QCOMPARE(f.window->listMain->horizontalHeader()->sectionSize(0), 100);
        QVERIFY(f.window->btnSaveGraphics->isEnabled());
        const QImage shown = f.window->canvMain->grab().toImage();
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(20, 5), QColor(Qt::white));

        // Clear on the Grid tab and Reset remove the rows and keep the columns.
        QTest::mouseClick(f.window->btnClearGrid, Qt::LeftButton);
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(grid->columnCount(), 2);
    }

    // The grid a script filled goes out as a text report and as a workbook that reads back as
    // the grid; the picture goes out as a PNG file with the script's pixels.
    void gridAndPictureSaved()
    {
        Fixture f;
        f.setSource(QStringLiteral("GridSetColNumber(3)\n"
                                   "GridSetHeadings(-1, \"Draw\" + Chr(9) + \"N1\" + Chr(9) + \"N2\")\n"
                                   "GridAddRow(\"2026-01-02\")\n"
                                   "GridPostCell(0, 1, \"5\")\n"
                                   "GridPostCell(0, 2, \"7\")\n"
                                   "InitializeGraphics\n"
                                   "SetColor(0, 128, 0)\n"
                                   "FillRect(0, 0, 20, 10)"));
        f.run();
        const QString report = QDir(f.env.root()).filePath(QStringLiteral("report.txt"));
        f.prompter->queueFile(report);
        QTest::mouseClick(f.window->btnSaveGrid, Qt::LeftButton);
        QCOMPARE(readAll(report), QStringLiteral("Draw\tN1\tN2\n2026-01-02\t5\t7\n"));

        const QString book = QDir(f.env.root()).filePath(QStringLiteral("grid.xls"));
        f.prompter->queueFile(book);
        QTest::mouseClick(f.window->btnExport, Qt::LeftButton);
        QCOMPARE(f.prompter->messages().last(), QStringLiteral("The grid has been successfully exported."));
        QString error;
        const WrittenWorkbook workbook = readWorkbookFile(book, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(workbook.sheetName(), QStringLiteral("Script Grid"));
        QVERIFY(!workbook.rows().isEmpty());
        QCOMPARE(workbook.cells(int(workbook.rows().size()) - 1),
                 (QStringList{QStringLiteral("2026-01-02:S"), QStringLiteral("5:N"), QStringLiteral("7:N")}));

        const QString picture = QDir(f.env.root()).filePath(QStringLiteral("picture.png"));
        f.prompter->queueFile(picture);
        QTest::mouseClick(f.window->btnSaveGraphics, Qt::LeftButton);
        const QImage saved(picture, "PNG");
        QCOMPARE(saved.size(), f.window->canvMain->size());
        QCOMPARE(saved.pixelColor(19, 9), QColor(0, 128, 0));
        QCOMPARE(saved.pixelColor(20, 10), QColor(Qt::white));
    }

    // Load takes a file whole and remembers it: Save then writes it without asking, Save As
    // writes elsewhere and leaves it remembered.
    void loadAndSavePlainSource()
    {
        Fixture f;
        const QString loaded = QDir(Fixture::scripts()).filePath(QStringLiteral("count.bas"));
        QVERIFY(writeFile(loaded, "Print \"één\"\r\nPrint 2"));
        f.prompter->queueFile(loaded);
        QTest::mouseClick(f.window->btnLoad, Qt::LeftButton);
        const auto open = f.prompter->requestsOf(Kind::OpenFile);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.at(0).file.title, QStringLiteral("Load Source Code File"));
        QCOMPARE(open.at(0).file.initialFolder, Fixture::scripts());
        QCOMPARE(f.window->fileName(), loaded);
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("Print \"één\"\nPrint 2"));

        f.window->txtSource->appendPlainText(QStringLiteral("Print 3"));
        QTest::mouseClick(f.window->btnSave, Qt::LeftButton);
        QCOMPARE(f.prompter->requestsOf(Kind::SaveFile).size(), 0);
        // The file's own line ends stay, for the lines added too.
        QCOMPARE(readAll(loaded), QStringLiteral("Print \"één\"\r\nPrint 2\r\nPrint 3"));

        const QString other = QDir(Fixture::scripts()).filePath(QStringLiteral("copy.bas"));
        f.prompter->queueFile(other);
        QTest::mouseClick(f.window->btnSaveAs, Qt::LeftButton);
        QCOMPARE(f.prompter->requestsOf(Kind::SaveFile).at(0).file.suggestedName,
                 QStringLiteral("untitled.bas"));
        QCOMPARE(readAll(other), readAll(loaded));
        QCOMPARE(f.window->fileName(), loaded);

        // Clear forgets the file: Save asks, and a cancelled dialog writes nothing.
        QTest::mouseClick(f.window->btnClear, Qt::LeftButton);
        QVERIFY(!f.window->btnSave->isEnabled());
        QTest::keyClicks(f.window->txtSource, QStringLiteral("Print 9"));
        QVERIFY(f.window->btnSave->isEnabled());
        f.prompter->queueFileCancel();
        QTest::mouseClick(f.window->btnSave, Qt::LeftButton);
        QCOMPARE(f.prompter->requestsOf(Kind::SaveFile).size(), 2);
        QCOMPARE(readAll(loaded), QStringLiteral("Print \"één\"\r\nPrint 2\r\nPrint 3"));
        QCOMPARE(f.prompter->messages(), QStringList());
    }

    // A loaded script saved again is the file it was, byte for byte, whatever line end it uses.
    void saveWritesTheBytesAsLoaded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF") << QByteArray("Print 1\r\nPrint 2\r\n");
        QTest::newRow("CR") << QByteArray("Print 1\rPrint 2");
        QTest::newRow("LF") << QByteArray("Print 1\nPrint 2\n");
        QTest::newRow("one line") << QByteArray("Print 1");
    }
    void saveWritesTheBytesAsLoaded()
    {
        QFETCH(QByteArray, bytes);
        Fixture f;
        const QString path = QDir(Fixture::scripts()).filePath(QStringLiteral("ends.bas"));
        QVERIFY(writeFile(path, bytes));
        f.prompter->queueFile(path);
        QTest::mouseClick(f.window->btnLoad, Qt::LeftButton);
        QVERIFY(QFile::remove(path));
        QTest::mouseClick(f.window->btnSave, Qt::LeftButton);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
    }

    void outputSavedWithOneLineEnd()
    {
        Fixture f;
        f.setSource(QStringLiteral("Print \"x\""));
        f.run();
        const QString path = QDir(f.env.root()).filePath(QStringLiteral("out.txt"));
        f.prompter->queueFile(path);
        QTest::mouseClick(f.window->btnSaveOutput, Qt::LeftButton);
        QCOMPARE(readAll(path), QStringLiteral("\nx\n"));
        QVERIFY(f.prompter->requestsOf(Kind::SaveFile)
                    .at(0)
                    .file.suggestedName.startsWith(QStringLiteral("Script Lab output (")));
        f.prompter->queueFileCancel();
        QTest::mouseClick(f.window->btnSaveOutput, Qt::LeftButton);
        QCOMPARE(f.prompter->messages(),
                 (QStringList{QStringLiteral("Output saved."), QStringLiteral("Save output cancelled.")}));
    }

    void encipheredRoundTrip_data()
    {
        QTest::addColumn<bool>("keyed");
        QTest::newRow("unkeyed") << false;
        QTest::newRow("keyed") << true;
    }
    // The file is the cipher of the source's bytes; loaded back, the script runs unseen.
    void encipheredRoundTrip()
    {
        QFETCH(bool, keyed);
        Fixture f;
        const QString source = QStringLiteral("Print \"hidden \" & 6 * 7");
        f.setSource(source);
        const QString path = QDir(Fixture::scripts()).filePath(QStringLiteral("secret.ebas"));
        if (keyed)
            f.prompter->queueText(QStringLiteral("k1"));
        f.prompter->queueFile(path);
        f.menuCommand(keyed ? "Save As Keyed Encrypted Source File" : "Save As Encrypted Source File");
        QCOMPARE(f.prompter->messages().value(0), keyed ? QStringLiteral("Key Encrypted file has been saved.")
                                                        : QStringLiteral("Encrypted file has been saved."));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString key = keyed ? QStringLiteral("k1") : scriptfiles::UnkeyedScriptKey();
        QCOMPARE(file.readAll(), scriptfiles::ScriptCipher(source.toUtf8(), key));

        QTest::mouseClick(f.window->btnClear, Qt::LeftButton);
        f.prompter->queueFile(path);
        if (keyed)
            f.prompter->queueText(QStringLiteral("k1"));
        f.menuCommand(keyed ? "Load Keyed Encrypted Source File" : "Load Encrypted Source File");
        QCOMPARE(f.window->txtSource->toPlainText(), (keyed ? QStringLiteral("{KEY ENCRYPTED SOURCE} : ")
                                                            : QStringLiteral("{ENCRYPTED SOURCE} : ")) +
                                                         QStringLiteral("secret.ebas"));
        QVERIFY(!f.window->txtSource->isEnabled());
        QVERIFY(!f.window->btnSave->isEnabled());
        QVERIFY(!f.window->btnSaveAs->isEnabled());
        f.run();
        QCOMPARE(f.output(), QStringLiteral("\nhidden 42"));

        // While it is loaded, the enciphered commands do nothing.
        const int asked = int(f.prompter->requests().size());
        f.menuCommand("Save As Encrypted Source File");
        QCOMPARE(int(f.prompter->requests().size()), asked);
        QTest::mouseClick(f.window->btnClear, Qt::LeftButton);
        QVERIFY(f.window->btnSaveAs->isEnabled());
    }

    void encipheredCommandsRefuseWithoutKeyOrText()
    {
        Fixture f;
        f.menuCommand("Save As Encrypted Source File");
        f.setSource(QStringLiteral("Print 1"));
        f.prompter->queueTextCancel();
        f.menuCommand("Save As Keyed Encrypted Source File");
        QCOMPARE(f.prompter->messages(), (QStringList{QStringLiteral("There is nothing to save."),
                                                      QStringLiteral("You must enter the encryption key.")}));
        QCOMPARE(f.prompter->requestsOf(Kind::InputText).at(0).input.maxLength, 4);
        QCOMPARE(f.prompter->requestsOf(Kind::SaveFile).size(), 0);
    }

    // Reset and closing ask before a typed script is lost; a loaded one goes without a word.
    void unsavedChangesAreAskedAbout()
    {
        Fixture f;
        f.setSource(QStringLiteral("Print 1"), true);
        f.prompter->queueAnswer(Answer::Action); // "No"
        QTest::mouseClick(f.window->btnReset, Qt::LeftButton);
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("Print 1"));
        f.prompter->queueAnswer(Answer::Alternate); // "Yes"
        QTest::mouseClick(f.window->btnReset, Qt::LeftButton);
        QCOMPARE(f.window->txtSource->toPlainText(), QString());
        QCOMPARE(f.prompter->requestsOf(Kind::Ask).size(), 2);

        f.setSource(QStringLiteral("Print 2"), true);
        f.prompter->queueAnswer(Answer::Cancel);
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
        // Save, with the file chosen: the script is written and the window closes.
        const QString path = QDir(Fixture::scripts()).filePath(QStringLiteral("kept.bas"));
        f.prompter->queueAnswer(Answer::Action);
        f.prompter->queueFile(path);
        QVERIFY(f.window->close());
        QCOMPARE(readAll(path), QStringLiteral("Print 2"));
        QCOMPARE(f.prompter->requestsOf(Kind::Ask).size(), 4);
        QTRY_VERIFY(f.window.isNull());
    }

    void closingWithoutChangesAsksNothing()
    {
        Fixture f;
        f.setSource(QStringLiteral("Print 1"));
        QVERIFY(f.window->close());
        QCOMPARE(f.prompter->requests().size(), 0);
    }

    // Rows are added by choosing a script and a delay; cancelling either adds nothing.
    void batchRowsAddedSavedAndLoaded()
    {
        Fixture f;
        QTest::mouseClick(f.window->bevAdd, Qt::LeftButton);
        QCOMPARE(f.prompter->messages().value(0),
                 QStringLiteral("There are no scripts available in the Scripts folder."));
        for (const char *name : {"b.bas", "a, b.bas", "c.txt", "d.BAS"})
            QVERIFY(writeFile(QDir(Fixture::scripts()).filePath(QString::fromLatin1(name)), "Print 1"));
        f.prompter->queueChoice(0);
        f.prompter->queueChoiceCancel();
        QTest::mouseClick(f.window->bevAdd, Qt::LeftButton);
        QCOMPARE(f.window->listBatch->rowCount(), 0);
        const auto choices = f.prompter->requestsOf(Kind::Choose);
        QCOMPARE(choices.at(0).choice.choices,
                 (QStringList{QStringLiteral("a, b.bas"), QStringLiteral("b.bas"), QStringLiteral("d.BAS")}));
        QCOMPARE(choices.at(1).choice.choices.size(), 22);
        QVERIFY(!f.window->btnExecute->isEnabled());

        f.prompter->queueChoice(0);
        f.prompter->queueChoice(6);
        QTest::mouseClick(f.window->bevAdd, Qt::LeftButton);
        f.prompter->queueChoice(2);
        f.prompter->queueChoice(0);
        QTest::mouseClick(f.window->bevAdd, Qt::LeftButton);
        const QList<scriptfiles::BatchRow> rows{
            {QStringLiteral("1"), QStringLiteral("a, b.bas"), QStringLiteral("60 (1 minute)")},
            {QStringLiteral("2"), QStringLiteral("d.BAS"), QStringLiteral("5")}};
        QCOMPARE(f.window->batchRows(), rows);
        QVERIFY(f.window->btnExecute->isEnabled());

        const QString path = QDir(Fixture::batches()).filePath(QStringLiteral("two.bat"));
        f.prompter->queueFile(path);
        QTest::mouseClick(f.window->btnSaveBatch, Qt::LeftButton);
        QCOMPARE(f.prompter->messages().last(), QStringLiteral("Batch has been saved as \"two.bat\""));
        QTest::mouseClick(f.window->btnClearBatch, Qt::LeftButton);
        QVERIFY(!f.window->btnExecute->isEnabled());
        f.prompter->queueFile(path);
        QTest::mouseClick(f.window->btnLoadBatch, Qt::LeftButton);
        QCOMPARE(f.window->batchRows(), rows);

        QTest::mouseClick(f.window->listBatch->viewport(), Qt::LeftButton, {},
                          f.window->listBatch->visualItemRect(f.window->listBatch->item(0, 1)).center());
        QVERIFY(f.window->bevDel->isEnabled());
        QTest::mouseClick(f.window->bevDel, Qt::LeftButton);
        QCOMPARE(f.window->batchRows(),
                 (QList<scriptfiles::BatchRow>{
                     {QStringLiteral("1"), QStringLiteral("d.BAS"), QStringLiteral("5")}}));
    }

    // A batch of a plain and an enciphered script, taken a tick at a time: each row's output
    // follows the last, and the timer waits each row's delay (at least five seconds).
    void batchRunsItsRowsInTurn()
    {
        Fixture f;
        QVERIFY(writeFile(QDir(Fixture::scripts()).filePath(QStringLiteral("first.bas")), "Print \"one\""));
        QVERIFY(writeFile(QDir(Fixture::scripts()).filePath(QStringLiteral("second.ebas")),
                          scriptfiles::ScriptCipher("Print \"two\"", scriptfiles::UnkeyedScriptKey())));
        QVERIFY(writeFile(QDir(Fixture::batches()).filePath(QStringLiteral("run.bat")),
                          "1\tfirst.bas\t7.5\n2\tsecond.ebas\t1\n\n"));
        f.prompter->queueFile(QDir(Fixture::batches()).filePath(QStringLiteral("run.bat")));
        QTest::mouseClick(f.window->btnLoadBatch, Qt::LeftButton);
        QCOMPARE(f.window->batchRows().size(), 2);

        QTest::mouseClick(f.window->btnExecute, Qt::LeftButton);
        QCOMPARE(f.window->labBatchStatus->text(), QStringLiteral("Initializing..."));
        QVERIFY(f.window->timerBatch->isActive());
        QCOMPARE(f.window->timerBatch->interval(), 1000);

        f.window->timerBatch_Action();
        QCOMPARE(f.output(), QStringLiteral("\none"));
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("Print \"one\""));
        QCOMPARE(f.window->labBatchStatus->text(), QStringLiteral("Running #1 with delay of 7.5 seconds."));
        QCOMPARE(f.window->timerBatch->interval(), 7500);
        QVERIFY(f.window->timerBatch->isActive());

        f.window->timerBatch_Action();
        QCOMPARE(f.output(), QStringLiteral("\none\ntwo"));
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("{ENCRYPTED SOURCE} : second.ebas"));
        QCOMPARE(f.window->labBatchStatus->text(), QStringLiteral("Running #2 with delay of 5 seconds."));
        QCOMPARE(f.window->timerBatch->interval(), 5000);

        f.window->timerBatch_Action();
        QCOMPARE(f.window->labBatchStatus->text(), QStringLiteral("Finished."));
        QVERIFY(!f.window->timerBatch->isActive());
        QCOMPARE(f.prompter->messages(), QStringList());
    }

    // The rows of a batch each add their output after the last: a row that fails keeps what it
    // printed and shows its error block after it, and the next row's output follows the block
    // on lines of its own. The window stays on the Batch tab, and its status shows whole.
    void batchKeepsEachRowsOutputAndError()
    {
        Fixture f;
        QVERIFY(writeFile(QDir(Fixture::scripts()).filePath(QStringLiteral("fails.bas")),
                          "Dim x(1) As Integer\nPrint \"a\"\nPrint x(9)"));
        QVERIFY(writeFile(QDir(Fixture::scripts()).filePath(QStringLiteral("next.bas")), "Print \"b\""));
        QVERIFY(writeFile(QDir(Fixture::batches()).filePath(QStringLiteral("run.bat")),
                          "1\tfails.bas\t5\n2\tnext.bas\t5\n"));
        f.prompter->queueFile(QDir(Fixture::batches()).filePath(QStringLiteral("run.bat")));
        f.window->tabMain->setCurrentIndex(4);
        QTest::mouseClick(f.window->btnLoadBatch, Qt::LeftButton);
        QTest::mouseClick(f.window->btnExecute, Qt::LeftButton);
        f.window->timerBatch_Action();
        QCOMPARE(f.window->labBatchStatus->text(), QStringLiteral("Running #1 with delay of 5 seconds."));
        const QRect room = f.window->labBatchStatus->contentsRect();
        const QRect needed = f.window->labBatchStatus->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 1000), Qt::TextWordWrap,
            QStringLiteral("Running #12 with delay of 7.5 seconds."));
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
        f.window->timerBatch_Action();
        const QString output = f.output();
        QVERIFY2(output.startsWith(QStringLiteral("\na\nRuntime Error.\n\tLine # 3\n\tError # 2\n")),
                 qPrintable(output));
        QVERIFY2(output.endsWith(QStringLiteral(".\nb")), qPrintable(output));
        QCOMPARE(output.count(u'\n'), 6);
        QCOMPARE(f.window->tabMain->currentIndex(), 4);
    }

    // A batch puts each row's script into the source area, and a load replaces it: both first
    // offer to save a typed script, and Cancel leaves the script as it was.
    void aTypedScriptIsOfferedForSavingBeforeAnotherReplacesIt()
    {
        Fixture f;
        QVERIFY(writeFile(QDir(Fixture::scripts()).filePath(QStringLiteral("first.bas")), "Print 1"));
        QVERIFY(writeFile(QDir(Fixture::batches()).filePath(QStringLiteral("run.bat")), "1\tfirst.bas\t5\n"));
        f.prompter->queueFile(QDir(Fixture::batches()).filePath(QStringLiteral("run.bat")));
        QTest::mouseClick(f.window->btnLoadBatch, Qt::LeftButton);
        f.setSource(QStringLiteral("Print 2"), true);
        f.prompter->queueAnswer(Answer::Cancel);
        QTest::mouseClick(f.window->btnExecute, Qt::LeftButton);
        QCOMPARE(f.prompter->requestsOf(Kind::Ask).size(), 1);
        QVERIFY(!f.window->timerBatch->isActive());
        QCOMPARE(f.window->labBatchStatus->text(), QString());

        const QString kept = QDir(Fixture::scripts()).filePath(QStringLiteral("kept.bas"));
        f.prompter->queueAnswer(Answer::Action); // "Save"
        f.prompter->queueFile(kept);
        QTest::mouseClick(f.window->btnExecute, Qt::LeftButton);
        QCOMPARE(readAll(kept), QStringLiteral("Print 2"));
        QVERIFY(f.window->timerBatch->isActive());
        f.window->timerBatch_Action();
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("Print 1"));

        // A script loaded or saved is not asked about.
        f.window->timerBatch->stop();
        QTest::mouseClick(f.window->btnExecute, Qt::LeftButton);
        QCOMPARE(f.prompter->requestsOf(Kind::Ask).size(), 2);
        QVERIFY(f.window->timerBatch->isActive());
        f.window->timerBatch->stop();

        f.setSource(QStringLiteral("Print 3"), true);
        f.prompter->queueAnswer(Answer::Cancel);
        QTest::mouseClick(f.window->btnLoad, Qt::LeftButton);
        f.prompter->queueAnswer(Answer::Cancel);
        f.menuCommand("Load Encrypted Source File");
        QCOMPARE(f.prompter->requestsOf(Kind::Ask).size(), 4);
        QCOMPARE(f.prompter->requestsOf(Kind::OpenFile).size(), 1); // the batch file's
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("Print 3"));
        f.prompter->queueAnswer(Answer::Alternate); // "Don't Save"
        f.prompter->queueFile(QDir(Fixture::scripts()).filePath(QStringLiteral("first.bas")));
        QTest::mouseClick(f.window->btnLoad, Qt::LeftButton);
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("Print 1"));
    }

    // A file bigger than the editor should hold is refused with a message, before it is read;
    // one at the limit loads.
    void loadRefusesASourceTooBigForTheEditor()
    {
        Fixture f;
        f.setSource(QStringLiteral("Print 3"), false);
        const QString big = QDir(Fixture::scripts()).filePath(QStringLiteral("big.bas"));
        QByteArray bytes(LabFiles::kMaxEditedSourceBytes + 1, ' ');
        bytes.prepend("Print 4");
        QVERIFY(writeFile(big, bytes));
        f.prompter->queueFile(big);
        QTest::mouseClick(f.window->btnLoad, Qt::LeftButton);
        QCOMPARE(f.prompter->messages().size(), 1);
        QVERIFY2(f.prompter->messages().at(0).contains(QStringLiteral("up to 1 MB")),
                 qPrintable(f.prompter->messages().at(0)));
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("Print 3"));

        bytes.chop(8);
        QVERIFY(writeFile(big, bytes));
        f.prompter->queueFile(big);
        QTest::mouseClick(f.window->btnLoad, Qt::LeftButton);
        QCOMPARE(f.prompter->messages().size(), 1);
        QVERIFY(f.window->txtSource->toPlainText().startsWith(QStringLiteral("Print 4")));
    }

    void loadRefusesWhatIsNoFile_data() { NotAFile::addRows(); }

    // A name that leads to no file is refused at once, with a message that names it and says
    // what it is: a pipe would hold the window in open() until something writes to it, and a
    // device would be read to the end of memory. The source in the editor stays.
    void loadRefusesWhatIsNoFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        Fixture f;
        f.setSource(QStringLiteral("Print 3"), false);
        const QString path = NotAFile::make(Fixture::scripts(), what, QStringLiteral("zero.bas"));
        QVERIFY(!path.isEmpty());
        f.prompter->queueFile(path);
        QElapsedTimer timer;
        timer.start();
        {
            const NotAFile::Watchdog watchdog(10, "Load of what is no file");
            QTest::mouseClick(f.window->btnLoad, Qt::LeftButton);
        }
        QCOMPARE_LT(timer.elapsed(), 1000);
        QCOMPARE(f.prompter->messages(),
                 QStringList{QStringLiteral("\"%1\" cannot be read: it is %2, not a file.")
                                 .arg(QDir::toNativeSeparators(path), kind)});
        QCOMPARE(f.window->txtSource->toPlainText(), QStringLiteral("Print 3"));
    }

    void batchEndsAtAMissingOrForeignName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("gone.bas");
        QTest::newRow("path") << QStringLiteral("../Reports/x.bas");
    }
    void batchEndsAtAMissingOrForeignName()
    {
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(writeFile(QDir(Fixture::batches()).filePath(QStringLiteral("run.bat")),
                          "1\t" + name.toUtf8() + "\t5\n\n"));
        QVERIFY(QDir().mkpath(QDir(Locations::dataFolder()).filePath(QStringLiteral("Reports"))));
        QVERIFY(
            writeFile(QDir(Locations::dataFolder()).filePath(QStringLiteral("Reports/x.bas")), "Print 1"));
        f.prompter->queueFile(QDir(Fixture::batches()).filePath(QStringLiteral("run.bat")));
        QTest::mouseClick(f.window->btnLoadBatch, Qt::LeftButton);
        QTest::mouseClick(f.window->btnExecute, Qt::LeftButton);
        f.window->timerBatch_Action();
        QCOMPARE(f.prompter->messages(),
                 QStringList{u'"' + name + QStringLiteral("\" not found, terminating batch process.")});
        QCOMPARE(f.prompter->beeps(), 1);
        QVERIFY(!f.window->timerBatch->isActive());
        QCOMPARE(f.output(), QString());
    }

    // Quitting while a script runs stops it and waits for it to end: what it wrote is saved
    // as at any run's end, and only then is the database closed. Runs last: it closes the
    // main window for good.
    void quitWaitsForTheRunningScript()
    {
        FixtureDatabase database;
        QVERIFY(database.isValid());
        Fixture f;
        QVERIFY(QDir().mkpath(QFileInfo(GlobalModule::PrefFilePath()).path()));
        frmMain *main = frmMain::instance();
        main->show();
        f.setSource(QStringLiteral("Print SQLExecute(\"CREATE TABLE scratch(x)\")\n"
                                   "Print SQLExecute(\"INSERT INTO scratch VALUES (7)\")\n"
                                   "Do While GetClipboard() <> \"quit\"\nLoop"));
        QGuiApplication::clipboard()->clear();
        QTimer::singleShot(100, main, [main] {
            main->close();
            // Ends the script should the closing not have stopped it.
            QGuiApplication::clipboard()->setText(QStringLiteral("quit"));
        });
        f.run();
        QTRY_VERIFY(!main->isVisible());
        QTRY_VERIFY(f.window.isNull());
        QCOMPARE(f.prompter->messages(), QStringList());
        Database other;
        QVERIFY(other.Connect(database.path(), false));
        const auto rows = other.SQLSelect(QStringLiteral("select x from scratch"));
        QVERIFY2(rows && !rows->atEnd(), qPrintable(other.ErrorMessage()));
        QCOMPARE(rows->IdxField(1).toInt(), 7);
    }
};

QTEST_MAIN(TestFrmScriptLab)
#include "tst_frmscriptlab.moc"
