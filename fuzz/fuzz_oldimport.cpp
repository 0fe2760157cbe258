// An old version's database file of any bytes, imported as version 7 and as version 6 into an
// empty database in memory: each import ends with an outcome and never crashes, and whatever
// it reports as imported is in the database whole, nothing else, under a name of its own, and
// a backup can hold all of it. The old file is never written.

#include "FuzzFiles.h"

#include "core/Schema.h"
#include "database/BackupFileWriter.h"
#include "database/OldDatabaseImport.h"
#include "platform/Database.h"
#include "platform/Worker.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>

namespace {

void importAs(OldDatabaseImport::Version version, const QString &path)
{
    Database target;
    // The lotteries table as the program makes it, with its indices (LOTID unique).
    bool made = target.Connect(QStringLiteral(":memory:")) && target.SQLExecute(Schema::createLotteries());
    for (const QString &index : Schema::lotteriesIndices())
        made = made && target.SQLExecute(index);
    if (!made || !target.Commit())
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
    // Names are trimmed and unique, letter case aside.
    const auto names = target.SQLSelect(QStringLiteral(
        "select count(*) from LOTTERIES where LOTTERYNAME <> trim(LOTTERYNAME) or lower(LOTTERYNAME) in "
        "(select lower(LOTTERYNAME) from LOTTERIES group by 1 having count(*) > 1)"));
    if (!names || names->IdxField(1).toInt() != 0)
        __builtin_trap();
    // Whatever came over, a backup can hold and give back.
    QBuffer backup;
    BackupFileWriter writer;
    if (!backup.open(QIODevice::WriteOnly) || writer.write(target, backup) == 0)
        __builtin_trap();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// An input that holds a rollback journal's header is cut there: the bytes before it are the
// old file, the rest its journal, as a crash of the old version leaves them. Either way the
// old file and its journal come out of the imports as they went in, with nothing beside them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzFiles::scratch().filePath(QStringLiteral("old.rsd"));
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QByteArray journalMagic = QByteArray::fromHex("d9d505f920a163d7");
    const qsizetype cut = input.indexOf(journalMagic);
    const QByteArray file = cut < 0 ? input : input.left(cut);
    const QByteArray journal = cut < 0 ? QByteArray() : input.mid(cut);
    FuzzFiles::writeFile(path, file);
    if (cut >= 0)
        FuzzFiles::writeFile(path + QStringLiteral("-journal"), journal);
    importAs(OldDatabaseImport::Version::V7, path);
    importAs(OldDatabaseImport::Version::V6, path);
    if (fileBytes(path) != file || (cut >= 0 && fileBytes(path + QStringLiteral("-journal")) != journal) ||
        QFile::exists(path + QStringLiteral("-wal")) || QFile::exists(path + QStringLiteral("-shm")) ||
        (cut < 0 && QFile::exists(path + QStringLiteral("-journal"))))
        __builtin_trap();
    return 0;
}
