/*
 * Reads a file into text under a byte limit and writes text back with a closing line end. The path
 * form of Read opens the file and hands it to the device form, which checks the size, reads, then
 * decodes. Failures come back as messages in the result or the return value, so a caller has to
 * test those.
 */
#include "info/TextFiles.h"

#include "core/SeedFields.h"
#include "platform/FileWrites.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <memory>

namespace TextFiles {

QString TooLargeMessage()
{
    return QStringLiteral("This file is too large to display.");
}

ReadResult Read(const QString &path, qint64 limit)
{
    QString whyNot;
    const std::unique_ptr<QFile> file = OpenUserFile(path, &whyNot);
    if (!file) {
        ReadResult result;
        result.error = UserFileRefusal(path, whyNot);
        return result;
    }
    return Read(*file, path, limit);
}

ReadResult Read(QIODevice &device, const QString &path, qint64 limit)
{
    ReadResult result;
    // The open file's own size, so a name that is not a plain file is measured as it reads.
    if (device.size() > limit) {
        result.tooLarge = true;
        result.error = TooLargeMessage();
        return result;
    }
    QByteArray bytes;
    QString reason;
    if (!SeedFields::ReadAll(device, bytes, reason, limit)) {
        result.error =
            QStringLiteral("\"%1\" could not be read (%2).").arg(QDir::toNativeSeparators(path), reason);
        return result;
    }
    // A sequential device such as a pipe reports only the bytes waiting, so it can pass the first
    // check; the length really read is judged again.
    if (bytes.size() > limit) {
        result.tooLarge = true;
        result.error = TooLargeMessage();
        return result;
    }
    // Stateless makes a sequence cut off at the end count as an error too: a lone final byte E9
    // sends the whole content to Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    result.text = text;
    return result;
}

QString Write(const QString &path, const QString &text, bool append)
{
    return WriteUtf8(path, text.toUtf8(), append);
}

QString WriteUtf8(const QString &path, const QByteArray &utf8, bool append)
{
    const QByteArrayView lineEnd("\n");
    // The line end goes along as a second part, so the text needs no copy with it appended.
    const QString reason = append ? AppendWhole(path, {utf8, lineEnd}) : SaveWhole(path, {utf8, lineEnd});
    if (reason.isEmpty())
        return {};
    return QStringLiteral("\"%1\" could not be written (%2).").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace TextFiles
