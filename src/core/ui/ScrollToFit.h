#pragma once

class QSize;
class QWidget;

// A window whose content needs more room than the screen has keeps that content whole in a
// scroll area, so that the window itself can be made as small as the screen. Only what truly
// needs the room scrolls: a least size the window set itself gives way where its controls,
// laid out, need less; a page that needs more than the rest of the window scrolls on its own
// (each page its own scroll bar, opening at its top); and a message box scrolls its text,
// never its buttons. A scroll area keeps the control that takes the keyboard focus in view.
namespace ScrollToFit {

// The least size the content of `window` asks for: its layout's least size (a main window's
// with its menu and status bars), the least size the window sets itself, or, for controls
// placed by hand with neither, the area they cover.
QSize leastContentSize(const QWidget *window);

// Makes the content of `window` fit `room` as above, once it has laid itself out, and lets
// the window be as small as `room`. True when some of its content scrolls; for a window whose
// content scrolls already, only its least size is bounded by `room` again.
bool scrollBeyond(QWidget *window, QSize room);

} // namespace ScrollToFit
