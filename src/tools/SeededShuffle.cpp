/*
 * Cuts a comma-separated text into values, shuffles them and writes one a line, leaving `message`
 * alone unless it refuses the input.
 */
#include "tools/SeededShuffle.h"

#include "tools/ListShuffler.h"

namespace SeededShuffle {

QStringList Fields(const QString &input)
{
    QString text = input;
    text.remove(QLatin1Char(' '));
    return text.split(QLatin1Char(','));
}

QString Shuffle(const QString &input, ListShuffler &shuffler, QString *message)
{
    QStringList seed = Fields(input);
    // Empty input still splits into one field and is refused, while "," gives two empty ones and
    // passes.
    if (seed.size() < 2) {
        *message = QStringLiteral("Unable to continue: you need at least two values, separated by commas.");
        return {};
    }
    shuffler.shuffle(seed);
    QString results;
    for (const QString &value : std::as_const(seed))
        results += value + QLatin1Char('\n');
    return results;
}

bool CanStart(const QString &input)
{
    return input.size() >= 3;
}

} // namespace SeededShuffle
