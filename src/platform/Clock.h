#pragma once

#include <QDateTime>

// The program's one source of "now": drawing dates, day numbers, stamps and "today" all
// come from here, so a test can pin the moment.
namespace Clock {

// The current local date and time, or the test time while one is set.
QDateTime now();
QDate today();

// Pins now() to `moment`; an invalid value returns to the system clock.
void setTestTime(const QDateTime &moment);

} // namespace Clock
