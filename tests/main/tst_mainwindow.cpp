#include "core/GlobalModule.h"
#include "main/ui/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frame()
    {
        frmMain *w = frmMain::instance();
        QCOMPARE(w->minimumSize(), QSize(750, 582));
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
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
