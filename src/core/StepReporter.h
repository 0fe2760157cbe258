#pragma once

#include <QString>

// What a start-up step tells the sequence that runs it: the two-digit code of the step now
// at work (a failure is reported under it) and the texts shown while something is created.
class StepReporter
{
public:
    virtual ~StepReporter() = default;
    virtual void step(const char *code) = 0;
    virtual void status(const QString &text) = 0;
};
