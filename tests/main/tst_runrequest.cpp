/*
 * Checks how a suggestion run is asked for and reported: reading the typed count, the label above
 * the results, the reason for a short list and the path of the run log. Each slot ending in
 * "_data" fills a table, and Qt Test calls the slot of the same name once per row, where QFETCH
 * picks the values by column name and type. The default QLocale is shared by the whole process, so
 * the slots whose results depend on it set it themselves before calling RunRequest.
 */
#include "main/Game.h"
#include "main/RunRequest.h"
#include "platform/Locations.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestRunRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedCountInTheUserForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        // The dot groups thousands in German, so "1.000" is one thousand here, not one.
        QTest::newRow("German groups") << QStringLiteral("de_DE") << QStringLiteral("1.000") << 1000;
        QTest::newRow("Arabic digits")
            << QStringLiteral("ar_EG") << QStringLiteral("\u0661\u0662\u0660") << 120;
        QTest::newRow("English groups") << QStringLiteral("en_US") << QStringLiteral("1,000") << 1000;
        // Text that is no number still gives a request, for 25 suggestions.
        QTest::newRow("no number") << QStringLiteral("de_DE") << QStringLiteral("many") << 25;
    }
    void typedCountInTheUserForm()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(int, count);
        // A default-constructed QLocale holds the current default. It is put back before the
        // comparison, because a failing QCOMPARE leaves the function at once and would skip the
        // restore.
        const QLocale before;
        QLocale::setDefault(QLocale(language));
        const RunRequest::Request request = RunRequest::FromTypedCount(typed);
        QLocale::setDefault(before);
        QCOMPARE(request.count, count);
    }
    void countLabel_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        const QString suffix = QStringLiteral(" for Lotto for the drawing on Friday.");
        // With nothing shown the label ends at the full stop: the suffix is passed in as for the
        // other rows but must not appear.
        QTest::newRow("none") << 0 << QStringLiteral("0 suggestions shown.");
        QTest::newRow("one") << 1 << QStringLiteral("1 suggestion shown") + suffix;
        QTest::newRow("grouped") << 1234 << QStringLiteral("1,234 suggestions shown") + suffix;
    }
    void countLabel()
    {
        QFETCH(int, shown);
        QFETCH(QString, label);
        // The "1,234" row needs a locale that groups by commas.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(RunRequest::CountLabel(
                     shown, RunRequest::Suffix(QStringLiteral("Lotto"), QStringLiteral("Friday"))),
                 label);
    }

    // Fewer suggestions than asked: the reason follows the kind of run and of lottery.
    void shortfall_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("wheels");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("reason"); // empty: no message
        // Nonzero only where the pools ran out; the message then quotes this number.
        QTest::addColumn<qint64>("poolLimit");
        QTest::newRow("enough") << 5 << false << 0 << QString() << qint64(0);
        QTest::newRow("wheel") << 3 << true << 0
                               << QStringLiteral("the filters you chose removed some of the wheeled suggestions. "
                                                 "3 of the wheel's 5 tickets are left, so the wheel's guarantee "
                                                 "no longer holds.")
                               << qint64(0);
        QTest::newRow("digit game") << 3 << false << 3 << QStringLiteral("the number of sectors you chose")
                                    << qint64(0);
        QTest::newRow("lotto") << 0 << false << 0 << QStringLiteral("and/or choosing too many sectors.")
                               << qint64(0);
        QTest::newRow("two bonus pools")
            << 0 << false << 2 << QStringLiteral("cannot be generated for lotteries of this type.") << qint64(0);
        // The pools ran out of different suggestions: no filter is blamed.
        QTest::newRow("pools used up")
            << 3 << false << 0
            << QStringLiteral("the number pools of this analysis cannot give more different suggestions: "
                              "they hold 366,681 at most.")
            << qint64(366681);
    }
    void shortfall()
    {
        QFETCH(int, shown);
        QFETCH(bool, wheels);
        QFETCH(int, type);
        QFETCH(QString, reason);
        QFETCH(qint64, poolLimit);
        QLocale::setDefault(QLocale::c());
        Game game;
        game.GameType = type;
        game.IsPick = type == 3;
        // Every row asks for 5, so 5 shown gives no message, while 3 shown with wheels set must
        // report "3 of the wheel's 5 tickets".
        const auto message = RunRequest::Shortfall(shown, {QStringLiteral("5"), 5, wheels}, game, poolLimit);
        QCOMPARE(message.has_value(), !reason.isEmpty());
        if (message) {
            QVERIFY(message->startsWith(
                QStringLiteral("Not all of your requested suggestions were generated. ")));
            QVERIFY2(message->contains(reason), qPrintable(*message));
        }
    }

    // The run log is named after the lottery, and no name leads it out of "Logs".
    void runLogStaysInItsFolder_data()
    {
        QTest::addColumn<QString>("name");
        // The slash must not split the name into a folder "Lotto 6" and a file "49".
        QTest::newRow("plain") << QStringLiteral("Lotto 6/49");
        QTest::newRow("climbing") << QStringLiteral("../../evil");
        QTest::newRow("backslashes") << QStringLiteral("..\\..\\evil");
        QTest::newRow("control") << QStringLiteral("a\nb\tc");
    }
    void runLogStaysInItsFolder()
    {
        QFETCH(QString, name);
        TempEnvironment env;
        const QFileInfo log(RunRequest::RunLogPath(name));
        // cleanPath resolves ".." steps, so a path that climbs out compares unequal, and so does
        // one in a subfolder of "Logs".
        QCOMPARE(QDir::cleanPath(log.absolutePath()),
                 QDir::cleanPath(QDir(Locations::dataFolder()).filePath(QStringLiteral("Logs"))));
        QVERIFY(log.fileName().endsWith(QLatin1String(".txt")));
        // Line breaks and tabs belong to this category, which the "control" row relies on.
        for (const QChar c : log.fileName())
            QVERIFY(c.category() != QChar::Other_Control);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRunRequest)
#include "tst_runrequest.moc"
