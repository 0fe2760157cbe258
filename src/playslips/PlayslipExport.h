#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// The definitions a user can copy to the Desktop: every current definition file named with a
// four-character stem and ".dat" in the user's folder and in the folder shipped with the
// program, each tied to the file it came from.
struct PlayslipExportEntry
{
    QString text; // lottery name, " (", file name, "), " saving date; "*" for the user's
    QString fileName;
    QString folder;
    bool userDefined = false;
    QString path() const { return folder + QLatin1Char('/') + fileName; }
};

namespace PlayslipExport {

// Eight characters, the last four ".dat" in any case.
bool qualifies(const QString &fileName);

// The longest header line read: the name and the saving date lines are far shorter.
inline constexpr int HeaderLineLimit = 1024;

// The entry of one file without the "*": empty for a file that is not a current
// definition; none, with `error` saying why, when the file cannot be read or a header line
// is longer than HeaderLineLimit.
std::optional<QString> ProcessPS(const QString &path, QString *error);
// The same for an open device; `fileName` is the name the entry shows.
std::optional<QString> ProcessPS(QIODevice &device, const QString &fileName, QString *error);

struct ScanResult
{
    QList<PlayslipExportEntry> entries; // sorted by their texts
    bool userDefined = false;
    QStringList unreadable; // "<path> cannot be read: <reason>" for each file left out so
};
// `reading` is told each qualifying file's name before it is read.
ScanResult scan(const QString &userFolder, const QString &applicationFolder,
                const std::function<void(const QString &fileName)> &reading = {});

// "#,### playslip settings found."
QString foundText(int count);

enum class CopyResult { Copied, Exists, Failed };
// Copies the entry's file into `desktop` under its own name. A file of that name there is
// kept (Exists) unless `replace` is set; the copy is checked against the original before
// it counts as Copied, and a failed one leaves a file that was there untouched.
CopyResult copyTo(const PlayslipExportEntry &entry, const QString &desktop, bool replace, QString *error);

} // namespace PlayslipExport
