#pragma once

#include "analysis/CellNumbers.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct DrawingHistory;
struct GapPass;

// The three gap reports of the Tarrowind window, each worked out from one read of the
// lottery's drawings.
namespace TarrowindReports {

// One row per number of every pass, in pass order and rising numbers: the pass's row type,
// the number and the seven fields of its gap record, each holding the number it shows.
// `status` is told the passes' status
// texts as the work reaches them.
CellRows FullReport(const DrawingHistory &history, const QVector<GapPass> &passes, int drawingDays,
                    const std::function<void(const QString &)> &status = {});

// The numbers of `pass` ordered by their projected date at `sigma` (1, 2 or 3) standard
// deviations, the earliest first: rows of place, number and date. A number whose date cannot
// be projected (drawn fewer than twice) has an empty date and comes after every dated number;
// numbers of equal dates keep rising number order. `status` is told the pass's predictor
// status of each number before the number is worked out.
QVector<QStringList> Predictor(const DrawingHistory &history, const GapPass &pass, int drawingDays, int sigma,
                               const std::function<void(const QString &)> &status = {});

// The analysis of `number` in `pass` as the "Single Number" tab shows it: with `verbose` one
// line per drawing that holds it, then the count, the last incidence and, from seven
// incidences on, the interval average, the deviation and the three projected drawings with
// their dates.
QString SingleAnalysis(const DrawingHistory &history, const GapPass &pass, int number, bool verbose,
                       int drawingDays);

} // namespace TarrowindReports
