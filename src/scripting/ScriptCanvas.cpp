/*
 * Creates the scripts' picture on demand and guards access to it while there is none.
 */
#include "scripting/ScriptCanvas.h"

#include "core/RuntimeErrors.h"

ScriptCanvas::ScriptCanvas(QObject *parent) : QObject(parent) {}

ScriptCanvas::~ScriptCanvas() = default;

ScriptPicture &ScriptCanvas::requirePicture() const
{
    if (!m_picture)
        throw NilObjectException("no picture: the graphics are not initialised");
    return *m_picture;
}

ScriptPicture &ScriptCanvas::initialize()
{
    // The old picture is freed before the new one is built, so references from earlier calls
    // dangle.
    m_picture.reset();
    m_picture = std::make_unique<ScriptPicture>(m_size.width(), m_size.height());
    Q_EMIT pictureReplaced();
    return *m_picture;
}
