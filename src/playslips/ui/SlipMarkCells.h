#pragma once

#include "playslips/SlipMarkLists.h"

#include <QString>

#include <functional>

class QIODevice;
class QTableWidget;

// What the special-mark editor and the override list share: coordinate cells that keep the
// exact value behind their text, and the Load, Save and Copy of a list's lines.
namespace SlipMarkCells {

// A read-only text cell; a coordinate cell right-aligned.
void setTextCell(QTableWidget &table, int row, int column, const QString &text);
void setCoordinateCell(QTableWidget &table, int row, int column, const SlipCoordinate &cell);
SlipCoordinate coordinateCell(const QTableWidget &table, int row, int column);
QString cellText(const QTableWidget &table, int row, int column);
// A coordinate cell filled from, and read back in, the plain form of the files: it shows the
// user's number form.
void setFileCoordinate(QTableWidget &table, int row, int column, const QString &text);
QString fileCoordinate(const QTableWidget &table, int row, int column);

// Whether the coordinate cells of `columns` can be edited in place.
void setCoordinatesEditable(QTableWidget &table, std::initializer_list<int> columns, bool editable);
// Rewrites the coordinate cells of `columns` of every row in the unit `to`.
void convertCoordinates(QTableWidget &table, std::initializer_list<int> columns, SlipUnit from, SlipUnit to);

// The file an open dialog titled `title` chose, or empty after Cancel.
QString askImportFile(const QString &title);
// Opens the chosen file and hands it to `read`; tells the user when it cannot be opened or read.
void readImport(const QString &path, const std::function<bool(QIODevice &, QString &)> &read);
// Saves `text` to a file chosen in the export dialog, suggesting `suggestedName`, and shows
// `done` (always, as an export is asked for) or why the file could not be written.
void exportText(const QString &suggestedName, const QString &text, const QString &done);
// Puts `text` on the clipboard and confirms with `done`, unless the user hides such alerts.
void copyText(const QString &text, const QString &done);

} // namespace SlipMarkCells
