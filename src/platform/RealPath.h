#pragma once

#include <QString>

// Where `path` really lies: links followed, and a file that does not exist (yet) named
// inside its folder's real place. Every way of reaching one file gives the same text.
QString RealPath(const QString &path);
