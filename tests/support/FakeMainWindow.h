#pragma once

#include "core/GlobalModule.h"
#include "core/ui/MainWindowHooks.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// The main window as the other areas' windows reach it, recording what they ask of it. A test
// hands it to a window directly, or registers it (MainWindowHooks::registerMain) for the
// windows it opens by name; it takes itself out of the registry when it goes.
class FakeMainWindow final : public MainWindowHooks
{
public:
    FakeMainWindow() = default;
    FakeMainWindow(const FakeMainWindow &) = delete;
    FakeMainWindow &operator=(const FakeMainWindow &) = delete;
    ~FakeMainWindow() override
    {
        if (registered() == this)
            registerMain(nullptr);
    }

    void setMainTitle(const QString &title) override { titles << title; }
    void applyCalendarSettings() override
    {
        ++calendarApplied;
        calendarExtraneous = GlobalModule::settings.DisplayExtraneous;
        calendarFirstDay = GlobalModule::settings.FirstDay;
    }
    void applyWheelSettings() override {}
    void showMain() override { ++shown; }
    void PopulatePopUp() override { ++rebuilt; }
    void showLottery(const QString &name) override
    {
        ++rebuilt;
        shownLotteries << name;
    }
    void databaseReplaced() override
    {
        ++rebuilt;
        ++replaced;
    }
    QString chosenLottery() const override { return chosen; }
    void drawingsUpdated() override { ++updated; }
    QStringList suggestions() const override { return listed; }
    void startUpdateAlert() override { alert = true; }
    QWidget *widget() override { return &window; }

    // The lottery last asked to be shown; empty when none was.
    QString lastShown() const { return shownLotteries.isEmpty() ? QString() : shownLotteries.last(); }

    QWidget window;
    QString chosen;             // the lottery it shows
    QStringList listed;         // its suggestion list
    QStringList titles;         // the titles it was given
    QStringList shownLotteries; // the lotteries it was asked to show, in order
    int shown = 0;              // times it was shown
    int rebuilt = 0;            // lottery list rebuilds, a show included
    int replaced = 0;           // times all its data was replaced, each also a rebuild
    int updated = 0;            // drawings updates of the shown lottery
    bool alert = false;         // the update alert started
    int calendarApplied = 0;    // times the calendar settings were applied
    // The two calendar settings as the last of those times found them.
    bool calendarExtraneous = false;
    int calendarFirstDay = -1;
};
