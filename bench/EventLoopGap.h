#pragma once

// What a user feels of a window's long work: the longest time its event loop did not turn.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

// Turns the event loop while `busy`, and gives the longest time between two turns, counted
// from `gap`'s start (the click that began the work). Between events the loop sleeps, as the
// program's own does, so that the wait takes no core from the work it measures; a timer wakes
// it now and then to look at `busy` where the work ends without an event for this thread.
inline qint64 LongestGapWhile(const std::function<bool()> &busy, QElapsedTimer &gap)
{
    QTimer wake;
    wake.start(5);
    qint64 longest = 0;
    do {
        longest = std::max(longest, gap.restart());
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } while (busy());
    return longest;
}
