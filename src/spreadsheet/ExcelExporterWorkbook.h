#pragma once

#include "spreadsheet/ExcelExporterSheet.h"
#include "spreadsheet/ExcelExporterStyle.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class XmlWriter;

// A workbook built in memory and saved as one XML Spreadsheet 2003 document (".xls"), the
// format spreadsheet programs read. A tool creates it, names and fills sheet 1, and saves it
// to the file the user chose.
class ExcelExporterWorkbook
{
public:
    // CreatedDate now; no sheets; the default style ("Verdana", aligned to the bottom).
    ExcelExporterWorkbook();
    ExcelExporterWorkbook(const QString &author, const QString &lastAuthor, const QString &company,
                          const QDateTime &created);

    QString Author;
    QString Company;
    QDateTime CreatedDate; // invalid: the moment of the save
    QString LastAuthor;

    // The most rows of one worksheet. Spreadsheet programs hold 1,048,576 rows in a worksheet
    // and load nothing of a file with a longer one ("source file could not be loaded"), so a
    // sheet goes on in a further worksheet before it reaches that limit, each repeating the
    // sheet's RepeatedHeadRows. Tests of the continuation may set a smaller count.
    static constexpr int MostRowsPerWorksheet = 1048575;
    int RowsPerWorksheet = MostRowsPerWorksheet;

    // Called while Save writes the rows of the sheets, some two hundred times in a save, with
    // the rows written and the rows of all sheets. It may throw (a StopSignal) to end the
    // save; the file then keeps what it held before.
    std::function<void(qint64 written, qint64 total)> RowsWritten;

    // Writes the document. The file is replaced only once the whole document is written, so
    // a failed save leaves what it held before. False on failure; errorString() says why.
    bool Save(const QString &fileName);
    bool Save(QIODevice *device);
    QString errorString() const { return m_errorString; }
    // After a save: the Worksheet elements it wrote, more than SheetCount() when a sheet held
    // more rows than one worksheet takes.
    int WorksheetsWritten() const { return m_worksheetsWritten; }

    // Sheet number `index` (from 1), adding empty sheets up to it. An index below 1 throws
    // OutOfBoundsException.
    std::shared_ptr<ExcelExporterSheet> Sheet(int index);
    int SheetCount() const { return int(m_Sheets.size()); }
    // The default style itself, so that a tool can change the default font or alignment.
    std::shared_ptr<ExcelExporterStyle> DefaultStyle() const { return m_DefaultStyle; }

private:
    void writeDocumentProperties(XmlWriter &xml) const;
    void writeWorkbookSettings(XmlWriter &xml) const;

    QList<std::shared_ptr<ExcelExporterSheet>> m_Sheets;
    std::shared_ptr<ExcelExporterStyle> m_DefaultStyle;
    QString m_errorString;
    int m_worksheetsWritten = 0;
};
