#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// An SQL file for the SQL file runner: one statement per line (a line ends at CR, LF or CR LF).
// Each line is trimmed and loses one final ";"; a line that then begins with "//" is a comment
// and is dropped; every other line, an empty one included, is a statement. "//" after other
// text belongs to the statement.
namespace SqlFileReader {

// The statement a line gives, or nothing for a comment line.
std::optional<QString> Statement(const QString &line);

// The statements of the whole device, decoded as UTF-8.
QStringList Read(QIODevice &device);

} // namespace SqlFileReader
