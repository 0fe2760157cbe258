#pragma once

#include <QString>

#include <functional>

class QIODevice;

// The first lines of a text file as the import windows show them before anything is read in
// full. Only the start of the file that those lines can take is read, however long its lines
// are: a file of one line of gigabytes shows at once.
namespace FilePreview {

// The most bytes of a file that `maxLines` lines and a dropped first line take: each line at
// LineReader's longest with a CR LF, twice over for a UTF-16 file, and a byte-order mark. A
// longer line is told as too long once that much of it is read, so reading on to its end
// would show nothing more.
qint64 BytesFor(int maxLines);

// Up to `maxLines` lines of `device` (open for reading) after an optional dropped first line,
// each cleaned by `clean` (given the line and its number among those shown), TABs shown as
// "[tab]", cut to a length a pane shows at once (LongLines::CutLine), each followed by LF; a
// line too long to read shows as the reader's message in braces. A line that may go on past the
// start read is left out. Reads at most BytesFor(maxLines) bytes; `error` tells a failed read.
QString Lines(QIODevice &device, bool ignoreFirst, int maxLines,
              const std::function<QString(const QString &, int)> &clean, QString *error);

} // namespace FilePreview
