#pragma once

#include <QProxyStyle>

// The Fusion style paints a scroll bar's thumb as a short light block on a long, darker groove
// with a border of its own, so that the groove reads as the thumb: a list shown from its top
// seemed to stand at its bottom. This style keeps every other control as the base style draws
// it and paints the groove light and the thumb dark, each where the scroll bar's value puts it
// (ProgramStyle puts it over Fusion).
class ScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
