#pragma once

#include <QColor>
#include <QStringList>

// The program names colours by words from one fixed table of 46 names; a name's position in
// the table is also its index in every colour pop-up menu (popCol).
namespace GlobalModule {

// The colour of the table row whose name equals `name` exactly (letter case counts), or
// black when no row does.
QColor GetColor(const QString &name);

// The 46 names in table order, "Azure" (0) to "Yellow" (45).
const QStringList &ColorNames();

} // namespace GlobalModule
