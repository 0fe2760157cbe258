#pragma once

#include <QByteArray>
#include <QChar>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;

// The plain text rules the shipped catalogue files share: lines ended by CR LF, LF or a lone
// CR; fields split at one separator, without quotes or escapes; whole-number fields.
namespace SeedFields {

// Opens the shipped file at `path` and hands it to `read`, which returns an empty text on
// success and the reason otherwise. When the file is missing, cannot be opened or cannot be
// read, tells the user once: `what` names the file ("The wheel catalogue"), `consequence`
// says what the program does without it. False then.
bool ReadShippedFile(const QString &path, const QString &what, const QString &consequence,
                     const std::function<QString(QIODevice &)> &read);

// Reads `device` to its end into `data`, in chunks so that a small file needs no large
// buffer; with a `limit` of 0 or more, it stops one byte past it, so that data.size() > limit
// tells a device that holds more. False, with `error` saying why, when it is not open for
// reading or a read fails.
bool ReadAll(QIODevice &device, QByteArray &data, QString &error, qint64 limit = -1);

// The lines of `data` read as UTF-8, without their line ends. A line end at the very end
// does not start another (empty) line.
QStringList Lines(const QByteArray &data);

// Exactly `count` fields: those past `count` are dropped, those the line does not reach are
// empty. Blanks belong to their field.
QStringList Split(const QString &line, QChar separator, int count);

// An optional minus sign and decimal digits, blanks at the ends ignored; nothing for any
// other text (an empty field included) or a number beyond 64 bits.
std::optional<qint64> Integer(const QString &field);

} // namespace SeedFields
