/*
 * Redraws two focus cues and passes the rest to the base style. drawPrimitive hides the focus from
 * the base style when it paints a push button's panel, then adds its own dotted frame; drawControl
 * lets the base paint a scroll area's frame first and draws over it.
 */
#include "core/ui/FocusStyle.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleOption>

namespace {

// A line along the inside of `rect`, drawn whole at any scale.
void outline(QPainter *painter, const QRectF &rect, const QPen &pen)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen one unit wide is centred on its path, so half a unit inwards keeps it inside: a width
    // of 100 is drawn from 0.5 to 99.5.
    painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

} // namespace

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != PE_PanelButtonCommand || !button || !(button->state & State_HasFocus)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The outline is the default button's alone; the focus is a dotted frame inside the edge.
    QStyleOptionButton unfocused = *button;
    // The option is const and shared with the caller, so the flag is cleared in a copy.
    unfocused.state &= ~State_HasFocus;
    QProxyStyle::drawPrimitive(element, &unfocused, painter, widget);
    if (!(button->state & State_KeyboardFocusChange))
        return;
    // A frame width of 2 gives an inset of 4; a width of 0 still gives 3.
    const int inset = std::max(3, proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget) + 2);
    outline(painter, QRectF(button->rect).adjusted(inset, inset, -inset, -inset),
            QPen(button->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_ShapedFrame && (option->state & State_HasFocus) &&
        qobject_cast<const QAbstractScrollArea *>(widget))
        outline(painter, option->rect, QPen(option->palette.color(QPalette::Highlight), 1));
}
