#pragma once

#include <QFile>
#include <QString>

// The import log "import.txt" in the "Logs" folder of the data folder. An import opens it
// once before its first line: appended to when the setting Conflict is "APPEND", else
// created anew. Lines end with LF.
class ImportLog
{
public:
    static QString path();

    // False, with errorString() set, when the file cannot be opened.
    bool open(bool append);
    void writeLine(const QString &text);
    // Writes `GlobalModule::TimeStamp() + ": " + text`.
    void writeStamped(const QString &text);
    void close();
    QString errorString() const { return m_file.errorString(); }

private:
    QFile m_file;
};
