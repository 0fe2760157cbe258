/*
 * Lets a combo box take typed text; it becomes editable first because the completer belongs to its
 * line edit.
 */
#include "core/ui/TypedListEntry.h"

#include <QComboBox>

namespace TypedListEntry {

void makeEditable(QComboBox *box)
{
    box->setEditable(true);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
}

} // namespace TypedListEntry
