#pragma once

#include <QProxyStyle>

// The Fusion style draws a button that has the keyboard focus with the same blue outline as
// the window's default button, so that a keyboard user cannot tell the button Space presses
// from the one Return presses; and a text area that is only read shows no cursor, so nothing
// showed where the focus was. This style keeps every other control as the base style draws
// it: the default button keeps its outline, the button with the keyboard focus shows a dotted
// frame inside its edge instead, and a list or text area with the focus draws its frame in the
// highlight colour, as a text field with the focus does.
class FocusStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
