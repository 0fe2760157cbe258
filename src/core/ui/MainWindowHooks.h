#pragma once

#include <QString>

class QWidget;

// What the start-up needs of the main window, which lives in an area that builds on this
// one: its title, the calendar settings of the preferences, showing it, its lottery list,
// and the update alert.
class MainWindowHooks
{
public:
    virtual ~MainWindowHooks() = default;
    virtual void setMainTitle(const QString &title) = 0;
    // Applies settings.DisplayExtraneous and settings.FirstDay to the window's calendar.
    virtual void applyCalendarSettings() = 0;
    // Shows the window and brings it to the front.
    virtual void showMain() = 0;
    // Rebuilds the lottery list; the lottery shown stays when the list still holds it.
    virtual void PopulatePopUp() = 0;
    // Rebuilds the lottery list and shows the lottery `name` (one just created or written
    // to); a name the list lacks is treated as PopulatePopUp.
    virtual void showLottery(const QString &name) = 0;
    // Shows the update alert and makes it blink.
    virtual void startUpdateAlert() = 0;
    virtual QWidget *widget() = 0;
};
