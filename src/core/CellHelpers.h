#pragma once

#include <QColor>
#include <QString>

// Cell contents for the spreadsheet exports.
namespace GlobalModule {

// The labels of `count` number columns of a lottery of type `lotteryType`, joined by tabs:
// N1, N2, … and then the type's bonus ("B1", "B2") or extra ("E1" … "E4") labels. Mode 1
// gives plain N labels for the extra-number types; bonus labels stay in every mode.
QString GetHeaderString(int count, int lotteryType, int mode);

// A drawing date ("YYYY-MM-DD", perhaps followed by a drawing time) in the form that
// settings.ExcelDateStyle names: 0..5 the three parts in plain digits joined by "/", 6 the
// "YYYY-MM-DD" text, 7 the spreadsheet's serial day number; any other style gives "".
QString GetExcelDate(const QString &date);

// The row-shading palette entry `index` (0 "Gold" .. 10 "Yellow"); black outside 0..10.
QColor GetExcelColor(int index);

// The number `text` holds, in plain form ("07" gives "7"); a text without a number gives "0".
QString PStr(const QString &text);

} // namespace GlobalModule
