#pragma once

#include <QString>
#include <QStringList>

// Two lists of whole numbers combined by AND, NAND, NOR, OR or XOR over a range.
namespace BooleanCalc {

// The operations in menu order.
QStringList Operations();

// The runs of decimal digits of `text`, unchanged, joined by "-"; every other character
// separates ("12, 13," gives "12-13", "-7" gives "7").
QString ConvToTabDelimited(const QString &text);

struct Result
{
    QString text;  // the selected numbers joined by "-", or "[No output]"
    QString error; // set instead when an operand holds a number the range cannot take
};

// The numbers from `lowest` to `highest` that `operation` selects, by how many of the two
// operands hold them. A number above `highest`, however long, is refused with a message.
Result Calculate(const QString &operand1, const QString &operand2, int lowest, int highest,
                 const QString &operation);

} // namespace BooleanCalc
