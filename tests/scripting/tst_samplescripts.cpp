#include "analysis/DrawingStatistics.h"
#include "analysis/FrequencyDistribution.h"
#include "analysis/VistrelSource.h"
#include "core/DataFolders.h"
#include "core/GlobalModule.h"
#include "core/StepReporter.h"
#include "engine/GenSuggestions.h"
#include "main/ui/MainWindowScriptBridge.h"
#include "main/ui/frmMain.h"
#include "platform/Locations.h"
#include "scripting/BatchFile.h"
#include "scripting/BatchRun.h"
#include "scripting/HeadlessHost.h"
#include "scripting/ScriptCanvas.h"
#include "scripting/ScriptGrid.h"
#include "scripting/ScriptMainWindow.h"
#include "scripting/engine/Engine.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <functional>
#include <span>

// Every sample script the program ships runs against a small lottery and ends without a
// compile error, a run-time error or an error report. The samples are found in the shipped
// "Scripts" folder, so a new sample is tested as soon as it is added.
namespace {

class QuietSteps final : public StepReporter
{
public:
    void step(const char *) override {}
    void status(const QString &) override {}
};

QString shipped(const QString &folder)
{
    return QDir(TempEnvironment::shippedFolder()).filePath(folder);
}

QStringList shippedNames(const QString &folder, const QString &pattern)
{
    return QDir(shipped(folder)).entryList({pattern}, QDir::Files, QDir::Name);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two lotteries: a lotto game with a history of a few months, and a digit game listed before
// it, so that samples have to find the lotto game by its type rather than by position.
bool addLotteries(FixtureDatabase &db)
{
    FixtureDatabase::Lottery lotto;
    lotto.name = QStringLiteral("Test Lotto");
    lotto.table = QStringLiteral("L001");
    FixtureDatabase::Lottery digits;
    digits.name = QStringLiteral("Daily Pick");
    digits.table = QStringLiteral("D001");
    digits.tableType = QStringLiteral("D");
    digits.lotteryType = 3;
    digits.numbersDrawn = 3;
    digits.minPool = 0;
    digits.maxPool = 9;
    if (!db.addLottery(lotto) || !db.addLottery(digits))
        return false;

    // Wednesdays and Saturdays from 4 January 2023; six different numbers of 1 to 49 each,
    // from a fixed sequence so every run sees the same history.
    quint32 seed = 20230104;
    QDate date(2023, 1, 4);
    for (int drawing = 0; drawing < 150; ++drawing) {
        QList<int> numbers;
        while (numbers.size() < 6) {
            seed = seed * 1664525u + 1013904223u;
            const int n = 1 + int((seed >> 8) % 49);
            if (!numbers.contains(n))
                numbers << n;
        }
        std::sort(numbers.begin(), numbers.end());
        if (!db.addDrawing(lotto.table, date.toString(Qt::ISODate), QStringLiteral("2100"), numbers) ||
            !db.addDrawing(digits.table, date.toString(Qt::ISODate), QStringLiteral("1300"),
                           {numbers[0] % 10, numbers[1] % 10, numbers[2] % 10}))
            return false;
        date = date.addDays(date.dayOfWeek() == Qt::Wednesday ? 3 : 4);
    }
    return true;
}

// A lotto game of six numbers from 1 to 49 with a bonus ball from 1 to 20 (type 1; its
// numbers played count the bonus ball, as the catalogue's do): 150 drawings.
bool addBonusLottery(FixtureDatabase &db)
{
    FixtureDatabase::Lottery lotto;
    lotto.name = QStringLiteral("Bonus Lotto");
    lotto.table = QStringLiteral("L001");
    lotto.lotteryType = 1;
    lotto.numbersDrawn = 7;
    lotto.numbersPlayed = 7;
    lotto.minBonus1 = 1;
    lotto.maxBonus1 = 20;
    if (!db.addLottery(lotto))
        return false;
    quint32 seed = 20240103;
    const auto next = [&seed](int top) {
        seed = seed * 1664525u + 1013904223u;
        return 1 + int((seed >> 8) % quint32(top));
    };
    QDate date(2024, 1, 3);
    for (int drawing = 0; drawing < 150; ++drawing) {
        QList<int> numbers;
        while (numbers.size() < 6) {
            const int n = next(49);
            if (!numbers.contains(n))
                numbers << n;
        }
        std::sort(numbers.begin(), numbers.end());
        numbers << next(20);
        if (!db.addDrawing(lotto.table, date.toString(Qt::ISODate), QStringLiteral("2100"), numbers))
            return false;
        date = date.addDays(date.dayOfWeek() == Qt::Wednesday ? 3 : 4);
    }
    return true;
}

// The six main numbers of each drawing of the bonus lottery, read as the program's own
// analysis reads them.
VistrelSource::Drawings mainNumbers(FixtureDatabase &db)
{
    VistrelSource::Drawings drawings;
    QString error;
    [&] { QVERIFY2(VistrelSource::ReadDrawings(db.db(), QStringLiteral("L001"), 1, 6, QStringLiteral("2000-01-01"),
                                                QStringLiteral("2100-01-01"), drawings, error),
                   qPrintable(error)); }();
    return drawings;
}

// A user's world as the samples meet it: the folders made and the samples copied in as at
// start-up (from the program's own folder), the two lotteries, and the real main window.
struct World
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase db;
    scripting::HeadlessHost host;

    bool make(bool (*lotteries)(FixtureDatabase &) = addLotteries)
    {
        if (!db.isValid() || !lotteries(db))
            return false;
        Locations::setTestRoots(env.documents(), env.desktop(), TempEnvironment::shippedFolder());
        QuietSteps steps;
        DataFolders::Make(steps);
        frmMain::instance()->PopulatePopUp();
        host.mainWindowBridge = &MainWindowScriptBridge::instance();
        return true;
    }
    QString userFile(const QString &folder, const QString &name) const
    {
        return QDir(Locations::dataFolder()).filePath(folder + QLatin1Char('/') + name);
    }
};

// Runs a sample as the laboratory does and checks that it ends well: compiled, run to its
// end, no error report, and something printed. A run the sample started on the main window
// ends before the test goes on.
ScriptRun runSample(World &world, const QString &source)
{
    // A step budget far above what any sample needs: one caught in a loop fails, not hangs.
    ScriptRun outcome = RunScript(world.host, source, 50'000'000);
    [&] {
        QVERIFY2(outcome.compileNumber == 0,
                 qPrintable(QStringLiteral("line %1: %2")
                                .arg(outcome.compileLine)
                                .arg(script::compileErrorText(outcome.compileNumber))));
        QVERIFY2(
            outcome.runtimeNumber == 0,
            qPrintable(QStringLiteral("line %1: %2").arg(outcome.runtimeLine).arg(outcome.runtimeMessage)));
        QCOMPARE(outcome.state, script::Engine::Completed);
        frmMain *window = frmMain::instance();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isRunBusy(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->tGenSug->isRunning(), 60000);
        const QStringList reports = world.prompter->messages().filter(QStringLiteral("has been trapped"));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
        QVERIFY2(!outcome.printed.isEmpty(), "a sample says what it did");
    }();
    return outcome;
}

// What a sample finds before it runs: the answers to its dialogs, or what it reads on the main
// window. Samples not listed find nothing: every dialog is cancelled, which they must take in
// their stride.
using Setting = std::function<void(World &)>;

} // namespace

// What a sample computed, checked against the program's own analysis of the same drawings.
using Agreement = std::function<void(World &, const ScriptRun &)>;

Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(Agreement)

class TestSampleScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        GlobalModule::Suggestions = 5;
        GlobalModule::settings.Logging = 0;
        GlobalModule::settings.AutoSave = false;
    }

    void shippedSamplesAreThere()
    {
        QVERIFY2(shippedNames(QStringLiteral("Scripts"), QStringLiteral("*.bas")).size() >= 12,
                 "at least a dozen sample scripts ship");
        QVERIFY(!shippedNames(QStringLiteral("Batch Files"), QStringLiteral("*.bat")).isEmpty());
    }

    // Every sample runs well, on a plain lotto game and on one with a bonus ball; each starts
    // with a comment block that says what it shows.
    void samplesRun_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<QString>("expected"); // a line the output holds, or empty
        QTest::addColumn<bool>("bonusBall");
        const QHash<QString, Setting> settings = {
            {QStringLiteral("Ask The User.bas"),
             [](World &world) {
                 world.prompter->queueChoice(0); // the lotto lottery, first in the chooser
                 world.prompter->queueChoice(1); // the most drawn numbers
                 world.prompter->queueText(QStringLiteral("5"));
                 world.prompter->queueAnswer(Answer::Action); // Yes: onto the clipboard too
                 world.prompter->queueAnswer(Answer::Action); // the closing dialog's OK
             }},
            {QStringLiteral("Check Suggestions.bas"),
             [](World &world) {
                 world.host.mainWindow()->setSuggestions(
                     {QStringLiteral("09-18-19-26-32-45"), QStringLiteral("01-02-03-04-05-06")});
             }},
        };
        // A line of the output, for the samples whose report the fixture fixes.
        const QHash<QString, QString> lines = {
            {QStringLiteral("Number Frequency.bas"),
             QStringLiteral("Number frequency of Test Lotto over 150 drawings")},
            {QStringLiteral("Gaps And Overdue Numbers.bas"), QStringLiteral("5 numbers are overdue.")},
            {QStringLiteral("Hot And Cold Numbers.bas"), QStringLiteral("Cold: 23, 34, 40")},
            {QStringLiteral("Sums And Odd Even.bas"), QStringLiteral("3 odd, 3 even\t52\t**************")},
            {QStringLiteral("Lottery Overview.bas"),
             QStringLiteral("A table that does not exist: NO SUCH TABLE ('NoSuchTable')")},
            {QStringLiteral("Frequency Chart.bas"),
             QStringLiteral("The chart of L001 is on the Graphics tab (628 x 283 pixels).")},
            {QStringLiteral("Shapes And Fill.bas"),
             QStringLiteral("Inside the rectangle: 255,220,0, its border: 0,0,0")},
            {QStringLiteral("Generate Suggestions.bas"),
             QStringLiteral("Lottery: Test Lotto (150 drawings)")},
            {QStringLiteral("Check Suggestions.bas"),
             QStringLiteral("09-18-19-26-32-45\t6 of 6\t2023-01-04")},
            {QStringLiteral("Drawing Dates.bas"), QStringLiteral("  Saturday\t75")},
            {QStringLiteral("Pattern Search.bas"), QStringLiteral("5 drawings hold only numbers below 30:")},
            {QStringLiteral("Random Picks.bas"), QStringLiteral("Posted to Test Lotto:")},
            {QStringLiteral("Ask The User.bas"), QStringLiteral("Closed with button 0.")},
            {QStringLiteral("Text Tools.bas"), QStringLiteral("Number set:   04-07-09-17-23-41")},
        };
        for (const QString &name : shippedNames(QStringLiteral("Scripts"), QStringLiteral("*.bas"))) {
            QTest::newRow(qPrintable(name)) << name << settings.value(name) << lines.value(name) << false;
            QTest::newRow(qPrintable(name + QStringLiteral(" with a bonus ball")))
                << name << settings.value(name) << QString() << true;
        }
    }
    void samplesRun()
    {
        QFETCH(QString, name);
        QFETCH(Setting, setting);
        QFETCH(QString, expected);
        QFETCH(bool, bonusBall);
        World world;
        QVERIFY(world.make(bonusBall ? addBonusLottery : addLotteries));
        const QString path = world.userFile(QStringLiteral("Scripts"), name);
        const QByteArray source = contents(path);
        QVERIFY2(!source.isEmpty(), qPrintable(path));
        QVERIFY2(source.startsWith("// "), "a sample starts with a comment that says what it shows");
        if (setting)
            setting(world);
        const ScriptRun outcome = runSample(world, QString::fromUtf8(source));
        if (QTest::currentTestFailed())
            return;
        if (!expected.isEmpty())
            QVERIFY2(outcome.printed.contains(expected), qPrintable(outcome.output()));
    }

    // On a lottery with a bonus ball the samples compute what their titles say: the counts,
    // sums and odd/even splits of the main numbers agree with the program's own analysis of
    // them, the bonus ball kept apart, and picks carry a bonus ball from its own pool.
    void samplesAgreeWithTheProgramsAnalysis_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Agreement>("agreement");
        QTest::newRow("Number Frequency") << QStringLiteral("Number Frequency.bas") << Agreement([](World &world,
                                                                                             const ScriptRun &run) {
            const VistrelSource::Drawings drawings = mainNumbers(world.db);
            QList<int> counts(49, 0);
            FrequencyDistribution::Tally(drawings.numbers, 1, counts);
            QStringList expected;
            for (int n = 1; n <= 49; ++n)
                expected << QStringLiteral("%1\t%2").arg(n, 2, 10, QLatin1Char('0')).arg(counts.at(n - 1));
            QStringList shown;
            for (const QString &line : run.printed)
                if (line.count(u'\t') == 2 && line.at(0).isDigit())
                    shown << line.section(u'\t', 0, 1);
            shown.sort();
            QCOMPARE(shown, expected);
        });
        QTest::newRow("Sums And Odd Even") << QStringLiteral("Sums And Odd Even.bas") << Agreement([](World &world,
                                                                                              const ScriptRun &run) {
            const VistrelSource::Drawings drawings = mainNumbers(world.db);
            QList<int> odds(7, 0);
            for (qsizetype d = 0; d < drawings.size(); ++d)
                ++odds[ComputeDrawingStatistics(std::span(drawings.numbers).subspan(d * 6, 6)).odd];
            for (int odd = 1; odd < 6; ++odd) {
                const QString kind = QStringLiteral("%1 odd, %2 even\t%3").arg(odd).arg(6 - odd).arg(odds.at(odd));
                QVERIFY2(std::any_of(run.printed.cbegin(), run.printed.cend(),
                                     [&](const QString &line) { return line.startsWith(kind); }),
                         qPrintable(kind + QLatin1Char('\n') + run.output()));
            }
            QVERIFY(!run.output().contains(QStringLiteral(", 7 even")));
        });
        QTest::newRow("Drawing Grid") << QStringLiteral("Drawing Grid.bas") << Agreement([](World &world,
                                                                                  const ScriptRun &) {
            const VistrelSource::Drawings drawings = mainNumbers(world.db);
            const ScriptGrid &grid = world.host.grid();
            QCOMPARE(grid.rowCount(), 30);
            for (int row = 0; row < grid.rowCount(); ++row) {
                const qsizetype d = drawings.dates.indexOf(grid.cell(row, 0));
                QVERIFY(d >= 0);
                const std::span<const int> main = std::span(drawings.numbers).subspan(d * 6, 6);
                const DrawingStatistics statistics = ComputeDrawingStatistics(main);
                QCOMPARE(grid.cell(row, 2).trimmed(), QString::number(statistics.sum));
                QCOMPARE(grid.cell(row, 3), QStringLiteral("%1/%2").arg(statistics.odd).arg(6 - statistics.odd));
                const QString numbers = grid.cell(row, 1);
                QCOMPARE(numbers.section(u' ', 0, 0).split(u'-').size(), 6);
                QVERIFY2(numbers.section(u' ', 1).startsWith(QStringLiteral("BB:")), qPrintable(numbers));
            }
        });
        // Two neighbours of a drawing from the same ten, taken left to right as a search finds
        // them (a number is in one pair at most), and never the month and day of its date.
        QTest::newRow("Pattern Search") << QStringLiteral("Pattern Search.bas") << Agreement([](World &world,
                                                                                      const ScriptRun &run) {
            const VistrelSource::Drawings drawings = mainNumbers(world.db);
            int pairs = 0;
            for (qsizetype d = 0; d < drawings.size(); ++d) {
                const std::span<const int> main = std::span(drawings.numbers).subspan(d * 6, 6);
                for (std::size_t i = 0; i + 1 < main.size(); ++i)
                    if (main[i] / 10 == main[i + 1] / 10)
                        ++pairs, ++i;
            }
            const QString told = QStringLiteral("%1 neighbours from the same ten, the first: ").arg(pairs);
            QVERIFY2(std::any_of(run.printed.cbegin(), run.printed.cend(),
                                 [&](const QString &line) { return line.startsWith(told); }),
                     qPrintable(told + QLatin1Char('\n') + run.output()));
        });
        QTest::newRow("Random Picks") << QStringLiteral("Random Picks.bas") << Agreement([](World &world,
                                                                                  const ScriptRun &) {
            const QStringList rows = world.host.mainWindow()->suggestions();
            QCOMPARE(rows.size(), 5);
            for (const QString &row : rows) {
                const QStringList main = row.section(u' ', 0, 0).split(u'-');
                QCOMPARE(main.size(), 6);
                for (const QString &n : main)
                    QVERIFY(n.toInt() >= 1 && n.toInt() <= 49);
                const QString bonus = row.section(u' ', 1);
                QVERIFY2(bonus.startsWith(QStringLiteral("BB:")), qPrintable(row));
                QVERIFY(bonus.mid(3).toInt() >= 1 && bonus.mid(3).toInt() <= 20);
            }
        });
    }
    void samplesAgreeWithTheProgramsAnalysis()
    {
        QFETCH(QString, name);
        QFETCH(Agreement, agreement);
        World world;
        QVERIFY(world.make(addBonusLottery));
        const ScriptRun run =
            runSample(world, QString::fromUtf8(contents(world.userFile(QStringLiteral("Scripts"), name))));
        if (QTest::currentTestFailed())
            return;
        agreement(world, run);
    }

    // The start-up copies every sample script and batch file into the user's folders, leaves
    // a user's own version alone, and brings back a deleted sample.
    void startupCopiesTheSamples()
    {
        TempEnvironment env;
        Locations::setTestRoots(env.documents(), env.desktop(), TempEnvironment::shippedFolder());
        QuietSteps steps;
        DataFolders::Make(steps);
        const QDir data(Locations::dataFolder());
        for (const auto &[folder, pattern] :
             {std::pair{QStringLiteral("Scripts"), QStringLiteral("*.bas")},
              std::pair{QStringLiteral("Batch Files"), QStringLiteral("*.bat")}}) {
            const QStringList names = shippedNames(folder, pattern);
            QCOMPARE(QDir(data.filePath(folder)).entryList({pattern}, QDir::Files, QDir::Name), names);
            for (const QString &name : names)
                QCOMPARE(contents(data.filePath(folder + QLatin1Char('/') + name)),
                         contents(QDir(shipped(folder)).filePath(name)));
        }

        const QString edited = data.filePath(QStringLiteral("Scripts/Welcome.bas"));
        const QString deleted = data.filePath(QStringLiteral("Batch Files/Daily Analysis.bat"));
        QFile file(edited);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Print \"mine\"\n") > 0);
        file.close();
        QVERIFY(QFile::remove(deleted));
        DataFolders::Make(steps);
        QCOMPARE(contents(edited), QByteArray("Print \"mine\"\n"));
        QCOMPARE(
            contents(deleted),
            contents(
                QDir(shipped(QStringLiteral("Batch Files"))).filePath(QStringLiteral("Daily Analysis.bat"))));
    }

    // The sample batch file, as the start-up copies it, runs three samples that ship, one
    // after another with the shortest pause, and each of them runs well.
    void sampleBatchRunsThreeSamples()
    {
        World world;
        QVERIFY(world.make());
        QFile file(world.userFile(QStringLiteral("Batch Files"), QStringLiteral("Daily Analysis.bat")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<scriptfiles::BatchRow> rows;
        QVERIFY(scriptfiles::ReadBatchFile(file, rows));
        const QString scripts = QDir(Locations::dataFolder()).filePath(QStringLiteral("Scripts"));
        const QString batches = QDir(Locations::dataFolder()).filePath(QStringLiteral("Batch Files"));
        qint32 pointer = 0;
        QStringList ran;
        for (;;) {
            const scriptfiles::BatchStep step = scriptfiles::NextBatchStep(pointer, rows, scripts, batches);
            if (step.action == scriptfiles::BatchStep::Action::Finished)
                break;
            QCOMPARE(step.action, scriptfiles::BatchStep::Action::RunScript);
            QCOMPARE(step.delay, scriptfiles::ShortestBatchPause);
            const QString source = QString::fromUtf8(contents(step.path));
            runSample(world, source);
            if (QTest::currentTestFailed())
                return;
            ran << step.name;
        }
        QCOMPARE(ran, (QStringList{QStringLiteral("Number Frequency.bas"),
                                   QStringLiteral("Hot And Cold Numbers.bas"),
                                   QStringLiteral("Frequency Chart.bas")}));
    }
};

QTEST_MAIN(TestSampleScripts)
#include "tst_samplescripts.moc"
