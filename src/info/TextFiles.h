#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// Reading and writing the whole text of a file, as the file viewer and the proofreader do.
namespace TextFiles {

// The largest file either window shows: 8,000,000 bytes.
inline constexpr qint64 SizeLimit = 8000000;

// "This file is too large to display.": what a refused file gives.
QString TooLargeMessage();

struct ReadResult
{
    std::optional<QString> text; // the content; nothing when refused or unreadable
    bool tooLarge = false;
    QString error; // why, for the user
};

// The whole content of `path`, refused when larger than `limit` bytes. No character is
// changed; UTF-8 is read as such, and a file that is not UTF-8 byte for byte as Latin-1.
ReadResult Read(const QString &path, qint64 limit = SizeLimit);
// The same for an open device; `path` names it in messages.
ReadResult Read(QIODevice &device, const QString &path, qint64 limit = SizeLimit);

// Writes `text` and one line end to `path`: after the old content when `append` is true,
// else replacing the file whole. Either way the file is replaced through a temporary file,
// so a failed or interrupted write leaves the old file as it was. The empty text on
// success, else what failed.
QString Write(const QString &path, const QString &text, bool append);
// The same for a text kept in UTF-8 already (a long report).
QString WriteUtf8(const QString &path, const QByteArray &utf8, bool append);

} // namespace TextFiles
