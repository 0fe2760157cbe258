#pragma once

#include "tools/CheckMatchers.h"

#include <QStringList>

#include <functional>

class ReportFile;

// The report of one check: every kept drawn line against every kept played line (both as
// the user gave them, see CheckLines::KeptLines), by the matcher of the lottery type.
namespace CheckRun {

// One block per drawn line, in order: "Game: " and the line as given, then each winning
// played line's result. A drawn line without a win gets ". . . No wins." unless
// `winsOnly` ("Report drawings with matching numbers only"), which leaves it out. An empty
// report is "No wins.". `progress`, when given, hears each drawn line's number (from 1)
// before it is checked. The report goes to `report`, empty at the start, as it is made and is
// finished there, so that its size, which grows with drawn lines times played lines, never
// weighs on memory. False when the report file could not take it (its errorString says why).
bool Report(ReportFile &report, const CheckRules &rules, const QStringList &drawnLines,
            const QStringList &playedLines, bool winsOnly, const std::function<void(int)> &progress = {});

} // namespace CheckRun
