#pragma once

#include <QString>

#include <functional>
#include <optional>

// The input and output files of the utilities that rewrite a file line by line.
namespace UtilityFiles {

// The open dialog "Input File" and the save dialog "Output File" (starting in "Export
// Files"); nothing when either is cancelled, when the input is no file that can be read (told
// to the user at once), or when the output names the input itself, which is refused with a
// beep and a message so that the input is never overwritten.
struct Pair
{
    QString input, output;
};
std::optional<Pair> ask(const QString &suggestedOutput = {});

// Refuses an output that is the input itself (canonical paths, letter case aside): true
// after the beep and the message.
bool refuseSameFile(const QString &input, const QString &output);

// Reads `input` line by line (LF, CR LF or CR) and writes `transform` of each line, each
// followed by LF, to `output` through a temporary file that replaces it only when all is
// written. A line for which `transform` gives nothing is left out. False, after telling the
// user, when `input` is no file that can be read (OpenUserFileOrTell) or a line is too long to
// read: the output file is then left as it was. Throws on any other failure.
bool rewrite(const QString &input, const QString &output,
             const std::function<std::optional<QString>(const QString &)> &transform);

} // namespace UtilityFiles
