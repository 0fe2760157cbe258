#pragma once

#include "Game.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The sixteen statistics of a number set, as the "Drawing Statistics" pane of the drawing
// entry, the suggestion statistics window and the spreadsheet export of the suggestions show
// them. Which numbers count: the first k of the input, where k is the lottery's numbers drawn
// (entry boxes) or played (suggestions) less its bonus numbers (1 for type 1, 2 for types 2
// and 5). Each input text gives the number it begins with (a last field "35 BB:07" gives 35),
// an empty or missing one gives 0.
//
// The pane of the drawing entry follows its boxes: while every box holds text it is enabled
// and shows ShowStatsText of the boxes, refreshed at every change; as soon as a box is empty
// it is disabled and emptied.
namespace NumberSetStatistics {

// The measures of one sorted number set. A measure that the set is too small for (the
// truncated mean of fewer than three numbers, the sample variance and its deviation of one
// number, everything but the integers of an empty set) has no value and is shown empty.
struct Values
{
    int count = 0;
    std::optional<float> evenShare, oddShare;
    int sum = 0, high = 0, low = 0, range = 0;
    std::optional<float> median, mean;
    std::optional<double> geoMean; // the pane of the drawing entry rounds it to float
    std::optional<float> harmMean, truncMean, winMean;
    std::optional<double> stdDev;
    std::optional<float> varianceSD;
    std::optional<double> popSD;
    std::optional<float> varianceSPD;
};

// The numbers that count: k less the lottery type's bonus numbers.
int CountedNumbers(int k, int gameType);

// The measures of `numbers` (in any order).
Values Calculate(QVector<int> numbers);

// The first `count` numbers of `fields`, each read by the number it begins with; missing ones are 0.
QVector<int> ReadNumbers(const QStringList &fields, int count);

// The pane text: one "label value" line per measure, each ending with a line end; no
// "Winsorized Mean: " line for a Pick 1 lottery (type 16). Values by settings.Precision,
// the shares by "#.0#%". The geometric mean is rounded to float when `geoMeanAsFloat`.
QString StatsText(const Values &values, int gameType, bool geoMeanAsFloat);

// The drawing entry's pane text for the texts of the entry boxes, box 0 first (module code
// "2CA"). A null text means the text could not be built: the pane keeps what it shows.
QString ShowStatsText(const Game &game, const QStringList &boxes);

// The statistics window's text for one suggestion's number-set text ("01-05-12-33-40 BB:07"),
// with the geometric mean in double precision (module code "211"; empty after an error).
QString SuggestionStatsText(const Game &game, const QString &suggestion);

// The export line of one suggestion: `line` holds its numbers each followed by a TAB, bonus
// numbers after the main ones; the result is the sixteen values joined by TABs (no line end):
// shares as percentages without "%", "N/A" for the winsorized mean of a Pick 1 lottery, an
// empty field for a measure without value. Module code "3C9"; empty after an error.
QString CalcStats(const Game &game, const QString &line);

// The headings of CalcStats' sixteen columns, in its order.
QStringList CalcStatsHeadings();

} // namespace NumberSetStatistics
