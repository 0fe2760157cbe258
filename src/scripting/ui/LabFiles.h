#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QFile;
class QIODevice;

// The laboratory's folders and the way its file commands tell of a failure.
namespace LabFiles {

// "Scripts" and "Batch Files" in the data folder: where script and batch rows live and the
// source dialogs start.
QString scriptsFolder();
QString batchFolder();

// The dialogs of the laboratory's text files (scripts, batch files, output): the chosen file,
// or nothing after Cancel.
std::optional<QString> openTextFile(const QString &title, const QString &prompt, const QString &folder);
std::optional<QString> saveTextFile(const QString &title, const QString &prompt, const QString &folder,
                                    const QString &suggestedName, const QString &holds);

// The whole file, or nothing after telling the user why it cannot be read.
std::optional<QByteArray> readWhole(const QString &path);
// The most a source file loaded into the editor may hold: tens of thousands of lines, far more
// than a script needs, yet little enough for the editor to lay out at once.
constexpr qint64 kMaxEditedSourceBytes = 1024 * 1024;
// A source file for the editor, whole, or nothing after telling the user why not (it cannot be
// read, or it is bigger than kMaxEditedSourceBytes).
std::optional<QByteArray> readSource(const QString &path);
void tellNotRead(const QFile &file);
// Writes the file at `path` anew through `write` (false when not everything was written), by way
// of a temporary file, so a failed save leaves the older file whole. A failure is told ("The
// batch could not be saved to …: reason") and answers false.
bool save(const QString &path, const QString &what, const std::function<bool(QIODevice &)> &write);
bool save(const QString &path, const QString &what, const QByteArray &bytes);

} // namespace LabFiles
