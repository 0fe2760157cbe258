/*
 * Builds, checks and describes wheel names of the form k-v-b-t-m. The texts are made purely from
 * the name's fields, picked by position, and no wheel file is opened; only the parser checks the
 * form, so the other functions give texts with gaps for a malformed name.
 */
#include "core/WheelNames.h"

#include "platform/NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace GlobalModule {

namespace {

const QString kExtension = QStringLiteral(".dat");

// What stands before the first ".", as the text routines read a name.
QString withoutExtension(const QString &name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

int fieldValue(const QString &field)
{
    return SaturatedInt(Val(field));
}

// b grouped by thousands, the comma whatever the locale: descriptions are matched as text.
QString groupedTickets(const QString &field)
{
    return Format(fieldValue(field), u"#,###,###", QLocale::c());
}

// `tickets` comes ready formatted because the callers differ in grouping. `bare` must have lost
// its extension, since field 5 is the last and would carry it along. "6-49-163-3-6" gives "163
// wheeled suggestions (3 numbers match if 6/49 numbers drawn)".
QString description(const QString &tickets, bool single, const QString &bare)
{
    return tickets + (single ? QStringLiteral(" wheeled suggestion (") : QStringLiteral(" wheeled suggestions (")) +
           WheelNameField(bare, 4) + QStringLiteral(" numbers match if ") + WheelNameField(bare, 5) +
           QLatin1Char('/') + WheelNameField(bare, 2) + QStringLiteral(" numbers drawn)");
}

} // namespace

QString WHEELS_GenFilename(int k, int v, int b, int t, int m)
{
    return QStringList{QString::number(k), QString::number(v), QString::number(b), QString::number(t),
                       QString::number(m)}
               .join(QLatin1Char('-')) +
           kExtension;
}

QString WHEELS_GenFilename(const WheelParameters &p)
{
    return WHEELS_GenFilename(p.k, p.v, p.b, p.t, p.m);
}

std::optional<WheelParameters> ParseWheelName(const QString &name, bool requireExtension)
{
    // Nine digits at most keep every number below the limit of int, so the toInt() calls cannot
    // overflow.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,9})-(\\d{1,9})-(\\d{1,9})-(\\d{1,9})-(\\d{1,9})"
                                                        "(\\.[dD][aA][tT])?$"));
    const QRegularExpressionMatch match = form.match(name);
    // Group 6 is the optional extension; it captures nothing when the name ends after m.
    if (!match.hasMatch() || (requireExtension && !match.hasCaptured(6)))
        return std::nullopt;
    return WheelParameters{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                           match.captured(4).toInt(), match.captured(5).toInt()};
}

bool IsWheelName(const QString &name, bool requireExtension)
{
    return ParseWheelName(name, requireExtension).has_value();
}

// Counts from 1: k, v, b, t, m. An index outside the name's fields gives an empty string.
QString WheelNameField(const QString &name, int index)
{
    const QStringList fields = name.split(QLatin1Char('-'));
    return index >= 1 && index <= fields.size() ? fields.at(index - 1) : QString();
}

// The ticket count is shown ungrouped: b of 1500 reads "1500" here but "1,500" in
// WheelRowDescription.
QString WHEEL_GenDesc(const QString &name)
{
    const QString bare = withoutExtension(name.toLower());
    const QString tickets = WheelNameField(bare, 3);
    return description(tickets, Val(tickets) == 1, bare);
}

// The name must end in its extension: the cut is by length, so "6-49-163-3-6" without one would
// lose "-3-6" and with it t and m. The lower bound of 0 matters because left() returns the whole
// string for a negative length.
QString WheelRowDescription(const QString &name)
{
    // The row's description reads the name with its last four characters (the ".dat") cut.
    const QString bare = name.left(qMax<qsizetype>(0, name.size() - kExtension.size()));
    const QString tickets = WheelNameField(bare, 3);
    const bool single = Val(tickets) == 1;
    return description(single ? QStringLiteral("1") : groupedTickets(tickets), single, bare);
}

// "6-49-163-3-6.dat" gives "C(49,6,3) = 163", that is v, k, t and then b.
QString WHEEL_CalcFormula(const QString &name)
{
    const QString bare = withoutExtension(name);
    return QStringLiteral("C(") + WheelNameField(bare, 2) + QLatin1Char(',') + WheelNameField(bare, 1) +
           QLatin1Char(',') + WheelNameField(bare, 4) + QStringLiteral(") = ") +
           groupedTickets(WheelNameField(bare, 3));
}

QString WHEEL_GetInfo(const QString &name)
{
    // The extension needs no cutting here, as it clings to field 5, which is not used.
    return QStringLiteral("v=") + WheelNameField(name, 2) + QStringLiteral(", k=") + WheelNameField(name, 1) +
           QStringLiteral(", t=") + WheelNameField(name, 4);
}

} // namespace GlobalModule
