#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Most cells of an export are short decimals ("7", "24.500"). Their Number form can be read
// off the digits, which is many times faster than a round trip through a double; a text
// outside that safe ground gets nothing here, and the caller takes the general way.
namespace PlainDecimal {

// The text QString::number(text.toDouble(), 'g', 15) gives, for ASCII digits with at most one
// point and no sign ("024.500" gives "24.5", ".25" gives "0.25"), when the value has at most
// 15 significant digits and needs no exponent; nothing otherwise.
std::optional<QString> Shortest(QStringView text);

// True when `text` is already that form; false says nothing (the text may still be plain).
bool IsShortest(QStringView text);

} // namespace PlainDecimal
