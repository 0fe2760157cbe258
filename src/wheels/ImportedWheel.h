#pragma once

#include "core/WheelNames.h"

#include <QString>
#include <QStringList>

class QIODevice;

// A wheel kept as plain text elsewhere: one ticket per line, the numbers of a ticket separated
// by one character that is not a digit, the one that first interrupts the digits of the first
// line. The Wheel Importer reads it and writes it as a wheel file.
class ImportedWheel
{
public:
    // Reads every line of `device`, blanks at both ends of each removed. False when the device
    // cannot be read (errorString() says why) or holds no line at all.
    bool read(QIODevice &device);
    QString errorString() const { return m_error; }

    // The lines as read (WheelData), in file order.
    const QStringList &lines() const { return m_lines; }
    // The separator of the first line (Separator); empty when that line is empty or all digits,
    // and the text is then no wheel.
    const QString &separator() const { return m_separator; }
    bool isWheel() const { return !m_separator.isEmpty(); }
    int numbersPerTicket() const { return m_k; } // k: the fields of the first line
    int tickets() const { return m_b; }           // b: the lines read
    int poolSize() const { return m_v; }          // v: the largest of the first k numbers of any line

    // The first character of `line` that is not a decimal digit; empty when there is none.
    static QString FindSeparator(const QString &line);
    // "[space]", ", [comma]", …; empty for a separator the windows have no name for.
    static QString SeparatorName(const QString &separator);

    // The wheel's name for the guarantee "t match if m are drawn".
    QString fileName(int t, int m) const;
    // The lines as a wheel file holds them: the separator turned into TAB on every line and the
    // blanks around each number dropped.
    QStringList wheelLines() const;

private:
    void analyse();

    QString m_error;
    QStringList m_lines;
    QString m_separator;
    int m_k = 0;
    int m_b = 0;
    int m_v = 0;
};
