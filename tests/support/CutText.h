#pragma once

#include <QStringList>

class QWidget;

// What `window` shows only in part as it stands: a button or label narrower (or, wrapped,
// lower) than its text, a heading narrower than its text or lying past the list's right edge,
// and a list, table or tree item elided or running past the right edge. Every page of every
// stacked widget and tab is looked at in turn (each is put back afterwards) and every tree is
// opened all the way down. Each finding reads "control: text (why)".
QStringList CutTexts(QWidget *window);
