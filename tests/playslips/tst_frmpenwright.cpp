#include "core/Features.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "playslips/PrintQueue.h"
#include "playslips/ui/frmPenwright.h"
#include "support/FakeMainWindow.h"
#include "support/FindControl.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

int printWindowOpened = 0;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_frmPenwright : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<FixtureDatabase> fixture;
    FakeMainWindow main;

    std::unique_ptr<frmPenwright> open()
    {
        auto w = std::make_unique<frmPenwright>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    static void choose(frmPenwright &w, const QString &lottery)
    {
        auto *pop = child<QComboBox>(w, u"popSelectLottery"_s);
        const int row = pop->findText(lottery);
        QVERIFY2(row >= 0, qPrintable(lottery));
        pop->setCurrentIndex(row);
    }
    static QPlainTextEdit *box(frmPenwright &w) { return child<QPlainTextEdit>(w, u"txtNumbers"_s); }
    static void click(frmPenwright &w, const QString &button)
    {
        QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
    }
    static void drop(frmPenwright &w, const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QWidget *viewport = box(w)->viewport();
        const QPointF at(viewport->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dropped);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Features::registerOpener(u"frmPrintPlayslip"_s, [] { ++printWindowOpened; });
    }
    void init()
    {
        env = std::make_unique<TempEnvironment>();
        env->makeFolder(u"Documents/Quorvane v8 Files/Temp Files"_s);
        fixture = std::make_unique<FixtureDatabase>();
        QVERIFY(fixture->addLottery({u"Jack's Lotto"_s, u"L001"_s}));
        QVERIFY(fixture->addLottery({u"Second"_s, u"L002"_s}));
        FixtureDatabase::Lottery v001(u"Both"_s, u"V001"_s);
        v001.tableType = u"V"_s;
        QVERIFY(fixture->addLottery(v001));
        main.chosen = u"Second"_s;
        main.listed = {u"01-02-03-04-05-06"_s, u"07-08-09-10-11-12 BB:03"_s};
        MainWindowHooks::registerMain(&main);
        printWindowOpened = 0;
    }
    void cleanup()
    {
        MainWindowHooks::registerMain(nullptr);
        fixture.reset();
        env.reset();
    }

    // Before a choice only the chooser, Clear and help work; a choice empties the box and
    // opens it; going back to the placeholder closes it again and keeps its text; Get follows
    // the main window's lottery at the moment of the choice.
    void choosingALottery()
    {
        ScopedPrompter prompter;
        auto w = open();
        QCOMPARE(w->windowTitle(), u"Penwright\u2122"_s);
        QCOMPARE(w->size(), QSize(712, 250));
        QCOMPARE(w->minimumSize(), QSize(712, 250));
        auto *pop = child<QComboBox>(*w, u"popSelectLottery"_s);
        QCOMPARE(pop->currentText(), u"(Select lottery from this list)"_s);
        QCOMPARE(pop->count(), 4); // virtual lotteries are offered too
        const QStringList needLottery{u"labNumbersToPrint"_s, u"txtNumbers"_s, u"btnGet"_s,
                                      u"btnLoad"_s, u"btnPaste"_s, u"btnPrint"_s};
        for (const QString &name : needLottery)
            QVERIFY2(!child<QWidget>(*w, name)->isEnabled(), qPrintable(name));
        QVERIFY(child<QPushButton>(*w, u"btnClear"_s)->isEnabled());

        choose(*w, u"Jack's Lotto"_s);
        QCOMPARE(w->LOTID, u"L001"_s);
        QVERIFY(box(*w)->isEnabled());
        QVERIFY(child<QPushButton>(*w, u"btnPrint"_s)->isEnabled());
        QVERIFY(!child<QPushButton>(*w, u"btnGet"_s)->isEnabled());
        QTest::keyClicks(box(*w), u"5 6 7"_s);
        choose(*w, u"Second"_s);
        QCOMPARE(w->LOTID, u"L002"_s);
        QCOMPARE(box(*w)->toPlainText(), QString());
        QVERIFY(child<QPushButton>(*w, u"btnGet"_s)->isEnabled());
        // Emptied by the choice, Print... stays on until the text changes.
        QVERIFY(child<QPushButton>(*w, u"btnPrint"_s)->isEnabled());
        QTest::keyClicks(box(*w), u"1"_s);
        QTest::keyClick(box(*w), Qt::Key_Backspace);
        QVERIFY(!child<QPushButton>(*w, u"btnPrint"_s)->isEnabled());
        QVERIFY(!child<QPushButton>(*w, u"btnClear"_s)->isEnabled());

        QTest::keyClicks(box(*w), u"8 9"_s);
        pop->setCurrentIndex(0);
        for (const QString &name : needLottery)
            QVERIFY2(!child<QWidget>(*w, name)->isEnabled(), qPrintable(name));
        QCOMPARE(box(*w)->toPlainText(), u"8 9"_s);
        click(*w, u"btnClear"_s);
        QCOMPARE(box(*w)->toPlainText(), QString());
        QCOMPARE(prompter->requests().size(), 0);
    }

    // The menu command shows the one window; asked again, it brings that window back with its
    // lottery and text as they were.
    void oneWindowForTheMenu()
    {
        ScopedPrompter prompter;
        MainWindowHooks::registerMain(nullptr);
        frmPenwright::Register();
        QWidget *first = WindowRegistry::show(u"frmPenwright"_s);
        auto *w = qobject_cast<frmPenwright *>(first);
        QVERIFY(w);
        choose(*w, u"Second"_s);
        QTest::keyClicks(box(*w), u"1 2 3"_s);
        QCOMPARE(WindowRegistry::show(u"frmPenwright"_s), first);
        QCOMPARE(box(*w)->toPlainText(), u"1 2 3"_s);
        QCOMPARE(w->LOTID, u"L002"_s);
        // Without a main window to read, Get stays off.
        QVERIFY(!child<QPushButton>(*w, u"btnGet"_s)->isEnabled());
        delete first;
    }

    // A lottery renamed or deleted after the list was read has no LOTID: nothing can be queued
    // under the lottery chosen before it.
    void vanishedLotteryQueuesNothing()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(*w, u"Jack's Lotto"_s);
        fixture->db().SQLExecute(u"DELETE FROM LOTTERIES WHERE LOTID = 'L002'"_s);
        fixture->db().Commit();
        choose(*w, u"Second"_s);
        QCOMPARE(prompter->messages(), QStringList{u"The lottery \"Second\" could not be found."_s});
        QCOMPARE(w->LOTID, QString());
        QVERIFY(!box(*w)->isEnabled());
        QVERIFY(!child<QPushButton>(*w, u"btnPrint"_s)->isEnabled());
    }

    // The queue holds the LOTID line, then the box's text byte for byte: nothing trimmed,
    // converted or added, whatever the separators.
    void printWritesTheBoxAsItStands_data()
    {
        QTest::addColumn<QString>("lottery");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("queued");
        QTest::newRow("blanks, commas, no last line end")
            << u"Jack's Lotto"_s << u"1 2 3,4\n\n05-06 B1:7"_s << QByteArray("L001\n1 2 3,4\n\n05-06 B1:7");
        QTest::newRow("two blanks") << u"Second"_s << u"  "_s << QByteArray("L002\n  ");
        QTest::newRow("last line end kept") << u"Second"_s << u"1-2\n"_s << QByteArray("L002\n1-2\n");
        QTest::newRow("virtual lottery's own LOTID") << u"Both"_s << u"9"_s << QByteArray("V001\n9");
    }
    void printWritesTheBoxAsItStands()
    {
        QFETCH(QString, lottery);
        QFETCH(QString, typed);
        QFETCH(QByteArray, queued);
        ScopedPrompter prompter;
        env->makeFile(u"Documents/Quorvane v8 Files/Temp Files/printqueue.dat"_s, "L999\nold queue\n");
        auto w = open();
        choose(*w, lottery);
        box(*w)->setPlainText(typed);
        click(*w, u"btnPrint"_s);
        QCOMPARE(fileBytes(PrintQueue::path()), queued);
        QCOMPARE(printWindowOpened, 1);
        QCOMPARE(prompter->requests().size(), 0);
        // The box and the choice stay, so the same sets can be printed again.
        QCOMPARE(box(*w)->toPlainText(), typed);
        click(*w, u"btnPrint"_s);
        QCOMPARE(printWindowOpened, 2);
    }

    // An empty box is refused with the two sentences; a queue that cannot be written is an
    // error, and the print window is not opened on an old queue.
    void printRefusals()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(*w, u"Second"_s);
        click(*w, u"btnPrint"_s);
        QCOMPARE(prompter->messages(),
                 QStringList{u"There is nothing to print.\n\nEnter numbers to print in the box."_s});
        QVERIFY(!QFile::exists(PrintQueue::path()));

        QVERIFY(QDir(env->documents() + u"/Quorvane v8 Files/Temp Files"_s).removeRecursively());
        box(*w)->setPlainText(u"1 2 3"_s);
        click(*w, u"btnPrint"_s);
        QCOMPARE(prompter->messages().size(), 2);
        QVERIFY(prompter->messages().last().contains(u"in module '10E'"_s));
        QCOMPARE(printWindowOpened, 0);
    }

    // Get appends the main window's suggestions, each with its line end, after whatever the
    // box holds; an empty list is said and changes nothing.
    void getTakesTheMainWindowsSuggestions()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(*w, u"Second"_s);
        QTest::keyClicks(box(*w), u"7"_s);
        click(*w, u"btnGet"_s);
        QCOMPARE(box(*w)->toPlainText(), u"701-02-03-04-05-06\n07-08-09-10-11-12 BB:03\n"_s);
        click(*w, u"btnPrint"_s);
        QCOMPARE(fileBytes(PrintQueue::path()), QByteArray("L002\n701-02-03-04-05-06\n07-08-09-10-11-12 BB:03\n"));

        main.listed.clear();
        click(*w, u"btnGet"_s);
        QCOMPARE(prompter->messages(), QStringList{u"There are no suggestions in the Main Window."_s});
        QCOMPARE(box(*w)->toPlainText(), u"701-02-03-04-05-06\n07-08-09-10-11-12 BB:03\n"_s);
    }

    // Paste replaces the whole text with the clipboard's; a clipboard without text empties
    // the box.
    void paste()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(*w, u"Jack's Lotto"_s);
        box(*w)->setPlainText(u"old"_s);
        QGuiApplication::clipboard()->setText(u"10 20 30\n40 50"_s);
        click(*w, u"btnPaste"_s);
        QCOMPARE(box(*w)->toPlainText(), u"10 20 30\n40 50"_s);
        click(*w, u"btnPrint"_s);
        QCOMPARE(fileBytes(PrintQueue::path()), QByteArray("L001\n10 20 30\n40 50"));

        QGuiApplication::clipboard()->clear();
        click(*w, u"btnPaste"_s);
        QCOMPARE(box(*w)->toPlainText(), QString());
    }

    // Load asks for a text file in the suggestions folder; cancelled it changes nothing, chosen
    // the file's text replaces the box's, its last line end included.
    void load()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(*w, u"Second"_s);
        box(*w)->setPlainText(u"keep"_s);
        prompter->queueFileCancel();
        click(*w, u"btnLoad"_s);
        QCOMPARE(box(*w)->toPlainText(), u"keep"_s);
        const auto requests = prompter->requestsOf(ScriptedPrompter::Kind::OpenFile);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().file.title, u"Select Suggestions"_s);
        QCOMPARE(requests.first().file.prompt, u"Select File to Open"_s);
        QVERIFY(requests.first().file.initialFolder.endsWith(u"/Suggestions"_s));
        QVERIFY(requests.first().file.filters.first().contains(u"*.txt"_s));

        prompter->queueFile(env->makeFile(u"in/sets.txt"_s, "01 02 03\r\n04 05 06\r\n"));
        click(*w, u"btnLoad"_s);
        QCOMPARE(box(*w)->toPlainText(), u"01 02 03\n04 05 06\n"_s);
    }

    // A drop reads the first file only, and only a text file reaches the box.
    void dropOfTextFiles()
    {
        ScopedPrompter prompter;
        auto w = open();
        choose(*w, u"Second"_s);
        box(*w)->setPlainText(u"before"_s);
        drop(*w, {QUrl::fromLocalFile(env->makeFile(u"in/picture.png"_s, "\x89PNG"))});
        QCOMPARE(box(*w)->toPlainText(), u"before"_s);

        drop(*w, {QUrl::fromLocalFile(env->makeFile(u"in/first.txt"_s, "1-2-3\n")),
                  QUrl::fromLocalFile(env->makeFile(u"in/second.txt"_s, "4-5-6\n")),
                  QUrl::fromLocalFile(env->makeFile(u"in/third.txt"_s, "7-8-9\n"))});
        QCOMPARE(box(*w)->toPlainText(), u"1-2-3\n"_s);
        click(*w, u"btnPrint"_s);
        QCOMPARE(fileBytes(PrintQueue::path()), QByteArray("L002\n1-2-3\n"));
        QCOMPARE(prompter->requests().size(), 0);
    }
};

QTEST_MAIN(tst_frmPenwright)
#include "tst_frmpenwright.moc"
