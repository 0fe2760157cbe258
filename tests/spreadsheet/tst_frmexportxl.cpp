/*
 * Drives the Excel export window over a small fixture database and checks what the user is told as
 * well as what reaches the disk. Fixture builds the database, shows the window and finds its
 * controls; its setUp() has to succeed before the picker or the button is used. The answer to the
 * save dialog is queued first, then a click starts the export, and the result is read back as XML.
 * The registry test does without Fixture and opens its window by name.
 */
#include "support/XmlTree.h"

#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "spreadsheet/ui/frmExportXL.h"
#include "support/FixedClock.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString kSuccess = QStringLiteral("Lottery successfully exported.");

// Gives the lottery two drawings of three numbers, so an export of it has three rows: headings and
// two drawings. The chain stops at the first insert that fails.
bool addLottery(FixtureDatabase &fx, const QString &name, const QString &table)
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = table;
    l.lotteryType = 1;
    l.numbersDrawn = 3;
    return fx.addLottery(l) &&
           fx.addDrawing(table, QStringLiteral("2015-07-05"), QStringLiteral("2000"), {4, 5, 6}) &&
           fx.addDrawing(table, QStringLiteral("2015-07-08"), QStringLiteral("2000"), {7, 8, 9});
}

// A file that cannot be opened gives an empty node with the reason in *error, so callers test
// isNull() before they look at the content.
XmlNode readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    return parseXml(file.readAll(), error);
}

// The window over a database of "Joe's Lotto" (L000) and "Other" (L001), shown, with every
// spreadsheet setting at its usual value.
struct Fixture
{
    // Members are built in this order and destroyed in reverse: the environment, the prompter and
    // the clock stand before the database and the window exist, and the window goes before the
    // database it reads.
    TempEnvironment env;
    ScopedPrompter prompter;
    // This moment returns in the suggested file name, where 14:32 on 4 May 2017 reads
    // "(2017-05-04, 1432)".
    FixedClock clock{QDateTime(QDate(2017, 5, 4), QTime(14, 32, 0))};
    FixtureDatabase fx;
    frmExportXL window;
    // Both controls belong to the window; the pointers stay null until setUp() has found them.
    QComboBox *picker = nullptr;
    QPushButton *exportButton = nullptr;

    // The window object already exists when this runs, but the lotteries are added before show()
    // so that the picker can list them.
    bool setUp()
    {
        // The settings are shared by the whole program, so they are assigned outright and do not
        // depend on what an earlier test left.
        GlobalModule::settings.ExcelRows = true;
        GlobalModule::settings.ExcelColumns = true;
        GlobalModule::settings.ExcelCol = 4;
        if (!fx.isValid() || !addLottery(fx, QStringLiteral("Joe's Lotto"), QStringLiteral("L000")) ||
            !addLottery(fx, QStringLiteral("Other"), QStringLiteral("L001")))
            return false;
        window.show();
        picker = window.findChild<QComboBox *>(QStringLiteral("popSelectLottery"));
        exportButton = window.findChild<QPushButton *>(QStringLiteral("btnExport"));
        return picker && exportButton;
    }
    // Chooses `lottery` and starts exporting it to `path` (empty: the user cancels the dialog).
    void startExport(const QString &lottery, const QString &path)
    {
        picker->setCurrentText(lottery);
        // The answer has to be waiting before the click, because the dialog is asked for while the
        // click is handled.
        if (path.isEmpty())
            prompter->queueFileCancel();
        else
            prompter->queueFile(path);
        QTest::mouseClick(exportButton, Qt::LeftButton);
    }
    // The same, waiting for the export's end.
    void exportTo(const QString &lottery, const QString &path)
    {
        startExport(lottery, path);
        // Waiting here keeps the event loop running, which lets the end of the export reach the
        // window. After a cancelled dialog there is nothing to wait for.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isExporting(), 60000);
    }
    QString output(const QString &name) const { return QDir(env.root()).filePath(name); }
};

} // namespace

class TestFrmExportXL : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportsTheChosenLottery();
    void refusesToExportWhatItCannotRead_data();
    void refusesToExportWhatItCannotRead();
    void stopLeavesTheFileAsItWas();
    void oneWindowThroughTheRegistry();
};

void TestFrmExportXL::exportsTheChosenLottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Export as Microsoft Excel Spreadsheet"));
    QCOMPARE(f.picker->currentText(), QStringLiteral("(Select lottery from this list)"));
    QVERIFY(!f.exportButton->isEnabled());
    // Entry 0 is the prompt text and no lottery, so the button follows the choice both ways: on
    // for a lottery, off again for entry 0.
    f.picker->setCurrentText(QStringLiteral("Joe's Lotto"));
    QVERIFY(f.exportButton->isEnabled());
    f.picker->setCurrentIndex(0);
    QVERIFY(!f.exportButton->isEnabled());

    // Cancelling the save dialog ends the export silently.
    f.exportTo(QStringLiteral("Joe's Lotto"), QString());
    QCOMPARE(f.prompter->messages(), QStringList());

    const QString path = f.output(QStringLiteral("joe.xls"));
    f.exportTo(QStringLiteral("Joe's Lotto"), path);
    QCOMPARE(f.prompter->messages(), QStringList{kSuccess});
    const auto saves = f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
    // The cancelled request counts too; the last one is the request that was answered with a path.
    QCOMPARE(saves.size(), 2);
    const FileRequest &request = saves.last().file;
    QCOMPARE(request.title, QStringLiteral("Export as Microsoft Excel spreadsheet"));
    QCOMPARE(request.prompt, request.title);
    QCOMPARE(request.initialFolder, GlobalModule::GetDefFileLoc(QStringLiteral("Spreadsheets")));
    QCOMPARE(request.suggestedName, QStringLiteral("Joe's Lotto (2017-05-04, 1432).xls"));
    QCOMPARE(request.filters, QStringList{QStringLiteral("Excel (*.xls)")});

    QString error;
    const XmlNode root = readFile(path, &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    QCOMPARE(root.child(QStringLiteral("Worksheet")).attr(QStringLiteral("ss:Name")),
             QStringLiteral("Joe's Lotto"));
    const auto rows = root.at(QStringLiteral("Worksheet/Table")).all(QStringLiteral("Row"));
    // The headings come first, then the drawings from newest to oldest, so row 1 is 8 July
    // although it was inserted last. Positions count from zero: cell 5 is the sixth.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(1)->child(QStringLiteral("Cell"), 1).child(QStringLiteral("Data")).text,
             QStringLiteral("7/8/2015"));
    QCOMPARE(rows.at(0)->child(QStringLiteral("Cell"), 5).child(QStringLiteral("Data")).text,
             QStringLiteral("B1"));

    // The window stays ready for the next export, and the same name replaces the file.
    f.exportTo(QStringLiteral("Other"), path);
    QCOMPARE(f.prompter->messages(), (QStringList{kSuccess, kSuccess}));
    QCOMPARE(readFile(path, &error).child(QStringLiteral("Worksheet")).attr(QStringLiteral("ss:Name")),
             QStringLiteral("Other"));
}

void TestFrmExportXL::refusesToExportWhatItCannotRead_data()
{
    QTest::addColumn<QString>("sql"); // run after the picker has filled
    QTest::addColumn<QString>("message");
    QTest::newRow("lottery gone from LOTTERIES")
        << QStringLiteral("DELETE FROM LOTTERIES WHERE LOTTERYNAME = 'Other'")
        << QStringLiteral("The lottery \"Other\" was not found in the database. Nothing was exported.");
    // This is SQLite's own error text, which has to reach the user inside the window's message.
    QTest::newRow("drawing table gone")
        << QStringLiteral("DROP TABLE L001") << QStringLiteral("no such table: main.L001");
}

// "Other" is damaged only after the window has filled and "Joe's Lotto" has been exported, so
// nothing kept from that first export may stand in for the lost data.
void TestFrmExportXL::refusesToExportWhatItCannotRead()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    Fixture f;
    QVERIFY(f.setUp());
    // A first export leaves the table information of "Joe's Lotto" behind.
    f.exportTo(QStringLiteral("Joe's Lotto"), f.output(QStringLiteral("joe.xls")));
    QVERIFY(f.fx.db().SQLExecute(sql) && f.fx.db().Commit());

    const QString path = f.output(QStringLiteral("other.xls"));
    f.exportTo(QStringLiteral("Other"), path);
    const QStringList messages = f.prompter->messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.first(), kSuccess);
    QVERIFY2(messages.last().contains(message), qPrintable(messages.last()));
    // Nothing had this name before, so a file here could only come from the failed export.
    QVERIFY(!QFile::exists(path));
}

// A long history is written on a worker: the window answers, shows the part done and its
// Cancel button stops the export, which leaves the file as it was.
void TestFrmExportXL::stopLeavesTheFileAsItWas()
{
    Fixture f;
    QVERIFY(f.setUp());
    // Makes 200000 drawings on consecutive days, enough work for the export to be still running
    // when it is stopped. For i = 40 the numbers are 1, 41 and 41, as 40 % 40 is 0.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral(
                "WITH RECURSIVE d(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM d WHERE i < 200000) "
                "INSERT INTO L000 (DRAWDATE, DRAWTIME, N1, N2, N3) "
                "SELECT date('1000-01-01', '+' || i || ' days'), '2000', i % 40 + 1, i % 41 + 1, i % 42 + 1 "
                "FROM d")) &&
            f.fx.db().Commit());
    const QString path = f.output(QStringLiteral("joe.xls"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the file before") > 0);
    // Closing writes the text out and frees the object, which is opened again below to compare the
    // content.
    old.close();

    auto *cancel = f.window.findChild<QPushButton *>(QStringLiteral("btnCancel"));
    auto *status = f.window.findChild<QLabel *>(QStringLiteral("labStatus"));
    QVERIFY(cancel && status);
    f.startExport(QStringLiteral("Joe's Lotto"), path);
    QVERIFY(f.window.isExporting());
    // While an export runs, the button that otherwise closes the window stops the work instead;
    // the window must therefore still be visible afterwards.
    QCOMPARE(cancel->text(), QStringLiteral("Stop"));
    QVERIFY(!f.exportButton->isEnabled());
    QVERIFY(status->text().startsWith(QStringLiteral("Exporting... ")));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!f.window.isExporting(), 60000);

    QVERIFY(f.window.isVisible());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(f.exportButton->isEnabled());
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("The export was stopped: \"%1\" was not written.")
                             .arg(QDir::toNativeSeparators(path))});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the file before"));
    // The pattern would also catch a partly written file left beside the target under a longer
    // name.
    QCOMPARE(QDir(f.env.root()).entryList({QStringLiteral("joe*")}, QDir::Files), QStringList{QStringLiteral("joe.xls")});
}

void TestFrmExportXL::oneWindowThroughTheRegistry()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    frmExportXL::Register();
    // QPointer becomes null when the widget is destroyed, which is how the test sees below that
    // Cancel has really deleted the window.
    QPointer<QWidget> first = WindowRegistry::show(QStringLiteral("frmExportXL"));
    QVERIFY(qobject_cast<frmExportXL *>(first));
    QCOMPARE(WindowRegistry::show(QStringLiteral("frmExportXL")), first.data());

    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    // Deletion may be left to the event loop, so it is waited for; only then must the registry
    // make a new window.
    QTRY_VERIFY(first.isNull());
    QWidget *second = WindowRegistry::show(QStringLiteral("frmExportXL"));
    QVERIFY(second && second->isVisible());
    second->close();
}

QTEST_MAIN(TestFrmExportXL)
#include "tst_frmexportxl.moc"
