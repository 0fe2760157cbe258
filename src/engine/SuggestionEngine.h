#pragma once

#include "engine/CandidateMatrix.h"
#include "engine/Pools.h"
#include "engine/RunParameters.h"
#include "engine/Statistics.h"
#include "engine/Strategy.h"
#include "engine/Wheels.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class Database;
class Random;
class StopToken;

namespace Engine {
// The line end of the analysis text and of the run's messages.
inline const QString kEol = QStringLiteral("\n");
} // namespace Engine

// The suggestion engine. One run reads the lottery's definition and drawings, ranks every
// drawing into a molecule (its count of numbers per pool), lets the history vote for the
// molecule of the next drawing, draws suggestions from the pools in that proportion (or
// maps a wheel's tickets onto a seed), passes each through the filters and hands back the
// suggestions and an analysis text.
//
// The engine state is public: the routines of a run share it, and a test sets up the part
// a routine reads. Only the thread that runs the engine touches it.
class SuggestionEngine
{
public:
    SuggestionEngine(RunParameters parameters, const StopToken &stop, Random &random,
                     Engine::WheelSource wheels = Engine::ReadWheelFile);
    ~SuggestionEngine();
    SuggestionEngine(const SuggestionEngine &) = delete;
    SuggestionEngine &operator=(const SuggestionEngine &) = delete;

    // The whole run on a connection of its own. It ends by filling `result` and setting
    // GEN_PROCESS, also when a step failed on the way; a stop request unwinds it at once
    // (StopSignal) and leaves both untouched.
    void Event_Run(RunResult &result);

    // Run sequence.
    void Reset();
    void FetchParameters();
    // False, with Refusal set, when the database refuses to store them.
    bool SaveSettings();
    void PopulateASSERTCALC();
    QString W_GetWheelFilename(const QString &description);
    int RetrieveData(const QString &table);
    void ALog(const QString &text);
    void RevealAnalysis(const QString &molecule);
    void RevealWheeledAnalysis(const QString &molecule);

    // Molecules.
    void CopyToWork(int first, int last);
    QString Rank(const QString &drawing, int pattern, int pools, int low, int high, int index);
    void CalcPoolPoints(int low, int high, int pools);
    // False when the matrix cannot be built; Refusal then says why.
    bool BuildCandidateArray(int pools, int count);

    // Analysis passes, one per group of drawing fields.
    void CalcStandardNumbers(int first, int last);
    void CalcBonusNumber(int field);
    void CalcUniqueBonusLotto(int first, int second);
    QString GetPickPool(int position);
    void CalcPickLottery();

    // Generation.
    void GenerateSuggestions(const QString &molecule, int count);
    QString PopulateWheelSeed(const QString &molecule);
    void GenerateWheeledSuggestions(const QString &seed);

    // Filters.
    void PrepFilter(int first, int last);
    bool CheckFilters(const QString &candidate);
    bool CheckLimitationFilter(const QString &set);
    bool CheckRejectionFilter(const QString &candidate);
    bool CheckUserDef(const QString &candidate);
    bool CheckAssertionFilter(const QString &candidate);
    QString CountAssertionCalc(const QString &candidate);

    // The lottery's definition.
    QString LOTTERYTABLE, DRAWTIME, PARAMETERS, TABLETYPE, ASSERTCALC, REJ;
    int LOTTERYTYPE = 0;
    int MINPOOLNUMBER = 0, MAXPOOLNUMBER = 0;
    int MINBONUSPOOLNUMBER1 = 0, MAXBONUSPOOLNUMBER1 = 0;
    int MINBONUSPOOLNUMBER2 = 0, MAXBONUSPOOLNUMBER2 = 0;
    int NUMBERSDRAWN = 0, NUMBERSPLAYED = 0, NonBonusNumbersPlayed = 0;

    // The run's parameters.
    QString StartDate;
    int SearchPattern = 0; // 0 temperature, 1 parity, 2 distribution
    int SearchSectors = 0; // pools, 2 to 7
    int ThermalSize = 0;
    int AnalysisDepth = 0; // 1 to 256
    int Deep13 = 0;        // analysis type (Engine::AnalysisType)
    int RejectionFilters = 0, LimitationFilters = 0, AssertionFilters = 0;
    int LimitationDeviation = 3;
    std::array<bool, 11> F4USE{};
    std::array<double, 11> F4LO{}, F4HI{};
    bool IsWheel = false;
    QString RequestedSuggestions;
    int NumberOfRequestedSuggestions = 0;
    QString W_Filename;
    int W_Size = 0;

    // The drawings, oldest first, from index 1 (index 0 holds an empty text).
    QStringList Data, DataDate, Work;
    int NumberOfDrawings = 0;
    QString LastDrawing;

    // The current analysis pass.
    int ThermalSampleSize = 0;
    Engine::PoolBounds Pools;          // PoolMin / PoolMax
    std::array<QString, 8> PoolMember; // pool p's members joined by "-"
    Engine::Brain Brain;
    CandidateMatrix Candidates;
    QString FormatString;
    Engine::FILVAR FILTER_VAR;
    Engine::FilterSets FILTER_SETS;

    // Set by GenerateSuggestions when it ended because its pools gave no further different
    // suggestion, none of its last tries refused by a filter: how many different suggestions
    // the pools hold. 0 while the pools were not the limit.
    qint64 PoolLimit = 0;
    // Why the run could not analyse at all (the molecule matrix refused, or no molecule fits
    // the pools); the window shows
    // it in place of the count of suggestions missing. Empty while the analysis ran.
    QString Refusal;

    QStringList Suggestions;     // from index 1
    QStringList SUGGESTION_LIST; // from index 1
    QString ANALYSIS_CONTENTS;

private:
    struct Pass;

    QString analyse(const Pass &pass);
    // The molecule when the pools can serve it, else the best-voted one they can; empty
    // with Refusal set when none fits.
    QString fitToPools(const QString &molecule);
    void formPools(const Pass &pass);
    void rankDrawings(const Pass &pass);
    QVector<int> temperatureOrder(int index, int fields, int low, int high) const;
    void writeTemperaturePools(const QVector<int> &order, int low, int pools);
    void fillDigitWork(int position);
    void appendBonusParts(const QString &molecule, int numbers);
    bool analysable() const;
    int pair(const QString &molecule, int pool) const;
    const QSet<QString> &workSet();

    RunParameters m_params;
    const StopToken &m_stop;
    Random &m_random;
    Engine::WheelSource m_wheels;
    std::unique_ptr<Database> m_db;
    QVector<QVector<int>> m_workNumbers; // Work, read once
    QSet<QString> m_workSet;             // Work entries 1..N, for the prior-drawn test
    bool m_workSetValid = false;
};
