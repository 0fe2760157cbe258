#pragma once

#include <QList>
#include <QRect>

// Where a window remembered in the preferences may go. The preferences file is text anyone
// can edit, and screens change between runs: a remembered size of 2147483647 would ask for a
// window of gigabytes, a position of a screen since removed would open it out of sight.
namespace GlobalModule {

// The rectangle at (`left`, `top`) of `width` × `height`, brought onto the available
// screen areas `screens`: onto the screen it overlaps most (the first one when it overlaps
// none), no larger than that screen and moved so that it lies wholly on it. A width or
// height below 1 counts as 1. With no screen known the rectangle is returned as it is, its
// size held to what a window can have.
QRect FitOnScreens(int left, int top, int width, int height, const QList<QRect> &screens);

} // namespace GlobalModule
