/*
 * Publishes a run's progress and messages by writing GlobalModule's shared state and calling its
 * log, and keeps no state of its own.
 */
#include "engine/Progress.h"

namespace Engine {

void SetSlider(int n)
{
    GlobalModule::Trap("07E", [&] {
        if (n == 0) {
            GlobalModule::PROGBAR_VALUE = 0;
            GlobalModule::PROGBAR_MAXIMUM = 0;
            GlobalModule::PROGBAR_VISIBLE = true;
        } else if (n == -1) {
            GlobalModule::PROGBAR_VALUE = 0;
            GlobalModule::PROGBAR_VISIBLE = false;
        } else {
            // The value stays as it was here; only 0 and -1 reset it.
            GlobalModule::PROGBAR_MAXIMUM = n;
            GlobalModule::PROGBAR_VISIBLE = true;
        }
    });
}

void SetProgress(int value)
{
    GlobalModule::PROGBAR_VALUE = value;
}

void LogNote(const QString &message)
{
    GlobalModule::Log(message, false);
}

bool DetailLogged()
{
    return GlobalModule::settings.Logging >= 2;
}

} // namespace Engine
