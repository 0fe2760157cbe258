#pragma once

#include "analysis/CellNumbers.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <span>

// The statistics of one drawing that the per-drawing list shows beside its numbers. The
// figures keep the program's long-standing arithmetic (single-precision accumulators, the
// sample deviation over N - 1) because users compare them with earlier printouts.
struct DrawingStatistics
{
    int sum = 0;
    int high = 0;
    int low = 0;
    int odd = 0;
    double median = 0;
    float arithMean = 0;
    float harmMean = 0;
    float truncMean = 0; // valid with 3 numbers or more
    float winMean = 0;   // valid with 2 numbers or more
    float stdDev = 0;    // valid with 2 numbers or more, as is varSD
    float varSD = 0;
    float popSD = 0;
    float varPopSD = 0;
    double geoMean = 0;
    int count = 0;
};

// The statistics of `numbers` (in column order); an empty drawing gives all zeros.
DrawingStatistics ComputeDrawingStatistics(std::span<const int> numbers);

// The headings of the fifteen statistic columns, "Sum" to "Geo Mean".
QStringList DrawingStatisticHeadings();

// The fifteen cells of the statistic columns: whole numbers in decimal, the median in "#.0",
// the rest in "#.000", each holding the number it shows. A statistic that needs more numbers
// than the drawing has (truncated mean below three, winsorized mean and sample deviation below
// two) is empty.
CellRow DrawingStatisticCells(const DrawingStatistics &statistics, const QLocale &locale = QLocale());

// One row of the per-drawing list: the date as stored, the numbers in decimal, then the
// fifteen statistic cells.
CellRow DrawingRow(const QString &date, std::span<const int> numbers, const QLocale &locale = QLocale());

// `value` in `picture`, or the empty text when it is not a finite number. Work that writes
// many cells passes one locale to all of them.
QString PictureText(double value, const char *picture, const QLocale &locale = QLocale());
