// A catalogue reply of the data service as a page of any text, written into LOTDEF as the
// lottery list refresh writes it, and the messages the user is then shown.

#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "core/Schema.h"
#include "lottery/CatalogueRefresh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Database &db =
        FuzzFiles::memoryDatabase(QStringList{Schema::createLotdef()} + Schema::lotdefIndices());

    const CatalogueRefresh::Outcome outcome = CatalogueRefresh::Apply(db, FuzzInput::text(data, size));
    CatalogueRefresh::CountMessage(outcome.added);
    CatalogueRefresh::RefusedMessage(outcome);
    // Every entry written is committed, and only entries with our kind of table name are.
    if (db.InTransaction())
        __builtin_trap();
    const auto rows = db.SQLSelect(QStringLiteral("select LOTID, LOTTERYTABLE from LOTDEF"));
    if (!rows || rows->rows().size() > outcome.added)
        __builtin_trap();
    for (const auto &row : rows->rows())
        if (!Database::IsValidTableName(row.at(0).toString()) ||
            !Database::IsValidTableName(row.at(1).toString()))
            __builtin_trap();
    if (!db.SQLExecute(QStringLiteral("delete from LOTDEF")) || !db.Commit())
        __builtin_trap();
    return 0;
}
