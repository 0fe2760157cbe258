#pragma once

#include <QIcon>
#include <QString>

// A picture the program ships, by its base name ("question", "home"): read from the Icons
// folder of the application folder as PNG or SVG. A picture that cannot be read gives no icon.
QIcon Picture(const QString &name);

// The help picture of every window's help button.
inline QIcon HelpPicture()
{
    return Picture(QStringLiteral("question"));
}
