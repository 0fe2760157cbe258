/*
 * Answers with the system clock unless a valid moment is pinned.
 */
#include "platform/Clock.h"

#include "platform/Guarded.h"

namespace Clock {

namespace {
Guarded<QDateTime> &testTime()
{
    static Guarded<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime now()
{
    // A local copy, so a concurrent setTestTime cannot change it between check and return.
    const QDateTime pinned = testTime().get();
    return pinned.isValid() ? pinned : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setTestTime(const QDateTime &moment)
{
    testTime().set(moment);
}

} // namespace Clock
