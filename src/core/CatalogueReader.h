#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class QIODevice;

// The lottery catalogue "LOTTERYDATA.CSV": line 1 the catalogue date, line 2 the number of
// definition lines that follow, then one definition per line, 18 fields split at "," in
// the column order of LOTDEF. Lines after the counted ones are not read.
class CatalogueReader
{
public:
    static constexpr int FieldCount = 18;

    // One counted definition line that is present in the file.
    struct Entry
    {
        int lineNumber = 0; // in the file, from 1
        // The 18 LOTDEF values, text or whole numbers by column; empty when a number field
        // does not read as a whole number or holds a value no lottery can have
        // (DefinitionLimits; `problem` then says which).
        QVariantList values;
        QString problem;
    };

    // Reads the whole device. False when it cannot be read; errorString() says why.
    bool read(QIODevice &device);
    QString errorString() const { return m_error; }

    QString date() const { return m_date; }
    // Line 2 as the file has it; countIsNumber() is false when it does not begin with a
    // whole number, and count() is then 0.
    QString countLine() const { return m_countLine; }
    bool countIsNumber() const { return m_countIsNumber; }
    int count() const { return m_count; }
    // The counted lines the file holds; fewer than count() when the file ends early.
    const QList<Entry> &entries() const { return m_entries; }

    // LOTDEF's column names in file order.
    static QString columnName(int field);

private:
    QString m_error;
    QString m_date;
    QString m_countLine;
    bool m_countIsNumber = false;
    int m_count = 0;
    QList<Entry> m_entries;
};
