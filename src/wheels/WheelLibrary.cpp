/*
 * Stores wheel files together with their rows in the WHEELS table, and derives a wheel's path, row
 * values and save checks from its name. A save runs from the refusal check through a temporary
 * file and an uncommitted row to two commits, first the file, then the database, with the old
 * content held in memory to undo the first should the second fail. Apart from the files, the state
 * shared between calls is the open transaction of the caller's connection; a plain insert leaves
 * the commit to the caller.
 */
#include "wheels/WheelLibrary.h"

#include "core/SeedFields.h"
#include "core/WheelMapReader.h"
#include "core/WheelMapSeeder.h"
#include "platform/Database.h"
#include "platform/FileWrites.h"
#include "wheels/WheelCheck.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <optional>

namespace GlobalModule {

namespace {

const QString kWheelFileExtension = QStringLiteral(".dat");

// A null `error` is allowed, as the public functions default to it; the text is then dropped.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Deletes the row of `name` and inserts the new one, uncommitted; rolled back on failure. Work
// that other work still holds open (a script run's) is neither saved nor dropped: the database
// refuses the change and says why.
bool stageRow(Database &db, const QString &name, const QString &location, QString *error)
{
    // The delete comes first because an old row of the same name would make the insert fail on the
    // primary key. When the delete fails, the insert is not tried.
    const bool staged = db.SQLExecute(QStringLiteral("delete from WHEELS where wheelname = ?"), {name}) &&
                        InsertWheel(db, name, location);
    if (!staged) {
        // Read before the rollback, so that the text is that of the statement that failed.
        setError(error, db.ErrorMessage());
        db.Rollback();
    }
    return staged;
}

// Puts back what the wheel file held before it was replaced (`previous`; none: there was no
// file): empty when done, else why not.
QString putBack(const QString &path, const std::optional<QByteArray> &previous)
{
    // No previous content differs from empty content: an old file of 0 bytes is written back as an
    // empty file, not removed.
    if (!previous)
        return QFile::remove(path) ? QString() : QStringLiteral("the new file could not be removed");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (const QString reason = WriteAll(file, *previous); !reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    return CommitSaveFile(file);
}

} // namespace

QString ProgramWheelLocation()
{
    return QStringLiteral("PROG");
}

QString UserWheelLocation()
{
    return QStringLiteral("DOCS");
}

QString WheelFilePath(const QString &name, const QString &location)
{
    // Any location but "DOCS" leads to the program's folder, also the empty one that
    // WHEELS_GetLocation gives for a wheel without a row.
    return location == UserWheelLocation() ? UserWheelPath(name) : WHEELS_GetPath(name);
}

QVariantList WheelRowValues(const QString &name, const QString &location)
{
    const auto p = ParseWheelName(name);
    if (!p)
        return {};
    // The insert names no columns, so this order must stay that of the table. "6-10-12-3-4.dat"
    // gives 6, 10, 12, 3 and 4 between the description and the location.
    return {name, WheelRowDescription(name), p->k, p->v, p->b, p->t, p->m, location};
}

bool InsertWheel(Database &db, const QString &name, const QString &location)
{
    const QVariantList values = WheelRowValues(name, location);
    if (values.isEmpty())
        return false;
    return db.SQLExecute(QStringLiteral("insert into WHEELS values (?, ?, ?, ?, ?, ?, ?, ?)"), values);
}

QString WHEELS_GetLocation(Database &db, const QString &name)
{
    // Lower case comes before the test of the ending, so "6-10-10-3-3" and "6-10-10-3-3.DAT" both
    // become "6-10-10-3-3.dat".
    QString key = name.toLower();
    if (!key.endsWith(kWheelFileExtension))
        key += kWheelFileExtension;
    const auto rows =
        db.SQLSelect(QStringLiteral("select wheellocation from WHEELS where wheelname = ?"), {key});
    // A failed query and a missing row give the same empty answer; a caller cannot tell them
    // apart.
    if (!rows || rows->atEnd())
        return {};
    return rows->IdxField(1).toString();
}

bool ReplaceWheelRow(Database &db, const QString &name, const QString &location, QString *error)
{
    // Turned down before the delete runs, so a name that cannot be inserted costs no existing row
    // and gets a message of its own.
    if (!IsWheelName(name)) {
        setError(error, QStringLiteral("\"%1\" is not the name of a wheel file.").arg(name));
        return false;
    }
    if (!stageRow(db, name, location, error))
        return false;
    if (!db.Commit()) { // rolled back
        setError(error, db.ErrorMessage());
        return false;
    }
    return true;
}

QString WheelTicketLine(const QVector<int> &ticket)
{
    QStringList fields;
    fields.reserve(ticket.size());
    for (const int position : ticket)
        fields << QString::number(position);
    return fields.join(QLatin1Char('\t'));
}

QString WheelSaveRefusal(const QString &name, const QStringList &lines)
{
    const auto p = ParseWheelName(name);
    if (!p)
        return QStringLiteral("\"%1\" is not the name of a wheel file.").arg(name);
    // Tested before the lines, so that WHEEL_CheckLines gets counts of at least 1. A t or m of 0
    // passes here; WheelLines::FormRefusal is what looks at those.
    if (p->k < 1 || p->v < 1 || p->b < 1)
        return QStringLiteral("A wheel needs at least one ticket of at least one number.");
    const WheelCheckResult check = WHEEL_CheckLines(lines, p->k, p->v, p->b);
    if (check.failed)
        return check.error;
    // The findings are bits and several can be set at once. The first in this order is the one
    // told: the count of lines, then the count of fields, then a value above v. Other findings do
    // not stop the save.
    for (const int bit : {WheelWrongLineCount, WheelWrongFieldCount, WheelValueTooLarge}) {
        if (check.findings & bit)
            return WheelFindingDetail(bit);
    }
    return {};
}

bool SaveUserWheel(Database &db, const QString &name, const QStringList &lines, QString *error)
{
    const QString refusal = WheelSaveRefusal(name, lines);
    if (!refusal.isEmpty()) {
        setError(error, refusal);
        return false;
    }
    if (!QDir().mkpath(UserWheelFolder())) {
        setError(error, QStringLiteral("The folder \"%1\" cannot be made.").arg(UserWheelFolder()));
        return false;
    }
    // The new file waits beside the old one until the row is staged too; only then does it
    // take the old file's place, and the old content goes back should the row not be stored.
    const QString path = UserWheelPath(name);
    std::optional<QByteArray> previous;
    // `old` lives only within this if, so the file is closed again before the new one is renamed
    // over it; Windows can refuse to replace an open file.
    if (QFile old(path); old.exists()) {
        if (!old.open(QIODevice::ReadOnly)) {
            setError(error, old.errorString());
            return false;
        }
        previous = old.readAll();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    QByteArray data;
    // Each line gets its line end, the last one too, which WheelLines::SplitLines reads as closing
    // that line and not as opening another.
    for (const QString &line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    if (const QString reason = WriteAll(file, data); !reason.isEmpty()) {
        setError(error, reason);
        file.cancelWriting();
        return false;
    }
    if (!stageRow(db, name, UserWheelLocation(), error)) {
        file.cancelWriting();
        return false;
    }
    // The file is committed before the row because its old content is at hand and can be written
    // back, while a committed row could no longer be rolled back.
    if (const QString reason = CommitSaveFile(file); !reason.isEmpty()) {
        setError(error, reason);
        db.Rollback();
        return false;
    }
    if (!db.Commit()) { // rolled back
        // The database's reason is kept first; a failed put-back is added to it, so the user
        // learns of both.
        QString failure = db.ErrorMessage();
        if (const QString reason = putBack(path, previous); !reason.isEmpty())
            failure += QStringLiteral("\n\nThe wheel file \"%1\" could not be put back as it was: %2")
                           .arg(QDir::toNativeSeparators(path), reason);
        setError(error, failure);
        return false;
    }
    return true;
}

bool SaveUserWheel(Database &db, const QString &name, const QVector<QVector<int>> &tickets, QString *error)
{
    QStringList lines;
    lines.reserve(tickets.size());
    // Positions become text lines so that both forms of the call pass the same checks and the same
    // write.
    for (const QVector<int> &ticket : tickets)
        lines << WheelTicketLine(ticket);
    return SaveUserWheel(db, name, lines, error);
}

std::optional<WheelParameters> LibraryWheelFor(int k, int v, int t, int m)
{
    // The catalogue is opened and read anew on each call.
    QFile file(WheelMapSeeder::WheelMapPath());
    WheelMapReader catalogue;
    if (!file.open(QIODevice::ReadOnly) || !catalogue.read(file))
        return std::nullopt;
    std::optional<WheelParameters> found;
    for (const QVariantList &row : catalogue.rows()) {
        // The name is what the seeded WHEELS row and the wheel's path go by: a line whose
        // numbers contradict its name is not trusted.
        const auto named = ParseWheelName(row.at(0).toString());
        if (!named || *named != WheelParameters{row.at(2).toInt(), row.at(3).toInt(), row.at(4).toInt(),
                                                row.at(5).toInt(), row.at(6).toInt()})
            continue;
        // Of entries with equal b the first stays: for matching lines of 12, 10 and 10 tickets,
        // `found` goes from the 12 to the first 10 and no further.
        if (named->k == k && named->v == v && named->t == t && named->m == m &&
            (!found || named->b < found->b))
            found = named;
    }
    return found;
}

QVector<int> ParseTicketLine(const QString &line, int k, int v)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    // With k at least 1 an accepted line has at least one position, so an empty result can only
    // mean a refusal.
    if (k < 1 || fields.size() != k)
        return {};
    QVector<int> ticket;
    ticket.reserve(k);
    for (const QString &field : fields) {
        const auto value = SeedFields::Integer(field);
        // Plain digits only: no sign, no blanks.
        if (!value || field.isEmpty() || !field.at(0).isDigit() || !field.back().isDigit() || *value < 1 ||
            *value > v)
            return {};
        // The narrowing loses nothing: the value lies between 1 and v, which is itself an int.
        ticket << int(*value);
    }
    return ticket;
}

} // namespace GlobalModule
