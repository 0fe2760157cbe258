#include "database/SqlResultOutput.h"

#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"
#include "spreadsheet/ListOutput.h"

#include <QAbstractItemModel>

namespace SqlResultOutput {

namespace {

QString cellText(const QAbstractItemModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

QString heading(const QAbstractItemModel &model, int column)
{
    return model.headerData(column, Qt::Horizontal).toString();
}

// The result list as the list outputs read it.
ListSource modelSource(const QAbstractItemModel &model)
{
    ListSource source;
    source.rows = model.rowCount();
    source.columns = model.columnCount();
    source.heading = [&](int column) { return heading(model, column); };
    source.cell = [&](int row, int column) { return cellText(model, row, column); };
    source.number = [](int, int, const QString &text) { return PlainNumberText(text); };
    return source;
}

} // namespace

QString RecordsetText(const QAbstractItemModel &model)
{
    return ListText(modelSource(model));
}

std::unique_ptr<ExcelExporterWorkbook> Workbook(const QAbstractItemModel &model, const ExportOptions &options)
{
    return ListWorkbook(modelSource(model), options);
}

} // namespace SqlResultOutput
