#include "core/ui/Picture.h"

#include "platform/Locations.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>

namespace {

// Reads its picture file the first time the icon is drawn, measured or asked whether it is
// null, not when it is made: the menu bar alone names some thirty pictures, and reading them
// all before the first window shows would hold up every start.
class PictureFileEngine final : public QIconEngine
{
public:
    explicit PictureFileEngine(QString path) : m_path(std::move(path)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("PictureFile"); }
    QIconEngine *clone() const override { return new PictureFileEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_read) {
            m_icon = QIcon(m_path);
            m_read = true;
        }
        return m_icon;
    }

    QString m_path;
    QIcon m_icon;
    bool m_read = false;
};

} // namespace

QIcon Picture(const QString &name)
{
    // One icon per file for the whole run: every window that shows a picture shares it, so
    // that each file is read once however often it is shown.
    static QHash<QString, QIcon> icons;
    const QDir folder(QDir(Locations::applicationFolder()).filePath(QStringLiteral("Icons")));
    for (const QLatin1String suffix : {QLatin1String(".png"), QLatin1String(".svg")}) {
        const QString path = folder.filePath(name + suffix);
        if (const auto known = icons.constFind(path); known != icons.constEnd())
            return *known;
        if (QFileInfo::exists(path))
            return *icons.insert(path, QIcon(new PictureFileEngine(path)));
    }
    return {};
}
