/*
 * Opens a page whose drawing unit is one printer dot: begin() starts the layer, measures the
 * margins and sets the scale, and end() takes the scale off before closing.
 */
#include "playslips/ui/PaperDotPage.h"

#include <QPainter>
#include <QPrinter>
#include <QRect>

bool PaperDotPage::begin()
{
    if (!m_layer.begin())
        return false;
    QPrinter &printer = m_layer.printer();
    m_hr = printer.resolution();
    m_vr = m_hr;
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    // With paper at 0 and printable area at 50, this gives -50.
    m_left = paper.left() - printable.left();
    m_top = paper.top() - printable.top();
    QPainter &page = m_layer.painter();
    page.save();
    page.scale(72.0 / m_hr, 72.0 / m_vr); // the layer's points back to the printer's dots
    return true;
}

bool PaperDotPage::end()
{
    if (!m_layer.isActive())
        return false;
    m_layer.painter().restore();
    return m_layer.end();
}
