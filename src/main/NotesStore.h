#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The note and the web link kept for one lottery: two small UTF-8 text files named after the
// lottery's drawing table ("L003.txt"), the note in the "Notes" folder and the link in the
// "Hyperlinks" folder of the data folder. A table name that could lead a path out of those
// folders names no file: every call then fails with errorString() saying why.
class NotesStore
{
public:
    // The longest link line: a longer one reads as none. A note is read whole, whatever its size.
    static constexpr qint64 LinkSizeLimit = 4096;
    // A note past this size goes into the note area only when the user asks for it there: the
    // area holds about AreaBytesPerNoteByte bytes of memory for each byte of the note (its
    // characters in UTF-16 and the layout of each line), and every key is slow in it.
    static constexpr qint64 LargeNoteBytes = 32 * 1024 * 1024;
    static constexpr qint64 AreaBytesPerNoteByte = 7;

    // How a note of `bytes` fits the note area with `availableBytes` of memory free (-1 when
    // the system does not tell): shown at once, shown when the user asks, or not at all.
    enum class AreaFit { Ordinary, Large, BeyondMemory };
    static AreaFit FitInArea(qint64 bytes, qint64 availableBytes);

    explicit NotesStore(const QString &table);

    bool isValid() const { return !m_noteFile.isEmpty(); }
    QString noteFile() const { return m_noteFile; }
    QString linkFile() const { return m_linkFile; }

    bool hasNote() const;
    // The note file's size in bytes; 0 when there is none.
    qint64 noteSize() const;
    // The whole note as stored; nothing when there is no note file, or it cannot be read
    // (errorString() is empty for the first, says why for the other).
    std::optional<QString> readNote();
    // Replaces the note file with `text`, exactly as given; the previous note stays whole
    // when the write fails.
    bool writeNote(const QString &text);
    // Keeps what the note file holds and adds to its end what `text` holds beyond it, so
    // that nothing is lost and saving twice adds nothing. The note area shows the stored
    // note with the user's additions: when `text` begins with the stored note (line ends
    // aside) only the rest is added; when the stored note already ends with `text` (saved
    // before) nothing is; otherwise (the note was edited or replaced) all of `text` is.
    bool appendNote(const QString &text);
    // False when there was no note file to delete, or it could not be removed.
    bool deleteNote();

    // The first line of the link file, without its line end; empty when there is none or it
    // is longer than LinkSizeLimit bytes.
    QString readLink() const;
    // Replaces the link file with `link` and a line end.
    bool writeLink(const QString &link);

    QString errorString() const { return m_error; }

    // The page a link field's text stands for: the text as typed when it names an http or
    // https address, else "http://" in front of it. Any other scheme, or text that makes no
    // address with a host, gives an invalid QUrl.
    static QUrl pageAddress(const QString &link);

    // The whole text of a file dropped on the note area; nothing, with `error` set, when it
    // cannot be read.
    static std::optional<QString> ReadDropped(const QString &path, QString *error);

private:
    bool replace(const QString &path, const QByteArray &contents);
    bool readStored(QByteArray &stored);

    QString m_noteFile;
    QString m_linkFile;
    QString m_error;
};
