/*
 * Copies the shipped catalogue into LOTDEF and tells the user about whatever could not be used.
 * Seed() has CatalogueReader parse the whole file first, then keeps the date and inserts the good
 * entries one at a time. Trouble with a single line costs only that line, while a failure of the
 * database ends the work and is left to the caller to tell.
 */
#include "core/CatalogueSeeder.h"

#include "core/CatalogueReader.h"
#include "core/GlobalModule.h"
#include "core/SeedFields.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"

#include <QDate>
#include <QDir>

namespace CatalogueSeeder {

namespace {

const QString kFileName = QStringLiteral("LOTTERYDATA.CSV");

// Builds one "?" for each of the 18 fields. The statement names no columns, so the values bind
// purely by position and LOTDEF must keep the catalogue's column order.
QString insertStatement()
{
    QStringList marks;
    for (int i = 0; i < CatalogueReader::FieldCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into LOTDEF values (") + marks.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// One message for a count line that does not match the file, rather than one per line.
void reportCountLine(const CatalogueReader &reader)
{
    // Without a number the count is 0 and no line was parsed, which is why this message can say
    // that nothing was added.
    if (!reader.countIsNumber()) {
        Prompt::message(
            QStringLiteral("The second line of the lottery catalogue \"%1\" should give the number of "
                           "lottery definitions that follow, but it reads \"%2\". No lottery "
                           "definition was added.")
                .arg(kFileName, reader.countLine()));
    } else if (reader.entries().size() < reader.count()) {
        Prompt::message(
            QStringLiteral("The lottery catalogue \"%1\" announces %2 lottery definitions but holds "
                           "only %3. The definitions it holds were added.")
                .arg(kFileName)
                .arg(reader.count())
                .arg(reader.entries().size()));
    }
}

} // namespace

QString CataloguePath()
{
    return QDir(Locations::applicationFolder())
        .filePath(QStringLiteral("Lottery Definition Files/") + kFileName);
}

// `failure` must point to a string, as it is written without a check when the database fails. The
// date is kept only if it is a real day in exactly ten characters, so "2024-02-30" leaves the
// setting alone.
int Seed(Database &db, QString *failure)
{
    CatalogueReader reader;
    // The callback answers an empty string for success and the reader's error text otherwise.
    const bool read = SeedFields::ReadShippedFile(
        CataloguePath(), QStringLiteral("The lottery catalogue"),
        QStringLiteral(
            "The list of built-in lotteries stays empty; after reinstalling Quorvane, choose \"Rebuild "
            "Lottery Definitions...\" in the Utilities menu to fill it."),
        [&](QIODevice &device) { return reader.read(device) ? QString() : reader.errorString(); });
    if (!read)
        return -1;
    // The catalogue's date decides later whether a newer catalogue is offered: only a date
    // is kept.
    if (QDate::fromString(reader.date(), Qt::ISODate).isValid() && reader.date().size() == 10)
        GlobalModule::settings.LastUpdate = reader.date();
    else
        Prompt::message(QStringLiteral("The first line of the lottery catalogue \"%1\" should give its date "
                                       "(YYYY-MM-DD), but it reads \"%2\". The catalogue date was left as "
                                       "it was.")
                            .arg(kFileName, reader.date()));

    const QString statement = insertStatement();
    int stored = 0;
    for (const CatalogueReader::Entry &entry : reader.entries()) {
        // Opening words shared by both messages for a line that is left out.
        const QString lost = QStringLiteral("The lottery definition on line %1 of \"%2\" was left out: ")
                                 .arg(entry.lineNumber)
                                 .arg(kFileName);
        if (!entry.problem.isEmpty()) {
            // The reader's problem texts have no full stop, so it is added here.
            Prompt::message(lost + entry.problem + QLatin1Char('.'));
        } else if (db.SQLExecute(statement, entry.values)) {
            ++stored;
        } else if (db.IsRowRefusal()) {
            // The database refused this row alone, so the loop goes on with the next one.
            Prompt::message(lost + db.ErrorMessage());
        } else {
            *failure = db.ErrorMessage();
            // Rows inserted before the failure are still pending in the caller's change, so the
            // caller must look at `failure` and not take 0 for an empty catalogue.
            return 0;
        }
    }
    // Reached only after the whole loop. If 50 lines are announced, 48 are present and 1 is
    // refused, this reports 48 of 50 and the result is 47.
    reportCountLine(reader);
    return stored;
}

} // namespace CatalogueSeeder
