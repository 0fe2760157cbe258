#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "core/Features.h"
#include "wheels/VerifyWheelCommand.h"
#include "wheels/WheelCheck.h"

#include <QTest>

using namespace GlobalModule;

class TestWheelCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Files named 3-4-3-…: three tickets of three positions out of four.
    void findings_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("findings");
        QTest::newRow("whole, line end after the last line") << "3-4-3-2-3.dat" << QByteArray("1\t2\t3\n1\t2\t4\n2\t3\t4\n") << 0;
        QTest::newRow("whole, CR LF, no final line end") << "3-4-3-2-3.dat" << QByteArray("1\t2\t3\r\n1\t2\t4\r\n2\t3\t4") << 0;
        QTest::newRow("empty line inside") << "3-4-3-2-3.dat" << QByteArray("1\t2\t3\n\n1\t2\t4\n2\t3\t4\n") << 4 + 8;
        QTest::newRow("tab after the last value hides position 4")
            << "3-4-3-2-3.dat" << QByteArray("1\t2\t3\n1\t2\t4\t\n1\t2\t3\n") << 1 + 8;
        QTest::newRow("v + 1, the line's other values still count")
            << "3-4-3-2-3.dat" << QByteArray("1\t2\t5\n1\t2\t4\n2\t3\t4\n") << 2;
        QTest::newRow("0 counts for no position") << "3-4-3-2-3.dat" << QByteArray("0\t2\t3\n1\t2\t3\n2\t3\t3\n") << 1;
        QTest::newRow("not a wheel name") << "wheel.txt" << QByteArray("1\t2\n3\n") << 4 + 8;
        QTest::newRow("not a wheel name, empty") << "wheel.txt" << QByteArray() << 0;
        QTest::newRow("everything wrong") << "3-4-3-2-3.dat" << QByteArray("1\t1\t5\n1\t2\n") << 1 + 2 + 4 + 8;
        QTest::newRow("name in capitals, v far beyond the file")
            << "3-999999999-1-2-3.DAT" << QByteArray("1\t2\t3\n") << 1;
    }

    void findings()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(int, findings);
        TempEnvironment env;
        ScopedPrompter prompter;
        const WheelCheckResult result = WHEEL_CheckWheel(env.makeFile(fileName, contents));
        QVERIFY(!result.failed);
        QCOMPARE(result.findings, findings);
        QCOMPARE(result.appearsOk(), findings == 0);
        QVERIFY(prompter->requests().isEmpty());
    }

    void runtimeErrorsAreReportedNeverOk_data()
    {
        QTest::addColumn<bool>("createFile");
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << false << QString();
        QTest::newRow("value below 0") << true << QStringLiteral("09");
    }

    void runtimeErrorsAreReportedNeverOk()
    {
        QFETCH(bool, createFile);
        QFETCH(QString, kind);
        TempEnvironment env;
        ScopedPrompter prompter;
        const QString path = createFile ? env.makeFile(QStringLiteral("3-4-3-2-3.dat"), "1\t2\t3\n1\t-2\t4\n2\t3\t4\n")
                                        : env.root() + QStringLiteral("/3-4-3-2-3.dat");
        const WheelCheckResult result = WHEEL_CheckWheel(path);
        QVERIFY(result.failed);
        QVERIFY(!result.appearsOk());
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(QStringLiteral("in module '0A3'")),
                 qPrintable(prompter->messages().first()));
        if (!kind.isEmpty())
            QVERIFY(prompter->messages().first().startsWith(QStringLiteral("An exception of type '") + kind));
    }

    void messagesInBitOrder()
    {
        const QStringList all = WheelFindingMessages(15);
        QCOMPARE(all,
                 (QStringList{
                     QStringLiteral("This wheel is invalid (if you are using this as a full wheel).\n\n"
                                    "This wheel has at least one value missing from the proper sequence."),
                     QStringLiteral("This wheel is invalid.\n\n"
                                    "This wheel has at least one value larger than the largest value allowed."),
                     QStringLiteral("This wheel is invalid.\n\nThis wheel does not have the correct number of lines."),
                     QStringLiteral("This wheel is invalid.\n\nThis wheel has at least one line with missing values."),
                 }));
        QCOMPARE(WheelFindingMessages(4 + 8), all.mid(2));
        QVERIFY(WheelFindingMessages(0).isEmpty());
    }

    // The menu command, through the name it is registered under.
    void verifyWheelCommand_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("whole") << QByteArray("1\t2\t3\n1\t2\t4\n2\t3\t4\n")
                               << QStringList{QStringLiteral("This wheel appears OK.")};
        QTest::newRow("all four findings") << QByteArray("1\t1\t5\n1\t2\n") << WheelFindingMessages(15);
    }

    void verifyWheelCommand()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, messages);
        TempEnvironment env;
        ScopedPrompter prompter;
        VerifyWheelCommand::Register();
        prompter->queueFile(env.makeFile(QStringLiteral("3-4-3-2-3.dat"), contents));
        Features::open(QStringLiteral("VerifyWheel"));
        const auto dialogs = prompter->requestsOf(ScriptedPrompter::Kind::OpenFile);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().file.title, QStringLiteral("Verify Wheel"));
        QCOMPARE(dialogs.first().file.prompt, QStringLiteral("Select the wheel to check"));
        QCOMPARE(dialogs.first().file.actionCaption, QStringLiteral("Select"));
        QCOMPARE(dialogs.first().file.initialFolder, env.documents() + QStringLiteral("/Quorvane v8 Files/Wheels"));
        QCOMPARE(prompter->messages(), messages);
    }

    void verifyWheelCommandCancelledOrFailed()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        prompter->queueFileCancel();
        VerifyWheelCommand::Run();
        QVERIFY(prompter->messages().isEmpty());
        // An unreadable file: the error report alone, never "appears OK".
        prompter->queueFile(env.root() + QStringLiteral("/3-4-3-2-3.dat"));
        VerifyWheelCommand::Run();
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().first().startsWith(QStringLiteral("An exception of type")));
    }
};

QTEST_GUILESS_MAIN(TestWheelCheck)
#include "tst_wheelcheck.moc"
