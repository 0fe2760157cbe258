#pragma once

#include "scripting/ScriptPicture.h"

#include <QObject>
#include <QSize>

#include <memory>

// What the Graphics tab holds for scripts: the canvas's present size and the picture, none
// until a script initialises the graphics. The picture outlasts runs; every initialisation
// replaces it, drawing state and all. The window keeps the size up to date and repaints the
// canvas when asked.
class ScriptCanvas : public QObject
{
    Q_OBJECT

public:
    // The canvas of a new laboratory window.
    static constexpr QSize InitialSize{628, 283};

    explicit ScriptCanvas(QObject *parent = nullptr);
    ~ScriptCanvas() override;

    QSize size() const { return m_size; }
    void setSize(QSize size) { m_size = size; }

    // The picture, or null before the first initialisation.
    ScriptPicture *picture() const { return m_picture.get(); }
    // The picture, or a NilObjectException when there is none yet.
    ScriptPicture &requirePicture() const;
    // InitializeGraphics: a new white picture of the canvas's present size.
    ScriptPicture &initialize();
    // Draw: asks the window to repaint the canvas at once.
    void repaint() { Q_EMIT repaintRequested(); }

Q_SIGNALS:
    void pictureReplaced();
    void repaintRequested();

private:
    QSize m_size = InitialSize;
    std::unique_ptr<ScriptPicture> m_picture;
};
