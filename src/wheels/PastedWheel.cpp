#include "wheels/PastedWheel.h"

#include "core/RuntimeErrors.h"
#include "platform/NumberFormat.h"
#include "wheels/WheelLines.h"

#include <QIODevice>

#include <algorithm>

namespace PastedWheel {

namespace {

const QChar kDash = u'-';

// The ticket line of a wheel file for one line of the text.
QString ticket(const QString &line)
{
    QStringList fields = line.split(kDash);
    for (QString &field : fields)
        field = field.trimmed();
    return fields.join(QLatin1Char('\t'));
}

} // namespace

Shape Analyse(const QString &text)
{
    Shape shape;
    bool first = true;
    for (const QString &line : ::WheelLines::SplitLines(text)) {
        // A line with no field at all is skipped; a line of blanks is one field.
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(kDash);
        if (first) {
            shape.k = int(fields.size());
            first = false;
        }
        ++shape.b;
        for (int j = 0; j < shape.k && j < fields.size(); ++j)
            shape.v = std::max(shape.v, SaturatedInt(Val(fields.at(j))));
    }
    return shape;
}

QString LoadText(QIODevice &device)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        throw RuntimeException(device.errorString().toStdString());
    const QString content = QString::fromUtf8(device.readAll());
    QString text;
    for (QString line : ::WheelLines::SplitLines(content)) {
        line.replace(QLatin1Char('\t'), kDash).replace(QLatin1Char(' '), kDash);
        text += line + QLatin1Char('\n');
    }
    return text;
}

QStringList FileLines(const QString &text)
{
    QStringList lines = ::WheelLines::SplitLines(text.trimmed());
    for (QString &line : lines)
        line = ticket(line);
    return lines;
}

} // namespace PastedWheel
