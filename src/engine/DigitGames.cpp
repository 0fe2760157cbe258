#include "core/ErrorReporting.h"
#include "engine/Progress.h"
#include "engine/SuggestionEngine.h"
#include "platform/Random.h"
#include "platform/Worker.h"

#include <QHash>

using GlobalModule::Trap;
using namespace Engine;

void SuggestionEngine::CalcPickLottery()
{
    Suggestions = QStringList{QString()};
    Trap("05E", [&] {
        SetSlider(NUMBERSDRAWN);
        LogNote(QStringLiteral("Generating output..."));
        LogDetail([] { return QStringLiteral("CalcPickLottery()"); });
        QVector<QStringList> candidates; // per position, its digits
        for (int p = 1; p <= NUMBERSDRAWN; ++p) {
            m_stop.checkpoint();
            const QString text = GetPickPool(p);
            candidates.append(text.isEmpty() ? QStringList() : text.split(QLatin1Char('-')));
        }
        if (NUMBERSDRAWN < 1 || NUMBERSDRAWN > 8)
            return;

        // Every combination of one digit per position, position 1 varying slowest, is one
        // index of a mixed-radix count. A random choice of distinct indices in random order
        // is what shuffling the whole list and taking its front gives, without building it.
        qint64 combinations = 1;
        for (const QStringList &digits : candidates)
            combinations *= digits.size();
        if (combinations == 0)
            return;
        SetProgress(int(candidates.first().size()));
        const int wanted = int(std::min<qint64>(NumberOfRequestedSuggestions, combinations));
        QHash<qint64, qint64> moved; // sparse Fisher-Yates: the places a swap has touched
        for (int i = 0; i < wanted; ++i) {
            m_stop.checkpoint();
            const qint64 j = i + qint64(m_random.Number() * double(combinations - i));
            const qint64 picked = moved.value(j, j);
            moved.insert(j, moved.value(i, i));
            QStringList digits;
            qint64 rest = picked;
            for (int p = int(candidates.size()) - 1; p >= 0; --p) {
                digits.prepend(candidates.at(p).at(rest % candidates.at(p).size()));
                rest /= candidates.at(p).size();
            }
            Suggestions.append(digits.join(QLatin1Char('-')));
        }
        SUGGESTION_LIST += Suggestions.mid(1);
    });
}
