/*
 * Carries one suggestion run from the stored lottery definition to the finished result. Event_Run
 * resets the shared state, copies the definition and the window's choices into it, stores those
 * choices, loads the drawings and then starts the analysis passes that suit the lottery type. The
 * steps communicate through public members rather than arguments, so their order matters: the
 * definition must be read before the drawings, and the drawings before any pass. Drawings and
 * suggestions count from 1, with an empty text at index 0. Small helpers turn molecules, two
 * characters per pool, into numbers and readable lines.
 */
#include "engine/SuggestionEngine.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/LotteryRow.h"
#include "core/RunLog.h"
#include "core/RuntimeErrors.h"
#include "core/Schema.h"
#include "core/VirtualLottery.h"
#include "engine/NumberList.h"
#include "engine/ParametersText.h"
#include "engine/Progress.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Worker.h"

#include <QElapsedTimer>

using GlobalModule::Trap;
using namespace Engine;

namespace {


// Packs check boxes into one integer, box i becoming bit i: boxes 0 and 2 ticked give 1 + 4 = 5.
template <std::size_t N> int maskOf(const std::array<bool, N> &boxes)
{
    int mask = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (boxes[i])
            mask |= 1 << i;
    }
    return mask;
}

// Where the column `name` stands in a result, -1 when it is missing.
int columnOf(const QStringList &columns, const QString &name)
{
    // Case is ignored and the first match wins, so a table that spells its column "n1" still
    // serves N1.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// The stop token and the random source are kept as references, so both must outlive the engine;
// the parameters and the wheel source are moved in and owned.
SuggestionEngine::SuggestionEngine(RunParameters parameters, const StopToken &stop, Random &random,
                                   WheelSource wheels)
    : m_params(std::move(parameters)), m_stop(stop), m_random(random), m_wheels(std::move(wheels))
{
    // Each list gets one empty element rather than none, so the first append lands at index 1.
    Data = DataDate = Work = Suggestions = SUGGESTION_LIST = QStringList{QString()};
}

// Defaulted here and not in the header, because the unique_ptr to Database needs the complete
// class to delete it and the header only declares it.
SuggestionEngine::~SuggestionEngine() = default;

// A return inside the first Trap leaves only that lambda, so a refused or empty run still reaches
// the closing log lines, the release of the connection and the filling of the result.
void SuggestionEngine::Event_Run(RunResult &result)
{
    QElapsedTimer clock;
    clock.start();
    // The main window empties its lists when it starts a run; this run owns them.
    SUGGESTION_LIST = QStringList{QString()};
    ANALYSIS_CONTENTS.clear();

    Trap("005", [&] {
        SetSlider(0);
        // Must come before FetchParameters, which fills many of the members cleared here.
        Reset();
        m_db = std::make_unique<Database>();
        m_db->Connect(m_params.databasePath, false);
        FetchParameters();
        if (!SaveSettings())
            return;
        // The count doubles as the index of the last drawing, as Data starts at 1. Zero stands for
        // a failed query as well as for an empty history, and either ends the analysis.
        NumberOfDrawings = RetrieveData(LOTTERYTABLE);
        if (NumberOfDrawings <= 0)
            return;
        LogNote(QStringLiteral("Successfully retrieved ") + Format(NumberOfDrawings, u"#,###,##0") +
                QStringLiteral(" records."));
        // Brings Work to one entry more than there are drawings, so that Work[NumberOfDrawings]
        // exists: 3 drawings need 4 entries, index 0 included.
        while (Work.size() <= NumberOfDrawings)
            Work.append(QString());
        m_workNumbers.resize(NumberOfDrawings + 1);
        LogNote(QStringLiteral("Ranking drawing results to 'molecules'..."));
        if (!analysable()) {
            LogNote(QStringLiteral("The lottery's definition cannot be analysed."));
            return;
        }
        const int k = NUMBERSDRAWN;
        // The type decides how the drawn fields split into separate passes. With k = 6, type 1
        // analyses fields 1 to 5 and then 6 as the bonus, while type 5 analyses 1 to 4 and then 5
        // and 6 together. The first group is a single pool of numbers, and the pick types have a
        // pass of their own.
        switch (LOTTERYTYPE) {
        case 0:
        case 6:
        case 7:
        case 8:
        case 9:
        case 14:
            CalcStandardNumbers(1, k);
            break;
        case 1:
            CalcStandardNumbers(1, k - 1);
            CalcBonusNumber(k);
            break;
        case 5:
            CalcStandardNumbers(1, k - 2);
            CalcUniqueBonusLotto(k - 1, k);
            break;
        case 3:
        case 4:
        case 10:
        case 11:
        case 12:
        case 13:
        case 15:
        case 16:
            CalcPickLottery();
            break;
        default:
            break;
        }
    });
    // However the steps went, the run ends here and tells the window it is done.
    Trap("005", [&] {
        LogNote(QStringLiteral("Ending thread at ") + GlobalModule::GetTime());
        LogNote(QStringLiteral("Elapsed time: ") + Format(clock.elapsed() / 1000.0, u"#,##0.00") +
                QStringLiteral(" seconds."));
        if (GlobalModule::settings.Logging > 0)
            GlobalModule::tLog().close();
    });
    m_db.reset();
    // Drops the empty element at index 0, so the caller's list starts with the first suggestion.
    result.SUGGESTION_LIST = SUGGESTION_LIST.mid(1);
    result.ANALYSIS_CONTENTS = ANALYSIS_CONTENTS;
    result.PoolLimit = PoolLimit;
    result.Refusal = Refusal;
    // Set last, once every field of the result has been filled.
    GlobalModule::GEN_PROCESS = true;
}

// Leaves SUGGESTION_LIST and ANALYSIS_CONTENTS alone, since Event_Run empties those itself before
// calling this.
void SuggestionEngine::Reset()
{
    Trap("079", [&] {
        AnalysisDepth = 0;
        Brain.clear();
        Candidates.clear();
        Data = DataDate = QStringList{QString()};
        DRAWTIME.clear();
        LimitationDeviation = 3;
        LimitationFilters = 0;
        LOTTERYTABLE.clear();
        LOTTERYTYPE = MINPOOLNUMBER = MAXPOOLNUMBER = 0;
        MINBONUSPOOLNUMBER1 = MAXBONUSPOOLNUMBER1 = MINBONUSPOOLNUMBER2 = MAXBONUSPOOLNUMBER2 = 0;
        NumberOfDrawings = NUMBERSDRAWN = NUMBERSPLAYED = 0;
        PARAMETERS.clear();
        for (int p = 1; p <= 5; ++p)
            PoolMember[p].clear();
        RejectionFilters = SearchPattern = SearchSectors = 0;
        StartDate.clear();
        Suggestions = QStringList{QString()};
        TABLETYPE.clear();
        ThermalSampleSize = 0;
        Work = QStringList{QString()};
        m_workNumbers = {QVector<int>()};
        // The set was built from the old Work entries, so it has to be rebuilt before the next
        // prior-drawn test.
        m_workSetValid = false;
    });
}

// Merges two sources: the lottery's row gives the definition, m_params gives the user's choices.
// Later lines use earlier results: PopulateASSERTCALC reads ASSERTCALC, and the wheel lookup needs
// NonBonusNumbersPlayed. A missing row throws, which abandons the remaining assignments.
void SuggestionEngine::FetchParameters()
{
    Trap("066", [&] {
        LOTTERYTABLE = m_params.GameTable;
        if (!m_db)
            throw NilObjectException("the lottery has no LOTTERIES row");
        const LotteryRow::Found found = LotteryRow::Find(*m_db, LotteryRow::Key::Table, LOTTERYTABLE);
        if (!found)
            throw NilObjectException(found.message(LOTTERYTABLE).toStdString());
        const LotteryRow &row = found.row;
        TABLETYPE = row.tableType;
        DRAWTIME = row.drawTime;
        PARAMETERS = row.parameters;
        ASSERTCALC = row.assertCalc;
        REJ = row.rejections;
        LOTTERYTYPE = row.lotteryType;
        MINPOOLNUMBER = row.minPool;
        MAXPOOLNUMBER = row.maxPool;
        MINBONUSPOOLNUMBER1 = row.minBonus1;
        MAXBONUSPOOLNUMBER1 = row.maxBonus1;
        MINBONUSPOOLNUMBER2 = row.minBonus2;
        MAXBONUSPOOLNUMBER2 = row.maxBonus2;
        NUMBERSDRAWN = row.numbersDrawn;
        NUMBERSPLAYED = row.numbersPlayed;

        // Takes the bonus picks off the played numbers: 6 played leaves 5 for type 1, 4 for types
        // 2 and 5, and 6 for the others.
        NonBonusNumbersPlayed = NUMBERSPLAYED - (LOTTERYTYPE == 1                       ? 1
                                                 : LOTTERYTYPE == 2 || LOTTERYTYPE == 5 ? 2
                                                                                        : 0);
        const QDate &start = m_params.ScopeStart;
        StartDate = GlobalModule::DateToDateString(start.month(), start.day(), start.year());
        SearchPattern = m_params.Engine;
        // Parity always has two pools, odd and even, whatever the sector list shows.
        SearchSectors = SearchPattern == 1 ? 2 : m_params.Sectors;
        IsWheel = m_params.UsingWheels;
        NumberOfRequestedSuggestions = m_params.NumberOfRequestedSuggestions;
        RequestedSuggestions = m_params.RequestedSuggestions;
        ThermalSize = m_params.ThermalSize;
        // Slider position 0 means depth 1, the smallest depth analysable() accepts.
        AnalysisDepth = m_params.SliderDepth + 1;
        Deep13 = m_params.AnalysisType;
        AssertionFilters = maskOf(m_params.chkAssertion);
        PopulateASSERTCALC();
        RejectionFilters = maskOf(m_params.chkFilters);
        LimitationDeviation = 0;
        // Runs downwards so that the lowest selected button has the last word: with buttons 0 and
        // 2 both set, the result is 1. With none set it stays 0.
        for (int i = 2; i >= 0; --i) {
            if (m_params.radNLD[i])
                LimitationDeviation = i + 1;
        }
        LimitationFilters = maskOf(m_params.chkLimiters);
        if (IsWheel) {
            W_Filename = W_GetWheelFilename(RequestedSuggestions);
            // The size is the second dash-separated part of the wheel's name, so "X-12-Y" gives
            // 12.
            W_Size = FieldValue(W_Filename.section(QLatin1Char('-'), 1, 1));
        }
    });
}

// Unpacks the comma-separated text: field 0 is the bit mask of the filters in use, fields 1 to 11
// are the lower bounds and fields 12 to 22 the upper ones. Empty text switches all eleven off and
// zeroes their bounds.
void SuggestionEngine::PopulateASSERTCALC()
{
    Trap("27E", [&] {
        F4USE.fill(false);
        if (ASSERTCALC.isEmpty()) {
            F4LO.fill(0);
            F4HI.fill(0);
            return;
        }
        const QStringList fields = ASSERTCALC.split(QLatin1Char(','));
        // A text with too few fields is accepted; whatever is missing reads as 0.
        const auto field = [&](int i) { return i < fields.size() ? Val(fields.at(i)) : 0.0; };
        // A stored mask beyond the integer range keeps its low bits, as the window reads it.
        const qint64 mask = SaturatedInt64(field(0));
        // The shift binds tighter than the &, so this tests bit k: a mask of 5 turns on entries 0
        // and 2.
        for (int k = 0; k <= 10; ++k)
            F4USE[k] = (mask >> k & 1) != 0;
        // For k = 3 the lower bound is field 4 and the upper bound field 15.
        for (int k = 0; k <= 10; ++k) {
            F4LO[k] = field(k + 1);
            F4HI[k] = field(k + 12);
        }
    });
}

// The description alone does not select a wheel; it must also match the count of non-bonus
// numbers, which has to be set by then. Without a matching row the name is empty.
QString SuggestionEngine::W_GetWheelFilename(const QString &description)
{
    return Trap("059", [&] {
        const auto row = m_db->SQLSelect(
            QStringLiteral("select WHEELNAME from WHEELS where WHEELDESC = ? and NUMBERSDRAWN = ?"),
            {description, NonBonusNumbersPlayed});
        return row && !row->atEnd() ? row->Text(QStringLiteral("WHEELNAME")) : QString();
    });
}

bool SuggestionEngine::SaveSettings()
{
    return Trap("07D", [&] {
        LogNote(QStringLiteral("Recording parameters..."));
        const QString text = ComposeParametersText(
            m_params.NumberOfSuggestionsIndex, StartDate, SearchPattern, SearchSectors, Deep13,
            RejectionFilters, LimitationDeviation, LimitationFilters, ThermalSize, AssertionFilters);
        // Commit is attempted only after the update succeeded, and both must succeed for the run
        // to go on.
        if (m_db->SQLExecute(QStringLiteral("update LOTTERIES set PARAMETERS = ? where LOTTERYTABLE = ?"),
                             {text, LOTTERYTABLE}) &&
            m_db->Commit())
            return true;
        // A database that cannot store these few bytes (a full disk) cannot be trusted with
        // the run either: it ends here and says why.
        Refusal = QStringLiteral("The settings of this run could not be stored: ") + m_db->ErrorMessage() +
                  kEol + kEol + QStringLiteral("No suggestions were generated.");
        // Comes after Refusal is composed, so the message holds the error of the failed write and
        // not the state after this call.
        m_db->Rollback();
        LogNote(Refusal);
        return false;
    });
}

// Appends to Data and DataDate, so both must hold just their empty first element on entry;
// otherwise the returned count is not the index of the last drawing.
int SuggestionEngine::RetrieveData(const QString &table)
{
    return Trap("07A", [&] {
        LogNote(QStringLiteral("Retrieving historical lottery drawing data (starting from ") + StartDate +
                QStringLiteral(") from ") + table + QStringLiteral("..."));
        QString sql;
        QVariantList values;
        if (TABLETYPE == QLatin1String("V")) {
            sql = GlobalModule::BuildUnionStatement(*m_db, table, StartDate);
            if (sql.isEmpty())
                return 0;
            sql += QStringLiteral(" desc");
            values = GlobalModule::UnionStatementValues(StartDate);
        } else {
            // A table name cannot be bound as a value, so it goes into the statement quoted. An
            // empty quoted name ends the retrieval with no drawings.
            const QString quoted = Database::QuoteMainTable(table);
            if (quoted.isEmpty())
                return 0;
            sql = QStringLiteral("select * from ") + quoted +
                  QStringLiteral(" where DRAWDATE >= ? order by DRAWDATE");
            values = {StartDate};
        }
        const auto rows = m_db->SQLSelect(sql, values);
        if (!rows)
            return 0;

        // Where each of the columns N1 … Nk stands in the rows, -1 when it is missing.
        QVector<int> numberColumns;
        for (int i = 1; i <= std::clamp(NUMBERSDRAWN, 0, Schema::MaxNumbersDrawn); ++i) {
            numberColumns.append(columnOf(rows->columns(), QStringLiteral("N%1").arg(i)));
        }
        const int dateColumn = columnOf(rows->columns(), QStringLiteral("DRAWDATE"));
        int count = 0;
        for (const auto &row : rows->rows()) {
            m_stop.checkpoint();
            // A date is appended even when the column is missing, which keeps DataDate and Data on
            // the same index.
            DataDate.append(dateColumn >= 0 ? row.at(dateColumn).toString() : QString());
            QString numbers;
            // The dash is written even for a missing column, so later fields keep their position:
            // without N2, the values 3 and 9 of N1 and N3 become "3--9".
            for (int c = 0; c < numberColumns.size(); ++c) {
                if (c > 0)
                    numbers += QLatin1Char('-');
                if (numberColumns.at(c) >= 0)
                    numbers += row.at(numberColumns.at(c)).toString();
            }
            Data.append(numbers);
            ++count;
        }
        return count;
    });
}

void SuggestionEngine::ALog(const QString &text)
{
    Trap("05B", [&] { ANALYSIS_CONTENTS += text + kEol; });
}

namespace {

// Spells a molecule out, one line per pool: "0301" with two pools reads as 3 numbers from Pool 1
// and 1 number from Pool 2.
QString poolLines(const QString &heading, const QString &molecule, int pools)
{
    QString text = kEol + heading + kEol;
    for (int p = 1; p <= pools; ++p) {
        const int c = FieldValue(QStringView(molecule).mid(2 * (p - 1), 2));
        if (c == 0)
            text += QStringLiteral("   No numbers from Pool ") + QString::number(p);
        else if (c == 1)
            text += QStringLiteral("   1 number from Pool ") + QString::number(p);
        else
            text += QStringLiteral("   ") + QString::number(c) + QStringLiteral(" numbers from Pool ") +
                    QString::number(p);
        text += kEol;
    }
    return text + kEol;
}

} // namespace

void SuggestionEngine::RevealAnalysis(const QString &molecule)
{
    Trap("07B", [&] {
        ALog(poolLines(
            QStringLiteral("Analysis of prior draws calculates that the best strategy is by picking: "),
            molecule, SearchSectors));
    });
}

void SuggestionEngine::RevealWheeledAnalysis(const QString &molecule)
{
    Trap("07C", [&] {
        ALog(poolLines(QStringLiteral("Adjusted pools for wheel seed: "), molecule, SearchSectors));
    });
}

// Guards the passes against definitions outside the ranges they work with. At least one non-bonus
// field must remain, and with no more than 99 fields a pool's count fits its two characters. The
// bonus range is checked only for types 1 and 5, which analyse one.
bool SuggestionEngine::analysable() const
{
    // These are the types Event_Run sends to CalcPickLottery; a type added there belongs here too,
    // or its limit of 8 fields is not applied.
    const bool digitGame = QList<int>{3, 4, 10, 11, 12, 13, 15, 16}.contains(LOTTERYTYPE);
    const int mainFields = NUMBERSDRAWN - (LOTTERYTYPE == 1 ? 1 : LOTTERYTYPE == 5 ? 2 : 0);
    const bool bonus = LOTTERYTYPE == 1 || LOTTERYTYPE == 5;
    return mainFields >= 1 && NUMBERSDRAWN <= 99 && MINPOOLNUMBER >= 0 && MAXPOOLNUMBER >= MINPOOLNUMBER &&
           MAXPOOLNUMBER <= 9999 && SearchSectors >= 2 && SearchSectors <= 7 && SearchPattern >= 0 &&
           SearchPattern <= 2 && ThermalSize >= 1 && AnalysisDepth >= 1 &&
           (!digitGame || NUMBERSDRAWN <= 8) &&
           (!bonus || (MINBONUSPOOLNUMBER1 >= 0 && MAXBONUSPOOLNUMBER1 >= MINBONUSPOOLNUMBER1 &&
                       MAXBONUSPOOLNUMBER1 <= 9999));
}

// Pools count from 1, so pool 2 reads characters 2 and 3. The sign is split off before the digits
// are read: in "05-1" pool 1 gives 5 and pool 2 gives -1.
int SuggestionEngine::pair(const QString &molecule, int pool) const
{
    const QStringView text = QStringView(molecule).mid(2 * (pool - 1), 2);
    return text.startsWith(QLatin1Char('-')) ? -FieldValue(text.mid(1)) : FieldValue(text);
}
