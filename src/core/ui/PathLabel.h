#pragma once

#include <QString>

class QLabel;

// Shows `caption` followed by `path` in `label` whole, however long: the label wraps, and the
// path may break after each folder separator (a zero-width space marks the places), so a deep
// folder never runs past the window's edge. The tool tip holds the text without the marks,
// for reading and copying.
void ShowPath(QLabel *label, const QString &caption, const QString &path);
