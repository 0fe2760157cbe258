#include "transfer/export/DrawingExport.h"

#include "core/Folders.h"
#include "core/VirtualLottery.h"
#include "platform/Database.h"
#include "transfer/DrawingLimits.h"

#include <QDir>
#include <QSaveFile>

namespace DrawingExport {

namespace {

// Position of the column `name` (any letter case), or -1.
int columnIndex(const RecordSet &rs, const QString &name)
{
    const QStringList &columns = rs.columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

std::optional<Lottery> Lookup(Database &db, const QString &name, QString *error)
{
    const auto rs = db.SQLSelect(QStringLiteral("SELECT LOTTERYTABLE, NUMBERSDRAWN, FIELDSIZE, TABLETYPE "
                                                "FROM LOTTERIES WHERE LOTTERYNAME = ?"),
                                 {name});
    if (!rs) {
        *error = QStringLiteral("The lottery \"%1\" could not be looked up in the database:\n\n%2")
                     .arg(name, db.ErrorMessage());
        return std::nullopt;
    }
    if (rs->atEnd()) {
        *error = QStringLiteral("The lottery \"%1\" was not found in the database.").arg(name);
        return std::nullopt;
    }
    Lottery lottery;
    lottery.name = name;
    lottery.TabName = rs->IdxField(1).toString();
    lottery.PoolSize = rs->IdxField(2).toInt();
    lottery.FieldSize = rs->IdxField(3).toInt();
    lottery.isVirtual = rs->IdxField(4).toString() == QLatin1String("V");
    return lottery;
}

std::unique_ptr<RecordSet> ReadDrawings(Database &db, const Lottery &lottery, QString *error)
{
    if (!DrawingLimits::fits(lottery.PoolSize)) {
        *error = DrawingLimits::tooManyNumbersMessage(lottery.name, lottery.PoolSize) +
                 QStringLiteral(" Nothing was exported.");
        return nullptr;
    }
    const QString table = Database::QuoteTable(lottery.TabName);
    if (table.isEmpty()) {
        *error = Database::TableNameError(lottery.TabName);
        return nullptr;
    }
    if (lottery.isVirtual && !GlobalModule::PopulateVLTable(lottery.TabName, QString())) {
        *error = QStringLiteral("The virtual lottery \"%1\" could not be refreshed from the drawings of its "
                                "member lotteries. Nothing was exported.")
                     .arg(lottery.name);
        return nullptr;
    }
    auto drawings = db.SQLSelect(QStringLiteral("SELECT * from ") + table + QStringLiteral(" ORDER BY drawdate DESC"));
    if (!drawings) {
        *error = QStringLiteral("The drawings of \"%1\" could not be read from the database:\n\n%2\n\n"
                                "Nothing was exported.")
                     .arg(lottery.name, db.ErrorMessage());
        return nullptr;
    }
    if (drawings->FieldCount() < lottery.PoolSize + 2) {
        *error = QStringLiteral("The drawing table of \"%1\" holds fewer number columns than the lottery draws "
                                "(%2). Nothing was exported.")
                     .arg(lottery.name)
                     .arg(lottery.PoolSize);
        return nullptr;
    }
    return drawings;
}

bool SaveFile(const QString &path, const QByteArray &contents, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        *error = QStringLiteral("The file \"%1\" could not be written:\n\n%2\n\nNothing was exported.")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

QByteArray TextLines(const RecordSet &drawings, int poolSize, const TextOptions &options, int *lines)
{
    // The date and number columns, by name when the numbers are taken as stored, by
    // position (after DRAWDATE and DRAWTIME) when they are taken as whole numbers.
    int dateColumn = options.numbersAsIntegers ? 0 : columnIndex(drawings, QStringLiteral("drawdate"));
    if (dateColumn < 0)
        dateColumn = 0;
    QVector<int> numberColumns;
    for (int i = 1; i <= poolSize; ++i)
        numberColumns << (options.numbersAsIntegers ? i + 1 : columnIndex(drawings, QStringLiteral("N%1").arg(i)));

    QString text;
    QStringList numbers;
    int written = 0;
    for (const QVector<QVariant> &row : drawings.rows()) {
        const QString date = row.value(dateColumn).toString().left(10);
        if (options.weekdays && !ExportLine::DayOK(*options.weekdays, date))
            continue;
        numbers.clear();
        for (const int column : numberColumns) {
            const QVariant value = row.value(column);
            numbers << (options.numbersAsIntegers ? QString::number(value.toLongLong()) : value.toString());
        }
        text += ExportLine::FormatLine(options.layout, date, numbers);
        ++written;
    }
    if (lines)
        *lines = written;
    return text.toUtf8();
}

Result Export(Database &db, const Lottery &lottery, const QString &path,
              const std::function<QByteArray(const RecordSet &, int *lines)> &write)
{
    Result result;
    const auto drawings = ReadDrawings(db, lottery, &result.error);
    if (!drawings)
        return result;
    const QByteArray contents = write(*drawings, &result.lines);
    result.ok = SaveFile(path, contents, &result.error);
    return result;
}

Result ExportText(Database &db, const Lottery &lottery, const TextOptions &options, const QString &path)
{
    return Export(db, lottery, path, [&](const RecordSet &drawings, int *lines) {
        return TextLines(drawings, lottery.PoolSize, options, lines);
    });
}

QString SuggestedFileName(const QString &lotteryName, const QString &stamp, const QString &ending)
{
    return GlobalModule::SafeFileName(lotteryName) + stamp + ending;
}

} // namespace DrawingExport
