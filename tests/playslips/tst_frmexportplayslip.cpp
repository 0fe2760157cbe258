/*
 * Drives the playslip export window from its folder scan to the copied file, with a ScopedPrompter
 * supplying the answers. Each test lays out its files before constructing the window, because the
 * list is filled from them. One test lets the event loop run the scan, the other calls the timer
 * method itself. Results are read from the prompter's messages and the bytes on the Desktop.
 */
#include "playslips/ui/frmExportPlayslip.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestFrmExportPlayslip : public QObject
{
    Q_OBJECT

private:
    template<typename T> static T *find(QWidget *w, const char *name)
    {
        // Gives null when no child has this object name and type; callers use the result
        // unchecked, so the names must match the window's.
        return w->findChild<T *>(QLatin1String(name));
    }

private Q_SLOTS:
    // The scan lists both folders, marks the user's copy, and Export copies the chosen file;
    // a file already on the Desktop is replaced only when the user says so.
    void listsAndCopies()
    {
        TempEnvironment env;
        const QByteArray mine = "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Alpha\n// 2026-01-01\t09:00\n";
        env.makeFile(u"Documents/Quorvane v8 Files/Playslip Files/L001.dat"_s, mine);
        env.makeFile(u"App/Lottery Playslip Files/L001.dat"_s,
                     "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Alpha\n// 2025-12-31\t08:00\n");
        env.makeFile(u"App/Lottery Playslip Files/LONGER.dat"_s, mine);
        env.makeFolder(u"Desktop"_s);
        ScopedPrompter prompter;
        frmExportPlayslip w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        auto *list = find<QComboBox>(&w, "popPlayslipList");
        auto *exportButton = find<QPushButton>(&w, "btnExport");
        // Read before the event loop has run, so the scan is still pending; QTRY_COMPARE below
        // then processes events until the count appears.
        QCOMPARE(find<QLabel>(&w, "labResult")->text(), u"Reading playslip settings..."_s);
        QTRY_COMPARE(find<QLabel>(&w, "labResult")->text(), u"2 playslip settings found."_s);
        // Row 0 is the placeholder and two files follow. LONGER.dat has the same content as the
        // user's listed copy, so its name is what keeps it out.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->itemText(2), u"Alpha (L001.dat), 2026-01-01\t09:00*"_s);
        QVERIFY(find<QLabel>(&w, "labDefine")->isVisible());
        QVERIFY(!exportButton->isEnabled());

        list->setCurrentIndex(2);
        QVERIFY(exportButton->isEnabled());
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(prompter->messages(), QStringList{u"L001.dat has been copied to your Desktop."_s});
        QFile copy(env.desktop() + u"/L001.dat"_s);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), mine);
        copy.close();

        // The program's own copy over the user's: kept after Cancel, replaced after Replace.
        list->setCurrentIndex(1);
        prompter->queueAnswer(Answer::Cancel);
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), mine);
        copy.close();
        prompter->queueAnswer(Answer::Action);
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(prompter->messages().last(), u"L001.dat has been copied to your Desktop."_s);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll().contains("2025-12-31"));

        list->setCurrentIndex(0);
        QVERIFY(!exportButton->isEnabled());
    }

    // Without a Desktop the copy fails and says so; nothing found leaves Export off.
    void failedCopyIsNotCopied()
    {
        TempEnvironment env;
        env.makeFile(u"App/Lottery Playslip Files/L001.dat"_s, "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n");
        ScopedPrompter prompter;
        frmExportPlayslip w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.timerMain_Action();
        // The window was never shown, so isVisible would be false for every child; isHidden tells
        // whether the label itself was hidden.
        QVERIFY(find<QLabel>(&w, "labDefine")->isHidden());
        auto *list = find<QComboBox>(&w, "popPlayslipList");
        // The file has only its header line, so title and date come out empty while the separators
        // stay.
        QCOMPARE(list->itemText(1), u" (L001.dat), "_s);
        list->setCurrentIndex(1);
        // The folder goes only after a row is chosen, so Export is enabled and the copy itself is
        // what fails.
        QFile::remove(env.desktop());
        QDir(env.desktop()).removeRecursively();
        QTest::mouseClick(find<QPushButton>(&w, "btnExport"), Qt::LeftButton);
        QVERIFY(prompter->messages().value(0).startsWith(u"L001.dat could not be copied to your Desktop."_s));
    }
};

QTEST_MAIN(TestFrmExportPlayslip)
#include "tst_frmexportplayslip.moc"
