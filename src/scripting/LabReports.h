#pragma once

#include <QString>

// What the laboratory window shows when a script fails: the error block that follows what the
// run printed in the Output area, and the span of the source line the error names.
namespace scripting {

// "Compiler Error." and the line (counted from 1), the error number and its message, each on
// a line of its own after a TAB; the last line has no line end.
QString CompilerErrorBlock(int line, int number, const QString &message);
// The same for a run-time exception: "Runtime Error.", the line, its number and message.
QString RuntimeErrorBlock(int line, int number, const QString &message);

// The same in one sentence for the Source Code tab: "Compiler error 11 on line 3: The name
// "x" is not defined." or "Runtime error 2 on line 4." when the error has no message.
QString CompilerErrorLine(int line, int number, const QString &message);
QString RuntimeErrorLine(int line, int number, const QString &message);

// The characters of the zero-based line `line` of `source` with its line end ("\n"); the last
// line runs to the end of the text. A line outside the text gives an empty span at 0.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextSpan &) const = default;
};
TextSpan LineSpan(const QString &source, int line);

} // namespace scripting
