#pragma once

#include "core/ErrorReporting.h"

#include <QString>

// The run's channel back to the main window while it works: the progress state and the
// status line, both polled by the window's timer.
namespace Engine {

// 0: value 0, maximum 0, shown. -1: value 0, hidden. Any other n: maximum n, shown.
void SetSlider(int n);
void SetProgress(int value);

// An ordinary message: the status line, and the run log at the normal and verbose levels.
void LogNote(const QString &message);
// A detail message reaches the status line and the run log at the verbose level only, so
// its text is built only then.
bool DetailLogged();
template <typename MakeText> void LogDetail(MakeText &&makeText)
{
    if (DetailLogged())
        GlobalModule::Log(makeText(), true);
}

} // namespace Engine
