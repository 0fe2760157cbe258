#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What a tool window reads of the main window, which lives in an area that builds on the
// tool's: the name its lottery chooser shows and the number-set texts of its suggestion list
// ("01-05-12-33-40 BB:07"), in list order. The program supplies both when it registers the
// windows; a window's own tests supply their own. Unset, the main window shows no lottery and
// no suggestion.
struct MainWindowView
{
    std::function<QString()> lotteryName;
    std::function<QStringList()> suggestions;

    QString shownLottery() const { return lotteryName ? lotteryName() : QString(); }
    QStringList listedSuggestions() const { return suggestions ? suggestions() : QStringList(); }
};
