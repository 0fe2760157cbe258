/*
 * Converts a wheel file to text with another separator and line end. Export() reads the whole
 * file, builds the new text in memory and only then writes the target, so a read failure never
 * touches it.
 */
#include "wheels/WheelExport.h"

#include "core/NumberLists.h"
#include "platform/FileWrites.h"
#include "wheels/WheelLines.h"

#include <QFile>

namespace WheelExport {

QStringList SeparatorLabels()
{
    return GlobalModule::SeparatorLabels(12);
}

QString LineEnd(int index)
{
    switch (index) {
    case 1:
        return QStringLiteral("\r");
    case 2:
        return QStringLiteral("\r\n");
    default:
        return QStringLiteral("\n");
    }
}

bool Export(const QString &wheelPath, const QString &targetPath, const QString &separator, const QString &lineEnd,
            QString *error)
{
    QFile wheel(wheelPath);
    if (!wheel.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The wheel file \"%1\" cannot be read: %2").arg(wheelPath, wheel.errorString());
        return false;
    }
    const QByteArray bytes = wheel.readAll();
    // readAll() reports no failure itself; without this test a partly read wheel would be exported
    // as if complete.
    if (wheel.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The wheel file \"%1\" cannot be read: %2").arg(wheelPath, wheel.errorString());
        return false;
    }
    QString text;
    // With ", " replaced by "," as separator and CR LF as line end, "1", TAB, "2" becomes "1,2"
    // and CR LF.
    for (QString line : WheelLines::SplitLines(QString::fromUtf8(bytes)))
        text += line.replace(QLatin1Char('\t'), separator) + lineEnd;
    // SaveWhole returns the reason for a failure, and an empty string means success.
    if (const QString reason = SaveWhole(targetPath, text.toUtf8()); !reason.isEmpty()) {
        *error = QStringLiteral("\"%1\" cannot be written: %2").arg(targetPath, reason);
        return false;
    }
    return true;
}

} // namespace WheelExport
