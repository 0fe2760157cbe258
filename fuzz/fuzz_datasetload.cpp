// A dataset file "<table>.bds" of any bytes loaded into a lottery's drawing table, as the
// lottery setup and the dataset download load it. The first three bytes choose the lottery:
// one to twenty numbers, its type (bonus pools for types 1, 2 and 5) and its pool.

#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "lottery/BdsCodec.h"
#include "lottery/DatasetLoad.h"
#include "lottery/LotteryDefinition.h"

#include <QDate>

namespace {

constexpr int MostNumbers = 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    Database &db = FuzzFiles::drawingTables(QStringLiteral("D"), MostNumbers);

    LotteryPools pools;
    pools.numbersDrawn = 1 + data[0] % MostNumbers;
    static constexpr int types[] = {0, 1, 2, 5};
    pools.type = types[data[1] % 4];
    pools.minPool = data[2] % 2;
    pools.maxPool = 1 + data[2] / 2;
    pools.minBonus1 = 1;
    pools.maxBonus1 = 10 + data[2] % 30;
    pools.minBonus2 = 1;
    pools.maxBonus2 = 5 + data[2] % 20;
    const QString table = FuzzFiles::drawingTable(QStringLiteral("D"), pools.numbersDrawn);
    const QString path = FuzzFiles::scratch().filePath(table + QStringLiteral(".bds"));
    FuzzFiles::writeFile(path, FuzzInput::bytes(data + 3, size - 3));

    const DatasetLoad::Loaded loaded = DatasetLoad::LoadFile(db, path, table, QStringLiteral("2100"), pools);
    if (!loaded.error.isEmpty())
        __builtin_trap(); // a file within the size limit always loads
    // Every whole record is stored or refused; only a short tail is left out.
    const qint64 record = 2 + pools.numbersDrawn;
    if (loaded.stored + loaded.refused != qint64(size - 3) / record ||
        loaded.truncated != (qint64(size - 3) % record != 0))
        __builtin_trap();
    // What is stored is a real date with numbers of the lottery's pools.
    const auto rows = db.SQLSelect(QStringLiteral("select * from ") + Database::QuoteTable(table));
    if (!rows || rows->rows().size() != loaded.stored)
        __builtin_trap();
    for (const auto &row : rows->rows()) {
        if (!QDate::fromString(row.at(0).toString(), Qt::ISODate).isValid() ||
            row.at(1).toString() != u"2100")
            __builtin_trap();
        QList<int> numbers;
        for (qsizetype i = 2; i < row.size(); ++i)
            numbers << row.at(i).toInt();
        if (!pools.accepts(numbers))
            __builtin_trap();
    }
    FuzzFiles::emptyTable(db, table);
    return 0;
}
