/*
 * Empties the WHEELS table and fills it again in one transaction, first from the user's wheel
 * folder, then from the program's catalogue. The names stored from the folder are handed on, so a
 * catalogue line of the same name gives way to the user's wheel. A single file or line that cannot
 * be added is noted in the report and passed over. A failed delete, an unreadable catalogue or a
 * failed commit instead rolls the whole rebuild back and leaves only the error in the report.
 */
#include "wheels/WheelTableRebuild.h"

#include "core/WheelMapReader.h"
#include "core/WheelMapSeeder.h"
#include "platform/Database.h"
#include "wheels/WheelLibrary.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace WheelTableRebuild {

namespace {

using namespace GlobalModule;

// Listing every item the rebuild left out could fill the screen; the rest is counted.
constexpr int kListedItems = 20;

void say(const std::function<void(const QString &)> &status, const QString &text)
{
    // Calling an empty std::function would throw, so a caller without a display may pass none.
    if (status)
        status(text);
}

bool fail(Database &db, Report &report, const QString &error)
{
    db.Rollback();
    // What was counted and noted so far is wiped, since the rows it tells of are rolled back. The
    // false returned lets a caller leave with this call.
    report = Report{};
    report.error = error;
    return false;
}

QString lineReason(const QVariantList &row)
{
    const QString name = row.at(0).toString();
    const auto p = ParseWheelName(name);
    if (!p)
        return QStringLiteral("\"%1\" is not the name of a wheel file").arg(name);
    // Column 1, the description, is skipped: only the five numbers are held against the name.
    const WheelParameters fields{row.at(2).toInt(), row.at(3).toInt(), row.at(4).toInt(), row.at(5).toInt(),
                                 row.at(6).toInt()};
    if (!(fields == *p))
        return QStringLiteral("its numbers differ from the name \"%1\"").arg(name);
    return {};
}

void addUserWheels(Database &db, Report &report, QSet<QString> &added,
                   const std::function<void(const QString &)> &status)
{
    const QStringList names = QDir(UserWheelFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        // Other files in the folder are passed over without a note; a file that only looks like a
        // wheel is reported below.
        if (!IsCandidateName(name))
            continue;
        say(status, QStringLiteral("Loading ") + name + QStringLiteral(" from DOCS..."));
        if (!IsWheelName(name)) {
            report.skippedFiles << name + QStringLiteral(": not a wheel name (k-v-b-t-m.dat)");
        } else if (!InsertWheel(db, name, UserWheelLocation())) {
            report.skippedFiles << name + QStringLiteral(": ") + db.ErrorMessage();
        } else {
            // Only a stored wheel enters `added`. When the insert of a file fails, the catalogue
            // line of that name still gets its turn.
            ++report.userRows;
            added.insert(name);
        }
    }
}

bool addCatalogue(Database &db, Report &report, const QSet<QString> &added)
{
    QFile file(WheelMapSeeder::WheelMapPath());
    if (!file.open(QIODevice::ReadOnly))
        return fail(db, report, QStringLiteral("\"%1\" cannot be opened: %2").arg(file.fileName(), file.errorString()));
    WheelMapReader reader;
    if (!reader.read(file))
        return fail(db, report, QStringLiteral("\"%1\" cannot be read: %2").arg(file.fileName(), reader.errorString()));
    for (const int line : reader.skippedLineNumbers())
        report.skippedLines << QStringLiteral("line %1: not seven fields ending in five whole numbers").arg(line);
    const QString insert = QStringLiteral("insert into WHEELS values (?, ?, ?, ?, ?, ?, ?, ?)");
    // `rows()` and `rowLines()` run in step: entry i of the second is the line number in the file
    // that row i came from.
    for (int i = 0; i < reader.rows().size(); ++i) {
        const QVariantList &row = reader.rows().at(i);
        const QString where = QStringLiteral("line %1: ").arg(reader.rowLines().at(i));
        const QString reason = lineReason(row);
        // A line whose wheel the user's folder already supplied is skipped silently, as that is no
        // fault. The row is bound just as the reader gives it, so it must hold eight values in the
        // order of the table.
        if (!reason.isEmpty())
            report.skippedLines << where + reason;
        else if (added.contains(row.at(0).toString()))
            continue;
        else if (!db.SQLExecute(insert, row))
            report.skippedLines << where + db.ErrorMessage();
        else
            ++report.catalogueRows;
    }
    return true;
}

void appendListed(QStringList &out, const QString &heading, const QStringList &items)
{
    if (items.isEmpty())
        return;
    // The empty text makes a blank line before the heading once Summary joins the parts.
    out << QString() << heading;
    for (const QString &item : items.mid(0, kListedItems))
        out << item;
    // Of 23 items 20 are listed, and this line tells of 3 more.
    if (items.size() > kListedItems)
        out << QStringLiteral("… and %1 more.").arg(items.size() - kListedItems);
}

} // namespace

bool IsCandidateName(const QString &name)
{
    // At least two characters must stand before the ending: "a.dat" is ignored, while "ab.dat" is
    // a candidate and is then reported as no wheel name. ".DAT" counts too.
    return name.size() >= 6 && name.right(4).toLower() == QLatin1String(".dat");
}

Report Run(Database &db, const std::function<void(const QString &)> &status)
{
    Report report;
    // Work that other work still holds open (a script run's) is neither saved nor dropped
    // here: the database refuses the first change and says why.
    say(status, QStringLiteral("Clearing WHEELS table..."));
    if (!db.SQLExecute(QStringLiteral("delete from WHEELS"))) {
        fail(db, report, db.ErrorMessage());
        return report;
    }
    QSet<QString> added;
    addUserWheels(db, report, added, status);
    say(status, QStringLiteral("Populating wheels table, please wait . . ."));
    // The rollback and the error are already done inside, so the report goes back as it is.
    if (!addCatalogue(db, report, added))
        return report;
    if (!db.Commit()) {
        fail(db, report, db.ErrorMessage());
        return report;
    }
    // Set only after the commit, so `done` means that the new rows are stored.
    report.done = true;
    return report;
}

QString Summary(const Report &report)
{
    // `done` is not looked at here; the caller must ask for a summary only after a rebuild that
    // went through.
    QStringList out{QStringLiteral("WHEELS table has been successfully rebuilt.")};
    appendListed(out, QStringLiteral("These wheel files in your wheel folder could not be added:"), report.skippedFiles);
    appendListed(out, QStringLiteral("These lines of the wheel catalogue could not be added:"), report.skippedLines);
    return out.join(QLatin1Char('\n'));
}

} // namespace WheelTableRebuild
