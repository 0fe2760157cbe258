/*
 * Holds a sheet's rows and columns and writes them as one or more Worksheet elements. Prepare must
 * run before GenerateXml, which relies on the row numbers, cell types and extent it settles.
 * GenerateXml writes the appended rows and then pulls the streamed ones; both go through one
 * lambda that begins a further worksheet when a row's number passes the limit.
 */
#include "spreadsheet/ExcelExporterSheet.h"

#include "core/RuntimeErrors.h"
#include "spreadsheet/SpreadsheetXml.h"
#include "spreadsheet/StyleCollection.h"
#include "spreadsheet/XmlWriter.h"

#include <algorithm>
#include <limits>

using SpreadsheetXml::attribute;

std::shared_ptr<ExcelExporterRow> ExcelExporterSheet::Row(int index) const
{
    if (index < 1 || index > m_Rows.size())
        throw OutOfBoundsException("ExcelExporterSheet::Row: index outside the rows");
    return m_Rows.at(index - 1);
}

void ExcelExporterSheet::AppendRow(std::shared_ptr<ExcelExporterRow> row)
{
    m_Rows.append(std::move(row));
}

std::shared_ptr<ExcelExporterColumn> ExcelExporterSheet::Column(int index)
{
    if (index < 1)
        throw OutOfBoundsException("ExcelExporterSheet::Column: index below 1");
    while (m_Columns.size() < index)
        m_Columns.append(std::make_shared<ExcelExporterColumn>());
    return m_Columns.at(index - 1);
}

ExcelExporterSheet::Extent ExcelExporterSheet::Prepare(StyleCollection &styles)
{
    Extent extent{Cols(), Rows()};
    MergedCells merged;
    int previousIndex = 0;
    int ordinal = 0;
    for (const auto &row : std::as_const(m_Rows)) {
        ++ordinal;
        // Rows with Index 0, 5 and 0 become 1, 5 and 6. The number is stored in the row, so a
        // later save finds it already set.
        if (row->Index == 0)
            row->Index = previousIndex + 1;
        previousIndex = row->Index;
        extent.columns = std::max(extent.columns, row->CellCount());
        extent.rows = std::max(extent.rows, row->Index);
        row->forEachWrittenCell(merged, ordinal, [&](ExcelExporterCell &cell, int column, bool) {
            cell.CheckType();
            styles.UseID(cell);
            // A cell in column 2 with MergeAcross 3 reaches column 5; a negative merge counts as
            // 0.
            extent.columns = std::max(extent.columns, column + std::max(0, cell.MergeAcross));
            extent.rows = std::max(extent.rows, row->Index + std::max(0, cell.MergeDown));
        });
    }
    // Samples are not written; they only register styles and widen the extent. Each starts with no
    // merged areas, so one sample cannot hide the cells of the next.
    for (const auto &sample : std::as_const(m_stream.samples)) {
        MergedCells none;
        sample->forEachWrittenCell(none, 1, [&](ExcelExporterCell &cell, int column, bool) {
            styles.UseID(cell);
            extent.columns = std::max(extent.columns, column);
        });
    }
    // The sum is made in 64 bits and capped, as the extent is an int. With 3 rows appended and a
    // count of 1000 it is 1003.
    if (m_stream.count > 0)
        extent.rows = int(std::min<qint64>(std::max(extent.rows, previousIndex) + m_stream.count,
                                           std::numeric_limits<int>::max()));
    return extent;
}

// Leaves Worksheet and Table open for the rows; WriteEnd closes both.
void ExcelExporterSheet::WriteStart(XmlWriter &xml, const QString &writtenName, int columns,
                                    qint64 rows) const
{
    xml.writeStartElement(QStringLiteral("Worksheet"));
    attribute(xml, QStringLiteral("ss:Name"), writtenName);
    if (!m_RowsToRepeatAtTop.isEmpty() || !m_ColumnsToRepeatAtLeft.isEmpty())
        WriteNames(xml, writtenName);

    xml.writeStartElement(QStringLiteral("Table"));
    attribute(xml, QStringLiteral("ss:ExpandedColumnCount"), columns);
    attribute(xml, QStringLiteral("ss:ExpandedRowCount"), int(std::max<qint64>(rows, 0)));
    attribute(xml, QStringLiteral("x:FullColumns"), QStringLiteral("1"));
    attribute(xml, QStringLiteral("x:FullRows"), QStringLiteral("1"));
    for (const auto &column : m_Columns)
        column->GenerateXml(xml);
}

void ExcelExporterSheet::WriteEnd(XmlWriter &xml) const
{
    xml.writeEndElement(); // Table
    WriteWorksheetOptions(xml);
    xml.writeEndElement(); // Worksheet
}

void ExcelExporterSheet::GenerateXml(XmlWriter &xml, StyleCollection &styles,
                                     const std::function<QString()> &nextName, const Extent &extent,
                                     int mostRows, const std::function<void()> &rowWritten) const
{
    // The head that further worksheets repeat, and the number of its last row.
    int head = std::clamp(RepeatedHeadRows, 0, int(m_Rows.size()));
    int headEnd = head > 0 ? m_Rows.at(head - 1)->Index : 0;
    // A head must leave room for at least one more row. With mostRows 10, a head ending at row 9
    // is repeated and one ending at row 10 is not.
    if (headEnd >= mostRows)
        head = headEnd = 0;

    // A row numbered `index` in the sheet is numbered `index - offset` in the worksheet being
    // written; the Table's extent is the sheet's, less what lies before that worksheet.
    qint64 offset = 0;
    const auto begin = [&] {
        WriteStart(xml, nextName(), extent.columns, std::min<qint64>(mostRows, extent.rows - offset));
    };
    MergedCells merged;
    int ordinal = 0;
    const auto write = [&](const ExcelExporterRow &row) {
        if (row.Index - offset > mostRows) {
            WriteEnd(xml);
            // Must be set before begin(), which works out the row count from it. With mostRows 10
            // and headEnd 2, row 11 gives offset 8 and is numbered 3, right after the repeated
            // head.
            offset = row.Index - 1 - headEnd;
            begin();
            // The ordinals start again at 1, so areas kept from the worksheet before would cover
            // the wrong rows.
            merged = MergedCells();
            ordinal = 0;
            for (int h = 0; h < head; ++h)
                m_Rows.at(h)->GenerateXml(xml, styles, merged, ++ordinal, m_Rows.at(h)->Index);
        }
        row.GenerateXml(xml, styles, merged, ++ordinal, int(row.Index - offset));
        // Repeated head rows are not reported, so progress counts a row of the sheet once.
        rowWritten();
    };

    begin();
    for (const auto &row : m_Rows)
        write(*row);
    int index = m_Rows.isEmpty() ? 0 : m_Rows.constLast()->Index;
    for (qint64 made = 0; made < m_stream.count && m_stream.next; ++made) {
        const std::shared_ptr<ExcelExporterRow> row = m_stream.next();
        if (!row)
            break;
        if (row->Index == 0)
            row->Index = index + 1;
        index = row->Index;
        MergedCells own; // the cells this row writes whatever rows before it merged
        // Made rows did not pass through Prepare, so their cell types are settled here, before the
        // row is written.
        row->forEachWrittenCell(own, 1, [](ExcelExporterCell &cell, int, bool) { cell.CheckType(); });
        write(*row);
    }
    WriteEnd(xml);
}
