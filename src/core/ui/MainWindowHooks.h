#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The one door through which windows of other areas reach the main window, which lives in an
// area that builds on theirs: the start-up's title, calendar settings, showing and update
// alert; the lottery it shows, showing another, rebuilding its lottery list; its listed
// suggestions. The main window implements it and registers itself when it is built; the
// windows ask for the registered one when they need it. A window's own tests register a
// stand-in, or none: then no lottery is shown and nothing is asked.
class MainWindowHooks
{
public:
    // The main window of the run; null until one registers (and after `registerMain(nullptr)`).
    static MainWindowHooks *registered();
    static void registerMain(MainWindowHooks *mainWindow);

    virtual ~MainWindowHooks() = default;
    virtual void setMainTitle(const QString &title) = 0;
    // Applies settings.DisplayExtraneous and settings.FirstDay to the window's calendar.
    virtual void applyCalendarSettings() = 0;
    // Applies settings.HideWheels to the suggestion count list of the lottery shown.
    virtual void applyWheelSettings() = 0;
    // Shows the window and brings it to the front.
    virtual void showMain() = 0;
    // Rebuilds the lottery list; the lottery shown stays when the list still holds it.
    virtual void PopulatePopUp() = 0;
    // Rebuilds the lottery list and shows the lottery `name` (one just created or written
    // to); a name the list lacks is treated as PopulatePopUp.
    virtual void showLottery(const QString &name) = 0;
    // Every lottery was replaced (a restore): nothing of the old data stays on screen. The
    // lottery shown is loaded afresh when the new data holds it; else the window starts
    // again as with no lottery chosen.
    virtual void databaseReplaced() = 0;
    // The name of the lottery shown; empty while none is.
    virtual QString chosenLottery() const = 0;
    // The shown lottery's drawings were brought up to date: its pages are shaped afresh and
    // its Update button is disabled.
    virtual void drawingsUpdated() = 0;
    // The number-set texts of the suggestion list ("01-05-12-33-40 BB:07"), in list order.
    virtual QStringList suggestions() const = 0;
    // Shows the update alert and makes it blink.
    virtual void startUpdateAlert() = 0;
    virtual QWidget *widget() = 0;
};
