/*
 * Gives the laboratory's file commands their folders, dialogs, reads and writes. Dialogs and reads
 * answer with an empty optional when there is nothing to go on with, and failed reads and saves
 * are told to the user here, so a caller only tests the result. Both reads share one opening step
 * and end in readOpened; the save of ready bytes goes through the save that takes a writer.
 */
#include "scripting/ui/LabFiles.h"

#include "core/FileTypes.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace LabFiles {

QString scriptsFolder()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Scripts"));
}

QString batchFolder()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Batch Files"));
}

namespace {

std::optional<QString> chosenFile(std::optional<QString> path)
{
    // An empty path counts as no choice, so callers have one case to test.
    if (path && path->isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> openTextFile(const QString &title, const QString &prompt, const QString &folder)
{
    FileRequest request;
    request.title = title;
    request.prompt = prompt;
    request.actionCaption = QStringLiteral("Select");
    request.initialFolder = folder;
    request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
    return chosenFile(Prompt::get().openFile(request));
}

std::optional<QString> saveTextFile(const QString &title, const QString &prompt, const QString &folder,
                                    const QString &suggestedName, const QString &holds)
{
    FileRequest request;
    request.title = title;
    request.prompt = prompt;
    request.suggestedName = suggestedName;
    request.initialFolder = folder;
    request.filters = {FileTypes::saveFilter(holds, suggestedName)};
    return chosenFile(Prompt::get().saveFile(request));
}

void tellNotRead(const QFile &file)
{
    Prompt::message(QStringLiteral("\"%1\" could not be read: %2")
                        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

namespace {

std::optional<QByteArray> readOpened(QFile &file)
{
    QByteArray bytes = file.readAll();
    // The error decides, not the bytes: an empty file is a good read of zero bytes, while a failed
    // one may still have returned some.
    if (file.error() == QFileDevice::NoError)
        return bytes;
    tellNotRead(file);
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> readWhole(const QString &path)
{
    const std::unique_ptr<QFile> file = OpenUserFileOrTell(path);
    return file ? readOpened(*file) : std::nullopt;
}

std::optional<QByteArray> readSource(const QString &path)
{
    const std::unique_ptr<QFile> file = OpenUserFileOrTell(path);
    if (!file)
        return std::nullopt;
    const qint64 size = file->size();
    // Checked before reading, so an oversized file is never loaded. Exactly 1,048,576 bytes
    // passes; 1,572,864 is refused and shown as 1.5 MB.
    if (size > kMaxEditedSourceBytes) {
        Prompt::message(
            QStringLiteral("\"%1\" holds %2 MB; the laboratory loads source code files of up to %3 MB.")
                .arg(QDir::toNativeSeparators(path), QString::number(double(size) / (1024 * 1024), 'f', 1),
                     QString::number(kMaxEditedSourceBytes / (1024 * 1024))));
        return std::nullopt;
    }
    return readOpened(*file);
}

bool save(const QString &path, const QString &what, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(path);
    QString reason;
    // Without a commit, QSaveFile drops its temporary file and the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !write(file))
        reason = file.errorString();
    else
        reason = CommitSaveFile(file);
    if (reason.isEmpty())
        return true;
    Prompt::message(QStringLiteral("The %1 could not be saved to \"%2\": %3")
                        .arg(what, QDir::toNativeSeparators(path), reason));
    return false;
}

bool save(const QString &path, const QString &what, const QByteArray &bytes)
{
    // A short write or -1 counts as failure; empty `bytes` succeed, as 0 equals 0.
    return save(path, what, [&](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

} // namespace LabFiles
