/*
 * Checks how GlobalModule turns a caught exception into what the user sees, and how its log and
 * minor messages behave. A test makes an exception by running a small throwing function, hands it
 * to ErrHandler or lets it pass through Trap, then reads what the scripted prompter collected in
 * place of dialogs. GlobalModule keeps settings, LOG_MSG and Modul as shared state, so init resets
 * them before each test and data row. The prompter has to exist, with its answers queued, before
 * the call that may ask something.
 */
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/RunLog.h"
#include "core/RuntimeErrors.h"
#include "platform/Worker.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <new>

using Kind = ScriptedPrompter::Kind;
using Thrower = std::function<void()>;
// Test-table columns carry their values as QVariant, so Thrower and Answer have to be known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(Thrower)
Q_DECLARE_METATYPE(Answer)

// Derives from a listed kind, yet is not that kind: the report names it by class.
class DerivedNilObjectException : public NilObjectException
{
};

namespace {

// Throws and catches for real, because std::current_exception has something to return only while
// an exception is being handled. The returned pointer keeps the exception object alive after the
// catch block ends; a thrower that throws nothing yields null.
std::exception_ptr caught(const Thrower &thrower)
{
    try {
        thrower();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Kind and module go in through one two-argument arg call, so a percent sign in the first is not
// taken for a placeholder when the second is filled in.
QString report(const QString &kind, const QString &module)
{
    return QStringLiteral(
               "An exception of type '%1' in module '%2' has been trapped. If this problem persists, "
               "please contact support@quorvane.invalid with the error code.")
        .arg(kind, module);
}

} // namespace

class TestErrorReporting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void standardReport_data();
    void standardReport();
    void rebuildQuestion_data();
    void rebuildQuestion();
    void endSignalsPassQuietly_data();
    void endSignalsPassQuietly();
    void log_data();
    void log();
    void logWithoutRunLogReports();
    void minorMessage_data();
    void minorMessage();
};

// Qt Test calls this before each data row as well as each plain test, so no row sees the Modul or
// LOG_MSG another one left.
void TestErrorReporting::init()
{
    GlobalModule::settings = Settings{};
    GlobalModule::LOG_MSG = QString();
    GlobalModule::Modul = QString();
}

// Modul and code are separate columns to show which one the report takes: with Modul 000 and code
// 1A2 it names 1A2, while an empty code falls back to Modul.
void TestErrorReporting::standardReport_data()
{
    QTest::addColumn<QString>("modul");
    QTest::addColumn<QString>("code");
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("kind");   // as the report names it
    QTest::addColumn<QString>("module"); // as the report names it

    const Thrower nil = [] { throw NilObjectException(); };
    // clang-format off
    QTest::newRow("nil object in a module") << "000" << "1A2" << nil << "06" << "1A2";
    QTest::newRow("empty code names Modul") << "1A2" << "" << nil << "06" << "1A2";
    // The refill is code 087: there this exception leads to the rebuild question tested below,
    // while 088 gets the plain report.
    QTest::newRow("nil object outside the refill") << "" << "088" << nil << "06" << "088";
    // The lambda is wrapped in Thrower because the row takes a value of exactly the column's type,
    // and a bare lambda has a type of its own.
    QTest::newRow("out of bounds") << "" << "2F0" << Thrower([] { throw OutOfBoundsException(); }) << "09" << "2F0";
    QTest::newRow("no memory") << "" << "3B1" << Thrower([] { throw std::bad_alloc(); }) << "0A" << "3B1";
    QTest::newRow("unlisted kind shows its class")
        << "" << "201" << Thrower([] { throw std::runtime_error("x"); }) << "std::runtime_error" << "201";
    // Same code as the rebuild question, but the exception's exact class decides, so a derived
    // class gets the plain report under its own name.
    QTest::newRow("derived kind is not its base")
        << "" << "087" << Thrower([] { throw DerivedNilObjectException(); }) << "DerivedNilObjectException" << "087";
    // clang-format on
}

void TestErrorReporting::standardReport()
{
    QFETCH(QString, modul);
    QFETCH(QString, code);
    QFETCH(Thrower, thrower);
    QFETCH(QString, kind);
    QFETCH(QString, module);

    ScopedPrompter prompter;
    // Modul has to be set before the handler runs, since the handler may read it and leaves 0A0
    // there afterwards, whichever code was passed.
    GlobalModule::Modul = modul;
    GlobalModule::ErrHandler(code, caught(thrower));

    const auto requests = prompter->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).kind, Kind::Beep);
    QCOMPARE(requests.at(1).kind, Kind::Message);
    QCOMPARE(requests.at(1).text, report(kind, module));
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("0A0"));
}

void TestErrorReporting::rebuildQuestion_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("afterwards");

    // The rebuild window is opened by name; while it is not built, that says so.
    QTest::newRow("Yes opens the rebuild window")
        << Answer::Action << QStringList{Features::notBuiltMessage(QStringLiteral("Force Database Rebuild"))};
    QTest::newRow("No does nothing more") << Answer::Alternate << QStringList{};
}

void TestErrorReporting::rebuildQuestion()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, afterwards);

    ScopedPrompter prompter;
    // The answer is queued first because ErrHandler asks within the call and acts on the reply
    // before it returns.
    prompter->queueAnswer(answer);
    GlobalModule::ErrHandler(QStringLiteral("087"), caught([] { throw NilObjectException(); }));

    const auto requests = prompter->requests();
    // At least two, not exactly two: answering Yes adds the not-built message as a third request.
    // A shorter list has to stop the test here, before at(0) and at(1) are read.
    QVERIFY(requests.size() >= 2);
    QCOMPARE(requests.at(0).kind, Kind::Beep);
    QCOMPARE(requests.at(1).kind, Kind::Ask);
    const Question &q = requests.at(1).question;
    QCOMPARE(q.message,
             QStringLiteral("Your database structure appears to have become corrupted. Would you like to "
                            "force a rebuild of the database?"));
    QCOMPARE(q.icon, PromptIcon::Stop);
    QCOMPARE(q.actionCaption, QStringLiteral("Yes"));
    QCOMPARE(q.alternateCaption, QStringLiteral("No"));
    QVERIFY(q.cancelCaption.isEmpty());
    QVERIFY(q.explanation.isEmpty());
    QCOMPARE(prompter->messages(), afterwards);
    QCOMPARE(prompter->beeps(), 1);
    QCOMPARE(prompter->unanswered(), 0);
}

void TestErrorReporting::endSignalsPassQuietly_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<bool>("threadEnd");

    QTest::newRow("application end") << Thrower([] { throw EndException(); }) << false;
    QTest::newRow("worker stopped") << Thrower([] { throw StopSignal(); }) << true;
}

void TestErrorReporting::endSignalsPassQuietly()
{
    QFETCH(Thrower, thrower);
    QFETCH(bool, threadEnd);

    ScopedPrompter prompter;
    GlobalModule::Modul = QStringLiteral("1A2");
    bool reachedCaller = false;
    bool wasThreadEnd = false;
    // StopSignal is caught first because C++ takes the first handler that fits; it would be
    // recorded as itself even if it derived from EndException.
    try {
        // Two nested routines: the signal must leave both untouched.
        GlobalModule::Trap("0B1", [&] {
            // If the inner Trap swallowed the signal, control would reach the next line and the
            // flag would give it away.
            GlobalModule::Trap("0B2", [&] { thrower(); });
            reachedCaller = true;
        });
    } catch (const StopSignal &) {
        wasThreadEnd = true;
    } catch (const EndException &) {
        wasThreadEnd = false;
    }
    QVERIFY(!reachedCaller);
    QCOMPARE(wasThreadEnd, threadEnd);
    QVERIFY(prompter->requests().isEmpty()); // no dialog, no beep
    // The innermost code stays in Modul: unwinding through the outer Trap does not put 0B1 back.
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("0B2"));
}

// Level 0 sets the status text but writes no line, level 1 does both for ordinary messages, and
// level 2 lets detail messages through as well. Levels 3 and -1 record nothing, so a higher number
// does not simply mean more logging.
void TestErrorReporting::log_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("line");

    QTest::newRow("0 ordinary") << 0 << false << true << false;
    QTest::newRow("0 detail") << 0 << true << false << false;
    QTest::newRow("1 ordinary") << 1 << false << true << true;
    QTest::newRow("1 detail") << 1 << true << false << false;
    QTest::newRow("2 ordinary") << 2 << false << true << true;
    QTest::newRow("2 detail") << 2 << true << true << true;
    QTest::newRow("3 ordinary") << 3 << false << false << false;
    QTest::newRow("-1 ordinary") << -1 << false << false << false;
}

void TestErrorReporting::log()
{
    QFETCH(int, level);
    QFETCH(bool, detail);
    QFETCH(bool, status);
    QFETCH(bool, line);

    ScopedPrompter prompter;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lotto.log"));
    QVERIFY(GlobalModule::tLog().open(path));
    GlobalModule::settings.Logging = level;
    // A marker that a suppressed message leaves standing, which tells it apart from a message that
    // cleared the text.
    GlobalModule::LOG_MSG = QStringLiteral("before");

    GlobalModule::Log(QStringLiteral("Pass 1 of 3"), detail);
    // Two messages separate the two targets: LOG_MSG keeps the last one, while the file gathers
    // both in order.
    GlobalModule::Log(QStringLiteral("Pass 2 of 3"), detail);
    // Closed first, so that nothing is still buffered when the file is opened for reading.
    GlobalModule::tLog().close();

    QCOMPARE(GlobalModule::LOG_MSG.get(), status ? QStringLiteral("Pass 2 of 3") : QStringLiteral("before"));
    QFile file(path);
    // Text mode turns CR LF into LF on reading, so one expected string serves whatever line ending
    // the platform writes.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             line ? QStringLiteral("Pass 1 of 3\nPass 2 of 3\n") : QString());
    // Log leaves its own code behind even at the levels where it records nothing.
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("09C"));
    QVERIFY(prompter->requests().isEmpty());
}

// At level 1 the message is due in both places, but the run log is closed. The status text is
// still set, and the failed write is reported as kind 06 under Log's code 09C while the call
// returns normally.
void TestErrorReporting::logWithoutRunLogReports()
{
    ScopedPrompter prompter;
    GlobalModule::tLog().close();
    GlobalModule::settings.Logging = 1;

    GlobalModule::Log(QStringLiteral("Starting"), false);

    QCOMPARE(GlobalModule::LOG_MSG.get(), QStringLiteral("Starting"));
    QCOMPARE(prompter->messages(), QStringList{report(QStringLiteral("06"), QStringLiteral("09C"))});
}

void TestErrorReporting::minorMessage_data()
{
    QTest::addColumn<bool>("hideAlerts");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("shown") << false << QStringList{QStringLiteral("Report saved.")};
    QTest::newRow("hidden") << true << QStringList{};
}

void TestErrorReporting::minorMessage()
{
    QFETCH(bool, hideAlerts);
    QFETCH(QStringList, shown);

    ScopedPrompter prompter;
    GlobalModule::settings.HideAlerts = hideAlerts;
    GlobalModule::Modul = QStringLiteral("1A2");
    GlobalModule::DisplayMinorMsg(QStringLiteral("Report saved."));

    QCOMPARE(prompter->messages(), shown);
    QCOMPARE(prompter->beeps(), 0);
    // Unlike Log, DisplayMinorMsg leaves Modul as the caller set it, whether or not the message is
    // hidden.
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("1A2"));
}

QTEST_GUILESS_MAIN(TestErrorReporting)
#include "tst_errorreporting.moc"
