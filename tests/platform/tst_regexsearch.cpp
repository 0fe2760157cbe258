/*
 * Runs RegexSearch over tables of small texts and over patterns built to take too long. A search
 * is made from a pattern and its options; findAll() or replace() then returns a RegexResult with
 * the matches or the new text, or with the reason it ended early: an error and its limit, a stop
 * from the caller's check, or a replacement that grew too long. Where the tests look at it, an
 * early end hands back no partial list or text.
 */
#include "platform/RegexSearch.h"

#include <QTest>

class TestRegexSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replaces_data();
    void replaces();
    void findsEveryMatch_data();
    void findsEveryMatch();
    void badPatternsAndRunawaySearchesFail();
    void limitsMet_data();
    void limitsMet();
    void stopsBetweenMatches();
    void stopsInsideOneMatch();
    void aThrowingCheckEndsTheSearch();
    void replacementKeepsToItsLength();
};

namespace {

// Options by letters, all off without any: G greedy, C case sensitive, A replace all, O one
// line, B string begin is a line begin, N string end is a line end, M match empty, D dot
// matches all, and a digit for the line-end kind.
RegexOptions optionsOf(const QString &letters)
{
    // The switches below are assigned from the letters whether present or not, so a row does not
    // depend on what RegexOptions starts with. The line-end kind is the exception: it keeps its
    // starting value unless a digit is given, and the last digit wins.
    RegexOptions o;
    o.Greedy = letters.contains(u'G');
    o.CaseSensitive = letters.contains(u'C');
    o.ReplaceAllMatches = letters.contains(u'A');
    o.TreatTargetAsOneLine = letters.contains(u'O');
    o.StringBeginIsLineBegin = letters.contains(u'B');
    o.StringEndIsLineEnd = letters.contains(u'N');
    o.MatchEmpty = letters.contains(u'M');
    o.DotMatchesAll = letters.contains(u'D');
    for (const QChar c : letters)
        if (c.isDigit())
            o.LineEndType = c.digitValue();
    return o;
}

// Decodes the literals as UTF-8 and builds the expected list; an empty initializer gives an empty
// list, which stands for no matches.
QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

} // namespace

void TestRegexSearch::replaces_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("matches");
    // Without G the repetition takes as little as it can: a.*b ends at the first b, so aXb becomes
    // Z and Yb, which holds no a, stays. With G the next row takes the whole text as one match.
    QTest::newRow("lazy by default") << "aXbYb"
                                     << "a.*b"
                                     << "Z"
                                     << "A"
                                     << "ZYb" << 1;
    QTest::newRow("greedy") << "aXbYb"
                            << "a.*b"
                            << "Z"
                            << "AG"
                            << "Z" << 1;
    QTest::newRow("replace all") << "1-2-3"
                                 << "-"
                                 << ","
                                 << "A"
                                 << "1,2,3" << 2;
    // Without A one match is replaced in the whole text, not one on each line: the dash in 3-4
    // stays.
    QTest::newRow("first only") << "1-2\n3-4"
                                << "-"
                                << ","
                                << ""
                                << "1,2\n3-4" << 1;
    // A replacement can name a group as $3, \1 or ${2}; mixing the three forms in one row shows
    // that they work side by side.
    QTest::newRow("groups, both ways") << "08/02/1999"
                                       << "(\\d+)/(\\d+)/(\\d{4})"
                                       << "$3-\\1-${2}"
                                       << ""
                                       << "1999-08-02" << 1;
    QTest::newRow("caseless by default") << "Aa"
                                         << "a"
                                         << "x"
                                         << "A"
                                         << "xx" << 2;
    QTest::newRow("case sensitive") << "Aa"
                                    << "a"
                                    << "x"
                                    << "AC"
                                    << "Ax" << 1;
    // B is what lets ^ match before x1, at the start of the text. The x2 after the line feed is a
    // line start without it.
    QTest::newRow("every line start") << "x1\nx2"
                                      << "^x"
                                      << ""
                                      << "AB"
                                      << "1\n2" << 2;
    // With O the line feed no longer starts a line, so ^ is left with the start of the text, which
    // B allows, and x2 stays.
    QTest::newRow("one line") << "x1\nx2"
                              << "^x"
                              << ""
                              << "ABO"
                              << "1\nx2" << 1;
    QTest::newRow("string begin is no line begin") << "ab"
                                                   << "^a"
                                                   << "z"
                                                   << "A"
                                                   << "ab" << 0;
    QTest::newRow("string end is no line end") << "ab"
                                               << "b$"
                                               << "z"
                                               << "A"
                                               << "ab" << 0;
    // Without N the end of the text is no line end, but the line feed still is one: the first b is
    // replaced and the last is kept.
    QTest::newRow("but inner lines still end") << "ab\nab"
                                               << "b$"
                                               << "z"
                                               << "A"
                                               << "az\nab" << 1;
    QTest::newRow("dot stops at a line end") << "a\nb"
                                             << "a.b"
                                             << "-"
                                             << "A"
                                             << "a\nb" << 0;
    QTest::newRow("dot matches all") << "a\nb"
                                     << "a.b"
                                     << "-"
                                     << "AD"
                                     << "-" << 1;
    // The pattern finds nothing but empty matches here: one before a, b and c and one at the end,
    // so 4 replacements are put in and no letter is lost.
    QTest::newRow("empty matches") << "abc"
                                   << "x*"
                                   << "-"
                                   << "AM"
                                   << "-a-b-c-" << 4;
    QTest::newRow("no empty matches") << "abc"
                                      << "x*"
                                      << "-"
                                      << "A"
                                      << "abc" << 0;
    QTest::newRow("no match") << "1,2,3"
                              << ";"
                              << ","
                              << "A"
                              << "1,2,3" << 0;
    QTest::newRow("whole text replaced by nothing") << "abc"
                                                    << ".+"
                                                    << ""
                                                    << "AG"
                                                    << "" << 1;
    // A CR LF counts as one line end: $ matches before the CR and not again between CR and LF.
    // That gives two matches, and N with M adds the third at the very end of the text.
    QTest::newRow("CR LF lines, any line end") << "a\r\nb\r\n"
                                               << "$"
                                               << ";"
                                               << "ABNM"
                                               << "a;\r\nb;\r\n;" << 3;
    // The digit 2 makes a lone CR a line end, so b starts a line although B is off; with 4 in the
    // next row the same CR is an ordinary character.
    QTest::newRow("CR is a line end of Mac ASCII") << "a\rb"
                                                   << "^b"
                                                   << "x"
                                                   << "A2"
                                                   << "a\rx" << 1;
    QTest::newRow("but not of Unix") << "a\rb"
                                     << "^b"
                                     << "x"
                                     << "A4"
                                     << "a\rb" << 0;
    // The é takes two bytes in UTF-8 but is one character of the text; replacing it must leave its
    // neighbours whole and not shift the rest.
    QTest::newRow("UTF-8") << "café 1"
                           << "é"
                           << "e"
                           << ""
                           << "cafe 1" << 1;
}

void TestRegexSearch::replaces()
{
    QFETCH(QString, target);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, options);
    QFETCH(QString, result);
    QFETCH(int, matches);
    const RegexSearch search(pattern, optionsOf(options));
    const RegexResult r = search.replace(target, replacement);
    // The error is looked at first, so that a pattern that fails to compile shows its own message
    // rather than a puzzling difference in the count or text.
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.matches, qint64(matches));
    QCOMPARE(r.text, result);
}

void TestRegexSearch::findsEveryMatch_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("shortest matches by default") << "22"
                                                 << "\\d+"
                                                 << "" << strings({"2", "2"});
    QTest::newRow("greedy") << "22"
                            << "\\d+"
                            << "G" << strings({"22"});
    QTest::newRow("nothing") << "abc"
                             << "\\d"
                             << "" << strings({});
    QTest::newRow("empty matches off") << "ab"
                                       << "x*"
                                       << "" << strings({});
    // Each empty match moves the walk on: one before every character and one at the end.
    QTest::newRow("empty matches step on") << "ab"
                                           << "x*"
                                           << "M" << strings({"", "", ""});
    // The lazy \d* first matches nothing at 0. The walk then tries the same place again for a
    // match that is not empty and gets the first 2, and the same happens at 1. At the end one
    // empty match is left, which makes five.
    QTest::newRow("after an empty match, a longer one at the same place")
        << "22"
        << "\\d*"
        << "M" << strings({"", "2", "", "2", ""});
    // The empty match at 0 is followed by one at 2, the end. A stop between CR and LF, where the
    // first alternative would match, would add a third.
    QTest::newRow("a CR LF is stepped over whole") << "\r\n"
                                                   << "(?=\\n)|x*"
                                                   << "M" << strings({"", ""});
    // The emoji is two UTF-16 units in a QString. Stepping by characters gives places before a,
    // the emoji and b and at the end, 4 in all; stepping by units would give a fifth, inside the
    // pair.
    QTest::newRow("surrogate pairs are one character") << "a\U0001F600b"
                                                       << "x*"
                                                       << "M" << strings({"", "", "", ""});
    // The one match is the a after the line feed; the a at the start needs B, as the next row
    // shows.
    QTest::newRow("start of the target is no line start") << "a\na"
                                                          << "^a"
                                                          << "" << strings({"a"});
    QTest::newRow("unless asked") << "a\na"
                                  << "^a"
                                  << "B" << strings({"a", "a"});
}

void TestRegexSearch::findsEveryMatch()
{
    QFETCH(QString, target);
    QFETCH(QString, pattern);
    QFETCH(QString, options);
    QFETCH(QStringList, found);
    const RegexSearch search(pattern, optionsOf(options));
    const RegexResult r = search.findAll(target);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.found, found);
    // The count is kept apart from the list, so the two are checked against each other.
    QCOMPARE(r.matches, qint64(found.size()));
}

void TestRegexSearch::badPatternsAndRunawaySearchesFail()
{
    const RegexSearch bad(QStringLiteral("a(b"), {});
    QVERIFY(bad.errorString().contains(QStringLiteral("missing closing parenthesis")));
    // A pattern that does not compile leaves the object usable: both kinds of search hand back the
    // error of the constructor instead of running.
    QCOMPARE(bad.findAll(QStringLiteral("ab")).error, bad.errorString());
    QCOMPARE(bad.replace(QStringLiteral("ab"), QString()).error, bad.errorString());

    // Nested repetition over a long run that cannot end the way the pattern asks backtracks
    // without end: the match limit ends it with an error rather than a hang.
    const QString target = QString(40, u'a') + u'!';
    const RegexSearch runaway(QStringLiteral("(a+)+$"), {});
    // The pattern itself is valid, so the error below can come from nothing but the run.
    QVERIFY(runaway.errorString().isEmpty());
    const RegexResult found = runaway.findAll(target);
    QCOMPARE(found.error, QStringLiteral("match limit exceeded"));
    QVERIFY(found.found.isEmpty());
    QCOMPARE(runaway.replace(target, QStringLiteral("x")).error, QStringLiteral("match limit exceeded"));
}

// Each limit of a try at one place is told apart: steps (backtracking) and memory (what the
// nesting of its tries takes).
void TestRegexSearch::limitsMet_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("limit");
    // A run of a's can be split into a and aa in a number of ways that grows exponentially with
    // its length, and each split fails at the c. The b at the very end keeps the letter the
    // pattern needs in the text, so a plain look for that letter cannot rule out a match early.
    QTest::newRow("backtracking steps") << "(a|aa)+b" << QString(3000, u'a') + QStringLiteral("cb")
                                        << int(RegexLimit::Steps);
    // This pattern does match, so it is not failure that costs here: each of the 200,000 repeats
    // goes through the nested groups and leaves state behind to come back to.
    QTest::newRow("memory") << "((((((((((((((((a))))))))))))))))+" << QString(200'000, u'a')
                            << int(RegexLimit::Memory);
}

void TestRegexSearch::limitsMet()
{
    QFETCH(QString, pattern);
    QFETCH(QString, target);
    QFETCH(int, limit);
    // Greedy on purpose: a lazy repeat would be content with a single a in the memory row and
    // would never build up the long match that meets the limit.
    const RegexSearch search(pattern, optionsOf(QStringLiteral("G")));
    QVERIFY2(search.errorString().isEmpty(), qPrintable(search.errorString()));
    const RegexResult found = search.findAll(target);
    // The column holds the limit as an int, so the enum value is converted before the two are
    // compared.
    QCOMPARE(int(found.limit), limit);
    QVERIFY(!found.error.isEmpty());
    QVERIFY(found.found.isEmpty());
}

void TestRegexSearch::stopsBetweenMatches()
{
    RegexOptions all;
    all.ReplaceAllMatches = true;
    const RegexSearch search(QStringLiteral("a"), all);
    int asked = 0;
    // Lets the first two asks pass and stops at the third. With four matches in the text the
    // search is cut off halfway, after 2 replacements.
    const auto stopAfterTwo = [&asked](qint64) { return ++asked > 2; };
    const RegexResult replaced = search.replace(QStringLiteral("aaaa"), QStringLiteral("b"), stopAfterTwo);
    QVERIFY(replaced.stopped);
    QCOMPARE(replaced.matches, qint64(2));
    QVERIFY(replaced.text.isEmpty());
    // Without the reset the count would still be past two, and the second search would be stopped
    // at its first ask.
    asked = 0;
    const RegexResult found = search.findAll(QStringLiteral("aaaa"), stopAfterTwo);
    QVERIFY(found.stopped);
    QVERIFY(found.found.isEmpty());
}

// A single try that takes long (a nested repetition at each of many places, none of which
// reaches the match limit) still asks the check as it goes, and stops when told.
void TestRegexSearch::stopsInsideOneMatch()
{
    // Runs of a's, each closed by a space, and a b that no a stands before: the pattern fails at
    // place after place, with a fresh lot of backtracking at each run.
    const QString target = QString(QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaa ")).repeated(125) + u'b';
    const RegexSearch search(QStringLiteral("(a|aa)+b"), {});
    int asked = 0;
    const RegexResult found = search.findAll(target, [&asked](qint64) { return ++asked == 3; });
    QVERIFY(found.stopped);
    QCOMPARE(asked, 3);
    // No match was ever found, so the three asks cannot all have come from steps between matches.
    QCOMPARE(found.matches, qint64(0));
}

// An exception from the check (a script's run ending) ends the search and reaches the caller
// whole, from between matches and from inside one.
void TestRegexSearch::aThrowingCheckEndsTheSearch()
{
    // A type of its own, not derived from std::exception: it gets through only if the search
    // passes on exceptions it knows nothing about.
    struct Ended
    {
    };
    const QString target = QString(QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaa ")).repeated(125) + u'b';
    const RegexSearch search(QStringLiteral("(a|aa)+b"), {});
    for (const int at : {1, 2}) {
        int asked = 0;
        const auto check = [&](qint64) {
            if (++asked == at)
                throw Ended{};
            return false;
        };
        QVERIFY_THROWS_EXCEPTION(Ended, search.findAll(target, check));
        // The check is not asked again once it has thrown.
        QCOMPARE(asked, at);
    }
}

// A replacement past its longest length is not made; at the length it is.
void TestRegexSearch::replacementKeepsToItsLength()
{
    const RegexSearch search(QStringLiteral("a"), optionsOf(QStringLiteral("A")));
    const QString target = QStringLiteral("aaaa\u00e9\U0001F600");
    // The length is counted in UTF-16 units: eight b's, one for é and two for the emoji make 11,
    // which just fits. Counted in UTF-8 bytes it would be 14 and refused.
    RegexResult replaced = search.replace(target, QStringLiteral("bb"), {}, 11);
    QVERIFY(!replaced.tooLong);
    QCOMPARE(replaced.text, QStringLiteral("bbbbbbbb\u00e9\U0001F600"));
    // One unit less is refused, although the result has just 10 characters when the emoji is
    // counted as one.
    replaced = search.replace(target, QStringLiteral("bb"), {}, 10);
    QVERIFY(replaced.tooLong);
    QVERIFY(replaced.text.isEmpty());
}

// The tests work on strings alone, so a core application without a window system is enough.
QTEST_GUILESS_MAIN(TestRegexSearch)
#include "tst_regexsearch.moc"
