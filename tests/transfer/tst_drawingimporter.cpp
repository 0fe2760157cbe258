#include "platform/Database.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportReport.h"

#include <QBuffer>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>

class TestDrawingImporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedCommitKeepsTheGroupsBefore_data();
    void refusedCommitKeepsTheGroupsBefore();
};

void TestDrawingImporter::refusedCommitKeepsTheGroupsBefore_data()
{
    QTest::addColumn<int>("badLine");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("failureLine");
    QTest::addColumn<QString>("message");
    QTest::newRow("in the first group")
        << 1500 << qint64(0) << qint64(2000)
        << QStringLiteral("None of the file's 2,500 drawings was stored: the import "
                          "stopped at line 2,000, because the database reports: "
                          "FOREIGN KEY constraint failed.");
    QTest::newRow("in the last group")
        << 2100 << qint64(2000) << qint64(0)
        << QStringLiteral("2,000 of 2,500 drawings were stored; then the import "
                          "stopped storing its last drawings, because the database "
                          "reports: FOREIGN KEY constraint failed.");
}

// A commit the database refuses takes back the rows of its group and ends the import; the
// groups committed before stay and are counted. A deferred foreign key makes the commit
// itself fail, as a full disk does when the journal is written.
void TestDrawingImporter::refusedCommitKeepsTheGroupsBefore()
{
    QFETCH(int, badLine);
    QFETCH(qint64, stored);
    QFETCH(qint64, failureLine);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Connect(dir.filePath(QStringLiteral("drawings.db"))));
    QVERIFY(db.SQLExecute(QStringLiteral("pragma foreign_keys = on")));
    QVERIFY(db.SQLExecute(QStringLiteral("create table Pool (n integer primary key)")));
    for (int n = 1; n <= 48; ++n) // 49 is left out
        QVERIFY(db.SQLExecute(QStringLiteral("insert into Pool values (?)"), {n}));
    QVERIFY(db.SQLExecute(
        QStringLiteral("create table L000 (DRAWDATE string unique, DRAWTIME string, N1 integer references "
                       "Pool(n) deferrable "
                       "initially deferred, N2 integer, N3 integer, N4 integer, N5 integer, N6 integer)")));
    QVERIFY(db.Commit());

    QByteArray file;
    for (int line = 1; line <= 2500; ++line)
        file += QDate(1990, 1, 1).addDays(line).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() +
                (line == badLine ? ",49" : ",1") + ",2,3,4,5,6\n";
    QBuffer input(&file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    // Six numbers from 1 to 49, drawn at 2100.
    ImportTarget target;
    target.name = QStringLiteral("Joe's Lotto");
    target.table = QStringLiteral("L000");
    target.drawTime = QStringLiteral("2100");
    target.numbersDrawn = 6;
    target.minPool = 1;
    target.maxPool = 49;
    ImportSettings settings;
    settings.delimited = {0, QStringLiteral("/"), QStringLiteral(","), QStringLiteral(",")};
    const ImportOutcome outcome = DrawingImporter(db, target).run(input, settings);

    QCOMPARE(outcome.stored, stored);
    QCOMPARE(outcome.failureLine, failureLine);
    QCOMPARE(outcome.fileLines, qint64(2500));
    QVERIFY(!outcome.successful());
    QCOMPARE(ImportReport::stoppedMessage(outcome).section(u'\n', 0, 0), message);
    QVERIFY(!db.InTransaction());
    const auto count = db.SQLSelect(QStringLiteral("select count(*) from L000"));
    QVERIFY(count);
    QCOMPARE(count->IdxField(1).toLongLong(), stored);
}

QTEST_GUILESS_MAIN(TestDrawingImporter)
#include "tst_drawingimporter.moc"
