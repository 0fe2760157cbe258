#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

// What a suggestion run takes from the main window, read from its controls on the window
// thread before the run starts; the run never touches a widget.
struct RunParameters
{
    QString databasePath; // the run opens its own connection on this file
    QString GameTable;    // the chosen lottery's drawing table

    // The requested-count list, as the Start handler read it.
    bool UsingWheels = false;
    QString RequestedSuggestions; // a count, or a wheel's description
    int NumberOfRequestedSuggestions = 0;
    int NumberOfSuggestionsIndex = 0; // selected entry of popNumberOfSuggestions

    QDate ScopeStart;     // dateControlNScope
    int Engine = 0;       // popEngine: 0 temperature, 1 parity, 2 distribution
    int Sectors = 5;      // the number popNPSectors shows, 2 to 7
    int ThermalSize = 10; // the number popNPThermalSize shows, 3 to 10
    int SliderDepth = 0;  // sliderDepth, 0 to 255 (depth 1 to 256)
    int AnalysisType = 0; // popAnalysisType, 0 to 3

    std::array<bool, 14> chkFilters{};              // rejection filters
    std::array<bool, 10> chkLimiters{};             // limitation filters
    std::array<bool, 3> radNLD{false, false, true}; // ±1 σ, ±2 σ, ±3 σ
    std::array<bool, 7> chkAssertion{};             // assertion filters
};

// What a finished run hands back to the main window.
struct RunResult
{
    QStringList SUGGESTION_LIST; // the suggestions in order (no empty first entry)
    QString ANALYSIS_CONTENTS;   // the analysis text
    // When the generation ended because its pools gave no further different suggestion
    // (no filter refused any of the last tries): how many different ones they hold. 0 else.
    qint64 PoolLimit = 0;
    // Why the run could not analyse at all; shown instead of the shortfall. Empty else.
    QString Refusal;
};
