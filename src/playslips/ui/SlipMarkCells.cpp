/*
 * Reads and writes the cells of the mark tables and moves their text to and from files and the
 * clipboard. A coordinate lives in two places of one table item, the text the user sees and an
 * exact number under exactRole; setCoordinateCell() writes both and coordinateCell() returns both.
 * The file and unit functions are built on that pair.
 */
#include "playslips/ui/SlipMarkCells.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTableWidget>
#include <QTableWidgetItem>

namespace SlipMarkCells {

namespace {

// A data role of our own, apart from the roles Qt uses for the text and its look.
constexpr int exactRole = Qt::UserRole + 1;

// Gives the cell's item, making one where the table has none yet. A new item lacks the editable
// flag, so it is read-only until setCoordinatesEditable() says otherwise. The table owns it.
QTableWidgetItem &slipCellItem(QTableWidget &table, int row, int column)
{
    QTableWidgetItem *item = table.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table.setItem(row, column, item);
    }
    return *item;
}

FileRequest slipMarkFileRequest(const QString &title, const QString &prompt, const QString &kind)
{
    FileRequest request;
    request.title = title;
    request.prompt = prompt;
    request.initialFolder = GlobalModule::GetDefFileLoc(kind);
    request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
    return request;
}

} // namespace

void setTextCell(QTableWidget &table, int row, int column, const QString &text)
{
    slipCellItem(table, row, column).setText(text);
}

void setCoordinateCell(QTableWidget &table, int row, int column, const SlipCoordinate &cell)
{
    QTableWidgetItem &item = slipCellItem(table, row, column);
    item.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item.setText(cell.text);
    // Without an exact value an invalid QVariant is stored, which wipes an earlier number. An edit
    // in place changes the text alone, so the number here can then differ from it.
    item.setData(exactRole, cell.exact ? QVariant(*cell.exact) : QVariant());
}

SlipCoordinate coordinateCell(const QTableWidget &table, int row, int column)
{
    const QTableWidgetItem *item = table.item(row, column);
    // Reading makes no item: a cell not yet filled gives empty text and no exact value.
    if (!item)
        return {};
    const QVariant exact = item->data(exactRole);
    return {item->text(), exact.isValid() ? std::optional<double>(exact.toDouble()) : std::nullopt};
}

QString cellText(const QTableWidget &table, int row, int column)
{
    const QTableWidgetItem *item = table.item(row, column);
    return item ? item->text() : QString();
}

void setFileCoordinate(QTableWidget &table, int row, int column, const QString &text)
{
    setCoordinateCell(table, row, column, SlipCoordinates::fromFile(text));
}

QString fileCoordinate(const QTableWidget &table, int row, int column)
{
    return SlipCoordinates::fileText(coordinateCell(table, row, column));
}

void setCoordinatesEditable(QTableWidget &table, std::initializer_list<int> columns, bool editable)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column : columns) {
            QTableWidgetItem &item = slipCellItem(table, row, column);
            // Just the editable flag is switched; the cell stays selectable and enabled as it was.
            item.setFlags(editable ? item.flags() | Qt::ItemIsEditable : item.flags() & ~Qt::ItemIsEditable);
        }
    }
}

void convertCoordinates(QTableWidget &table, std::initializer_list<int> columns, SlipUnit from, SlipUnit to)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column : columns)
            setCoordinateCell(table, row, column, SlipCoordinates::converted(coordinateCell(table, row, column), from, to));
    }
}

QString askImportFile(const QString &title)
{
    FileRequest request =
        slipMarkFileRequest(title, QStringLiteral("Select the file to import"), QStringLiteral("Import Files"));
    request.actionCaption = QStringLiteral("Select");
    // Cancel gives no value, which becomes the empty path callers test for.
    return Prompt::get().openFile(request).value_or(QString());
}

void readImport(const QString &path, const std::function<bool(QIODevice &, QString &)> &read)
{
    QString error;
    if (const std::unique_ptr<QFile> file = OpenUserFile(path, &error); !file)
        error = QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, error);
    else
        read(*file, error);
    // The text in `error` decides whether a message appears, not the bool from `read`, so a reader
    // has to fill it for the user to be told.
    if (!error.isEmpty())
        Prompt::message(error);
}

void exportText(const QString &suggestedName, const QString &text, const QString &done)
{
    FileRequest request =
        slipMarkFileRequest(QStringLiteral("Export Playslip Data"), QStringLiteral("Save Export File As"),
                            QStringLiteral("Export Files"));
    // The name holds the lottery's, which comes from a definition file: never a path.
    request.suggestedName = GlobalModule::SafeFileName(suggestedName);
    // Replaces the plain text filter set above, and comes after the suggested name because it is
    // built from it.
    request.filters = {FileTypes::saveFilter(QStringLiteral("Playslip Data"), request.suggestedName)};
    const std::optional<QString> path = Prompt::get().saveFile(request);
    if (!path)
        return;
    QString error;
    Prompt::message(SlipMarkText::writeFile(*path, text, error) ? done : error);
}

void copyText(const QString &text, const QString &done)
{
    QGuiApplication::clipboard()->setText(text);
    GlobalModule::DisplayMinorMsg(done);
}

} // namespace SlipMarkCells
