#pragma once

#include <QRegularExpression>
#include <QString>

// The entry masks that callers of the text-input dialog pass, one mask character per
// typed character: "#", "0" and "9" take a digit, "?" a letter, "A" and "a" a letter or
// digit, "&" and "C" any character; "\" makes the next character a literal, and any other
// character is a literal that must be typed as it stands. "######" therefore takes a whole
// number of up to six digits.
namespace EntryMask {

// A pattern that matches every text the mask lets the user type so far (each prefix of a
// full entry). An empty mask means no mask and gives an empty pattern.
QRegularExpression pattern(const QString &mask);

} // namespace EntryMask
