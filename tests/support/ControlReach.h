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

// The scroll bars of the scroll areas that window placement put around content which the
// screen could not hold, that scroll by no more than their own thickness: they take more
// room than they give. Each finding reads "scroll area: how far".
QStringList ShortScrolls(QWidget *window);
