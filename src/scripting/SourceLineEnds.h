#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A script file keeps the line ends it was loaded with. The editor holds lines, not line ends
// (it reads CR, LF and CR LF alike), so the laboratory notes the file's line end at Load and
// writes the lines back with it at Save: a file of CR LF lines is saved byte for byte as it was
// loaded, edited or not.
namespace SourceLineEnds {

// The line end a source file uses: the first one its bytes hold ("\r\n", "\r" or "\n"); "\n"
// for a file of one line.
QByteArray Of(QByteArrayView bytes);
// The editor's text, whose lines are separated by "\n", as UTF-8 bytes whose lines end in
// `lineEnd`.
QByteArray Bytes(const QString &text, QByteArrayView lineEnd);

} // namespace SourceLineEnds
