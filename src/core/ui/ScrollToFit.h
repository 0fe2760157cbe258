#pragma once

class QSize;
class QWidget;

// A window whose content needs more room than the screen has keeps that content whole in a
// scroll area, so that the window itself can be made as small as the screen.
namespace ScrollToFit {

// The least size the content of `window` asks for: its layout's least size (a main window's
// with its menu and status bars), the least size the window sets itself, or, for controls
// placed by hand with neither, the area they cover.
QSize leastContentSize(const QWidget *window);

// Moves the content of `window` into a scroll area when its least size is more than `room`
// in either direction, and lets the window be as small as `room`. True when its content
// scrolls; a window that scrolls already only has its least size bounded by `room` again.
bool scrollBeyond(QWidget *window, QSize room);

} // namespace ScrollToFit
