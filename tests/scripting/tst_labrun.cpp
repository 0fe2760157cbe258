/*
 * Checks the text helpers and the batch stepping behind script runs, by plain calls with no script
 * executed. The first two tests pass literals in and compare the spans and error texts that come
 * back. The batch test builds real folders and then calls the stepper repeatedly on one shared row
 * pointer, so its checks depend on their order: each step starts where the previous one left the
 * pointer.
 */
#include "scripting/BatchRun.h"
#include "scripting/LabReports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using scriptfiles::BatchRow;
using scriptfiles::BatchStep;

class TestLabRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineSpan_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("line");
        // The expected numbers in the rows are wrapped in qsizetype because a row's values must
        // match the column types exactly; a bare 0 would be an int.
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("length");
        const QString three = QStringLiteral("ab\ncde\nf");
        QTest::newRow("first line with its line end") << three << 0 << qsizetype(0) << qsizetype(3);
        QTest::newRow("middle line") << three << 1 << qsizetype(3) << qsizetype(4);
        QTest::newRow("last line to the end") << three << 2 << qsizetype(7) << qsizetype(1);
        QTest::newRow("beyond the last line") << three << 3 << qsizetype(0) << qsizetype(0);
        QTest::newRow("negative line") << three << -1 << qsizetype(0) << qsizetype(0);
        QTest::newRow("empty source") << QString() << 0 << qsizetype(0) << qsizetype(0);
        QTest::newRow("empty line after the last line end")
            << QStringLiteral("a\n") << 1 << qsizetype(2) << qsizetype(0);
    }
    void lineSpan()
    {
        QFETCH(QString, source);
        QFETCH(int, line);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(scripting::LineSpan(source, line), (scripting::TextSpan{start, length}));
    }

    void errorBlocks()
    {
        // Lines go in counted from 0 and are shown counted from 1.
        QCOMPARE(scripting::CompilerErrorBlock(0, 158, QStringLiteral("Loop Until needs a condition.")),
                 QStringLiteral("Compiler Error.\n\tLine # 1\n\tError # 158\n\tError: Loop Until needs a condition."));
        QCOMPARE(scripting::RuntimeErrorBlock(4, 0, QString()),
                 QStringLiteral("Runtime Error.\n\tLine # 5\n\tError # 0\n\tError: "));
    }

    // Each tick takes the next row; a row's kind comes from its name, and a missing file ends
    // the run by moving the pointer past the list.
    void stepsThroughTheRows()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString scripts = dir.filePath(QStringLiteral("Scripts"));
        const QString batches = dir.filePath(QStringLiteral("Batch Files"));
        QVERIFY(QDir().mkpath(scripts) && QDir().mkpath(batches));
        // Empty files are enough here. No d.txt or c.bas is made.
        for (const QString &path : {scripts + QStringLiteral("/a.bas"), scripts + QStringLiteral("/b.EBAS"),
                                    batches + QStringLiteral("/c.bat")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QList<BatchRow> rows{
            {QStringLiteral("1"), QStringLiteral("a.bas"), QStringLiteral("60 (1 minute)")},
            {QStringLiteral("2"), QStringLiteral("b.EBAS"), QString()},
            {QStringLiteral("3"), QStringLiteral("c.bat"), QStringLiteral("7.5")},
            {QStringLiteral("4"), QStringLiteral("d.txt"), QStringLiteral("5")},
            {QStringLiteral("5"), QStringLiteral("c.bas"), QStringLiteral("5")}};
        qint32 pointer = 0;
        const auto next = [&] { return scriptfiles::NextBatchStep(pointer, rows, scripts, batches); };

        BatchStep step = next();
        QCOMPARE(step.action, BatchStep::Action::RunScript);
        QCOMPARE(step.path, scripts + QStringLiteral("/a.bas"));
        // The delay is in milliseconds and comes from the leading number, so "60 (1 minute)" gives
        // 60 * 1000.
        QCOMPARE(step.delay, 60000);
        QCOMPARE(step.status, QStringLiteral("Running #1 with delay of 60 seconds."));
        step = next();
        QCOMPARE(step.action, BatchStep::Action::RunEnciphered);
        // An empty delay falls back to five seconds.
        QCOMPARE(step.delay, 5000);
        step = next();
        QCOMPARE(step.action, BatchStep::Action::LoadBatch);
        QCOMPARE(step.path, batches + QStringLiteral("/c.bat"));
        QCOMPARE(step.status, QStringLiteral("Running #3 with delay of 7.5 seconds."));
        // d.txt does not exist either, yet its unknown ending gives Other, not Missing, and the
        // run goes on.
        QCOMPARE(next().action, BatchStep::Action::Other);
        QCOMPARE(pointer, 4);
        step = next();
        QCOMPARE(step.action, BatchStep::Action::Missing);
        // Five rows put the pointer at 6, so the next call finishes.
        QCOMPARE(pointer, 6);
        QCOMPARE(next().action, BatchStep::Action::Finished);
        // The step still holds the missing row, since the call before did not assign to it.
        QCOMPARE(scriptfiles::MissingBatchFileMessage(step.name),
                 QStringLiteral("\"c.bas\" not found, terminating batch process."));
    }
};

QTEST_GUILESS_MAIN(TestLabRun)
#include "tst_labrun.moc"
