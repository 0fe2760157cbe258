#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class ExcelExporterWorkbook;

// Every spreadsheet export of the program starts from the same workbook: author
// "Quorvane v8", company "Tessarine", created at the export's moment, and one sheet named
// after the exported subject with the subject at the left of its header, "Page n of m" at
// the right, the moment at the left of its footer and "Quorvane" at the right.
std::unique_ptr<ExcelExporterWorkbook> NewExportWorkbook(const QString &subject, const QDateTime &moment);
