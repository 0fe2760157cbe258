/*
 * Checks that a report kept in memory and one kept in a file split appended text into the same
 * lines, and that the line model shows them. Both kinds run through the same data rows and the
 * same readsBack helper, so a row added for one tests the other too. A file report is appended to,
 * finished and then read; the memory report can be read after its last append. Further tests cover
 * how overlong lines are cut and how a report is refused when the disk is too full.
 */
#include "core/LongLines.h"
#include "core/ReportFile.h"
#include "core/ReportLineModel.h"
#include "core/ReportLines.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What a report made of `pieces` reads back: its lines, the longest of them, the whole text,
// and nothing out of range.
template <typename Report>
void readsBack(const Report &report, const QStringList &pieces, const QStringList &lines, int longest)
{
    QStringList read;
    for (qsizetype k = 0; k < report.lineCount(); ++k)
        read << report.line(k);
    QCOMPARE(read, lines);
    QCOMPARE(report.longestLine(), qsizetype(longest));
    QCOMPARE(report.text(), pieces.join(QString()));
    QVERIFY(report.line(-1).isEmpty() && report.line(report.lineCount()).isEmpty());
}

} // namespace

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
    void fileKeepsLinesOfPiecesAppended_data() { linesOfPiecesAppended_data(); }
    void fileKeepsLinesOfPiecesAppended();
    void fileReadsAnyLineOfManyChunks();
    void fileShowsLongLineCut_data() { longLineShownCut_data(); }
    void fileShowsLongLineCut();
    void noReportOnADiskBelowItsReserve();
    void freeSpaceNeverReadsAsMuchAsItFallsShortOf_data();
    void freeSpaceNeverReadsAsMuchAsItFallsShortOf();

private:
    QTemporaryDir m_dir;
};

// The third column is the position of the longest line, the first of them on a tie: in the row
// with Windows line ends "one" and "two" are equally long and 1 is expected. That row also shows
// that the carriage return is left out of a line, though the whole text keeps it.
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
    // A slice larger than a report file writes at once, between short pieces, with its longest
    // line inside and its last line going on into the next piece.
    QStringList sliceLines;
    QString slice;
    for (int k = 0; k < 30000; ++k) {
        sliceLines << QStringLiteral(". . . line %1").arg(k) + (k == 17001 ? QString(300, u'x') : QString());
        slice += sliceLines.last() + u'\n';
    }
    // Without its closing line end the slice leaves its last line open, and the next piece, " and
    // on", has to extend it.
    slice.chop(1);
    QStringList allLines = QStringList{QStringLiteral("Game: 1")} + sliceLines;
    allLines.last() += QStringLiteral(" and on");
    allLines << QStringLiteral("last");
    QTest::newRow("a slice of many lines between short pieces")
        << QStringList{QStringLiteral("Game: 1\n"), slice, QStringLiteral(" and on\nlast")} << allLines
        << 17002;
}

void tst_ReportLines::linesOfPiecesAppended()
{
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, lines);
    QFETCH(int, longest);
    ReportLines report;
    for (const QString &piece : pieces)
        report.append(piece);
    readsBack(report, pieces, lines, longest);
    // A QCOMPARE that fails inside readsBack returns from that function only, so the test has to
    // ask for the failure itself before it goes on.
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(report.utf8(), pieces.join(QString()).toUtf8());
}

void tst_ReportLines::modelShowsEachLine()
{
    ReportLineModel model;
    // Watches the model's signals and answers from here on and fails the test if they break the
    // rules of Qt's item models.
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
    // A repetition is 4 UTF-16 units (1 + 1 + 2) but 9 bytes in UTF-8 (2 + 3 + 4), so a cut worked
    // out from bytes has to land on the same character as one worked out from the string.
    QTest::newRow("beyond ASCII, pairs included")
        << QStringLiteral("ß\u20ac\U0001F600").repeated(ReportLines::ShownLimit);
    // One character below the limit, but 3 bytes each in UTF-8: a limit counted in bytes would cut
    // a line that has to be shown whole.
    QTest::newRow("many bytes, few characters")
        << QStringLiteral("\u20ac").repeated(ReportLines::ShownLimit - 1);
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
    // The text opens with a line end, so the rows are an empty line, "one" and "two". No row
    // counts until showAppended, which then reports all three in one signal.
    model.append(u"\none");
    model.append(u"\ntwo");
    QCOMPARE(model.rowCount(), 0);
    model.showAppended();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.size(), 1);
    // No line end before it, so this goes on with row 2: the row count stays at 3 and the change
    // is told through dataChanged.
    model.append(u" more");
    model.showAppended();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("two more"));
    model.showAppended(); // nothing new: no notice
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(changed.size(), 1);
}

// A report file reads back what a report held in memory reads, line by line and whole, whether
// its pieces came as text or already in UTF-8; the file leaves no name in its folder.
void tst_ReportLines::fileKeepsLinesOfPiecesAppended()
{
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, lines);
    QFETCH(int, longest);
    for (const bool inUtf8 : {false, true}) {
        ReportFile report(m_dir.filePath(QStringLiteral("Reports")));
        QVERIFY2(report.isGood(), qPrintable(report.errorString()));
        for (const QString &piece : pieces)
            QVERIFY(inUtf8 ? report.append(piece.toUtf8()) : report.append(piece));
        QVERIFY(report.finish());
        readsBack(report, pieces, lines, longest);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(report.size(), pieces.join(QString()).toUtf8().size());
        QBuffer copy;
        QVERIFY(copy.open(QIODevice::WriteOnly));
        QCOMPARE(report.copyTo(copy), QString());
        QCOMPARE(copy.data(), pieces.join(QString()).toUtf8());
        // Looked at while the report still exists: its file must not be visible under a name even
        // then.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("Reports"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList());
    }
}

// Lines of many lengths over several kept line starts and write buffers, read in an order
// that leaves the chunks read before; the model shows the same rows.
void tst_ReportLines::fileReadsAnyLineOfManyChunks()
{
    ReportFile report(m_dir.path());
    QStringList lines;
    // Seven lines past the sixth multiple of MarkEvery, so the last stretch between kept line
    // starts is a short one.
    const qsizetype count = 6 * ReportFile::MarkEvery + 7;
    for (qsizetype k = 0; k < count; ++k) {
        lines << QStringLiteral(". . . line %1 \u20ac").arg(k) + QString(k * 37 % 3001, u'x');
        QVERIFY(report.append(lines.last() + u'\n'));
    }
    QVERIFY(report.finish());
    QCOMPARE(report.lineCount(), count);
    QVERIFY(report.endsWithLineEnd());
    // Reads backwards from the end in growing and shrinking steps: 0, 1, 3, 7, 15, 31, 63, 127
    // lines back from the last, then 158 as k % 97 starts over.
    for (qsizetype k = 0; k < count; k += 1 + k % 97)
        QCOMPARE(report.line(count - 1 - k), lines.at(count - 1 - k));
    qsizetype longest = 0;
    // Length is taken in UTF-8 bytes, and the strict comparison keeps the first of equally long
    // lines, to match longestLine.
    for (qsizetype k = 0; k < count; ++k)
        longest = lines.at(k).toUtf8().size() > lines.at(longest).toUtf8().size() ? k : longest;
    QCOMPARE(report.longestLine(), longest);

    ReportLineModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto shared = std::make_shared<ReportFile>(m_dir.path());
    QVERIFY(shared->append(lines.join(u'\n')) && shared->finish());
    model.setFile(shared);
    QCOMPARE(model.rowCount(), int(count));
    QCOMPARE(model.longestRow(), int(longest));
    QCOMPARE(model.data(model.index(int(count - 1), 0)).toString(),
             LongLines::CutLine(lines.last(), ReportLines::ShownLimit));
    QCOMPARE(model.data(model.index(3, 0)).toString(), lines.at(3));
    model.clear();
    QVERIFY(!model.file());
    QCOMPARE(model.rowCount(), 0);
}

void tst_ReportLines::fileShowsLongLineCut()
{
    QFETCH(QString, line);
    ReportFile report(m_dir.path());
    QVERIFY(report.append(QStringLiteral("before\n") + line + QStringLiteral("\nafter")) && report.finish());
    QCOMPARE(report.shownLine(1), LongLines::CutLine(line, ReportLines::ShownLimit));
    QCOMPARE(report.shownLine(1), LongLines::CutLine(line, ReportLines::ShownLimit));
    QCOMPARE(report.line(1), line);
    QCOMPARE(report.shownLine(2), QStringLiteral("after"));
}

// A disk that has less free than the reserve takes no report: it is refused before its
// first byte, with a message that says how much is free and kept free.
void tst_ReportLines::noReportOnADiskBelowItsReserve()
{
    const qint64 free = QStorageInfo(m_dir.path()).bytesAvailable();
    QVERIFY(free > 0);
    // The reserve is 1 TiB above what is free now, so the usual coming and going of files on the
    // disk does not change the outcome.
    ReportFile report(m_dir.path(), free + (qint64(1) << 40), 4096);
    QVERIFY(!report.isGood());
    QVERIFY2(report.errorString().startsWith(
                 QStringLiteral("The report was not started: the disk that holds \"%1\" has ")
                     .arg(QDir::toNativeSeparators(m_dir.path()))),
             qPrintable(report.errorString()));
    // The amount of free space is left out of both checks, since it may have moved between the two
    // readings.
    QVERIFY(report.errorString().endsWith(QStringLiteral(" MB free, less than the %1 MB it keeps free.")
                                              .arg(ReportFile::Megabytes(free + (qint64(1) << 40)))));
    QVERIFY(!report.append(QStringLiteral("7\n")));
    QVERIFY(!report.finish());
    QCOMPARE(report.size(), 0);
}

// Free space is told rounded down, and a reserve rounded up: 1,900 kB free is short of a 2 MB
// reserve, and must not read "2 MB free, less than the 2 MB".
void tst_ReportLines::freeSpaceNeverReadsAsMuchAsItFallsShortOf_data()
{
    // 1,900 kB is 1.855 MB, cut to 1.8. One byte less than 2 MB would round to 2.0 and must read
    // 1.9. At 512 MB no decimal is shown, so a byte short reads 511.
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<qint64>("reserve");
    QTest::addColumn<QString>("free");
    const qint64 mb = qint64(1) << 20;
    QTest::newRow("1,900 kB of 2 MB") << qint64(1900) * 1024 << 2 * mb << QStringLiteral("1.8");
    QTest::newRow("a byte short of 2 MB") << 2 * mb - 1 << 2 * mb << QStringLiteral("1.9");
    QTest::newRow("half a megabyte") << mb / 2 << 2 * mb << QStringLiteral("0.5");
    QTest::newRow("nothing") << qint64(0) << mb << QStringLiteral("0");
    QTest::newRow("a whole 3 MB") << 3 * mb << 4 * mb << QStringLiteral("3");
    QTest::newRow("a byte short of 512 MB") << 512 * mb - 1 << 512 * mb << QStringLiteral("511");
}

void tst_ReportLines::freeSpaceNeverReadsAsMuchAsItFallsShortOf()
{
    QFETCH(qint64, freeBytes);
    QFETCH(qint64, reserve);
    QFETCH(QString, free);
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    QCOMPARE(ReportFile::FreeMegabytes(freeBytes), free);
    QVERIFY(ReportFile::FreeMegabytes(freeBytes).toDouble() < ReportFile::Megabytes(reserve).toDouble());
    QLocale::setDefault(before);
}

QTEST_GUILESS_MAIN(tst_ReportLines)
#include "tst_reportlines.moc"
