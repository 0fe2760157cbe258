/*
 * Reads and writes batch lists as lines of three tab-separated cells, and turns a row's delay and
 * name into a pause and a kind. Reading ends in Renumber, so step values in the file are replaced
 * by 1, 2, 3 and so on, while writing keeps the steps it is given.
 */
#include "scripting/BatchFile.h"

#include <QIODevice>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace scriptfiles {

bool ReadBatchFile(QIODevice &device, QList<BatchRow> &rows)
{
    rows.clear();
    const QByteArray bytes = device.readAll();
    if (!device.atEnd())
        return false;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        // Lines without exactly three cells are skipped, including the empty one WriteBatchFile
        // adds at the end.
        if (cells.size() == 3)
            rows.append({cells.at(0), cells.at(1), cells.at(2)});
    }
    Renumber(rows);
    return true;
}

bool WriteBatchFile(QIODevice &device, const QList<BatchRow> &rows)
{
    QString text;
    for (const BatchRow &row : rows)
        text += row.step + QLatin1Char('\t') + row.script + QLatin1Char('\t') + row.delay + QLatin1Char('\n');
    text += QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    return device.write(bytes) == bytes.size();
}

void Renumber(QList<BatchRow> &rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].step = QString::number(i + 1);
}

qint32 GetDelay(const QString &delay)
{
    // Only a number at the start counts: "1.5 sec" becomes 1500 ms before the limits below, and
    // text without one counts as 0 and gets the shortest pause.
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const qsizetype blank = delay.indexOf(QLatin1Char(' '));
    const QString text = blank >= 0 ? delay.left(blank) : delay;
    const QRegularExpressionMatch match = leadingNumber.match(text);
    const double seconds = match.hasMatch() ? match.captured(0).toDouble() : 0.0;
    const double milliseconds = std::trunc(seconds * 1000.0);
    if (!(milliseconds >= ShortestBatchPause))
        return ShortestBatchPause;
    if (milliseconds >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(milliseconds);
}

BatchRowKind KindOfRow(const QString &name)
{
    // Must be tested first, because such a name also ends in "bas".
    if (name.endsWith(QLatin1String(".ebas"), Qt::CaseInsensitive))
        return BatchRowKind::EncipheredScript;
    if (name.endsWith(QLatin1String("bas"), Qt::CaseInsensitive))
        return BatchRowKind::Script;
    if (name.endsWith(QLatin1String("bat"), Qt::CaseInsensitive))
        return BatchRowKind::BatchFile;
    return BatchRowKind::Other;
}

} // namespace scriptfiles
