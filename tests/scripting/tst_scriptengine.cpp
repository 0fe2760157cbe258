/*
 * Runs small scripts through the script engine and compares what they print, which error ends them
 * and in which state they finish. Most tests build a source text, hand it to a helper that wires
 * the engine's callbacks into one result record, and check that record; tests about stopping,
 * yielding, resetting or step counts drive an engine of their own. A test context adds a few
 * native built-ins, so that calls out of the script, their failures and the memory they hold can
 * be tried too. Source and callbacks have to be set before the run, which returns once the script
 * has ended or was stopped.
 */
#include "scripting/engine/Engine.h"

#include <QTest>

#include <string>
#include <vector>

using script::Engine;
using namespace Qt::StringLiterals;

namespace {

// What one run reported through the engine's callbacks. A line of -1 with a number of 0 means that
// the callback never came, so a test that expects a clean compilation compares compileNumber with
// 0.
struct Outcome
{
    QStringList printed;
    int compileLine = -1, compileNumber = 0;
    QString compileMessage;
    int runtimeLine = -1, runtimeNumber = 0;
    QString runtimeMessage;
    // Ready is what a fresh engine reports; runScript overwrites it with the state the engine is
    // in after the run, which the tests expect to be Completed or Aborted.
    Engine::State state = Engine::Ready;
};

// A context with a few built-ins, as the laboratory's table will hold them.
class TestContext : public script::ScriptContext
{
public:
    // Note and Hoard capture this object to reach its members, so the context has to stay where it
    // was built for as long as an engine may call its table. The other built-ins use nothing but
    // their arguments and the context passed in.
    TestContext()
    {
        using script::Type;
        using script::Value;
        // The declared parameter type does the conversion, so the body reads a[0].i without a
        // check: twice(2.5) arrives as 2 and gives 4, and Twice("x") is refused while compiling
        // with error 9.
        m_table.add(
            {QStringLiteral("Twice"),
             {Type::Integer},
             Type::Integer,
             [](script::ScriptContext &, std::span<const Value> a) { return Value::integer(a[0].i * 2); }});
        m_table.add({QStringLiteral("Note"),
                     {Type::String, Type::Boolean},
                     Type::Void,
                     [this](script::ScriptContext &, std::span<const Value> a) {
                         // The second argument adds an exclamation mark, which shows that the
                         // Boolean came through as well: Note "hi", True leaves "hi!" and
                         // Note("there", False) leaves "there".
                         notes << a[0].s + (a[1].b ? QStringLiteral("!") : QString());
                         return Value();
                     }});
        // Keeps `bytes` for the run, as a grid or a query result would; Swallowing also
        // catches whatever the charge throws, as careless native code does.
        m_table.add({QStringLiteral("Keep"),
                     {Type::Integer, Type::Boolean},
                     Type::Void,
                     [](script::ScriptContext &context, std::span<const Value> a) {
                         // With False the failure goes on to the engine. With True it is dropped
                         // here and the script runs on as if the charge had succeeded, so the
                         // engine has to remember by itself that the budget was passed. Charges of
                         // 1,000,000 bytes pass a budget of 64 MiB (67,108,864 bytes) with the
                         // 68th call at the latest.
                         try {
                             context.chargeMemory(a[0].i);
                         } catch (...) {
                             if (!a[1].b)
                                 throw;
                         }
                         return Value();
                     }});
        // Holds `megabytes` more of memory without charging it, as a built-in that forgot to
        // count its data would; it keeps at most 512 MB.
        m_table.add({QStringLiteral("Hoard"),
                     {Type::Integer},
                     Type::Void,
                     [this](script::ScriptContext &, std::span<const Value> a) {
                         // Each element is a string of 1 MiB whose bytes are all written, so the
                         // memory is really in use and not merely reserved. The size check caps
                         // the hoard at 512 elements however often the script calls, and a zero or
                         // negative count adds nothing.
                         for (int k = 0; k < a[0].i && hoard.size() < 512; ++k)
                             hoard.emplace_back(std::size_t(1) << 20, '\x5a');
                         return Value();
                     }});
        // Its declared result is a text, so Print FailWith(...) compiles, although the body throws
        // before it returns one. The thrown number and message become a run-time error of the
        // script that Try can catch.
        m_table.add({QStringLiteral("FailWith"),
                     {Type::String},
                     Type::String,
                     [](script::ScriptContext &, std::span<const Value> a) -> Value {
                         throw script::NativeFailure{script::ErrBuiltinFailed, a[0].s};
                     }});
    }
    // Hands out a reference to the member, so the table lives exactly as long as the context and
    // must not be used after it.
    const script::BuiltinTable &builtins() const override { return m_table; }
    // Collected over all runs that share this context and not cleared between them, so a test that
    // runs several scripts has to compare the notes with that in mind.
    QStringList notes;
    std::vector<std::string> hoard; // what Hoard holds, a megabyte each

private:
    script::BuiltinTable m_table;
};

// Runs one source to its end on a fresh engine and returns what came out. A step budget of 0 sets
// no limit, which is how the ordinary programs run; a source that may loop for ever needs a budget
// here, since nothing in this helper stops it. Without a context the script has just the engine's
// own functions.
Outcome runScript(const QString &source, script::ScriptContext *context = nullptr, std::uint64_t budget = 0,
                  std::int64_t memory = script::kDefaultMemoryBudget)
{
    // Declared before the engine so that it is destroyed after it: the callbacks below hold
    // references to this record.
    Outcome o;
    Engine engine;
    engine.setMemoryBudget(memory);
    engine.setContext(context);
    engine.setSource(source);
    engine.setStepBudget(budget);
    // A fixed seed makes a script that calls Rnd draw the same numbers on every run, so a failure
    // can be repeated.
    engine.setRandomSeed(7);
    engine.onPrint = [&](const QString &t) { o.printed << t; };
    engine.onCompileError = [&](int line, int number, const QString &message) {
        o.compileLine = line;
        o.compileNumber = number;
        o.compileMessage = message;
    };
    engine.onRuntimeError = [&](int line, const script::RuntimeError &e) {
        o.runtimeLine = line;
        o.runtimeNumber = e.number;
        o.runtimeMessage = e.message;
    };
    engine.run();
    o.state = engine.state();
    return o;
}

// Joins the lines with line feeds and puts none after the last. The errors' line numbers count
// from 0, so an expected line is simply the index in this list. A closing empty string leaves the
// text ending in a line feed, which lets a test append further statements to it.
QString lines(std::initializer_list<const char *> list)
{
    QStringList l;
    for (const char *s : list)
        l << QString::fromUtf8(s);
    return l.join(u'\n');
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot named with _data
// fills the table of rows for the slot of the same name without that ending. Each row runs the
// test slot once.
class tst_ScriptEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the other slots. Rows such as Format(1234.5, "#,##0.00") expect "1,234.50", with
    // the separators of this locale, whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void programs_data();
    void programs();
    void numbersComeBackThroughText_data();
    void numbersComeBackThroughText();
    void compileErrors_data();
    void compileErrors();
    void nestingKeepsToItsBounds_data();
    void nestingKeepsToItsBounds();
    void errorMessagesSayTheCase_data();
    void errorMessagesSayTheCase();
    void runtimeErrors_data();
    void runtimeErrors();
    void builtinsOfTheContext();
    void hostStopsARunningScript();
    void stepBudgetEndsEndlessLoops();
    void longWorkIsCharged_data();
    void longWorkIsCharged();
    void appendChainsGrowInPlace_data();
    void appendChainsGrowInPlace();
    void memoryBudget_data();
    void memoryBudget();
    void resetCompilesAnew();
    void compilingYieldsAndHearsStop_data();
    void compilingYieldsAndHearsStop();
    void compilingIsBudgeted();
    void bigArrayIsMadeInSlices();
    void valReadsOnlyItsNumber();
    void valOfALongNumberIsExact_data();
    void valOfALongNumberIsExact();
    void anyBytesCompileOrRun();
};

// Each row is a whole program and its expected output. One Print gives one entry, joined by line
// feeds, and the commas between its values come out as tabs.
void tst_ScriptEngine::programs_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("printed");

    // Integer arithmetic keeps 32 bits and wraps without an error: 2147483647 + 1 gives
    // -2147483648, -2147483647 - 2 gives 2147483647, and 65536 * 65536 is 2^32, of which the low
    // 32 bits are 0.
    QTest::newRow("integer wraps") << lines({"Dim x As Integer = 2147483647", "x = x + 1", "Print x",
                                             "Print -2147483647 - 2, 65536 * 65536"})
                                   << "-2147483648\n2147483647\t0";
    QTest::newRow("integer and real division") << lines({"Print 7 / 2, 7 \\ 2, -7 \\ 2, 7 Mod 3, -7 Mod 3",
                                                         "Print 7.5 \\ 2, 7.5 Mod 2, 2 ^ 10, 1 / 4"})
                                               << "3.5\t3\t-3\t1\t-1\n3\t1.5\t1024\t0.25";
    // The power binds tighter than the minus before it, so -2 ^ 2 is -4, and subtraction groups
    // from the left, so 10 - 4 - 3 is 3. The 1 / 0 in the last value is a real division, which
    // gives infinity and no error.
    QTest::newRow("precedence and logic")
        << lines({"Print 2 + 3 * 4, (2 + 3) * 4, -2 ^ 2, 10 - 4 - 3",
                  "Print 1 < 2 And Not 2 < 1, True Xor True, 3 = 3 Or 1 / 0 > 1"})
        << "14\t20\t-4\t3\nTrue\tFalse\tTrue";
    // Storing a Double in an Integer cuts the fraction, so 2.9 becomes 2, unlike CInt, which makes
    // 3 of 2.5. Numbers print with 15 significant digits, which is why 0.1 + 0.2 shows as 0.3 and
    // 1 / 3 as fifteen threes after the point.
    QTest::newRow("types mix") << lines({"Dim d As Double = 3", "Dim i As Integer = 2.9",
                                         "Print d / 2, i, d + i", "Print 1 & \"-\" & 2.5 & True",
                                         "Print 0.1 + 0.2, 1e20, 1 / 3"})
                               << "1.5\t2\t5\n1-2.5True\n0.3\t1e+20\t0.333333333333333";
    // Cutting s must not touch t, which was assigned from the same text. A length beyond the text
    // gives the whole text and a negative one gives an empty text. The second half mixes joins and
    // cuts on one variable: "xy" becomes "xyxy", then "xyx", then "xyxxyx".
    QTest::newRow("a text cut by Left into itself")
        << lines({"Dim s As String = \"abcdef\"", "Dim t As String = s", "s = Left(s, 3)", "Print s, t",
                  "s = Left(s, 9)", "Print s", "s = Left(s, -1)", "Print \"[\" & s & \"]\"",
                  "Dim u As String = \"xy\"", "u = u + u", "u = Left(u, 3)", "u = u & u", "Print u"})
        << "abc\tabcdef\nabc\n[]\nxyxxyx";
    // The in-place forms read s first, as the plain join does: a Function on the right that
    // sets s changes nothing of the value read (a global, a ByRef parameter, a long text).
    QTest::newRow("an append chain keeps its order when a Function sets the text")
        << lines({"Dim s As String = \"abcdef\"", "Function F() As String", "s = \"XYZ\"", "Return \"f\"",
                  "End Function", "Function N() As Integer", "s = \"uvwxyz\"", "Return 2", "End Function",
                  "Sub Grow(ByRef t As String)", "t = t & \"+\"", "End Sub",
                  "Function G(ByRef t As String) As String", "Grow(t)", "Return \"g\"", "End Function",
                  "s = s & \"-\" & F()", "Print s", "s = \"abcdef\"", "s = s + F()", "Print s",
                  "s = \"abcdef\"", "s = Left(s, N())", "Print s", "s = \"abcdef\"", "s = s & G(s)", "Print s",
                  "s = \"0123456789\"",
                  "s = s & s & s & s & s & s & s & s & s & s & \"abcdef\"", "s = s & s & F()", "Print Len(s), Right(s, 7)",
                  "s = \"abcdef\"", "s = Left(s, N() + 2)", "Print s"})
        << "abcdef-f\nabcdeff\nab\nabcdefg\n213\tabcdeff\nabcd";
    QTest::newRow("text comparison ignores case")
        << lines({"Print \"abc\" = \"ABC\", \"a\" < \"B\", \"b\" <> \"B\""}) << "True\tTrue\tFalse";
    // Positions count from 1: "world" is found at 8 whatever its case, and a search that starts at
    // 9 may find its match right there. Replace changes the first match and ReplaceAll each one.
    // An empty field still counts, so "a,b,,d" has four, and a field past the last is an empty
    // text. Val stops at the first character that is no part of the number, and Asc of an empty
    // text is 0.
    QTest::newRow("string functions")
        << lines({"Dim s As String = \"  Hello, World  \"", "Dim t As String = Trim(s)",
                  "Print Len(s), Len(t), \"[\" & LTrim(s) & \"]\", \"[\" & RTrim(s) & \"]\"",
                  "Print Left(t, 5), Right(t, 5), Mid(t, 8), Mid(t, 8, 3), Mid(t, 50)",
                  "Print InStr(t, \"world\"), InStr(9, t, \"o\"), InStr(t, \"xyz\")",
                  "Print Replace(\"a-b-c\", \"-\", \"+\"), ReplaceAll(\"a-b-c\", \"-\", \"+\")",
                  "Print Uppercase(t), Lowercase(t), Chr(65), Asc(\"a\"), Asc(\"\")",
                  "Print Str(42), CStr(2.5), Val(\"12.5kg\"), Val(\"x\"), CDbl(\"3.25\"), CInt(2.5)",
                  "Print NthField(\"a,b,,d\", \",\", 4), CountFields(\"a,b,,d\", \",\"), NthField(\"a\", "
                  "\",\", 3) = \"\"",
                  "Print Format(1234.5, \"#,##0.00\"), Format(0.25, \"#.0%\"), Format(7, \"00\")"})
        << lines({"16\t12\t[Hello, World  ]\t[  Hello, World]", "Hello\tWorld\tWorld\tWor\t", "8\t9\t0",
                  "a+b-c\ta+b+c", "HELLO, WORLD\thello, world\tA\t97\t0", "42\t2.5\t12.5\t0\t3.25\t3",
                  "d\t4\tTrue", "1,234.50\t25.0%\t07"});
    // Past 1,000 characters CDbl reads in one pass (QLocale took seconds for millions of digits):
    // what it gives stays what a short text of the same number gives.
    // A text that is no number, or one beyond what a Double holds (a million 1s, or 0.5 divided
    // by ten a million times), is an error, as it is when short.
    QTest::newRow("CDbl of long texts")
        << lines({"Function Read(s As String) As String", "Try", "Return CStr(CDbl(s))", "Catch e",
                  "Return \"error \" & e.ErrorNumber", "End Try", "End Function", "Dim z As String = \"0\"",
                  "For i As Integer = 1 To 20", "z = z & z", "Next",
                  "Dim n As String = ReplaceAll(z, \"0\", \"1\")",
                  "Print Read(z & \"5\"), Read(\"-\" & z & \"12.5\"), Read(\" \" & z & \"1,234.5e2 \"), "
                  "Read(\"1,234.5\" & z & \"e-2\")",
                  "Print Read(n), Read(\"0.\" & z & \"5\"), Read(z & \"x\"), Read(z & \"1e-3\")"})
        << lines({"5\t-12.5\terror 4\t12.345", "error 4\terror 4\terror 4\t0.001"});
    // Int goes down to the next whole number, so Int(-2.5) is -3, whereas storing into an Integer
    // would cut to -2. Round takes the half upward, from 2.5 to 3. Rnd is checked just for its
    // range, 0 included and 1 excluded.
    QTest::newRow("number functions")
        << lines({"Print Abs(-3), Abs(-2.5), Sqrt(16), Int(-2.5), Floor(2.7), Ceil(2.1), Round(2.5)",
                  "Print Min(3, 1, 2), Max(1, 2.5), Min(-1, -1.5)", "Dim r As Double = Rnd()",
                  "Print r >= 0 And r < 1"})
        << "3\t2.5\t4\t-3\t2\t3\t3\n1\t2.5\t-1.5\nTrue";
    // The number in Dim is the last index, so a(2) has three elements, and an empty array has
    // Ubound -1. Redim keeps the values. After Append, Insert and Remove the array holds 1, 0, 7,
    // 0, 0, 9. The last three statements show that assigning an array shares it: writing 100 to
    // b(0) is seen through a(0).
    QTest::newRow("arrays") << lines({"Dim a(2) As Integer", "a(0) = 5 : a(2) = 7",
                                      "Print Ubound(a), a(0) + a(1) + a(2)", "Redim a(4)",
                                      "Print Ubound(a), a(2)", "Append a, 9", "Insert a, 0, 1", "Remove a, 1",
                                      "Print Ubound(a), a(0), a(1), a(5)", "Dim e() As String",
                                      "Print Ubound(e)", "Dim p() As String = Split(\"x y z\")",
                                      "Print Join(p, \"+\"), Ubound(p)", "Dim b() As Integer = a",
                                      "b(0) = 100", "Print a(0)"})
                            << "2\t12\n4\t7\n5\t1\t0\t9\n-1\nx+y+z\t2\n100";
    // In a one-line If the statements joined by colons belong to the branch they follow: after
    // Else both "yes" and "and" print because the condition is False, and in the last line both
    // "a" and "b" print because it is True.
    QTest::newRow("if forms") << lines({"For i As Integer = 1 To 4", "If i = 1 Then", "Print \"one\"",
                                        "ElseIf i = 2 Then", "Print \"two\"", "Else", "Print \"many\"",
                                        "End If", "Next",
                                        "If 1 > 2 Then Print \"no\" Else Print \"yes\" : Print \"and\"",
                                        "If 2 > 1 Then Print \"a\" : Print \"b\""})
                              << "one\ntwo\nmany\nmany\nyes\nand\na\nb";
    // The loop takes each form of Case once or more: 0 a single value, 1 and 2 a list, 3 and 4 a
    // range with both ends included, 6 a comparison, and 5 falls to Case Else. Texts are matched
    // without regard to case, so "B" meets "b".
    QTest::newRow("select case") << lines({"For i As Integer = 0 To 6", "Select Case i", "Case 0",
                                           "Print \"zero\"", "Case 1, 2", "Print \"small\"", "Case 3 To 4",
                                           "Print \"range\"", "Case Is >= 6", "Print \"big\"", "Case Else",
                                           "Print \"else\"", "End Select", "Next", "Select Case \"B\"",
                                           "Case \"a\", \"b\"", "Print \"letter\"", "End Select"})
                                 << "zero\nsmall\nsmall\nrange\nrange\nelse\nbig\nletter";
    // A finished loop leaves its counter one step past the end, so i is 4 after 1 To 3. The loop
    // up to 2147483647 has to end without relying on a larger counter, since adding 1 there wraps
    // to the smallest Integer and the condition would hold for ever. A start beyond the end runs
    // the body not even once.
    QTest::newRow("for loops") << lines({"Dim i As Integer", "For i = 1 To 3", "Next", "Print i",
                                         "For i = 10 To 1 Step -4", "Print i", "Next i",
                                         "For d As Double = 0 To 1 Step 0.5", "Print d", "Next",
                                         "For i = 2147483646 To 2147483647", "Print i", "Next",
                                         "For i = 5 To 1", "Print \"never\"", "Next"})
                               << "4\n10\n6\n2\n0\n0.5\n1\n2147483646\n2147483647";
    // One counter goes through the loop forms: up to 3, down to 0, then in steps of 2 until 5 is
    // passed, which gives 6, then by 1 until it is above 10, which gives 11. The last two loops
    // print nothing: a condition at the head can skip the body, and one at the foot lets it run
    // once.
    QTest::newRow("while and do") << lines({"Dim n As Integer = 0",
                                            "While n < 3",
                                            "n = n + 1",
                                            "Wend",
                                            "Print n",
                                            "Do Until n = 0",
                                            "n = n - 1",
                                            "Loop",
                                            "Print n",
                                            "Do",
                                            "n = n + 2",
                                            "Loop While n < 5",
                                            "Print n",
                                            "Do",
                                            "n = n + 1",
                                            "Loop Until n > 10",
                                            "Print n",
                                            "Do While False",
                                            "Loop",
                                            "Do",
                                            "Loop Until True"})
                                  << "3\n0\n6\n11";
    // Exit with a loop's name leaves that loop even from inside another one: Exit While within the
    // Do ends the While after one turn, so k prints as 1. A bare Exit leaves the innermost loop,
    // so with i = 3 nothing prints. The counter i is declared by two For statements without
    // clashing, since each declaration belongs to its own loop.
    QTest::newRow("exit and continue") << lines({"For i As Integer = 1 To 10",
                                                 "If i Mod 2 = 0 Then Continue For",
                                                 "If i > 7 Then Exit For",
                                                 "Print i",
                                                 "Next",
                                                 "Dim k As Integer",
                                                 "While True",
                                                 "k = k + 1",
                                                 "Do",
                                                 "Exit While",
                                                 "Loop",
                                                 "Wend",
                                                 "Print k",
                                                 "Do",
                                                 "k = k + 1",
                                                 "If k < 5 Then Continue Do",
                                                 "Exit Do",
                                                 "Loop",
                                                 "Print k",
                                                 "For i As Integer = 1 To 3",
                                                 "For j As Integer = 1 To 3",
                                                 "If j = 2 Then Continue For",
                                                 "If i = 3 Then Exit",
                                                 "Print i & j",
                                                 "Next",
                                                 "Next"})
                                       << "1\n3\n5\n7\n1\n5\n11\n13\n21\n23";
    // Swap changes the caller's variables through ByRef. Fill resizes the array the caller sees,
    // so v(3) is 9 afterwards, while its own n is a copy and the caller's stays 3. A Function left
    // without Return gives the empty value of its type, here an empty text. Total is called above
    // its definition, so routines have to be known before the main program is compiled.
    QTest::newRow("subs, functions, ByRef, recursion")
        << lines({"Function Fact(n As Integer) As Double",
                  "If n <= 1 Then Return 1",
                  "Return n * Fact(n - 1)",
                  "End Function",
                  "Sub Swap(ByRef a As String, ByRef b As String)",
                  "Dim t As String = a",
                  "a = b",
                  "b = t",
                  "End Sub",
                  "Sub Fill(v() As Integer, ByVal n As Integer)",
                  "Redim v(n)",
                  "For i As Integer = 0 To n",
                  "v(i) = i * i",
                  "Next",
                  "n = 0",
                  "End Sub",
                  "Function Greet(name As String) As String",
                  "If name = \"\" Then Exit Function",
                  "Return \"Hi \" + name",
                  "End Function",
                  "Dim x As String = \"x\"",
                  "Dim y As String = \"y\"",
                  "Swap x, y",
                  "Print x, y, Fact(10), Greet(\"Ann\"), \"[\" & Greet(\"\") & \"]\"",
                  "Dim v() As Integer",
                  "Dim n As Integer = 3",
                  "Fill(v, n)",
                  "Print Ubound(v), v(3), n",
                  "Call Greet(\"x\")",
                  "Print Total",
                  "Function Total() As Integer",
                  "Return 7",
                  "End Function"})
        << "y\tx\t3628800\tHi Ann\t[]\n3\t9\t3\n7";
    QTest::newRow("globals seen by routines")
        << lines({"Dim count As Integer", "Const Step2 = 2", "Sub Bump()", "count = count + Step2", "End Sub",
                  "Bump", "Bump()", "Print count"})
        << "4";
    QTest::newRow("try, catch, finally, raise") << lines({"Try",
                                                          "Raise 42, \"my own\"",
                                                          "Print \"not here\"",
                                                          "Catch e",
                                                          "Print e.ErrorNumber, e.Message",
                                                          "Finally",
                                                          "Print \"finally\"",
                                                          "End Try",
                                                          "Function Risky(n As Integer) As Integer",
                                                          "Try",
                                                          "Return 10 \\ n",
                                                          "Catch",
                                                          "Return -1",
                                                          "End Try",
                                                          "End Function",
                                                          "Print Risky(2), Risky(0)",
                                                          "Try",
                                                          "Try",
                                                          "Raise 5",
                                                          "Catch inner",
                                                          "Raise inner",
                                                          "End Try",
                                                          "Catch outer",
                                                          "Print \"outer\", outer.ErrorNumber",
                                                          "End Try"})
                                                << "42\tmy own\nfinally\n5\t-1\nouter\t5";
    // Running out of call depth is an ordinary run-time error for Try, number 3. A spent step or
    // memory budget differs: stepBudgetEndsEndlessLoops and memoryBudget expect those to pass
    // through a Try uncaught.
    QTest::newRow("deep recursion is catchable")
        << lines({"Function Down(n As Integer) As Integer", "Return Down(n + 1) + 1", "End Function", "Try",
                  "Print Down(0)", "Catch e", "Print \"caught\", e.ErrorNumber", "End Try"})
        << "caught\t3";
    // Three ways to write a comment, names and keywords in any case, and an underscore at the end
    // of a line that joins the next one to it: VALUE + 2 is 1 + 2.
    QTest::newRow("comments, case and continuation")
        << lines({"// a comment", "' another", "REM and one more", "DIM Value AS INTEGER = 1 ' trailing",
                  "value = VALUE + _", "  2", "PRINT value"})
        << "3";
    QTest::newRow("compound assignment and constants")
        << lines({"Const Big As Double = 10 / 4", "Const Name = \"N\" & 1", "Dim k As Integer = 5", "k += 3",
                  "k -= 1", "k *= 2", "Print k, Big, Name"})
        << "14\t2.5\tN1";
    // The type at the end holds for both names before it. Giving such a list a starting value is a
    // syntax error, which compileErrors_data covers.
    QTest::newRow("several names in one Dim")
        << lines({"Dim a, b As Integer", "Dim c As String", "a = 1 : b = a + 1 : c = \"x\"", "Print a, b, c"})
        << "1\t2\tx";
    // The array starts with 300,000 values equal to their index. Inserting -1 at 1 moves the rest
    // up, removing index 299999 takes out the value 299998, and removing index 0 takes out the 0.
    // That leaves 299,999 elements, -1 first and 299999 last, with a(150000) equal to 150000
    // again. A move that lost or doubled an element between slices would shift one of the printed
    // values.
    QTest::newRow("edits of an array longer than a slice of moves")
        << lines({"Dim a(299999) As Integer", "For i As Integer = 0 To 299999", "a(i) = i", "Next", "Insert a, 1, -1",
                  "Remove a, 299999", "Remove a, 0", "Print Ubound(a), a(0), a(1), a(150000), a(299998)"})
        << "299998\t-1\t1\t150000\t299999";
    // Two empty entries joined by one line feed: Print without a value still prints, and gives the
    // same as an empty text.
    QTest::newRow("print of nothing") << lines({"Print", "Print \"\""}) << "\n";
}

// The compile number is checked first so that a source that does not compile fails with its error
// number, and not with a puzzling difference in the output.
void tst_ScriptEngine::programs()
{
    QFETCH(QString, source);
    QFETCH(QString, printed);
    const Outcome o = runScript(source);
    QCOMPARE(o.compileNumber, 0);
    QCOMPARE(o.runtimeMessage, QString());
    QCOMPARE(o.printed.join(u'\n'), printed);
    QCOMPARE(o.state, Engine::Completed);
}

void tst_ScriptEngine::numbersComeBackThroughText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");

    // What a user of each language types for two and a half.
    QTest::newRow("German") << u"de_DE"_s << u"2,5"_s;
    QTest::newRow("French") << u"fr_FR"_s << u"2,5"_s;
    // The digits two and five of the Arabic script with that script's own decimal separator, so
    // CDbl has to know the locale's digits as well as its point.
    QTest::newRow("Arabic") << u"ar_EG"_s << u"\u0662\u066B\u0665"_s;
    QTest::newRow("English") << u"en_US"_s << u"2.5"_s;
}

// Runs the same two scripts under each language as the default locale. The printed results are one
// fixed text for all rows, so Print must not follow the locale although CDbl accepts its form of a
// number.
void tst_ScriptEngine::numbersComeBackThroughText()
{
    QFETCH(QString, language);
    QFETCH(QString, typed);
    // A default-made QLocale is the current default, here the one initTestCase has set.
    const QLocale before;
    QLocale::setDefault(QLocale(language));
    // Every way a script turns a number into text, read back by CDbl and Val; then the user's
    // own form and a number Format wrote, which CDbl takes as well.
    const QString source =
        lines({"Dim d As Double = 1.125",
               "Print CDbl(Str(2.5)), CDbl(Str(d)), CDbl(CStr(-0.001)), CDbl(d & \"\"), CDbl(Str(1e20))",
               "Print Val(Str(d)), Val(CStr(2.5)), CDbl(\"1.5\"), CDbl(Str(1 / 0)), CDbl(Str(7))",
               "Print CDbl(Format(1234.5, \"#,##0.00\")), CDbl(Format(0.25, \"0.000\"))"});
    // Doubling turns the typed two and a half into 5, a result without a decimal point, so the
    // expected text is the same whatever the language.
    const Outcome typedRun = runScript(u"Print CDbl(\""_s + typed + u"\") * 2"_s);
    const Outcome o = runScript(source);
    // Put back before the first comparison, because a failing QCOMPARE returns from the function
    // at once and would leave the language set for the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(o.runtimeMessage, QString());
    QCOMPARE(o.printed.join(u'\n'),
             u"2.5\t1.125\t-0.001\t1.125\t1e+20\n1.125\t2.5\t1.5\tinf\t7\n1234.5\t0.25"_s);
    QCOMPARE(typedRun.runtimeMessage, QString());
    QCOMPARE(typedRun.printed, QStringList{u"5"_s});
}

// The number that opens each row's name is the error expected, and the lines count from 0. Where a
// block is left open, the line is that of its opening statement and not the end of the source.
void tst_ScriptEngine::compileErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("number");

    QTest::newRow("1 syntax") << lines({"Print 1", "Dim = 3"}) << 1 << 1;
    QTest::newRow("1 two names with one value") << lines({"Dim a, b As Integer = 1"}) << 0 << 1;
    QTest::newRow("1 stray closer") << lines({"Print 1", "Wend"}) << 1 << 1;
    QTest::newRow("2 text plus number") << lines({"Dim s As String", "Print s + 1"}) << 1 << 2;
    QTest::newRow("2 condition not Boolean") << lines({"If 1 Then", "End If"}) << 0 << 2;
    QTest::newRow("3 select on Boolean") << lines({"Select Case True", "End Select"}) << 0 << 3;
    // One parenthesis more than 100 would do, as nestingKeepsToItsBounds shows; 150 is well past
    // the bound.
    QTest::newRow("5 nested too deeply")
        << QString(QStringLiteral("Print ") + QString(150, u'(') + u'1' + QString(150, u')')) << 0 << 5;
    QTest::newRow("6 too many arguments") << lines({"Sub S(a As Integer)", "End Sub", "S(1, 2)"}) << 2 << 6;
    QTest::newRow("7 too few arguments") << lines({"Print Len()"}) << 0 << 7;
    QTest::newRow("8 wrong count, optional ones") << lines({"Print Mid(\"abc\")"}) << 0 << 8;
    QTest::newRow("9 argument type") << lines({"Print Len(5)"}) << 0 << 9;
    QTest::newRow("10 assigned type") << lines({"Dim i As Integer", "i = \"text\""}) << 1 << 10;
    QTest::newRow("11 undefined name") << lines({"Dim a As Integer", "", "a = b", "Print a"}) << 2 << 11;
    QTest::newRow("12 operator for these operands") << lines({"Print \"a\" * \"b\""}) << 0 << 12;
    QTest::newRow("13 logic on numbers") << lines({"Print 1 And 2"}) << 0 << 13;
    QTest::newRow("14 array bound not whole") << lines({"Dim a(2.5) As Integer"}) << 0 << 14;
    QTest::newRow("15 variable called") << lines({"Dim x As Integer", "x"}) << 1 << 15;
    QTest::newRow("16 scalar indexed") << lines({"Dim x As Integer", "Print x(1)"}) << 1 << 16;
    QTest::newRow("17 array without index") << lines({"Dim a(3) As Integer", "Print a()"}) << 1 << 17;
    QTest::newRow("18 too many indexes") << lines({"Dim a(3) As Integer", "Print a(1, 2)"}) << 1 << 18;
    QTest::newRow("19 number into array") << lines({"Dim a(3) As Integer", "a = 5"}) << 1 << 19;
    QTest::newRow("20 array as value") << lines({"Dim a(3) As Integer", "Print a + 1"}) << 1 << 20;
    QTest::newRow("21 ByRef needs a variable")
        << lines({"Sub S(ByRef a As Integer)", "End Sub", "S(1 + 2)"}) << 2 << 21;
    QTest::newRow("22 duplicate") << lines({"Dim a As Integer", "Dim a As String"}) << 1 << 22;
    // A Function's result may not be dropped silently. Call drops it on purpose, as the programs
    // do with Call Greet("x").
    QTest::newRow("31 result ignored")
        << lines({"Function F() As Integer", "Return 1", "End Function", "F()"}) << 3 << 31;
    QTest::newRow("34 Sub returns a value") << lines({"Sub S()", "Return 1", "End Sub"}) << 1 << 34;
    QTest::newRow("35 raise needs an exception") << lines({"Raise \"oops\""}) << 0 << 35;
    QTest::newRow("47 wrong Next name") << lines({"For i As Integer = 1 To 2", "Next j"}) << 1 << 47;
    QTest::newRow("48 array size not constant")
        << lines({"Dim n As Integer = 3", "Dim a(n) As Integer"}) << 1 << 48;
    // The clash is reported at the global's line, 0, and not at the Sub that follows it.
    QTest::newRow("56 global and function share a name")
        << lines({"Dim F As Integer", "Sub F()", "End Sub"}) << 0 << 56;
    QTest::newRow("61 local and constant share a name")
        << lines({"Const C = 1", "Sub S()", "Dim C As Integer", "End Sub"}) << 2 << 61;
    QTest::newRow("62 reserved word as name") << lines({"Dim Loop As Integer"}) << 0 << 62;
    QTest::newRow("67 Sub used as value") << lines({"Sub S()", "End Sub", "Print S()"}) << 2 << 67;
    QTest::newRow("68 unclosed text") << lines({"Print 1", "Print \"abc"}) << 1 << 68;
    QTest::newRow("72 If without condition") << lines({"If Then", "End If"}) << 0 << 72;
    QTest::newRow("73 Return without value")
        << lines({"Function F() As Integer", "Return", "End Function"}) << 1 << 73;
    QTest::newRow("74 ByRef and ByVal") << lines({"Sub S(ByRef ByVal a As Integer)", "End Sub"}) << 0 << 74;
    QTest::newRow("75 option repeated") << lines({"Sub S(ByRef ByRef a As Integer)", "End Sub"}) << 0 << 75;
    QTest::newRow("86 Then missing") << lines({"Dim a As Integer", "If a = 1", "End If"}) << 1 << 86;
    QTest::newRow("88 constant not constant") << lines({"Dim a As Integer", "Const C = a"}) << 1 << 88;
    QTest::newRow("89 Call of a variable") << lines({"Dim a As Integer", "Call a"}) << 1 << 89;
    QTest::newRow("90 Case Else not last")
        << lines({"Select Case 1", "Case Else", "Case 1", "End Select"}) << 2 << 90;
    QTest::newRow("93 routine defined twice")
        << lines({"Sub S()", "End Sub", "Sub S()", "End Sub"}) << 2 << 93;
    QTest::newRow("95 End If missing") << lines({"If True Then", "Print 1"}) << 0 << 95;
    QTest::newRow("96 End Select missing") << lines({"Print 0", "Select Case 1", "Case 1"}) << 1 << 96;
    QTest::newRow("97 Next missing") << lines({"For i As Integer = 1 To 2", "Print i"}) << 0 << 97;
    QTest::newRow("98 Wend missing") << lines({"While True", "Print 1"}) << 0 << 98;
    QTest::newRow("99 End Try missing") << lines({"Try", "Print 1", "Catch"}) << 0 << 99;
    QTest::newRow("100 Loop missing") << lines({"Do", "Print 1"}) << 0 << 100;
    QTest::newRow("101 parenthesis missing") << lines({"Print (1 + 2"}) << 0 << 101;
    QTest::newRow("102 parenthesis too many") << lines({"Print (1 + 2))"}) << 0 << 102;
    QTest::newRow("103 Continue outside a loop") << lines({"Print 1", "Continue"}) << 1 << 103;
    QTest::newRow("104 Exit For outside a For") << lines({"While True", "Exit For", "Wend"}) << 1 << 104;
    QTest::newRow("115 constant assigned") << lines({"Const C = 1", "C = 2"}) << 1 << 115;
    QTest::newRow("147 ElseIf without condition")
        << lines({"If True Then", "ElseIf Then", "End If"}) << 1 << 147;
    QTest::newRow("157 For without To") << lines({"Dim i As Integer", "For i = 1", "Next"}) << 1 << 157;
    QTest::newRow("158 While without condition") << lines({"While", "Wend"}) << 0 << 158;
    QString manyVariables;
    for (int k = 0; k <= 16384; ++k)
        manyVariables += QStringLiteral("Dim v%1 As Integer\n").arg(k);
    QTest::newRow("23 more variables than a frame holds") << manyVariables << 16384 << 23;
    QTest::newRow("158 Loop Until without condition") << lines({"Do", "Loop Until"}) << 1 << 158;
}

// Nothing may print even when a valid Print stands above the faulty line, as in the rows of the
// stray closer and the unclosed text: the whole source is compiled before its first statement
// runs.
void tst_ScriptEngine::compileErrors()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(int, number);
    const Outcome o = runScript(source);
    QCOMPARE(o.compileNumber, number);
    QCOMPARE(o.compileLine, line);
    QVERIFY(!o.compileMessage.isEmpty());
    QVERIFY(o.printed.isEmpty());
    QCOMPARE(o.state, Engine::Aborted);
    QVERIFY(!script::compileErrorText(number).isEmpty());
}

// The builders make sources of an exact depth, so that each bound is tried at its last allowed
// value and one past it.
void tst_ScriptEngine::nestingKeepsToItsBounds_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("refusal"); // empty: it runs and prints 1
    const auto parentheses = [](int n) { return QString(n, u'(') + u'1' + QString(n, u')'); };
    const auto ifs = [](int n, const QString &inside) {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("If True Then\n");
        text += inside + u'\n';
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("End If\n");
        return text;
    };
    // The parentheses of a call count like plain ones: Abs(Abs(1)) is two deep. Abs of 1 stays 1,
    // so each row that runs prints the same.
    const auto calls = [](int n) { return QStringLiteral("Abs(").repeated(n) + u'1' + QString(n, u')'); };
    // Joining empty texts to 1 leaves "1", whatever the number of operators, so the output check
    // needs no arithmetic.
    const auto chain = [](int operators) { return u'1' + QStringLiteral(" & \"\"").repeated(operators); };
    const QString deep = script::compileErrorText(5);
    const QString longChain = QStringLiteral("The expression chains more than 400 operators one after another; "
                                             "split it over several statements.");
    QTest::newRow("100 parentheses") << QStringLiteral("Print ") + parentheses(100) << QString();
    QTest::newRow("101 parentheses") << QStringLiteral("Print ") + parentheses(101) << deep;
    QTest::newRow("100 calls inside one another") << QStringLiteral("Print ") + calls(100) << QString();
    QTest::newRow("101 calls inside one another") << QStringLiteral("Print ") + calls(101) << deep;
    QTest::newRow("100 Ifs") << ifs(100, QStringLiteral("Print 1")) << QString();
    QTest::newRow("101 Ifs") << ifs(101, QStringLiteral("Print 1")) << deep;
    // Blocks and parentheses share one bound: 40 Ifs and 60 parentheses make 100 and pass, and in
    // the next row the 61st makes 101 and is refused.
    QTest::newRow("60 parentheses in 40 Ifs") << ifs(40, QStringLiteral("Print ") + parentheses(60)) << QString();
    QTest::newRow("61 parentheses in 40 Ifs") << ifs(40, QStringLiteral("Print ") + parentheses(61)) << deep;
    // The Sub around them takes none of the 100 levels, so an expression may be as deep in a
    // routine as in the main program.
    QTest::newRow("100 parentheses in a Sub")
        << QStringLiteral("S()\nSub S()\nPrint ") + parentheses(100) + QStringLiteral("\nEnd Sub") << QString();
    QTest::newRow("a chain of 400 operators") << QStringLiteral("Print ") + chain(400) << QString();
    QTest::newRow("a chain of 401 operators") << QStringLiteral("Print ") + chain(401) << longChain;
}

// The bounds are the ones the language page gives: blocks and parentheses 100 deep together,
// and a chain of operators, which nests nothing, up to 400 with its own message.
void tst_ScriptEngine::nestingKeepsToItsBounds()
{
    QFETCH(QString, source);
    QFETCH(QString, refusal);
    const Outcome o = runScript(source);
    if (refusal.isEmpty()) {
        QCOMPARE(o.compileMessage, QString());
        QCOMPARE(o.printed, QStringList{QStringLiteral("1")});
        return;
    }
    // Both refusals carry error 5, so the message is what tells a nesting too deep from a chain
    // too long.
    QCOMPARE(o.compileNumber, 5);
    QCOMPARE(o.compileMessage, refusal);
}

void tst_ScriptEngine::errorMessagesSayTheCase_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");

    QTest::newRow("Exit For outside a For") << lines({"While True", "Exit For", "Wend"}) << 104
                                            << "Exit For needs an enclosing For block, and there is none here.";
    QTest::newRow("Exit Function in a Sub") << lines({"Sub S()", "Exit Function", "End Sub"}) << 104
                                            << "Exit Function needs an enclosing Function block, and there is "
                                               "none here.";
    QTest::newRow("For without To") << lines({"For i As Integer = 1", "Next"}) << 157
                                    << "For needs To and an end value after its start value.";
    QTest::newRow("For without an end") << lines({"For i As Integer = 1 To", "Next"}) << 157
                                        << "For needs an end value after To.";
    QTest::newRow("While without a condition") << lines({"While", "Wend"}) << 158
                                               << "While needs a condition to loop on.";
    QTest::newRow("Loop Until without a condition") << lines({"Do", "Loop Until"}) << 158
                                                    << "Loop Until needs a condition.";
    QTest::newRow("Do While without a condition") << lines({"Do While", "Loop"}) << 158
                                                  << "Do While needs a condition.";
    // An undefined name is named as the script spells it, wherever the compiler meets it.
    QTest::newRow("undefined name in an expression") << lines({"Dim total As Integer", "total = Totl + 1"}) << 11
                                                     << "The name \"Totl\" is not defined.";
    QTest::newRow("undefined name assigned") << lines({"Print 1", "cOUNTER = 2"}) << 11
                                             << "The name \"cOUNTER\" is not defined.";
    QTest::newRow("undefined routine called") << QStringLiteral("PrintAll(1, 2)") << 11
                                              << "The name \"PrintAll\" is not defined.";
    QTest::newRow("undefined array resized") << QStringLiteral("Redim Rows(4)") << 11
                                             << "The name \"Rows\" is not defined.";
    QTest::newRow("undefined For counter") << QStringLiteral("For k = 1 To 3\nNext") << 11
                                           << "The name \"k\" is not defined.";
    QTest::newRow("unknown type") << QStringLiteral("Dim d As Decimal") << 11
                                  << "The name \"Decimal\" is not defined.";
    // XS is the declared xs in another case. The message has to name the X that stands alone,
    // although the same letter appears earlier in the line inside the longer name.
    QTest::newRow("name inside a longer name first") << lines({"Dim xs As Integer", "Print XS + X"}) << 11
                                                     << "The name \"X\" is not defined.";
    // The same 16,385 declarations as in compileErrors_data, but of String, because the message
    // names the type that ran out.
    QString manyTexts;
    for (int k = 0; k <= 16384; ++k)
        manyTexts += QStringLiteral("Dim t%1 As String\n").arg(k);
    QTest::newRow("too many variables") << manyTexts << 23
                                        << "Too many variables: a routine, or the main program, holds at most "
                                           "16384 String variables.";
    QTest::newRow("Chr of half a pair") << QStringLiteral("Print Chr(55296)") << int(script::ErrInvalidArgument)
                                        << "Chr(55296): codes 55296 to 57343 are halves of surrogate pairs, not "
                                           "characters.";
    QTest::newRow("Chr past the last code") << QStringLiteral("Print Chr(1114112)")
                                            << int(script::ErrInvalidArgument)
                                            << "Chr(1114112): a character code goes from 0 to 1114111.";
}

// A row may fail while compiling or while running. The compile number is 0 when compilation
// passed, so it decides which pair of number and message is compared; the two Chr rows take the
// run-time pair.
void tst_ScriptEngine::errorMessagesSayTheCase()
{
    QFETCH(QString, source);
    QFETCH(int, number);
    QFETCH(QString, message);
    const Outcome o = runScript(source);
    QCOMPARE(o.compileNumber ? o.compileNumber : o.runtimeNumber, number);
    QCOMPARE(o.compileNumber ? o.compileMessage : o.runtimeMessage, message);

    // No text of the table is left with a blank to fill.
    for (int n = 1; n <= 167; ++n)
        QVERIFY2(!script::compileErrorText(n).contains(u'%'), qPrintable(QString::number(n)));
}

// What was printed before the error is expected as well, since a failing run keeps the output it
// already gave.
void tst_ScriptEngine::runtimeErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("printed");

    QTest::newRow("index past the end")
        << lines({"Dim a(3) As Integer", "Print 1", "a(4) = 1"}) << 2 << int(script::ErrOutOfBounds) << "1";
    QTest::newRow("negative index") << lines({"Dim a() As String", "Print a(-1)"}) << 1
                                    << int(script::ErrOutOfBounds) << "";
    QTest::newRow("remove from empty")
        << lines({"Dim a() As Double", "Remove a, 0"}) << 1 << int(script::ErrOutOfBounds) << "";
    QTest::newRow("integer division by zero")
        << lines({"Dim z As Integer", "Print 5 \\ z"}) << 1 << int(script::ErrDivisionByZero) << "";
    // Both sides lose their fraction before the division, so 0.5 becomes 0 and the statement
    // divides by zero. A plain 7.5 / 0.5 would not.
    QTest::newRow("whole-number division of Doubles by a fraction")
        << lines({"Print 7.5 \\ 0.5"}) << 0 << int(script::ErrDivisionByZero) << "";
    QTest::newRow("Mod by zero in a routine") << lines({"Function M(a As Integer, b As Integer) As Integer",
                                                        "Return a Mod b", "End Function", "Print M(1, 0)"})
                                              << 1 << int(script::ErrDivisionByZero) << "";
    QTest::newRow("uncaught raise") << lines({"Print \"before\"", "Raise 77, \"mine\""}) << 1 << 77
                                    << "before";
    // CDbl demands that the whole text be a number, where Val would read 12.5 and ignore the rest.
    QTest::newRow("CDbl of a text that is no number")
        << lines({"Print CDbl(\"12.5\")", "Print CDbl(\"12.5 kg\")"}) << 1 << int(script::ErrInvalidArgument)
        << "12.5";
    QTest::newRow("bad character code")
        << lines({"Print Chr(-1)"}) << 0 << int(script::ErrInvalidArgument) << "";
    QTest::newRow("huge array") << lines({"Dim a() As Integer", "Redim a(2000000000)"}) << 1
                                << int(script::ErrOutOfMemory) << "";
    // Doubling one comma until 16,777,216 are reached makes a text of 2^24 commas, which splits
    // into 2^24 + 1 fields. That is one more than the biggest array holds, the one
    // bigArrayIsMadeInSlices makes.
    QTest::newRow("Split past the array cap")
        << lines({"Dim s As String = \",\"", "While Len(s) < 16777216", "s = s + s", "Wend",
                  "Dim a() As String = Split(s, \",\")"})
        << 4 << int(script::ErrOutOfMemory) << "";
    // Seventeen doublings of one zero give 131,072 characters, so the picture itself is refused as
    // an invalid argument; the number to be formatted is an ordinary one.
    QTest::newRow("Format with a picture past its length")
        << lines({"Dim z As String = \"0\"", "For i As Integer = 1 To 17", "z = z & z", "Next",
                  "Print Format(1.5, \"#,\" & z)"})
        << 4 << int(script::ErrInvalidArgument) << "";
    // The uppercase form of this letter is two letters, SS. The text has 2^25 + 8,388,608 =
    // 41,943,040 characters, which still prints as its length, but in uppercase it would need
    // 83,886,080, and the check on the length has to look at the result, not at the source.
    QTest::newRow("Uppercase past the length of a text")
        << lines({"Dim s As String = \"\u00df\"", "For i As Integer = 1 To 25", "s = s & s", "Next",
                  "s = s & Left(s, 8388608)", "Print Len(s)", "Print Len(Uppercase(s))"})
        << 6 << int(script::ErrOutOfMemory) << "41943040";
    QTest::newRow("recursion without end") << lines({"Sub Forever()", "Forever", "End Sub", "Forever"}) << 1
                                           << int(script::ErrStackOverflow) << "";
    // There is no Catch, so Finally prints and the error then leaves the Try with its own number
    // and the line of the Raise.
    QTest::newRow("finally runs, then the error goes on")
        << lines({"Try", "Raise 9", "Finally", "Print \"cleanup\"", "End Try"}) << 1 << 9 << "cleanup";
}

void tst_ScriptEngine::runtimeErrors()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(int, number);
    QFETCH(QString, printed);
    const Outcome o = runScript(source);
    QCOMPARE(o.compileNumber, 0);
    QCOMPARE(o.runtimeNumber, number);
    QCOMPARE(o.runtimeLine, line);
    QVERIFY(!o.runtimeMessage.isEmpty());
    QCOMPARE(o.printed.join(u'\n'), printed);
    QCOMPARE(o.state, Engine::Aborted);
}

void tst_ScriptEngine::builtinsOfTheContext()
{
    TestContext context;
    const Outcome o =
        runScript(lines({"Print Twice(21), twice(2.5)", "Note \"hi\", True", "Note(\"there\", False)", "Try",
                         "Print FailWith(\"the disk is full\")", "Catch e", "Print e.ErrorNumber, e.Message",
                         "End Try", "Print FailWith(\"again\")"}),
                  &context);
    QCOMPARE(o.printed, QStringList({QStringLiteral("42\t4"), QStringLiteral("6\tthe disk is full")}));
    QCOMPARE(context.notes, QStringList({QStringLiteral("hi!"), QStringLiteral("there")}));
    QCOMPARE(o.runtimeNumber, int(script::ErrBuiltinFailed));
    QCOMPARE(o.runtimeLine, 8);
    QCOMPARE(o.runtimeMessage, QStringLiteral("again"));

    // Built-ins are checked like the script's own routines.
    QCOMPARE(runScript(QStringLiteral("Print Twice(\"x\")"), &context).compileNumber, 9);
    QCOMPARE(runScript(QStringLiteral("Print Twice(1, 2)"), &context).compileNumber, 6);
    QCOMPARE(runScript(QStringLiteral("Twice(1)"), &context).compileNumber, 31);
    // Call takes a built-in as it takes a Function and drops the result, where the bare Twice(1)
    // above is error 31.
    QCOMPARE(runScript(QStringLiteral("Call Twice(1)"), &context).compileNumber, 0);
    // Without the context the names are unknown.
    QCOMPARE(runScript(QStringLiteral("Print Twice(1)")).compileNumber, 11);
}

// The script never ends by itself, so the host's callback has to do it. The first yield just
// counts, the second tries what could disturb a run, and the third asks for the stop.
void tst_ScriptEngine::hostStopsARunningScript()
{
    Engine engine;
    engine.setSource(lines({"Dim n As Integer", "While True", "n = n + 1", "Wend"}));
    int yields = 0;
    bool error = false;
    engine.onRuntimeError = [&](int, const script::RuntimeError &) { error = true; };
    QStringList printed;
    engine.onPrint = [&](const QString &t) { printed << t; };
    engine.onYield = [&] {
        // A failing comparison in here returns from the callback and not from the test, so the run
        // would still reach the third yield and end.
        QCOMPARE(engine.state(), Engine::Running);
        if (++yields == 2) {
            // What a window may do while its script runs: none of it disturbs the run.
            engine.reset();
            engine.setSource(QStringLiteral("Print 2"));
            engine.run();
        }
        // Tests the count again instead of using an else, after the reset, the new source and the
        // nested run of the second yield. The exact count of 3 below then shows that no further
        // yield comes once the stop was asked for.
        if (yields == 3)
            engine.stop();
    };
    engine.run();
    QCOMPARE(yields, 3);
    QCOMPARE(engine.state(), Engine::Aborted);
    QVERIFY(!error); // a stop is no error of the script
    QVERIFY(printed.isEmpty());

    // The next run starts afresh, with the source set meanwhile.
    engine.onYield = nullptr;
    engine.run();
    QCOMPARE(engine.state(), Engine::Completed);
    QCOMPARE(printed, QStringList(QStringLiteral("2")));
}

void tst_ScriptEngine::stepBudgetEndsEndlessLoops()
{
    // Three ways never to end: an empty loop, a For whose step of 0 never brings it nearer its
    // end, and a recursion whose stack overflow is caught and started again for ever. The last
    // shows that catching errors in a loop gives no way round the budget.
    for (const QString &source :
         {lines({"Do", "Loop"}), lines({"For i As Integer = 1 To 5 Step 0", "Next"}),
          lines({"Sub S()", "S", "End Sub", "While True", "Try", "S", "Catch", "End Try", "Wend"})}) {
        const Outcome o = runScript(source, nullptr, 100000);
        QCOMPARE(o.state, Engine::Aborted);
        QCOMPARE(o.runtimeNumber, int(script::ErrStepBudget));
    }
    // A step budget is no Try's business.
    const Outcome o =
        runScript(lines({"Try", "Do", "Loop", "Catch", "Print \"caught\"", "End Try"}), nullptr, 1000);
    QVERIFY(o.printed.isEmpty());
    QCOMPARE(o.runtimeNumber, int(script::ErrStepBudget));
}

// Each row is one statement put after a common preparation, and the text of the statement also
// names the row.
void tst_ScriptEngine::longWorkIsCharged_data()
{
    QTest::addColumn<QString>("statement");
    for (const char *statement :
         {"Dim t As String = Uppercase(s)", "Dim t As String = Lowercase(s)", "Dim t As String = Mid(s, 2)",
          "Dim t As String = Left(s, Len(s) - 1)", "Dim t As String = Trim(s)", "Dim n As Integer = InStr(s, \"zz\")",
          "Dim n As Integer = CountFields(s, \",\")", "Dim t As String = NthField(s, \"zz\", 1)",
          "Dim t As String = ReplaceAll(s, \",\", \";\")", "Dim a() As String = Split(s, \",\")",
          "Dim b As Boolean = s < u", "Dim b As Boolean = s = u", "Insert big, 0, \"x\"", "Remove big, 0",
          "Redim big(0)", "Dim j As String = Join(big, \",\")", "Print s, u", "Print s",
          "Dim w As String = s\nw = w + \"x\""})
        QTest::newRow(statement) << QString::fromLatin1(statement);
}

// Work on a long text or a big array weighs as many steps as its size asks, so a run polls
// (yields to the window, hears Stop) all through it, not only between statements.
void tst_ScriptEngine::longWorkIsCharged()
{
    QFETCH(QString, statement);
    // The length of s, and also the number of elements in big. At one step for 256 characters or
    // elements, a statement has to add at least 1,048,576 / 256 = 4,096 steps.
    const qsizetype length = 1 << 20;
    // Four characters doubled 18 times give s its 1,048,576. The text u differs from it in the
    // last character alone, so the comparisons have to read both to the end and cannot stop early.
    // The closing empty line lets the tested statement start on a line of its own.
    const QString texts = lines({"Dim s As String = \" Ab,\"", "While Len(s) < 1048576", "s = s + s", "Wend",
                                 "Dim u As String = Left(s, Len(s) - 1) + \"x\"", "Dim big(1048575) As String",
                                 ""});
    // Gives 0 for a run that did not complete, which the check for more than 0 then reports as a
    // failure; otherwise the difference between two broken runs could pass for a result.
    const auto stepsOf = [](const QString &source) {
        Engine engine;
        engine.setSource(source);
        engine.onPrint = [](const QString &) {};
        engine.run();
        return engine.state() == Engine::Completed ? engine.stepsOfLastRun() : 0;
    };
    // The preparation is the same for each row, so its steps are counted once, by the first row,
    // and kept for the others. Subtracting them leaves the cost of the tested statement.
    static const std::uint64_t before = stepsOf(texts);
    const std::uint64_t after = stepsOf(texts + statement);
    QVERIFY(before > 0 && after > 0);
    QVERIFY2(after - before >= std::uint64_t(length / 256), qPrintable(QString::number(after - before)));
}

void tst_ScriptEngine::appendChainsGrowInPlace_data()
{
    // Both columns must build the same text. The parentheses of the grouped form join the new
    // pieces first, which leaves a single append onto s and gives the cost to measure the chain
    // against.
    QTest::addColumn<QString>("chain");
    QTest::addColumn<QString>("grouped");

    QTest::newRow("two values") << QStringLiteral("s = s & CStr(i * 3) & \",\"")
                                << QStringLiteral("s = s & (CStr(i * 3) & \",\")");
    QTest::newRow("texts added") << QStringLiteral("s = s + CStr(i) + \";\" + \"x\"")
                                 << QStringLiteral("s = s + (CStr(i) + \";\" + \"x\")");
    // The plus binds tighter than the ampersand, so i + 1 is a number added up before it is
    // joined, and the grouped form has to write it as CStr(i + 1).
    QTest::newRow("a sum inside the chain") << QStringLiteral("s = s & i + 1 & \"|\"")
                                            << QStringLiteral("s = s & (CStr(i + 1) & \"|\")");
    // The text starts with "a" and is only added to at its end, so Left(s, 1) stays "a". It has to
    // be read from s while s is being extended.
    QTest::newRow("the text itself inside the chain") << QStringLiteral("s = s & Left(s, 1) & i")
                                                      << QStringLiteral("s = s & (Left(s, 1) & CStr(i))");
}

// A chain of appends onto the variable itself (s = s & a & b) grows the text in place as
// one append does: its work stays within twice that of the grouped form, where copying s
// for each operand would make it grow with the square of the length.
void tst_ScriptEngine::appendChainsGrowInPlace()
{
    QFETCH(QString, chain);
    QFETCH(QString, grouped);
    const auto run = [](const QString &statement, QStringList &printed) {
        Engine engine;
        // With the first row's chain the 20,000 turns add 116,298 characters. Copying s on each
        // turn would move more than a billion, so the two ways of working are far apart in steps.
        // The length and the last 24 characters stand for the whole text in the comparison.
        engine.setSource(QStringLiteral("Dim s As String = \"a\"\nFor i As Integer = 1 To 20000\n") + statement +
                         QStringLiteral("\nNext\nPrint Len(s), Right(s, 24)"));
        engine.onPrint = [&](const QString &t) { printed << t; };
        engine.run();
        return engine.state() == Engine::Completed ? engine.stepsOfLastRun() : 0;
    };
    QStringList fromChain, fromGrouped;
    const std::uint64_t chainSteps = run(chain, fromChain);
    const std::uint64_t groupedSteps = run(grouped, fromGrouped);
    QVERIFY(chainSteps > 0 && groupedSteps > 0);
    // The texts are compared before the steps, since a chain that built something else could be
    // cheap for the wrong reason.
    QCOMPARE(fromChain, fromGrouped);
    QVERIFY2(chainSteps <= 2 * groupedSteps, qPrintable(QStringLiteral("%1 against %2").arg(chainSteps).arg(groupedSteps)));
}

void tst_ScriptEngine::memoryBudget_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("exceeds");

    // Every script first makes s, a text of 2 MB.
    const QString twoMegabytes =
        lines({"Dim s As String = \"x\"", "While Len(s) < 1048576", "s = s + s", "Wend", ""});
    // Each s + Str(n) is a new text of a little over 2 MiB, so together with s the budget of 64
    // MiB is passed at about the 31st element. The loop has no end of its own: the budget has to
    // end it.
    QTest::newRow("texts appended to an array")
        << twoMegabytes + lines({"Dim a() As String", "Dim n As Integer", "While True", "n = n + 1",
                                 "Append a, s + Str(n)", "Wend"})
        << true;
    QTest::newRow("texts put into elements")
        << twoMegabytes + lines({"Dim a(100) As String", "For i As Integer = 0 To 100", "a(i) = s + Str(i)", "Next"})
        << true;
    // Five million Doubles of eight bytes take 40 MB, so each array fits alone and the second
    // already passes 67,108,864 bytes. The arrays have to be counted together, not one by one.
    QTest::newRow("arrays together")
        << lines({"Dim a(5000000) As Double", "Dim b(5000000) As Double", "Dim c(5000000) As Double"}) << true;
    // Each call holds its own longer copy in its parameter until it returns, and none returns, so
    // the texts add up with the depth.
    QTest::newRow("texts held by recursion")
        << twoMegabytes + lines({"Sub Deeper(t As String)", "Deeper(t + \"x\")", "End Sub", "Deeper(s)"}) << true;
    QTest::newRow("no Try catches it")
        << twoMegabytes + lines({"Dim a() As String", "Try", "While True", "Append a, s + Str(Ubound(a))", "Wend",
                                 "Catch", "Print \"caught\"", "End Try"})
        << true;
    // The text from Mid is in no variable: it waits as the left side of the join while G calls
    // itself. With 100 calls waiting, about 200 MiB would be held, so values between two
    // operations have to be counted as well. The next two rows do the same for a comparison and
    // for an argument.
    QTest::newRow("texts pending in recursion")
        << twoMegabytes + lines({"Function G(n As Integer) As String", "If n = 0 Then Return \"\"",
                                 "Return Left(Mid(s, n + 1) & G(n - 1), 1)", "End Function",
                                 "Dim r As String = G(100)"})
        << true;
    QTest::newRow("texts pending in a comparison")
        << twoMegabytes + lines({"Function G(n As Integer) As Boolean", "If n = 0 Then Return False",
                                 "Return Mid(s, n + 1) = Str(G(n - 1))", "End Function", "Dim r As Boolean = G(100)"})
        << true;
    QTest::newRow("texts pending as arguments")
        << twoMegabytes + lines({"Function G(n As Integer) As Integer", "If n = 0 Then Return 0",
                                 "Return InStr(Mid(s, n + 1), Str(G(n - 1)))", "End Function",
                                 "Dim r As Integer = G(100)"})
        << true;
    QTest::newRow("data a built-in keeps") << lines({"While True", "Keep(1000000, False)", "Wend"}) << true;
    // Nothing is charged here, so the count of charges stays low and the run has to notice the
    // memory really in use. The hoard stops at 512 MiB; if the engine did not react by then, the
    // step budget given in memoryBudget would end the loop with another error number and the row
    // would fail.
    QTest::newRow("data a built-in keeps uncounted") << lines({"While True", "Hoard(1)", "Wend"}) << true;
    QTest::newRow("a built-in that swallows the charge's failure")
        << lines({"While True", "Keep(1000000, True)", "Wend"}) << true;

    // What a run gives back is free again: each of these goes through far more than the budget.
    QTest::newRow("array emptied each turn")
        << twoMegabytes + lines({"Dim a() As String", "For i As Integer = 1 To 100", "Append a, s + Str(i)",
                                 "Redim a(-1)", "Next"})
        << false;
    // Overwriting, removing and appending leave the array at two elements on each turn, with one
    // long text at a time. Over 100 turns some 200 MiB pass through, so a release that is not
    // counted at any of these places would use up the budget.
    QTest::newRow("element overwritten each turn")
        << twoMegabytes + lines({"Dim a(1) As String", "For i As Integer = 1 To 100", "a(1) = s + Str(i)", "Remove a, 1",
                                 "Append a, \"\"", "Next"})
        << false;
    QTest::newRow("locals of finished calls")
        << twoMegabytes + lines({"Sub Use(t As String)", "Dim u As String = t + \"x\"", "End Sub",
                                 "For i As Integer = 1 To 100", "Use(s)", "Next"})
        << false;
    // The array of a finished call has to be given back when the call returns: one fits the
    // budget, while twenty of 24 MB, at eight bytes a Double, would take 480 MB.
    QTest::newRow("arrays of finished calls")
        << lines({"Sub Use()", "Dim a(3000000) As Double", "End Sub", "For i As Integer = 1 To 20", "Use", "Next"})
        << false;
    // A text shared by many variables and elements is held once.
    QTest::newRow("one text in many elements")
        << twoMegabytes + lines({"Dim a(511) As String", "For i As Integer = 0 To 511", "a(i) = s", "Next"})
        << false;
    // Insert and Remove move elements that share one text, so they must neither count it again nor
    // release it while other elements still hold it.
    QTest::newRow("one text appended many times")
        << twoMegabytes + lines({"Dim a() As String", "For i As Integer = 0 To 511", "Append a, s", "Next",
                                 "Insert a, 0, s", "Remove a, 1"})
        << false;
    // The parameter and the local of 201 nested calls all stand for the text of s. Counted once
    // for each name, it would take about 800 MiB.
    QTest::newRow("one text in the parameters of deep calls")
        << twoMegabytes + lines({"Sub Deeper(t As String, n As Integer)", "Dim u As String = t",
                                 "If n > 0 Then Deeper(u, n - 1)", "End Sub", "Deeper(s, 200)"})
        << false;
    // On each turn 64 elements and t share a new text. Redim and the empty text let go of 33 of
    // the elements, and the other 31 hold the text until the next turn replaces them. The text
    // must be given back when its last holder goes, neither earlier nor never: sixty of them would
    // be about 120 MiB.
    QTest::newRow("a shared text let go each turn")
        << twoMegabytes + lines({"Dim t As String", "For turn As Integer = 1 To 60", "t = s + Str(turn)",
                                 "Dim a(63) As String", "For i As Integer = 0 To 63", "a(i) = t", "Next",
                                 "Redim a(31)", "a(0) = \"\"", "Next"})
        << false;
    QTest::newRow("variable overwritten each turn")
        << twoMegabytes + lines({"Dim t As String", "For i As Integer = 1 To 100", "t = s + Str(i)", "Next"}) << false;
}

// Runs each script with 64 MiB, which is 67,108,864 bytes. A context is passed in each case
// because some rows call Keep and Hoard.
void tst_ScriptEngine::memoryBudget()
{
    QFETCH(QString, source);
    QFETCH(bool, exceeds);
    TestContext context;
    const std::int64_t budget = 64 * 1024 * 1024;
    // Steps enough for every case, so that a fault shows as a spent step budget, not a hang.
    const Outcome o = runScript(source, &context, 100000000, budget);
    QCOMPARE(o.compileNumber, 0);
    // Holds for both outcomes, since the one Print in these scripts stands in the Catch that must
    // not run.
    QVERIFY(o.printed.isEmpty());
    if (!exceeds) {
        QCOMPARE(o.state, Engine::Completed);
        return;
    }
    QCOMPARE(o.state, Engine::Aborted);
    QCOMPARE(o.runtimeNumber, int(script::ErrOutOfMemory));
    // The message has to name the budget that was set for this run, not the default one.
    QVERIFY2(o.runtimeMessage.contains(QStringLiteral("64 MB")), qPrintable(o.runtimeMessage));
}

// One engine is run three times. Without a context the name Twice is unknown and compiling fails;
// with a context the same source compiles and prints 4; after reset it starts from Ready and
// prints once more.
void tst_ScriptEngine::resetCompilesAnew()
{
    TestContext context;
    Engine engine;
    engine.setSource(QStringLiteral("Print Twice(2)"));
    int compileErrors = 0;
    engine.onCompileError = [&](int, int, const QString &) { ++compileErrors; };
    QStringList printed;
    engine.onPrint = [&](const QString &t) { printed << t; };
    QCOMPARE(engine.state(), Engine::Ready);
    engine.run();
    QCOMPARE(compileErrors, 1);
    engine.setContext(&context); // a new context's table is bound by compiling again
    engine.run();
    QCOMPARE(printed, QStringList(QStringLiteral("4")));
    engine.reset();
    QCOMPARE(engine.state(), Engine::Ready);
    engine.run();
    QCOMPARE(printed.size(), 2);
    QCOMPARE(engine.state(), Engine::Completed);
}

namespace {

// A long source: a Print first, so that a run that got as far as its first statement shows.
QString longSource(const char *statement, int count)
{
    // The Print comes before the repeated statements, so its output would show that execution
    // began, however long the rest of the source is.
    QString source = QStringLiteral("Print 1\n");
    for (int k = 0; k < count; ++k)
        source += QLatin1String(statement) + u'\n';
    return source;
}

} // namespace

void tst_ScriptEngine::compilingYieldsAndHearsStop_data()
{
    // The three sources are long in different ways: in lines, in statements on one line, and in
    // the arguments of one call. A compiler that let the host in just between lines would pass the
    // first row and not the others.
    QTest::addColumn<QString>("source");
    QTest::newRow("many statements") << longSource("a = 1", 200000);
    QTest::newRow("one long line") << QStringLiteral("Print 1\n") +
                                          QStringLiteral("a = 1 : ").repeated(200000);
    QTest::newRow("many arguments") << QStringLiteral("Print 1\nPrint Max(") +
                                           QStringLiteral("1, ").repeated(200000) + QStringLiteral("1)\n");
}

// Compiling a long source lets the host turn and ends at Stop, before anything runs.
void tst_ScriptEngine::compilingYieldsAndHearsStop()
{
    QFETCH(QString, source);
    Engine engine;
    engine.setSource(QStringLiteral("Dim a As Integer\n") + source);
    // With an interval of 0 the host gets its turn at each poll and not after a span of time, so
    // the count of yields does not depend on the speed of the machine.
    engine.setYieldEvery(std::chrono::milliseconds(0));
    QStringList printed;
    engine.onPrint = [&](const QString &t) { printed << t; };
    int errors = 0;
    engine.onCompileError = [&](int, int, const QString &) { ++errors; };
    engine.onRuntimeError = [&](int, const script::RuntimeError &) { ++errors; };
    int yields = 0;
    engine.onYield = [&] {
        // A run asked for meanwhile waits for this one.
        engine.run();
        // Stops while the source is still being compiled. The checks below then expect Aborted
        // without an error of either kind and without the output of the leading Print.
        if (++yields == 3)
            engine.stop();
    };
    engine.run();
    QCOMPARE(yields, 3);
    QCOMPARE(engine.state(), Engine::Aborted);
    QCOMPARE(errors, 0);
    QVERIFY(printed.isEmpty());
}

// What compiling holds counts against the run's memory budget: past it, run-time error 5
// ends the compilation.
void tst_ScriptEngine::compilingIsBudgeted()
{
    const QString source = QStringLiteral("Dim a As Integer\n") + longSource("a = 1", 100000);
    // 4 MiB is too little to compile 100,000 statements. The failure comes as the run-time error
    // for memory while compileNumber stays 0, since nothing is wrong with the source, as the run
    // with 256 MiB shows.
    const Outcome tight = runScript(source, nullptr, 0, 4 * 1024 * 1024);
    QCOMPARE(tight.state, Engine::Aborted);
    QCOMPARE(tight.compileNumber, 0);
    QCOMPARE(tight.runtimeNumber, int(script::ErrOutOfMemory));
    QVERIFY(tight.printed.isEmpty());
    const Outcome roomy = runScript(source, nullptr, 0, 256 * 1024 * 1024);
    QCOMPARE(roomy.state, Engine::Completed);
    QCOMPARE(roomy.printed, QStringList(QStringLiteral("1")));
}

// Making the biggest array polls the run every 65,536 elements: yielding at every poll, the
// host has its turn a few hundred times while it is made.
void tst_ScriptEngine::bigArrayIsMadeInSlices()
{
    Engine engine;
    // The last index 16777215 makes 16,777,216 elements, which is 256 slices of 65,536, so at
    // least 256 yields are expected between the two Prints.
    engine.setSource(lines({"Print 1", "Dim a(16777215) As String", "Print 2"}));
    engine.setYieldEvery(std::chrono::milliseconds(0));
    int printed = 0, yields = 0;
    engine.onPrint = [&](const QString &) { ++printed; };
    // Counts a yield just while exactly one Print has come out, which is while the array is made.
    // Yields during compilation, when nothing has printed, and after the second Print are left
    // out.
    engine.onYield = [&] { yields += printed == 1; };
    engine.run();
    QCOMPARE(engine.state(), Engine::Completed);
    QVERIFY2(yields >= 16777216 / 65536, qPrintable(QString::number(yields)));
}

// Val works through the blanks and the number at the start of a text, not through the rest:
// after a long text it still gives the number, at the cost of a few steps.
void tst_ScriptEngine::valReadsOnlyItsNumber()
{
    // Each number stands before more than eight million characters of other text. The texts try a
    // blank with a sign and an exponent, a hexadecimal number ended by a letter that is no digit,
    // and a tab with a plus and a bare point: -12.5e1 is -125, &hFF is 255 and +7. is 7.
    const QString junk = lines({"Dim j As String = \"x\"", "While Len(j) < 8388608", "j = j + j", "Wend",
                                "Dim a As String = \" -12.5e1kg\" + j", "Dim b As String = \"&hFFx\" + j",
                                "Dim c As String = \"\t+7.\" + j", ""});
    const auto run = [&](const char *statement, std::uint64_t *steps) {
        Engine engine;
        engine.setSource(junk + QString::fromLatin1(statement));
        QStringList printed;
        engine.onPrint = [&](const QString &t) { printed << t; };
        engine.run();
        *steps = engine.stepsOfLastRun();
        return printed.join(u'\n');
    };
    std::uint64_t base = 0, steps = 0;
    // Measures the preparation alone, so that the steps of building the long texts are not taken
    // for steps of Val.
    run("", &base);
    QCOMPARE(run("Print Val(a), Val(b), Val(c), Val(j)", &steps), QStringLiteral("-125\t255\t7\t0"));
    // At one step for 256 characters, reading a single one of these texts to its end would already
    // cost 32,768 steps, so a difference below 1,000 shows that the rest was not looked at.
    QVERIFY2(steps - base < 1000, qPrintable(QString::number(steps - base)));
}

// A number of more digits than a double tells apart is read from its first digits, with
// the same value as the whole number: the rounding of a halfway point still sees a 1 far
// behind it, and leading zeros, the point and the exponent keep their weight.
void tst_ScriptEngine::valOfALongNumberIsExact_data()
{
    QTest::addColumn<QString>("expression"); // z holds 1,024 zeros, h a halfway point
    QTest::addColumn<QString>("printed");
    // h is exactly 1 + 2^-53, halfway between 1 and the next Double, 1 + 2^-52. The digit 1 after
    // 1,024 zeros puts the number just above the half, so it rounds up, and subtracting 1 leaves
    // 2^-52, about 2.22e-16.
    QTest::newRow("halfway, a 1 far behind rounds up") << u"Val(h & z & \"1\") - 1"_s << u"2.22044604925031e-16"_s;
    // With nothing but zeros behind it the number is still exactly halfway, and the tie goes to
    // the even neighbour, which is 1. The difference is then 0.
    QTest::newRow("halfway, zeros only round to even") << u"Val(h & z & z) - 1"_s << u"0"_s;
    QTest::newRow("leading zeros") << u"Val(z & z & \"1.5\")"_s << u"1.5"_s;
    QTest::newRow("many digits after the point")
        << u"Val(\"0.\" & ReplaceAll(z, \"0\", \"3\") & z)"_s << u"0.333333333333333"_s;
    // The digits 25 stand after 1,024 zeros behind the point, so the number is 0.25 times 10^-1024
    // times 10^1030, which is 0.25 times 10^6, or 250000. The dropped zeros must still shift the
    // exponent.
    QTest::newRow("far after the point") << u"Val(\"0.\" & z & \"25e1030\")"_s << u"250000"_s;
    // 1 with 1,024 zeros is larger than a Double can hold, whose limit is near 1.8 times 10^308.
    // Val gives 0 for it, where CDbl raises an error.
    QTest::newRow("beyond the range") << u"Val(\"1\" & z & \".5\")"_s << u"0"_s;
    // The digits make 10^1024 and the exponent is -1024 behind 1,024 zeros of its own, so the two
    // cancel to 1. Neither part may be judged out of range before they are put together.
    QTest::newRow("a long exponent") << u"Val(\"1\" & z & \"e-\" & z & \"1024\")"_s << u"1"_s;
}

void tst_ScriptEngine::valOfALongNumberIsExact()
{
    QFETCH(QString, expression);
    QFETCH(QString, printed);
    Engine engine;
    // Ten doublings bring z from one zero to 1,024. The closing empty line ends the declaration of
    // h, so that the Print of the row starts a new statement.
    engine.setSource(lines({"Dim z As String = \"0\"", "While Len(z) < 1024", "z = z & z", "Wend",
                            "Dim h As String = \"1.00000000000000011102230246251565404236316680908203125\"", ""}) +
                     u"Print "_s + expression);
    QStringList out;
    engine.onPrint = [&](const QString &t) { out << t; };
    engine.run();
    QCOMPARE(out.join(u'\n'), printed);
}

// Broken and odd sources must end the run in one of its two final states, whatever error they
// give. The long rows of signs and the long sum try very deep or very long expressions.
void tst_ScriptEngine::anyBytesCompileOrRun()
{
    const QByteArray samples[] = {
        QByteArray("\x00\xff\xfe If", 6),
        QByteArray("Dim a("),
        QByteArray("Print \"\xc3\x28\""),
        QByteArray("For i = 1 To\nNext"),
        QByteArray("Sub\nEnd Sub"),
        QByteArray("End"),
        QByteArray("Function F("),
        QByteArray(":::\n\n::"),
        QByteArray("Print &hFFFFFFFF, &h7, 99999999999"),
        QByteArray("Try\nCatch e As"),
        QByteArray(5000, '-') + "1",
        QByteArray("Print ") + QByteArray(2000, '+') + "1",
        QByteArray("Print 1") + QByteArray(3000, '+').replace("+", "+1"),
    };
    // The step budget makes sure that a sample which does compile comes to an end. Bytes that are
    // no valid UTF-8 reach the engine as replacement characters.
    for (const QByteArray &bytes : samples) {
        const Outcome o = runScript(QString::fromUtf8(bytes), nullptr, 100000);
        QVERIFY(o.state == Engine::Aborted || o.state == Engine::Completed);
    }
    // &hFFFFFFFF sets all 32 bits of an Integer, which reads as -1. 99999999999 is too large for
    // an Integer, and yet it is printed in full and not wrapped.
    QCOMPARE(runScript(QStringLiteral("Print &hFFFFFFFF, &h7, 99999999999")).printed,
             QStringList(QStringLiteral("-1\t7\t99999999999")));
}

// Starts a QCoreApplication without a window system, since the tests reach the engine through its
// callbacks and need no window.
QTEST_GUILESS_MAIN(tst_ScriptEngine)
#include "tst_scriptengine.moc"
