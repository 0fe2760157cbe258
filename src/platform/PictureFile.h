#pragma once

#include <QString>
#include <QStringList>

class QImage;

// Pictures saved as files: the format follows the name's extension.

// The save dialog's choices of picture format.
QStringList PictureFileFilters();

// Writes `picture` to `path` in the format its extension names; a name without an extension
// the program writes gets ".png" added (and `path` says so). The file is replaced through a
// temporary one, so a failed save leaves an older file whole. Empty when the picture was
// stored, else the reason.
QString SavePictureFile(const QImage &picture, QString &path);
