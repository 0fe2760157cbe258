#pragma once

#include "spreadsheet/ExcelExporterCell.h"

#include <QSet>

#include <algorithm>

// The positions of one sheet that merged cells cover (their own positions excepted): a
// cell found there is not written. Rows are counted by their place in the sheet.
class MergedCells
{
public:
    bool covers(int column, int row) const { return m_covered.contains(key(column, row)); }

    void add(const ExcelExporterCell &cell, int column, int row)
    {
        const int across = std::max(0, cell.MergeAcross);
        const int down = std::max(0, cell.MergeDown);
        for (int r = row; r <= row + down; ++r)
            for (int c = column; c <= column + across; ++c)
                if (r != row || c != column)
                    m_covered.insert(key(c, r));
    }

private:
    static quint64 key(int column, int row) { return (quint64(quint32(column)) << 32) | quint32(row); }

    QSet<quint64> m_covered;
};
