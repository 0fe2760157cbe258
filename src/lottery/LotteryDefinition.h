#pragma once

#include "core/LotteryPools.h"

#include <QString>
#include <QStringList>

#include <optional>

// The lottery the setup wizard is building: what becomes its LOTTERIES row. The wizard keeps
// one of these, shows it on its pages and creates the lottery from it.
struct LotteryDefinition
{
    int LotType = 0;
    QString LotName;
    int LotNumbersDrawn = 0;
    int LotNumbersPlayed = 0;
    int LotMinPool = 0;
    int LotMaxPool = 0;
    int LotDays = 0;
    int LotBonMax1 = 0;
    int LotBonMin2 = 0;
    int LotBonMax2 = 0;
    int LotBonMin1 = 0;
    QString LotTableName;
    int LotIsUpdated = 0;
    QString LotTime;
    QString LotID;
    QString LotTableType; // "D" built-in, "L" custom
    QString LotURL;
    int LotFieldSize = 0; // 0: derived from the highest number at creation
};

// The pools of the lottery being built.
LotteryPools PoolsOf(const LotteryDefinition &definition);

// The wizard's fixed tables: the sixteen entries of the type list with their presets, page
// paths and explanations, the type names of the summary, and the drawing-time forms.
namespace LotteryTypes {

constexpr int EntryCount = 16;

// The texts of the type list, in order.
QStringList entryTexts();

struct Preset
{
    int type;
    const char *path;
    int numbersDrawn;
    int numbersPlayed;
    int minPool;
    int maxPool;
    int bonMin1; // with bonMax1: 0 and 0 keep the definition's bonus pool
    int bonMax1;
    int days;
};

// The preset of type-list entry `index` (0 to 15); nothing for any other index.
std::optional<Preset> presetOf(int index);
// The page path of type-list entry `index`, or empty.
QString pathOf(int index);
// The explanation of type-list entry `index`, or empty.
QString explanationOf(int index);
// Applies the preset of entry `index` to `definition` (type, counts, pool, days, the time
// "2200", and the bonus pool for the two bonus-ball entries). False for an index without one.
bool applyPreset(int index, LotteryDefinition &definition);

// The type-list entry that shows lottery type `type` (0 to 16), or -1.
int entryOf(int type);
// The highest pool number the number pages show for `type` while the definition has none.
int defaultMaxPool(int type);
// The summary's name of `type` ("Standard Lotto" … "Pick 1 Type"), or nothing outside 0 to 16.
std::optional<QString> summaryName(int type);
// The summary's first bonus line serves types 1, 2 and 5; the second, type 2 only.
bool showsBonusLine1(int type);
bool showsBonusLine2(int type);
// How many fewer numbers are played than drawn for the lotto types whose numbers-played page
// is skipped (0 for standard and bonus-ball lottos, 1 to 4 with extra numbers); nothing for
// the digit games and keno.
std::optional<int> playedBelowDrawn(int type);

// "Sun Mon Tue Wed Thu Fri Sat" for the set bits 0 to 6 of `mask`.
QString daysText(int mask);

// The 96 entries of the drawing-time list: "0000 (midnight)" to "2345 (11:45 pm)".
QStringList timeEntries();
// The labelled form of a stored drawing time ("930" gives "0930 (9:30 am)", "0000" gives
// "0000 (12 midnight)"); empty for anything that is not a quarter hour of the day.
QString ShortTime2LongTime(const QString &time);
// The last four characters of "00" and `time`: the four-digit form of a stored time.
QString padTime(const QString &time);

} // namespace LotteryTypes
