#pragma once

#include <QString>

// The user's rejection list of a lottery: the LOTTERIES column REJ, numbers written as runs
// of digits separated by ",". The engine compares each element by its value with the numbers
// of every candidate, so "07" and "7" name the same number and an empty element reads as 0.
namespace RejectionList {

// The text as it is stored: only digits and commas are kept, in the user's order, with
// repetitions, leading zeros and empty elements as typed. Blanks between two numbers
// separate them like a comma ("1 2" holds 1 and 2, not 12); every other character is
// dropped ("-5;x7" is 57). Module code "392".
QString FixString(const QString &text);

} // namespace RejectionList
