/*
 * Turns the checker's stored bits into settings and back. The lottery type decides whether the low
 * nine bits are bet kinds or a match index, so both directions need the same type.
 */
#include "tools/CheckSettings.h"

#include "core/LotteryLists.h"

namespace {

constexpr qint64 kLowBits = 511;
constexpr qint64 kNoWinsBit = 512;
constexpr qint64 kOtherBit = 1024;
constexpr qint64 kLastThreeBit = 2048;
constexpr unsigned kLastThreeKind = 1u << 9;

} // namespace

CheckSettings CheckSettings::Read(qint64 stored, int lotteryType)
{
    CheckSettings s;
    if (GlobalModule::IsDigitGame(lotteryType))
        s.betKinds = unsigned(stored & kLowBits) | ((stored & kLastThreeBit) ? kLastThreeKind : 0u);
    else
        s.matchIndex = int(stored & kLowBits);
    s.noWins = stored & kNoWinsBit;
    s.otherBit = stored & kOtherBit;
    return s;
}

qint32 CheckSettings::Value(int lotteryType) const
{
    qint64 value = (otherBit ? kOtherBit : 0) | (noWins ? kNoWinsBit : 0);
    // Bet kind 9 sits at bit 9 in memory but bit 11 in storage: betKinds 513 (kinds 0 and 9) gives
    // 1 + 2048 = 2049.
    if (GlobalModule::IsDigitGame(lotteryType))
        value |= (betKinds & kLowBits) | ((betKinds & kLastThreeKind) ? kLastThreeBit : 0);
    else if (matchIndex > 0)
        value |= matchIndex & kLowBits;
    return qint32(value);
}
