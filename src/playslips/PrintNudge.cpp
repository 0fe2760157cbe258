/*
 * Carries a nudge between field text in the user's number form, a NudgeSetting, and the
 * dash-separated text kept in the NUDGE column. The step functions read a field, change the number
 * and write it back as field text. NudgeSetting::text and fromText convert the stored form, which
 * storeNudge and readNudge exchange with the database, and adjustment yields the signed shift in
 * inches. Neither a NudgeSetting nor its stored text records the unit, so callers pass the one of
 * the loaded definition.
 */
#include "playslips/PrintNudge.h"

#include "platform/Database.h"
#include "platform/NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace PrintNudge {

namespace {
// One unit of the last decimal written: three decimals for inches, two for millimetres.
double nudgeStep(SlipUnit unit) { return unit == SlipUnit::Inches ? 0.001 : 0.01; }
} // namespace

double maximumAmount(SlipUnit unit) { return unit == SlipUnit::Inches ? 9.999 : 99.99; }

QString formatAmount(double amount, SlipUnit unit)
{
    // The lower bound matters to the stored form as well: a minus sign would read as one more
    // separator in fromText.
    const double clamped = std::clamp(amount, 0.0, maximumAmount(unit));
    if (unit == SlipUnit::Inches)
        return QString::number(clamped, 'f', 3);
    // Padded with zeros to five characters, so 0.4 becomes "00.40" and 12.5 stays "12.50".
    return QStringLiteral("%1").arg(clamped, 5, 'f', 2, QLatin1Char('0'));
}

QString shownAmount(double amount, SlipUnit unit, const QLocale &locale)
{
    // The field writes the amount as every length is written on the screen, one zero before the
    // separator ("0,15"), not in the stored form's two ("00.15").
    const double clamped = std::clamp(amount, 0.0, maximumAmount(unit));
    return UserNumberText(QString::number(clamped, 'f', unit == SlipUnit::Inches ? 3 : 2), locale);
}

QString amountPattern(SlipUnit unit, const QLocale &locale)
{
    // Escaped because a bare point in a pattern matches any character.
    const QString point = QRegularExpression::escape(locale.decimalPoint());
    // Where the locale has digits of its own, both those and 0 to 9 are accepted.
    const QString digit = locale.zeroDigit() == u"0"
                              ? QStringLiteral("[0-9]")
                              : QStringLiteral("[0-9%1-%2]").arg(locale.zeroDigit(), locale.toString(9));
    // Every part is optional, so an empty field and half-typed amounts such as "1," match too.
    // Inches allow one digit before the separator, millimetres two.
    return unit == SlipUnit::Inches ? QStringLiteral("%1?(%2%1{0,3})?").arg(digit, point)
                                    : QStringLiteral("%1{0,2}(%2%1{0,2})?").arg(digit, point);
}

double readAmount(const QString &text, const QLocale &locale)
{
    return PlainNumber(PlainFromUserText(text, locale)).value_or(0.0);
}

QString stepUp(const QString &text, SlipUnit unit, const QLocale &locale)
{
    // shownAmount holds the result at the maximum: 9.999 in plus a step is still shown as 9.999.
    return shownAmount(readAmount(text, locale) + nudgeStep(unit), unit, locale);
}

QString stepDown(const QString &text, SlipUnit unit, const QLocale &locale)
{
    const double value = readAmount(text, locale);
    if (!(value > 0))
        return shownAmount(0, unit, locale);
    // An amount smaller than one step ends at 0 instead of going negative.
    return shownAmount(std::max(0.0, value - nudgeStep(unit)), unit, locale);
}

} // namespace PrintNudge

QString NudgeSetting::text(SlipUnit unit) const
{
    return QStringLiteral("%1-%2-%3-%4")
        .arg(PrintNudge::formatAmount(horizontal, unit))
        .arg(horizontalDirection)
        .arg(PrintNudge::formatAmount(vertical, unit))
        .arg(verticalDirection);
}

std::optional<NudgeSetting> NudgeSetting::fromText(const QString &text)
{
    const QStringList fields = text.trimmed().split(QLatin1Char('-'));
    if (fields.size() != 4)
        return std::nullopt;
    const auto amount = [](const QString &field) -> std::optional<double> {
        const auto value = PlainNumber(field);
        // The text does not tell its unit, so the wider millimetre limit applies to both.
        if (!value || *value < 0 || *value > PrintNudge::maximumAmount(SlipUnit::Millimeters))
            return std::nullopt;
        return value;
    };
    // Compared as text, so "01" or "1.0" is no direction and the whole setting is refused.
    const auto row = [](const QString &field) -> std::optional<int> {
        if (field == QLatin1String("0"))
            return 0;
        if (field == QLatin1String("1"))
            return 1;
        return std::nullopt;
    };
    const auto h = amount(fields[0]);
    const auto hr = row(fields[1]);
    const auto v = amount(fields[2]);
    const auto vr = row(fields[3]);
    if (!h || !hr || !v || !vr)
        return std::nullopt;
    return NudgeSetting{*h, *hr, *v, *vr};
}

QPointF NudgeSetting::adjustment(SlipUnit unit) const
{
    double ax = horizontal;
    double ay = vertical;
    // For "00.40-0-01.25-1" in millimetres this gives 0.015748 and 0.0492125 in; the direction
    // codes then make the first negative (left) and leave the second positive (down).
    if (unit == SlipUnit::Millimeters) {
        ax *= PrintNudge::MillimetreToInchFactor;
        ay *= PrintNudge::MillimetreToInchFactor;
    }
    if (horizontalDirection == Left)
        ax = -ax;
    if (verticalDirection == Up)
        ay = -ay;
    return {ax, ay};
}

namespace PrintNudge {

bool storeNudge(Database &db, const QString &lotId, const QString &nudgeText, QString &error)
{
    if (lotId.isEmpty()) {
        error = QStringLiteral("No lottery is loaded, so no nudge was stored.");
        return false;
    }
    if (!db.SQLExecute(QStringLiteral("update LOTTERIES set NUDGE = ? where LOTID = ?"), {nudgeText, lotId})) {
        error = db.ErrorMessage();
        db.Rollback();
        return false;
    }
    // An update that matches no row still succeeds as a statement, so only the row count shows an
    // unknown LOTID. It is checked before the commit, while a rollback is still possible.
    if (db.Changes() != 1) {
        error = QStringLiteral("The lottery \"%1\" was not found, so its nudge was not stored.").arg(lotId);
        db.Rollback();
        return false;
    }
    if (!db.Commit()) {
        error = db.ErrorMessage();
        return false;
    }
    return true;
}

std::optional<NudgeSetting> readNudge(Database &db, const QString &lotId)
{
    const auto rs = db.SQLSelect(QStringLiteral("select NUDGE from LOTTERIES where LOTID = ?"), {lotId});
    // A failed query and an unknown lottery both give nothing, as does an empty NUDGE, which
    // fromText refuses for lack of four fields.
    if (!rs || rs->atEnd())
        return std::nullopt;
    return NudgeSetting::fromText(rs->Text(QStringLiteral("NUDGE")));
}

} // namespace PrintNudge
