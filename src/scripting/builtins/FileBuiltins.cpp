#include "scripting/builtins/DialogAndFileParts.h"

#include "core/FileTypes.h"
#include "core/GlobalModule.h"
#include "core/ReportFile.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "scripting/ScriptFolders.h"
#include "scripting/engine/Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringEncoder>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace scripting::builtins {

using script::Type;
using script::Value;

namespace {

// The file a script names, or the call is refused with the reason.
QString acceptedPath(const DataFile &file)
{
    if (!file.problem.isEmpty())
        Refuse(file.problem);
    return file.path;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Files hold UTF-8 text; nothing else is converted. The size is looked at first: a file
// whose text could not be held is refused unread. The rest is read and decoded a slice at a
// time, charged to the run as it goes, the text's room counted before it is made.
QString readWhole(Scripter &run, const QString &path)
{
    QString whyNot;
    const std::unique_ptr<QFile> opened = OpenUserFile(path, &whyNot);
    if (!opened)
        Refuse(UserFileRefusal(path, whyNot));
    QFile &file = *opened;
    const auto tooLong = [&] {
        return script::NativeFailure{
            script::ErrOutOfMemory,
            QStringLiteral("\"%1\" is too long to read: a text holds at most %2 characters.")
                .arg(shownPath(path))
                .arg(script::kMaxTextLength)};
    };
    // Every UTF-16 unit of the text takes one to three bytes of UTF-8 (a pair of them four).
    const qint64 size = file.size();
    if (size / 3 > script::kMaxTextLength)
        throw tooLong();
    const qsizetype room = qsizetype(std::min<qint64>(size, script::kMaxTextLength));
    script::ChargedMemory charged(run);
    charged.charge(script::textBytes(room));
    QString text;
    text.reserve(room);
    constexpr qint64 kSlice = 256 * 1024;
    QByteArray bytes;
    while (!file.atEnd()) {
        const QByteArray more = file.read(kSlice);
        if (more.isEmpty())
            break;
        bytes += more;
        const qsizetype cut = file.atEnd() ? bytes.size() : wholeUtf8Characters(bytes);
        const QString part = QString::fromUtf8(bytes.first(cut));
        if (text.size() + part.size() > script::kMaxTextLength)
            throw tooLong();
        text += part;
        bytes.remove(0, cut);
        run.chargeWork(cut);
    }
    if (file.error() != QFileDevice::NoError)
        Refuse(QStringLiteral("\"%1\" could not be read: %2").arg(shownPath(path), file.errorString()));
    return text;
}

} // namespace

qsizetype wholeUtf8Characters(QByteArrayView bytes)
{
    const qsizetype end = bytes.size();
    qsizetype lead = end - 1;
    while (lead > 0 && end - lead < 4 && (uchar(bytes[lead]) & 0xC0) == 0x80)
        --lead;
    return lead >= 0 && uchar(bytes[lead]) >= 0xC0 ? lead : end;
}

namespace {

constexpr qsizetype kWriteSlice = qsizetype(1) << 20;

// The bytes of `text` in UTF-8 as the file gets them (a pair of UTF-16 units takes four, a unit
// of a pair alone the three of the replacement character), with the work charged.
qint64 utf8Bytes(Scripter &run, QStringView text)
{
    qint64 bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
        }
        if ((i + 1) % kWriteSlice == 0)
            run.chargeWork(kWriteSlice);
    }
    run.chargeWork(text.size() % kWriteSlice);
    return bytes;
}

QString bytesText(qint64 bytes)
{
    return Format(double(bytes), u"#,##0", QLocale::c());
}

// A file takes its bytes in whole blocks of its disk, and its entry (an inode and the name in
// its folder) takes room as well, whatever the file holds: so many small or empty files
// count what they take.
constexpr qint64 kEntryBytes = 512;

qint64 blocksAndEntry(qint64 bytes, qint64 blockSize)
{
    const qint64 block = blockSize > 0 ? blockSize : 4096;
    return (bytes + block - 1) / block * block + kEntryBytes;
}

// What the file at `path` takes on its disk now, as its system counts the blocks; `missing`
// when there is no file to look at.
qint64 diskBytesOf(const QString &path, qint64 missing)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return missing;
    return qint64(info.st_blocks) * 512 + kEntryBytes;
}

// What may still be written to the disk that holds `folder`; where the database lies on it
// too, what the database's next checkpoint will add is taken already.
qint64 diskRoomFor(Scripter &run, const QString &folder)
{
    const qint64 room = Scripter::DiskRoom(folder);
    Database *const db = GlobalModule::db();
    if (room < 0 || !db || QStorageInfo(folder) != QStorageInfo(QFileInfo(db->path()).absolutePath()))
        return room;
    return std::min(room, run.Disk.diskRoomOfDatabase(db));
}

// The run's bounds on what it writes, looked at before a file of `bytes` is written at
// `path`: what the run puts on disk in all (Scripter::MaxDiskBytes: its files beyond what they
// took before, this one as it will be, and its SQL's growth) and the room the disk that holds
// the file keeps free for the program's data. Past either, run-time error 5 says which, and
// nothing is written. Gives what the file will take.
qint64 checkWriteBounds(Scripter &run, const QString &path, qint64 bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    const qint64 takes = blocksAndEntry(bytes, QStorageInfo(folder).blockSize());
    const qint64 runs =
        run.Disk.fileBytesIf(path, diskBytesOf(path, 0), takes) + run.Disk.sqlBytes(GlobalModule::db());
    if (runs > Scripter::MaxDiskBytes)
        throw script::NativeFailure{
            script::ErrOutOfMemory,
            QStringLiteral(
                "\"%1\" was not written: what one run puts on disk (its files, and what its SQL adds "
                "to the database) may take %2 bytes in all, and this run's would take %3.")
                .arg(shownPath(path), bytesText(Scripter::MaxDiskBytes), bytesText(runs))};
    if (const qint64 room = diskRoomFor(run, folder); room >= 0 && takes > room)
        throw script::NativeFailure{
            script::ErrOutOfMemory,
            QStringLiteral(
                "\"%1\" was not written: it would leave less than the %2 MB a script leaves free on "
                "the disk that holds it (%3 MB are free).")
                .arg(shownPath(path), ReportFile::Megabytes(Scripter::DiskReserve),
                     ReportFile::FreeMegabytes(QStorageInfo(folder).bytesAvailable()))};
    return takes;
}

// Replaces the file whole, so a failed write leaves the previous content as it was. The text
// goes out a slice at a time with its work charged, so a long text (64 Mi characters took a
// second in one piece) lets the window answer; a run stopped on the way leaves the file as
// it was too. What it will take is held to the run's bounds before the file is opened, and
// what it took counts for the rest of the run.
void writeWhole(Scripter &run, const QString &path, const QString &text)
{
    const auto refuse = [&](const QString &failure) {
        Refuse(QStringLiteral("\"%1\" could not be written: %2").arg(shownPath(path), failure));
    };
    const qint64 takes = checkWriteBounds(run, path, utf8Bytes(run, text));
    const qint64 before = diskBytesOf(path, 0);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        refuse(file.errorString());
    QStringEncoder utf8(QStringEncoder::Utf8); // keeps a pair split between two slices whole
    for (qsizetype k = 0; k < text.size(); k += kWriteSlice) {
        const QStringView slice = QStringView(text).sliced(k, std::min(kWriteSlice, text.size() - k));
        if (const QString failure = WriteAll(file, QByteArray(utf8.encode(slice))); !failure.isEmpty())
            refuse(failure);
        run.chargeWork(slice.size());
    }
    if (const QString failure = CommitSaveFile(file); !failure.isEmpty())
        refuse(failure);
    run.Disk.fileChanged(path, before, diskBytesOf(path, takes));
}

// The folders of the data folder are made at start-up; a script makes none.
void requireFolder(const QString &folderName, const QString &filePath)
{
    if (!QFileInfo(QFileInfo(filePath).absolutePath()).isDir())
        Refuse(
            QStringLiteral("There is no folder \"%1\" in \"%2\"; scripts write only into folders that exist.")
                .arg(folderName, Locations::dataFolderName()));
}

FileRequest fileDialog(const QString &title, const QString &prompt)
{
    FileRequest request;
    request.title = title;
    request.prompt = prompt;
    request.actionCaption = QStringLiteral("Select");
    request.initialFolder = Locations::dataFolder();
    return request;
}

QString loadChosenFile(Scripter &run)
{
    FileRequest request = fileDialog(QStringLiteral("Load File"), QStringLiteral("Select file to load"));
    request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
    const std::optional<QString> chosen = Prompt::get().openFile(request);
    if (!chosen)
        return {};
    return readWhole(run, acceptedPath(ChosenDataFile(*chosen)));
}

void saveChosenFile(Scripter &run, const QString &text)
{
    const std::optional<QString> chosen = Prompt::get().saveFile(
        fileDialog(QStringLiteral("Save File"), QStringLiteral("Select file to save")));
    if (chosen)
        writeWhole(run, acceptedPath(WritableChosenFile(*chosen)), text);
}

QString readDataFile(Scripter &run, const QString &fileName, const QString &folderName)
{
    const QString path = acceptedPath(DataFilePath(folderName, fileName));
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Error: File does not exist.");
    return readWhole(run, path);
}

// What the file took gives back what the run counted for it (RunDiskUse).
void deleteDataFile(Scripter &run, const QString &fileName, const QString &folderName)
{
    const QString path = acceptedPath(WritableDataFile(folderName, fileName));
    if (!QFileInfo(path).isFile())
        return;
    const qint64 before = diskBytesOf(path, 0);
    QFile file(path);
    if (!file.remove())
        Refuse(QStringLiteral("\"%1\" could not be deleted: %2").arg(shownPath(path), file.errorString()));
    run.Disk.fileChanged(path, before, 0);
}

// Every entry of the folder, files and folders alike, in the file system's order, whose
// name ends with `ending` (letter case aside), each followed by a TAB.
QString listDataFolder(const QString &folderName, const QString &ending)
{
    const QDir folder(acceptedPath(DataFolderPath(folderName)));
    const QString end = ending.toLower();
    QString list;
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : names) {
        if (name.toLower().endsWith(end))
            list += name + u'\t';
    }
    return list;
}

void appendBatchLine(Scripter &scripter, const QString &fileName, int delay)
{
    const QString problem = FileNameProblem(fileName);
    if (!problem.isEmpty())
        Refuse(problem);
    ScriptHost &host = scripter.host();
    const scriptfiles::BatchRow row{QString::number(host.batchRowCount() + 1), fileName, QString::number(delay)};
    // The row stays in the batch list, so what it holds (with the list's own room for a row)
    // counts for the rest of the run.
    constexpr std::int64_t kRowRoom = 512;
    scripter.chargeMemory(kRowRoom + script::textBytes(row.step) + script::textBytes(row.script) +
                          script::textBytes(row.delay));
    host.appendBatchRow(row);
}

const QString kFileName = QStringLiteral("The file name");
const QString kFolderName = QStringLiteral("The folder name");

} // namespace

void addFileBuiltins(Group &group)
{
    addCoded(group, "GetFile", {}, Type::String, "3EA",
             [](Scripter &run, Args) { return Value::text(loadChosenFile(run)); });
    addCoded(group, "SaveFile", {Type::String}, Type::Void, "405", [](Scripter &run, Args a) {
        saveChosenFile(run, a[0].s);
        return Value();
    });
    addCoded(group, "WriteFile", {Type::String, Type::String, Type::String}, Type::Void, "46B",
             [](Scripter &run, Args a) {
                 RequireNoNul(a[0].s, kFileName);
                 RequireNoNul(a[1].s, kFolderName);
                 const QString path = acceptedPath(WritableDataFile(a[1].s, a[0].s));
                 requireFolder(a[1].s, path);
                 writeWhole(run, path, a[2].s);
                 return Value();
             });
    addCoded(group, "ReadFile", {Type::String, Type::String}, Type::String, "46C", [](Scripter &run, Args a) {
        RequireNoNul(a[0].s, kFileName);
        RequireNoNul(a[1].s, kFolderName);
        return Value::text(readDataFile(run, a[0].s, a[1].s));
    });
    addCoded(group, "DeleteFile", {Type::String, Type::String}, Type::Void, "46D", [](Scripter &run, Args a) {
        RequireNoNul(a[0].s, kFileName);
        RequireNoNul(a[1].s, kFolderName);
        deleteDataFile(run, a[0].s, a[1].s);
        return Value();
    });
    addCoded(group, "ListFiles", {Type::String, Type::String}, Type::String, "46E", [](Scripter &, Args a) {
        RequireNoNul(a[0].s, kFolderName);
        RequireNoNul(a[1].s, QStringLiteral("The ending of the names"));
        return Value::text(listDataFolder(a[0].s, a[1].s));
    });
    addCoded(group, "AppendBatchLine", {Type::String, Type::Integer}, Type::Void, "470",
             [](Scripter &scripter, Args a) {
                 RequireNoNul(a[0].s, kFileName);
                 appendBatchLine(scripter, a[0].s, a[1].i);
                 return Value();
             });
}

} // namespace scripting::builtins
