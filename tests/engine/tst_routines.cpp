/*
 * Drives a SuggestionEngine through its public state instead of a full run: a test stores
 * drawings, lets CopyToWork turn them into the work list, sets filter bits or pools and then calls
 * one routine. Results come back as return values and also through shared places, namely
 * GlobalModule::LOG_MSG for refusals and ANALYSIS_CONTENTS, Refusal and the prompter for problems.
 * Filters are bit masks, so a row that names a bit switches on just that test. Wheel lookup and
 * the PARAMETERS text are checked beside the engine as free functions.
 */
#include "core/GlobalModule.h"
#include "engine/NumberList.h"
#include "engine/ParametersText.h"
#include "engine/SuggestionEngine.h"
#include "engine/Wheels.h"
#include "platform/Locations.h"
#include "platform/Random.h"
#include "platform/Worker.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QTest>

using namespace Engine;

// The engine's routines on state set up by hand: ranking, the filters, wheel tickets and
// the PARAMETERS text.
class tst_Routines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test. The expected messages are English and write
    // decimals with a point, as in 16.5.
    void initTestCase() { useEnglishLocale(); }
    void init();
    void cleanup();
    void workListAndParityAndDistribution();
    void temperatureSamplesOnlyEarlierDrawings();
    void rejection_data();
    void rejection();
    void limitationBand_data();
    void limitationBand();
    void assertions_data();
    void assertions();
    void calculationRanges();
    void wheelTickets_data();
    void wheelTickets();
    void wheelFilesUserCopyFirst();
    void wheelSeed();
    void generationTellsPoolsFromFilters();
    void wheeledTicketsKeepOrderButAreJudgedAscending();
    void parametersText();

private:
    // Usable only between init() and cleanup(), since outside them there is no engine to refer to.
    SuggestionEngine &engine() { return *m_engine; }
    // Drawings oldest first, as the retrieval stores them.
    void setDrawings(const QStringList &drawings);

    // The engine is constructed with both of these. Members are destroyed in reverse order, so
    // they must stay declared above m_engine to outlive it.
    StopToken m_stop;
    Random m_random{1};
    std::unique_ptr<SuggestionEngine> m_engine;
};

void tst_Routines::init()
{
    // Qt Test calls init() before each test and each data row. The settings are global, so the log
    // level is put back here, while a new engine drops pools, filters and drawings left by the row
    // before.
    GlobalModule::settings.Logging = 0;
    m_engine = std::make_unique<SuggestionEngine>(RunParameters(), m_stop, m_random);
}

void tst_Routines::cleanup()
{
    // Qt Test also calls cleanup() after a failed check, so neither the engine nor a raised log
    // level reaches the next row.
    m_engine.reset();
    GlobalModule::settings.Logging = 0;
}

void tst_Routines::setDrawings(const QStringList &drawings)
{
    // Index 0 holds a blank in both lists, so drawing n and its date sit at index n and
    // NumberOfDrawings leaves the blank out.
    engine().Data = QStringList{QString()} + drawings;
    engine().DataDate = QStringList{QString()};
    // The drawing's number, padded to two digits, becomes the day: drawing 2 is dated 2015-07-02,
    // which the ranking log below relies on. More than 31 drawings would give days that do not
    // exist.
    for (int i = 1; i <= drawings.size(); ++i)
        engine().DataDate << QStringLiteral("2015-07-%1").arg(i, 2, 10, QLatin1Char('0'));
    engine().NumberOfDrawings = int(drawings.size());
}

void tst_Routines::workListAndParityAndDistribution()
{
    setDrawings({QStringLiteral("07-32-03"), QStringLiteral("3-15-22-30-41-49")});
    // The second argument is the number of fields to keep. Each drawing is cut or filled to that
    // width, stripped of padding and sorted; LastDrawing comes from the newest one, here cut from
    // six numbers to three.
    engine().CopyToWork(1, 3);
    QCOMPARE(engine().Work.at(1), QStringLiteral("3-7-32"));
    QCOMPARE(engine().LastDrawing, QStringLiteral("3-15-22"));
    // At width 6 the three missing fields become zeros, which sorting moves to the front.
    engine().CopyToWork(1, 6);
    QCOMPARE(engine().Work.at(1), QStringLiteral("0-0-0-3-7-32")); // missing fields read 0

    const QString drawing = engine().Work.at(2);
    // Pattern 1 counts odd numbers, then even ones, each as two digits: 3, 15, 41 and 49 against
    // 22 and 30 give 0402. The last argument is the index of the drawing, from which the log line
    // below takes its date.
    QCOMPARE(engine().Rank(drawing, 1, 2, 1, 49, 2), QStringLiteral("0402"));
    // Pattern 2 counts by pool, so the pool bounds must be calculated before Rank is called. Three
    // pools over 1 to 49 hold 3 and 15, 22 and 30, 41 and 49, hence 020202.
    engine().CalcPoolPoints(1, 49, 3);
    QCOMPARE(engine().Rank(drawing, 2, 3, 1, 49, 2), QStringLiteral("020202"));
    engine().Pools.PoolMax[3] = 45; // 49 now lies in no pool and is not counted
    QCOMPARE(engine().Rank(drawing, 2, 3, 1, 49, 2), QStringLiteral("020201"));

    // At this level Rank also writes its result to LOG_MSG.
    GlobalModule::settings.Logging = 2;
    engine().Rank(drawing, 1, 2, 1, 49, 2);
    QCOMPARE(GlobalModule::LOG_MSG.get(), QStringLiteral("Ranking 3-15-22-30-41-49 of 2015-07-02 to 0402"));
}

void tst_Routines::temperatureSamplesOnlyEarlierDrawings()
{
    // Numbers 1 to 6 in two pools of three; the sample is the two drawings before the last.
    engine().MINPOOLNUMBER = 1;
    engine().MAXPOOLNUMBER = 6;
    setDrawings({QStringLiteral("1-2"), QStringLiteral("1-3"), QStringLiteral("1-3"), QStringLiteral("4-5")});
    engine().CopyToWork(1, 2);
    // For drawing 4 the sample is drawings 2 and 3. Drawing 1 would give the number 2 a count, and
    // drawing 4 itself would warm up 4 and 5; either would change the pools expected below.
    engine().ThermalSampleSize = 2;
    engine().CalcPoolPoints(1, 6, 2);
    // Counts in drawings 2 and 3: 1 twice, 3 twice, the rest never. 4 and 5, the ranked
    // drawing's own numbers, are among the coldest although it holds them.
    QCOMPARE(engine().Rank(engine().Work.at(4), 0, 2, 1, 6, 4), QStringLiteral("0200"));
    // The pools are filled from the coldest number up, equal counts in ascending order: 2, 4, 5,
    // 6, then 1 and 3. The second pool therefore starts with 6 and is not sorted by value.
    QCOMPARE(engine().PoolMember[1], QStringLiteral("2-4-5"));
    QCOMPARE(engine().PoolMember[2], QStringLiteral("6-1-3"));
}

void tst_Routines::rejection_data()
{
    // The position of the single bit to set in RejectionFilters; -1 stands for a mask of 0.
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("reason"); // empty: accepted
    QTest::newRow("no filter") << -1 << "01-02-03-04-05-06"
                               << "";
    // The drawing is stored as 3-12-25-31-40-44, so the match is made by value and not by text.
    QTest::newRow("prior drawn") << 0 << "03-12-25-31-40-44"
                                 << "prior drawn numbers";
    QTest::newRow("not drawn before") << 0 << "03-12-25-31-40-45"
                                      << "";
    // Bits 1, 2 and 3 refuse from an adjacent count of 2, 3 and 4 on. One pair counts 2, two pairs
    // count 3, and a run of three with a pair counts 4.
    QTest::newRow("adjacent 2+ refuses a pair") << 1 << "01-02-10-20-30-40"
                                                << "consecutive 2+";
    QTest::newRow("adjacent 3+ keeps a pair") << 2 << "01-02-10-20-30-40"
                                              << "";
    QTest::newRow("adjacent 3+ refuses two pairs") << 2 << "01-02-05-06-30-40"
                                                   << "consecutive 3+";
    QTest::newRow("adjacent 4+") << 3 << "01-02-03-10-11-40"
                                 << "consecutive 4+";
    // A skewed filter refuses a candidate only when all its numbers lie in the one set; in the
    // next row the single 12 among odd numbers is enough to pass.
    QTest::newRow("skewed even") << 7 << "02-04-06-08-10-12"
                                 << "skewed even";
    QTest::newRow("skewed odd keeps a mix") << 8 << "01-03-05-07-09-12"
                                            << "";
    QTest::newRow("skewed low") << 11 << "02-03-05"
                                << "skewed low";
    // rejection() leaves the hot set empty, and an empty set must refuse nothing.
    QTest::newRow("skewed hot with an empty set") << 4 << "02-03-05"
                                                  << "";
    QTest::newRow("repeat") << 12 << "05-17-22"
                            << "contains repeat number from prior draw";
    QTest::newRow("user list") << 13 << "07-20-30"
                               << "contains number from user defined rejection list";
    // The list 7,,13 has an empty middle field, which reads as 0 and so refuses a candidate that
    // holds a 0.
    QTest::newRow("user list, empty field is 0") << 13 << "0-20-30"
                                                 << "contains number from user defined rejection list";
    QTest::newRow("user list passes") << 13 << "08-20-30"
                                      << "";
}

void tst_Routines::rejection()
{
    QFETCH(int, bit);
    QFETCH(QString, candidate);
    QFETCH(QString, reason);
    setDrawings({QStringLiteral("3-12-25-31-40-44"), QStringLiteral("5-9-22-30-33-48")});
    // This makes the second drawing the LastDrawing. Its 5 and 22 are what the repeat row runs
    // into; the first drawing holds neither.
    engine().CopyToWork(1, 6);
    engine().FILTER_SETS.LOWSET = {1, 2, 3, 4, 5};
    engine().FILTER_SETS.EVENSET = {2, 4, 6, 8, 10, 12};
    engine().FILTER_SETS.ODDSET = {1, 3, 5, 7, 9, 11};
    engine().REJ = QStringLiteral("7,,13");
    engine().RejectionFilters = bit < 0 ? 0 : 1 << bit;
    // LOG_MSG is shared and an accepted candidate writes nothing, so an old text would fail the
    // check for an empty one. Refusals are logged even though init() has set the level to 0.
    GlobalModule::LOG_MSG = QString();
    QCOMPARE(engine().CheckRejectionFilter(candidate), reason.isEmpty());
    QCOMPARE(GlobalModule::LOG_MSG.get(), reason.isEmpty() ? QString()
                                                           : QStringLiteral("'") + candidate +
                                                                 QStringLiteral("' fails '") + reason +
                                                                 QStringLiteral("' rejection filter."));
    // Several refusing tests: the lowest bit speaks.
    engine().RejectionFilters = (1 << 13) | (1 << 1);
    // The pair 7-8 breaks bit 1 and the 7 is on the user list of bit 13, so both tests would
    // refuse.
    engine().CheckRejectionFilter(QStringLiteral("07-08-20"));
    QVERIFY(GlobalModule::LOG_MSG.get().contains(QStringLiteral("consecutive 2+")));
}

void tst_Routines::limitationBand_data()
{
    QTest::addColumn<int>("deviation");
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("passes");
    // The band is the average plus and minus the chosen number of deviations: 25 ± 2 × 4 is 17 to
    // 33, both edges included. 10-24 has the mean 17, 30-36 the mean 33 and 10-23 the mean 16.5.
    QTest::newRow("on the lower edge") << 2 << "10-24" << true;
    QTest::newRow("on the upper edge") << 2 << "30-36" << true;
    QTest::newRow("below") << 2 << "10-23" << false;
    QTest::newRow("no width: the average only") << 0 << "20-30" << true;
    QTest::newRow("no width, off the average") << 0 << "20-31" << false;
}

void tst_Routines::limitationBand()
{
    QFETCH(int, deviation);
    QFETCH(QString, set);
    QFETCH(bool, passes);
    engine().FILTER_VAR.ArithMeanAvg = 25;
    engine().FILTER_VAR.ArithMeanDev = 4;
    engine().FILTER_VAR.MedianDev = -1; // a band no set fits: never reached past a failure
    engine().LimitationDeviation = deviation;
    engine().LimitationFilters = 0;
    // With no bit set a set passes whatever its values, including those that the band refuses
    // further down.
    QVERIFY(engine().CheckLimitationFilter(set));
    engine().LimitationFilters = 1 | (1 << 3) | (1 << 10);
    // The message spells out the value and the band; the precision pattern gives at least one
    // decimal and at most three, hence 17.0.
    GlobalModule::settings.Logging = 2;
    GlobalModule::settings.Precision = QStringLiteral("#.0##");
    GlobalModule::LOG_MSG = QString();
    // Bit 3 stays in only for the rows that fail at the mean. A passing row would go on to that
    // impossible band, so it runs without it.
    if (passes) {
        engine().LimitationFilters = 1 | (1 << 10);
        QVERIFY(engine().CheckLimitationFilter(set));
        return;
    }
    QVERIFY(!engine().CheckLimitationFilter(set));
    // The row with no width fails as well, but its text would differ, so only the row with two
    // deviations is compared.
    if (deviation == 2)
        QCOMPARE(GlobalModule::LOG_MSG.get(),
                 QStringLiteral("'10-23' fails 'arithmetic mean' limitation filter "
                                "(16.5 outside of 17.0 to 33.0)."));
}

void tst_Routines::assertions_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("reason");
    // An assertion states what a candidate must have, the reverse of a rejection. One pair counts
    // 2 and passes, while a run of three and two pairs both count 3 and fail.
    QTest::newRow("adjacent 2 keeps one pair") << 0 << "01-02-10-20-30-40"
                                               << "";
    QTest::newRow("adjacent 2, a run of three") << 0 << "01-02-03-20-30-40"
                                                << "adjacent 2";
    QTest::newRow("adjacent 2, two pairs") << 0 << "01-02-05-06-30-40"
                                           << "adjacent 2";
    // Exactly one number must come from the last drawing, 5-9-22: 05-10-20 has one, 06-10-20 none
    // and 05-09-20 two.
    QTest::newRow("repeat 1") << 1 << "05-10-20"
                              << "";
    QTest::newRow("repeat 1, none") << 1 << "06-10-20"
                                    << "repeat 1";
    QTest::newRow("repeat 1, two") << 1 << "05-09-20"
                                   << "repeat 1";
    // From here on a candidate fails for holding no number of the class at all; in the last row 99
    // alone satisfies the ulam test.
    QTest::newRow("prime") << 2 << "04-06-08"
                           << "prime 1";
    QTest::newRow("factor of 3") << 3 << "04-05-08"
                                 << "factor of 3";
    QTest::newRow("triangular") << 4 << "02-04-05"
                                << "triangular 1+";
    QTest::newRow("ulam") << 5 << "05-07-09"
                          << "ulam 1+";
    QTest::newRow("ulam holds") << 5 << "05-07-99"
                                << "";
}

void tst_Routines::assertions()
{
    QFETCH(int, bit);
    QFETCH(QString, candidate);
    QFETCH(QString, reason);
    setDrawings({QStringLiteral("5-9-22")});
    engine().CopyToWork(1, 3);
    engine().AssertionFilters = 1 << bit;
    GlobalModule::LOG_MSG = QString();
    QCOMPARE(engine().CheckAssertionFilter(candidate), reason.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(GlobalModule::LOG_MSG.get(), QStringLiteral("'") + candidate + QStringLiteral("' fails '") +
                                                  reason + QStringLiteral("' assertion filter."));
}

void tst_Routines::calculationRanges()
{
    // Sum (bit 10) between 20 and 50, stored the wrong way round; median (bit 3) switched on
    // with equal bounds, so never tested.
    QStringList fields(23, QStringLiteral("0"));
    // Field 0 is the mask of statistics in use. Fields 1 to 11 hold one bound for each of bits 0
    // to 10 and fields 12 to 22 the other, which makes 23 in all.
    fields[0] = QString::number((1 << 10) | (1 << 3));
    fields[1 + 10] = QStringLiteral("50");
    fields[12 + 10] = QStringLiteral("20");
    fields[1 + 3] = fields[12 + 3] = QStringLiteral("7");
    engine().ASSERTCALC = fields.join(QLatin1Char(','));
    engine().PopulateASSERTCALC();
    QVERIFY(engine().F4USE[10] && engine().F4USE[3] && !engine().F4USE[0]);
    // 5 + 15 and 20 + 30 lie on the two edges, 20 and 50, and pass; 51 is the first sum outside.
    // The median of 5 and 15 is 10, not 7, yet its equal bounds do not refuse it.
    QCOMPARE(engine().CountAssertionCalc(QStringLiteral("05-15")), QStringLiteral("OK"));
    QCOMPARE(engine().CountAssertionCalc(QStringLiteral("20-30")), QStringLiteral("OK"));
    QCOMPARE(engine().CountAssertionCalc(QStringLiteral("20-31")), QStringLiteral("Sum: 51.0"));

    // Bit 6 runs the calculation ranges as part of the assertion filter and puts their answer into
    // its message; the numbers add up to 140.
    engine().AssertionFilters = 1 << 6;
    GlobalModule::LOG_MSG = QString();
    QVERIFY(!engine().CheckAssertionFilter(QStringLiteral("05-11-19-23-38-44")));
    QCOMPARE(GlobalModule::LOG_MSG.get(),
             QStringLiteral("'05-11-19-23-38-44' fails 'calculation filter (Sum: 140.0)' assertion filter."));

    // Only the mask and one bound are given. Missing fields read as 0, so the arithmetic mean must
    // lie between 0 and 2.
    engine().ASSERTCALC = QStringLiteral("1,2");
    engine().PopulateASSERTCALC();
    QCOMPARE(engine().CountAssertionCalc(QStringLiteral("01-02-03")), QStringLiteral("OK")); // bounds 2 and 0
    QCOMPARE(engine().CountAssertionCalc(QStringLiteral("01-02-04")),
             QStringLiteral("Arithmetic Mean: 2.333"));
    // QString::toInt would give 0 for a number this large and switch bit 0 off, so the mask has to
    // be read wider and then cut to its low bits.
    engine().ASSERTCALC = QStringLiteral("4294967297,2"); // 2^32 + 1: only bit 0
    engine().PopulateASSERTCALC();
    QVERIFY(engine().F4USE[0] && !engine().F4USE[1]);
    // An empty text switches the ranges off again. Bit 6 is still set, and 01-02-04, refused
    // above, now passes.
    engine().ASSERTCALC.clear();
    engine().PopulateASSERTCALC();
    QVERIFY(engine().CheckAssertionFilter(QStringLiteral("01-02-04")));
}

void tst_Routines::wheelTickets_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("ticket");
    // A line lists positions in the seed, counted from 1: position 1 is 3, position 2 is 8,
    // position 6 is 30 and position 8 is 44.
    QTest::newRow("in order") << "1\t2\t3\t4\t5\t6" << 6 << "03-08-11-17-25-30";
    QTest::newRow("line order kept") << "6\t2\t1" << 3 << "30-08-03";
    // The seed has 8 numbers, so position 9 has no number and becomes 00 instead of reading past
    // the end.
    QTest::newRow("beyond the seed") << "9\t1" << 2 << "00-03";
    // Columns that the line does not supply are filled with 00 up to the width.
    QTest::newRow("short line") << "8" << 3 << "44-00-00";
    QTest::newRow("not a position") << "x\t0\t2" << 3 << "00-00-08";
}

void tst_Routines::wheelTickets()
{
    QFETCH(QString, line);
    QFETCH(int, width);
    QFETCH(QString, ticket);
    const QVector<int> seed = ReadNumbers(u"3-8-11-17-25-30-41-44");
    QCOMPARE(FormatNumbers(MapWheelTicket(line, seed, width), QStringLiteral("00")), ticket);
}

void tst_Routines::wheelFilesUserCopyFirst()
{
    TempEnvironment env;
    const QString name = QStringLiteral("6-10-20-3-6.dat");
    // Only the program's copy exists at first, so it is the one read. The path is asked for
    // without the .dat ending, the file with it.
    env.makeFile(QStringLiteral("App/Wheels/t3/k6/") + name, "1\t2\t3\t4\t5\t6\n");
    QCOMPARE(ProgramWheelPath(QStringLiteral("6-10-20-3-6")),
             env.appFolder() + QStringLiteral("/Wheels/t3/k6/") + name);
    QCOMPARE(ReadWheelFile(name).lines, QStringList{QStringLiteral("1\t2\t3\t4\t5\t6")});

    // The user's copy has two lines and starts differently, so the result shows which of the two
    // files was read.
    env.makeFile(QStringLiteral("Documents/") + Locations::dataFolderName() + QStringLiteral("/Wheels/") +
                     name,
                 "6\t5\t4\t3\t2\t1\n1\t2\t3\t4\t5\t7\n");
    const WheelFile user = ReadWheelFile(name);
    QVERIFY(user.found);
    QCOMPARE(user.lines.size(), 2);
    QCOMPARE(user.lines.first(), QStringLiteral("6\t5\t4\t3\t2\t1"));

    // Only a wheel's own form of name is looked for: nothing outside the wheel folders.
    env.makeFile(QStringLiteral("App/secret.dat"), "1\n");
    QVERIFY(!ReadWheelFile(QStringLiteral("../../secret.dat")).found);
    QVERIFY(ProgramWheelPath(QStringLiteral("6-10-20-3-6/../../x")).isEmpty());
    // This name has the right form, but no such file exists in either folder, so found is false.
    QVERIFY(!ReadWheelFile(QStringLiteral("6-10-21-3-6.dat")).found);
}

void tst_Routines::wheelSeed()
{
    ScopedPrompter prompter;
    engine().SearchSectors = 2;
    engine().PoolMember[1] = QStringLiteral("1-2-3");
    engine().PoolMember[2] = QStringLiteral("10-11-12-13-14");
    // The pattern is read in pairs of digits, one pair for each pool: 02 takes two numbers from
    // pool 1 and 03 three from pool 2. The seed comes back in ascending order.
    const QVector<int> seed = ReadNumbers(engine().PopulateWheelSeed(QStringLiteral("0203")));
    QCOMPARE(seed.size(), 5);
    QVERIFY(std::is_sorted(seed.begin(), seed.end()));
    QCOMPARE(std::count_if(seed.begin(), seed.end(), [](int n) { return n <= 3; }), 2);
    QCOMPARE(std::count_if(seed.begin(), seed.end(), [](int n) { return n >= 10; }), 3);
    QVERIFY(prompter->messages().isEmpty());

    // Pool 1 cannot give 5 numbers: the run says so and makes no seed, so no tickets of zeros.
    QCOMPARE(engine().PopulateWheelSeed(QStringLiteral("0503")), QString());
    QCOMPARE(prompter->messages().size(), 1);
    QVERIFY(prompter->messages().first().startsWith(
        QStringLiteral("The resized pools for this wheel are too large for the suggested number pool.")));
    QCOMPARE(prompter->beeps(), 1);
    QVERIFY(engine().ANALYSIS_CONTENTS.contains(QStringLiteral("SOLUTION: choose another wheel")));
}

// Two from "1-2-3" and two from "10-11-12-13" make 3 × 6 = 18 different suggestions: asked
// for 30, the run makes those 18 and names the pools as the limit. When filters refuse the
// tries, the pools are not blamed.
void tst_Routines::generationTellsPoolsFromFilters()
{
    ScopedPrompter prompter;
    engine().SearchSectors = 2;
    engine().PoolMember[1] = QStringLiteral("1-2-3");
    engine().PoolMember[2] = QStringLiteral("10-11-12-13");
    engine().FormatString = QStringLiteral("00");
    // Index 0 is a blank, as in Data, so the number of suggestions is the size less one.
    engine().Suggestions = QStringList{QString()};
    engine().GenerateSuggestions(QStringLiteral("0202"), 30);
    QCOMPARE(engine().Suggestions.size() - 1, 18);
    QCOMPARE(engine().PoolLimit, qint64(18));

    engine().Suggestions = QStringList{QString()};
    // PoolLimit still holds 18 from the first run. Clearing it lets the last check show that
    // refused tries do not set it.
    engine().PoolLimit = 0;
    engine().LimitationFilters = 1; // a band of width 0 around 0: every sum is outside
    engine().GenerateSuggestions(QStringLiteral("0202"), 30);
    QCOMPARE(engine().Suggestions.size() - 1, 0);
    QCOMPARE(engine().PoolLimit, qint64(0));
    QVERIFY(prompter->messages().isEmpty());

    // A molecule matrix too large to hold ends the analysis with its reason, never silently.
    QVERIFY(!engine().BuildCandidateArray(7, 60));
    QVERIFY2(engine().Refusal.contains(QStringLiteral("SOLUTION: choose fewer sectors.")),
             qPrintable(engine().Refusal));
    QVERIFY(engine().ANALYSIS_CONTENTS.contains(engine().Refusal));
}

void tst_Routines::wheeledTicketsKeepOrderButAreJudgedAscending()
{
    ScopedPrompter prompter;
    const QStringList lines = {QStringLiteral("6\t5\t4\t3\t2\t1"), QStringLiteral("7\t1\t2\t3\t4\t5"),
                               QStringLiteral("1\t2\t3\t4\t5\t6")};
    // The fourth argument replaces the lookup on disk, so no wheel file is needed. The lambda
    // refers to lines, which is declared first and therefore outlives the engine.
    SuggestionEngine wheeled(RunParameters(), m_stop, m_random, [&](const QString &name) {
        WheelFile wheel;
        wheel.found = name == QLatin1String("6-8-3-3-6.dat");
        wheel.lines = lines;
        wheel.programLocation = QStringLiteral("/wheels/t3/k6/6-8-3-3-6.dat");
        return wheel;
    });
    wheeled.Data = {QString(), QStringLiteral("3-8-11-17-25-30")};
    wheeled.NumberOfDrawings = 1;
    wheeled.CopyToWork(1, 6);
    wheeled.RejectionFilters = 1; // prior drawn numbers
    wheeled.FormatString = QStringLiteral("00");
    wheeled.W_Filename = QStringLiteral("6-8-3-3-6.dat");
    // The first and the last ticket are the drawn set, one of them backwards: both go.
    wheeled.GenerateWheeledSuggestions(QStringLiteral("3-8-11-17-25-30-41-44"));
    QCOMPARE(wheeled.Suggestions.mid(1), QStringList{QStringLiteral("41-03-08-11-17-25")});

    // The lookup reports this name as not found but still gives a program location, and the
    // message shows that path to the user.
    wheeled.W_Filename = QStringLiteral("6-8-9-3-6.dat");
    wheeled.GenerateWheeledSuggestions(QStringLiteral("3-8-11-17-25-30-41-44"));
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("Cannot find wheel \"6-8-9-3-6.dat\"!\n\n"
                                                              "/wheels/t3/k6/6-8-3-3-6.dat")});
}

void tst_Routines::parametersText()
{
    // The seventh argument is the number of the deviation button, while the text stores a bit:
    // button 3 becomes 4, button 1 becomes 1, and 0 stays 0.
    QCOMPARE(ComposeParametersText(0, QStringLiteral("2010-01-01"), 0, 5, 0, 0, 3, 0, 10, 0),
             QStringLiteral("0,2010-01-01,0,5,0,0,4,0,10,0"));
    QCOMPARE(ComposeParametersText(3, QStringLiteral("2011-02-03"), 2, 4, 1, 4098, 1, 1023, 7, 127),
             QStringLiteral("3,2011-02-03,2,4,1,4098,1,1023,7,127"));
    QCOMPARE(ComposeParametersText(0, QStringLiteral("2011-02-03"), 0, 5, 0, 0, 0, 0, 10, 0)
                 .section(QLatin1Char(','), 6, 6),
             QStringLiteral("0")); // no deviation button

    // With nine fields the assertion filters are absent, which is kept apart from a stored 0. The
    // mask 4098 is 4096 + 2, that is, bits 12 and 1.
    const auto nine = ReadParametersText(QStringLiteral("2,2012-05-09,1,2,3,4098,2,1023,8"));
    // QVERIFY leaves the test on failure, so an empty result is not dereferenced below.
    QVERIFY(nine);
    QCOMPARE(nine->scopeStart(), QDate(2012, 5, 9));
    QCOMPARE(nine->searchSectors, 2);
    QCOMPARE(nine->rejectionFilters, 4098);
    QCOMPARE(nine->deviationBits, 2);
    QCOMPARE(nine->thermalSize, 8);
    QVERIFY(!nine->assertionFilters);
    QCOMPARE(ReadParametersText(QStringLiteral("0,2010-01-01,0,5,0,0,4,0,10,127"))->assertionFilters, 127);
    // An empty text gives no result at all, unlike a short one.
    QVERIFY(!ReadParametersText(QString()));
    // A short text keeps the fields it has; the rest read as 0.
    const auto three = ReadParametersText(QStringLiteral("1,2013-07-08,2"));
    QVERIFY(three);
    QCOMPARE(three->suggestionsIndex, 1);
    QCOMPARE(three->scopeStart(), QDate(2013, 7, 8));
    QCOMPARE(three->searchPattern, 2);
    QCOMPARE(three->searchSectors, 0);
    QCOMPARE(three->rejectionFilters, 0);
    QCOMPARE(three->deviationBits, 0);
    QCOMPARE(three->thermalSize, 0);
    QVERIFY(!three->assertionFilters);
    // A single field is still a result; only its date is invalid, so a caller must check isValid()
    // before using it.
    QVERIFY(!ReadParametersText(QStringLiteral("3"))->scopeStart().isValid());
}

QTEST_GUILESS_MAIN(tst_Routines)
#include "tst_routines.moc"
