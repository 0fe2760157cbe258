#include "database/ui/BackupCommands.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/ui/WaitCursor.h"
#include "database/DatabaseReload.h"
#include "database/ExportDatabase.h"
#include "platform/Locations.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace BackupCommands {

namespace {

QString seconds(const QElapsedTimer &timer)
{
    return Format(double(timer.elapsed()) / 1000.0, u"0.###");
}

FileRequest backupFileRequest(const QString &title, const QString &prompt, const QString &name,
                              const QString &action)
{
    FileRequest request;
    request.title = title;
    request.prompt = prompt;
    request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Backup Files"));
    request.suggestedName = name;
    request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
    request.actionCaption = action;
    return request;
}

// The first line of the file, as the Restore command tests it; empty when it cannot be read.
QByteArray firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = file.readLine(4096);
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return line;
}

} // namespace

void Register(std::function<void()> populateMain)
{
    Features::registerOpener(QStringLiteral("Backup"), &Backup);
    Features::registerOpener(QStringLiteral("Restore"), [populateMain] { Restore(populateMain); });
    Features::registerOpener(QStringLiteral("Optimize"), &Optimize);
}

void Backup()
{
    GlobalModule::Trap("202", [] {
        const std::optional<QString> path = Prompt::get().saveFile(backupFileRequest(
            QStringLiteral("Backup Database"), QStringLiteral("Choose or create backup file"),
            GlobalModule::GenSerialNumber() + QStringLiteral(".sql"), QStringLiteral("Backup")));
        if (!path || path->isEmpty())
            return;
        DatabaseReload::Outcome outcome;
        QElapsedTimer timer;
        {
            WaitCursor wait;
            timer.start();
            outcome = DatabaseReload::Export(GlobalModule::Connection(), *path);
        }
        if (!outcome.ok) {
            Prompt::beep();
            Prompt::message(QStringLiteral("The database could not be backed up. ") + outcome.error);
            return;
        }
        Prompt::message(QStringLiteral("Database successfully backed up. ") +
                        Format(outcome.lines, u"###,###") + QStringLiteral(" records backed up in ") +
                        seconds(timer) + QStringLiteral(" seconds."));
    });
}

void Restore(const std::function<void()> &populateMain)
{
    GlobalModule::Trap("24C", [&] {
        const std::optional<QString> path = Prompt::get().openFile(
            backupFileRequest(QStringLiteral("Restore Database"), QStringLiteral("Choose Backup File"),
                              QStringLiteral("Quorvane Backup.sql"), QStringLiteral("Restore")));
        if (!path || path->isEmpty())
            return;
        if (!firstLineOf(*path).left(6).toUpper().startsWith("CREATE")) {
            Prompt::beep();
            Prompt::message(QStringLiteral("This is not a valid Quorvane v8 backup file."));
            return;
        }
        DatabaseReload::Outcome outcome;
        QElapsedTimer timer;
        {
            WaitCursor wait;
            timer.start();
            outcome = DatabaseReload::Restore(GlobalModule::Connection(), *path);
        }
        if (outcome.ok)
            Prompt::message(QStringLiteral("Database restored. ") + Format(outcome.lines, u"###,###") +
                            QStringLiteral(" records restored in ") +
                            QString::number(double(timer.elapsed()) / 1000.0) + QStringLiteral(" seconds."));
        else
            Prompt::message(QStringLiteral("Errors reported during restoration process.\n\n") +
                            outcome.error);
        if (populateMain)
            populateMain();
    });
}

void Optimize()
{
    GlobalModule::Trap("248", [] {
        DatabaseReload::Outcome outcome;
        {
            WaitCursor wait;
            const QString temp =
                QDir(Locations::dataFolder()).filePath(QStringLiteral("Temp Files/temp.sql"));
            outcome = DatabaseReload::Optimize(GlobalModule::Connection(), temp);
        }
        if (outcome.ok)
            Prompt::message(QStringLiteral("Database successfully optimized."));
        else
            Prompt::message(QStringLiteral("The database could not be optimized. ") + outcome.error);
    });
}

} // namespace BackupCommands
