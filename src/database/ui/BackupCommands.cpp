/*
 * Carries the Backup, Restore and Optimize commands from the file dialog to the closing message.
 * Backup exports over the program's own connection and waits for the outcome, whereas Restore and
 * Optimize hand ReloadWindow a piece of work, which gets its database as an argument, and a
 * callback for the end. Restore tests the file's first line before it starts, then asks its
 * question from within the work, once the holdings of both sides are known. In the closing
 * callbacks a stop is looked at before success or failure.
 */
#include "database/ui/BackupCommands.h"

#include "core/Connection.h"
#include "core/DataFolders.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/ui/MainLottery.h"
#include "core/ui/WaitCursor.h"
#include "database/BackupFileNames.h"
#include "database/DatabaseReload.h"
#include "database/ExportDatabase.h"
#include "database/ui/ReloadWindow.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "platform/Worker.h"

#include <QElapsedTimer>
#include <QFile>

#include <optional>

namespace BackupCommands {

namespace {

// The seconds a command took, as the user writes numbers: "0.004", "0,004" under de_DE.
QString seconds(qint64 milliseconds)
{
    return Format(double(milliseconds) / 1000.0, u"0.###");
}

// The request that Backup and Restore share. Each changes it afterwards: Backup puts in a filter
// of its own, and Restore fills in the suggested name, which it looks for in the folder set here.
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
QByteArray firstLineOf(QFile &file)
{
    // The limit keeps a file without line breaks from being read whole into memory. A UTF-8 byte
    // order mark is dropped, as it would otherwise hide the word the line has to begin with.
    QByteArray line = file.readLine(4096);
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return line;
}

QString counted(qint64 count, const QString &one, const QString &many)
{
    // Only exactly 1 takes the singular, so 0 reads "0 drawings".
    return Format(double(count), u"###,##0") + u' ' + (count == 1 ? one : many);
}

// Restore replaces every lottery: the question says what goes and what comes, lotteries and
// drawings, so that a file holding less than the user saved is seen before it replaces anything.
Question restoreQuestion(const DatabaseReload::Holdings &now, const DatabaseReload::Holdings &inFile,
                         bool fileMarksItsEnd)
{
    const QString drawings = counted(now.drawings, QStringLiteral("drawing"), QStringLiteral("drawings"));
    // The question is put together from two halves, so each wording here must read on into each
    // wording of `coming`. With 3 lotteries and 120 drawings now, and 2 and 80 in the file, it
    // says: "Restore replaces all 3 lotteries and their 120 drawings with the 2 lotteries and 80
    // drawings in this file. Go on?"
    const QString going = now.lotteries == 0 ? QStringLiteral("fills the empty database")
                          : now.lotteries == 1
                              ? QStringLiteral("replaces the 1 lottery and its %1").arg(drawings)
                              : QStringLiteral("replaces all %1 lotteries and their %2")
                                    .arg(Format(now.lotteries, u"###,##0"), drawings);
    const QString coming =
        inFile.lotteries == 0
            ? QStringLiteral("with this file, which holds no lottery")
            : QStringLiteral("with the %1 and %2 in this file")
                  .arg(counted(inFile.lotteries, QStringLiteral("lottery"), QStringLiteral("lotteries")),
                       counted(inFile.drawings, QStringLiteral("drawing"), QStringLiteral("drawings")));
    Question question;
    question.title = QStringLiteral("Restore Database");
    question.icon = PromptIcon::Caution;
    question.message = QStringLiteral("Restore ") + going + u' ' + coming + QStringLiteral(". Go on?");
    if (!fileMarksItsEnd)
        question.explanation = QStringLiteral(
            "This backup was made by an earlier version, which did not mark where a backup ends: if the "
            "file was cut short, by an interrupted copy or a full disk, it holds less than was saved.");
    question.actionCaption = QStringLiteral("Yes");
    question.cancelCaption = QStringLiteral("No");
    // The default is No, so that a hasty key press does not replace the database.
    question.defaultAnswer = Answer::Cancel;
    return question;
}

// The restore's one message once it has ended; the main window lists the lotteries again.
void restoreEnded(const DatabaseReload::Outcome &outcome, bool stopped)
{
    // The user has just answered No, so there is nothing to tell and no list to rebuild.
    if (outcome.declined)
        return;
    if (stopped) {
        Prompt::message(QStringLiteral("The restore was stopped: the database was left as it was."));
        MainLottery::rebuildList();
    } else if (outcome.ok) {
        Prompt::message(QStringLiteral("Database restored. ") + Format(outcome.rows, u"###,##0") +
                        QStringLiteral(" records restored in ") +
                        seconds(outcome.workMs) + QStringLiteral(" seconds."));
        // Only a restore that succeeded reports the data as replaced; after a stop or an error the
        // list is merely rebuilt.
        MainLottery::dataReplaced();
    } else {
        Prompt::message(QStringLiteral("Errors reported during restoration process.\n\n") + outcome.error);
        MainLottery::rebuildList();
    }
}

} // namespace

void Register()
{
    // These names are the link between a feature and its command: until Register has run, nothing
    // here ties them to the functions.
    Features::registerOpener(QStringLiteral("Backup"), &Backup);
    Features::registerOpener(QStringLiteral("Restore"), &Restore);
    Features::registerOpener(QStringLiteral("Optimize"), &Optimize);
}

void Backup()
{
    GlobalModule::Trap("202", [] {
        FileRequest request = backupFileRequest(
            QStringLiteral("Backup Database"), QStringLiteral("Choose or create backup file"),
            BackupFileNames::stamped(), QStringLiteral("Backup"));
        // Takes the place of the plain text filter set by backupFileRequest. It is built from the
        // suggested name, so that name has to be in the request already.
        request.filters = {FileTypes::saveFilter(QStringLiteral("Database Backups"), request.suggestedName)};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        // A cancelled dialog ends the command without a message.
        if (!path || path->isEmpty())
            return;
        DatabaseReload::Outcome outcome;
        QElapsedTimer timer;
        {
            // The inner block limits the wait cursor to the export, so it is gone before a message
            // opens. The timer starts here too, which keeps the time spent in the file dialog out
            // of the seconds reported.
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
                        Format(outcome.rows, u"###,##0") + QStringLiteral(" records backed up in ") +
                        seconds(timer.elapsed()) + QStringLiteral(" seconds."));
    });
}

void Restore()
{
    GlobalModule::Trap("24C", [] {
        // The newest backup that Backup made is offered; without one, its folder with no name.
        FileRequest request = backupFileRequest(QStringLiteral("Restore Database"),
                                                QStringLiteral("Choose Backup File"), QString(),
                                                QStringLiteral("Restore"));
        // Must follow backupFileRequest, which sets the folder searched here.
        request.suggestedName = BackupFileNames::newest(request.initialFolder);
        const std::optional<QString> path = Prompt::get().openFile(request);
        if (!path || path->isEmpty())
            return;
        const std::unique_ptr<QFile> file = OpenUserFileOrTell(*path);
        if (!file)
            return;
        // A quick test before any work starts: after an optional byte order mark the file must
        // begin with CREATE in upper or lower case. "create table" passes, while an empty file, a
        // leading space or a comment line is turned away.
        if (!firstLineOf(*file).left(6).toUpper().startsWith("CREATE")) {
            Prompt::beep();
            Prompt::message(
                QStringLiteral("This is not a valid Quorvane v8 backup file.\n\nThe database was left "
                               "as it was."));
            return;
        }
        // Asked on the window thread, while the restore waits on its worker.
        const DatabaseReload::Confirm confirm = [](const DatabaseReload::Holdings &now,
                                                   const DatabaseReload::Holdings &inFile, bool fileMarksItsEnd) {
            bool yes = false;
            // `yes` is a local that the inner function writes by reference, so this relies on
            // onGuiThread returning only after that function has run. ReloadWindow is told of the
            // go-ahead within the same call, on the window thread, and only after a Yes.
            Worker::onGuiThread([&] {
                yes = Prompt::ask(restoreQuestion(now, inFile, fileMarksItsEnd)) == Answer::Action;
                if (yes)
                    ReloadWindow::confirmed();
            });
            return yes;
        };
        ReloadWindow::run(
            QStringLiteral("Restore Database"), QStringLiteral("Restoring the database"),
            [path = *path, confirm](Database &db, const DatabaseReload::ReloadProgress &progress) {
                return DatabaseReload::Restore(db, path, progress, confirm);
            },
            [](const DatabaseReload::Outcome &outcome, bool stopped) {
                // The ending runs in a Trap of its own, with the same code as the command that
                // began the restore.
                GlobalModule::Trap("24C", [&] { restoreEnded(outcome, stopped); });
            },
            QStringLiteral("Checking the backup file"));
    });
}

void Optimize()
{
    GlobalModule::Trap("248", [] {
        ReloadWindow::run(
            QStringLiteral("Optimize Database"), QStringLiteral("Optimizing the database"),
            [dump = DataFolders::OptimizeDumpPath()](Database &db, const DatabaseReload::ReloadProgress &progress) {
                return DatabaseReload::Optimize(db, dump, progress);
            },
            [](const DatabaseReload::Outcome &outcome, bool stopped) {
                // Tested first, so a stopped run is reported as stopped and not as a failure.
                if (stopped)
                    Prompt::message(QStringLiteral("The optimize was stopped: the database was left as it was."));
                else if (outcome.ok)
                    Prompt::message(QStringLiteral("Database successfully optimized."));
                else
                    Prompt::message(QStringLiteral("The database could not be optimized. ") + outcome.error);
            });
    });
}

} // namespace BackupCommands
