#pragma once

#include <QObject>

// Tells every window that lists lotteries that the lottery list has changed. The main
// window's chooser sends it each time it lists afresh, which every command that creates,
// deletes, renames or restores lotteries has it do; an open picker then lists afresh too, so
// a window left open never offers a stale list.
class LotteryListNotice : public QObject
{
    Q_OBJECT

public:
    static LotteryListNotice &instance();
    static void send();

Q_SIGNALS:
    void changed();
};
