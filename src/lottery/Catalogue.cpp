/*
 * Keeps the LOTDEF table: fills it from the catalogue file, stores single entries, and reads back
 * lists or one lottery. Rebuild and Upsert commit their change themselves, or roll it back when it
 * fails, so other uncommitted work on the same connection shares its fate. Rules are checked on
 * both sides of the table: EntryProblem judges an entry before it is stored, which Upsert leaves
 * to its caller, and entryOf judges a row when Find reads it.
 */
#include "lottery/Catalogue.h"

#include "core/CatalogueReader.h"
#include "core/CatalogueSeeder.h"
#include "core/Dates.h"
#include "core/DefinitionLimits.h"
#include "core/LotteryLookup.h"
#include "core/Schema.h"
#include "lottery/LotteryDefinition.h"
#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace Catalogue {

namespace {

// Leaves `error` alone on success. In Rebuild's chain of steps the first failure stops the later
// ones, so its message is the one that survives.
bool run(Database &db, const QString &sql, QString *error)
{
    if (db.SQLExecute(sql))
        return true;
    *error = db.ErrorMessage();
    return false;
}

// The LOTDEF row `rs` stands on, when it holds what a catalogue entry can: its numbers whole and
// within the limits of a lottery's definition, read as a LOTTERIES row's are (DefinitionLimits),
// its drawing table a valid table name and its drawing time empty or a time of day. Else nothing, with
// `problem` naming the first value that no lottery can have.
std::optional<CatalogueEntry> entryOf(const RecordSet &rs, QString *problem)
{
    const auto field = [&rs](const char *column) { return rs.Field(QLatin1String(column)); };
    const std::optional<DefinitionLimits::Definition> d = DefinitionLimits::ReadStored(field, problem);
    if (!d)
        return std::nullopt;
    // UPDATED is not part of the definition that ReadStored checks, so it is read on its own, in
    // 64 bits, and compared with the range of int before it is narrowed.
    const std::optional<qint64> updated =
        DefinitionLimits::StoredWholeNumber(field("UPDATED"), "UPDATED", problem);
    if (!updated)
        return std::nullopt;
    CatalogueEntry e;
    e.lotId = rs.Text(QStringLiteral("LOTID"));
    e.table = rs.Text(QStringLiteral("LOTTERYTABLE"));
    e.name = rs.Text(QStringLiteral("LOTTERYNAME"));
    e.time = rs.Text(QStringLiteral("DRAWTIME"));
    e.state = rs.Text(QStringLiteral("STATE"));
    e.url = rs.Text(QStringLiteral("URL"));
    if (!Database::IsValidTableName(e.table))
        *problem = QStringLiteral("LOTTERYTABLE \"%1\" is not a valid table name").arg(e.table.left(40));
    else if (!e.time.isEmpty() && !GlobalModule::IsDrawingTime(e.time))
        *problem = QStringLiteral("DRAWTIME is \"%1\", but a drawing time lies between 0000 and 2359")
                       .arg(e.time.left(40));
    else if (*updated < std::numeric_limits<int>::min() || *updated > std::numeric_limits<int>::max())
        *problem = QStringLiteral("UPDATED is %1, beyond any value the program keeps there").arg(*updated);
    // The text doubles as the flag for failure, so the caller must pass in an empty string; Find
    // hands over a fresh one.
    if (!problem->isEmpty())
        return std::nullopt;
    // Every value lies within the limits checked above, so none is cut here.
    e.type = int(d->lotteryType);
    e.days = int(d->drawingDays);
    e.minPool = int(d->minPool);
    e.maxPool = int(d->maxPool);
    e.minBonus1 = int(d->minBonus1);
    e.maxBonus1 = int(d->maxBonus1);
    e.minBonus2 = int(d->minBonus2);
    e.maxBonus2 = int(d->maxBonus2);
    e.drawn = int(d->numbersDrawn);
    e.played = int(d->numbersPlayed);
    e.updated = int(*updated);
    // A null FIELDSIZE stays "not given" instead of taking the number in `d`, so an entry read
    // here and passed to Upsert does not overwrite the stored value.
    if (!field("FIELDSIZE").isNull())
        e.fieldSize = int(d->fieldSize);
    return e;
}

// The time is padded first, so "700" is judged as "0700"; "2400" fails on the hour and "1260" on
// the minutes. The digits are tested one by one because toInt() would also accept a sign and read
// "+9" as 9.
bool validClock(const QString &time)
{
    const QString t = LotteryTypes::padTime(time);
    if (t.size() != 4)
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return t.left(2).toInt() < 24 && t.right(2).toInt() < 60;
}

// The pool must span at least two numbers: 1 to 49 passes, 5 to 5 does not. The upper limit is
// also the highest number a BdsCodec record can hold.
bool validPool(int low, int high)
{
    return low >= 0 && low < high && high <= 127;
}

} // namespace

std::optional<int> Count(Database &db)
{
    const auto rs = db.SQLSelect(QStringLiteral("select count(*) from LOTDEF"));
    if (!rs || rs->atEnd())
        return std::nullopt;
    // IdxField counts columns from 1, so this is the single count(*) column.
    return rs->IdxField(1).toInt();
}

int AnnouncedCount()
{
    QFile file(CatalogueSeeder::CataloguePath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    CatalogueReader reader;
    return reader.read(file) ? reader.count() : 0;
}

// An unreadable table counts as 0 rows and so asks for a rebuild as soon as the file announces one
// entry. More rows than announced, as after Upsert has added some, ask for none.
bool NeedsRebuild(const std::optional<int> &count, int announced)
{
    return count.value_or(0) < announced;
}

RebuildResult Rebuild(Database &db)
{
    RebuildResult result;
    // Tested before anything is dropped. The caller sees `rebuilt` false with an empty `error`,
    // which tells a missing file from a failed rebuild.
    if (!QFileInfo(CatalogueSeeder::CataloguePath()).isFile())
        return result;
    QString error;
    bool ok = run(db, QStringLiteral("drop table if exists LOTDEF"), &error) &&
              run(db, Schema::createLotdef(), &error);
    // The loop runs on after a failure, but `ok` keeps the remaining indices from being tried.
    for (const QString &index : Schema::lotdefIndices())
        ok = ok && run(db, index, &error);
    if (!ok) {
        db.Rollback();
        result.error = error;
        return result;
    }
    // The new table is committed with its rows; when the file cannot be read, or the database
    // fails, the old catalogue comes back.
    QString failure;
    const int stored = CatalogueSeeder::Seed(db, &failure);
    // Seed fails in two ways: a negative count, reported as an unreadable catalogue, or a text in
    // `failure`. Either one undoes the drop as well.
    if (!failure.isEmpty() || stored < 0) {
        db.Rollback();
        result.error = stored < 0 ? QStringLiteral("The lottery catalogue could not be read.") : failure;
        return result;
    }
    if (!db.Commit()) {
        result.error = db.ErrorMessage(); // rolled back
        return result;
    }
    result.stored = stored;
    // Reading the table back is the final proof: an empty table still counts as rebuilt, an
    // unreadable one does not.
    result.rebuilt = Count(db).has_value();
    if (!result.rebuilt)
        result.error = db.ErrorMessage();
    return result;
}

// Returns the first rule broken, worded to follow the entry's name in a sentence. The order
// matters for the type, which is checked before the bonus rules use it to decide whether they
// apply.
QString EntryProblem(const CatalogueEntry &e)
{
    if (!Database::IsValidTableName(e.lotId))
        return QStringLiteral("its LOTID \"%1\" is not a valid name").arg(e.lotId);
    if (!Database::IsValidTableName(e.table))
        return QStringLiteral("its table name \"%1\" is not a valid table name").arg(e.table);
    if (e.name.trimmed().isEmpty())
        return QStringLiteral("it has no name");
    if (e.name.size() > GlobalModule::MaxLotteryNameLength)
        return QStringLiteral("its name is longer than %1 characters")
            .arg(GlobalModule::MaxLotteryNameLength);
    if (!GlobalModule::CheckLotteryName(e.name))
        return QStringLiteral(
            "its name holds characters other than letters, digits, spaces, dashes, apostrophes "
            "and brackets");
    if (e.type < 0 || e.type > 16)
        return QStringLiteral("its lottery type %1 is unknown").arg(e.type);
    // The range is that of seven bits with at least one set, so 0 is refused.
    if (e.days < 1 || e.days > 127)
        return QStringLiteral("its drawing days %1 name no weekday").arg(e.days);
    if (!validClock(e.time))
        return QStringLiteral("its drawing time \"%1\" is no time of day").arg(e.time);
    if (!validPool(e.minPool, e.maxPool))
        return QStringLiteral("its number pool %1 to %2 is not possible").arg(e.minPool).arg(e.maxPool);
    // A bonus pool is judged only when the type shows that bonus line; for other types its numbers
    // may be anything.
    if (LotteryTypes::showsBonusLine1(e.type) && !validPool(e.minBonus1, e.maxBonus1))
        return QStringLiteral("its bonus pool %1 to %2 is not possible").arg(e.minBonus1).arg(e.maxBonus1);
    if (LotteryTypes::showsBonusLine2(e.type) && !validPool(e.minBonus2, e.maxBonus2))
        return QStringLiteral("its second bonus pool %1 to %2 is not possible").arg(e.minBonus2).arg(e.maxBonus2);
    if (e.drawn < 1 || e.drawn > Schema::MaxNumbersDrawn || e.played < 1 || e.played > 99)
        return QStringLiteral("it draws %1 and plays %2 numbers").arg(e.drawn).arg(e.played);
    if (e.fieldSize && (*e.fieldSize < 0 || *e.fieldSize > 3))
        return QStringLiteral("its field size %1 is not possible").arg(*e.fieldSize);
    return {};
}

// Looks up the LOTID first to choose between insert and update. Neither statement names URL, so an
// update keeps the stored one.
bool Upsert(Database &db, const CatalogueEntry &e, QString *error)
{
    const auto found = db.SQLSelect(QStringLiteral("select LOTID from LOTDEF where LOTID = ?"), {e.lotId});
    if (!found) {
        *error = db.ErrorMessage();
        return false;
    }
    const QString time = LotteryTypes::padTime(e.time);
    // An absent field size is bound as null. The update's coalesce then keeps the stored value:
    // with 2 stored, an entry without a size leaves 2, while an entry giving 0 sets 0.
    const QVariant fieldSize = e.fieldSize ? QVariant(*e.fieldSize) : QVariant();
    // The order follows the columns that both statements share. The insert puts LOTID in front and
    // the field size last; the update needs the field size and then LOTID, for its where clause. A
    // new column must be added to this list and to both statements at the same place.
    QVariantList values = {e.table,     e.name,      e.type,      e.days,  time,      e.minPool,
                           e.maxPool,   e.minBonus1, e.maxBonus1, e.minBonus2, e.maxBonus2, e.drawn,
                           e.played,    e.updated,   e.state};
    bool ok;
    if (found->atEnd()) {
        values.prepend(e.lotId);
        values << fieldSize;
        ok = db.SQLExecute(
            QStringLiteral("insert into LOTDEF (LOTID, LOTTERYTABLE, LOTTERYNAME, LOTTERYTYPE, DRAWINGDAYS, DRAWTIME, "
                           "MINPOOLNUMBER, MAXPOOLNUMBER, MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, "
                           "MINBONUSPOOLNUMBER2, MAXBONUSPOOLNUMBER2, NUMBERSDRAWN, NUMBERSPLAYED, UPDATED, STATE, "
                           "FIELDSIZE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    } else {
        values << fieldSize << e.lotId;
        ok = db.SQLExecute(
            QStringLiteral("update LOTDEF set LOTTERYTABLE = ?, LOTTERYNAME = ?, LOTTERYTYPE = ?, DRAWINGDAYS = ?, "
                           "DRAWTIME = ?, MINPOOLNUMBER = ?, MAXPOOLNUMBER = ?, MINBONUSPOOLNUMBER1 = ?, "
                           "MAXBONUSPOOLNUMBER1 = ?, MINBONUSPOOLNUMBER2 = ?, MAXBONUSPOOLNUMBER2 = ?, "
                           "NUMBERSDRAWN = ?, NUMBERSPLAYED = ?, UPDATED = ?, STATE = ?, "
                           "FIELDSIZE = coalesce(?, FIELDSIZE) where LOTID = ?"),
            values);
    }
    // The message is fetched before Rollback, whose own run could replace it.
    if (!ok || !db.Commit()) {
        *error = db.ErrorMessage();
        db.Rollback();
        return false;
    }
    return true;
}

// An empty list means LOTDEF was read and has no rows, which callers can tell from the missing
// list of a failed read.
std::optional<QStringList> Locales(Database &db)
{
    const auto rs = db.SQLSelect(QStringLiteral("select distinct STATE from LOTDEF order by STATE"));
    if (!rs)
        return std::nullopt;
    QStringList locales;
    for (const auto &row : rs->rows())
        locales << row.at(0).toString();
    return locales;
}

// Names are not made distinct, so two entries of one name in a locale appear twice.
std::optional<QStringList> Names(Database &db, const QString &locale)
{
    const auto rs = db.SQLSelect(
        QStringLiteral("select LOTTERYNAME from LOTDEF where STATE = ? order by LOTTERYNAME"), {locale});
    if (!rs)
        return std::nullopt;
    QStringList names;
    for (const auto &row : rs->rows())
        names << row.at(0).toString();
    return names;
}

// Searches by name alone, in all locales. `damage` is written only when a row was found, and is
// emptied when that row is good, so a caller who tests it should pass an empty string.
std::optional<CatalogueEntry> Find(Database &db, const QString &name, QString *damage)
{
    const auto rs = db.SQLSelect(QStringLiteral("select * from LOTDEF where LOTTERYNAME = ? limit 1"), {name});
    if (!rs || rs->atEnd())
        return std::nullopt;
    QString problem;
    std::optional<CatalogueEntry> entry = entryOf(*rs, &problem);
    if (damage)
        *damage = problem;
    return entry;
}

} // namespace Catalogue
