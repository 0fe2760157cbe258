// A dataset file "<table>.bds" of any bytes loaded into a lottery's drawing table, as the
// lottery setup and the dataset download load it. The first three bytes choose the lottery:
// one to twenty numbers, its type (bonus pools for types 1, 2 and 5) and its pool.

#include "FuzzInput.h"

#include "core/Schema.h"
#include "lottery/BdsCodec.h"
#include "lottery/DatasetLoad.h"
#include "lottery/LotteryDefinition.h"
#include "platform/Database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int MostNumbers = 20;

QString tableFor(int numbersDrawn)
{
    return QStringLiteral("D%1").arg(numbersDrawn);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    // Files in memory where there is such a folder; the database is in memory.
    static QTemporaryDir root(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/qv-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/qv-fuzz-XXXXXX"));
    static Database *db = [] {
        auto *made = new Database;
        if (!made->Connect(QStringLiteral(":memory:")))
            __builtin_trap();
        for (int k = 1; k <= MostNumbers; ++k)
            if (!Schema::createDrawingTable(*made, tableFor(k), k))
                __builtin_trap();
        if (!made->Commit())
            __builtin_trap();
        return made;
    }();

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
    const QString table = tableFor(pools.numbersDrawn);
    const QString path = root.filePath(table + QStringLiteral(".bds"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data + 3), qint64(size - 3)) != qint64(size - 3))
            __builtin_trap();
    }

    const DatasetLoad::Loaded loaded = DatasetLoad::LoadFile(*db, path, table, QStringLiteral("2100"), pools);
    if (!loaded.error.isEmpty())
        __builtin_trap(); // a file within the size limit always loads
    // Every whole record is stored or refused; only a short tail is left out.
    const qint64 record = 2 + pools.numbersDrawn;
    if (loaded.stored + loaded.refused != qint64(size - 3) / record ||
        loaded.truncated != (qint64(size - 3) % record != 0))
        __builtin_trap();
    // What is stored is a real date with numbers of the lottery's pools.
    const auto rows = db->SQLSelect(QStringLiteral("select * from ") + Database::QuoteTable(table));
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
    if (!db->SQLExecute(QStringLiteral("delete from ") + Database::QuoteTable(table)) || !db->Commit())
        __builtin_trap();
    return 0;
}
