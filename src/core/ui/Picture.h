#pragma once

#include <QIcon>
#include <QString>

// A picture the program ships, by its base name ("question", "home"): the PNG or else the SVG
// of that name in the Icons folder of the application folder, read when it is first shown and
// then shared. Without either file the icon is null.
QIcon Picture(const QString &name);

// The help picture of every window's help button.
inline QIcon HelpPicture()
{
    return Picture(QStringLiteral("question"));
}
