#pragma once

class QLayout;
class QPushButton;
class QWidget;

// The laboratory's push buttons and tab pages, all alike.
namespace LabControls {

// An 80-pixel push button; `tip` may be empty.
QPushButton *button(const char *name, const char *caption, const char *tip);
// A page of the tab panel: its area above, its row of controls below. Every page's area has the
// same size, whatever the height of its controls: 628 x 283 in a window of the opening size,
// which is the picture size scripts draw on.
QWidget *page(QWidget *area, QLayout *controls);

} // namespace LabControls
