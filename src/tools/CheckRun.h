#pragma once

#include "core/ReportLines.h"
#include "tools/CheckMatchers.h"

#include <QStringList>

#include <functional>

// The report of one check: every kept drawn line against every kept played line (both as
// the user gave them, see CheckLines::KeptLines), by the matcher of the lottery type.
namespace CheckRun {

// One block per drawn line, in order: "Game: " and the line as given, then each winning
// played line's result. A drawn line without a win gets ". . . No wins." unless
// `winsOnly` ("Report drawings with matching numbers only"), which leaves it out. An empty
// report is "No wins.". `progress`, when given, hears each drawn line's number (from 1)
// before it is checked. The report is built in UTF-8 as it goes, so a report of millions of
// lines never exists twice.
ReportLines Report(const CheckRules &rules, const QStringList &drawnLines, const QStringList &playedLines,
               bool winsOnly, const std::function<void(int)> &progress = {});

} // namespace CheckRun
