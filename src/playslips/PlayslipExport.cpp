/*
 * Lists the definition files a user can copy to the Desktop and carries out the copy. scan() walks
 * the two folders, filters the names with qualifies() and has ProcessPS read the three header
 * lines of each file that remains; such a file becomes an entry, a note in the unreadable list, or
 * is passed over when its header differs. copyTo() works later from a single entry and reads the
 * file afresh.
 */
#include "playslips/PlayslipExport.h"

#include "platform/NumberFormat.h"
#include "playslips/PlayslipFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace PlayslipExport {

bool qualifies(const QString &fileName)
{
    // "AB12.DAT" passes; "A.dat" has only five characters and does not.
    return fileName.size() == 8 && fileName.right(4).toLower() == u".dat";
}

std::optional<QString> ProcessPS(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    return ProcessPS(file, QFileInfo(path).fileName(), error);
}

std::optional<QString> ProcessPS(QIODevice &device, const QString &fileName, QString *error)
{
    int number = 0;
    int tooLong = 0; // the first line past the limit
    // Each line without its line end; a missing line reads as empty.
    const auto nextLine = [&]() {
        ++number;
        // The longest line taken, its line end, and one byte more to tell a longer one.
        QByteArray line = device.readLine(HeaderLineLimit + 3);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // Only the first overlong line is remembered: its unread rest is what the next call
        // returns, so later line numbers no longer match the file.
        if (tooLong == 0 && line.size() > HeaderLineLimit)
            tooLong = number;
        return QString::fromUtf8(line);
    };
    // An empty text means "not a current definition", while std::nullopt means a failure with
    // `error` filled in; scan() treats the two differently.
    if (nextLine() != PlayslipFile::header())
        return QString();
    const QString name = nextLine().mid(3);
    const QString saved = nextLine().mid(3);
    // A device that is not a file makes the cast null and skips this check. It stands before the
    // length check, so a read error is the reason reported when both apply.
    if (const auto *file = qobject_cast<const QFileDevice *>(&device);
        file && file->error() != QFileDevice::NoError) {
        *error = file->errorString();
        return std::nullopt;
    }
    if (tooLong > 0) {
        *error = QStringLiteral("line %1 is longer than %2 characters").arg(tooLong).arg(HeaderLineLimit);
        return std::nullopt;
    }
    return name + QStringLiteral(" (") + fileName + QStringLiteral("), ") + saved;
}

ScanResult scan(const QString &userFolder, const QString &applicationFolder,
                const std::function<void(const QString &)> &reading)
{
    ScanResult result;
    for (const QString &folder : {userFolder, applicationFolder}) {
        const bool user = folder == userFolder;
        const QDir dir(folder);
        if (folder.isEmpty() || !dir.exists())
            continue;
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &name : names) {
            if (!qualifies(name))
                continue;
            if (reading)
                reading(name);
            QString error;
            const std::optional<QString> text = ProcessPS(dir.filePath(name), &error);
            if (!text) {
                result.unreadable.append(dir.filePath(name) + QStringLiteral(" cannot be read: ") + error);
                continue;
            }
            if (text->isEmpty())
                continue;
            result.entries.append({user ? *text + QLatin1Char('*') : *text, name, dir.path(), user});
            result.userDefined = result.userDefined || user;
        }
    }
    // Texts compare by character code, so capitals sort before small letters.
    std::stable_sort(
        result.entries.begin(), result.entries.end(),
        [](const PlayslipExportEntry &a, const PlayslipExportEntry &b) { return a.text < b.text; });
    return result;
}

QString foundText(int count)
{
    return Format(count, u"#,##0") + QStringLiteral(" playslip settings found.");
}

CopyResult copyTo(const PlayslipExportEntry &entry, const QString &desktop, bool replace, QString *error)
{
    const QString target = QDir(desktop).filePath(entry.fileName);
    // Tested before the source is opened, so an Exists answer costs no reading.
    if (!replace && QFileInfo::exists(target)) {
        *error = QStringLiteral("A file named %1 is already on your Desktop.").arg(entry.fileName);
        return CopyResult::Exists;
    }
    QFile source(entry.path());
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return CopyResult::Failed;
    }
    const QByteArray contents = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        *error = source.errorString();
        return CopyResult::Failed;
    }
    if (!PlayslipFiles::writeChecked(target, contents, *error))
        return CopyResult::Failed;
    return CopyResult::Copied;
}

} // namespace PlayslipExport
