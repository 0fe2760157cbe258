#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The PARAMETERS text of a lottery: the projection parameters of its last run, ten fields
// joined by "," ("0,2010-01-01,0,5,0,0,4,0,10,0"), so that choosing the lottery again
// restores them. Older texts have nine fields (no assertion mask).
struct StoredParameters
{
    int suggestionsIndex = 0;  // entry of the requested-count list
    QString startDate;         // "YYYY-MM-DD"
    int searchPattern = 0;     // entry of the pool-scheme list
    int searchSectors = 5;     // number of pools
    int analysisType = 0;      // entry of the analysis-type list
    int rejectionFilters = 0;  // bit i: rejection filter i
    int deviationBits = 4;     // 1, 2 or 4: the ±1, ±2 or ±3 σ button
    int limitationFilters = 0; // bit i: limitation filter i
    int thermalSize = 10;
    std::optional<int> assertionFilters; // bit i: assertion filter i; absent in nine fields

    // The date the start-date field names: year from characters 1 to 4, month from 6 and
    // 7, day from the last two.
    QDate scopeStart() const;
};

// The text of the parameters; `limitationDeviation` 1 to 3 is written as its button's bit
// (0 for none).
QString ComposeParametersText(int suggestionsIndex, const QString &startDate, int searchPattern,
                              int searchSectors, int analysisType, int rejectionFilters,
                              int limitationDeviation, int limitationFilters, int thermalSize,
                              int assertionFilters);
// The fields of a stored text; nothing for an empty text. Fields a shorter text lacks read as
// 0 (the start date as empty); the assertion mask is read only from a text of ten fields.
std::optional<StoredParameters> ReadParametersText(const QString &text);
