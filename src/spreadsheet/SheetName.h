#pragma once

#include <QSet>
#include <QString>

// Sheet names as spreadsheet programs accept them, and as formulas refer to them.
namespace SheetName {

constexpr int MaxLength = 31;

// `name` made acceptable: each of : \ / ? * [ ] and every control character becomes "_",
// apostrophes at either end are dropped, and the name is cut to 31 characters. An empty
// result becomes "Sheet" and `position`; a name already in `taken` (letter case aside) gets
// " (2)", " (3)", … The name chosen is added to `taken`.
QString Acceptable(const QString &name, int position, QSet<QString> &taken);

// `name` as a formula reference writes it: plain when it is a simple word that cannot be read
// as a cell reference, otherwise in apostrophes with inner apostrophes doubled.
QString Reference(const QString &name);

} // namespace SheetName
