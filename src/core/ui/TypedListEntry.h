#pragma once

class QComboBox;

// An editable list box keeps the text typed into it: Qt's completion from the rows would make a
// typed 10 the row 100, which Tab or Return then takes, and a typed text would become a row of
// its own. A row is chosen only by choosing it.
namespace TypedListEntry {

void makeEditable(QComboBox *box);

} // namespace TypedListEntry
