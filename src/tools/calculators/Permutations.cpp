/*
 * Builds the orderings of a seed's positions, maps them to the seed's characters, sorts the
 * results and writes each distinct one as a line. Equal characters give equal arrangements, which
 * the sort brings together so that the writing loop can drop repeats by looking one entry ahead.
 * The whole set is held in memory before the first line is written, at most 9! = 362880 entries.
 */
#include "tools/calculators/Permutations.h"

#include "core/RuntimeErrors.h"
#include "platform/NumberFormat.h"
#include "platform/Worker.h"
#include "tools/calculators/CalculatorRun.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <vector>

namespace Permutations {

namespace {

using Positions = std::array<char, kLongestSeed>;
using Arrangement = std::array<char16_t, kLongestSeed>;

// Every ordering of the positions 0..n-1, grown one position at a time by inserting the new
// position at every place of each shorter ordering.
std::vector<Positions> positionOrders(int n, const StopToken &stop)
{
    // The single zero-filled entry is already the one ordering of length 1, position 0 alone, so
    // the loop starts by inserting position 1.
    std::vector<Positions> orders(1, Positions{});
    for (int length = 1; length < n; ++length) {
        std::vector<Positions> longer;
        longer.reserve(orders.size() * std::size_t(length + 1));
        for (const Positions &order : orders) {
            stop.checkpoint();
            // From the ordering 0 1 and length 2, the places 0, 1 and 2 give 2 0 1, 0 2 1 and 0 1
            // 2. Each pass multiplies the count by length + 1.
            for (int place = 0; place <= length; ++place) {
                Positions next{};
                std::copy(order.begin(), order.begin() + place, next.begin());
                next[std::size_t(place)] = char(length);
                std::copy(order.begin() + place, order.begin() + length, next.begin() + place + 1);
                longer.push_back(next);
            }
        }
        orders.swap(longer);
    }
    return orders;
}

} // namespace

bool CanStart(const QString &seed)
{
    return seed.size() >= 3 && seed.size() <= kLongestSeed;
}

qint64 Generate(const QString &seed, const std::function<QString()> &separator, QIODevice &out,
                const StopToken &stop, CalculatorRun::Progress &progress)
{
    progress.status = QStringLiteral("Filling base...");
    // CanStart counts the characters before this trim, so fewer than three may be left; results
    // then stays empty and the run finishes with 0 lines.
    const QString t = seed.trimmed();
    const int n = int(t.size());
    if (n > kLongestSeed)
        throw OutOfBoundsException("a seed holds at most nine characters");
    std::vector<Arrangement> results;
    if (n >= 3) {
        const std::vector<Positions> orders = positionOrders(n, stop);
        progress.status = QStringLiteral("Permutating seed, please wait...");
        results.resize(orders.size());
        for (std::size_t i = 0; i < orders.size(); ++i) {
            if (i % 1024 == 0)
                stop.checkpoint();
            Arrangement &text = results[i];
            // The sort and the equality test compare all nine units, so the unused tail must be
            // the same in every arrangement.
            text.fill(0);
            for (int j = 0; j < n; ++j)
                text[std::size_t(j)] = char16_t(t.at(orders[i][std::size_t(j)]).unicode());
        }
    }
    // Code-unit order, as QString compares: case counts, and the sort and the duplicate
    // check use the same comparison, so equal arrangements stand side by side.
    progress.status = QStringLiteral("Sorting...");
    stop.checkpoint();
    std::sort(results.begin(), results.end());
    progress.status = QStringLiteral("Checking and optimizing, please wait...");
    stop.checkpoint();

    // Asked once, after the sort, and reused for every line.
    const QByteArray between = separator().toUtf8();
    // Each seed character's UTF-8 form, looked up by its code unit.
    std::vector<std::pair<char16_t, std::string>> utf8;
    for (const QChar c : t)
        utf8.emplace_back(char16_t(c.unicode()), QString(c).toStdString());
    // Every unit looked up comes from t, so the search always finds an entry. The returned
    // reference stays valid because utf8 no longer grows.
    auto encoded = [&utf8](char16_t unit) -> const std::string & {
        return std::find_if(utf8.begin(), utf8.end(), [unit](const auto &p) { return p.first == unit; })
            ->second;
    };
    CalculatorRun::LineWriter writer(out);
    qint64 written = 0;
    std::string line;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Counts arrangements examined, not lines written, so the status figure includes skipped
        // repeats.
        const std::size_t entry = i + 1;
        if (entry % 1000 == 0) {
            stop.checkpoint();
            progress.status = QStringLiteral("Formatting and writing item ") +
                              Format(double(entry), u"###,####") + QStringLiteral("...");
        }
        // Of a run of equal arrangements only the last is written.
        if (entry < results.size() && results[i] == results[i + 1])
            continue;
        // Seed "aab" sorts to aab, aab, aba, aba, baa, baa and yields three lines.
        line.clear();
        for (int j = 0; j < n; ++j) {
            if (j)
                line.append(between.constData(), std::size_t(between.size()));
            line += encoded(results[i][std::size_t(j)]);
        }
        writer.line(line);
        ++written;
    }
    // Must come before finish(): a write that throws here leaves the done flag down, so the run is
    // not reported as finished.
    writer.flush();
    progress.finish(written);
    return written;
}

} // namespace Permutations
