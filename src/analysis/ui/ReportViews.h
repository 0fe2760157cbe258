#pragma once

#include <QList>
#include <QString>

#include <optional>

class AnalysisList;

// The save, copy and export steps the Tarrowind, Omenwick and tally windows share around their
// lists.
namespace ReportViews {

// The rows as shown, each row's cells joined by TAB and ended by "\n"; no heading line.
QString RowsText(const AnalysisList &list);

// True when settings.Conflict asks for a save into an existing file to append to it.
bool AppendsOnConflict();

// A save dialog for a text report (plain text files, the lottery's `suggestedName` made safe
// for a file name): nothing when the user cancelled.
std::optional<QString> AskTextFile(const QString &title, const QString &prompt, const QString &folder,
                                   const QString &suggestedName);

// Writes `text` and one line end to `path` (appended or replacing) and confirms with `done`;
// a failure is told instead. True when the file was written.
bool SaveText(const QString &path, const QString &text, bool append, const QString &done);

// Asks where to export `list` as shown (title "Export Report", `suggestedName` in the
// spreadsheet folder) and writes its workbook: the sheet named after `lotteryName`, a bold
// heading row, no row numbers, every column `width` wide; the cells of `numberColumns` that
// read as numbers are Numbers, every other cell a String. Confirms with `done`.
void ExportList(const AnalysisList &list, const QString &lotteryName, const QString &suggestedName, int width,
                const QList<int> &numberColumns, const QString &done);

} // namespace ReportViews
