/*
 * Takes the program from default settings to a connected database inside one try block. The folder
 * and database helpers receive this object as their StepReporter, so the code stored last names
 * the step that an exception interrupted. Preferences are read, handed to the hook and only then
 * written back, before the connection is checked. The update-check functions at the end are plain
 * arithmetic, independent of the sequence.
 */
#include "core/StartUp.h"

#include "core/DataFolders.h"
#include "core/DatabaseSetup.h"
#include "core/Defaults.h"
#include "core/ErrorReporting.h"
#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "core/ScratchTables.h"
#include "platform/Database.h"
#include "platform/Prompt.h"

#include <exception>

namespace {
std::function<void(const QString &)> &stepObserver()
{
    // A function-local static, created at the first call and shared by every StartUp object.
    static std::function<void(const QString &)> observer;
    return observer;
}
} // namespace

StartUp::StartUp(Hooks hooks) : m_hooks(std::move(hooks)) {}

void StartUp::setStepObserver(std::function<void(const QString &)> observer)
{
    stepObserver() = std::move(observer);
}

void StartUp::step(const char *code)
{
    // Stored before the observer runs, so an exception thrown by the observer is reported under
    // the new code.
    m_step = QLatin1String(code);
    if (stepObserver())
        stepObserver()(m_step);
}

void StartUp::status(const QString &text)
{
    if (m_hooks.status)
        m_hooks.status(text);
}

QString StartUp::MainTitle()
{
    return QStringLiteral("Quorvane\u2122 v") + GlobalModule::ProgramVersion +
           QStringLiteral(" : Main Window");
}

StartUp::Outcome StartUp::Initialize()
{
    try {
        step("00");
        GlobalModule::Modul = QStringLiteral("2FA");
        GlobalModule::ApplyDefaults();

        DataFolders::Make(*this);
        if (DatabaseSetup::Prepare(*this) == DatabaseSetup::Opened::Quit)
            return Outcome::Quit;

        step("35");
        GlobalModule::ReadPrefFile();
        if (m_hooks.preferencesRead)
            m_hooks.preferencesRead();

        step("36");
        GlobalModule::WritePrefFile();

        step("37");
        // db() may be null after a failed reconnect, so the reason is added only when there is a
        // database to ask.
        if (!DatabaseSetup::Reconnect()) {
            Prompt::beep();
            Prompt::message(QStringLiteral("Unable to connect to QV8_DATABASE.rsd. This application must quit.") +
                            (GlobalModule::db() ? DatabaseSetup::FailureReason(*GlobalModule::db(),
                                                                               DatabaseSetup::DatabasePath())
                                                : QString()));
            return Outcome::Quit;
        }
        // An analysis's scratch table outlives a program that ended on the way; it goes now
        // rather than stay until the analysis window opens again.
        ScratchTables::DropLeftovers(*GlobalModule::db());
        return Outcome::Ready;
    } catch (...) {
        // A step cut short leaves no half-made change behind (a table without its rows).
        if (Database *db = GlobalModule::db())
            db->Rollback();
        // An exception during step "36" is reported as "2FA-36".
        GlobalModule::ErrHandler(QStringLiteral("2FA-") + m_step, std::current_exception());
        return Outcome::Failed;
    }
}

int UpdateCheckDays(int interval)
{
    switch (interval) {
    case 0:
        return 1;
    case 1:
        return 7;
    case 2:
        return 14;
    case 3:
        return 30;
    case 4:
        return 91;
    default:
        return 0;
    }
}

bool UpdateCheckDue(int interval, int lastCheckDate, int today)
{
    // Added in 64 bits, so a large day number cannot overflow. With interval 1 and a last check on
    // day 1000, day 1006 is too early and day 1007 is due.
    return qint64(lastCheckDate) + UpdateCheckDays(interval) <= today;
}
