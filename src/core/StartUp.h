#pragma once

#include "core/StepReporter.h"

#include <QString>

#include <functional>

// The start-up sequence behind the splash window, steps "00" to "37": the settings' defaults,
// the data folder tree with the sample scripts, the database with its shared tables and their
// seed rows, the preferences read and written back, and the last check of the connection,
// after which scratch tables an earlier run left behind are dropped.
// Each step stores its two-digit code before its work; a runtime error in any step ends the
// sequence and is reported under "2FA-" and the code in force. No widget is touched here:
// the window that runs the sequence passes what it needs as hooks.
class StartUp final : public StepReporter
{
public:
    enum class Outcome {
        Ready,  // every step ran: the main window can take its title and be shown
        Failed, // a step failed and was reported; the later steps did not run
        Quit    // the database cannot be used: the user has been told, the program must end
    };

    struct Hooks
    {
        std::function<void(const QString &)> status; // shows a status text at once
        std::function<void()> preferencesRead;       // applies the calendar settings just read
    };

    explicit StartUp(Hooks hooks);

    Outcome Initialize();
    QString stepCode() const { return m_step; }

    // "Quorvane™ v<version> : Main Window", the main window's title after a normal start.
    static QString MainTitle();

    // Test hook: called with each code as a step stores it, before the step's work; a test
    // throws from it to make that step fail. Empty to remove.
    static void setStepObserver(std::function<void(const QString &)> observer);

    void step(const char *code) override;
    void status(const QString &text) override;

private:
    Hooks m_hooks;
    QString m_step = QStringLiteral("00");
};

// Days between update checks by the interval setting: 0 daily 1, 1 weekly 7, 2 fortnightly
// 14, 3 monthly 30, 4 quarterly 91; any other value 0.
int UpdateCheckDays(int interval);
// A check is due once the last check's day number plus the interval's days is today's day
// number or earlier.
bool UpdateCheckDue(int interval, int lastCheckDate, int today);
