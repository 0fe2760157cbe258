// Any text as the definition of a drawing table ("create table L001 " and the text, as another
// program or a hand could have left it): the form check answers without a crash, and a table
// it passes behaves as the program's own does: its columns are DRAWDATE, DRAWTIME, N1 to N3 in
// that order, a drawing is stored with its numbers as whole numbers, a second drawing of the
// same date is refused (no conflict rule turns it into nothing or into a replacement), and a
// table it passes is also the one a new lottery of 3 numbers takes.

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
    if (db.SQLExecute(QStringLiteral("create table L001 ") + FuzzInput::text(data, size)) && db.Commit() &&
        Schema::DrawingTableProblem(db, table, 3).isEmpty()) {
        if (rowsOf(db, QStringLiteral("select upper(name) from pragma_table_xinfo('L001', 'main')")) !=
            QStringLiteral("DRAWDATE\nDRAWTIME\nN1\nN2\nN3"))
            __builtin_trap(); // columns other than the program's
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
