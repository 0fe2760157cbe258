#pragma once

#include <QWidget>

class ScriptCanvas;

// The Graphics tab's canvas: shows the script picture at its own size from the top left corner,
// on an erased background, and tells the canvas its present size, which a new picture takes.
class CanvasView : public QWidget
{
public:
    CanvasView(ScriptCanvas &canvas, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ScriptCanvas &m_canvas;
};
