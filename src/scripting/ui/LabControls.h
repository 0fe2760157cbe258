#pragma once

class QLayout;
class QPushButton;
class QWidget;

// The laboratory's push buttons and tab pages, all alike.
namespace LabControls {

// An 80-pixel push button; `tip` may be empty.
QPushButton *button(const char *name, const char *caption, const char *tip);
// A page of the tab panel: its area above, its row of controls below.
QWidget *page(QWidget *area, QLayout *controls);

} // namespace LabControls
