/*
 * Copies the shipped wheel catalogue into the wheels table: the reader parses the whole file
 * first, then its rows are inserted one at a time.
 */
#include "core/WheelMapSeeder.h"

#include "core/SeedFields.h"
#include "core/WheelMapReader.h"
#include "platform/Database.h"
#include "platform/Locations.h"

#include <QDir>

namespace WheelMapSeeder {

QString WheelMapPath()
{
    return QDir(Locations::applicationFolder()).filePath(QStringLiteral("Wheels/wheelmap.dat"));
}

int Seed(Database &db, QString *failure)
{
    WheelMapReader reader;
    // The callback reports success as an empty string and otherwise passes on the reader's reason.
    const bool read = SeedFields::ReadShippedFile(
        WheelMapPath(), QStringLiteral("The wheel catalogue"),
        QStringLiteral(
            "The wheel library lists none of the program's own wheels; after reinstalling Quorvane, "
            "choose \"Rebuild Wheel Table...\" in the Utilities menu to list them."),
        [&](QIODevice &device) { return reader.read(device) ? QString() : reader.errorString(); });
    if (!read)
        return 0;
    // Eight placeholders for the seven catalogue fields and the location that parsing appends.
    const QString statement = QStringLiteral("insert into wheels values (?, ?, ?, ?, ?, ?, ?, ?)");
    int stored = 0;
    for (const QVariantList &row : reader.rows()) {
        if (db.SQLExecute(statement, row)) {
            ++stored;
        } else if (!db.IsRowRefusal()) {
            *failure = db.ErrorMessage();
            // Rows inserted before the failure remain in the open transaction, so a caller that
            // sees `failure` set must roll back.
            return 0;
        }
    }
    return stored;
}

} // namespace WheelMapSeeder
