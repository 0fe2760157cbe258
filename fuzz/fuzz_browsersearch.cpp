// A search term of any text through the database browser's statement building, for every
// table, column, filter and order: the statement never depends on the term (it is bound), the
// literal shown to the user reads back as the bound value, and the database accepts it.

#include "core/Schema.h"
#include "database/BrowserSearch.h"
#include "platform/Database.h"

#include <QTemporaryDir>

namespace {

Database &database()
{
    static QTemporaryDir dir;
    static Database db;
    if (!db.IsConnected()) {
        db.Connect(dir.filePath(QStringLiteral("fuzz.rsd")));
        db.SQLExecute(Schema::createLotdef());
        db.SQLExecute(Schema::createLotteries());
        db.SQLExecute(Schema::createWheels());
        db.SQLExecute(QStringLiteral("insert into wheels (wheelname, wheeldesc) values ('a''b', '%_')"));
        db.Commit();
    }
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QString table = BrowserSearch::Tables().at(data[0] % 3);
    const QStringList fields = BrowserSearch::FieldNames(table);
    const QStringList sorts = BrowserSearch::SortNames(table);
    BrowserSearch::Choice choice;
    choice.table = table;
    choice.field = fields.at(data[1] % fields.size());
    choice.sortField = sorts.at((data[1] / 7) % sorts.size());
    choice.filter = (data[0] / 3) % 6;
    choice.descending = (data[0] & 128) != 0;
    choice.term = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const auto built = BrowserSearch::BuildSQL(choice);
    BrowserSearch::Choice blank = choice;
    blank.term.clear();
    const auto plain = BrowserSearch::BuildSQL(blank);
    if (!built || !plain || built->search.sql != plain->search.sql || built->search.values.size() != 1)
        __builtin_trap();
    // The shown literal, its doubled quotes undone, is exactly the bound value.
    const QString value = built->search.values.at(0).toString();
    QString literal = value;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    if (!built->shown.contains(QLatin1Char('\'') + literal + QLatin1Char('\'')))
        __builtin_trap();
    Database &db = database();
    if (!db.SQLSelect(built->search.sql, built->search.values) || !db.SQLSelect(built->all.sql))
        __builtin_trap();
    return 0;
}
