// An old version's database file of any bytes, imported as version 7 and as version 6 into an
// empty database in memory: each import ends with an outcome and never crashes, and whatever
// it reports as imported is in the database whole, nothing else.

#include "FuzzFiles.h"

#include "core/Schema.h"
#include "database/OldDatabaseImport.h"
#include "platform/Database.h"
#include "platform/Worker.h"

#include <QByteArray>
#include <QFile>

namespace {

void importAs(OldDatabaseImport::Version version, const QString &path)
{
    Database target;
    if (!target.Connect(QStringLiteral(":memory:")) || !target.SQLExecute(Schema::createLotteries()) ||
        !target.Commit())
        __builtin_trap();
    StopToken stop;
    int reported = 0;
    OldDatabaseImport::Events events;
    events.imported = [&](const OldDatabaseImport::Arrival &) { ++reported; };
    const OldDatabaseImport::Outcome outcome = OldDatabaseImport::Run(target, path, {version}, stop, events);
    if (target.InTransaction())
        __builtin_trap();
    const auto rows = target.SQLSelect(QStringLiteral("select count(*) from LOTTERIES"));
    if (!rows || rows->IdxField(1).toInt() != outcome.added || reported != outcome.added)
        __builtin_trap();
    if (outcome.end == OldDatabaseImport::End::Unreadable && outcome.error.isEmpty())
        __builtin_trap();
    // Every lottery's drawing table came with it, and no table without its lottery.
    const auto tables = target.SQLSelect(QStringLiteral(
        "select count(*) from sqlite_master where type = 'table' and name <> 'LOTTERIES'"));
    if (!tables || tables->IdxField(1).toInt() != outcome.added)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzFiles::scratch().filePath(QStringLiteral("old.rsd"));
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    FuzzFiles::writeFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    importAs(OldDatabaseImport::Version::V7, path);
    importAs(OldDatabaseImport::Version::V6, path);
    return 0;
}
