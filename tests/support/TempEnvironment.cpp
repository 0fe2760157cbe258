#include "support/TempEnvironment.h"

#include "core/GlobalModule.h"
#include "platform/Locations.h"
#include "support/OpenTransactionCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempEnvironment::TempEnvironment() : m_savedSettings(GlobalModule::settings)
{
    makeFolder(QStringLiteral("Documents"));
    makeFolder(QStringLiteral("Desktop"));
    makeFolder(QStringLiteral("App"));
    Locations::setTestRoots(documents(), desktop(), appFolder());
    GlobalModule::settings = Settings{};
}

TempEnvironment::~TempEnvironment()
{
    FailIfLeftInTransaction(GlobalModule::db());
    // A test that replaces its environment (m_env = make_unique...) builds the new one before
    // the old one dies: the old one must then leave the new roots and settings alone, or every
    // later test would write into the real home folder.
    if (Locations::documents() != documents())
        return;
    Locations::clearTestRoots();
    GlobalModule::settings = m_savedSettings;
}

QString TempEnvironment::documents() const
{
    return QDir(root()).filePath(QStringLiteral("Documents"));
}

QString TempEnvironment::desktop() const
{
    return QDir(root()).filePath(QStringLiteral("Desktop"));
}

QString TempEnvironment::appFolder() const
{
    return QDir(root()).filePath(QStringLiteral("App"));
}

QString TempEnvironment::shippedFolder()
{
    return QStringLiteral(QV_SOURCE_RESOURCES);
}

QString TempEnvironment::makeFolder(const QString &relativePath) const
{
    const QString path = QDir(root()).filePath(relativePath);
    QDir().mkpath(path);
    return path;
}

QString TempEnvironment::makeFile(const QString &relativePath, const QByteArray &contents) const
{
    const QString path = QDir(root()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}
