#include "core/ErrorReporting.h"
#include "core/RuntimeErrors.h"
#include "engine/NumberList.h"
#include "engine/Progress.h"
#include "engine/SuggestionEngine.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <algorithm>

using GlobalModule::Trap;
using namespace Engine;

namespace {
constexpr int kRefusalLimit = 100; // refusals in a row that end a generation

// C(n, k), or `cap` when it is larger.
qint64 choose(qint64 n, qint64 k, qint64 cap)
{
    if (k < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    qint64 result = 1;
    for (qint64 i = 1; i <= k; ++i) {
        // result * (n - k + i) / i stays whole; past the cap the exact value does not matter.
        if (result > cap / (n - k + i))
            return cap;
        result = result * (n - k + i) / i;
    }
    return std::min(result, cap);
}
} // namespace

void SuggestionEngine::GenerateSuggestions(const QString &molecule, int count)
{
    Trap("073", [&] {
        LogDetail([&] { return QStringLiteral("GenerateSuggestions(%1,%2)").arg(molecule).arg(count); });
        SetSlider(count);
        if (count <= 0)
            return;
        // Each pool's members, read once; every attempt draws from them afresh.
        std::array<QVector<int>, 8> pools;
        std::array<int, 8> take{};
        for (int p = 1; p <= std::min(SearchSectors, 7); ++p) {
            take[p] = pair(molecule, p);
            if (take[p] <= 0)
                continue;
            pools[p] = ReadMembers(PoolMember[p]);
            if (take[p] > pools[p].size())
                throw OutOfBoundsException("a pool holds fewer numbers than the strategy takes from it");
        }

        // The pools are disjoint, so the different suggestions they hold are the product of
        // the ways to take from each.
        constexpr qint64 kCap = qint64(1) << 53;
        qint64 distinct = 1;
        for (int p = 1; p <= 7; ++p) {
            if (take[p] <= 0)
                continue;
            const qint64 ways = choose(pools[p].size(), take[p], kCap); // at least 1: take fits
            distinct = distinct > kCap / ways ? kCap : distinct * ways;
        }

        QSet<QString> known(Suggestions.begin(), Suggestions.end());
        int refusals = 0;
        bool filtered = false; // a filter refused one of the tries since the last suggestion
        for (int i = 1; i <= count; ++i) {
            for (;;) {
                m_stop.checkpoint();
                SetProgress(i);
                QVector<int> candidate;
                for (int p = 1; p <= 7; ++p) {
                    if (take[p] <= 0)
                        continue;
                    QVector<int> pool = pools[p];
                    ShuffleFront(pool, take[p], m_random);
                    candidate += pool.mid(0, take[p]);
                }
                std::sort(candidate.begin(), candidate.end());
                const QString text = FormatNumbers(candidate, FormatString);
                LogDetail([&] { return QStringLiteral("Potential suggestion: ") + text; });
                if (!known.contains(text)) {
                    if (CheckFilters(text)) {
                        Suggestions.append(text);
                        known.insert(text);
                        refusals = 0;
                        filtered = false;
                        break;
                    }
                    filtered = true;
                }
                if (++refusals == kRefusalLimit) {
                    // Only repeats came up: the pools are (nearly) used up, not the filters.
                    if (!filtered)
                        PoolLimit = distinct;
                    return;
                }
            }
        }
    });
}

QString SuggestionEngine::PopulateWheelSeed(const QString &molecule)
{
    return Trap("0EB", [&] {
        LogDetail([&] { return QStringLiteral("PopulateWheelSeed(") + molecule + QLatin1Char(')'); });
        QString seed;
        bool enough = true;
        for (int p = 1; p <= std::min(SearchSectors, 7); ++p) {
            const int c = pair(molecule, p);
            QVector<int> members = ReadMembers(PoolMember[p]);
            Shuffle(members, m_random);
            for (int j = 0; j < c; ++j)
                seed += (j < members.size() ? QString::number(members.at(j)) : QString()) + QLatin1Char('-');
            enough = enough && members.size() >= c;
        }
        seed.chop(1);
        seed = SortString(seed);
        if (!enough) {
            // A seed with places its pools cannot fill would make tickets of zeros: say
            // so and make none.
            const QString message =
                QStringLiteral(
                    "The resized pools for this wheel are too large for the suggested number pool. "
                    "SOLUTION: choose another wheel, or change the Engine parameters.") +
                kEol + kEol + QStringLiteral("No wheeled suggestions were generated.");
            Prompt::beep();
            ALog(message);
            Prompt::message(message);
            return QString();
        }
        LogDetail([&] { return QStringLiteral("PopulateWheelSeed = ") + seed; });
        return seed;
    });
}

void SuggestionEngine::GenerateWheeledSuggestions(const QString &seed)
{
    Trap("0EA", [&] {
        LogDetail([&] { return QStringLiteral("GenerateWheeledSuggestions(") + seed + QLatin1Char(')'); });
        const WheelFile wheel = m_wheels ? m_wheels(W_Filename) : WheelFile();
        if (!wheel.found) {
            Prompt::beep();
            Prompt::message(QStringLiteral("Cannot find wheel \"") + W_Filename + QStringLiteral("\"!") +
                            kEol + kEol + wheel.programLocation);
            return;
        }
        if (wheel.lines.isEmpty())
            throw OutOfBoundsException("the wheel file holds no ticket");
        const int width = int(wheel.lines.first().split(QLatin1Char('\t')).size());
        const QVector<int> numbers = ReadNumbers(seed);
        for (const QString &line : wheel.lines) {
            m_stop.checkpoint();
            const QVector<int> ticket = MapWheelTicket(line, numbers, width);
            // The ticket keeps its order; the filters judge its numbers ascending, as
            // they judge every other candidate.
            QVector<int> ascending = ticket;
            std::sort(ascending.begin(), ascending.end());
            if (CheckFilters(FormatNumbers(ascending, FormatString)))
                Suggestions.append(FormatNumbers(ticket, FormatString));
        }
    });
}
