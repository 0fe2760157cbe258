#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// How the preferences window turns settings into list items and back. Each "item" function
// gives the position of the item that shows a stored value, or -1 when no item does (the
// list then keeps the item it shows).
namespace PreferenceChoices {

// The number masks of the precision list, by item: "#.0" to "#.000000", then the factory mask
// "#.0##", so that the factory value has an item of its own and OK keeps it.
const QStringList &precisionMasks();
int precisionItem(const QString &mask);

// The separator list offers GetSeparator's indexes 0 to 15 (not 16, no separator at all).
int separatorItem(const QString &separator);

// "System" is item 0, "10" to "18" items 1 to 9.
int textSizeItem(const QString &size);

// The spreadsheet shading: item 0 to 10 of the colour list, or -1 for no shading (a stored
// 255 reads as -1, and so does any value that names no colour).
int shadingItem(std::int8_t excelCol);

// The priority slider's caption: "5 (Normal priority)" at 5, else the number.
QString priorityCaption(int value);

// "Example: " and 2 August 1999 in the display form `format` (0 abbreviated, 1 long, 2 short,
// 3 the stored text).
QString dateExample(int format);

// The position of a colour name in the colour lists; any other name gives 0 ("Azure").
int colorIndex(const QString &name);

} // namespace PreferenceChoices
