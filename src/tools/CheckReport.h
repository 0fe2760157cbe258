#pragma once

#include <QDateTime>
#include <QString>

class PageLayer;
class ReportFile;

// The checker's report as it leaves the window: the file it is saved in and its printout.
namespace CheckReport {

// "<lottery> Winning Number Report.txt", the name the save dialog offers and the automatic
// save uses. The lottery's name is made safe first, so the file stays in its folder.
QString FileName(const QString &lotteryName);

// The "Reports" folder of the data folder, whatever the default file location says: where a
// check keeps its report while it is shown.
QString Folder();
// Where a finished check's report is kept without asking: FileName in Folder.
QString AutoSavePath(const QString &lotteryName);

// Writes `report` (none: the empty report) and one line end to `path`: after what the file
// holds when `append` (the Conflict setting "APPEND"), else replacing it, a slice at a time.
// A report that the disk has no room for is refused before a byte is written. The empty
// text on success, else what failed.
QString Save(const QString &path, const ReportFile *report, bool append);

// "Report: " with the count of `lines` and the size of `bytes` in the user's locale, as the
// window says how large a report has grown: "Report: 22,605,339 lines, 1.2 GB".
QString SizeText(qsizetype lines, qint64 bytes);

// The largest report Copy puts on the clipboard, which takes it whole, twice over.
constexpr qint64 CopyLimit = qint64(64) << 20;
// Why a report of `bytes` is not copied.
QString TooLargeToCopy(qint64 bytes);

// Prints the report on the started `page`, every copy the print dialog asked for: the lottery's
// name and "Winning Number Report" at the top of each copy, then the report's lines as they
// stand (not wrapped; a report that ends with a line end ends with an empty line), over as
// many pages as they need. Every page carries "Winning Number
// Report, " with the long date and time of `moment` at the left of its foot and "Page n" at
// the right; each copy counts its pages from 1.
void Print(PageLayer &page, const QString &lotteryName, const ReportFile *report, const QDateTime &moment);

} // namespace CheckReport
