#pragma once

#include <QFile>
#include <QString>

// The import log "import.txt" in the "Logs" folder of the data folder. An import opens it
// once before its first line: appended to when the setting Conflict is "APPEND", else
// created anew. Each line goes to the file as it is written, so an import that is killed
// half way leaves the lines it had logged. Lines end with LF.
class ImportLog
{
public:
    static QString path();

    // False, with errorString() set, when the file cannot be opened.
    bool open(bool append);
    // False, with errorString() set, when the line could not be written whole.
    bool writeLine(const QString &text);
    // Writes `GlobalModule::TimeStamp() + ": " + text`.
    bool writeStamped(const QString &text);
    void close();
    QString errorString() const { return m_writeError.isEmpty() ? m_file.errorString() : m_writeError; }

private:
    QFile m_file;
    QString m_writeError; // why the last line could not be written
};
