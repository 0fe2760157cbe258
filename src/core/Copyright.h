#pragma once

#include <QString>

namespace GlobalModule {

// The program's copyright line: the maker's notice from the first year to the year of
// today's date (Clock::today()), so the line never needs changing at a new year.
QString CalcCopyright();

} // namespace GlobalModule
