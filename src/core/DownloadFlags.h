#pragma once

#include <QString>
#include <QStringView>

// The download flags of GlobalModule::DataMap: one per table number (the digits after the
// kind letter of a drawing table's name, "D007" has 7), set once the setup wizard has brought
// that built-in lottery up to date from the data service.
namespace GlobalModule {

// The table number that `digits` spell: one to three digits, else -1.
int TableNumber(QStringView digits);

// Whether the lottery with the drawing table `table` has been brought up to date online once.
// A name without a table number of 0 to 999 after its first letter has no flag.
bool IsFlagged(const QString &table);
// Records that it has; a name without such a number changes nothing.
void FlagLottery(const QString &table);

} // namespace GlobalModule
