/*
 * Turns a lottery's definition into the list of passes a gap analysis walks, each a number range
 * with the drawing columns to search. A digit game gets one pass per ball position and returns
 * early; other lotteries get a main pass, followed by bonus passes chosen by lottery type. The
 * column split rests on MainCount, which relies on the bonus balls being the last columns of a
 * drawing.
 */
#include "analysis/GapPasses.h"

#include "core/LotteryLists.h"

int BonusCount(int lotteryType)
{
    switch (lotteryType) {
    case 1:
        return 1;
    case 2:
    case 5:
        return 2;
    default:
        return 0;
    }
}

int MainCount(const VistrelSource::Lottery &lottery)
{
    return lottery.numbersDrawn - BonusCount(lottery.lotteryType);
}

QVector<GapPass> GapPasses(const VistrelSource::Lottery &lottery)
{
    QVector<GapPass> passes;
    if (GlobalModule::IsDigitGame(lottery.lotteryType)) {
        // The position is filled into the texts here, as each pass covers a single column. The
        // passes below leave "%1" in their status texts, to be filled per number.
        for (int p = 1; p <= lottery.numbersDrawn; ++p) {
            passes.append({QStringLiteral("Ball position #: %1").arg(p), QStringLiteral("Ball %1...").arg(p),
                           QString(), lottery.minPool, lottery.maxPool, p, p,
                           QStringLiteral("Analyzing ball #%1").arg(p), QString()});
        }
        return passes;
    }
    const int m = MainCount(lottery);
    passes.append({QStringLiteral("Main numbers"), QStringLiteral("Number"), QString(), lottery.minPool,
                   lottery.maxPool, 1, m, QString(), QStringLiteral("Analyzing Number %1..."),
                   QStringLiteral("Analyzing number %1")});
    const QString bonusStatus = QStringLiteral("Analyzing Bonus Number %1...");
    const QString bonusPredictorStatus = QStringLiteral("Analyzing bonus number %1");
    const GapPass bonus{QStringLiteral("Bonus numbers"),
                        QStringLiteral("Bonus number"),
                        QStringLiteral("Bonus number: "),
                        lottery.minBonus1,
                        lottery.maxBonus1,
                        m + 1,
                        m + 1,
                        QString(),
                        bonusStatus,
                        bonusPredictorStatus};
    switch (lottery.lotteryType) {
    case 1:
        passes.append(bonus);
        break;
    // Both balls come from one pool, so one pass spans two columns: with 7 numbers drawn, m is 5
    // and the pass covers columns 6 to 7.
    case 5: {
        GapPass both = bonus;
        both.lastColumn = m + 2;
        passes.append(both);
        break;
    }
    case 2:
        passes.append(bonus);
        passes.append({QStringLiteral("Bonus number 2"), QStringLiteral("Bonus number 2"),
                       QStringLiteral("Bonus number 2: "), lottery.minBonus2, lottery.maxBonus2, m + 2, m + 2,
                       QString(), bonusStatus, bonusPredictorStatus});
        break;
    default:
        break;
    }
    return passes;
}
