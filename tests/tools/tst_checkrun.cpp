#include "core/ReportFile.h"
#include "tools/CheckLines.h"
#include "tools/CheckRun.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

CheckRules pick3()
{
    CheckRules rules;
    rules.lotteryType = 3;
    rules.numbersDrawn = 3;
    rules.numbersPlayed = 3;
    rules.betKinds = 1 + 2; // Straight and Box
    return rules;
}

CheckRules lotto()
{
    CheckRules rules;
    rules.lotteryType = 0;
    rules.numbersDrawn = 6;
    rules.numbersPlayed = 6;
    rules.minimum = 3;
    return rules;
}

} // namespace

Q_DECLARE_METATYPE(CheckRules)

class tst_CheckRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void report_data();
    void report();
    void progressCountsDrawnLines();
    void aDrawingAgainstManyLinesGoesOutWhole();
    void aReportTheDiskCannotTakeStops();

private:
    // The report of a check, read back from its file.
    QString reportOf(const CheckRules &rules, const QStringList &drawn, const QStringList &played,
                     bool winsOnly);

    QTemporaryDir m_dir;
};

void tst_CheckRun::report_data()
{
    QTest::addColumn<CheckRules>("rules");
    QTest::addColumn<QString>("drawnText");
    QTest::addColumn<QString>("playedText");
    QTest::addColumn<bool>("winsOnly");
    QTest::addColumn<QString>("expected");

    // The drawn lines as Populate writes them, the played lines as typed; "307" and "7"-long
    // lines are whole sets and are checked.
    const QString drawn = QStringLiteral("3-0-7  Monday, January 4, 2016\n1-2-3  Tuesday, January 5, 2016\n"
                                         "9-9-9  Wednesday, January 6, 2016\n");
    QTest::newRow("pick 3 with a line without wins")
        << pick3() << drawn << QStringLiteral("307\r\n3 2 1\n12\n") << false
        << QStringLiteral("Game: 3-0-7  Monday, January 4, 2016\n"
                          ". . . 307 (line 1) wins straight\n"
                          "Game: 1-2-3  Tuesday, January 5, 2016\n"
                          ". . . 3-2-1 (line 2) wins boxed\n"
                          "Game: 9-9-9  Wednesday, January 6, 2016\n"
                          ". . . No wins.\n");
    QTest::newRow("pick 3 wins only") << pick3() << drawn << QStringLiteral("703") << true
                                      << QStringLiteral("Game: 3-0-7  Monday, January 4, 2016\n"
                                                        ". . . 703 (line 1) wins boxed\n");
    QTest::newRow("no win anywhere, wins only")
        << pick3() << drawn << QStringLiteral("4-5-6") << true << QStringLiteral("No wins.");
    QTest::newRow("lotto, two winning lines under one header")
        << lotto() << QStringLiteral("01-02-03-04-05-06  Saturday, July 25, 2015")
        << QStringLiteral("1 2 3 10 11 12\n20-21-22-23-24-25\n01 02 03 04 40 41") << false
        << QStringLiteral("Game: 01-02-03-04-05-06  Saturday, July 25, 2015\n"
                          ". . . 1-2-3-10-11-12 (line 1) matched 3 numbers.\n"
                          ". . . 01-02-03-04-40-41 (line 3) matched 4 numbers.\n");
}

void tst_CheckRun::report()
{
    QFETCH(CheckRules, rules);
    QFETCH(QString, drawnText);
    QFETCH(QString, playedText);
    QFETCH(bool, winsOnly);
    QFETCH(QString, expected);
    const bool digitGame = rules.lotteryType == 3;
    const QStringList drawn = CheckLines::KeptLines(drawnText, rules.numbersDrawn, digitGame);
    const QStringList played = CheckLines::KeptLines(playedText, rules.numbersPlayed, digitGame);
    QCOMPARE(reportOf(rules, drawn, played, winsOnly), expected);
}

QString tst_CheckRun::reportOf(const CheckRules &rules, const QStringList &drawn, const QStringList &played,
                               bool winsOnly)
{
    ReportFile report(m_dir.path());
    if (!CheckRun::Report(report, rules, drawn, played, winsOnly))
        return report.errorString();
    return report.text();
}

void tst_CheckRun::progressCountsDrawnLines()
{
    QList<int> heard;
    ReportFile report(m_dir.path());
    QVERIFY(CheckRun::Report(report, lotto(),
                             {QStringLiteral("1-2-3-4-5-6"), QStringLiteral("7-8-9-10-11-12")},
                             {QStringLiteral("1-2-3-4-5-6")}, false, [&](int k) { heard.append(k); }));
    QCOMPARE(heard, QList<int>({1, 2}));
}

// A drawing whose wins run to many slices of the report keeps one header and every win in
// the order of the played lines; the next drawing starts its own block.
void tst_CheckRun::aDrawingAgainstManyLinesGoesOutWhole()
{
    QStringList played;
    QString expected = QStringLiteral("Game: 01-02-03-04-05-06\n");
    for (int m = 1; m <= 3000; ++m) {
        played << QStringLiteral("01-02-03-%1-%2-%3").arg(10 + m % 30).arg(40 + m % 5).arg(m + 100);
        expected += QStringLiteral(". . . %1 (line %2) matched 3 numbers.\n").arg(played.last()).arg(m);
    }
    expected += QStringLiteral("Game: 07-08-09-20-21-22\n. . . No wins.\n");
    QCOMPARE(reportOf(lotto(), {QStringLiteral("01-02-03-04-05-06"), QStringLiteral("07-08-09-20-21-22")},
                      played, false),
             expected);
}

// The check stops at the file's bound and says so; the run does not claim a report.
void tst_CheckRun::aReportTheDiskCannotTakeStops()
{
    ReportFile report(m_dir.path(), QStorageInfo(m_dir.path()).bytesAvailable() + (qint64(1) << 40), 1024);
    QStringList played(500, QStringLiteral("01-02-03-04-05-06"));
    QVERIFY(!CheckRun::Report(report, lotto(), QStringList(50, QStringLiteral("01-02-03-04-05-06")), played,
                              false));
    QVERIFY(report.errorString().startsWith(QStringLiteral("The report was stopped at ")));
}

QTEST_GUILESS_MAIN(tst_CheckRun)
#include "tst_checkrun.moc"
