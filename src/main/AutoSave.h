#pragma once

#include <QString>
#include <QStringList>

// The copy of a finished run's suggestions that the main window keeps by itself when the
// user has asked for it: "<lottery> (YYYY-MM-DD, HHMM).txt" in the "Suggestions" folder of
// the data folder (whatever the default file location says), the suggestions one per line as
// listed, no separator replaced. Two runs saved in the same minute meet in one file: with
// settings.Conflict "APPEND" the second list follows the first, otherwise it replaces it.
namespace AutoSave {

// The file for `lotteryName` at the moment `stamp` (GenDateStamp) names; the name is made
// safe, so the file always lies inside the "Suggestions" folder.
QString FilePath(const QString &lotteryName, const QString &stamp);

// Saves `suggestions` of `lotteryName` now. False when the file could not be written, with
// the path and the reason in `error`.
bool Save(const QString &lotteryName, const QStringList &suggestions, QString *error);

} // namespace AutoSave
