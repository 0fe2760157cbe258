#pragma once

class QToolButton;
class QWidget;

// The help button of a main window page: the help picture without a caption, no keyboard
// focus, opening the page's help. `index` is the button's place in the window's help array:
// 1 Projection Parameters, 2 Projection Results, 4 Analysis (whose button has no help tag).
QToolButton *CreateHelpButton(QWidget *page, int index);
