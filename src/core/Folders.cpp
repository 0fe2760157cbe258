#include "core/Folders.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace GlobalModule {

namespace {

const QString kDesktop = QStringLiteral("desktop");
const QString kDocuments = QStringLiteral("documents");

bool isExistingFolder(const QString &path)
{
    return QDir::isAbsolutePath(path) && QFileInfo(path).isDir();
}

// The category folder of `kind` in the data folder; an empty kind names the data folder.
QString categoryFolder(const QString &kind)
{
    const QString data = Locations::dataFolder();
    return kind.isEmpty() ? data : QDir(data).filePath(kind);
}

// A page path field may only name an entry of the folder it is in: never a step up, the
// folder itself, a root or a path of its own.
bool isPlainField(const QString &field)
{
    if (field.isEmpty() || field == u'.' || field == QLatin1String(".."))
        return false;
    for (const QChar c : field) {
        if (c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

QString DefLoc(const QString &kind)
{
    return Trap("280", [&] {
        const QString where = settings.DefaultFileLoc;
        if (where == kDesktop)
            return Locations::desktop();
        if (where != kDocuments) {
            if (isExistingFolder(where))
                return QDir::cleanPath(where);
            settings.DefaultFileLoc = kDocuments;
        }
        return categoryFolder(kind);
    });
}

QString GetDefFileLoc(const QString &kind)
{
    return Trap("178", [&] {
        const QString where = settings.DefaultFileLoc;
        if (where == kDesktop)
            return Locations::desktop();
        if (where != kDocuments && isExistingFolder(where))
            return QDir::cleanPath(where);
        return QDir(Locations::dataFolder()).filePath(kind);
    });
}

QString DesktopOrCategoryFolder(const QString &kind)
{
    // A save dialog that starts in a Desktop that is not there would fail the save.
    return settings.DefaultFileLoc == kDesktop ? Locations::desktopForCopies().path : categoryFolder(kind);
}

void InvokeHelp(const QString &page)
{
    Trap("243", [&] {
        const QStringList fields = page.split(u'/');
        const qsizetype count = page.isEmpty() ? 0 : fields.size();
        if (count < 1 || count > 5) {
            Prompt::message(QStringLiteral("Help file appears to be missing."));
            return;
        }
        // Callers pass fixed page names, but the path must not leave the Help folder.
        QString location = QDir(Locations::applicationFolder()).filePath(QStringLiteral("Help"));
        bool inside = true;
        for (const QString &field : fields) {
            inside = inside && isPlainField(field);
            location = QDir(location).filePath(field);
        }
        if (!inside || !QFileInfo(location).isFile()) {
            Prompt::message(QStringLiteral("Help file does not exist."));
            return;
        }
        HelpFile = location;
        Features::open(QStringLiteral("frmHelp"));
    });
}

QString SafeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    while (safe.contains(QLatin1String("..")))
        safe.replace(QLatin1String(".."), QStringLiteral("_"));
    return safe;
}

} // namespace GlobalModule
