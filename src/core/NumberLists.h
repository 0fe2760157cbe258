#pragma once

#include <QString>
#include <QStringList>

// Number lists ("3-17-22-41": whole numbers joined by "-"), text filters, the separators of
// the separator pop-up menus and the scaling of printer margins.
namespace GlobalModule {

// The total of the list's numbers, as a 32-bit running total. A field that does not read
// as a number counts as 0.
int CalcSum(const QString &numbers);
// The mean of the list's numbers; 0 for an empty text.
float CalcAverage(const QString &numbers);
// The sample standard deviation (divisor n - 1) of the list's numbers, computed in single
// precision as the statistic was always computed; 0 for fewer than two numbers.
double CalcSD(const QString &numbers);

// True when every character is a decimal digit 0 to 9; the empty text too.
bool AllNumeric(const QString &text);
// The runs of digits of the text joined by `separator`, as a typed line of numbers becomes a
// number list: every non-digit that follows a digit adds one separator, so leading
// non-digits leave none and a text that goes on after its last digit ends with one
// ("12 34, 5" gives "12-34-5" with "-", "12 34 " gives "12-34-").
QString JoinDigitRuns(const QString &text, const QString &separator);

// The text without line feeds and carriage returns.
QString StripControl(const QString &text);
// The text with only the characters of codes 32 to 127.
QString Zap(const QString &text);

// The separator at `index` of a separator pop-up menu: one character, or the empty text
// for "[nothing]" (16) and any index outside the menu.
QString GetSeparator(int index);
// The first `count` labels of a separator pop-up menu, in menu order: all 17, 16 where the
// menu offers no empty separator, or fewer for a shorter menu.
QStringList SeparatorLabels(int count = 17);
// The label a separator pop-up menu shows for `separator` (", [comma]"); the character
// itself for one the menu does not offer.
QString SeparatorLabel(const QString &separator);

// value × multiplier / divisor, the fraction dropped; 0 for a divisor of 0.
int PageMargin(int value, int multiplier, int divisor);

// Whether a generated number set may be used for the lottery of `drawingTable` and type
// `lotteryType`. Every set is accepted: the generators ask again for as long as this says
// no, so a test here must be one that some set can pass.
bool ValidateNumbers(const QString &numbers, const QString &drawingTable, int lotteryType);

} // namespace GlobalModule
