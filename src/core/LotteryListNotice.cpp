/*
 * Keeps one shared notice object whose signal send() emits.
 */
#include "core/LotteryListNotice.h"

LotteryListNotice &LotteryListNotice::instance()
{
    static LotteryListNotice notice;
    return notice;
}

void LotteryListNotice::send()
{
    Q_EMIT instance().changed();
}
