#include "spreadsheet/ExportWorkbook.h"

#include "core/Dates.h"
#include "spreadsheet/ExcelExporterWorkbook.h"

std::unique_ptr<ExcelExporterWorkbook> NewExportWorkbook(const QString &subject, const QDateTime &moment)
{
    auto workbook = std::make_unique<ExcelExporterWorkbook>();
    workbook->Author = QStringLiteral("Quorvane v8");
    workbook->Company = QStringLiteral("Tessarine");
    workbook->CreatedDate = moment;
    const auto sheet = workbook->Sheet(1);
    sheet->Name = subject;
    sheet->HeaderLeft = ExcelExporterSheet::PlainHeaderText(subject);
    sheet->HeaderRight = QStringLiteral("Page ") + ExcelExporterSheet::PageNumberMacro() + QStringLiteral(" of ") +
                         ExcelExporterSheet::PageCountMacro();
    sheet->FooterLeft = ExcelExporterSheet::PlainHeaderText(GlobalModule::LongDate(moment.date()) +
                                                            QStringLiteral(", ") +
                                                            GlobalModule::LongTime(moment.time()));
    sheet->FooterRight = QStringLiteral("Quorvane");
    return workbook;
}
