#pragma once

#include "spreadsheet/ExcelExporterCell.h"
#include "spreadsheet/MergedCells.h"

#include <QList>

#include <memory>

class XmlWriter;
class StyleCollection;

// One row of a sheet: its cells from column 1 on, and its number and height.
class ExcelExporterRow
{
public:
    ExcelExporterRow() = default;

    // Cell number `index` (from 1), adding empty cells up to it. An index below 1 throws
    // OutOfBoundsException.
    std::shared_ptr<ExcelExporterCell> Cell(int index);
    int CellCount() const { return int(m_Cells.size()); }

    int Index = 0; // the row's number in the sheet; 0: right after the previous row
    bool AutoFitHeight = false;
    int Height = 0; // points; 0: automatic

    // Calls `visit(cell, column, needsIndex)` for each cell that is written, in order: a
    // cell that an earlier merged cell covers is skipped, and the next written cell then
    // needs its column number. Merged cells met here are added to `merged`.
    template <typename Visit> void forEachWrittenCell(MergedCells &merged, int rowNumber, Visit &&visit) const
    {
        bool needsIndex = false;
        int column = 0;
        for (const auto &cell : m_Cells) {
            ++column;
            if (merged.covers(column, rowNumber)) {
                needsIndex = true;
                continue;
            }
            visit(*cell, column, needsIndex);
            merged.add(*cell, column, rowNumber);
            needsIndex = false;
        }
    }

    // Appends the Row element with its cells, numbered `index` in its worksheet (a sheet too
    // long for one worksheet goes on in another, whose rows count from 1 again).
    void GenerateXml(XmlWriter &xml, StyleCollection &styles, MergedCells &merged, int rowNumber,
                     int index) const;

private:
    QList<std::shared_ptr<ExcelExporterCell>> m_Cells;
};
