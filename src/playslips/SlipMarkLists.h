#pragma once

#include "playslips/PlayslipDefinition.h"
#include "playslips/SlipUnits.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

class QIODevice;

// The two tab-delimited exchange files of the wizard's mark lists and the clipboard text of
// both: one entry a line, its cells joined by single TABs, no heading, quoting or comment.
// A special mark has three cells (name, H, V), an override mark four (key, name, H, V).
namespace SlipMarkText {

// An entry from one line: the first fields as they stand, a missing one empty, further
// fields ignored.
SpecialMark specialMarkFromLine(const QString &line);
OverrideMark overrideFromLine(const QString &line);

QString specialMarkLine(const SpecialMark &mark);
QString overrideLine(const OverrideMark &mark);

// Every entry's line, each followed by `lineEnd` (the last one too).
QString specialMarksText(const QList<SpecialMark> &marks, const QString &lineEnd);
QString overridesText(const QList<OverrideMark> &marks, const QString &lineEnd);

// Reads a special-marks file: only lines of exactly three fields become marks, every other
// line (an empty one, a definition file's lines) is skipped. Marks are appended to `marks`;
// a file that cannot be read adds none and gives false with `error`.
bool readSpecialMarks(QIODevice &device, QList<SpecialMark> &marks, QString &error);
// Reads an override file: every line is an entry, an empty line an entry of empty cells.
bool readOverrides(QIODevice &device, QList<OverrideMark> &marks, QString &error);

// Writes `text` to `path` through a temporary file, so a failed write keeps the older file.
bool writeFile(const QString &path, const QString &text, QString &error);

} // namespace SlipMarkText

// A coordinate cell of a mark list: the text it shows and, once the program has formatted it,
// the exact value behind that text. A unit switch converts the exact value while the text is
// still the one formatted from it, so switching back and forth never compounds rounding; a
// text typed or loaded since is read afresh.
struct SlipCoordinate
{
    QString text;
    std::optional<double> exact;
    bool operator==(const SlipCoordinate &) const = default;
};

namespace SlipCoordinates {

// A coordinate as a definition or an exchange file holds it ("12.5", the plain form), shown
// the same digit for digit in the user's number form ("12,5" under de_DE), its value exact.
SlipCoordinate fromFile(const QString &text, const QLocale &locale = QLocale());
// What a cell shows (or the user typed into it) in the file's plain form again.
QString fileText(const SlipCoordinate &cell, const QLocale &locale = QLocale());
// A typed coordinate read by the user's number form and written with the unit's picture.
SlipCoordinate typed(const QString &text, SlipUnit unit, const QLocale &locale = QLocale());
// The same coordinate in `to`, written with that unit's picture.
SlipCoordinate converted(const SlipCoordinate &cell, SlipUnit from, SlipUnit to, const QLocale &locale = QLocale());

// The number a typed text starts with, in the user's number form ("0,5" under de_DE); 0 when
// it starts with none.
double leadingNumber(const QString &text, const QLocale &locale = QLocale());
// A special mark can be added when its name is not empty and both coordinates start with a
// number above 0.
bool canAddSpecialMark(const QString &name, const QString &h, const QString &v,
                       const QLocale &locale = QLocale());

} // namespace SlipCoordinates
