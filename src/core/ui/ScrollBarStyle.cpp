/*
 * Paints a scroll bar in three layers: a flat groove in the palette's base colour, the remaining
 * parts as the base style draws them, and a rounded thumb on top. Other controls go straight to
 * the base style.
 */
#include "core/ui/ScrollBarStyle.h"

#include <QPainter>
#include <QStyleOptionSlider>

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect groove = subControlRect(control, bar, SC_ScrollBarGroove, widget);
    const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
    const QPalette &palette = bar->palette;

    painter->save();
    painter->fillRect(groove, palette.base());
    // The arrows as the base style draws them, without its groove and thumb.
    QStyleOptionSlider rest = *bar;
    // The page areas go too, since they cover the groove and could be painted over the fill above.
    rest.subControls &= ~(SC_ScrollBarGroove | SC_ScrollBarSlider | SC_ScrollBarAddPage | SC_ScrollBarSubPage);
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    // With maximum equal to minimum there is nothing to scroll, and no thumb is drawn.
    if ((bar->subControls & SC_ScrollBarSlider) && thumb.isValid() && bar->maximum > bar->minimum) {
        const bool pressed = bar->activeSubControls & SC_ScrollBarSlider && bar->state & State_Sunken;
        const QColor fill = palette.color(QPalette::Mid).darker(pressed ? 130 : 110);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(palette.color(QPalette::Dark));
        painter->setBrush(fill);
        // The inset keeps the outline inside the thumb's rectangle: 16 pixels across become 13.
        painter->drawRoundedRect(QRectF(thumb).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
    painter->restore();
}
