// Any text as the definition of a drawing table ("create table L001 " and the text, as another
// program or a hand could have left it): both form checks answer without a crash, and what
// they pass behaves as they promise. A table the readers' check passes reads as the program's
// columns: DRAWDATE, DRAWTIME, N1 to N3, in that order, none computed, DRAWDATE the key, and a
// SELECT * gives those columns. A table the writers' check passes passes the readers' too, and behaves as the
// program's own does: a drawing is stored with its numbers as whole numbers, a second drawing
// of the same date is refused (no conflict rule turns it into nothing or into a replacement,
// and no space that SQLite does not take for one has left the table without its key), and a
// new lottery of 3 numbers takes it.

#include "FuzzInput.h"

#include "core/Schema.h"
#include "platform/Database.h"

namespace {

Database &database()
{
    static Database db;
    if (!db.IsConnected())
        db.Connect(QStringLiteral(":memory:"));
    return db;
}

QString rowsOf(Database &db, const QString &sql)
{
    QStringList rows;
    if (const auto rs = db.SQLSelect(sql))
        for (const auto &row : rs->rows()) {
            QStringList values;
            for (const QVariant &value : row)
                values << value.toString();
            rows << values.join(u'|');
        }
    return rows.join(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Database &db = database();
    const QString table = QStringLiteral("L001");
    const QString columns = QStringLiteral("DRAWDATE\nDRAWTIME\nN1\nN2\nN3");
    const bool made = db.SQLExecute(QStringLiteral("create table L001 ") + FuzzInput::text(data, size)) && db.Commit();
    const bool read = made && Schema::DrawingTableReadProblem(db, table, 3).isEmpty();
    if (read) {
        if (rowsOf(db, QStringLiteral("select upper(name) || hidden || pk from pragma_table_xinfo('L001', 'main')")) !=
            QStringLiteral("DRAWDATE01\nDRAWTIME00\nN100\nN200\nN300"))
            __builtin_trap(); // columns other than the program's, a computed one, another key
        const auto rs = db.SQLSelect(QStringLiteral("select * from main.\"L001\""));
        if (!rs || rs->columns().join(u'\n').toUpper() != columns)
            __builtin_trap(); // a reader's select * gives other columns
    }
    if (made && Schema::DrawingTableProblem(db, table, 3).isEmpty()) {
        if (!read)
            __builtin_trap(); // written where it is not read
        const QString insert =
            QStringLiteral("insert or abort into main.\"L001\" values ('2020-01-01', '2100', '7', 8, 9)");
        if (!db.SQLExecute(insert) || db.SQLExecute(insert))
            __builtin_trap(); // the first drawing refused, or its repeat taken
        db.Rollback();
        if (!db.SQLExecute(insert) ||
            rowsOf(db, QStringLiteral("select typeof(DRAWDATE), typeof(N1), N1 from main.L001")) !=
                QStringLiteral("text|integer|7"))
            __builtin_trap(); // a drawing not stored as the program stores it
        db.Rollback();
        if (!Schema::createDrawingTable(db, table, 3))
            __builtin_trap(); // passed, yet not taken by a new lottery
        db.Rollback();
    }
    db.Rollback();
    db.SQLExecute(QStringLiteral("drop table if exists main.L001"));
    db.Commit();
    return 0;
}
