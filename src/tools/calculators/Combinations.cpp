/*
 * Counts and writes the lines of a combination run or a digit run, with optional filters on held
 * numbers and sum. Prepare() turns the choices into a Run that the other functions read; Refusal()
 * then tells whether it can be carried out. Expected() works out lines and bytes from tables,
 * without forming a line, while Generate() walks the candidates, tests them with Passes() and
 * writes the survivors. Both must read the Run alike, so a change to a filter, to the number range
 * or to the line format has to be made in the two paths together.
 */
#include "tools/calculators/Combinations.h"

#include "platform/NumberFormat.h"
#include "platform/Worker.h"
#include "tools/calculators/CalculatorRun.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace Combinations {

namespace {

// A typed field as a whole number: leading blanks, sign and digits; anything else is 0.
int typedNumber(const QString &field)
{
    return SaturatedInt(Val(field));
}

void appendNumber(std::string &line, int value)
{
    // Ten digits and a sign take 11 characters for a 32-bit int, so to_chars() has room for any
    // value.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

std::string lineText(const std::vector<int> &numbers)
{
    std::string line;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i)
            line += '-';
        appendNumber(line, numbers[i]);
    }
    return line;
}

// Moves `wheel` (ascending numbers of 1..N) to its lexicographic successor; false after the
// last combination.
bool nextCombination(std::vector<int> &wheel, int N)
{
    // From the right, finds the first place p not yet at its top value N - k + p + 1, raises it
    // and packs the rest right behind it: with N = 5, 1-4-5 has its last two places at the top and
    // becomes 2-3-4.
    const int k = int(wheel.size());
    int p = k - 1;
    while (p >= 0 && wheel[p] >= N - k + p + 1)
        --p;
    if (p < 0)
        return false;
    ++wheel[p];
    for (int q = p + 1; q < k; ++q)
        wheel[q] = wheel[p] + (q - p);
    return true;
}

} // namespace

Run Prepare(const Choices &choices)
{
    Run run;
    run.pick = choices.pick;
    run.pickDigits = choices.pick ? choices.pickDigits : 0;
    run.k = choices.numbersPerLine;
    run.v0 = choices.rangeStart;
    // N is how many numbers the range holds: 0 to 9 gives 10, 1 to 49 gives 49.
    run.N = choices.rangeStart == 0 ? choices.rangeEnd + 1 : choices.rangeEnd;
    if (choices.setFilter) {
        QString text = choices.setText.trimmed();
        text.remove(QLatin1Char(' '));
        // A ticked filter with a blank field stays off; splitting would give one empty field, read
        // as the number 0.
        if (!text.isEmpty()) {
            run.constrained = true;
            for (const QString &field : text.split(QLatin1Char(',')))
                run.constrainedList.push_back(typedNumber(field));
        }
    }
    if (choices.sumFilter) {
        int low = typedNumber(choices.sumLowText);
        int high = typedNumber(choices.sumHighText);
        if (high < low)
            std::swap(low, high);
        run.constrainedSum = low + high != 0;
        run.sumLow = low;
        run.sumHigh = high;
    }
    return run;
}

QString SuggestedName(const Choices &choices, const Run &run)
{
    // A set filter ticked with an empty field still marks the name.
    const bool marked = choices.setFilter || run.constrainedSum;
    const QString suffix = marked ? QStringLiteral(" (constrained).txt") : QStringLiteral(".txt");
    if (choices.pick)
        return QStringLiteral("Pick %1 numbers from 0 to 9").arg(choices.pickDigits) + suffix;
    return QStringLiteral("%1 numbers from %2 to %3")
               .arg(choices.numbersPerLine)
               .arg(choices.rangeStart)
               .arg(choices.rangeEnd) +
           suffix;
}

std::optional<QString> Refusal(const Run &run)
{
    if (!run.pick && run.k > run.N)
        return QStringLiteral("A combination of %1 numbers cannot be taken from a range of only %2 numbers. "
                              "Choose fewer numbers or a wider range.")
            .arg(run.k)
            .arg(run.N);
    return std::nullopt;
}

qint64 Examined(const Run &run)
{
    if (run.pick) {
        qint64 count = 1;
        for (int i = 0; i < run.pickDigits; ++i)
            count *= 10;
        return count;
    }
    if (run.k > run.N || run.k < 0)
        return 0;
    // C(N, k) built up as C(N-k+i, i); each step's division is exact.
    qint64 count = 1;
    // Multiplying before dividing keeps the steps whole: for C(5, 2) the count goes 1, 4, then 20
    // / 2 = 10.
    for (int i = 1; i <= run.k; ++i)
        count = count * (run.N - run.k + i) / i;
    return count;
}

namespace {

int digitCount(int value)
{
    int count = 1;
    for (value = std::abs(value); value >= 10; value /= 10)
        ++count;
    return count;
}

// The lines of a run counted by how many of their numbers the set filter holds and by their
// sum, each dimension only when its filter is on. A cell keeps its lines and the digits they
// write, which with the dashes and line ends make the file's size.
class LineCounts
{
public:
    // A filter that is off gives its dimension a span of 1, so all lines share index 0 there and
    // the table stays small.
    LineCounts(const Run &run, int maxHeld, int maxSum)
        : m_heldSpan(run.constrained ? maxHeld + 1 : 1), m_sumSpan(run.constrainedSum ? maxSum + 1 : 1),
          m_run(&run), m_cells(std::size_t(m_heldSpan * m_sumSpan))
    {
    }

    struct Cell
    {
        qint64 lines = 0;
        qint64 digits = 0;
    };

    Cell &at(int held, int sum) { return m_cells[std::size_t(heldIndex(held) * m_sumSpan + sumIndex(sum))]; }
    // This table grown by one more number `value` (a digit in a pick run) taken by each line.
    void add(const LineCounts &from, int value, bool held)
    {
        const int digits = digitCount(value);
        for (int h = 0; h < from.m_heldSpan; ++h)
            for (int s = 0; s < from.m_sumSpan; ++s) {
                const Cell &cell = from.m_cells[std::size_t(h * from.m_sumSpan + s)];
                // Skipping empty cells also keeps the index below in range: a cell at the highest
                // `held` has no row above it to grow into, but holds no lines while numbers are
                // still to be added.
                if (cell.lines == 0)
                    continue;
                Cell &next = m_cells[std::size_t((m_heldSpan > 1 ? h + held : 0) * m_sumSpan +
                                                 (m_sumSpan > 1 ? s + value : 0))];
                next.lines += cell.lines;
                // Three lines of 5 digits in total that take the number 12 come to 5 + 3 * 2 = 11
                // digits.
                next.digits += cell.digits + cell.lines * digits;
            }
    }
    // The lines that pass both filters, and their digits.
    Cell passing() const
    {
        Cell total;
        const int need = int(m_run->constrainedList.size());
        for (int h = 0; h < m_heldSpan; ++h) {
            // Compares with the length of the list, as Passes() does; with the filter off the
            // single row counts whole.
            if (m_run->constrained && h != need)
                continue;
            for (int s = 0; s < m_sumSpan; ++s) {
                if (m_run->constrainedSum && (s < m_run->sumLow || s > m_run->sumHigh))
                    continue;
                const Cell &cell = m_cells[std::size_t(h * m_sumSpan + s)];
                total.lines += cell.lines;
                total.digits += cell.digits;
            }
        }
        return total;
    }

private:
    int heldIndex(int held) const { return m_heldSpan > 1 ? held : 0; }
    int sumIndex(int sum) const { return m_sumSpan > 1 ? sum : 0; }

    int m_heldSpan;
    int m_sumSpan;
    const Run *m_run;
    // Sized from both spans, so it must stay declared after them.
    std::vector<Cell> m_cells;
};

bool inSet(const Run &run, int value)
{
    return std::find(run.constrainedList.begin(), run.constrainedList.end(), value) !=
           run.constrainedList.end();
}

} // namespace

Output Expected(const Run &run)
{
    Output output;
    if (run.pick) {
        const int places = std::max(run.pickDigits, 0);
        LineCounts counts(run, places, 9 * places);
        // One empty line, holding nothing and summing to 0, is the seed from which the lines grow.
        counts.at(0, 0).lines = 1;
        for (int place = 0; place < places; ++place) {
            // A fresh table per place lets a digit be taken again at the next place, while the
            // shorter lines are still read from `counts`.
            LineCounts next(run, places, 9 * places);
            for (int digit = 0; digit <= 9; ++digit)
                next.add(counts, digit, inSet(run, digit));
            counts = next;
        }
        output.lines = counts.passing().lines;
        // A digit is one character followed by a dash or the line end: "7-0-3" takes 6 bytes.
        output.bytes = output.lines * 2 * places;
        return output;
    }
    if (run.k < 1 || run.k > run.N)
        return output;
    const int first = run.v0 == 1 ? 1 : 0;
    const int last = first + run.N - 1;
    const int maxSum = std::max(0, run.k * last);
    // counts[c]: the lines begun with c numbers so far, each number taken once, in order.
    std::vector<LineCounts> counts(std::size_t(run.k + 1), LineCounts(run, run.k, maxSum));
    counts[0].at(0, 0).lines = 1;
    // c runs downwards so that counts[c] does not yet hold lines with `value` when it feeds
    // counts[c + 1]; upwards, one line could take the same number twice.
    for (int value = first; value <= last; ++value)
        for (int c = run.k - 1; c >= 0; --c)
            counts[std::size_t(c + 1)].add(counts[std::size_t(c)], value, inSet(run, value));
    const LineCounts::Cell whole = counts[std::size_t(run.k)].passing();
    output.lines = whole.lines;
    // Each line: its digits, k - 1 dashes and the line end.
    output.bytes = whole.digits + whole.lines * run.k;
    return output;
}

bool Passes(const Run &run, const std::vector<int> &numbers)
{
    if (run.constrained) {
        int held = 0;
        for (int n : numbers)
            for (int c : run.constrainedList)
                if (n == c) {
                    ++held;
                    break;
                }
        if (held != int(run.constrainedList.size()))
            return false;
    }
    if (run.constrainedSum) {
        long long sum = 0;
        for (int n : numbers)
            sum += n;
        if (sum < run.sumLow || sum > run.sumHigh)
            return false;
    }
    return true;
}

qint64 Generate(const Run &run, QIODevice &out, const StopToken &stop, CalculatorRun::Progress &progress)
{
    CalculatorRun::LineWriter writer(out);
    qint64 written = 0;
    const bool filtered = run.constrained || run.constrainedSum;
    auto emit = [&](const std::vector<int> &numbers) {
        // Asked for dropped candidates too, so a run whose filters pass nothing can still be
        // stopped.
        stop.checkpoint();
        if (!filtered || Passes(run, numbers)) {
            writer.line(lineText(numbers));
            ++written;
        }
        progress.currentLine.store(written, std::memory_order_relaxed);
    };

    if (run.pick) {
        std::vector<int> digits(std::size_t(std::max(run.pickDigits, 0)), 0);
        const qint64 total = Examined(run);
        for (qint64 i = 0; i < total; ++i) {
            // Reads i as a number padded with zeros: 42 at three places gives 0-4-2.
            qint64 rest = i;
            for (int p = int(digits.size()) - 1; p >= 0; --p) {
                digits[p] = int(rest % 10);
                rest /= 10;
            }
            emit(digits);
        }
    } else if (run.k >= 1 && run.k <= run.N) {
        std::vector<int> wheel(std::size_t(run.k));
        for (int i = 0; i < run.k; ++i)
            wheel[i] = i + 1;
        std::vector<int> shown(wheel.size());
        // The wheel itself runs over 1..N; a range from 0 shows it one lower, as 0..N-1.
        const int shift = run.v0 == 1 ? 0 : 1;
        do {
            for (std::size_t i = 0; i < wheel.size(); ++i)
                shown[i] = wheel[i] - shift;
            emit(shown);
        } while (nextCombination(wheel, run.N));
    }
    // Flushed before finish(), since a failed write throws: a run marked finished has handed over
    // its last block.
    writer.flush();
    progress.finish(written);
    return written;
}

} // namespace Combinations
