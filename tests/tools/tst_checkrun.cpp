#include "core/ReportFile.h"
#include "tools/CheckLines.h"
#include "tools/CheckRun.h"

#include <QCryptographicHash>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

namespace {

CheckRules rulesOf(int type, int drawn, int played, int minimum, unsigned betKinds = 0)
{
    CheckRules rules;
    rules.lotteryType = type;
    rules.numbersDrawn = drawn;
    rules.numbersPlayed = played;
    rules.minimum = minimum;
    rules.betKinds = betKinds;
    return rules;
}

CheckRules pick3()
{
    return rulesOf(3, 3, 3, 0, 1 + 2); // Straight and Box
}

CheckRules lotto()
{
    return rulesOf(0, 6, 6, 3);
}

// Lines as users give them, from a fixed linear congruential sequence: `numbers` numbers of
// 1 to `pool` (a digit game's digits when `pool` is 9) joined by dashes, blanks or commas; now
// and then a number written with leading zeros, a zero, a repeat, one beyond any pool, an
// overlong one, a number too few or a date behind the line.
QStringList oddLines(int count, int numbers, int pool, std::uint32_t seed)
{
    const auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % unsigned(below));
    };
    static const char *const kSeparators[] = {"-", "-", "-", " ", ", "};
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const int shown = numbers - (next(20) == 0 ? 1 : 0);
        QStringList parts;
        for (int n = 0; n < shown; ++n) {
            int value = (pool == 9 ? 0 : 1) + next(pool);
            QString text = QString::number(value);
            switch (next(40)) {
            case 0:
                text = QStringLiteral("0") + text;
                break;
            case 1:
                text = QStringLiteral("0");
                break;
            case 2:
                text = parts.isEmpty() ? text : parts.last();
                break;
            case 3:
                text = QString::number(120 + next(20));
                break;
            case 4:
                text = QStringLiteral("123456789012345678901234567890");
                break;
            default:
                if (pool > 9 && value < 10)
                    text = text.rightJustified(2, u'0');
            }
            parts << text;
        }
        QString line = parts.join(QLatin1StringView(kSeparators[next(5)]));
        if (next(3) == 0)
            line += QStringLiteral("  Saturday, July 25, 2015");
        lines << line;
    }
    return lines;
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
    void reportsStayByteForByte_data();
    void reportsStayByteForByte();
    void everyPairThatWinsIsReported_data();
    void everyPairThatWinsIsReported();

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
    QTest::newRow("a lottery type the checker does not know")
        << rulesOf(99, 3, 3, 0, 1 + 2) << QStringLiteral("3-0-7") << QStringLiteral("3-0-7") << false
        << QStringLiteral("Game: 3-0-7\n. . . No wins.\n");
    QTest::newRow("no win anywhere, wins only")
        << pick3() << drawn << QStringLiteral("4-5-6") << true << QStringLiteral("No wins.");
    QTest::newRow("lotto, two winning lines under one header")
        << lotto() << QStringLiteral("01-02-03-04-05-06  Saturday, July 25, 2015")
        << QStringLiteral("1 2 3 10 11 12\n20-21-22-23-24-25\n01 02 03 04 40 41") << false
        << QStringLiteral("Game: 01-02-03-04-05-06  Saturday, July 25, 2015\n"
                          ". . . 1-2-3-10-11-12 (line 1) matched 3 numbers.\n"
                          ". . . 01-02-03-04-40-41 (line 3) matched 4 numbers.\n");
    // A drawn line is written as it was given, whatever it holds; half of a surrogate pair is
    // no character.
    QTest::newRow("a drawn line beyond ASCII")
        << lotto() << QStringLiteral("01-02-03-04-05-06  Zürich ") + QChar(0xD800)
        << QStringLiteral("1 2 3 10 11 12") << false
        << QStringLiteral("Game: 01-02-03-04-05-06  Zürich \uFFFD\n"
                          ". . . 1-2-3-10-11-12 (line 1) matched 3 numbers.\n");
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
    for (int m = 1; m <= 12000; ++m) {
        played << QStringLiteral("01-02-03-%1-%2-%3").arg(10 + m % 30).arg(40 + m % 5).arg(m + 100);
        expected += QStringLiteral(". . . %1 (line %2) matched 3 numbers.\n").arg(played.last()).arg(m);
    }
    expected += QStringLiteral("Game: 07-08-09-20-21-22\n. . . No wins.\n");
    QCOMPARE(reportOf(lotto(), {QStringLiteral("01-02-03-04-05-06"), QStringLiteral("07-08-09-20-21-22")},
                      played, false),
             expected);
}

// A check on a disk without room stops and says so; the run does not claim a report.
void tst_CheckRun::aReportTheDiskCannotTakeStops()
{
    ReportFile report(m_dir.path(), QStorageInfo(m_dir.path()).bytesAvailable() + (qint64(1) << 40), 1024);
    QStringList played(500, QStringLiteral("01-02-03-04-05-06"));
    QVERIFY(!CheckRun::Report(report, lotto(), QStringList(50, QStringLiteral("01-02-03-04-05-06")), played,
                              false));
    QVERIFY(report.errorString().startsWith(QStringLiteral("The report was not started: ")));
}

// Reports of many odd lines of every kind of game, against the SHA-256 of what the checker
// wrote before it matched numbers as sets: how a check counts and writes must not change.
void tst_CheckRun::reportsStayByteForByte_data()
{
    QTest::addColumn<CheckRules>("rules");
    QTest::addColumn<int>("pool");
    QTest::addColumn<bool>("winsOnly");
    QTest::addColumn<QByteArray>("sha256");

    QTest::newRow("6 of 49, least 1")
        << rulesOf(0, 6, 6, 1) << 49 << false
        << QByteArray("594a28da102f1888c2003c473cca8b2c3ed4f4cb9fde87499ec919ed047d710f");
    QTest::newRow("6 of 49, least 3, wins only")
        << rulesOf(0, 6, 6, 3) << 49 << true
        << QByteArray("c0d18a1aac68372cfd5ff94fecf91e9e0ed208cde8d3f999b8e39732abe54a9f");
    QTest::newRow("6 of 49 played as 8, least 2")
        << rulesOf(0, 6, 8, 2) << 49 << false
        << QByteArray("21bd197b4bd5fc5fe67e7ae87c4ed227aaec76ffa3d775be75fbfce88c8d6d93");
    QTest::newRow("6 of 150, least 2")
        << rulesOf(0, 6, 6, 2) << 150 << false
        << QByteArray("4c11dde580b2bcfcabcd22d255995fb91f5c8a6ceab92793478a3aea4e9564ad");
    QTest::newRow("no minimum") << rulesOf(7, 5, 5, 0) << 39 << false
                                << QByteArray(
                                       "b25095d43f7890bf7a137e6c57f3424f9c215ffa1fb1977ce214a973afb9ed6d");
    QTest::newRow("keno 20, ten played")
        << rulesOf(6, 20, 10, 4) << 80 << false
        << QByteArray("43af9a0abc1075fec6c289fc8cf2e4df6f7d7dfae0f2a398f1409b6ddc0108b4");
    QTest::newRow("extra numbers") << rulesOf(14, 10, 6, 2) << 59 << false
                                   << QByteArray(
                                          "4cc2d8fddd431fef601443230a9b3e0f101604c2a1e897cb588ac82f29006eed");
    QTest::newRow("one bonus ball")
        << rulesOf(1, 7, 7, 2) << 49 << false
        << QByteArray("d26c7a893aea2b219c710e72668eb920e10e8da6d4be069468cfec41a2480186");
    QTest::newRow("two bonus balls")
        << rulesOf(2, 7, 7, 2) << 45 << false
        << QByteArray("e770afa4d39d627dd45b3c96e454b4d033a25ebe30e952739397786c131eee0b");
    QTest::newRow("two bonus balls of one pool")
        << rulesOf(5, 7, 7, 1) << 12 << false
        << QByteArray("6bdfefd5b08789b558b4d4a1aacdb90383b9dbbe7e7b2ace630c182ab640f3c5");
    QTest::newRow("pick 3, every kind")
        << rulesOf(3, 3, 3, 0, 1023) << 9 << false
        << QByteArray("dbfc65f58e03a1e476b466d73ea832fe1688d384d6630be3760843f2d1a8e9cc");
    QTest::newRow("pick 4, every kind")
        << rulesOf(4, 4, 4, 0, 1023) << 9 << false
        << QByteArray("3e7c7f3b9778d499d1b93bb97fdc65db7830bb4310364d36f47d496ce8c5d3f0");
    QTest::newRow("pick 5, box and pairs")
        << rulesOf(10, 5, 5, 0, 2 + 4 + 8 + 16) << 9 << true
        << QByteArray("545b8d3d5afac36d3576c25035e8ad8ef3f635dd02a0e294cfb14f30ced2c7b7");
}

void tst_CheckRun::reportsStayByteForByte()
{
    QFETCH(CheckRules, rules);
    QFETCH(int, pool);
    QFETCH(bool, winsOnly);
    QFETCH(QByteArray, sha256);
    const QStringList drawn = oddLines(120, rules.numbersDrawn, pool, 3);
    const QStringList played = oddLines(400, rules.numbersPlayed, pool, 5);
    const QString report = reportOf(rules, drawn, played, winsOnly);
    QVERIFY(report.size() > 1000);
    QCOMPARE(QCryptographicHash::hash(report.toUtf8(), QCryptographicHash::Sha256).toHex(), sha256);
}

// The check reads most pairs no further than their keys; whatever the lottery's shape, even
// one too short for its bonus balls, it reports every pair the matcher finds a win in.
void tst_CheckRun::everyPairThatWinsIsReported_data()
{
    QTest::addColumn<CheckRules>("rules");
    QTest::addColumn<int>("pool");

    QTest::newRow("6 of 49, least 2") << rulesOf(0, 6, 6, 2) << 49;
    // Past the 128 numbers of a key, the pairs are counted in a table of the drawn line's
    // numbers, and past the table's 999 one by one.
    QTest::newRow("6 of 150, least 2") << rulesOf(0, 6, 6, 2) << 150;
    QTest::newRow("numbers past 999, least 1") << rulesOf(0, 6, 6, 1) << 1100;
    QTest::newRow("keno of 200, ten played, least 2") << rulesOf(6, 20, 10, 2) << 200;
    QTest::newRow("two bonus balls of 150, least 3") << rulesOf(2, 7, 7, 3) << 150;
    QTest::newRow("bonus ball, least 3") << rulesOf(1, 6, 6, 3) << 20;
    QTest::newRow("bonus ball alone") << rulesOf(1, 1, 1, 1) << 3;
    QTest::newRow("bonus ball, no numbers") << rulesOf(1, 0, 2, 1) << 3;
    QTest::newRow("two bonus balls, least 4") << rulesOf(2, 7, 7, 4) << 12;
    QTest::newRow("two bonus balls, one drawn") << rulesOf(5, 1, 2, 1) << 3;
    QTest::newRow("two bonus balls alone") << rulesOf(2, 2, 2, 1) << 3;
}

void tst_CheckRun::everyPairThatWinsIsReported()
{
    QFETCH(CheckRules, rules);
    QFETCH(int, pool);
    const QStringList drawn = oddLines(30, std::max(rules.numbersDrawn, 1), pool, 7);
    const QStringList played = oddLines(200, std::max(rules.numbersPlayed, 1), pool, 11);
    QString expected;
    for (const QString &d : drawn) {
        QString wins;
        for (qsizetype m = 0; m < played.size(); ++m)
            wins += CheckMatchers::Check(rules, CheckLines::FixNumbersDrawn(d, rules.numbersDrawn),
                                         CheckLines::FixNumbersPlayed(played[m], rules.numbersPlayed),
                                         int(m + 1));
        expected += QStringLiteral("Game: ") + d + u'\n' +
                    (wins.isEmpty() ? QStringLiteral(". . . No wins.\n") : wins);
    }
    QVERIFY(expected.count(QStringLiteral(" matched ")) > 10);
    QCOMPARE(reportOf(rules, drawn, played, false), expected);
}

QTEST_GUILESS_MAIN(tst_CheckRun)
#include "tst_checkrun.moc"
