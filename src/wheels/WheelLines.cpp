/*
 * Cuts text into ticket lines and holds such lines against the wheel name before the library
 * stores them. Save looks for a fault of form first and hands the lines to SaveUserWheel only when
 * there is none. Wrong counts of lines or fields are left to that second check.
 */
#include "wheels/WheelLines.h"

#include "core/WheelNames.h"
#include "wheels/WheelLibrary.h"

#include <QRegularExpression>

namespace WheelLines {

QStringList SplitLines(const QString &text)
{
    // CR LF must stand first, else it would be cut twice with an empty line between. "a", CR LF,
    // "b", LF splits into "a", "b" and an empty text, which is dropped below.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // The line end after the last line closes that line; it does not open another.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {

// A position as a wheel file writes it: decimal digits only, from 1 to v.
bool isPosition(const QString &field, int v)
{
    // Nine digits at most, 999999999, fit an int, so toInt cannot overflow.
    if (field.isEmpty() || field.size() > 9)
        return false;
    for (const QChar c : field)
        if (c < u'0' || c > u'9')
            return false;
    const int value = field.toInt();
    return value >= 1 && value <= v;
}

} // namespace

QString FormRefusal(const QString &name, const QStringList &lines)
{
    const auto p = GlobalModule::ParseWheelName(name);
    if (!p)
        return {};
    if (p->t < 1 || p->m < 1)
        return QStringLiteral("The guarantee is incomplete: give both how many numbers match and how many are "
                              "drawn.");
    if (p->t > p->m)
        return QStringLiteral("%1 numbers cannot match when only %2 are drawn.").arg(p->t).arg(p->m);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty())
            return QStringLiteral("Line %1 is empty.").arg(i + 1);
        for (const QString &field : line.split(QLatin1Char('\t')))
            if (!isPosition(field, p->v))
                return QStringLiteral("Line %1 holds \"%2\", which is not a number from 1 to %3.")
                    .arg(i + 1)
                    .arg(field)
                    .arg(p->v);
    }
    return {};
}

bool Save(Database &db, const QString &name, const QStringList &lines, QString *message)
{
    // `reason` carries the text of whichever check refuses. `message` must not be null, as it is
    // written without a test.
    QString reason = FormRefusal(name, lines);
    if (reason.isEmpty() && GlobalModule::SaveUserWheel(db, name, lines, &reason))
        return true;
    *message = QStringLiteral("The wheel was not saved.\n\n") + reason;
    return false;
}

} // namespace WheelLines
