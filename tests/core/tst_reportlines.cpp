#include "core/LongLines.h"
#include "core/ReportLineModel.h"
#include "core/ReportLines.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class tst_ReportLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesOfPiecesAppended_data();
    void linesOfPiecesAppended();
    void modelShowsEachLine();
    void longLineShownCut_data();
    void longLineShownCut();
    void appendedLinesReachViewsTogether();
};

void tst_ReportLines::linesOfPiecesAppended_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("longest");

    QTest::newRow("one line without a line end")
        << QStringList{QStringLiteral("No wins.")} << QStringList{QStringLiteral("No wins.")} << 0;
    QTest::newRow("a closing line end opens no line")
        << QStringList{QStringLiteral("Game: 1-2\n. . . No wins.\n")}
        << QStringList{QStringLiteral("Game: 1-2"), QStringLiteral(". . . No wins.")} << 1;
    QTest::newRow("a line split over two pieces")
        << QStringList{QStringLiteral("Game: 1"), QStringLiteral("-2\nnext\n"), QStringLiteral("last")}
        << QStringList{QStringLiteral("Game: 1-2"), QStringLiteral("next"), QStringLiteral("last")} << 0;
    QTest::newRow("the longest line still open")
        << QStringList{QStringLiteral("ab\n"), QStringLiteral("abc"), QStringLiteral("def")}
        << QStringList{QStringLiteral("ab"), QStringLiteral("abcdef")} << 1;
    QTest::newRow("empty lines and empty pieces")
        << QStringList{QStringLiteral("\n"), QString(), QStringLiteral("\nb\n")}
        << QStringList{QString(), QString(), QStringLiteral("b")} << 2;
    QTest::newRow("characters beyond ASCII")
        << QStringList{QStringLiteral("Zürich 6/45 \u2013 Lotto\nß\n")}
        << QStringList{QStringLiteral("Zürich 6/45 \u2013 Lotto"), QStringLiteral("ß")} << 0;
    QTest::newRow("line ends of Windows")
        << QStringList{QStringLiteral("\r\none\r\n"), QStringLiteral("two")}
        << QStringList{QString(), QStringLiteral("one"), QStringLiteral("two")} << 1;
    QTest::newRow("nothing") << QStringList{} << QStringList{} << 0;
}

void tst_ReportLines::linesOfPiecesAppended()
{
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, lines);
    QFETCH(int, longest);
    ReportLines report;
    for (const QString &piece : pieces)
        report.append(piece);
    QStringList read;
    for (qsizetype k = 0; k < report.lineCount(); ++k)
        read << report.line(k);
    QCOMPARE(read, lines);
    QCOMPARE(report.longestLine(), qsizetype(longest));
    QCOMPARE(report.text(), pieces.join(QString()));
    QCOMPARE(report.utf8(), pieces.join(QString()).toUtf8());
    QVERIFY(report.line(-1).isEmpty() && report.line(report.lineCount()).isEmpty());
}

void tst_ReportLines::modelShowsEachLine()
{
    ReportLineModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setLines(ReportLines(u"Game: 3-0-7\n. . . 703 (line 1) wins boxed\n"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral(". . . 703 (line 1) wins boxed"));
    QVERIFY(!model.data(model.index(1, 0), Qt::EditRole).isValid());
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.lines().isEmpty());
}

// A line past the display limit is shown cut, as LongLines cuts it, from its first bytes; a
// line at the limit is shown whole.
void tst_ReportLines::longLineShownCut_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("at the limit") << QString(ReportLines::ShownLimit, u'x');
    QTest::newRow("one past the limit") << QString(ReportLines::ShownLimit + 1, u'x');
    QTest::newRow("four million characters") << QString(4 * 1024 * 1024, u'7');
    QTest::newRow("beyond ASCII, pairs included")
        << QStringLiteral("ß\u20ac\U0001F600").repeated(ReportLines::ShownLimit);
    QTest::newRow("many bytes, few characters") << QStringLiteral("\u20ac").repeated(ReportLines::ShownLimit - 1);
}

void tst_ReportLines::longLineShownCut()
{
    QFETCH(QString, line);
    const ReportLines report(QStringLiteral("before\n") + line + QStringLiteral("\nafter"));
    QCOMPARE(report.shownLine(1), LongLines::CutLine(line, ReportLines::ShownLimit));
    QCOMPARE(report.shownLine(1), LongLines::CutLine(line, ReportLines::ShownLimit)); // counted once, kept
    QCOMPARE(report.line(1), line);
    QCOMPARE(report.shownLine(2), QStringLiteral("after"));
}

// Appends reach views only at showAppended, as one insertion; a line the appends continue is
// told changed.
void tst_ReportLines::appendedLinesReachViewsTogether()
{
    ReportLineModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.append(u"\none");
    model.append(u"\ntwo");
    QCOMPARE(model.rowCount(), 0);
    model.showAppended();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.size(), 1);
    model.append(u" more");
    model.showAppended();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("two more"));
    model.showAppended(); // nothing new: no notice
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(changed.size(), 1);
}

QTEST_GUILESS_MAIN(tst_ReportLines)
#include "tst_reportlines.moc"
