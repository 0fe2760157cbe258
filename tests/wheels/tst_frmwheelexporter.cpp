/*
 * Exports wheels to a text file and compares the result byte for byte. A test puts wheel files in
 * place, picks a wheel, separator and line end in the window, and lets the scripted prompter
 * answer the save dialog. The answer must be queued before the click on Export, since the dialog
 * is asked for during it. What the prompter recorded then shows the dialog's texts and the closing
 * message.
 */
#include "WheelWindowFixture.h"
#include "core/GlobalModule.h"
#include "wheels/ui/frmWheelExporter.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// The user's wheel mixes habits on purpose: CR LF after its first line and nothing after its last.
// An export that merely copied line ends would not give the expected bytes.
struct Fixture : WheelWindowFixture
{
    bool setUp()
    {
        return fx.isValid() &&
               addWheel(QStringLiteral("3-5-3-2-3.dat"), "1\t2\t3\n1\t4\t5\n2\t3\t4\n", QStringLiteral("PROG")) &&
               addWheel(QStringLiteral("2-3-2-2-2.dat"), "1\t2\r\n2\t3", QStringLiteral("DOCS"));
    }
    // Nothing creates this file beforehand, so its existence shows that an export wrote it.
    QString target() const { return QDir(env.root()).filePath(QStringLiteral("exported.txt")); }
};

} // namespace

class TestFrmWheelExporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportsWithTheChosenSeparatorAndLineEnd_data();
    void exportsWithTheChosenSeparatorAndLineEnd();
    void exportNeedsAWheel();
};

// Separator and line end are positions in the window's lists: 0, 1 and 11 stand for space, tab and
// "!", and 0, 1 and 2 for LF, CR and CR LF.
void TestFrmWheelExporter::exportsWithTheChosenSeparatorAndLineEnd_data()
{
    QTest::addColumn<QString>("wheel");
    QTest::addColumn<int>("separator");
    QTest::addColumn<int>("lineEnd");
    QTest::addColumn<bool>("hideAlerts");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("program wheel, [space], LF")
        << QStringLiteral("3-5-3-2-3.dat") << 0 << 0 << false << QByteArray("1 2 3\n1 4 5\n2 3 4\n");
    QTest::newRow("program wheel, [tab], CR LF")
        << QStringLiteral("3-5-3-2-3.dat") << 1 << 2 << false << QByteArray("1\t2\t3\r\n1\t4\t5\r\n2\t3\t4\r\n");
    // From "1 2" CR LF "2 3" (tabs between the numbers) comes 1!2 CR 2!3 CR: the old line end is
    // replaced whole, and the last line gains one.
    QTest::newRow("user wheel, ! [bang], CR, alerts hidden")
        << QStringLiteral("2-3-2-2-2.dat") << 11 << 1 << true << QByteArray("1!2\r2!3\r");
}

void TestFrmWheelExporter::exportsWithTheChosenSeparatorAndLineEnd()
{
    QFETCH(QString, wheel);
    QFETCH(int, separator);
    QFETCH(int, lineEnd);
    QFETCH(bool, hideAlerts);
    QFETCH(QByteArray, contents);
    Fixture f;
    QVERIFY(f.setUp());
    // The settings are shared by the whole process, so every data row sets this value instead of
    // relying on what the row before left.
    GlobalModule::settings.HideAlerts = hideAlerts;
    frmWheelExporter window;
    window.show();
    auto *wheels = window.findChild<QComboBox *>(QStringLiteral("popWheel"));
    auto *exportButton = window.findChild<QPushButton *>(QStringLiteral("btnExport"));
    // Twelve entries make 11 the last valid position used in the data.
    QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("popNumSep"))->count(), 12);
    wheels->setCurrentIndex(wheels->findData(wheel));
    window.findChild<QComboBox *>(QStringLiteral("popNumSep"))->setCurrentIndex(separator);
    window.findChild<QComboBox *>(QStringLiteral("popEOL"))->setCurrentIndex(lineEnd);

    // A cancelled dialog writes nothing.
    f.prompter->queueFileCancel();
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(f.target()));
    f.prompter->queueFile(f.target());
    QTest::mouseClick(exportButton, Qt::LeftButton);
    // Position 1, because the cancelled dialog was recorded first at position 0.
    const FileRequest request = f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).value(1).file;
    QCOMPARE(request.title, QStringLiteral("Export Wheel"));
    QCOMPARE(request.prompt, QStringLiteral("Export Wheel As"));
    QCOMPARE(request.suggestedName, wheel);
    QCOMPARE(WheelWindowFixture::contents(f.target()), contents);
    // Hiding alerts drops the success message; the file is written all the same, as the comparison
    // above shows.
    QCOMPARE(f.prompter->messages(),
             hideAlerts ? QStringList() : QStringList{QStringLiteral("Wheel has been successfully exported.")});
}

// Checks that the button follows the selection, and then what happens when the file vanishes after
// the list was filled.
void TestFrmWheelExporter::exportNeedsAWheel()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmWheelExporter window;
    window.show();
    auto *wheels = window.findChild<QComboBox *>(QStringLiteral("popWheel"));
    auto *exportButton = window.findChild<QPushButton *>(QStringLiteral("btnExport"));
    QCOMPARE(wheels->count(), 3);
    // Added second but listed first, as its two tickets come before three.
    QCOMPARE(wheels->itemText(1),
             QStringLiteral("2 wheeled suggestions (2 numbers match if 2/3 numbers drawn) [2-3-2-2-2.dat]"));
    QVERIFY(!exportButton->isEnabled());
    wheels->setCurrentIndex(2);
    QVERIFY(exportButton->isEnabled());
    wheels->setCurrentIndex(0);
    QVERIFY(!exportButton->isEnabled());

    // A listed wheel whose file is gone: the reason, and no file.
    QVERIFY(QFile::remove(GlobalModule::WHEELS_GetPath(QStringLiteral("3-5-3-2-3.dat"))));
    // The entry is still found because the list was filled before the file was removed.
    wheels->setCurrentIndex(wheels->findData(QStringLiteral("3-5-3-2-3.dat")));
    f.prompter->queueFile(f.target());
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(f.prompter->messages().size(), 1);
    // Compares just the opening words, leaving the rest of the message free to vary.
    QVERIFY(f.prompter->messages().at(0).startsWith(QStringLiteral("The wheel file")));
    QVERIFY(!QFileInfo::exists(f.target()));
}

QTEST_MAIN(TestFrmWheelExporter)
#include "tst_frmwheelexporter.moc"
