#pragma once

#include <functional>

class QAbstractScrollArea;
class QString;

// Lets a text area take a file of the program's plain-text kind dropped onto it: `onDrop`
// gets the path of the first file dragged. Files of other kinds are refused while they are
// dragged over; dragged text stays the text area's own business.
void AcceptTextFileDrops(QAbstractScrollArea *area, std::function<void(const QString &)> onDrop);
// The same for files of the document kind `kind` ("wheel", …; see FileTypes).
void AcceptFileDrops(QAbstractScrollArea *area, const QString &kind, std::function<void(const QString &)> onDrop);
