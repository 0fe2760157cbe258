#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "core/ui/HelpKey.h"
#include "core/ui/Menu.h"
#include "main/Game.h"
#include "main/ui/NotesPage.h"
#include "main/ui/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

struct CloseCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    // The main window on screen with "my numbers" typed into the unsaved note of a lottery;
    // null when the data folder could not be made.
    static frmMain *showWithTypedNote(TempEnvironment &env)
    {
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Hyperlinks"));
        if (!QDir().mkpath(QFileInfo(GlobalModule::PrefFilePath()).path()))
            return nullptr;
        frmMain *w = frmMain::instance();
        w->show();
        Game joes;
        joes.GameName = QStringLiteral("Joe's Lotto");
        joes.GameTable = QStringLiteral("L001");
        w->notesPage->setGame(joes);
        QTest::keyClicks(w->notesPage->txtNotes, QStringLiteral("my numbers"));
        return w;
    }

private Q_SLOTS:
    void frame()
    {
        frmMain *w = frmMain::instance();
        QCOMPARE(w->minimumSize(), QSize(750, 582));
        // It opens large enough for its pages where the screen has the room.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(w->size(), w->minimumSizeHint().expandedTo(QSize(750, 582)).boundedTo(screen));
        QStringList captions;
        for (int i = 0; i < w->tabMain->count(); ++i)
            captions << w->tabMain->tabText(i);
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Drawing History"), QStringLiteral("Projection Parameters"),
                              QStringLiteral("Projection Results"), QStringLiteral("Analysis"),
                              QStringLiteral("Notes")}));
        QCOMPARE(w->SUGGESTION_LIST, QStringList{QString()});

        w->tabMain->widget(1)->findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
        QCOMPARE(w->tabMain->currentIndex(), 2);
        w->tabMain->widget(2)->findChild<QPushButton *>(QStringLiteral("btnBack"))->click();
        QCOMPARE(w->tabMain->currentIndex(), 1);
    }

    // Each page's help button opens its own page: the Analysis page's (index 4) and the
    // Notes page's (index 3) are not in tab order.
    void helpButtonsOpenTheirPages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("tagged");
        QTest::newRow("drawing history") << 0 << QStringLiteral("01-Drawing History.html") << true;
        QTest::newRow("projection parameters")
            << 1 << QStringLiteral("02-Projection Parameters.html") << true;
        QTest::newRow("projection results") << 2 << QStringLiteral("03-Projection Results.html") << true;
        QTest::newRow("analysis") << 3 << QStringLiteral("04-Analysis.html") << false;
        QTest::newRow("notes") << 4 << QStringLiteral("05-Notes.html") << true;
    }
    void helpButtonsOpenTheirPages()
    {
        QFETCH(int, tab);
        QFETCH(QString, file);
        QFETCH(bool, tagged);
        TempEnvironment env;
        ScopedPrompter prompter;
        const QString page = env.makeFile(QStringLiteral("App/Help/02-Main Window/") + file, "<html/>");
        GlobalModule::HelpFile.clear();

        QWidget *pageWidget = frmMain::instance()->tabMain->widget(tab);
        auto *help = pageWidget->findChild<QToolButton *>(QStringLiteral("bevHelp"));
        QVERIFY(help);
        QCOMPARE(help->toolTip().isEmpty(), !tagged);
        help->click();
        QCOMPARE(QDir::cleanPath(GlobalModule::HelpFile), QDir::cleanPath(page));

        // F1 opens the page in view.
        HelpKey key;
        qApp->installEventFilter(&key);
        frmMain::instance()->tabMain->setCurrentIndex(tab);
        GlobalModule::HelpFile.clear();
        QTest::keyClick(frmMain::instance(), Qt::Key_F1);
        QCOMPARE(QDir::cleanPath(GlobalModule::HelpFile), QDir::cleanPath(page));
    }

    // Return that no control takes presses the page's default button, and only while it is
    // enabled: Next on the parameters page, Start on the results page.
    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("button");
        QTest::newRow("parameters page, from the count list")
            << 1 << QStringLiteral("popNumberOfSuggestions") << QStringLiteral("btnNext");
        QTest::newRow("parameters page, from a filter box")
            << 1 << QStringLiteral("chkFilters_0") << QStringLiteral("btnNext");
        QTest::newRow("results page, from the list")
            << 2 << QStringLiteral("listSuggestions") << QStringLiteral("btnStart");
    }
    void returnPressesTheDefaultButton()
    {
        QFETCH(int, tab);
        QFETCH(QString, focus);
        QFETCH(QString, button);
        TempEnvironment env;
        ScopedPrompter prompter;
        QWidget *page = frmMain::instance()->tabMain->widget(tab);
        auto *target = page->findChild<QPushButton *>(button);
        QWidget *from = page->findChild<QWidget *>(focus);
        QVERIFY(target && from);
        QSignalSpy pressed(target, &QPushButton::clicked);

        target->setEnabled(false);
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(pressed.size(), 0);
        target->setEnabled(true);
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(pressed.size(), 1);
        QTest::keyClick(from, Qt::Key_Enter);
        QCOMPARE(pressed.size(), 2);
        QTest::keyClick(from, Qt::Key_Space);
        QCOMPARE(pressed.size(), 2);
    }

    // The remembered geometry is brought onto the screens: an edited preferences file may
    // ask for any size or place.
    void rememberedGeometryStaysOnTheScreens()
    {
        Settings &s = GlobalModule::settings;
        const Settings saved = s;
        s.RememberWinSize = true;
        s.WinLf = s.WinTp = 2147483647;
        s.WinWd = s.WinHt = 2147483647;
        frmMain *w = frmMain::instance();
        w->Event_Activate();
        GlobalModule::settings = saved;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(QRect(w->pos(), w->size())),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
    }

    // Quit, from the menu or by its shortcut, closes the main window, whose closing writes the
    // preferences and ends the program. Runs last: it closes the window for good.
    void quitClosesTheMainWindow_data()
    {
        QTest::addColumn<bool>("shortcut");
        QTest::newRow("File > Quit") << false;
        QTest::newRow("Ctrl+Q on the main window") << true;
    }
    void quitClosesTheMainWindow()
    {
        QFETCH(bool, shortcut);
        TempEnvironment env;
        ScopedPrompter prompter;
        frmMain *w = frmMain::instance();
        CloseCounter closes;
        w->installEventFilter(&closes);
        QVERIFY(QDir().mkpath(QFileInfo(GlobalModule::PrefFilePath()).path()));
        QVERIFY(!QFileInfo::exists(GlobalModule::PrefFilePath()));

        if (shortcut) {
            // On screen without the start-up, which only frmMain::start() begins.
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
        } else {
            Menu::instance()->item(QStringLiteral("FileQuit"))->trigger();
        }
        QCOMPARE(closes.count, 1);
        QVERIFY(QFileInfo::exists(GlobalModule::PrefFilePath()));
        w->removeEventFilter(&closes);
    }

    // Quit with a note typed and not saved asks first: Cancel keeps the program open with the
    // note, Save stores it and quits. Runs after the plain Quit, the window shown anew.
    void quitOffersTheUnsavedNote()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        const QString notes = env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Notes"));
        frmMain *w = showWithTypedNote(env);
        QVERIFY(w);

        prompter->queueAnswer(Answer::Cancel);
        Menu::instance()->item(QStringLiteral("FileQuit"))->trigger();
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 1);
        QVERIFY(w->isVisible());
        QVERIFY(!QFileInfo::exists(GlobalModule::PrefFilePath()));
        QCOMPARE(w->notesPage->txtNotes->toPlainText(), QStringLiteral("my numbers"));

        prompter->queueAnswer(Answer::Action); // Save
        Menu::instance()->item(QStringLiteral("FileQuit"))->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(QFileInfo::exists(GlobalModule::PrefFilePath()));
        QFile saved(QDir(notes).filePath(QStringLiteral("L001.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("my numbers"));
        w->notesPage->clearGame();
    }

    // A command that ends the program (the database rebuild) runs its last step only once
    // every question on the way is answered, and the program goes on when that step fails.
    void quitWithALastStep()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Notes"));
        frmMain *w = showWithTypedNote(env);
        QVERIFY(w);
        int steps = 0;
        bool stepSucceeds = false;
        const auto step = [&] {
            ++steps;
            return stepSucceeds;
        };

        prompter->queueAnswer(Answer::Cancel);
        w->quitWith(step);
        QCOMPARE(steps, 0);
        QVERIFY(w->isVisible());

        prompter->queueAnswer(Answer::Alternate); // Discard
        w->quitWith(step);
        QCOMPARE(steps, 1);
        QVERIFY(w->isVisible());

        stepSucceeds = true;
        w->quitWith(step);
        QCOMPARE(steps, 2);
        QVERIFY(!w->isVisible());
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 2);
        w->notesPage->clearGame();
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
