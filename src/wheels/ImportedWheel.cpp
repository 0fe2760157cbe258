/*
 * Turns a foreign text file into a wheel in memory and derives its parameters from the text alone.
 * Reading stores the trimmed lines, then the analysis takes the separator from the first line and
 * computes k, b and v. The remaining methods work on that stored state, so they mean something
 * only after a successful read. A file whose first line has no separator still reads successfully,
 * with k, b and v left at 0.
 */
#include "wheels/ImportedWheel.h"

#include "platform/NumberFormat.h"
#include "wheels/WheelLines.h"

#include <QIODevice>

#include <algorithm>

bool ImportedWheel::read(QIODevice &device)
{
    m_lines.clear();
    m_separator.clear();
    m_k = m_b = m_v = 0;
    m_error.clear();
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        m_error = device.errorString();
        return false;
    }
    const QByteArray bytes = device.readAll();
    // An empty result can be an empty file or a failed read; not being at the end tells the
    // failure apart.
    if (bytes.isEmpty() && !device.atEnd()) {
        m_error = device.errorString();
        return false;
    }
    // Trimming comes before the analysis, since a leading blank on the first line would otherwise
    // be taken as the separator.
    for (const QString &line : WheelLines::SplitLines(QString::fromUtf8(bytes)))
        m_lines << line.trimmed();
    if (m_lines.isEmpty()) {
        m_error = QStringLiteral("The file holds no line.");
        return false;
    }
    analyse();
    return true;
}

void ImportedWheel::analyse()
{
    m_separator = FindSeparator(m_lines.constFirst());
    if (m_separator.isEmpty())
        return;
    // With "1,5,9" and "2,12" this gives k 3, b 2 and v 12. The missing third field counts as 0,
    // and fields past the first k are ignored.
    m_b = int(m_lines.size());
    m_k = int(m_lines.constFirst().count(m_separator)) + 1;
    int largest = -1;
    for (const QString &line : std::as_const(m_lines)) {
        const QStringList fields = line.split(m_separator);
        for (int j = 0; j < m_k; ++j)
            largest = std::max(largest, j < fields.size() ? SaturatedInt(Val(fields.at(j))) : 0);
    }
    m_v = largest;
}

// "1, 2" gives the comma, and the blank after it is dropped later by wheelLines(); "1 , 2" gives
// the blank.
QString ImportedWheel::FindSeparator(const QString &line)
{
    for (const QChar c : line)
        if (c < u'0' || c > u'9')
            return QString(c);
    return {};
}

QString ImportedWheel::SeparatorName(const QString &separator)
{
    static const QList<std::pair<QString, QString>> names{
        {QStringLiteral(" "), QStringLiteral("[space]")},    {QStringLiteral("\t"), QStringLiteral("[tab]")},
        {QStringLiteral("/"), QStringLiteral("/ [slash]")},  {QStringLiteral("\\"), QStringLiteral("\\ [backslash]")},
        {QStringLiteral("-"), QStringLiteral("- [dash]")},   {QStringLiteral(","), QStringLiteral(", [comma]")},
        {QStringLiteral(":"), QStringLiteral(": [colon]")},  {QStringLiteral(";"), QStringLiteral("; [semicolon]")},
        {QStringLiteral("&"), QStringLiteral("& [ampersand]")}, {QStringLiteral("~"), QStringLiteral("~ [tilde]")},
        {QStringLiteral("@"), QStringLiteral("@ [asperand]")}, {QStringLiteral("!"), QStringLiteral("! [bang]")}};
    for (const auto &[character, name] : names)
        if (character == separator)
            return name;
    return {};
}

QString ImportedWheel::fileName(int t, int m) const
{
    return GlobalModule::WHEELS_GenFilename(m_k, m_v, m_b, t, m);
}

QStringList ImportedWheel::wheelLines() const
{
    if (m_separator.isEmpty())
        return m_lines;
    QStringList result;
    result.reserve(m_lines.size());
    for (const QString &line : m_lines) {
        QStringList fields = line.split(m_separator);
        for (QString &field : fields)
            field = field.trimmed();
        result << fields.join(QLatin1Char('\t'));
    }
    return result;
}
