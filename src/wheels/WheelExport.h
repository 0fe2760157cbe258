#pragma once

#include <QString>
#include <QStringList>

// Writes a wheel file as text for another program: the TAB between the numbers of a ticket
// replaced by a separator of the user's choice, every line, the last one included, ended by
// the chosen line end. The wheel file itself is only read.
namespace WheelExport {

// The twelve separators the Wheel Exporter offers, "[space]" to "! [bang]".
QStringList SeparatorLabels();
// The characters of a line-end choice: 0 LF, 1 CR, 2 CR LF (anything else LF).
QString LineEnd(int index);

// Writes `wheelPath` to `targetPath` (replaced as a whole, so a failed export leaves an earlier
// file as it was). False with `error` set when either file fails.
bool Export(const QString &wheelPath, const QString &targetPath, const QString &separator, const QString &lineEnd,
            QString *error);

} // namespace WheelExport
