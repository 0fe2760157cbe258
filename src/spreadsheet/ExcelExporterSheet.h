#pragma once

#include "spreadsheet/ExcelExporterColumn.h"
#include "spreadsheet/ExcelExporterRow.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class XmlWriter;
class StyleCollection;

// One worksheet: column definitions, rows, and its page and view settings.
class ExcelExporterSheet
{
public:
    ExcelExporterSheet() = default;
    explicit ExcelExporterSheet(const QString &name) : Name(name) {}

    // Row number `index` (from 1); rows enter only through AppendRow. An index outside the
    // rows throws OutOfBoundsException.
    std::shared_ptr<ExcelExporterRow> Row(int index) const;
    void AppendRow(std::shared_ptr<ExcelExporterRow> row);
    int Rows() const { return int(m_Rows.size()); }

    // Rows made one at a time while the sheet is written, after the rows appended, so that a
    // sheet of any length is never held whole: each is dropped once written. The Table's
    // extent stands before the rows, so `count` bounds them (fewer end the sheet early), and
    // the document's styles stand before the sheets, so the cells of `samples`, rows like the
    // made ones, must carry every style a made cell carries. A sheet's rows stream once.
    struct RowStream
    {
        qint64 count = 0;
        std::function<std::shared_ptr<ExcelExporterRow>()> next; // null after the last row
        // Why the rows ended before `count` was reached, when it was no plain end: the save
        // then fails with it. Empty when nothing went wrong.
        std::function<QString()> failure;
        QList<std::shared_ptr<ExcelExporterRow>> samples;
    };
    void StreamRows(RowStream stream) { m_stream = std::move(stream); }
    // The rows a save writes: those appended and those the stream may make.
    qint64 RowsToWrite() const { return m_Rows.size() + m_stream.count; }
    // After a save: why its streamed rows ended early; empty when they did not.
    QString StreamFailure() const { return m_stream.failure ? m_stream.failure() : QString(); }

    // Column definition number `index` (from 1), adding definitions up to it. An index
    // below 1 throws OutOfBoundsException.
    std::shared_ptr<ExcelExporterColumn> Column(int index);
    int Cols() const { return int(m_Columns.size()); }

    QString Name; // the program makes it acceptable to spreadsheet programs when saving
    int SelectedRow = 0;
    int SelectedColumn = 0;
    bool PageLayoutView = false;
    bool FitToPage = false;
    int PrintFitWidth = 1;
    int PrintFitHeight = 1;
    bool PageSetupLandscape = false;
    int PrintScale = 100;
    // Header and footer parts hold the format's codes as they are (see the macros below);
    // a literal "&" must be written "&&" (PlainHeaderText does that).
    QString HeaderLeft;
    QString HeaderCenter;
    QString HeaderRight;
    QString FooterRight;
    QString FooterLeft;
    QString FooterCenter;

    // The header and footer codes of the format.
    static QString PageNumberMacro() { return QStringLiteral("&P"); }
    static QString PageCountMacro() { return QStringLiteral("&N"); }
    static QString FileNameMacro() { return QStringLiteral("&F"); }
    static QString SheetNameMacro() { return QStringLiteral("&A"); }
    static QString DateMacro() { return QStringLiteral("&D"); }
    static QString TimeMacro() { return QStringLiteral("&T"); }
    // `text` for a header or footer part, shown as it is rather than read as codes.
    static QString PlainHeaderText(const QString &text);

    // Print titles: rows first..last ("R1", "R1:R3") and columns first..last ("C2", "C1:C2").
    // A range that starts below 1 or ends before it starts clears that reference.
    void SetRowsToRepeatAtTop(int first, int last);
    void SetColumnsToRepeatAtLeft(int first, int last);
    QString RowsToRepeatAtTop() const { return m_RowsToRepeatAtTop; }
    QString ColumnsToRepeatAtLeft() const { return m_ColumnsToRepeatAtLeft; }

    // The Table's extent: never less than the cells and merged areas the sheet writes.
    struct Extent
    {
        int columns = 0;
        int rows = 0;
    };
    // First pass of a save: numbers the rows whose Index is 0, retypes the "Number" cells
    // that are not plain numbers, and registers the cells' styles in the order the cells
    // are written.
    Extent Prepare(StyleCollection &styles);
    // Second pass: appends the Worksheet element, calling `rowWritten` after each row of the
    // sheet. A worksheet holds at most `mostRows` rows: the rows past them go on in another
    // Worksheet element, and another after it as needed, each beginning with the first
    // RepeatedHeadRows rows again. `nextName` gives each worksheet's name as it is begun.
    void GenerateXml(XmlWriter &xml, StyleCollection &styles, const std::function<QString()> &nextName,
                     const Extent &extent, int mostRows, const std::function<void()> &rowWritten) const;

    // The leading rows (a header row) that each further worksheet of a sheet too long for one
    // repeats; none when 0. As many as leave room for other rows at most.
    int RepeatedHeadRows = 0;

private:
    bool HasPageSetup() const;
    void WriteStart(XmlWriter &xml, const QString &writtenName, int columns, qint64 rows) const;
    void WriteEnd(XmlWriter &xml) const;
    void WriteNames(XmlWriter &xml, const QString &writtenName) const;
    void WriteWorksheetOptions(XmlWriter &xml) const;

    QList<std::shared_ptr<ExcelExporterRow>> m_Rows;
    RowStream m_stream;
    QList<std::shared_ptr<ExcelExporterColumn>> m_Columns;
    QString m_RowsToRepeatAtTop;
    QString m_ColumnsToRepeatAtLeft;
};
