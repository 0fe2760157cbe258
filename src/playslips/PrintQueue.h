#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// The print queue that the main window and the quick printing window write for the print
// window: the lottery's LOTID on the first line, then one number set a line. The print window
// only reads it, so Reload can read the same file again. Writer and reader live here together
// so that both agree on the place and the encoding.
struct PrintQueue
{
    QString lotId;
    // The queued lines after the LOTID, in file order and unchanged; blank lines count.
    QStringList lines;

    // "printqueue.dat" in "Temp Files" of the user data folder.
    static QString fileName() { return QStringLiteral("printqueue.dat"); }
    // The queue's one place: that file in the data folder, whatever the default file location
    // says, so the print window always finds what a writer left.
    static QString path();

    // Replaces the queue with `lotId`, a line end, then `sets` character for character in UTF-8
    // (no line tested, trimmed or converted, no line end added after the last one). For a
    // virtual lottery `lotId` is its own, beginning with "V"; the print window maps it to a
    // member. An earlier queue stays whole until the new one is.
    // False, with the path and the reason in `error`, when it cannot be written (the
    // "Temp Files" folder is missing, say).
    static bool write(const QString &lotId, const QString &sets, QString &error);

    // Reads the whole queue. False, with the reason in `error`, when it cannot be read or
    // holds no LOTID line at all.
    static bool read(QIODevice &device, PrintQueue &queue, QString &error);

    // The lines of a queue text: CR LF, CR and LF all end a line, even mixed in one file. The
    // text after the last line end is kept, trimmed, only when something is left of it, so a
    // file ending in a line end gives no empty last line.
    static QStringList splitLines(const QString &text);

    // The text a queued line is listed and printed as: its runs of digits, leading zeros kept,
    // joined by single dashes ("Set 1: 4 5 6" is "1-4-5-6"); empty when it holds no digit.
    static QString setText(const QString &line);

    // The whole numbers of a set text ("007" is 7). False, naming the field, for a field too
    // large to be any lottery's number.
    static bool setNumbers(const QString &setText, QList<int> &numbers, QString &error);
};
