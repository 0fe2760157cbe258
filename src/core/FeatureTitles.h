#pragma once

#include <QString>

// The title by which the user knows each window (its layout title) and each database or
// file command that another area supplies, by the name through which it is opened
// (Features::open, WindowRegistry). Messages about a window that is not built yet name it
// by this title.
namespace FeatureTitles {

// The title of `name`, or `name` itself when it is not listed.
QString title(const QString &name);

} // namespace FeatureTitles
