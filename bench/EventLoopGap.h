#pragma once

// What a user feels of a window's long work: the longest time its event loop did not turn.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

// Turns the event loop while `busy`, and gives the longest time between two turns, counted
// from `gap`'s start (the click that began the work).
inline qint64 LongestGapWhile(const std::function<bool()> &busy, QElapsedTimer &gap)
{
    qint64 longest = 0;
    do {
        longest = std::max(longest, gap.restart());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (busy());
    return longest;
}
