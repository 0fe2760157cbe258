/*
 * Moves drawings between dataset files, lists and a lottery's table. LoadFile has BdsCodec decode
 * the file, drops the drawings the pools do not accept and hands the rest to PastDrawings::Insert
 * in a single call; SaveUserCopy goes from a list of drawings to the user's file. Both path
 * functions rest on copyIn, whose empty result for a bad table name has to be tested before the
 * path is used.
 */
#include "lottery/DatasetLoad.h"

#include "lottery/BdsCodec.h"
#include "lottery/LotteryDefinition.h"
#include "lottery/PastDrawings.h"
#include "platform/Database.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DatasetLoad {

namespace {

QString copyIn(const QString &folder, const QString &table)
{
    if (!Database::IsValidTableName(table))
        return {};
    return QDir(folder).filePath(table + QStringLiteral(".bds"));
}

} // namespace

QString AppCopyPath(const QString &table)
{
    return copyIn(QDir(Locations::applicationFolder()).filePath(QStringLiteral("Lottery Datasets")), table);
}

QString UserCopyPath(const QString &table)
{
    return copyIn(QDir(Locations::dataFolder()).filePath(QStringLiteral("Datasets")), table);
}

Loaded LoadFile(Database &db, const QString &path, const QString &table, const QString &time,
                const LotteryPools &pools)
{
    Loaded loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error = file.errorString();
        return loaded;
    }
    const BdsCodec::ReadResult read = BdsCodec::Read(file, pools.numbersDrawn);
    if (!read.error.isEmpty()) {
        loaded.error = read.error;
        return loaded;
    }
    QList<PastDrawing> fitting;
    for (const PastDrawing &drawing : read.drawings)
        if (pools.accepts(drawing.numbers))
            fitting << drawing;
    const std::optional<int> stored = PastDrawings::Insert(db, table, time, fitting, nullptr, &loaded.error);
    if (!stored)
        return loaded;
    loaded.stored = *stored;
    // The last two terms count what fell out after decoding, at the pools or at the table. With 3
    // records refused by the codec, 100 drawings read, 95 fitting and 93 stored, this gives 3 +
    // 100 - 93 = 10.
    loaded.refused = read.refused + int(read.drawings.size()) - *stored;
    loaded.truncated = read.truncated;
    return loaded;
}

bool SaveUserCopy(const QString &table, const QList<PastDrawing> &drawings, Random &random, QString *error)
{
    const QString path = UserCopyPath(table);
    if (path.isEmpty()) {
        *error = Database::TableNameError(table);
        return false;
    }
    // mkpath also succeeds when the folder already exists, so only a real failure ends here.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("The folder of \"%1\" could not be made.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    int skipped = 0;
    return BdsCodec::WriteFile(path, drawings, random, &skipped, error);
}

} // namespace DatasetLoad
