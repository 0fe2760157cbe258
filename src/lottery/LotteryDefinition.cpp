/*
 * Answers the setup wizard's questions about lottery types from constant tables, and converts
 * drawing times between stored and labelled forms. Two numberings run side by side: the position
 * in the type list (0 to 15) indexes kEntries, kPresets and kExplanations, while the type code (0
 * to 16) indexes kEntryOfType and kSummaryNames. applyPreset leads from a position to a code by
 * filling the caller's definition, and entryOf leads back. An index or code outside its table
 * yields an empty, negative or false answer instead of an access out of bounds.
 */
#include "lottery/LotteryDefinition.h"

#include <array>

// The result is a snapshot: what LotteryCreation::Create later changes in the definition, such as
// zeroing the bonus pools, does not reach it. The bonus limits are copied whatever the type is.
LotteryPools PoolsOf(const LotteryDefinition &definition)
{
    LotteryPools pools;
    pools.type = definition.LotType;
    pools.numbersDrawn = definition.LotNumbersDrawn;
    pools.minPool = definition.LotMinPool;
    pools.maxPool = definition.LotMaxPool;
    pools.minBonus1 = definition.LotBonMin1;
    pools.maxBonus1 = definition.LotBonMax1;
    pools.minBonus2 = definition.LotBonMin2;
    pools.maxBonus2 = definition.LotBonMax2;
    return pools;
}

namespace LotteryTypes {

namespace {

// The order is the list's and must stay in step with kPresets, kExplanations and the positions
// stored in kEntryOfType; moving one entry means changing all four.
const std::array<const char *, EntryCount> kEntries = {
    "Standard Lotto",           "Lotto with 1 bonus ball",    "Lotto with 2 bonus balls",
    "Lotto with 1 extra number", "Lotto with 2 extra numbers", "Lotto with 3 extra numbers",
    "Lotto with 4 extra numbers", "Pick 1 type",               "Pick 2 type",
    "Pick 3 type",               "Pick 4 type",                "Pick 5 type",
    "Pick 6 type",               "Pick 7 type",                "Pick 8 type",
    "Keno"};

// Each row follows the field order of Preset: type, path, drawn, played, lowest and highest
// number, bonus limits, days. The drawn count includes bonus and extra balls, so the second row
// has 6 for five balls and one bonus ball. The last value is the mask daysText reads: 72 is 8 +
// 64, Wednesday and Saturday.
const std::array<Preset, EntryCount> kPresets = {{
    {0, "0123589", 6, 6, 1, 48, 0, 0, 72},
    {1, "01235689", 6, 6, 1, 55, 1, 42, 72},
    {5, "01235689", 7, 7, 1, 50, 1, 9, 32},
    {7, "0123589", 7, 6, 1, 49, 0, 0, 72},
    {8, "0123589", 9, 7, 1, 45, 0, 0, 4},
    {9, "0123589", 10, 7, 1, 34, 0, 0, 4},
    {14, "0123589", 11, 7, 1, 35, 0, 0, 4},
    {16, "012589", 1, 1, 0, 9, 0, 0, 127},
    {15, "012589", 2, 2, 0, 9, 0, 0, 127},
    {3, "012589", 3, 3, 0, 9, 0, 0, 127},
    {4, "012589", 4, 4, 0, 9, 0, 0, 127},
    {10, "012589", 5, 5, 0, 9, 0, 0, 127},
    {11, "012589", 6, 6, 0, 9, 0, 0, 127},
    {12, "012589", 7, 7, 0, 9, 0, 0, 127},
    {13, "012589", 8, 8, 0, 9, 0, 0, 127},
    {6, "01234589", 20, 10, 1, 80, 0, 0, 8},
}};

// Adjacent literals join into one text and only a comma ends an entry. A lost comma would merge
// two explanations, shift the later ones and leave a null pointer at the end, and it would still
// compile. The texts are read as Latin-1, so a UTF-8 character beyond ASCII would come out
// garbled.
const std::array<const char *, EntryCount> kExplanations = {
    "This type of lottery draws non-repeating balls from one pool. You play the same number of balls as is "
    "drawn. This is a common lottery. An example is Hoosier Lotto, where six balls are drawn from a single "
    "pool of balls, numbered 1 to 48. The player picks six numbers.",
    "This type of lottery is similar to a standard lotto, but also pulls an additional ball from a separate "
    "pool. An example is America's Powerball, where five numbers are drawn from a pool of 1 to 59, and an "
    "additional number is drawn from a pool of 1 to 35. This is a common lottery.",
    "This type of lottery is similar to a standard lotto, but it also draws two additional balls from one "
    "separate pool. An example is EuroMillions, where the player picks 5 numbers, from 1 to 50, and two "
    "different bonus numbers, from 1 to 9.",
    "This type of lottery is similar to a standard lotto, but also pulls one additional ball from the same "
    "pool. An example is Canada's Lotto 6/49, where the player picks six numbers from 1 through 49, but the "
    "lottery draws seven numbers.",
    "Common in Australia, this type of lottery is similar to a standard lotto, but also pulls two additional "
    "balls from the same pool. An example is Australia's Oz Lotto, where the player picks seven numbers from "
    "1 through 45, but the lottery draws nine numbers.",
    "This type of lottery is similar to a standard lotto, but also pulls three additional balls from the same "
    "pool. An example is Norway's Lotto, where the player picks seven numbers from 1 through 34, but the "
    "lottery draws ten numbers.",
    "This type of lottery is similar to a standard lotto, but also pulls four additional balls from the same "
    "pool. An example is Sweden's Lotto, where the player picks seven numbers from 1 through 35, but the "
    "lottery draws eleven numbers.",
    "This type of lottery is commonly referred to as a 'Pick 1' or 'Daily 1' game. This type of lottery draws "
    "one ball from one pool. The player guesses one number. This is not a common lottery.",
    "This type of lottery is commonly referred to as a 'Pick 2' or 'Daily 2' game, such as Ontario's 'Pick 2' "
    "lottery. This type of lottery draws two balls from two separate pools (usually 0 through 9), so the "
    "numbers can repeat. The player guesses two numbers. This is not a common lottery.",
    "This type of lottery is commonly referred to as a 'Pick 3' or 'Daily 3' lottery. This type of lottery "
    "draws three balls from three separate pools (usually 0 through 9), so the numbers can repeat. The player "
    "guesses three numbers. This is a common lottery.",
    "This type of lottery is commonly referred to as a 'Pick 4' or 'Daily 4' lottery. This type of lottery "
    "draws four balls from four separate pools (usually 0 through 9), so the numbers can repeat. This is a "
    "common lottery.",
    "This type of lottery is commonly referred to as a 'Pick 5' or 'Daily 5' lottery. This type of lottery "
    "draws five balls from five separate pools (usually 0 through 9), so the numbers can repeat. This is not "
    "a common lottery, so make sure you are not confusing this with a common Standard Lotto which pulls five "
    "non-repeating numbers from one pool.",
    "This type of lottery is commonly referred to as a 'Pick 6' or 'Daily 6' lottery. This type of lottery "
    "draws six balls from six separate pools (usually 0 through 9), so the numbers can repeat. This is not a "
    "common lottery, so make sure you are not confusing this with a common Standard Lotto which pulls six "
    "non-repeating numbers from one pool.",
    "This type of lottery is commonly referred to as a 'Pick 7' or 'Daily 7' lottery. The lottery draws seven "
    "balls from seven separate pools (usually 0 through 9), so the numbers can repeat. This is not a common "
    "lottery, so make sure you are not confusing this with a Standard Lotto which pulls seven numbers from "
    "one pool.",
    "This type of lottery is commonly referred to as a 'Pick 8' or 'Daily 8' lottery. The lottery draws eight "
    "balls from eight separate pools (usually 0 through 9), so the numbers can repeat. This is not a common "
    "lottery.",
    "Keno is a game where there are more numbers drawn than played (or, rarely, more numbers are played than "
    "drawn). An example is Michigan's Keno, where 22 numbers are drawn from a pool of 80 numbers; the player "
    "guesses 10 numbers."};

// By type code 0 to 16.
const std::array<int, 17> kEntryOfType = {0, 1, 2, 9, 10, 2, 15, 3, 4, 5, 11, 12, 13, 14, 6, 8, 7};

// Indexed by type code, not by list position. There is one more name than there are list entries
// because types 2 and 5 share an entry but are told apart here.
const std::array<const char *, 17> kSummaryNames = {"Standard Lotto",
                                                    "Lotto + 1 Bonus Ball",
                                                    "Lotto + 2 Bonus Balls, 2 Bonus Pools",
                                                    "Pick 3 Type",
                                                    "Pick 4 Type",
                                                    "Lotto + 2 Bonus Balls, 1 Bonus Pool",
                                                    "Keno",
                                                    "Lotto + 1 Extra Number",
                                                    "Lotto + 2 Extra Numbers",
                                                    "Lotto + 3 Extra Numbers",
                                                    "Pick 5 Type",
                                                    "Pick 6 Type",
                                                    "Pick 7 Type",
                                                    "Pick 8 Type",
                                                    "Lotto + 4 Extra Numbers",
                                                    "Pick 2 Type",
                                                    "Pick 1 Type"};

// The codes of the digit games are not contiguous: 6 to 9 and 14 lie between them and belong to
// keno and the extra-number lottos, so a range test would not do.
bool isDigitType(int type)
{
    switch (type) {
    case 3:
    case 4:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
        return true;
    default:
        return false;
    }
}

// "1:15 am", "12:15 pm": the clock form of a quarter hour other than midnight and noon.
QString clockLabel(int hour, int minute)
{
    // Hours up to 12 stay as they are and later ones lose 12, so 23:45 becomes "11:45 pm". The
    // suffix already changes at 12, which makes 12:15 "pm".
    const int shown = hour <= 12 ? hour : hour - 12;
    const QString suffix = hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm");
    return QString::number(shown) + QLatin1Char(':') + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')) +
           suffix;
}

// Both parts are padded to two digits, so 9 and 30 give "0930" and the result is four characters
// long for any time of day.
QString fourDigits(int hour, int minute)
{
    return QStringLiteral("%1%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace

QStringList entryTexts()
{
    QStringList texts;
    for (const char *text : kEntries)
        texts << QString::fromLatin1(text);
    return texts;
}

std::optional<Preset> presetOf(int index)
{
    if (index < 0 || index >= EntryCount)
        return std::nullopt;
    return kPresets.at(std::size_t(index));
}

QString pathOf(int index)
{
    const auto preset = presetOf(index);
    return preset ? QString::fromLatin1(preset->path) : QString();
}

QString explanationOf(int index)
{
    return index >= 0 && index < EntryCount ? QString::fromLatin1(kExplanations.at(std::size_t(index))) : QString();
}

// An index without a preset returns before anything is written, so the definition stays as it was.
// The name, table, LOTID, URL and second bonus pool are left alone in any case.
bool applyPreset(int index, LotteryDefinition &definition)
{
    const auto preset = presetOf(index);
    if (!preset)
        return false;
    definition.LotType = preset->type;
    definition.LotMinPool = preset->minPool;
    definition.LotMaxPool = preset->maxPool;
    definition.LotNumbersDrawn = preset->numbersDrawn;
    definition.LotNumbersPlayed = preset->numbersPlayed;
    definition.LotDays = preset->days;
    definition.LotTime = QStringLiteral("2200");
    // Without a bonus pool in the preset, limits from an earlier choice remain in the definition;
    // LotteryCreation::Create sets them to 0 for types other than 1, 2 and 5.
    if (preset->bonMax1 != 0) {
        definition.LotBonMin1 = preset->bonMin1;
        definition.LotBonMax1 = preset->bonMax1;
    }
    return true;
}

// Types 2 and 5 both give entry 2, whose preset has type 5. Applying the preset of the returned
// entry therefore turns a type 2 definition into type 5; the other codes come back unchanged.
int entryOf(int type)
{
    return type >= 0 && type <= 16 ? kEntryOfType.at(std::size_t(type)) : -1;
}

// Keno and unknown codes also get 48 here, although keno's preset goes up to 80.
int defaultMaxPool(int type)
{
    return isDigitType(type) ? 9 : 48;
}

std::optional<QString> summaryName(int type)
{
    if (type < 0 || type > 16)
        return std::nullopt;
    return QString::fromLatin1(kSummaryNames.at(std::size_t(type)));
}

// These are the same types whose bonus pools LotteryCreation::Create keeps; a new bonus type has
// to be added in both places.
bool showsBonusLine1(int type)
{
    return type == 1 || type == 2 || type == 5;
}

bool showsBonusLine2(int type)
{
    return type == 2;
}

// A result of 0 means as many played as drawn and is not the same as no result, so callers must
// test whether there is a value, not whether it is zero. For type 8 the answer 2 agrees with its
// preset of 9 drawn and 7 played.
std::optional<int> playedBelowDrawn(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 5:
        return 0;
    case 7:
        return 1;
    case 8:
        return 2;
    case 9:
        return 3;
    case 14:
        return 4;
    default:
        return std::nullopt;
    }
}

QString daysText(int mask)
{
    // The names carry their own separating space, all but the last. A mask of 72 gives "Wed Sat",
    // while 8 gives "Wed " with the space still at its end. Bits above 6 are ignored.
    static const char *const kDays[7] = {"Sun ", "Mon ", "Tue ", "Wed ", "Thu ", "Fri ", "Sat"};
    QString text;
    for (int i = 0; i < 7; ++i)
        if (mask & (1 << i))
            text += QLatin1String(kDays[i]);
    return text;
}

QStringList timeEntries()
{
    QStringList entries;
    for (int quarter = 0; quarter < 96; ++quarter) {
        const int hour = quarter / 4;
        // The remainder is taken before the multiplication: quarter 37 is hour 9 and 37 % 4 * 15 =
        // 15 minutes, "0915 (9:15 am)".
        const int minute = quarter % 4 * 15;
        QString label;
        if (quarter == 0)
            label = QStringLiteral("midnight");
        else if (hour == 12 && minute == 0)
            label = QStringLiteral("noon");
        else
            label = clockLabel(hour, minute);
        // The four digits must stay in front, because LotteryCreation::Create stores the first
        // four characters of the chosen entry as the drawing time.
        entries << fourDigits(hour, minute) + QStringLiteral(" (") + label + QLatin1Char(')');
    }
    return entries;
}

// "930" becomes "00930" and then "0930", and "45" becomes "0045". A single digit reaches only
// three characters, and text longer than four keeps just its end.
QString padTime(const QString &time)
{
    return (QStringLiteral("00") + time).right(4);
}

QString ShortTime2LongTime(const QString &time)
{
    const QString t = padTime(time);
    if (t.size() != 4)
        return {};
    // toInt gives 0 for text it cannot read and accepts a sign, so without this check letters
    // could pass as hour 0.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return {};
    const int hour = t.left(2).toInt();
    const int minute = t.right(2).toInt();
    // The limit of 45 is needed beside the remainder test, since 60, 75 and 90 are multiples of 15
    // too.
    if (hour > 23 || minute > 45 || minute % 15 != 0)
        return {};
    // Midnight and noon carry a "12" here that timeEntries does not write, so a stored time is
    // matched to its list entry by the first four characters, not by the whole text.
    QString label;
    if (t == QLatin1String("0000"))
        label = QStringLiteral("12 midnight");
    else if (t == QLatin1String("1200"))
        label = QStringLiteral("12 noon");
    else
        label = clockLabel(hour, minute);
    return t + QStringLiteral(" (") + label + QLatin1Char(')');
}

} // namespace LotteryTypes
