#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class PageLayer;

// What the random-set generator does with a run's sets besides showing them: the count it
// reads from its box, the checks before any output, the clipboard and file texts, the file
// names and the printed report.
namespace RandomSetOutput {

// The whole part of the number the count text begins with (0 for a text without one), held
// to the int range.
int CountOf(const QString &text);
// Why a run cannot make `count` sets, or the empty text when it can: any count from 1 up is
// made, as far as memory goes (MemoryProblem).
QString StartProblem(int count);
// What one set of `setChars` characters holds in memory while the window keeps it: its entry
// in the run's list and its line in the text area, which costs by far the most.
qint64 HeldBytesPerSet(qsizetype setChars);
// Why `count` sets of `setChars` characters cannot be kept in the `availableBytes` of memory
// the system has free (-1: it does not tell), or the empty text when they can. Checked before
// the run goes on, so a run never fills the memory and the machine with it.
QString MemoryProblem(int count, qsizetype setChars, qint64 availableBytes);
// Why `count` of the `made` sets of the last run cannot be printed, copied or saved, or the
// empty text when they can. Checked before anything goes out, so no output is ever cut short.
QString OutputProblem(int count, qsizetype made);

// Sets 1 to `count`, one a line, every "-" replaced by `separator`.
QString ListText(const QStringList &sets, int count, const QString &separator);

// "<lottery> random.txt", the name the save dialog offers, made safe for a file name.
QString SuggestedFileName(const QString &lotteryName);
// "<lottery><stamp> random.txt" in the "Suggestions" folder of the data folder.
QString AutoSavePath(const QString &lotteryName, const QString &stamp);

// Prints sets 1 to `count` of `sets` on `layer`, begun by the caller, each copy on pages of its
// own: the lottery's name and a heading on the first page, the sets below, and on every page
// the moment of printing above a rule at the foot. Sets that do not fit a page go on to the
// next.
void Print(PageLayer &layer, const QString &lotteryName, const QStringList &sets, int count,
           const QDateTime &moment);

} // namespace RandomSetOutput
