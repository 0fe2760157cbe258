/*
 * Keeps the picture it is given, so that a repaint needs no new chart; while the picture is null
 * the canvas stays blank.
 */
#include "analysis/ui/ChartCanvas.h"

#include <QPainter>

ChartCanvas::ChartCanvas(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

void ChartCanvas::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ChartCanvas::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
