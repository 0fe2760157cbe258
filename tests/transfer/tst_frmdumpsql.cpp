/*
 * Drives the SQL export window with mouse clicks and key presses over a small fixture database,
 * then compares the file it writes byte for byte. A test picks a lottery, queues the answer to the
 * file prompt before it clicks Export, since the click is what asks for it, and waits until
 * isExporting() turns false before it reads the messages or the file. One test holds the commit so
 * that it can press Stop on either side of it; the last opens the window through the registry
 * instead of building its own.
 */
#include "core/ui/WindowRegistry.h"
#include "support/FixtureDatabase.h"
#include "support/HeldCommit.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "transfer/ui/export/frmDumpSQL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A file that can't be opened gives a marker text, so a failed comparison tells an absent file
// from an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The window over "Joe's Lotto" (L003, one drawing) and "Other" (L004), shown.
struct Fixture
{
    // The order of these members matters: the window is built last and destroyed first, so the
    // database, the prompter and the temporary environment exist for as long as it does.
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    frmDumpSQL window;

    // Returns a bool because QVERIFY leaves its function with a bare return and so doesn't fit
    // here; the callers wrap the call in QVERIFY instead. The second lottery is a copy of the
    // first that differs only in name and table.
    bool setUp()
    {
        FixtureDatabase::Lottery joe;
        joe.name = QStringLiteral("Joe's Lotto");
        joe.table = QStringLiteral("L003");
        FixtureDatabase::Lottery other = joe;
        other.name = QStringLiteral("Other");
        other.table = QStringLiteral("L004");
        if (!fx.isValid() || !fx.addLottery(joe) || !fx.addLottery(other) ||
            !fx.addDrawing(joe.table, QStringLiteral("2017-03-04"), QStringLiteral("2100"),
                           {5, 12, 23, 31, 40, 44}))
            return false;
        window.show();
        return true;
    }
    // Matches both type and object name and gives null when nothing fits, so the names used in the
    // tests have to follow those the window sets.
    template <typename T> T *child(const char *name) const
    {
        return window.findChild<T *>(QString::fromLatin1(name));
    }
    // Clicks near the left edge, on the box itself: a check box stretched by its layout reacts
    // only over its indicator and text, so the default click at the centre could miss. A click
    // toggles, so its effect depends on the starting state.
    void click(const char *name) const
    {
        auto *box = child<QCheckBox>(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    QString output(const QString &name) const { return QDir(env.root()).filePath(name); }
};

} // namespace

class TestFrmDumpSQL : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportsTheChosenForm_data();
    void exportsTheChosenForm();
    void exportNeedsTableNameAndPrefix();
    void stopAroundTheCommit_data();
    void stopAroundTheCommit();
    void oneWindowThroughTheRegistry();
};

void TestFrmDumpSQL::exportsTheChosenForm_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("numbersAs");
    QTest::addColumn<QByteArray>("contents");
    // Index 1 puts the numbers in quotes and index 0 writes them bare; the date is quoted in both.
    QTest::newRow("defaults")
        << QStringList() << 1
        << QByteArray("insert into L003 values ('2017-03-04','5','12','23','31','40','44');\n");
    // The semicolon is on by default, as the first row shows, so this click takes it away, while
    // the other two add the column list and the time.
    QTest::newRow("names, time, numbers, no semicolon")
        << QStringList{QStringLiteral("chkIncColumnNames"), QStringLiteral("chkIncludeDrawTime"),
                       QStringLiteral("chkAppendSemicolon")}
        << 0
        << QByteArray("insert into L003 (DRAWDATE, DRAWTIME, P1, P2, P3, P4, P5, P6) "
                      "values ('2017-03-04','2100',5,12,23,31,40,44)\n");
    QTest::newRow("names") << QStringList{QStringLiteral("chkIncColumnNames")} << 1
                           << QByteArray("insert into L003 (DRAWDATE, P1, P2, P3, P4, P5, P6) "
                                         "values ('2017-03-04','5','12','23','31','40','44');\n");
}

void TestFrmDumpSQL::exportsTheChosenForm()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, numbersAs);
    QFETCH(QByteArray, contents);
    Fixture f;
    QVERIFY(f.setUp());
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Export as SQL File"));
    auto *picker = f.child<QComboBox>("popSelectLottery");
    auto *exportButton = f.child<QPushButton>("btnExport");
    QVERIFY(!exportButton->isEnabled());
    picker->setCurrentText(QStringLiteral("Joe's Lotto"));
    QCOMPARE(f.child<QLineEdit>("txtTableName")->text(), QStringLiteral("L003"));
    QVERIFY(exportButton->isEnabled());
    for (const QString &name : clicks)
        f.click(name.toLatin1().constData());
    f.child<QComboBox>("popExportNumbersAs")->setCurrentIndex(numbersAs);

    const QString path = f.output(QStringLiteral("joe.sql"));
    f.prompter->queueFile(path);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    // The export may still be running when the click returns, so this keeps processing events
    // until it ends or the wait times out.
    QTRY_VERIFY(!f.window.isExporting());
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("Lottery successfully exported as an SQL file.")});
    QCOMPARE(readAll(path), contents);
    // value(0) gives an empty request when no file was asked for, so the comparisons below fail
    // instead of reading past the end of the list.
    const FileRequest request = f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).value(0).file;
    QCOMPARE(request.suggestedName, QStringLiteral("L003.sql"));
    QCOMPARE(request.title, QStringLiteral("Export Lottery Data"));
}

// Empties and refills the two fields in turn to show that Export needs both, then follows a table
// name with a blank in it through a whole export.
void TestFrmDumpSQL::exportNeedsTableNameAndPrefix()
{
    Fixture f;
    QVERIFY(f.setUp());
    auto *picker = f.child<QComboBox>("popSelectLottery");
    auto *exportButton = f.child<QPushButton>("btnExport");
    auto *table = f.child<QLineEdit>("txtTableName");
    auto *prefix = f.child<QLineEdit>("txtFieldPrefix");
    picker->setCurrentText(QStringLiteral("Joe's Lotto"));

    table->selectAll();
    QTest::keyClick(table, Qt::Key_Delete);
    QVERIFY(!exportButton->isEnabled());
    QTest::keyClicks(table, QStringLiteral("My Draws"));
    QVERIFY(exportButton->isEnabled());
    prefix->selectAll();
    QTest::keyClick(prefix, Qt::Key_Delete);
    QVERIFY(!exportButton->isEnabled());
    table->selectAll();
    QTest::keyClicks(table, QStringLiteral("T"));
    QVERIFY(!exportButton->isEnabled()); // the prefix is still empty
    QTest::keyClicks(prefix, QStringLiteral("N"));
    QVERIFY(exportButton->isEnabled());

    // The typed name goes into the statements, quoted where SQL needs it, and into the file name;
    // the table read stays the lottery's own.
    table->setText(QStringLiteral("My Draws"));
    f.prompter->queueFile(f.output(QStringLiteral("mine.sql")));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTRY_VERIFY(!f.window.isExporting());
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).value(0).file.suggestedName,
             QStringLiteral("My Draws.sql"));
    // The blank in the name calls for the double quotes, which L003 does without. Column names are
    // off by default, so the prefix N doesn't show up here.
    QCOMPARE(readAll(f.output(QStringLiteral("mine.sql"))),
             QByteArray("insert into \"My Draws\" values ('2017-03-04','5','12','23','31','40','44');\n"));

    // Another lottery brings its own table name; the placeholder disables every option.
    picker->setCurrentText(QStringLiteral("Other"));
    QCOMPARE(table->text(), QStringLiteral("L004"));
    QCOMPARE(prefix->text(), QStringLiteral("N"));
    // Going back to the placeholder disables the fields but leaves the table name as it was.
    picker->setCurrentIndex(0);
    QVERIFY(!exportButton->isEnabled() && !table->isEnabled() && !prefix->isEnabled());
    QCOMPARE(table->text(), QStringLiteral("L004"));
}

// The window's Stop (its Cancel button while it exports) tells what happened to the file:
// pressed before the file is committed, the old file stays byte for byte; pressed once it is
// committed, the file is whole and the export says so.
void TestFrmDumpSQL::stopAroundTheCommit_data()
{
    QTest::addColumn<bool>("afterCommit");
    QTest::newRow("stop before the commit") << false;
    QTest::newRow("stop after the commit") << true;
}

void TestFrmDumpSQL::stopAroundTheCommit()
{
    QFETCH(bool, afterCommit);
    Fixture f;
    QVERIFY(f.setUp());
    f.child<QComboBox>("popSelectLottery")->setCurrentText(QStringLiteral("Joe's Lotto"));
    const QString path = f.output(QStringLiteral("joe.sql"));
    // The earlier content differs from anything the export writes, so the final comparison shows
    // which of the two files survived.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the file before") > 0);
    old.close();

    // Has to exist before the click that starts the export. The commit is then held while Stop is
    // pressed and let go only afterwards, which fixes the order of the two events without relying
    // on timing.
    HeldCommit commit(afterCommit);
    f.prompter->queueFile(path);
    QTest::mouseClick(f.child<QPushButton>("btnExport"), Qt::LeftButton);
    QVERIFY(commit.reached());
    auto *cancel = f.child<QPushButton>("btnCancel");
    // The same button closes or stops depending on the state, so its label is checked before it is
    // pressed.
    QCOMPARE(cancel->text(), QStringLiteral("Stop"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    commit.release();
    QTRY_VERIFY(!f.window.isExporting());

    // Stop ends the export only; the window stays open.
    QVERIFY(f.window.isVisible());
    if (afterCommit) {
        QCOMPARE(f.prompter->messages(),
                 QStringList{QStringLiteral("Lottery successfully exported as an SQL file.")});
        QCOMPARE(readAll(path),
                 QByteArray("insert into L003 values ('2017-03-04','5','12','23','31','40','44');\n"));
    } else {
        QCOMPARE(f.prompter->messages(),
                 QStringList{QStringLiteral("The export was stopped: \"%1\" was not written.")
                                 .arg(QDir::toNativeSeparators(path))});
        QCOMPARE(readAll(path), QByteArray("the file before"));
    }
    // In both cases joe.sql must be the only file whose name starts with joe, so a temporary file
    // left beside it under such a name would fail the test.
    QCOMPARE(QDir(f.env.root()).entryList({QStringLiteral("joe*")}, QDir::Files),
             QStringList{QStringLiteral("joe.sql")});
}

// Does without Fixture, which would build a second window of its own. Register() must come before
// show(), which looks the window up by name; a second show() has to return the same window.
void TestFrmDumpSQL::oneWindowThroughTheRegistry()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    frmDumpSQL::Register();
    QWidget *window = WindowRegistry::show(QStringLiteral("frmDumpSQL"));
    QVERIFY(window && window->objectName() == QStringLiteral("frmDumpSQL"));
    QCOMPARE(WindowRegistry::show(QStringLiteral("frmDumpSQL")), window);
    window->close();
}

QTEST_MAIN(TestFrmDumpSQL)
#include "tst_frmdumpsql.moc"
