#include "core/Folders.h"
#include "platform/Locations.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "tools/RandomSetOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

#include <cmath>

class TestRandomSetOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The messages group digits as the locale does.
    void initTestCase() { useEnglishLocale(); }

    // The count is the whole part of the number the box begins with, and is checked before
    // a run: below 1 gives a message; no number of sets is too many in itself.
    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("10") << QStringLiteral("10") << 10 << true;
        QTest::newRow("2.7") << QStringLiteral("2.7") << 2 << true;
        QTest::newRow("typed 40") << QStringLiteral("40") << 40 << true;
        QTest::newRow("abc") << QStringLiteral("abc") << 0 << false;
        QTest::newRow("0") << QStringLiteral("0") << 0 << false;
        QTest::newRow("-3") << QStringLiteral("-3") << -3 << false;
        QTest::newRow("ten thousand") << QStringLiteral("10000") << 10000 << true;
        QTest::newRow("beyond ten thousand") << QStringLiteral("10001") << 10001 << true;
        QTest::newRow("huge") << QStringLiteral("1e30") << std::numeric_limits<int>::max() << true;
    }
    void counts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        QCOMPARE(RandomSetOutput::CountOf(text), count);
        QCOMPARE(RandomSetOutput::StartProblem(count).isEmpty(), accepted);
    }

    // A run whose sets would not fit the memory the system has free is refused before it goes
    // on; where the system does not tell, nothing is refused.
    void memoryChecks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("available");
        QTest::addColumn<QString>("problem");
        const qint64 perSet = RandomSetOutput::HeldBytesPerSet(17);
        QTest::newRow("fits") << 1000000 << 1000000 * perSet << QString();
        QTest::newRow("unknown") << std::numeric_limits<int>::max() << qint64(-1) << QString();
        QTest::newRow("one set too many")
            << 1000001 << 1000000 * perSet
            << QStringLiteral("1,000,001 random number sets need about %1 MB of memory, more than the %2 MB "
                              "this computer has free. Please enter or select a smaller number of sets.")
                   .arg(QLocale().toString(qint64(std::ceil(1000001.0 * perSet / 1048576))),
                        QLocale().toString(qint64(1000000 * perSet / 1048576)));
        QTest::newRow("the largest count")
            << std::numeric_limits<int>::max() << qint64(8) * 1024 * 1024 * 1024
            << QStringLiteral(
                   "2,147,483,647 random number sets need about %1 MB of memory, more than the "
                   "8,192 MB this computer has free. Please enter or select a smaller number of sets.")
                   .arg(QLocale().toString(
                       qint64(std::ceil(double(std::numeric_limits<int>::max()) * perSet / 1048576))));
    }
    void memoryChecks()
    {
        QFETCH(int, count);
        QFETCH(qint64, available);
        QFETCH(QString, problem);
        QCOMPARE(RandomSetOutput::MemoryProblem(count, 17, available), problem);
    }

    // Output of more sets than the last run made is refused before anything goes out.
    void outputChecks()
    {
        QCOMPARE(RandomSetOutput::OutputProblem(3, 5), QString());
        QCOMPARE(RandomSetOutput::OutputProblem(5, 5), QString());
        QCOMPARE(
            RandomSetOutput::OutputProblem(6, 5),
            QStringLiteral("The last run made 5 random number sets, fewer than the 6 asked for now. Press "
                           "Start to make 6, or choose at most 5."));
        QCOMPARE(RandomSetOutput::OutputProblem(0, 5),
                 QStringLiteral("You need to enter or select a valid number to begin."));
    }

    // Copy and save put the separator in place of every "-"; a bonus label keeps its form.
    void listText()
    {
        const QStringList sets{QStringLiteral("03-17-22-31-40-45"), QStringLiteral("01-02-03-04-05 BB:07"),
                               QStringLiteral("09-10-11-12-13-14")};
        QCOMPARE(RandomSetOutput::ListText(sets, 2, QStringLiteral(",")),
                 QStringLiteral("03,17,22,31,40,45\n01,02,03,04,05 BB:07\n"));
        QCOMPARE(RandomSetOutput::ListText(sets, 1, QStringLiteral("-")),
                 QStringLiteral("03-17-22-31-40-45\n"));
    }

    // A lottery's name never leads a file out of its folder.
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("My Lotto");
        QTest::newRow("separators") << QStringLiteral("../../etc/x\\y");
        QTest::newRow("dots") << QStringLiteral("..");
    }
    void fileNames()
    {
        QFETCH(QString, name);
        TempEnvironment env;
        const QString stamp = QStringLiteral(" (2017-03-05, 1407)");
        const QString path = RandomSetOutput::AutoSavePath(name, stamp);
        const QString folder = QDir(Locations::dataFolder()).filePath(QStringLiteral("Suggestions"));
        QCOMPARE(QFileInfo(path).absolutePath(), folder);
        QCOMPARE(QFileInfo(path).fileName(),
                 GlobalModule::SafeFileName(name) + stamp + QStringLiteral(" random.txt"));
        QVERIFY(!RandomSetOutput::SuggestedFileName(name).contains(QLatin1Char('/')));
        if (name == QLatin1String("My Lotto"))
            QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("My Lotto (2017-03-05, 1407) random.txt"));
    }
};

QTEST_GUILESS_MAIN(TestRandomSetOutput)
#include "tst_randomsetoutput.moc"
