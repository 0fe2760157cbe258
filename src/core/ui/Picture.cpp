#include "core/ui/Picture.h"

#include "platform/Locations.h"

#include <QDir>
#include <QFileInfo>

QIcon Picture(const QString &name)
{
    const QDir icons(QDir(Locations::applicationFolder()).filePath(QStringLiteral("Icons")));
    for (const QLatin1String suffix : {QLatin1String(".png"), QLatin1String(".svg")}) {
        const QString path = icons.filePath(name + suffix);
        if (!QFileInfo::exists(path))
            continue;
        const QIcon icon(path);
        if (!icon.isNull())
            return icon;
    }
    return {};
}
