#include "core/Folders.h"
#include "platform/Locations.h"
#include "support/TempEnvironment.h"
#include "tools/RandomSetOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestRandomSetOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The count is the whole part of the number the box begins with, and is checked before
    // a run: below 1 and above the limit give a message.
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
        QTest::newRow("the limit") << QStringLiteral("10000") << 10000 << true;
        QTest::newRow("over the limit") << QStringLiteral("10001") << 10001 << false;
        QTest::newRow("huge") << QStringLiteral("1e30") << std::numeric_limits<int>::max() << false;
    }
    void counts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        QCOMPARE(RandomSetOutput::CountOf(text), count);
        QCOMPARE(RandomSetOutput::StartProblem(count).isEmpty(), accepted);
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
