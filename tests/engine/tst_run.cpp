/*
 * Drives whole suggestion runs against a temporary lottery database and checks the suggestions,
 * the analysis text, the stored settings and the ways a run can end. The test class fills one
 * fixture database with generated histories at the start, and its tests share that database, so
 * rows and settings left by one test are there for the next. Most tests build run parameters, pass
 * them with a seed to a helper that runs the engine on the calling thread, and examine the
 * returned result. Wheel files are replaced by in-memory lines, and dialogs are caught by a
 * scripted prompter whose message list keeps growing. A process-wide flag tells whether a run
 * reached its end, so it has to be cleared before a run starts.
 */
#include "core/GlobalModule.h"
#include "engine/GenSuggestions.h"
#include "engine/NumberClasses.h"
#include "engine/NumberList.h"
#include "engine/SuggestionEngine.h"
#include "platform/Database.h"
#include "platform/Random.h"
#include "platform/Worker.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"

#include <QSignalSpy>
#include <QTest>

#include <random>

using namespace Engine;

namespace {

// Shape of one generated lottery. initTestCase fills it by position, so the order of the fields
// matters: a new field in the middle would shift the values of the rows there.
struct Game
{
    // Serves as the lottery's name, its drawings table and the seed of its history, so renaming a
    // game changes its drawings too.
    QString table;
    int type = 0;
    int drawn = 6; // fields per drawing
    int main = 6;  // main numbers among them
    int min = 1;
    // A maximum of 9 or less turns the game into a digit game in addGame: digits may repeat and
    // stay in drawn order.
    int max = 49;
    // The bonus range is not used while drawn equals main, because then no bonus ball is picked;
    // the 0 to 0 default relies on that.
    int bonusMin = 0;
    int bonusMax = 0;
    int played = 6; // NUMBERSPLAYED
};

// A history of `count` daily drawings from 2000-01-01, made by a fixed generator so every
// run of the test sees the same one; main numbers distinct, bonus balls distinct.
bool addGame(FixtureDatabase &fx, const Game &g, int count, QList<QVector<int>> *mainSets = nullptr)
{
    FixtureDatabase::Lottery l;
    l.name = g.table;
    l.table = g.table;
    l.lotteryType = g.type;
    l.numbersDrawn = g.drawn;
    l.minPool = g.min;
    l.maxPool = g.max;
    l.minBonus1 = g.bonusMin;
    l.maxBonus1 = g.bonusMax;
    if (!fx.addLottery(l))
        return false;
    Database &db = fx.db();
    // Played can differ from drawn: L080 draws 20 numbers but plays 10, and lotteryRuns expects
    // suggestions of 10.
    db.SQLExecute(QStringLiteral("update LOTTERIES set NUMBERSPLAYED = ? where LOTTERYTABLE = ?"),
                  {g.played, g.table});
    // Seeding from the table name gives two games of the same shape, such as L701 and L650,
    // histories of their own.
    std::mt19937 generator(qHash(g.table));
    // Draws again until n numbers are collected, skipping repeats when distinct is set. The range
    // must then hold at least n values, or the loop would not end. With n of 0 it returns an empty
    // list without touching the generator.
    const auto pick = [&](int low, int high, int n, bool distinct) {
        QVector<int> numbers;
        while (numbers.size() < n) {
            const int v = std::uniform_int_distribution<int>(low, high)(generator);
            if (!distinct || !numbers.contains(v))
                numbers.append(v);
        }
        return numbers;
    };
    const bool digits = g.max <= 9;
    // The statement names one column and one placeholder per drawn field. For three fields it ends
    // in N1, N2, N3) values (?, '2100', ?, ?, ?), which takes the date and three numbers.
    QString insert = QStringLiteral("insert into ") + Database::QuoteTable(g.table) +
                     QStringLiteral(" (DRAWDATE, DRAWTIME");
    for (int i = 1; i <= g.drawn; ++i)
        insert += QStringLiteral(", N%1").arg(i);
    insert +=
        QStringLiteral(") values (?, '2100'") + QStringLiteral(", ?").repeated(g.drawn) + QLatin1Char(')');
    for (int d = 0; d < count; ++d) {
        // Digit games pass false for distinct, so a drawing such as 4-4-0 can occur.
        QVector<int> numbers = pick(g.min, g.max, g.main, !digits);
        // Sorting comes before the copy into mainSets, so that lotteryRuns can compare its
        // ascending suggestions with the history directly. Digits are left alone because their
        // position counts.
        if (!digits)
            std::sort(numbers.begin(), numbers.end());
        if (mainSets)
            mainSets->append(numbers);
        // Bonus balls follow the main numbers in the same row: L752 stores its five main numbers
        // in N1 to N5 and its two bonus balls in N6 and N7. They differ from one another but may
        // equal a main number.
        numbers += pick(g.bonusMin, g.bonusMax, g.drawn - g.main, true);
        QVariantList values = {QDate(2000, 1, 1).addDays(d).toString(Qt::ISODate)};
        for (const int v : numbers)
            values << v;
        if (!db.SQLExecute(insert, values))
            return false;
    }
    // The engine reads through its own connection, which cannot see these rows until they are
    // committed.
    return db.Commit();
}

// Fills in what the tests here have in common and leaves the other settings at their defaults. The
// scope starts on the first generated drawing, so a run sees the whole history unless the test
// moves it.
RunParameters parametersFor(const FixtureDatabase &fx, const QString &table, int requested)
{
    RunParameters p;
    p.databasePath = fx.path();
    p.GameTable = table;
    p.ScopeStart = QDate(2000, 1, 1);
    p.NumberOfRequestedSuggestions = requested;
    p.RequestedSuggestions = QString::number(requested);
    // The index counts from zero: 5 requested suggestions give 4, which is the first field of the
    // settings text that parametersAreRecorded expects.
    p.NumberOfSuggestionsIndex = requested - 1;
    return p;
}

// What a test can still look at once runEngine has returned and the engine itself is gone.
struct Run
{
    RunResult result;
    // GEN_PROCESS as the run left it. It is true after failed and refused runs as well, so it says
    // that the run ended, not that it produced suggestions.
    bool done = false;
    QStringList data; // the engine's drawings after the run
};

// Runs the engine on the calling thread, without the GenSuggestions shell. The random source is
// seeded here, so equal parameters, seed and database contents can be compared between two calls.
Run runEngine(const RunParameters &p, quint64 seed, WheelSource wheels = ReadWheelFile)
{
    // The flag is global and stays true after an earlier run; without this reset, done would be
    // true even if this run never set it.
    GlobalModule::GEN_PROCESS = false;
    StopToken stop;
    Random random(seed);
    SuggestionEngine engine(p, stop, random, std::move(wheels));
    Run run;
    engine.Event_Run(run.result);
    run.done = GlobalModule::GEN_PROCESS;
    // Element 0 of the engine's list is not a drawing; the drawings start at 1. A history of 300
    // drawings therefore gives 300 entries here.
    run.data = engine.Data.mid(1);
    return run;
}

// Stands in for reading a wheel file: whatever name the engine asks for, it gets these lines,
// marked as found. The lambda holds its own copy of the lines because it is called after this
// function has returned.
WheelSource wheelOf(const QStringList &lines)
{
    return [lines](const QString &) {
        WheelFile wheel;
        wheel.found = true;
        wheel.lines = lines;
        return wheel;
    };
}

// Gives an empty string both when the query fails and when the table has no lottery row, so a
// comparison with a non-empty text fails in either case.
QString savedParameters(FixtureDatabase &fx, const QString &table)
{
    const auto row =
        fx.db().SQLSelect(QStringLiteral("select PARAMETERS from LOTTERIES where LOTTERYTABLE = ?"), {table});
    return row && !row->atEnd() ? row->Text(QStringLiteral("PARAMETERS")) : QString();
}

} // namespace

// Qt Test runs the slots in the order they are declared and keeps this one object throughout. The
// order matters: stopEndsTheRunAtOnce uses the description of a wheel that
// wheeledRunMapsEveryTicket stores, and several tests rewrite the settings of L649.
class tst_Run : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void lotteryRuns_data();
    void lotteryRuns();
    void digitGameRun();
    void historyOutsideThePoolsRuns();
    void parametersAreRecorded_data();
    void parametersAreRecorded();
    void wheeledRunMapsEveryTicket();
    void strategyFitsThePools_data();
    void strategyFitsThePools();
    void stopEndsTheRunAtOnce();
    void failedRunStillEnds();
    void refusedSettingsEndTheRun();
    void unanalysedTypeEndsEmpty();
    void virtualLotteryOrdersLaterDrawingsFirst();
    void threadShellDeliversTheResult();

private:
    std::unique_ptr<FixtureDatabase> m_fx;
    std::unique_ptr<ScopedPrompter> m_prompter;
    // The main numbers of the generated drawings by table, oldest first, as addGame made them.
    // Later changes to the database, such as those in historyOutsideThePoolsRuns, are not
    // reflected here.
    QHash<QString, QList<QVector<int>>> m_history;
};

void tst_Run::initTestCase()
{
    m_prompter = std::make_unique<ScopedPrompter>();
    m_fx = std::make_unique<FixtureDatabase>();
    QVERIFY(m_fx->isValid());
    // Values in field order: table, type, drawn, main, min, max, bonusMin, bonusMax, played. L752,
    // for example, draws 7 fields, 5 of them main numbers from 1 to 50 and 2 of them bonus balls
    // from 1 to 12. L650 and D004 repeat the shapes of L701 and D003 so that one test can spoil
    // their histories without touching the others.
    const QList<Game> games = {
        {QStringLiteral("L649"), 0, 6, 6, 1, 49, 0, 0, 6},
        {QStringLiteral("L701"), 1, 7, 6, 1, 49, 1, 26, 7},
        {QStringLiteral("L752"), 5, 7, 5, 1, 50, 1, 12, 7},
        {QStringLiteral("L080"), 6, 20, 20, 1, 80, 0, 0, 10},
        {QStringLiteral("D003"), 3, 3, 3, 0, 9, 0, 0, 3},
        {QStringLiteral("L002"), 2, 7, 5, 1, 50, 1, 10, 7},
        {QStringLiteral("L650"), 1, 7, 6, 1, 49, 1, 26, 7},
        {QStringLiteral("D004"), 3, 3, 3, 0, 9, 0, 0, 3},
    };
    for (const Game &g : games)
        QVERIFY(addGame(*m_fx, g, 300, &m_history[g.table]));
    // These are the numbers that the rows with rejection bit 13 must keep out of their
    // suggestions.
    QVERIFY(m_fx->db().SQLExecute(
        QStringLiteral("update LOTTERIES set REJ = '7,13' where LOTTERYTABLE = 'L649'")));
    QVERIFY(m_fx->db().Commit());
}

void tst_Run::cleanupTestCase()
{
    // The database goes first, while the prompter is still in place. Left to the destructor, the
    // members would go in reverse order of declaration, the prompter before the database.
    m_fx.reset();
    m_prompter.reset();
}

void tst_Run::lotteryRuns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count"); // main numbers a suggestion holds
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("bonusBalls"); // bonus numbers a suggestion carries
    QTest::addColumn<int>("bonusMax");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("sectors");
    QTest::addColumn<int>("analysis");
    // Bit positions in chkFilters. Bit 0 is in every row because lotteryRuns checks without a
    // condition that no suggestion repeats a prior drawing; a row without it could fail there by
    // chance.
    QTest::addColumn<QList<int>>("rejection");
    QTest::addColumn<QList<int>>("assertion");
    QTest::newRow("6/49, temperature, deep")
        << "L649" << 6 << 49 << 0 << 0 << 0 << 5 << 1 << QList<int>{0, 1, 12, 13} << QList<int>{2};
    QTest::newRow("6/49, distribution, small segments")
        << "L649" << 6 << 49 << 0 << 0 << 2 << 3 << 2 << QList<int>{0, 13} << QList<int>{};
    QTest::newRow("one bonus ball, parity")
        << "L701" << 6 << 49 << 1 << 26 << 1 << 5 << 0 << QList<int>{0, 1} << QList<int>{};
    QTest::newRow("two bonus balls, distribution")
        << "L752" << 5 << 50 << 2 << 12 << 2 << 4 << 3 << QList<int>{0} << QList<int>{3};
    QTest::newRow("keno 20/80 played 10")
        << "L080" << 10 << 80 << 0 << 0 << 0 << 7 << 0 << QList<int>{0} << QList<int>{};
}

void tst_Run::lotteryRuns()
{
    QFETCH(QString, table);
    QFETCH(int, count);
    QFETCH(int, max);
    QFETCH(int, bonusBalls);
    QFETCH(int, bonusMax);
    QFETCH(int, pattern);
    QFETCH(int, sectors);
    QFETCH(int, analysis);
    QFETCH(QList<int>, rejection);
    QFETCH(QList<int>, assertion);

    RunParameters p = parametersFor(*m_fx, table, 12);
    p.Engine = pattern;
    p.Sectors = sectors;
    p.AnalysisType = analysis;
    p.SliderDepth = 9;
    for (const int bit : rejection)
        p.chkFilters[bit] = true;
    for (const int bit : assertion)
        p.chkAssertion[bit] = true;
    const Run run = runEngine(p, 42);
    QVERIFY(run.done);
    QVERIFY(run.result.ANALYSIS_CONTENTS.contains(
        QStringLiteral("Analysis of prior draws calculates that the best strategy is by picking: ")));
    const QStringList &suggestions = run.result.SUGGESTION_LIST;
    // Fewer than the 12 requested are accepted, since the filters may leave less to choose from,
    // but an empty list is a failure.
    QVERIFY2(!suggestions.isEmpty() && suggestions.size() <= 12, qPrintable(run.result.ANALYSIS_CONTENTS));

    const QList<QVector<int>> &history = m_history.value(table);
    QSet<QString> seen;
    for (const QString &suggestion : suggestions) {
        // A suggestion is the main numbers, then a space and one labelled field for each bonus
        // ball. Uniqueness is judged on the main part alone, so two suggestions that differ just
        // in their bonus balls count as a repeat.
        const QString main = suggestion.section(QLatin1Char(' '), 0, 0);
        QVERIFY2(!seen.contains(main), qPrintable(suggestion));
        seen.insert(main);
        const QVector<int> numbers = ReadNumbers(main);
        QCOMPARE(numbers.size(), count);
        // Formatting the parsed numbers again must give the same text, which catches a missing
        // leading zero that parsing alone would accept.
        QCOMPARE(main, FormatNumbers(numbers, QStringLiteral("00")));
        for (int i = 0; i < numbers.size(); ++i) {
            QVERIFY(numbers.at(i) >= 1 && numbers.at(i) <= max);
            QVERIFY(i == 0 || numbers.at(i) > numbers.at(i - 1));
        }
        QVERIFY2(!history.contains(numbers), qPrintable(suggestion)); // prior drawn numbers is on
        if (rejection.contains(1))
            QVERIFY(CountAdjacents(numbers) < 2);
        // The history is kept oldest first, so last() is the most recent drawing, the one that bit
        // 12 compares with.
        if (rejection.contains(12))
            QCOMPARE(CountRepeats(numbers, history.last()), 0);
        if (rejection.contains(13))
            QVERIFY(!numbers.contains(7) && !numbers.contains(13));
        if (assertion.contains(2))
            QVERIFY(CountPrimes(numbers) > 0);
        if (assertion.contains(3))
            QVERIFY(Count3Factors(numbers) > 0);

        const QStringList bonus = suggestion.split(QLatin1Char(' ')).mid(1);
        QCOMPARE(bonus.size(), bonusBalls);
        QVector<int> balls;
        for (int b = 0; b < bonus.size(); ++b) {
            // A single bonus ball is labelled BB:, two are B1: and B2:. The size check below then
            // demands exactly two characters for the number, so B2: with its number is five
            // characters long.
            const QString label = bonusBalls == 1 ? QStringLiteral("BB:") : QStringLiteral("B%1:").arg(b + 1);
            QVERIFY2(bonus.at(b).startsWith(label), qPrintable(suggestion));
            const int ball = FieldValue(bonus.at(b).mid(label.size()));
            QVERIFY(ball >= 1 && ball <= bonusMax && !balls.contains(ball));
            QCOMPARE(bonus.at(b).size(), label.size() + 2);
            balls.append(ball);
        }
    }
    // A seeded run is pinned: the same seed gives the same run.
    QCOMPARE(runEngine(p, 42).result.SUGGESTION_LIST, suggestions);
}

void tst_Run::digitGameRun()
{
    for (const int pattern : {0, 1, 2}) {
        RunParameters p = parametersFor(*m_fx, QStringLiteral("D003"), 20);
        p.Engine = pattern;
        p.Sectors = 2;
        p.ThermalSize = 5;
        const Run run = runEngine(p, 7);
        QVERIFY(run.done);
        const QStringList &suggestions = run.result.SUGGESTION_LIST;
        QVERIFY(!suggestions.isEmpty() && suggestions.size() <= 20);
        // Compared as text, so 1-2-3 and 3-2-1 are different suggestions, as they should be when
        // the position counts.
        QCOMPARE(QSet<QString>(suggestions.begin(), suggestions.end()).size(), suggestions.size());
        for (const QString &s : suggestions) {
            const QStringList digits = s.split(QLatin1Char('-'));
            QCOMPARE(digits.size(), 3);
            // Digits are written without padding, unlike the two-character numbers of the other
            // games.
            for (const QString &d : digits)
                QVERIFY2(d.size() == 1 && d.at(0).isDigit(), qPrintable(s));
        }
        // A digit game is analysed position by position, so the text must hold one heading for
        // each of the three.
        for (int position = 1; position <= 3; ++position)
            QVERIFY(run.result.ANALYSIS_CONTENTS.contains(
                QStringLiteral("THE PICK NUMBER %1, USING").arg(position)));
    }
}

// Imports and restores store whole numbers outside the lottery's pools (a pool that changed
// since, the 0 of a number not drawn): every kind of run reads such a history and still
// suggests numbers of the pools only.
void tst_Run::historyOutsideThePoolsRuns()
{
    Database &db = m_fx->db();
    const QStringList outside = {QStringLiteral("0"),          QStringLiteral("-7"),
                                 QStringLiteral("50"),         QStringLiteral("5000"),
                                 QStringLiteral("2147483647"), QStringLiteral("-2147483648")};
    // Spreads the values over six days from 2000-03-01, which lie inside the 300 generated ones.
    // In L650 day i gets the value in main field i + 1 and again in the bonus field N7; in D004
    // the field cycles through N1 to N3. For D004 the 0 is an ordinary digit, while the other five
    // lie outside its pool.
    for (int i = 0; i < outside.size(); ++i) {
        const QString day = QDate(2000, 3, 1).addDays(i).toString(Qt::ISODate);
        QVERIFY(db.SQLExecute(QStringLiteral("update L650 set N%1 = %2, N7 = %2 where DRAWDATE = ?")
                                  .arg(i + 1)
                                  .arg(outside.at(i)),
                              {day}));
        QVERIFY(db.SQLExecute(
            QStringLiteral("update D004 set N%1 = %2 where DRAWDATE = ?").arg(i % 3 + 1).arg(outside.at(i)),
            {day}));
    }
    QVERIFY(db.Commit());
    for (const QString &table : {QStringLiteral("L650"), QStringLiteral("D004")}) {
        const bool digits = table == QLatin1String("D004");
        for (const int pattern : {0, 1, 2}) {
            for (const int analysis : {0, 1, 2, 3}) {
                RunParameters p = parametersFor(*m_fx, table, 8);
                p.Engine = pattern;
                p.Sectors = digits ? 2 : 4;
                p.AnalysisType = analysis;
                p.SliderDepth = 9;
                const Run run = runEngine(p, 7);
                QVERIFY(run.done);
                QVERIFY2(!run.result.SUGGESTION_LIST.isEmpty(), qPrintable(run.result.ANALYSIS_CONTENTS));
                for (const QString &suggestion : run.result.SUGGESTION_LIST) {
                    const QVector<int> numbers = ReadNumbers(suggestion.section(QLatin1Char(' '), 0, 0));
                    for (const int n : numbers)
                        QVERIFY2(digits ? n >= 0 && n <= 9 : n >= 1 && n <= 49, qPrintable(suggestion));
                }
            }
        }
    }
}

void tst_Run::parametersAreRecorded_data()
{
    QTest::addColumn<QList<int>>("rejection");
    QTest::addColumn<QList<int>>("limitation");
    QTest::addColumn<QList<int>>("assertion");
    // The whole settings text, compared exactly. Each group of check boxes becomes one number with
    // bit n set for box n: rejections 1 and 12 give 2 + 4096 = 4098, limiters 0 to 9 give 1023,
    // and assertions 0 to 6 give 127.
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults") << QList<int>{} << QList<int>{} << QList<int>{}
                              << "4,2000-01-01,0,5,0,0,4,0,10,0";
    QTest::newRow("adjacent 2+ and repeat")
        << QList<int>{1, 12} << QList<int>{} << QList<int>{} << "4,2000-01-01,0,5,0,4098,4,0,10,0";
    QTest::newRow("all limiters") << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{}
                                  << "4,2000-01-01,0,5,0,0,4,1023,10,0";
    QTest::newRow("all assertions") << QList<int>{} << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5, 6}
                                    << "4,2000-01-01,0,5,0,0,4,0,10,127";
}

void tst_Run::parametersAreRecorded()
{
    QFETCH(QList<int>, rejection);
    QFETCH(QList<int>, limitation);
    QFETCH(QList<int>, assertion);
    QFETCH(QString, expected);
    RunParameters p = parametersFor(*m_fx, QStringLiteral("L649"), 5);
    for (const int bit : rejection)
        p.chkFilters[bit] = true;
    for (const int bit : limitation)
        p.chkLimiters[bit] = true;
    for (const int bit : assertion)
        p.chkAssertion[bit] = true;
    QVERIFY(runEngine(p, 3).done);
    QCOMPARE(savedParameters(*m_fx, QStringLiteral("L649")), expected);
}

void tst_Run::wheeledRunMapsEveryTicket()
{
    // The engine is given this text as the requested suggestions, so it must equal the wheeldesc
    // stored below. The same text appears again in stopEndsTheRunAtOnce.
    const QString description =
        QStringLiteral("4 wheeled suggestions (3 numbers match if 6/8 numbers drawn)");
    QVERIFY(m_fx->db().SQLExecute(
        QStringLiteral("insert into WHEELS (wheelname, wheeldesc, numbersdrawn) values (?, ?, ?)"),
        {QStringLiteral("6-8-4-3-6.dat"), description, 6}));
    QVERIFY(m_fx->db().Commit());
    // The lines use the numbers 1 to 8, as many as the seed holds, and some are deliberately out
    // of order so that sorting a ticket would show up in the comparison.
    const QStringList lines = {QStringLiteral("1\t2\t3\t4\t5\t6"), QStringLiteral("8\t7\t6\t5\t4\t3"),
                               QStringLiteral("1\t3\t5\t7\t2\t8"), QStringLiteral("2\t4\t6\t8\t1\t3")};
    RunParameters p = parametersFor(*m_fx, QStringLiteral("L649"), 4);
    p.UsingWheels = true;
    p.RequestedSuggestions = description;
    const Run run = runEngine(p, 11, wheelOf(lines));
    QVERIFY(run.done);
    const QString analysis = run.result.ANALYSIS_CONTENTS;
    QVERIFY(analysis.contains(QStringLiteral("so the pools must be resized from 6 to 8.")));
    const qsizetype at = analysis.indexOf(QStringLiteral("Wheel seed: "));
    QVERIFY2(at >= 0, qPrintable(analysis));
    // The 12 skips the length of the label, including its trailing space. The seed is read from
    // the run's own report, so the expected tickets need no fixed numbers.
    const QVector<int> seed = ReadNumbers(analysis.mid(at + 12).section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(seed.size(), 8);
    // Every ticket, in file order, its numbers in the order of its line.
    QStringList expected;
    for (const QString &line : lines)
        expected << FormatNumbers(MapWheelTicket(line, seed, 6), QStringLiteral("00"));
    QCOMPARE(run.result.SUGGESTION_LIST, expected);
}

// Numbers 1 to 9, four drawn, distribution in five pools: 1-2, 3-4, 5-6, 7 and 8-9. The
// large-segment forecast of the two drawings 1-5-7-8 and then 1-2-5-8 takes two numbers
// from pool 4, which holds one; the run takes the best strategy these pools serve, or,
// with a wheel of more numbers than the pools hold, says what to change.
void tst_Run::strategyFitsThePools_data()
{
    QTest::addColumn<QString>("wheel"); // the wheel's file name, or none
    QTest::addColumn<QString>("refusal");
    QTest::newRow("suggestions") << QString() << QString();
    QTest::newRow("wheel of ten numbers")
        << QStringLiteral("4-10-3-3-4.dat")
        << QStringLiteral(
               "The best-voted strategy takes 5 numbers from Pool 4, which holds 1 number, and no "
               "strategy fits the 5 pools of this run: together they hold 9 numbers for the 10 the "
               "wheel spreads. SOLUTION: choose a wheel of at most 9 numbers.\n\n"
               "No suggestions were generated.");
}

void tst_Run::strategyFitsThePools()
{
    QFETCH(QString, wheel);
    QFETCH(QString, refusal);
    const QString table = QStringLiteral("L009");
    // This body runs once per data row on the same database, so the lottery and its two drawings
    // are added the first time and found the second.
    if (m_fx->db()
            .SQLSelect(QStringLiteral("select 1 from LOTTERIES where LOTTERYTABLE = ?"), {table})
            ->atEnd()) {
        FixtureDatabase::Lottery l;
        l.name = l.table = table;
        l.numbersDrawn = 4;
        l.maxPool = 9;
        QVERIFY(m_fx->addLottery(l));
        QVERIFY(m_fx->addDrawing(table, QStringLiteral("2000-01-01"), QStringLiteral("2100"), {1, 5, 7, 8}));
        QVERIFY(m_fx->addDrawing(table, QStringLiteral("2000-01-02"), QStringLiteral("2100"), {1, 2, 5, 8}));
    }
    RunParameters p = parametersFor(*m_fx, table, 3);
    p.Engine = 2;
    p.Sectors = 5;
    p.AnalysisType = LargeSegments;
    if (!wheel.isEmpty()) {
        const QString description = QStringLiteral("3 wheeled suggestions (3 numbers match if 4/10 drawn)");
        QVERIFY(m_fx->db().SQLExecute(
            QStringLiteral("insert into WHEELS (wheelname, wheeldesc, numbersdrawn) values (?, ?, ?)"),
            {wheel, description, 4}));
        QVERIFY(m_fx->db().Commit());
        p.UsingWheels = true;
        p.RequestedSuggestions = description;
    }
    // The prompter collects messages across tests, so it is the growth during this run that
    // counts, not the total.
    const int messages = int((*m_prompter)->messages().size());
    const Run run = runEngine(p, 9, wheelOf({QStringLiteral("1\t2\t3\t4")}));
    QVERIFY(run.done);
    QCOMPARE((*m_prompter)->messages().size(), messages); // no error dialog
    QCOMPARE(run.result.Refusal, refusal);
    const QString analysis = run.result.ANALYSIS_CONTENTS;
    if (!refusal.isEmpty()) {
        QVERIFY(run.result.SUGGESTION_LIST.isEmpty());
        QVERIFY(analysis.endsWith(refusal + QLatin1Char('\n')));
        return;
    }
    QVERIFY2(analysis.contains(
                 QStringLiteral("The best-voted strategy takes 2 numbers from Pool 4, which holds "
                                "1 number; the best strategy these pools can serve is used instead.")),
             qPrintable(analysis));
    // Nothing fits among the voted molecules: the history's first, 01 00 01 01 01, decides.
    QVERIFY(analysis.contains(QStringLiteral("   No numbers from Pool 2\n   1 number from Pool 3\n"
                                             "   1 number from Pool 4\n   1 number from Pool 5\n")));
    QCOMPARE(run.result.SUGGESTION_LIST.size(), 3);
    // The strategy 01 00 01 01 01 comes from the drawing 1-5-7-8: one number each from pools 1, 3,
    // 4 and 5. A sorted suggestion therefore starts with 1 or 2, goes on with 5 or 6, must have 7
    // as the single number of pool 4, and ends with 8 or 9.
    for (const QString &suggestion : run.result.SUGGESTION_LIST) {
        const QVector<int> n = ReadNumbers(suggestion);
        QVERIFY2(n.size() == 4 && n[0] <= 2 && (n[1] == 5 || n[1] == 6) && n[2] == 7 && n[3] >= 8,
                 qPrintable(suggestion));
    }
}

void tst_Run::stopEndsTheRunAtOnce()
{
    // The stop comes from inside the run, as the window's Stop would during generation.
    GlobalModule::GEN_PROCESS = false;
    StopToken stop;
    Random random(5);
    RunParameters p = parametersFor(*m_fx, QStringLiteral("L649"), 4);
    p.UsingWheels = true;
    p.RequestedSuggestions = QStringLiteral("4 wheeled suggestions (3 numbers match if 6/8 numbers drawn)");
    int ticketsAsked = 0;
    // The engine is built here rather than through runEngine because the callback needs the stop
    // token. It requests the stop while the engine is asking for the wheel, then hands over 50
    // tickets that a run ignoring the stop would go on to process.
    SuggestionEngine engine(p, stop, random, [&](const QString &) {
        ++ticketsAsked;
        stop.requestStop();
        WheelFile wheel;
        wheel.found = true;
        wheel.lines = QStringList(50, QStringLiteral("1\t2\t3\t4\t5\t6"));
        return wheel;
    });
    RunResult result;
    result.ANALYSIS_CONTENTS = QStringLiteral("untouched");
    QVERIFY_THROWS_EXCEPTION(StopSignal, engine.Event_Run(result));
    QCOMPARE(ticketsAsked, 1);
    // Like Data, the list has an element 0 that is not a suggestion, so a size of 1 means empty.
    QCOMPARE(engine.Suggestions.size(), 1); // not one ticket went through
    // A stopped run leaves the flag false and the caller's result as it was, whereas a failed run,
    // tested next, still sets the flag.
    QVERIFY(!GlobalModule::GEN_PROCESS);
    QCOMPARE(result.ANALYSIS_CONTENTS, QStringLiteral("untouched"));
}

void tst_Run::failedRunStillEnds()
{
    const int messages = int((*m_prompter)->messages().size());
    // No test adds a lottery with this table, so the run fails inside the engine. It must report
    // that in exactly one dialog and still count as ended.
    const Run run = runEngine(parametersFor(*m_fx, QStringLiteral("L404"), 5), 1);
    QVERIFY(run.done);
    QVERIFY(run.result.SUGGESTION_LIST.isEmpty());
    const QStringList shown = (*m_prompter)->messages().mid(messages);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QStringLiteral("module '066'")), qPrintable(shown.first()));
}

// When the database cannot store the run's settings the run ends there and says why, with
// the database's own words. The engine opens a connection of its own, which a test cannot
// give a page limit, so a trigger refuses the write as a full disk would.
void tst_Run::refusedSettingsEndTheRun()
{
    Database &db = m_fx->db();
    const QString before = savedParameters(*m_fx, QStringLiteral("L649"));
    QVERIFY(
        db.SQLExecute(QStringLiteral("create trigger NoRoom before update of PARAMETERS on LOTTERIES begin "
                                     "select raise(abort, 'database or disk is full'); end")));
    // Committed so that the engine's own connection sees the trigger.
    QVERIFY(db.Commit());
    const Run run = runEngine(parametersFor(*m_fx, QStringLiteral("L649"), 5), 1);
    // The trigger is removed before the run is examined. A failed check returns from the test at
    // once and would otherwise leave the trigger to break later runs.
    QVERIFY(db.SQLExecute(QStringLiteral("drop trigger NoRoom")));
    QVERIFY(db.Commit());
    QVERIFY(run.done);
    QVERIFY(run.result.SUGGESTION_LIST.isEmpty());
    QCOMPARE(run.result.Refusal,
             QStringLiteral("The settings of this run could not be stored: database or disk is "
                            "full\n\nNo suggestions were generated."));
    QCOMPARE(savedParameters(*m_fx, QStringLiteral("L649")), before);
}

void tst_Run::unanalysedTypeEndsEmpty()
{
    const Run run = runEngine(parametersFor(*m_fx, QStringLiteral("L002"), 5), 1);
    QVERIFY(run.done);
    // The 300 drawings were loaded, so the empty result comes from the lottery's type and not from
    // a missing history.
    QCOMPARE(run.data.size(), 300);
    QVERIFY(run.result.SUGGESTION_LIST.isEmpty());
    QVERIFY(run.result.ANALYSIS_CONTENTS.isEmpty());

    RunParameters late = parametersFor(*m_fx, QStringLiteral("L649"), 5);
    // The generated history ends in October 2000, so this scope holds no drawing at all; the run
    // must still end normally.
    late.ScopeStart = QDate(2030, 1, 1);
    const Run none = runEngine(late, 1);
    QVERIFY(none.done && none.data.isEmpty() && none.result.SUGGESTION_LIST.isEmpty());
}

void tst_Run::virtualLotteryOrdersLaterDrawingsFirst()
{
    FixtureDatabase::Lottery v;
    v.name = v.table = QStringLiteral("V001");
    v.tableType = QStringLiteral("V");
    v.numbersDrawn = 3;
    QVERIFY(m_fx->addLottery(v));
    for (const auto &[table, time] : {std::pair{QStringLiteral("M012"), QStringLiteral("1200")},
                                      std::pair{QStringLiteral("M019"), QStringLiteral("1900")}}) {
        FixtureDatabase::Lottery m;
        m.name = m.table = table;
        m.numbersDrawn = 3;
        m.drawTime = time;
        m.virtualMember = v.table;
        QVERIFY(m_fx->addLottery(m));
        // The first number of a drawing is the hour of its member lottery, 12 or 19, so the
        // expected data shows which member each line came from.
        const int first = time.left(2).toInt();
        QVERIFY(m_fx->addDrawing(table, QStringLiteral("2015-07-24"), time, {first, 30, 40}));
        QVERIFY(m_fx->addDrawing(table, QStringLiteral("2015-07-25"), time, {first, 31, 41}));
    }
    RunParameters p = parametersFor(*m_fx, v.table, 2);
    // Leaves out the drawings of 24 July. The two that remain share one date, so their order can
    // come from the draw time alone: 19:00 before 12:00.
    p.ScopeStart = QDate(2015, 7, 25);
    const Run run = runEngine(p, 1);
    QCOMPARE(run.data, (QStringList{QStringLiteral("19-31-41"), QStringLiteral("12-31-41")}));
}

void tst_Run::threadShellDeliversTheResult()
{
    GenSuggestions thread;
    // The spy is connected before the thread starts, so the signal cannot be missed. Its wait runs
    // an event loop, up to 20 seconds, in which a signal from another thread can be delivered.
    QSignalSpy finished(&thread, &GenSuggestions::finished);
    GlobalModule::GEN_PROCESS = false;
    QVERIFY(thread.Run(parametersFor(*m_fx, QStringLiteral("L649"), 6)));
    QVERIFY(finished.wait(20000));
    QVERIFY(GlobalModule::GEN_PROCESS);
    // No seed is passed here, so the test checks the number of suggestions and not the numbers in
    // them.
    QCOMPARE(thread.result().SUGGESTION_LIST.size(), 6);
    QVERIFY(!thread.isRunning());
}

// Needs an event loop but no window, hence the main function without a GUI. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_Run)
#include "tst_run.moc"
