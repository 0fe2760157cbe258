/*
 * Starts the main window in a fresh environment that holds the shipped application folder, and
 * checks that the first tip appears and that no message or question does. The windows are
 * registered before frmMain::start runs, so that the start can find them, and the test then polls
 * until the main window and the tip window are up.
 */
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/ui/frmSplash.h"
#include "core/ui/preferences/frmPreferences.h"
#include "info/Tips.h"
#include "info/ui/frmAbout.h"
#include "info/ui/frmHelp.h"
#include "info/ui/frmTip.h"
#include "main/ui/frmMain.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextEdit>

namespace {

// Null when no visible top-level window bears the name, so QTRY_VERIFY can call it until the
// window comes.
QWidget *topLevel(const QString &name)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

// Copies files only, keeping their relative paths; the target folder is made first because
// QFile::copy does not create it.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

} // namespace

// The first start of a new installation, with the windows registered as the program does.
class TestFreshStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheRealTipAndNothingUnbuilt()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        // The application folder as the program ships it.
        copyTree(TempEnvironment::shippedFolder(), env.appFolder());
        frmPreferences::Register();
        frmHelp::Register();
        frmTip::Register();
        frmAbout::Register();
        frmSplash::Register();
        frmSplash::setPeriods(0, 0);

        frmMain::start();
        frmMain *main = frmMain::instance();
        // No modal window may be left, as one would mean that the start still waits for an answer.
        QTRY_VERIFY(main->isVisible() && !QApplication::activeModalWidget());
        QTRY_VERIFY(topLevel(QStringLiteral("frmTip")));
        QWidget *tip = topLevel(QStringLiteral("frmTip"));
        QCOMPARE(tip->findChild<QTextEdit *>(QStringLiteral("txtTip"))->toPlainText(), Tips::TipList().first());
        // The stored number goes with the tip on show: 1 with the first of the list.
        QCOMPARE(GlobalModule::settings.TipNumber, 1);
        // Nothing on the way said "not built yet", or anything else.
        QVERIFY2(prompter->messages().isEmpty(), qPrintable(prompter->messages().join(u'\n')));
        QCOMPARE(prompter->requests().size(), 0);
        tip->close();
    }
};

QTEST_MAIN(TestFreshStart)
#include "tst_freshstart.moc"
