/*
 * Feeds small hand-made drawing histories to the report functions and compares the texts and
 * numbers that come back. A test builds its history with history(), takes its passes either from
 * GapPasses() on a made-up lottery or from a GapPass written out by hand, and hands both to
 * TarrowindReports. The expected figures can be worked out on paper because drawing n falls on
 * January n, 2016. No database is involved, and the tests share nothing but the default locale set
 * up front.
 */
#include "analysis/DrawingHistory.h"
#include "analysis/GapPasses.h"
#include "analysis/TarrowindReports.h"
#include "core/Dates.h"

#include <QLocale>
#include <QTest>

// The Tarrowind reports: which columns each pool is looked for in, the full report's rows,
// the predictor's order and the single-number analysis text.
class tst_TarrowindReports : public QObject
{
    Q_OBJECT

private:
    // One drawing a day from 2016-01-01; each drawing's numbers as given.
    static DrawingHistory history(const QVector<QVector<int>> &drawings)
    {
        DrawingHistory h;
        // The first drawing sets the width for all. The others have to be just as long, since
        // values carries no row marks; an empty list leaves 0 columns.
        h.columns = drawings.isEmpty() ? 0 : int(drawings.first().size());
        for (int d = 0; d < drawings.size(); ++d) {
            h.dates << QDate(2016, 1, 1).addDays(d).toString(Qt::ISODate);
            // Rows lie end to end: column c of drawing d, both counted from 0, is at d * columns +
            // c. In {{1, 2, 3}, {3, 2, 1}} the second drawing starts at index 3.
            h.values += drawings.at(d);
        }
        return h;
    }
    static VistrelSource::Lottery lottery(int type, int numbersDrawn, int maxPool)
    {
        VistrelSource::Lottery l;
        l.name = QStringLiteral("Test");
        l.lotteryType = type;
        l.numbersDrawn = numbersDrawn;
        // A type 3 pool starts at 0, so a maxPool of 9 gives ten digits.
        l.minPool = type == 3 ? 0 : 1;
        l.maxPool = maxPool;
        l.minBonus1 = 1;
        l.maxBonus1 = 10;
        l.minBonus2 = 1;
        l.maxBonus2 = 12;
        l.drawingDays = 127;
        return l;
    }
    // Flattens the passes into one string, so that a single comparison covers their number, order,
    // pool limits and columns.
    static QString columns(const QVector<GapPass> &passes)
    {
        QStringList out;
        for (const GapPass &p : passes)
            out << QStringLiteral("%1:%2-%3:N%4-N%5")
                       .arg(p.rowType)
                       .arg(p.minNumber)
                       .arg(p.maxNumber)
                       .arg(p.firstColumn)
                       .arg(p.lastColumn);
        return out.join(QStringLiteral("; "));
    }

private Q_SLOTS:
    // Text formatted through the default locale must not vary with the machine's settings, or the
    // literal expectations below would fail elsewhere.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void passes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("numbersDrawn");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain 6 of 49") << 0 << 6 << "Number:1-49:N1-N6";
        QTest::newRow("one bonus ball") << 1 << 7 << "Number:1-49:N1-N6; Bonus number:1-10:N7-N7";
        // Both balls share one pass over N6 and N7 here, while type 2 below gets a pass for each
        // column.
        QTest::newRow("two balls from one bonus pool")
            << 5 << 7 << "Number:1-49:N1-N5; Bonus number:1-10:N6-N7";
        // The single-number choice and the full report look for each bonus pool in its own column.
        QTest::newRow("two bonus pools")
            << 2 << 7 << "Number:1-49:N1-N5; Bonus number:1-10:N6-N6; Bonus number 2:1-12:N7-N7";
        QTest::newRow("extra numbers count as main") << 14 << 10 << "Number:1-49:N1-N10";
        // Each position is a pass of its own. The range reads 0-49 because passes() hands every
        // type a maxPool of 49 and lottery() starts type 3 at 0.
        QTest::newRow("digit game by position")
            << 3 << 3 << "Ball 1...:0-49:N1-N1; Ball 2...:0-49:N2-N2; Ball 3...:0-49:N3-N3";
    }
    void passes()
    {
        QFETCH(int, type);
        QFETCH(int, numbersDrawn);
        QFETCH(QString, expected);
        QCOMPARE(columns(GapPasses(lottery(type, numbersDrawn, 49))), expected);
    }

    void fullReportOfADigitGame()
    {
        const VistrelSource::Lottery pick = lottery(3, 3, 9);
        const DrawingHistory h = history({{1, 2, 3}, {3, 2, 1}, {1, 0, 0}});
        const CellRows report = TarrowindReports::FullReport(h, GapPasses(pick), 127);
        const QList<QStringList> &rows = report.texts;
        // Three positions times ten digits. Digit n of position p is in row 10 * (p - 1) + n, so
        // row 12 is digit 2 of position 2.
        QCOMPARE(rows.size(), 30);
        // The first column holds 1, 3 and 1. Digit 0 still gets its row, with a count of 0 and an
        // empty date.
        QCOMPARE(rows.at(0).mid(0, 4), (QStringList{QStringLiteral("Ball 1..."), QStringLiteral("0"),
                                                    QStringLiteral("0"), QString()}));
        // Digit 1 in position 1: drawings 1 and 3.
        QCOMPARE(rows.at(1).mid(0, 6), (QStringList{QStringLiteral("Ball 1..."), QStringLiteral("1"),
                                                    QStringLiteral("2"), QStringLiteral("2016-01-03"),
                                                    QStringLiteral("2.000"), QStringLiteral("0.000")}));
        // The second column holds 2, 2 and 0, which makes two incidences of digit 2.
        QCOMPARE(rows.at(12).mid(0, 3),
                 (QStringList{QStringLiteral("Ball 2..."), QStringLiteral("2"), QStringLiteral("2")}));
        for (const QStringList &row : rows)
            QCOMPARE(row.size(), 9);
        // The number, the count and the interval figures hold their numbers; the texts none.
        QCOMPARE(report.numbers.at(1), (CellNumbers{std::nullopt, 1.0, 2.0, std::nullopt, 2.0, 0.0,
                                                    std::nullopt, std::nullopt, std::nullopt}));
    }

    void twoBonusPoolsAreCountedInTheirOwnColumn()
    {
        const VistrelSource::Lottery l = lottery(2, 4, 5); // N1, N2 main, N3 bonus 1, N4 bonus 2
        const DrawingHistory h = history({{1, 2, 3, 4}, {1, 2, 4, 3}});
        const QList<QStringList> rows = TarrowindReports::FullReport(h, GapPasses(l), 127).texts;
        QCOMPARE(rows.size(), 5 + 10 + 12);
        // Five main rows come first, then bonus 3 at offset 2. The 3 in N4 belongs to the other
        // pool; counted as well, it would make this 2.
        QCOMPARE(rows.at(5 + 2).mid(0, 3),
                 (QStringList{QStringLiteral("Bonus number"), QStringLiteral("3"), QStringLiteral("1")}));
        // The second bonus pool starts after 5 + 10 rows, and number 4 is at offset 3 in it.
        QCOMPARE(rows.at(15 + 3).mid(0, 3),
                 (QStringList{QStringLiteral("Bonus number 2"), QStringLiteral("4"), QStringLiteral("1")}));
        // The single-number analysis of "Bonus number 2: 4" counts the same drawing.
        QVERIFY(TarrowindReports::SingleAnalysis(h, GapPasses(l).at(2), 4, false, 127)
                    .contains(QStringLiteral("Number of Incidences: 1\n")));
    }

    void predictorOrder()
    {
        // Number 1 every drawing, 2 every other, 3 once, 4 never.
        const DrawingHistory h = history({{1, 2}, {1, 3}, {1, 2}, {1, 5}, {1, 2}});
        // The four figures are the pool, 1 to 5, and the columns, N1 to N2.
        const GapPass pass{QStringLiteral("Main numbers"), QStringLiteral("Number"), QString(), 1, 5, 1, 2};
        const auto rows = TarrowindReports::Predictor(h, pass, 127, 1);
        // Every number of the pool gets a row, drawn or not.
        QCOMPARE(rows.size(), 5);
        // 1: the 5th drawing plus its average gap of 1; 2: the 5th plus its gap of 2.
        QCOMPARE(rows.at(0),
                 (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2016-01-06")}));
        QCOMPARE(rows.at(1),
                 (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2016-01-07")}));
        // No date can be projected for 3, 4 and 5: they never come first, and keep number order.
        QCOMPARE(rows.at(2), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QString()}));
        // A projection needs at least one gap: 3 and 5 were drawn once each, and 4 never.
        QCOMPARE(rows.at(3), (QStringList{QStringLiteral("4"), QStringLiteral("4"), QString()}));
        QCOMPARE(rows.at(4), (QStringList{QStringLiteral("5"), QStringLiteral("5"), QString()}));
    }

    void singleAnalysisText()
    {
        // 7 in drawings 2, 5, 9, 10, 14, 20 and 21 of 21.
        QVector<QVector<int>> drawings(21, QVector<int>{1, 3});
        // Drawing numbers count from 1, the vector from 0. The filler drawings {1, 3} hold no 7.
        for (int d : {2, 5, 9, 10, 14, 20, 21})
            drawings[d - 1] = {1, 7};
        const DrawingHistory h = history(drawings);
        const GapPass pass{QStringLiteral("Main numbers"), QStringLiteral("Number"), QString(), 1, 9, 1, 2};
        const QString text = TarrowindReports::SingleAnalysis(h, pass, 7, true, 127);
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The first incidence has no predecessor, so its line ends after the blank without an
        // interval.
        QCOMPARE(lines.at(0), QStringLiteral("\"7\" found in drawing #2 on 2016-01-02 (\"1-7\") "));
        // From the second incidence on, the distance to the one before is added: 5 - 2 = 3.
        QCOMPARE(lines.at(1),
                 QStringLiteral("\"7\" found in drawing #5 on 2016-01-05 (\"1-7\") ; Interval: 3"));
        // Seven incidence lines fill indexes 0 to 6; an empty line parts them from the summary.
        QCOMPARE(lines.at(7), QString());
        QCOMPARE(lines.at(8), QStringLiteral("Number of Incidences: 7"));
        QCOMPARE(lines.at(9), QStringLiteral("Last incident: ") + GlobalModule::LongDate(QDate(2016, 1, 21)));
        // The intervals are 3, 4, 1, 4, 6 and 1, so 19 / 6 = 3.167.
        QCOMPARE(lines.at(10), QStringLiteral("Interval average: 3.167"));
        // The squares of the intervals add up to 79, and the root of 79 / 6 - (19 / 6)² is
        // 1.77169. The divisor is the number of intervals, 6, not one less.
        QCOMPARE(lines.at(11), QStringLiteral("Standard deviation: 1.77169"));
        QCOMPARE(lines.at(13),
                 QStringLiteral("Assuming normal (Gaussian) distribution, the number \"7\" has a:"));
        // 21 + 3.167 + 1, 2 and 3 times 1.772: 25.94, 27.71, 29.48.
        QCOMPARE(lines.at(14), QStringLiteral("\t68% chance of next appearing by drawing # 26 (") +
                                   GlobalModule::LongDate(QDate(2016, 1, 26)) + u')');
        QVERIFY(lines.at(15).startsWith(QStringLiteral("\t95% chance of next appearing by drawing # 28 (")));
        // The projected drawing is rounded to the nearest whole one, so 29.48 gives 29 and not 30.
        QVERIFY(
            lines.at(16).startsWith(QStringLiteral("\t99.7% chance of next appearing by drawing # 29 (")));

        // Without the verbose lines, and with six incidences only.
        drawings[20] = {1, 3};
        // Taking 7 out of drawing 21 leaves six incidences, one fewer than the case above that was
        // analyzed. Drawing 20 becomes the last incident.
        const QString six = TarrowindReports::SingleAnalysis(history(drawings), pass, 7, false, 127);
        QCOMPARE(six, QStringLiteral("\nNumber of Incidences: 6\nLast incident: ") +
                          GlobalModule::LongDate(QDate(2016, 1, 20)) +
                          QStringLiteral("\n\nNot enough incidences to analyze."));
        // With no incidence there is no "Last incident" line, and asking for verbose output adds
        // nothing.
        QCOMPARE(TarrowindReports::SingleAnalysis(history(drawings), pass, 9, true, 127),
                 QStringLiteral("\nNumber of Incidences: 0\n\nNot enough incidences to analyze."));
    }
};

QTEST_GUILESS_MAIN(tst_TarrowindReports)
#include "tst_tarrowindreports.moc"
