// The three alert icons a script can draw: our own simple shapes, drawn smooth whatever the
// picture's anti-aliasing setting, and free of fonts so they look the same everywhere.
#include "scripting/ScriptPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

// A painter on `image` whose unit square is the icon's 32 by 32 pixels at (x, y).
void beginIcon(QPainter &painter, int x, int y)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(x, y);
}

} // namespace

void ScriptPicture::drawStopIcon(int x, int y)
{
    QPainter painter(&m_image);
    beginIcon(painter, x, y);
    QPolygonF octagon;
    for (int k = 0; k < 8; ++k) {
        const double angle = (22.5 + 45 * k) * M_PI / 180;
        octagon << QPointF(16 + 15 * std::cos(angle), 16 + 15 * std::sin(angle));
    }
    painter.setPen(QPen(QColor(120, 0, 0), 1));
    painter.setBrush(QColor(204, 24, 24));
    painter.drawPolygon(octagon);
    // A raised hand, simplified to a white palm with four fingers.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(10, 15, 12, 10), 3, 3);
    for (int k = 0; k < 4; ++k)
        painter.drawRoundedRect(QRectF(10 + 3 * k, 8 + (k == 0 || k == 3 ? 2 : 0), 2.4, 9), 1.2, 1.2);
    painter.drawRoundedRect(QRectF(20, 15, 5, 2.4), 1.2, 1.2);
}

void ScriptPicture::drawNoteIcon(int x, int y)
{
    QPainter painter(&m_image);
    beginIcon(painter, x, y);
    // A speech balloon holding an "i".
    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(2, 3, 28, 21), 7, 7);
    QPolygonF tail;
    tail << QPointF(9, 22) << QPointF(7, 30) << QPointF(16, 23);
    balloon.addPolygon(tail);
    balloon.setFillRule(Qt::WindingFill);
    painter.setPen(QPen(QColor(20, 70, 150), 1));
    painter.setBrush(QColor(45, 120, 215));
    painter.drawPath(balloon.simplified());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 8.5), 2, 2);
    painter.drawRoundedRect(QRectF(14.5, 12, 3, 9), 1, 1);
}

void ScriptPicture::drawCautionIcon(int x, int y)
{
    QPainter painter(&m_image);
    beginIcon(painter, x, y);
    // A warning triangle with an exclamation mark.
    QPolygonF triangle;
    triangle << QPointF(16, 2) << QPointF(30.5, 29) << QPointF(1.5, 29);
    painter.setPen(QPen(QColor(90, 70, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(250, 200, 30));
    painter.drawPolygon(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.5, 10, 3, 11), 1.2, 1.2);
    painter.drawEllipse(QPointF(16, 25), 1.8, 1.8);
}
