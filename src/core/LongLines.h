#pragma once

#include <QString>

// A text pane lays out a word-wrapped line in time that grows with the square of its length:
// a line of a megabyte holds the window for a minute. Panes that show what a file holds
// therefore never get a line longer than DisplayLimit characters whole: they show it cut
// with a marker, or refuse the file.
namespace LongLines {

// Long enough for any paragraph of prose, short enough to lay out at once.
inline constexpr qsizetype DisplayLimit = 10000;

// `line` when it is at most `limit` characters long, else its first `limit` characters and
// a marker that gives its whole length.
QString CutLine(const QString &line, qsizetype limit = DisplayLimit);
// The same for a line of `length` characters of which only `head`, its first characters (at
// least `limit` of them), is at hand.
QString CutLineHead(QStringView head, qint64 length, qsizetype limit = DisplayLimit);
// `text` with each of its lines (ended by LF) cut as CutLine does.
QString Cut(const QString &text, qsizetype limit = DisplayLimit);
// The number (from 1) of the first line of `text` longer than `limit` characters, or 0.
qint64 FirstLongLine(const QString &text, qsizetype limit = DisplayLimit);
// "Line 3 is longer than 10,000 characters, too long to show."
QString TooLongMessage(qint64 line, qsizetype limit = DisplayLimit);
// For a pane whose text is edited and saved, where a cut would reach the file: the message
// that refuses `text` for its first line longer than DisplayLimit, or empty when it has none.
QString Refusal(const QString &text);

} // namespace LongLines
