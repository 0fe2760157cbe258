#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

// What one check compares by: the chosen lottery's shape and the user's settings.
struct CheckRules
{
    int lotteryType = 0;
    int numbersDrawn = 0;  // numbers per drawing, bonus and extra numbers included
    int numbersPlayed = 0; // numbers per played line
    int minimum = 0;       // lotto games: the least main count reported (0 when none is chosen)
    unsigned betKinds = 0; // digit games: bit i set when bet kind i (0 "Straight" ... 9 "Last 3") is ticked
};

// A lotto line's numbers as a check compares them, in 32 bytes, so that the keys of all
// played lines stay in the processor's cache however many drawings meet them: the set of its
// first numbers (bit n - 1 for the number n, up to Top), how many of them read zero, and the
// values of the two numbers after them, where the games with bonus balls have those. A line
// whose first numbers repeat or pass Top is not `exact`: every one of its numbers counts for
// each equal number of the other line, which a set cannot tell, so it is compared by its
// numbers (CheckLine::values), through a MainTable or one by one.
struct CheckKey
{
    static constexpr int Top = 128;

    std::array<quint64, 2> set{};
    qint32 zeros = 0;
    bool exact = false;
    std::array<qint32, 2> bonus{-1, -1}; // -1: a value too long to hold here

    // The common numbers of two exact keys, zeros against zeros included.
    int commonWith(const CheckKey &other) const
    {
        return std::popcount(set[0] & other.set[0]) + std::popcount(set[1] & other.set[1]) +
               zeros * other.zeros;
    }
};

// One normalised line ("-" joined numbers) taken apart once, so that a line compared with
// thousands of others is not read again for each: its numbers by value (the digits without
// leading zeros, so "07" and "7" are equal and an empty or zero field reads "") and, for the
// digit games (without `mains`), its digits with what the bet kinds compare. Given `mains`, the
// count of its first numbers that a main count compares (CheckMatchers::MainsCompared), it
// holds their key instead, and their values for the pairs a key cannot tell.
class CheckLine
{
public:
    CheckLine() = default;
    explicit CheckLine(const QString &normalised, int mains = -1);

    const QString &text() const { return m_text; }
    // The text as the report writes it, in UTF-8.
    QByteArrayView utf8() const { return QByteArrayView(m_utf8.constData(), m_utf8.size()); }
    // Number `position` (from 1) by value; "" (zero) when the line has no such number.
    QStringView number(int position) const;
    int numberCount() const { return int(m_numbers.size()); }
    // How many of the first `count` numbers read zero, missing ones included.
    int zerosAmongFirst(int count) const;

    // The line without its "-".
    QStringView digits() const { return m_digits; }
    QStringView sortedDigits() const { return m_sortedDigits; }
    // Digits 1 to 3 and 2 to 4 (missing or other characters read 0), each sorted.
    const std::array<int, 3> &firstThree() const { return m_firstThree; }
    const std::array<int, 3> &lastThree() const { return m_lastThree; }

    // The key of the first `mains` numbers (not exact without `mains`).
    const CheckKey &key() const { return m_key; }
    // The first `mains` numbers that the line holds, each as an integer, as a pair is compared
    // where one of its keys is not exact (through a MainTable or one by one): 0 for zero, -1 for
    // one too long to hold, which only its text can tell from another.
    const QVarLengthArray<qint32, 8> &values() const { return m_values; }

private:
    struct Span
    {
        qsizetype start = 0;
        qsizetype size = 0;
    };

    void takeKey(int count);

    // What a lotto check reads of a line, side by side.
    CheckKey m_key;
    QVarLengthArray<char, 40> m_utf8;
    QVarLengthArray<qint32, 8> m_values;
    QString m_text;
    QList<Span> m_numbers; // the value of each number, as a part of m_text
    QString m_digits;
    QString m_sortedDigits;
    std::array<int, 3> m_firstThree{};
    std::array<int, 3> m_lastThree{};
};

// A drawn line's first numbers (as many as its key was taken for) counted by value, so that a
// played line's main count costs one look-up for each of its numbers instead of a compare for
// each pair of numbers. It counts as CheckMatchers::MainCount does: a number repeated in
// either line counts for each equal number of the other, and each zero, a missing number
// included, for each zero of the other line. It holds a drawn line whose numbers all stand
// below Top, as every lottery's pool does; another is compared by MainCount.
class MainTable
{
public:
    static constexpr int Top = 1000;
    // A played number as the table looks it up: its value below Top, else Top, where no drawn
    // line holds a number.
    using Slot = quint16;

    // Appends the slots of `played`'s numbers (CheckLine::values, in order).
    static void AppendSlots(const CheckLine &played, std::vector<Slot> &slots);

    // Counts `drawn`'s numbers in place of the line before. False, and the table counts
    // nothing, when one of them is Top or more or too long to hold.
    bool take(const CheckLine &drawn);

    // The main count of the played line whose slots run from `first` to `last`, with `missing`
    // of the first numbers compared beyond its end (each reads zero).
    int countOf(const Slot *first, const Slot *last, int missing) const
    {
        int count = m_counts[0] * missing;
        for (; first != last; ++first)
            count += m_counts[*first];
        return count;
    }

private:
    std::array<qint32, Top + 1> m_counts{};
};

// Report text as a check puts it together in UTF-8, before it goes to the report's file: an
// append costs a copy of its bytes and no more, as a check may write tens of millions of lines.
class ReportBytes
{
public:
    // Fixed words, whose sizes are known where they are added.
    template <qsizetype N> void add(const char (&text)[N]) { add(text, N - 1); }
    void add(QByteArrayView bytes) { add(bytes.data(), bytes.size()); }
    void add(const char *bytes, qsizetype size)
    {
        if (size == 0)
            return; // an empty piece may come without any bytes to copy from
        if (m_size + size > m_capacity)
            grow(m_size + size);
        std::memcpy(m_bytes.get() + m_size, bytes, size_t(size));
        m_size += size;
    }

    QByteArrayView view() const { return QByteArrayView(m_bytes.get(), m_size); }
    qsizetype size() const { return m_size; }
    // Empties it and keeps its room.
    void clear() { m_size = 0; }

private:
    void grow(qsizetype size);

    std::unique_ptr<char[]> m_bytes;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// The matchers of the winning-number checker. Each takes one normalised drawn line, one
// normalised played line and the played line's number among the kept lines (from 1), and
// gives the empty text (nothing to report) or one report line ending with a line end.
namespace CheckMatchers {

// Lotto, keno and the extra-number games: the count of common numbers.
QString CheckStdLottery(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber);
// One bonus ball, last in both lines.
QString CheckBon1Lottery(const CheckRules &rules, const QString &drawn, const QString &played,
                         int lineNumber);
// Two bonus balls, last in both lines, compared position by position.
QString CheckBon2Lottery(const CheckRules &rules, const QString &drawn, const QString &played,
                         int lineNumber);
// The digit games: each ticked bet kind that the played digits win.
QString CheckPick34(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber);

// True when `played` holds exactly the characters of `drawn`, each as often, in any order;
// an empty `drawn` wins nothing.
bool IsBoxed(QStringView drawn, QStringView played);

// The matcher of the rules' lottery type; the empty text for a type the checker does not know.
QString Check(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber);

// The matcher that serves a lottery type: Std for types 0, 6, 7, 8, 9 and 14, Bon1 for 1,
// Bon2 for 2 and 5, Pick for the digit games; None for a type the checker does not know.
enum class Kind { None, Std, Bon1, Bon2, Pick };
Kind KindOf(int lotteryType);

// How many of the first numbers of a drawn and of a played line the matcher `kind` counts
// common numbers among (CheckLine's `mains`): every drawn and played number for Std, all but
// the bonus balls of both for Bon1 and Bon2; -1, no count, for the digit games.
struct Mains
{
    int drawn = 0;
    int played = 0;
};
Mains MainsCompared(const CheckRules &rules, Kind kind);

// Below the minimum, false when the keys' bonus balls surely give the matcher `kind` no report
// line.
bool BonusMayReport(const CheckRules &rules, Kind kind, const CheckKey &drawn, const CheckKey &played);

// The count of common numbers among the first numbers of two lines taken apart for a lotto
// kind (MainsCompared): every number of one line counts for each equal number of the other,
// and each zero, a missing number included, for each zero of the other. From the keys where
// both are exact, else number by number.
int MainCount(const CheckLine &drawn, const CheckLine &played);

// What every report line about `played`, number `lineNumber` among the kept lines, begins
// with: ". . . ", the line as the report writes it and " (line n)". A check of many drawn
// lines puts it together once for each played line.
void AppendLead(const CheckLine &played, int lineNumber, ReportBytes &out);

// The same as the matchers on lines taken apart already, by the matcher `kind` (KindOf, worked
// out once for a check of many pairs) with the counts MainsCompared gives for it, for the played
// line whose AppendLead is `lead`, and for the lotto kinds with their `mainCount` (MainCount, or
// what a key or a MainTable gives; the digit games take none): appends the report line, if any,
// to `report` and says whether it did.
bool AppendCheck(const CheckRules &rules, Kind kind, const CheckLine &drawn, const CheckLine &played,
                 QByteArrayView lead, int mainCount, ReportBytes &report);

} // namespace CheckMatchers
