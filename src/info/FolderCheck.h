#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The file operations of the folder-permission test, one virtual call each, so that a test
// can make any single step fail as a folder without permission would.
class FolderProbe
{
public:
    virtual ~FolderProbe() = default;
    virtual bool isWritable(const QString &folder);
    // Creates the file, writes `line` and a line end, closes it: false on an input/output failure.
    virtual bool writeLine(const QString &path, const QString &line);
    // The first line without its line end; nothing when the file cannot be opened or read.
    virtual std::optional<QString> readFirstLine(const QString &path);
    virtual void remove(const QString &path);
    virtual bool exists(const QString &path);
};

struct FolderCheckResult
{
    QString checks;         // one "0" (passed) or "1" (failed) per check made, in order
    bool ioFailure = false; // a test file could not be created, written, opened or read

    bool allPassed() const { return !ioFailure && checks == QLatin1String("000000000000"); }
};

namespace FolderCheck {

// The data folder's "Preferences" and "Database" folders and the user's configuration
// folder, built afresh from the locations; none is created.
QStringList Folders();

// Checks each folder in turn (writable, create and write, read back, delete) with the test
// file stamp + ".txt" holding the stamp. The run ends at the first input/output failure.
// Every test file it created is gone afterwards as far as the folder allows, whatever failed.
FolderCheckResult Run(const QStringList &folders, const QString &stamp, FolderProbe &probe);

// The check text read as a binary number, its first character the most significant; any
// character but "1" adds nothing.
double Bin2Dec(const QString &checks);

// The error code: Bin2Dec in hexadecimal capitals without prefix ("800", "1", "0").
QString ErrorCode(const QString &checks);

// "Errors found. Error code: "800" on permissions."
QString ErrorMessage(const QString &checks);
// "IO Errors found. Error code: "1" on permissions."
QString IoErrorMessage(const QString &checks);

} // namespace FolderCheck
