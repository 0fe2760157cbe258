#include "info/ui/TextFileDrop.h"

#include "core/FileTypes.h"

#include <QAbstractScrollArea>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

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
    DropFilter(QObject *parent, std::function<void(const QString &)> onDrop)
        : QObject(parent), m_onDrop(std::move(onDrop))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = firstFile(drop->mimeData());
        if (file.isEmpty())
            return false;
        if (!FileTypes::accepts(QStringLiteral("text/plain"), file)) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop)
            m_onDrop(file);
        return true;
    }

private:
    std::function<void(const QString &)> m_onDrop;
};

} // namespace

void AcceptTextFileDrops(QAbstractScrollArea *area, std::function<void(const QString &)> onDrop)
{
    area->setAcceptDrops(true);
    area->viewport()->setAcceptDrops(true);
    area->viewport()->installEventFilter(new DropFilter(area, std::move(onDrop)));
}
