/*
 * Paints a ring of fading spokes and moves the brightest one on at each timer tick. The show and
 * hide events start and stop the timer, so a hidden wheel asks for no repaints; the phase is kept,
 * and the wheel resumes where it stopped.
 */
#include "core/ui/BusyWheel.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

BusyWheel::BusyWheel(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(80); // a turn a second: plainly moving, never restless
    QObject::connect(m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % Spokes;
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BusyWheel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void BusyWheel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

void BusyWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = std::min(width(), height()) / 2.0;
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(std::max(1.5, radius / 4));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < Spokes; ++i) {
        // The spoke at the phase is solid; those behind it fade out.
        const int behind = (m_phase - i + Spokes) % Spokes;
        QColor colour = pen.color();
        // Alpha runs from 1.0 at the phase to 0.2 at the spoke 11 steps behind, which is the one
        // lit next.
        colour.setAlphaF(1.0 - 0.8 * behind / (Spokes - 1));
        pen.setColor(colour);
        painter.setPen(pen);
        // Without the save and restore, each spoke's rotation would add to the last.
        painter.save();
        painter.rotate(360.0 * i / Spokes);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
        painter.restore();
    }
}
