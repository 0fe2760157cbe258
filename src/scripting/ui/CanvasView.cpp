/*
 * Shows the canvas's picture unscaled and hands the widget's new size back to the canvas after a
 * resize. No picture leaves just the filled background.
 */
#include "scripting/ui/CanvasView.h"

#include "core/ErrorReporting.h"
#include "scripting/ScriptCanvas.h"

#include <QPainter>
#include <QResizeEvent>

CanvasView::CanvasView(ScriptCanvas &canvas, QWidget *parent) : QWidget(parent), m_canvas(canvas)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    // repaint() paints before it returns, without waiting for the event loop; update() only queues
    // a paint.
    connect(&canvas, &ScriptCanvas::repaintRequested, this, [this] { repaint(); });
    connect(&canvas, &ScriptCanvas::pictureReplaced, this, [this] { update(); });
}

void CanvasView::paintEvent(QPaintEvent *)
{
    GlobalModule::Trap(
        "461",
        [&] {
            if (const ScriptPicture *picture = m_canvas.picture()) {
                QPainter painter(this);
                painter.drawImage(0, 0, picture->image());
            }
        },
        false);
}

void CanvasView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_canvas.setSize(event->size());
}
