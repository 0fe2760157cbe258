/*
 * Tests the two checks a wheel file goes through, and the Verify Wheel command that joins them.
 * The first compares the file with the k, v and b in its name and returns its findings as a sum of
 * bits. The second turns tickets into bit masks and looks for a draw of m numbers of which no
 * ticket holds t; it can also be stopped, or decline a wheel that would take too long. The command
 * tests queue a file for the scripted prompter, open the command and compare the messages it
 * leaves.
 */
#include "WheelWindowFixture.h"
#include "core/Features.h"
#include "platform/Worker.h"
#include "support/ScriptedPrompter.h"
#include "support/TestLocale.h"
#include "support/TempEnvironment.h"
#include "wheels/CreateWheel.h"
#include "wheels/WheelCheck.h"
#include "wheels/WheelGuarantee.h"
#include "wheels/ui/VerifyWheelCommand.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <memory>

#include <cerrno>
#include <cstring>

using namespace GlobalModule;

// Qt Test runs the private slots that return void and take no arguments. The helpers fano and
// wholePool stand among them but are not run as tests, one for its return type and the other for
// its parameter.
class TestWheelCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected texts hold grouped numbers such as 352,569,344,400, which depend on the locale.
    void initTestCase() { useEnglishLocale(); }

    // Files named 3-4-3-…: three tickets of three positions out of four.
    void findings_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        // A sum of bits: 1 for a position on no ticket, 2 for a value above v, 4 for a wrong
        // number of lines, 8 for a line with missing values.
        QTest::addColumn<int>("findings");
        QTest::newRow("whole, line end after the last line") << "3-4-3-2-3.dat" << QByteArray("1\t2\t3\n1\t2\t4\n2\t3\t4\n") << 0;
        QTest::newRow("whole, CR LF, no final line end") << "3-4-3-2-3.dat" << QByteArray("1\t2\t3\r\n1\t2\t4\r\n2\t3\t4") << 0;
        // The blank line counts as a fourth line where the name says three, and as a line without
        // its values.
        QTest::newRow("empty line inside") << "3-4-3-2-3.dat" << QByteArray("1\t2\t3\n\n1\t2\t4\n2\t3\t4\n") << 4 + 8;
        // Position 4 stands on the second line alone. With the tab behind it the 4 is not counted,
        // so the position is reported missing along with the incomplete line.
        QTest::newRow("tab after the last value hides position 4")
            << "3-4-3-2-3.dat" << QByteArray("1\t2\t3\n1\t2\t4\t\n1\t2\t3\n") << 1 + 8;
        // The 5 is above v = 4. All of 1 to 4 still appear somewhere, so bit 1 stays clear.
        QTest::newRow("v + 1, the line's other values still count")
            << "3-4-3-2-3.dat" << QByteArray("1\t2\t5\n1\t2\t4\n2\t3\t4\n") << 2;
        // Position 4 is on no ticket, which gives bit 1. Neither the 0 nor the repeated 3 on the
        // last line adds a finding.
        QTest::newRow("0 counts for no position") << "3-4-3-2-3.dat" << QByteArray("0\t2\t3\n1\t2\t3\n2\t3\t3\n") << 1;
        QTest::newRow("not a wheel name") << "wheel.txt" << QByteArray("1\t2\n3\n") << 4 + 8;
        QTest::newRow("not a wheel name, empty") << "wheel.txt" << QByteArray() << 0;
        // Positions 3 and 4 are missing (1), 5 is above 4 (2), there are two lines instead of
        // three (4), and the second has two values (8).
        QTest::newRow("everything wrong") << "3-4-3-2-3.dat" << QByteArray("1\t1\t5\n1\t2\n") << 1 + 2 + 4 + 8;
        // Positions from 4 upwards are missing, which is one finding however many they are. The
        // suffix in capitals is still read as a wheel name.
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
        // A faulty wheel is a finding, not a failure: failed is kept for errors met while
        // checking. The check itself shows no dialog for findings, which the last line of this
        // test verifies.
        QVERIFY(!result.failed);
        QCOMPARE(result.findings, findings);
        QCOMPARE(result.appearsOk(), findings == 0);
        QVERIFY(prompter->requests().isEmpty());
    }

    void runtimeErrorsAreReportedNeverOk_data()
    {
        QTest::addColumn<bool>("createFile");
        QTest::addColumn<QString>("kind");
        // An empty kind skips the test of the exception's type below, so for a missing file just
        // the module named in the message is compared.
        QTest::newRow("missing file") << false << QString();
        QTest::newRow("value below 0") << true << QStringLiteral("09");
    }

    void runtimeErrorsAreReportedNeverOk()
    {
        QFETCH(bool, createFile);
        QFETCH(QString, kind);
        TempEnvironment env;
        ScopedPrompter prompter;
        // For the missing file the path is put together but nothing is created there.
        const QString path = createFile ? env.makeFile(QStringLiteral("3-4-3-2-3.dat"), "1\t2\t3\n1\t-2\t4\n2\t3\t4\n")
                                        : env.root() + QStringLiteral("/3-4-3-2-3.dat");
        const WheelCheckResult result = WHEEL_CheckWheel(path);
        QVERIFY(result.failed);
        // A failed check must not look like a clean one, so appearsOk has to be false even though
        // no finding describes the error.
        QVERIFY(!result.appearsOk());
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(QStringLiteral("in module '0A3'")),
                 qPrintable(prompter->messages().first()));
        if (!kind.isEmpty())
            QVERIFY(prompter->messages().first().startsWith(QStringLiteral("An exception of type '") + kind));
    }

    void messagesInBitOrder()
    {
        // 15 is 1 + 2 + 4 + 8, so it asks for all four messages, lowest bit first.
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
        // 4 + 8 leaves out the two lower bits, so what remains is the list from its third entry
        // on.
        QCOMPARE(WheelFindingMessages(4 + 8), all.mid(2));
        QVERIFY(WheelFindingMessages(0).isEmpty());
    }

    // The tickets of the Fano plane: every pair of 1..7 lies on exactly one of them.
    static std::vector<std::uint64_t> fano()
    {
        std::vector<std::uint64_t> tickets;
        const std::vector<std::vector<int>> lines{{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6},
                                                  {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
        for (const std::vector<int> &line : lines) {
            std::uint64_t mask = 0;
            for (const int n : line)
                mask |= std::uint64_t(1) << (n - 1);
            tickets.push_back(mask);
        }
        return tickets;
    }

    void guarantee_data()
    {
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("missed");
        QTest::newRow("2 if 3: every triple holds a pair of some line")
            << 2 << 3 << int(WheelGuarantee::Result::Holds) << "";
        QTest::newRow("2 if 2: every pair is on a line")
            << 2 << 2 << int(WheelGuarantee::Result::Holds) << "";
        // 1-2-3 is a ticket. The next draw in order, 1-2-4, shares at most two numbers with each
        // line.
        QTest::newRow("3 if 3: the first triple off the lines")
            << 3 << 3 << int(WheelGuarantee::Result::Misses) << "1-2-4";
        QTest::newRow("3 if 7: every ticket is the match")
            << 3 << 7 << int(WheelGuarantee::Result::Holds) << "";
        // Drawing 7 of 7 leaves a single draw, the whole pool, and each ticket holds just 3 of it.
        QTest::newRow("4 if 7: no ticket holds 4")
            << 4 << 7 << int(WheelGuarantee::Result::Misses) << "1-2-3-4-5-6-7";
        QTest::newRow("1 if 1") << 1 << 1 << int(WheelGuarantee::Result::Holds) << "";
        // No draw of 8 numbers exists in a pool of 7, so there is nothing that could be missed.
        QTest::newRow("more drawn than the pool: nothing promised")
            << 3 << 8 << int(WheelGuarantee::Result::Holds) << "";
    }

    void guarantee()
    {
        QFETCH(int, t);
        QFETCH(int, m);
        QFETCH(int, outcome);
        QFETCH(QString, missed);
        const WheelGuarantee::Result result = WheelGuarantee::Check(fano(), 7, t, m);
        QCOMPARE(int(result.outcome), outcome);
        // Where the guarantee holds, the missed draw must come out as empty text.
        QCOMPARE(CreateWheel::UnCalcBinary(result.missed), missed);
    }

    void guaranteeOfALargeWheel()
    {
        // The ticket 1..6 with t = 1 meets every draw of 6 from 49 but those of 7..49 alone: the
        // first of them is the first miss, after C(49, 6) - C(43, 6) draws.
        std::vector<std::uint64_t> progress;
        // 0x3F has the lowest six bits set, the ticket 1 to 6. The miss comes after 13,983,816 -
        // 6,096,454 = 7,887,362 draws, enough for many progress reports on the way.
        const WheelGuarantee::Result result =
            WheelGuarantee::Check({0x3F}, 49, 1, 6, nullptr, [&](std::uint64_t done, std::uint64_t total) {
                // A QCOMPARE that fails in here leaves the lambda alone. The test is marked as
                // failed, but the check runs on.
                QCOMPARE(total, std::uint64_t(13983816));
                progress.push_back(done);
            });
        QCOMPARE(int(result.outcome), int(WheelGuarantee::Result::Misses));
        QCOMPARE(CreateWheel::UnCalcBinary(result.missed), QStringLiteral("7-8-9-10-11-12"));
        QVERIFY(progress.size() > 100);
        // The number of draws done may repeat but must not go back, or a progress bar would jump.
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));

        // Draws beyond the bound are not visited at all.
        QCOMPARE(int(WheelGuarantee::Check({0x3F}, 64, 1, 7).outcome),
                 int(WheelGuarantee::Result::Unchecked));

        // A stop ends the check where it stands.
        StopToken stop;
        stop.requestStop();
        // The stop is requested before the check starts, so it must throw at its first look. A
        // stop arrives as an exception and not as an outcome.
        QVERIFY_THROWS_EXCEPTION(StopSignal, WheelGuarantee::Check({0x3F}, 49, 1, 6, &stop));
    }

    // Stop is looked at by the comparisons made, not by the draws visited: a draw that scans
    // hundreds of thousands of tickets lets it through at once.
    void stopIsSeenAtOnceWhateverADrawScans()
    {
        // Empty parts are skipped, so a line end after the last ticket doesn't add an empty one to
        // the count.
        const QStringList lines =
            QString::fromLatin1(WheelWindowFixture::slowToCheck()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 374613);
        // The token, the flag and the lines are used by the thread through references, so they are
        // declared before it and outlive it.
        StopToken stop;
        bool stopped = false;
        std::unique_ptr<QThread> check(QThread::create([&] {
            try {
                // C(22, 6) = 74,613 draws against 374,613 tickets is about 27.95 billion
                // comparisons, below the bound of 34,359,738,368. The check therefore really runs
                // and isn't refused at the start.
                WheelGuarantee::CheckLines(lines, 22, 6, 6, &stop);
            } catch (const StopSignal &) {
                // The signal is caught inside the thread, since an exception leaving the thread's
                // function would end the program.
                stopped = true;
            }
        }));
        check->start();
        // Gives the check time to get into its scan. Had it ended by then, no signal would be
        // thrown and the last line would fail.
        QThread::msleep(500);
        QElapsedTimer sinceStop;
        sinceStop.start();
        stop.requestStop();
        QVERIFY(check->wait(QDeadlineTimer(60000)));
        QVERIFY2(sinceStop.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(sinceStop.elapsed())));
        // Read after wait has returned, so the thread has finished writing the flag.
        QVERIFY(stopped);
    }

    // A check past the bound on comparisons is refused before it starts: the bound counts the
    // comparisons it may need, every draw against every ticket.
    void checkPastTheBoundIsRefusedAtOnce()
    {
        std::vector<std::uint64_t> every;
        // Goes through all tickets of 6 from 30 numbers, beginning with 1 to 6. The loop ends when
        // a mask reaches bit 30, which would be number 31.
        for (std::uint64_t mask = 0x3F; mask < (std::uint64_t(1) << 30);) {
            every.push_back(mask);
            // The next mask of six bits (Gosper's hack).
            const std::uint64_t low = mask & -mask, ripple = mask + low;
            // From 0b111111, low is 1 and ripple is 64. The two xored give 127, shifted by 2 that
            // is 31, and 64 | 31 = 0b1011111, again six bits.
            mask = ripple | (((mask ^ ripple) >> 2) / low);
        }
        QCOMPARE(every.size(), std::size_t(593775));
        QElapsedTimer timer;
        timer.start();
        const WheelGuarantee::Result result = WheelGuarantee::Check(every, 30, 6, 6);
        // The tickets cover every draw, so a full check would have to end in Holds. The short time
        // and the outcome Unchecked together show that the scan never began.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
        QCOMPARE(int(result.outcome), int(WheelGuarantee::Result::Unchecked));
        // The figure in the note is 593,775 draws times 593,776, one more than the number of
        // tickets.
        QCOMPARE(WheelGuarantee::UncheckedNote(result),
                 QStringLiteral("Its guarantee was not checked: it may need 352,569,344,400 comparisons of a draw "
                                "with a ticket, more than the 34,359,738,368 the check makes."));
    }

    // Verify Wheel's Stop ends the check within a second, and says it was stopped.
    void verifyWheelStopsAtOnce()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        VerifyWheelCommand::Register();
        prompter->queueFile(env.makeFile(QStringLiteral("6-22-374613-6-6.dat"), WheelWindowFixture::slowToCheck()));
        // Must exist before the command is opened, as the progress box comes up while
        // Features::open is still running.
        const WheelWindowFixture::StopWhenShown stop;
        Features::open(QStringLiteral("VerifyWheel"));
        // The timer is valid only once Stop was pressed, so this tells a box that never showed
        // from a slow stop.
        QVERIFY2(stop.sinceStop.isValid(), "the progress box never showed");
        QVERIFY2(stop.sinceStop.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(stop.sinceStop.elapsed())));
        QCOMPARE(prompter->messages().last(),
                 QStringLiteral("The check of this wheel's guarantee was stopped before it ended, so whether it "
                                "holds its guarantee is not known."));
    }

    // One ticket of every number from 1 to v.
    static QByteArray wholePool(int v)
    {
        QByteArrayList numbers;
        for (int n = 1; n <= v; ++n)
            numbers << QByteArray::number(n);
        return numbers.join('\t') + '\n';
    }

    // The menu command, through the name it is registered under.
    void verifyWheelCommand_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("messages");
        const QByteArray threeOfFour("1\t2\t3\n1\t2\t4\n2\t3\t4\n");
        // The name promises 2 if 3. Any three of the four numbers share a pair with some ticket,
        // so a single message remains.
        QTest::newRow("whole") << "3-4-3-2-3.dat" << threeOfFour
                               << QStringList{QStringLiteral("This wheel appears OK.")};
        // Each finding gets a message of its own, and nothing is said about the guarantee of a
        // file this broken.
        QTest::newRow("all four findings")
            << "3-4-3-2-3.dat" << QByteArray("1\t1\t5\n1\t2\n") << WheelFindingMessages(15);
        // A sound file whose name promises more than its tickets hold: {1, 3, 4} is on no ticket.
        QTest::newRow("guarantee missed")
            << "3-4-3-3-3.dat" << threeOfFour
            << QStringList{
                   QStringLiteral("This wheel does not hold its guarantee.\n\nIt promises that 3 numbers "
                                  "match when 3 of its numbers are drawn, but no ticket holds 3 of the "
                                  "draw 1-3-4.")};
        // Position 5 is on no ticket, which brings the first message. 1-2-5 comes before 1-3-4,
        // also missed, because draws are tried in the order 1-2-3, 1-2-4, 1-2-5.
        QTest::newRow("guarantee missed, positions missing too")
            << "3-5-3-3-3.dat" << threeOfFour
            << QStringList{
                   WheelFindingMessages(1).value(0),
                   QStringLiteral("This wheel does not hold its guarantee.\n\nIt promises that 3 numbers "
                                  "match when 3 of its numbers are drawn, but no ticket holds 3 of the "
                                  "draw 1-2-5.")};
        // One ticket with all 65 positions passes the file check. Ticket masks have 64 bits, so
        // the guarantee is left open, and the note joins the same message.
        QTest::newRow("pool too large to check")
            << "65-65-1-1-1.dat" << wholePool(65)
            << QStringList{
                   QStringLiteral("This wheel appears OK.\n\nIts guarantee was not checked: its pool of 65 "
                                  "numbers is larger than the 64 the check takes.")};
    }

    void verifyWheelCommand()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, messages);
        TempEnvironment env;
        ScopedPrompter prompter;
        // Features::open finds the command by name, so it has to be registered first. The file is
        // queued before opening for the same reason as a real user's choice: the command asks for
        // it at once.
        VerifyWheelCommand::Register();
        prompter->queueFile(env.makeFile(fileName, contents));
        Features::open(QStringLiteral("VerifyWheel"));
        const auto dialogs = prompter->requestsOf(ScriptedPrompter::Kind::OpenFile);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().file.title, QStringLiteral("Verify Wheel"));
        QCOMPARE(dialogs.first().file.prompt, QStringLiteral("Select the wheel to check"));
        QCOMPARE(dialogs.first().file.actionCaption, QStringLiteral("Select"));
        // The dialog starts in the Wheels folder under the user's documents, not where the tested
        // file lies.
        QCOMPARE(dialogs.first().file.initialFolder, env.documents() + QStringLiteral("/Quorvane v8 Files/Wheels"));
        QCOMPARE(prompter->messages(), messages);
    }

    void verifyWheelCommandCancelledOrFailed()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        // A cancelled dialog ends the command without a message. Run is called directly here, so
        // no registration is needed.
        prompter->queueFileCancel();
        VerifyWheelCommand::Run();
        QVERIFY(prompter->messages().isEmpty());
        // An unreadable file: why it cannot be read alone, never "appears OK".
        const QString missing = env.root() + QStringLiteral("/3-4-3-2-3.dat");
        prompter->queueFile(missing);
        VerifyWheelCommand::Run();
        // The reason comes from the system's own text for ENOENT, so the test doesn't depend on
        // its wording. Comparing the whole list also shows that no second message follows.
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("\"%1\" cannot be read: %2.")
                                 .arg(QDir::toNativeSeparators(missing), QString::fromLocal8Bit(std::strerror(ENOENT)))});
    }
};

QTEST_MAIN(TestWheelCheck)
#include "tst_wheelcheck.moc"
