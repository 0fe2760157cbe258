/*
 * Runs small scripts through the real engine and checks the date, text and pattern built-ins by
 * what the scripts print. runScript() sets up a prompter, a headless host, a Scripter and an
 * Engine for one run and gathers three things in an Outcome: printed texts, messages shown and the
 * error that ended the run. Most tests are tables of an expression and its result that pass
 * through expectPrinted(). Two tests build their own engine, one to look at the Scripter's options
 * after a run and one to stop a search half way.
 */
#include "core/GlobalModule.h"
#include "scripting/HeadlessHost.h"
#include "scripting/Scripter.h"
#include "scripting/engine/Engine.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"

#include <QLocale>
#include <QTest>
#include <QThread>

// The built-ins of dates, text and patterns, run as small scripts through the engine.
class TestDateTextBuiltins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void dates_data();
    void dates();
    void presentMoment_data();
    void presentMoment();
    void numbersAndText_data();
    void numbersAndText();
    void randomNumbersStayInRange();
    void patterns_data();
    void patterns();
    void everyRunStartsWithTheOptionsOff();
    void codedFailuresAreReportedAndTheScriptGoesOn_data();
    void codedFailuresAreReportedAndTheScriptGoesOn();
    void patternLimitsAreRunTimeErrors_data();
    void patternLimitsAreRunTimeErrors();
    void longSearchYieldsAndStops_data();
    void longSearchYieldsAndStops();

private:
    // The default locale from before the tests, put back by cleanupTestCase().
    QLocale m_previousLocale;
};

namespace {

struct Outcome
{
    QString printed; // every printed text, each followed by "|"
    QStringList messages;
    // Also takes a compile error, worded with its line, so a script that does not compile cannot
    // pass for one that merely printed nothing.
    QString runtimeError;
};

// `source` run once on a fresh Scripter over a headless host.
Outcome runScript(const QString &source)
{
    // Has to live through the whole run, since the messages shown by the script are taken from it
    // at the end.
    ScopedPrompter prompter;
    scripting::HeadlessHost host;
    scripting::Scripter scripter(host);
    script::Engine engine;
    engine.setContext(&scripter);
    engine.setSource(source);
    Outcome o;
    engine.onPrint = [&](const QString &text) { o.printed += text + u'|'; };
    // The engine counts lines from 0, so 1 is added for the reader.
    engine.onCompileError = [&](int line, int, const QString &message) {
        o.runtimeError = QStringLiteral("compile error on line %1: %2").arg(line + 1).arg(message);
    };
    engine.onRuntimeError = [&](int, const script::RuntimeError &e) { o.runtimeError = e.message; };
    // The hooks must be in place before this call, and the run is over when it returns; they write
    // to a local object by reference.
    engine.run();
    o.messages = prompter->messages();
    return o;
}

// Runs `source` and expects it to print `printed` (each text followed by "|") with no error
// and no message.
void expectPrinted(const QString &source, const QString &printed)
{
    // Errors and messages come before the printed text, so that a failure names its cause and not
    // just the output that is missing. A failed QCOMPARE leaves this helper only, not the test
    // that called it; the callers have nothing after the call that could be misled.
    const Outcome o = runScript(source);
    QCOMPARE(o.runtimeError, QString());
    QCOMPARE(o.messages, QStringList());
    QCOMPARE(o.printed, printed);
}

// Script lines that leave in `t` the text `unit` repeated to `length` characters.
QString longText(const char *unit, int length)
{
    // The text is doubled until it is long enough and then cut, so even millions of characters
    // take few statements: a single letter passes 3,000 at 4,096, after 12 doublings. The lines
    // end with a line end, so the next statement can be added directly.
    return QStringLiteral("Dim t As String = \"%1\"\nWhile Len(t) < %2\nt = t & t\nWend\nt = Left(t, %2)\n")
        .arg(QString::fromUtf8(unit))
        .arg(length);
}

// "⏎" in an expected text stands for the platform's line end.
QString withLineEnds(QString text)
{
    // Keeps the expected texts in the tables readable and the same on every platform.
    return text.replace(u'⏎', scripting::LineEnd());
}

} // namespace

void TestDateTextBuiltins::initTestCase()
{
    // A default-constructed QLocale is a copy of the current default, so it must be taken before
    // the next line changes that.
    m_previousLocale = QLocale();
    // The names of days and months, the order of a short date and the AM in the expected texts are
    // those of this locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDateTextBuiltins::cleanupTestCase()
{
    QLocale::setDefault(m_previousLocale);
}

void TestDateTextBuiltins::dates_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    // Days are numbered from Sunday as 1 to Saturday as 7; the two rows below hold both ends.
    QTest::newRow("Tuesday is 3") << R"(GetDayOfWeek("2024-03-05"))"
                                  << "3";
    QTest::newRow("Sunday is 1") << R"(GetDayOfWeek("2024-03-03"))"
                                 << "1";
    QTest::newRow("Saturday is 7") << R"(GetDayOfWeek("2024-03-09"))"
                                   << "7";
    QTest::newRow("last day of a leap year") << R"(GetDayofYear("2024-12-31"))"
                                             << "366";
    // The year and month are read from the front but the day from the end of the text: here "12",
    // not "05", so the result is 12 January, day 12.
    QTest::newRow("the day is the last two characters") << R"(GetDayofYear("2024-01-05 0712"))"
                                                        << "12";
    // With a one-digit month its two places hold "3-", which still reads as 3. The day is "05"
    // from the end, so the sum is 31 + 29 + 5 = 65.
    QTest::newRow("read by fixed places") << R"(GetDayofYear("2024-3-05"))"
                                          << "65";
    // 1 January 2024 was a Monday and 5 March is day 65, so nine full weeks lie before its own.
    QTest::newRow("week of the year") << R"(GetWeekOfYear("2024-03-05"))"
                                      << "10";
    QTest::newRow("short date") << R"(GetShortDate("2015-07-25"))"
                                << "7/25/15";
    QTest::newRow("long date") << R"(GetLongDate("2015-07-25"))"
                               << "Saturday, July 25, 2015";
    QTest::newRow("abbreviated date") << R"(GetAbbreviatedDate("2015-07-25"))"
                                      << "Sat, Jul 25, 2015";
    // The arguments come as month, day, year, while the text is built as year, month, day.
    QTest::newRow("built month, day, year") << "BuildSQLDate(3, 5, 2024)"
                                            << "2024-03-05";
    // The year is filled up to four digits, which keeps the fixed places the other date functions
    // read by.
    QTest::newRow("a year of three digits") << "BuildSQLDate(12, 31, 999)"
                                            << "0999-12-31";
}

void TestDateTextBuiltins::dates()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    expectPrinted(QStringLiteral("Print ") + expression, result + u'|');
}

void TestDateTextBuiltins::presentMoment_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    // Month, day, hour, minute and second have one digit each, so a missing leading zero would
    // show in the time stamp.
    const QDateTime morning(QDate(2025, 1, 7), QTime(9, 5, 3));
    QTest::newRow("time stamp") << morning << "GetTimestamp()"
                                << "250107090503";
    QTest::newRow("now") << morning << "GetNow()"
                         << "2025-01-07 09:05:03";
    QTest::newRow("today") << morning << "Today()"
                           << "2025-01-07";
    QTest::newRow("short time") << morning << "GetShortTime()"
                                << "9:05 AM";
    QTest::newRow("long time") << morning << "GetLongTime()"
                               << "9:05:03 AM";
    QTest::newRow("tomorrow of New Year's Eve")
        << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << "Tomorrow()"
        << "2025-01-01";
    QTest::newRow("yesterday of 1 March, leap year")
        << QDateTime(QDate(2024, 3, 1), QTime(0, 0)) << "Yesterday()"
        << "2024-02-29";
    QTest::newRow("yesterday of 1 March") << QDateTime(QDate(2023, 3, 1), QTime(0, 0)) << "Yesterday()"
                                          << "2023-02-28";
}

void TestDateTextBuiltins::presentMoment()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, expression);
    QFETCH(QString, result);
    // The clock stays fixed for as long as this object lives, so it must be there before the
    // script runs.
    const FixedClock clock(moment);
    Outcome o = runScript(QStringLiteral("Print ") + expression);
    QCOMPARE(o.runtimeError, QString());
    // Newer locale data puts a narrow no-break space before "AM".
    QCOMPARE(o.printed.replace(QChar(0x202F), u' '), result + u'|');
}

void TestDateTextBuiltins::numbersAndText_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    // A text of digits alone is split into single digits. As soon as something else stands between
    // digits, the runs of digits are kept whole, as the next row shows.
    QTest::newRow("digits one by one") << R"(ParseString("12345"))"
                                       << "1-2-3-4-5";
    // The comma and the blank after it form one gap and give one separator, not two.
    QTest::newRow("numbers of a typed line") << R"(ParseString("12 34, 5"))"
                                             << "12-34-5";
    QTest::newRow("leading zeros kept") << R"(ParseString("07/ 9/13"))"
                                        << "07-9-13";
    QTest::newRow("trailing separator kept") << R"(ParseString("12 34 "))"
                                             << "12-34-";
    // Text before the first digit gives no separator, whereas a gap after the last digit does, as
    // in the row above.
    QTest::newRow("leading text leaves nothing") << R"(ParseString("Draw: 4 5"))"
                                                 << "4-5";
    QTest::newRow("no digits") << R"(ParseString("none"))"
                               << "";
    QTest::newRow("empty") << R"(ParseString(""))"
                           << "";
    // The separator is put in as it is, whatever its length.
    QTest::newRow("strip with a long separator") << R"(StripExtra("12 34, 5", ", "))"
                                                 << "12, 34, 5";
    QTest::newRow("strip digits only") << R"(StripExtra("12345", "-"))"
                                       << "12345";
    // An empty separator joins the numbers: the blanks go and nothing takes their place.
    QTest::newRow("strip with no separator") << R"(StripExtra("1 2 3", ""))"
                                             << "123";
    QTest::newRow("increment") << "Inc(41)"
                               << "42";
    // Script integers have 32 bits, and a step past either end comes out at the other end without
    // an error.
    QTest::newRow("increment wraps") << "Inc(2147483647)"
                                     << "-2147483648";
    // The lowest integer is written as a difference because 2147483648 by itself is above the
    // highest 32-bit integer.
    QTest::newRow("decrement wraps") << "Dec(-2147483647 - 1)"
                                     << "2147483647";
    QTest::newRow("random from one number") << "GenRandom(7, 7)"
                                            << "7";
}

void TestDateTextBuiltins::numbersAndText()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    expectPrinted(QStringLiteral("Print ") + expression, result + u'|');
}

void TestDateTextBuiltins::randomNumbersStayInRange()
{
    // A fixed seed gives the same 300 draws in each run, so the test cannot fail by chance.
    GlobalModule::Rand.setSeed(11);
    // Both bounds belong to the range. The bound 2 of the array makes three counters, 0 to 2, and
    // r + 1 maps the draws -1, 0 and 1 to them. A draw outside is printed instead of counted,
    // which would spoil the expected output.
    const Outcome o = runScript(QStringLiteral("Dim counts(2) As Integer\n"
                                               "For i As Integer = 1 To 300\n"
                                               "Dim r As Integer = GenRandom(-1, 1)\n"
                                               "If r < -1 Or r > 1 Then\n"
                                               "Print \"out of range\"\n"
                                               "Else\n"
                                               "counts(r + 1) = counts(r + 1) + 1\n"
                                               "End If\n"
                                               "Next\n"
                                               "Print counts(0) > 0 And counts(1) > 0 And counts(2) > 0"));
    QCOMPARE(o.runtimeError, QString());
    QCOMPARE(o.printed, QStringLiteral("True|"));
}

void TestDateTextBuiltins::patterns_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    // Searches, every match on a line of its own.
    QTest::newRow("shortest matches by default") << R"(Print RegExSearch("22", "\d+"))"
                                                 << "2⏎2⏎";
    // Options are set by statements ahead of the search. Greedy matching takes both digits at
    // once, where the default gives two matches of one digit.
    QTest::newRow("greedy") << "RegEx_Greedy(True)\n"
                               R"(Print RegExSearch("22", "\d+"))"
                            << "22⏎";
    QTest::newRow("no match") << R"(Print RegExSearch("abc", "\d"))"
                              << "";
    QTest::newRow("caseless by default") << R"(Print RegExSearch("aA", "a"))"
                                         << "a⏎A⏎";
    QTest::newRow("case sensitive") << "RegEx_CaseSensitive(True)\n"
                                       R"(Print RegExSearch("aA", "a"))"
                                    << "a⏎";
    // In "ab" the pattern x* can match nothing but empty places, and those are left out unless
    // asked for.
    QTest::newRow("empty matches are none by default") << R"(Print RegExSearch("ab", "x*"))"
                                                       << "";
    // There are three empty places: before "a", between the letters and after "b". After an empty
    // match the search has to move on by itself, or it would find the same place for ever.
    QTest::newRow("empty matches advance") << "RegEx_MatchEmpty(True)\n"
                                              R"(Print RegExSearch("ab", "x*"))"
                                           << "⏎⏎⏎";
    // The first match takes both digits, and the empty place at the end of the text is a second
    // match.
    QTest::newRow("an empty match after a greedy one") << "RegEx_MatchEmpty(True)\nRegEx_Greedy(True)\n"
                                                          R"(Print RegExSearch("22", "\d*"))"
                                                       << "22⏎⏎";
    // By default ^ does not match at the very start of the target, only after a line end inside
    // it. The $ sign is treated alike at the end of the target.
    QTest::newRow("the target's start is no line start") << R"(Print RegExSearch("ab", "^a"))"
                                                         << "";
    QTest::newRow("unless asked") << "RegEx_StringBeginIsLineBegin(True)\n"
                                     R"(Print RegExSearch("ab", "^a"))"
                                  << "a⏎";
    QTest::newRow("the target's end is no line end") << R"(Print RegExSearch("ab", "b$"))"
                                                     << "";
    QTest::newRow("unless asked too") << "RegEx_StringEndIsLineEnd(True)\n"
                                         R"(Print RegExSearch("ab", "b$"))"
                                      << "b⏎";
    QTest::newRow("inner line starts count") << R"(Print RegExSearch("a" & Chr(10) & "b", "^b"))"
                                             << "b⏎";
    QTest::newRow("one line") << "RegEx_TreatTargetAsOneLine(True)\n"
                                 R"(Print RegExSearch("a" & Chr(10) & "b", "^b"))"
                              << "";
    QTest::newRow("dot stops at a line end") << R"(Print RegExSearch("a" & Chr(10) & "b", "a.b"))"
                                             << "";
    // The match is the letter, the line feed and the other letter, 3 characters, and the result
    // adds the platform's line end to it.
    QTest::newRow("dot matches all") << "RegEx_DotMatchesAll(True)\n"
                                        R"(Print Len(RegExSearch("a" & Chr(10) & "b", "a.b")))"
                                     << QString::number(3 + scripting::LineEnd().size());
    QTest::newRow("CR ends lines of Mac ASCII") << "RegEx_LineEndType(2)\n"
                                                   R"(Print RegExSearch("a" & Chr(13) & "b", "^b"))"
                                                << "b⏎";
    QTest::newRow("but not of Unix") << "RegEx_LineEndType(4)\n"
                                        R"(Print RegExSearch("a" & Chr(13) & "b", "^b"))"
                                     << "";
    QTest::newRow("any line end by default") << R"(Print RegExSearch("a" & Chr(13) & "b", "^b"))"
                                             << "b⏎";
    // The options belong to the run and not to one call: the first search is greedy, and the
    // second goes back to single digits after the option is switched off.
    QTest::newRow("options hold until changed") << "RegEx_Greedy(True)\n"
                                                   R"(Print RegExSearch("22", "\d+"))"
                                                   "\n"
                                                   "RegEx_Greedy(False)\n"
                                                   R"(Print RegExSearch("22", "\d+"))"
                                                << "22⏎|2⏎2⏎";
    // Replacements.
    QTest::newRow("first match replaced") << R"(Print RegExReplace("1-2-3", "-", "+"))"
                                          << "1+2-3";
    QTest::newRow("every match replaced") << "RegEx_ReplaceAllMatches(True)\n"
                                             R"(Print RegExReplace("1-2-3", "-", "+"))"
                                          << "1+2+3";
    QTest::newRow("no match leaves the target") << R"(Print RegExReplace("1-2-3", ";", "+"))"
                                                << "1-2-3";
    // A group can be named in three ways in the replacement, $2, ${3} and \1, and all three are
    // used here. The raw string needs a delimiter of its own because the pattern holds a bracket
    // followed by a quotation mark.
    QTest::newRow("groups") << "RegEx_Greedy(True)\n"
                               R"s(Print RegExReplace("2024-03-05", "(\d+)-(\d+)-(\d+)", "$2/${3}/\1"))s"
                            << "03/05/2024";
    // The first two groups must reach as far as the hyphens, but nothing follows the third, so it
    // stops at one digit. It takes the 0, and the 5 stays behind the replaced part.
    QTest::newRow("shortest group") << R"s(Print RegExReplace("2024-03-05", "(\d+)-(\d+)-(\d+)", "[$3]"))s"
                                    << "[0]5";
}

void TestDateTextBuiltins::patterns()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    expectPrinted(script, withLineEnds(result) + u'|');
}

void TestDateTextBuiltins::everyRunStartsWithTheOptionsOff()
{
    // runScript() is not used for this first run, because the options are read from the Scripter
    // after it has ended.
    scripting::HeadlessHost host;
    scripting::Scripter first(host);
    script::Engine engine;
    engine.setContext(&first);
    engine.setSource(QStringLiteral("RegEx_Greedy(True)\nRegEx_LineEndType(-9)\nRegEx_MatchEmpty(True)"));
    engine.run();
    QVERIFY(first.RegExParams.Greedy && first.RegExParams.MatchEmpty);
    QCOMPARE(first.RegExParams.LineEndType, -9); // kept as given: any other code reads as "Any"

    // A new Scripter starts with its own options, so the greedy setting of the first run must not
    // show: the two digits come as two matches.
    const Outcome next = runScript(QStringLiteral(R"(Print RegExSearch("22", "\d+"))"));
    QCOMPARE(next.printed, withLineEnds(QStringLiteral("2⏎2⏎|")));
}

void TestDateTextBuiltins::codedFailuresAreReportedAndTheScriptGoesOn_data()
{
    // A failed call shows one message and still gives a value, 0 for a function of numbers and an
    // empty text for one of texts. The kind and the code are kept as strings, because they are
    // compared with the words of the message.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("result");
    QTest::newRow("no date at all") << R"(GetDayOfWeek("soon"))"
                                    << "14"
                                    << "3E8"
                                    << "0";
    QTest::newRow("month 13") << R"(GetLongDate("2024-13-01"))"
                              << "14"
                              << "3EF"
                              << "";
    // Each part is in the usual range for a day or a month, but the date does not exist, so it
    // fails under another code than month 13.
    QTest::newRow("30 February") << R"(GetDayofYear("2024-02-30"))"
                                 << "14"
                                 << "3E9"
                                 << "0";
    // 2024 lands in the place of the month and is refused, so a wrong order of arguments does not
    // give a wrong date.
    QTest::newRow("year, month, day given as month, day, year") << "BuildSQLDate(2024, 3, 5)"
                                                                << "14"
                                                                << "425"
                                                                << "";
    QTest::newRow("a pattern the engine refuses") << R"(RegExSearch("abc", "a(b"))"
                                                  << "0C"
                                                  << "40B"
                                                  << "";
    QTest::newRow("a bad pattern to replace") << R"(RegExReplace("abc", "[", "x"))"
                                              << "0C"
                                              << "464"
                                              << "";
}

void TestDateTextBuiltins::codedFailuresAreReportedAndTheScriptGoesOn()
{
    QFETCH(QString, expression);
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, result);
    // The second Print is the proof that the script went on after the failure.
    const Outcome o = runScript(QStringLiteral("Print ") + expression + QStringLiteral("\nPrint \"next\""));
    QCOMPARE(o.runtimeError, QString());
    QCOMPARE(o.printed, result + QStringLiteral("|next|"));
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(o.messages.size(), 1);
    QVERIFY2(o.messages.first().startsWith(
                 QStringLiteral("An exception of type '%1' in module '%2'").arg(kind, code)),
             qPrintable(o.messages.first()));
}

// A pattern search that meets one of its limits, or whose result would pass a text's, raises a
// run-time error of the language with words for it (Try can catch it), never the report of an
// unexpected failure.
void TestDateTextBuiltins::patternLimitsAreRunTimeErrors_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");
    const QString steps = QStringLiteral("needs more than 10,000,000 steps");
    // The row of letters can be split between the inner and the outer repetition in 2^(n-1) ways
    // for n letters, and the "!" makes the match fail for each of them. Only the limit on steps
    // ends such a search.
    QTest::newRow("nested repetition")
        << R"(Print RegExSearch("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!", "(a+)+$"))" << 6 << steps;
    // The target does contain a "b", but the "c" before it keeps it from following an "a". A quick
    // look for the letter therefore does not settle the matter, and the ways of splitting the
    // letters into ones and twos have to be tried.
    QTest::newRow("alternatives repeated, 3,001 characters")
        << longText("a", 3000) + QStringLiteral(R"(Print RegExSearch(t & "cb", "(a|aa)+b"))") << 6 << steps;
    QTest::newRow("alternatives repeated, replaced")
        << longText("a", 3000) + QStringLiteral(R"(Print RegExReplace(t & "cb", "(a|aa)+b", "x"))") << 6 << steps;
    // This one is greedy, so a single try runs across 200,000 letters and has the nested groups to
    // remember at each repetition. It meets the limit on memory, which has error number 5, where
    // the limit on steps has 6.
    QTest::newRow("memory of one try")
        << longText("a", 200000) + QStringLiteral("RegEx_Greedy(True)\n") +
               QStringLiteral(R"(Print RegExSearch(t, "((((((((((((((((a))))))))))))))))+"))") << 5
        << QStringLiteral("needs more than 64 MB of memory");
    // Each letter is a match on a line of its own, so the result is at least twice as long as the
    // target, 68,000,000 characters or more.
    QTest::newRow("matches longer than a text")
        << longText("a", 34000000) + QStringLiteral(R"(Print RegExSearch(t, "."))") << 5 << QStringLiteral("longer than a text may be");
    // The target is well within bounds; the result grows too long because every letter is replaced
    // by a longer text. That takes the option to replace every match.
    QTest::newRow("replacements longer than a text")
        << longText("a", 4000000) + QStringLiteral("RegEx_ReplaceAllMatches(True)\n") +
               QStringLiteral(R"(Print RegExReplace(t, "a", "bbbbbbbbbbbbbbbbbbbbb"))")
        << 5 << QStringLiteral("longer than a text may be");
}

void TestDateTextBuiltins::patternLimitsAreRunTimeErrors()
{
    QFETCH(QString, expression);
    QFETCH(int, number);
    QFETCH(QString, message);
    // The script catches the error itself and prints its number and words. Without an error
    // nothing would come before "next", and the check on the start of the output would fail.
    const Outcome o = runScript(QStringLiteral("Try\n%1\nCatch e\nPrint e.ErrorNumber & \": \" & e.Message\n"
                                               "End Try\nPrint \"next\"")
                                    .arg(expression));
    QCOMPARE(o.runtimeError, QString());
    QCOMPARE(o.messages, QStringList());
    QVERIFY2(o.printed.startsWith(QString::number(number) + QStringLiteral(": ")) && o.printed.contains(message) &&
                 o.printed.endsWith(QStringLiteral("|next|")),
             qPrintable(o.printed.left(300)));
}

// A long search works in steps of the run: the engine yields during it, also inside one long
// try at one place, and a stop there ends the run at once.
void TestDateTextBuiltins::longSearchYieldsAndStops_data()
{
    QTest::addColumn<QString>("expression");
    // The blanks cut the letters into short runs, so a try cannot go beyond its own run, and the
    // "b" at the end comes after a blank, where the pattern cannot use it.
    QTest::newRow("one long try")
        << longText("aaaaaaaaaaaaaaaaaaaaaaa ", 3000) + QStringLiteral(R"(s = RegExSearch(t & "b", "(a|aa)+b"))");
    QTest::newRow("many matches") << longText("a", 8000000) + QStringLiteral(R"(s = RegExSearch(t, "."))");
    QTest::newRow("many replacements")
        << longText("a", 8000000) + QStringLiteral(R"(s = RegExReplace(t, "a", "b"))");
}

void TestDateTextBuiltins::longSearchYieldsAndStops()
{
    QFETCH(QString, expression);
    ScopedPrompter prompter;
    scripting::HeadlessHost host;
    scripting::Scripter scripter(host);
    script::Engine engine;
    engine.setContext(&scripter);
    // Finds the statement with the search, which is the last one. Adding 1 steps over the line
    // end, so the script is cut exactly between building the text and searching it.
    const int separator = expression.lastIndexOf(QStringLiteral("\ns = ")) + 1;
    // The option is needed by the row of replacements, which would otherwise end after the first
    // match. The Print placed before the search tells the hooks below that it is about to begin.
    engine.setSource(QStringLiteral("RegEx_ReplaceAllMatches(True)\nDim s As String\n") + expression.left(separator) +
                     QStringLiteral("Print \"searching\"\n") + expression.mid(separator) +
                     QStringLiteral("\nPrint \"finished\""));
    QStringList printed;
    // The run yields at most every 40 ms, and a fast machine may search sooner than that:
    // waiting past it makes every step of the search that follows yield, whatever the machine.
    const auto waitPastTheYieldInterval = [] { QThread::msleep(60); };
    engine.onPrint = [&](const QString &text) {
        printed << text;
        waitPastTheYieldInterval();
    };
    int yields = 0; // while the search runs
    engine.onYield = [&] {
        // Building the long text may yield as well; those yields come before "searching" is
        // printed and do not count.
        if (printed.isEmpty())
            return;
        // The first yield may still belong to the Print statement. It is allowed to pass, after
        // another wait, so that the second one has to come from within the search, and the stop is
        // made there.
        if (++yields == 2)
            engine.stop();
        else
            waitPastTheYieldInterval();
    };
    engine.run();
    // A run that was stopped ends as Aborted, which tells it apart from one that finished by
    // itself.
    QCOMPARE(engine.state(), script::Engine::Aborted);
    // No further yield may come after the stop, so the search has to give up at once rather than
    // at its own end.
    QCOMPARE(yields, 2);
    // "finished" is missing, so the statement after the search was not reached.
    QCOMPARE(printed, QStringList{QStringLiteral("searching")});
}

QTEST_GUILESS_MAIN(TestDateTextBuiltins)
#include "tst_datetextbuiltins.moc"
