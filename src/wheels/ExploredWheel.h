#pragma once

#include <QString>

class QIODevice;

// What the Wheel Explorer shows of one wheel file: its text, and what its name and its lines
// say. It only reads; the file need not be listed in the wheel table.
struct ExploredWheel
{
    QString name;        // the file name in lower case
    QString description; // the wheel description made from that name
    QString v, k, t;     // fields 2, 1 and 4 of the name, as written
    QString text;        // every line followed by a line feed
    int rows = 0;        // the lines read
    int columns = 0;     // the TAB-separated fields of the last line (0 without a line)

    // True when the name ends in "dat" (in any letter case): the only test a file must pass.
    static bool IsWheelFile(const QString &fileName);

    // The name part, from the file's name alone.
    static ExploredWheel FromName(const QString &fileName);
    // The largest file read: far more tickets than any wheel the program makes or imports.
    static constexpr qint64 SizeLimit = 8000000;

    // Reads the file's lines into `text`, `rows` and `columns`. Empty on success; else what
    // the user is told (the file cannot be read, or is larger than SizeLimit), and the wheel
    // is unchanged.
    QString readLines(const QString &path);
    QString readLines(QIODevice &device);
};
