#pragma once

#include "playslips/SlipUnits.h"

#include <QPointF>
#include <QString>

#include <optional>

class Database;

// The nudge moves every printed mark of one lottery by a small amount on top of the printer's
// calibration. Amounts are magnitudes in the loaded definition's unit; the direction rows give the
// sign. The stored text always uses a point; the print window's fields show and take the user's
// number form.
namespace PrintNudge {

// The widest amounts the entry fields take: 9.999 in, 99.99 mm. The arrows stop there too.
double maximumAmount(SlipUnit unit);
// The stored form: "0.000" for inches, "00.00" for millimetres.
QString formatAmount(double amount, SlipUnit unit);
// The same as a field shows it, in the user's number form: "0,015" in, "0,15" mm under de_DE.
QString shownAmount(double amount, SlipUnit unit, const QLocale &locale = QLocale());
// What a field takes: a digit or two, the locale's decimal separator, two or three decimals.
QString amountPattern(SlipUnit unit, const QLocale &locale = QLocale());
// A field's text, in the user's number form, as a number; empty or not a number reads as 0.
double readAmount(const QString &text, const QLocale &locale = QLocale());
// One arrow step (0.001 in, 0.01 mm) up or down of a field's text, written as the field shows
// it; a step down at 0 leaves the amount as it is.
QString stepUp(const QString &text, SlipUnit unit, const QLocale &locale = QLocale());
QString stepDown(const QString &text, SlipUnit unit, const QLocale &locale = QLocale());

// The print window's own millimetre factor, kept so its marks and nudges agree.
inline constexpr double MillimetreToInchFactor = 0.03937;

} // namespace PrintNudge

struct NudgeSetting
{
    enum Horizontal { Left = 0, Right = 1 };
    enum Vertical { Up = 0, Down = 1 };

    double horizontal = 0;
    int horizontalDirection = Left;
    double vertical = 0;
    int verticalDirection = Up;

    // The stored form "amount-row-amount-row", e.g. "0.015-1-0.020-0" or "00.40-0-01.25-1".
    QString text(SlipUnit unit) const;
    // Reads a stored form; a text that is not four fields of two amounts within the fields' range
    // and two direction rows gives nothing, and the window then starts from zero.
    static std::optional<NudgeSetting> fromText(const QString &text);

    // The signed shift in inches added to every mark: negative is left and up.
    QPointF adjustment(SlipUnit unit) const;

    bool operator==(const NudgeSetting &) const = default;
};

namespace PrintNudge {

// Writes the nudge text into NUDGE of the lottery `lotId` and commits. The caller passes the
// lottery whose definition the controls were loaded from, so no other lottery's nudge is
// overwritten. An empty LOTID, a failed statement or no such lottery rolls back and answers
// false with the reason in `error`.
bool storeNudge(Database &db, const QString &lotId, const QString &nudgeText, QString &error);
// The stored nudge of a lottery; nothing when it has none or it cannot be read.
std::optional<NudgeSetting> readNudge(Database &db, const QString &lotId);

} // namespace PrintNudge
