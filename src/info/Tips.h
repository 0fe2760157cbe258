#pragma once

#include <QStringList>

// The tips of the day, in the order they are shown: one short hint about the program each.
namespace Tips {

const QStringList &TipList();

// The tip to show for the stored position `tipNumber` and the position to store after it:
// the next tip, the first again after the last. A position outside the list (a damaged
// preferences file can hold one) starts at the first tip.
struct Step
{
    QString tip;
    int next = 0;
};
Step Advance(int tipNumber);

} // namespace Tips
