#pragma once

#include "playslips/PlayslipDefinition.h"

#include <QLocale>
#include <QString>

class QIODevice;

// The playslip definition file: a header line, the lottery's name, the date of writing,
// the settings "A0" to "A28" each with a comment, then one line per special mark and,
// when "A27" is 1, one per override mark. Lengths carry a point as decimal mark.
class PlayslipFile
{
public:
    static QString header(); // "// QUORVANE V8 PLAYSLIP DEFINITION FILE"

    // Applies a file onto `definition`, as the wizard applies it onto its fields: a setting
    // the file does not give keeps its value, a later line of a key wins, and override lines
    // count only while "A27" (as read so far, or as `definition` held it) is 1. The marks
    // lists are emptied once the header is accepted. False, with errorString(), for a file
    // whose first line is not exactly the header, or a read that fails.
    bool read(QIODevice &device, PlayslipDefinition &definition);
    // read() of the file at `path`.
    bool load(const QString &path, PlayslipDefinition &definition);

    // Writes every setting (an unset one as "0"), the special marks and, with "A27" on, the
    // overrides. Refused with errorString() before a byte is written when an entry holds a
    // TAB, a line end or "//", which the format cannot carry.
    bool write(QIODevice &device, const PlayslipDefinition &definition);

    // Writes to a temporary file beside `path` and renames it over `path` only once it is
    // whole, so a failed save keeps the previous file.
    bool save(const QString &path, const PlayslipDefinition &definition);

    QString errorString() const { return m_error; }

    // Why `definition` cannot be written, or empty when it can.
    static QString entryProblem(const PlayslipDefinition &definition);

    // A length as the file carries it: `text` read in the user's number form, written with
    // a point and no grouping; a text that is no number gives "0".
    static QString convert(const QString &text, const QLocale &locale = QLocale());
    // A length from the file as a field shows it: two decimals for millimetres, three for
    // inches, in the user's number form.
    static QString fix(const QString &text, bool millimetres, const QLocale &locale = QLocale());

private:
    QString m_error;
};

// Where definitions live: the user's "Playslip Files" in the data folder (the only place
// the program writes them), then the "Lottery Playslip Files" shipped with the program.
namespace PlayslipFiles {

QString userFolder();
QString applicationFolder();

// A LOTID names a file only when it cannot point out of its folder: not empty, no "/",
// "\\", ":", "..", control characters, or blanks at either end.
bool isValidLotId(const QString &lotId);
// LOTID + ".dat", or empty for an id that is not a valid name.
QString fileName(const QString &lotId);
QString userPath(const QString &lotId);
QString applicationPath(const QString &lotId);
// The user's file when it exists, else the shipped one when it exists, else empty.
QString find(const QString &lotId);

// Saves `definition` as the user's file of `lotId`, the only place definitions are written.
// Answers the path, or empty with `error` saying why (an id that is no valid name included).
QString saveUserCopy(const QString &lotId, const PlayslipDefinition &definition, QString &error);
// Writes `contents` to `path` through a temporary file renamed over it only once whole, then
// reads the file back: true only when it holds exactly `contents`, else false with `error`.
// A write that fails leaves an earlier file at `path` as it was.
bool writeChecked(const QString &path, const QByteArray &contents, QString &error);
// What the user is told after a save.
QString savedMessage(const QString &lotteryName, const QString &path);

} // namespace PlayslipFiles
