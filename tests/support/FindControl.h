#pragma once

#include <QString>
#include <QWidget>

// The control of `window` named `name`; a missing one ends the test run at once with its name,
// so a renamed control is found at the line that needs it.
template <typename T> T *child(QWidget &window, const QString &name)
{
    T *control = window.findChild<T *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}
