#pragma once

// A suggestion engine that only holds a lottery row's texts, for targets that put those
// texts through the engine's filters.

#include "engine/NumberList.h"
#include "engine/RunParameters.h"
#include "engine/SuggestionEngine.h"
#include "platform/Random.h"
#include "platform/Worker.h"

#include <algorithm>

namespace FuzzEngine {

inline SuggestionEngine &engine()
{
    static StopToken stop;
    static Random random(1);
    static SuggestionEngine instance(RunParameters{}, stop, random);
    return instance;
}

// A suggestion the engine could make from `text`'s numbers: at most 30 numbers below 1000,
// as no lottery pool reaches further.
inline QString candidate(const QString &text)
{
    QVector<int> numbers = Engine::ReadNumbers(text).mid(0, 30);
    for (int &n : numbers)
        n %= 1000;
    return Engine::JoinNumbers(numbers);
}

} // namespace FuzzEngine
