#pragma once

#include <QString>

#include <functional>

// Shows a text file in the File Viewer from a window of an area that builds before the
// viewer's (an import window offers its log there). The viewer sets the opener when it
// registers; without it (a window's own tests) nothing is shown.
namespace FileViewing {

void setOpener(std::function<void(const QString &path)> opener);
// False when no viewer is registered.
bool open(const QString &path);

} // namespace FileViewing
