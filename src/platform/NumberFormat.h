#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// Number pictures: the way every label, list and printout writes a number.
//   "0"  a digit that is always written ("00" writes 7 as 07, "#0.00" writes 0.5 as 0.50);
//   "#"  a digit written only where it is significant: leading zeros of the integer part and
//        trailing zeros of the decimals are dropped, so "#.00" writes 0.25 as .25, "###,###"
//        writes 0 as the empty text and "#.0##" writes 2.5 as 2.5;
//   "."  the decimal separator; the value is rounded half away from zero to the picture's
//        last decimal, and the separator is left out when no decimal digit follows it;
//   ","  anywhere in the integer part: digits grouped by thousands;
//   "%"  the value is multiplied by 100 and the "%" written where it stands;
//   "-"  in front: the place of the minus sign. A negative number is written with its sign
//        under every picture; a value that rounds to zero has none.
// Any other character before or after the digits is written as it is. Separators and the minus sign are those of
// `locale`, the user's by default; text that files carry passes QLocale::c().
QString Format(double value, QStringView picture, const QLocale &locale = QLocale());

// The number a text begins with, as BASIC's Val reads it: leading blanks skipped, then an
// optional sign, digits with at most one "." as decimal point, and an optional exponent
// ("1.5e3"); reading stops at the first character that does not fit ("12abc" is 12). "&h"
// followed by hexadecimal digits reads as that whole number. A text that does not begin
// with a number reads as 0.
double Val(QStringView text);

// `value` with its fraction dropped, held to the range of the integer type: beyond it, the
// nearest end; NaN, 0. Every number from outside (a text, a file, a row, a setting) becomes
// an integer through these, since a plain cast of a double out of range is undefined.
int SaturatedInt(double value);
qint64 SaturatedInt64(double value);

// The whole text read as the locale writes numbers (decimal comma, thousands separators),
// blanks around it ignored. A text that is not such a number reads as 0 and sets *ok false.
double CDbl(const QString &text, bool *ok = nullptr, const QLocale &locale = QLocale());

// The whole text as the program keeps numbers: the plain C form, a point as the decimal mark,
// no thousands groups ("1.5", "-0.100", "1e3"), blanks around it ignored. Nothing for any
// other text, so "0,5" or "1,500" is never taken as some other number.
std::optional<double> PlainNumber(const QString &text);

// A number the program keeps, written for the screen digit for digit: "-12.50" is "-12,50" under
// de_DE and "؜-١٢٫٥٠" under ar_EG. Another plain number ("1.5e3") is written as the locale
// writes its value; a text that is no plain number is returned as it stands.
QString UserNumberText(const QString &plain, const QLocale &locale = QLocale());
// The reverse, for what the screen shows or the user typed: the locale's sign, digits and
// decimal separator become the plain form digit for digit ("12,50" under de_DE is "12.50"); a
// number with thousands groups ("1.234,5") is written shortest ("1234.5"); a text that is no
// number in the locale's form is returned as it stands.
QString PlainFromUserText(const QString &shown, const QLocale &locale = QLocale());
