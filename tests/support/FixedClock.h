#pragma once

#include "platform/Clock.h"

// Pins the program's clock to one moment for the fixture's lifetime.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &moment) { Clock::setTestTime(moment); }
    ~FixedClock() { Clock::setTestTime({}); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

    void set(const QDateTime &moment) { Clock::setTestTime(moment); }
};
