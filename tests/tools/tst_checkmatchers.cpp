/*
 * Checks the report for one played line against one drawing, in lotto-style and digit games, and
 * the test for one digit string being an ordering of another. The lotto and pick slots fill a
 * CheckRules from a data row and compare the whole string Check returns, so wording, spacing and
 * the closing newline all count, and an empty string means there is nothing to report. The box
 * slots call IsBoxed directly, first on chosen pairs, then on the distinct orderings of several
 * drawings.
 */
#include "tools/CheckMatchers.h"

#include <QTest>

#include <algorithm>
#include <string>

using namespace CheckMatchers;

namespace {

// Builds a betKinds mask with bit n set for kind n, so kinds({0, 1}) is 3. Naming a kind twice
// changes nothing, because the bits are or-ed together.
unsigned kinds(std::initializer_list<int> ticked)
{
    unsigned mask = 0;
    for (int kind : ticked)
        mask |= 1u << kind;
    return mask;
}

// Bits 0 to 9, one for each bet kind used in the rows below.
constexpr unsigned kAllKinds = 1023;

} // namespace

class tst_CheckMatchers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lotto_data();
    void lotto();
    void pick_data();
    void pick();
    void isBoxed_data();
    void isBoxed();
    void everyOrderingIsBoxed_data();
    void everyOrderingIsBoxed();
};

void tst_CheckMatchers::lotto_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    // One bonus ball, minimum 3, third kept line.
    const QString bon1 = QStringLiteral("03-11-25-30-41-07");
    // The last number is the bonus and is compared apart from the others: 03, 11 and 25 make the
    // 3, and 07 is reported separately.
    QTest::newRow("bon1 main and bonus")
        << 1 << 6 << 6 << 3 << bon1 << "03-11-25-33-44-07"
        << ". . . 03-11-25-33-44-07 (line 3) matched 3 numbers; matched bonus number.\n";
    // Only 03 and 11 match, below the minimum of 3, so the count and the line number are left out.
    // The bonus is still reported, since the minimum does not apply to it.
    QTest::newRow("bon1 bonus alone") << 1 << 6 << 6 << 3 << bon1 << "03-11-20-33-44-07"
                                      << ". . . 03-11-20-33-44-07 matched bonus number.\n";
    QTest::newRow("bon1 main alone") << 1 << 6 << 6 << 3 << bon1 << "03-11-25-33-44-09"
                                     << ". . . 03-11-25-33-44-09 (line 3) matched 3 numbers.\n";
    QTest::newRow("bon1 nothing") << 1 << 6 << 6 << 3 << bon1 << "01-02-04-05-06-09"
                                  << "";
    QTest::newRow("bon1 one number") << 1 << 6 << 6 << 1 << bon1 << "03-01-02-04-05-09"
                                     << ". . . 03-01-02-04-05-09 (line 3) matched one number.\n";
    // The line has five numbers, so its bonus reads as 0, which differs from the drawn 07.
    QTest::newRow("bon1 missing bonus reads zero") << 1 << 6 << 5 << 3 << bon1 << "03-11-25-33-44"
                                                   << ". . . 03-11-25-33-44 (line 3) matched 3 numbers.\n";

    QTest::newRow("std one number") << 0 << 6 << 6 << 1 << "01-02-03-04-05-06"
                                    << "06-10-11-12-13-14"
                                    << ". . . 06-10-11-12-13-14 (line 3) matched one number.\n";
    // With a minimum of 0 even a line without a match is reported, so zero matches must not be
    // treated as nothing to say.
    QTest::newRow("std minimum 0 reports no match")
        << 0 << 6 << 6 << 0 << "01-02-03-04-05-06"
        << "10-11-12-13-14-15"
        << ". . . 10-11-12-13-14-15 (line 3) matched 0 numbers.\n";
    QTest::newRow("std below minimum") << 0 << 6 << 6 << 3 << "01-02-03-04-05-06"
                                       << "01-02-13-14-15-16"
                                       << "";
    // Numbers compare by value, so 7 finds 07. Each played number is looked up on its own: 05, 05
    // and 7 give 3, although only two drawn numbers are involved.
    QTest::newRow("std 7 equals 07, repeats count twice") << 0 << 6 << 3 << 3 << "05-07-12-20-30-40"
                                                          << "05-05-7"
                                                          << ". . . 05-05-7 (line 3) matched 3 numbers.\n";
    // The counts of drawn and played numbers may differ; all 20 drawn numbers are searched,
    // including the 80 at the very end.
    QTest::newRow("keno extra numbers count")
        << 6 << 20 << 4 << 4 << "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-80"
        << "19-80-01-02"
        << ". . . 19-80-01-02 (line 3) matched 4 numbers.\n";
    // Both sides are short of their three numbers, so each gains a 0 and the two zeros match: 05,
    // 04 and 0 give 3.
    QTest::newRow("missing fields read zero and match") << 0 << 3 << 3 << 3 << "04-05"
                                                        << "05-04"
                                                        << ". . . 05-04 (line 3) matched 3 numbers.\n";
    // The run of nines is too long for a 64-bit integer, yet it must still match its counterpart,
    // which differs by a leading zero.
    QTest::newRow("overlong field does not overflow")
        << 0 << 2 << 2 << 2 << "99999999999999999999999-0001"
        << "1-099999999999999999999999"
        << ". . . 1-099999999999999999999999 (line 3) matched 2 numbers.\n";
    QTest::newRow("numbers past 128 against a line without them")
        << 0 << 6 << 6 << 3 << "01-02-03-04-05-06"
        << "01-02-140-150-06-04"
        << ". . . 01-02-140-150-06-04 (line 3) matched 4 numbers.\n";
    // Clamping to the largest int would make 12345678901 and 12345678902 equal and give 3 matches.
    // The right answer is 2: 98765432109, whose leading zero is ignored, and 7.
    QTest::newRow("overlong fields equal only digit for digit")
        << 0 << 3 << 3 << 1 << "12345678901-98765432109-7"
        << "12345678902-098765432109-7"
        << ". . . 12345678902-098765432109-7 (line 3) matched 2 numbers.\n";

    // Five main numbers, then the bonus pair 04 and 09. The 04 is deliberately both a main number
    // and a bonus, so that rows can show the two groups are kept apart.
    const QString bon2 = QStringLiteral("01-02-03-04-05-04-09");
    // Bonus numbers match by position: 09 against 04 and 04 against 09 both fail. The played bonus
    // 04 does not match the main 04 either, so nothing is reported.
    QTest::newRow("type 5 swapped bonus pair") << 5 << 7 << 7 << 3 << bon2 << "20-21-22-23-24-09-04"
                                               << "";
    // Counting the played bonus 04 against the main 04 would turn this 3 into a 4.
    QTest::newRow("type 5 swapped pair with mains")
        << 5 << 7 << 7 << 3 << bon2 << "01-02-03-23-24-09-04"
        << ". . . 01-02-03-23-24-09-04 (line 3) matched 3 numbers.\n";
    QTest::newRow("type 2 both bonus")
        << 2 << 7 << 7 << 3 << bon2 << "01-02-03-23-24-04-09"
        << ". . . 01-02-03-23-24-04-09 (line 3) matched 3 numbers; matched both bonus numbers.\n";
    QTest::newRow("type 2 first bonus alone") << 2 << 7 << 7 << 3 << bon2 << "20-21-22-23-24-04-10"
                                              << ". . . 20-21-22-23-24-04-10 matched first bonus number.\n";
    // The first bonus, 10, misses 04 and the second, 9, matches 09, so the text has to name the
    // second one.
    QTest::newRow("type 5 second bonus, one number")
        << 5 << 7 << 7 << 1 << bon2 << "01-21-22-23-24-10-9"
        << ". . . 01-21-22-23-24-10-9 (line 3) matched one number; matched second bonus number.\n";
    // Every number matches and the minimum is 0, so the unknown type alone keeps the report empty.
    QTest::newRow("unknown type") << 99 << 6 << 6 << 0 << "01-02-03-04-05-06"
                                  << "01-02-03-04-05-06"
                                  << "";
}

void tst_CheckMatchers::lotto()
{
    QFETCH(int, type);
    QFETCH(int, drawn);
    QFETCH(int, played);
    QFETCH(int, minimum);
    QFETCH(QString, drawing);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    CheckRules rules;
    rules.lotteryType = type;
    rules.numbersDrawn = drawn;
    rules.numbersPlayed = played;
    rules.minimum = minimum;
    QCOMPARE(Check(rules, drawing, line, 3), expected);
}

void tst_CheckMatchers::pick_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<unsigned>("betKinds");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("boxed") << 3 << 3 << kinds({0, 1}) << "1-2-3"
                           << "3-2-1"
                           << ". . . 3-2-1 (line 3) wins boxed\n";
    // A straight win is also an ordering of the drawing, so both ticked kinds apply, but only the
    // straight text may appear.
    QTest::newRow("straight replaces box") << 3 << 3 << kinds({0, 1}) << "1-2-3"
                                           << "1-2-3"
                                           << ". . . 1-2-3 (line 3) wins straight\n";
    QTest::newRow("straight replaces every other text") << 4 << 4 << kAllKinds << "1-2-3-4"
                                                        << "1-2-3-4"
                                                        << ". . . 1-2-3-4 (line 3) wins straight\n";
    // The 1 and the 2 are in place, which is both two exact digits and the front pair. Kind 5,
    // exact one, is ticked too but stays silent because it needs exactly one digit in place. Texts
    // are joined by a semicolon and two spaces, and these smaller wins carry no line number.
    QTest::newRow("exact two and front pair") << 3 << 3 << kinds({2, 5, 6}) << "1-2-3"
                                              << "1-2-4"
                                              << ". . . 1-2-4 wins exact two;  wins front pair\n";
    QTest::newRow("exact one") << 3 << 3 << kinds({5, 6}) << "1-2-3"
                               << "1-5-6"
                               << ". . . 1-5-6 wins exact one\n";
    // Both kinds apply: 1-3-2 is an ordering of 1-2-3, and 3-2-4 is an ordering of 2-3-4. Only the
    // first 3 is reported, and the next row shows that the last 3 is reported when ticked alone.
    QTest::newRow("first 3 hides last 3") << 4 << 4 << kinds({8, 9}) << "1-2-3-4"
                                          << "1-3-2-4"
                                          << ". . . 1-3-2-4 wins first 3, any order\n";
    QTest::newRow("last 3 alone") << 4 << 4 << kinds({9}) << "1-2-3-4"
                                  << "9-4-3-2"
                                  << ". . . 9-4-3-2 wins last 3, any order\n";
    // The 1 and the 4 are in place, giving exact two and, as the outer digits, the split pair. The
    // texts come in a fixed order: any-order wins, then the exact count, then the pair.
    QTest::newRow("first 3, exact two, split pair")
        << 4 << 4 << kinds({8, 6, 4}) << "1-2-3-4"
        << "1-3-2-4"
        << ". . . 1-3-2-4 wins first 3, any order;  wins exact two;  wins split pair\n";
    QTest::newRow("back pair and exact three") << 4 << 4 << kinds({3, 7}) << "1-2-3-4"
                                               << "5-2-3-4"
                                               << ". . . 5-2-3-4 wins exact three;  wins back pair\n";
    QTest::newRow("repeated digits boxed") << 3 << 3 << kinds({1}) << "1-1-2"
                                           << "2-1-1"
                                           << ". . . 2-1-1 (line 3) wins boxed\n";
    // Both sides use just the digits 1 and 2, so comparing which digits occur is not enough; how
    // often each occurs has to agree.
    QTest::newRow("repeated digits not boxed") << 3 << 3 << kinds({1}) << "1-1-2"
                                               << "1-2-2"
                                               << "";
    QTest::newRow("Pick 5 reversed boxed") << 10 << 5 << kinds({0, 1}) << "1-2-3-4-5"
                                           << "5-4-3-2-1"
                                           << ". . . 5-4-3-2-1 (line 3) wins boxed\n";
    // A breadth-first walk of rotations and last-pair swaps from 12345, stopped at 5! entries
    // with its repeats, never reaches this ordering.
    QTest::newRow("Pick 5 box beyond a rotation walk") << 10 << 5 << kinds({1}) << "1-2-3-4-5"
                                                       << "1-3-2-5-4"
                                                       << ". . . 1-3-2-5-4 (line 3) wins boxed\n";
    // With a single digit and every kind ticked, the straight win must still be the only text.
    QTest::newRow("Pick 1 every kind") << 16 << 1 << kAllKinds << "7"
                                       << "7"
                                       << ". . . 7 (line 3) wins straight\n";
    QTest::newRow("nothing ticked") << 4 << 4 << 0u << "1-2-3-4"
                                    << "1-2-3-4"
                                    << "";
    // Two empty strings are equal, but equality without any digits must not count as a straight
    // win.
    QTest::newRow("no digits is no straight") << 3 << 3 << kinds({0, 1}) << ""
                                              << ""
                                              << "";
}

void tst_CheckMatchers::pick()
{
    QFETCH(int, type);
    QFETCH(int, drawn);
    QFETCH(unsigned, betKinds);
    QFETCH(QString, drawing);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    CheckRules rules;
    rules.lotteryType = type;
    rules.numbersDrawn = drawn;
    // A digit game is played with as many digits as are drawn, so one column feeds both counts.
    rules.numbersPlayed = drawn;
    rules.betKinds = betKinds;
    QCOMPARE(Check(rules, drawing, line, 3), expected);
}

void tst_CheckMatchers::isBoxed_data()
{
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<QString>("played");
    QTest::addColumn<bool>("boxed");

    QTest::newRow("Pick 3 ordering") << "123"
                                     << "312" << true;
    QTest::newRow("repeats") << "112"
                             << "121" << true;
    QTest::newRow("repeats differ") << "112"
                                    << "122" << false;
    QTest::newRow("Pick 4 all same") << "7777"
                                     << "7777" << true;
    QTest::newRow("Pick 5 two pairs") << "11223"
                                      << "32121" << true;
    QTest::newRow("Pick 6 interleaved") << "123456"
                                        << "246135" << true;
    QTest::newRow("Pick 8 reversed") << "12345678"
                                     << "87654321" << true;
    QTest::newRow("Pick 8 one digit off") << "12345678"
                                          << "87654329" << false;
    QTest::newRow("longer played") << "123"
                                   << "1233" << false;
    // An empty string is trivially an ordering of itself, yet an empty drawing boxes nothing.
    QTest::newRow("empty drawing") << ""
                                   << "" << false;
}

void tst_CheckMatchers::isBoxed()
{
    QFETCH(QString, drawn);
    QFETCH(QString, played);
    QFETCH(bool, boxed);
    QCOMPARE(IsBoxed(drawn, played), boxed);
    // Being an ordering works both ways, so the swapped call must agree. The played digits take
    // the drawing's place there, hence the extra condition that they are not empty.
    QCOMPARE(IsBoxed(played, drawn), boxed && !played.isEmpty());
}

// Every ordering of a drawing wins Box, and no line with one digit changed does, for every
// length a digit game has.
void tst_CheckMatchers::everyOrderingIsBoxed_data()
{
    QTest::addColumn<QString>("drawing");
    // Lengths run from 1 to 8, several with repeated digits, which lower the number of distinct
    // orderings: 221 has 3 rather than 6.
    for (const char *d : {"5", "19", "221", "3141", "27182", "112358", "9090901", "31415926"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

void tst_CheckMatchers::everyOrderingIsBoxed()
{
    QFETCH(QString, drawing);
    std::string digits = drawing.toStdString();
    // std::next_permutation only moves forward in sorted order and returns false after the last
    // ordering. Starting from the sorted digits is what makes the loop reach them all; 221
    // unsorted would stop after one, while 122 goes on to 212 and 221.
    std::sort(digits.begin(), digits.end());
    int orderings = 0;
    do {
        const QString played = QString::fromStdString(digits);
        QVERIFY2(IsBoxed(drawing, played), qPrintable(played));
        QString changed = played;
        // Raises the first digit by one, with 9 wrapping to 0, so 122 becomes 222. The digit sum
        // always changes, by +1 or by -9, so the result can never be another ordering of the
        // drawing.
        changed[0] = QChar(u'0' + (changed[0].unicode() - u'0' + 1) % 10);
        QVERIFY2(!IsBoxed(drawing, changed), qPrintable(changed));
        ++orderings;
    } while (std::next_permutation(digits.begin(), digits.end()));
    QVERIFY(orderings >= 1);
}

// Runs on a QCoreApplication, so no display is needed. The .moc include after it brings in the
// meta-object code, which a Q_OBJECT class defined in a .cpp file needs in order to link.
QTEST_GUILESS_MAIN(tst_CheckMatchers)
#include "tst_checkmatchers.moc"
