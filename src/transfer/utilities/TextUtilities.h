#pragma once

#include "transfer/import/ImportRules.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

class QIODevice;

// The small text tools that prepare a drawings file for an import: the inspector's report,
// the field stripper's fields, the date prefixer's dates and the space remover's options.
namespace TextUtilities {

// What the inspector finds in a file read with an import's date order and separators.
struct Inspection
{
    qint64 dataLines = 0;
    int fields = 0; // of the last line
    // Numbers as the file writes them, however long: a field of eleven digits is reported
    // as it stands, not wrapped round to a negative number.
    qint64 minimum = 999;
    int minimumLine = 0, minimumPosition = 0;
    qint64 maximum = -1;
    int maximumLine = 0, maximumPosition = 0;
    std::array<qint64, 7> weekdays{}; // Sunday to Saturday
    QString error;                    // why the reading stopped short (a line too long), else empty

    QString report() const;
};
// Reads every line (blank ones too) after an optional dropped first one; stops at a line too
// long to read, saying so in `error`.
Inspection Inspect(QIODevice &input, const ImportRules::LineFormat &format, bool ignoreFirst);
// The weekday (0 Sunday … 6 Saturday) of a date given by its parts; parts that make no
// calendar date roll over (the 30th of February is in March), so every line has one.
int Weekday(int year, int month, int day);

// The fields of a line cut at every `delimiter`: a line without one is one field, two in a
// row enclose an empty field.
QStringList Fields(const QString &line, const QString &delimiter);
// The fields whose `keep` flag is set, in line order, joined by `delimiter`; fields past the
// end of `keep` are not kept.
QString KeepFields(const QString &line, const QString &delimiter, const QVector<bool> &keep);

// The `count`-th day whose weekday is set in `days` (index 0 Sunday), counting back from `end`
// and `end` included: the first of `count` drawings whose last is on `end` when that is a
// drawing day, else on the drawing day before it. Nothing when no day is set or `count` is
// below 1.
std::optional<QDate> StartingDate(const QDate &end, int count, const std::array<bool, 7> &days);
// The next day after `date` whose weekday is set.
QDate NextDrawingDay(const QDate &date, const std::array<bool, 7> &days);
// Month, day and year without leading zeros in the date order, joined by `separator`.
QString FormattedDate(const QDate &date, int dateOrder, const QString &separator);

struct SpaceOptions
{
    bool leftTrim = false, rightTrim = false, unitize = false, removeAll = false;
};
// The options in their fixed order: left trim, right trim, runs of blanks to one, all
// blanks away. Only the blank (character 32) counts as a space.
QString RemoveSpaces(QString line, const SpaceOptions &options);

} // namespace TextUtilities
