#pragma once

#include <QStringList>

class QWidget;

// What of `window` a user cannot bring whole into view. Every page of every page stack (a
// tab widget's too) is made current in turn, after every scroll area of the window was
// scrolled to its end, and must then show its top. On it, each control the Tab key reaches
// must lie whole within what the window shows once it has the focus, and each control Tab
// passes by (a disabled one) once the scroll areas around it are scrolled to it. Each
// finding reads "control (page): why". The pages shown before are shown again at the end.
QStringList OutOfReach(QWidget *window);

// Where the keyboard cannot get through `window`, on each page of every page stack as in
// OutOfReach: from the first control, Tab pressed round the page and Shift+Tab pressed back
// must each reach every enabled control that takes the focus, and leave each at once (a date
// field may step through its parts first). Only the editors named in `keepTab` may keep Tab as
// text, and Ctrl+Tab must leave them. Each finding reads "control (page): why".
QStringList TabTraps(QWidget *window, const QStringList &keepTab = {});

// The scroll bars of the scroll areas that window placement put around content which the
// screen could not hold, that scroll by no more than their own thickness: they take more
// room than they give. Each finding reads "scroll area: how far".
QStringList ShortScrolls(QWidget *window);
