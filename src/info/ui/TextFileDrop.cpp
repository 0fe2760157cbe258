/*
 * Lets a scroll area take dropped files by placing an event filter on its viewport, the child
 * widget where Qt delivers drag events. The filter finds the first local file in each drag event,
 * checks its kind and, on the final drop, hands its path to the callback. Drags without a local
 * file pass through to the area untouched.
 */
#include "info/ui/TextFileDrop.h"

#include "core/FileTypes.h"

#include <QAbstractScrollArea>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// Looks no further than the first local file: if that one is of the wrong kind, the drag is
// refused even when a later file would fit.
QString firstFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

class DropFilter : public QObject
{
public:
    DropFilter(QObject *parent, QString kind, std::function<void(const QString &)> onDrop)
        : QObject(parent), m_kind(std::move(kind)), m_onDrop(std::move(onDrop))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        // The cast holds for all three event types, because Qt derives its drag-enter and
        // drag-move events from QDropEvent.
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = firstFile(drop->mimeData());
        if (file.isEmpty())
            return false;
        if (!FileTypes::accepts(m_kind, file)) {
            // Returning true after the refusal keeps the event from the area, which might
            // otherwise insert the file's address as text.
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop)
            m_onDrop(file);
        return true;
    }

private:
    QString m_kind;
    std::function<void(const QString &)> m_onDrop;
};

} // namespace

void AcceptTextFileDrops(QAbstractScrollArea *area, std::function<void(const QString &)> onDrop)
{
    AcceptFileDrops(area, QStringLiteral("text/plain"), std::move(onDrop));
}

void AcceptFileDrops(QAbstractScrollArea *area, const QString &kind, std::function<void(const QString &)> onDrop)
{
    area->setAcceptDrops(true);
    area->viewport()->setAcceptDrops(true);
    // The area owns the filter, so the callback must stay callable for as long as the area lives.
    // Of two filters on one area the later runs first and, as it consumes each file drag, the
    // earlier gets none.
    area->viewport()->installEventFilter(new DropFilter(area, kind, std::move(onDrop)));
}
