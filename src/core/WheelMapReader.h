#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class QIODevice;

// The wheel catalogue "wheelmap.dat": one wheel per line, seven fields split at TAB: the
// wheel file's name, its description, and the whole numbers k, v, b, t and m. No header,
// no count line.
class WheelMapReader
{
public:
    static constexpr int FieldCount = 7;
    // The largest catalogue read: some fifty thousand wheels, far beyond any library.
    static constexpr qint64 SizeLimit = 4000000;
    // Where the wheel files of the catalogue lie: the application's "Wheels" folder.
    static QString programLocation() { return QStringLiteral("PROG"); }

    // Reads the whole device. False when it cannot be read or holds more than SizeLimit
    // bytes; errorString() says why.
    bool read(QIODevice &device);
    QString errorString() const { return m_error; }

    // The eight WHEELS values of every line whose five numbers read as whole numbers, the
    // location "PROG" last, in file order. Blank lines and lines with a bad or missing
    // number are left out.
    const QList<QVariantList> &rows() const { return m_rows; }
    // The line number (from 1) of each row, in the same order.
    const QList<int> &rowLines() const { return m_rowLines; }
    int skippedLines() const { return int(m_skippedLines.size()); }
    // The numbers (from 1) of the lines left out, in file order.
    const QList<int> &skippedLineNumbers() const { return m_skippedLines; }

private:
    QString m_error;
    QList<QVariantList> m_rows;
    QList<int> m_rowLines;
    QList<int> m_skippedLines;
};
