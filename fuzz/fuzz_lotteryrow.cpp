// Any values in a LOTTERIES row (a script or another program may write any), one a line in
// the order of kColumns: a line that is a whole number is stored as one, "-" as NULL, any
// other as its text. Then every reader of a row that runs without a window reads it, and what
// each goes on to do with the row is done (the history of the drawing table read, the gap
// passes laid out, a drawing checked against the pools). What must hold: a row the one reader
// refuses is taken by no other reader; a row it takes holds only values within the limits of a
// lottery (so no count, pool or loop meets 2^31 - 1); and no reader crashes or runs on.

#include "FuzzInput.h"

#include "analysis/DrawingHistory.h"
#include "analysis/GapPasses.h"
#include "analysis/VistrelSource.h"
#include "core/DefinitionLimits.h"
#include "core/GlobalModule.h"
#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "lottery/HistoryPrintout.h"
#include "lottery/LotterySettings.h"
#include "lottery/VirtualLotteries.h"
#include "platform/Database.h"
#include "playslips/PlayslipImportTarget.h"
#include "playslips/PlayslipWizardLottery.h"
#include "playslips/PrintLottery.h"
#include "scripting/ScriptDatabase.h"
#include "spreadsheet/DrawingsWorkbook.h"
#include "tools/CheckLottery.h"
#include "tools/RandomLottery.h"
#include "transfer/export/DrawingExport.h"
#include "transfer/import/ImportTarget.h"

#include <QDate>
#include <QTemporaryDir>

namespace {

const char *const kColumns[] = {"LOTTERYTABLE",        "TABLETYPE",           "LOTTERYTYPE",
                                "VIRTUALMEMBER",       "DRAWINGDAYS",         "DRAWTIME",
                                "MINPOOLNUMBER",       "MAXPOOLNUMBER",       "MINBONUSPOOLNUMBER1",
                                "MAXBONUSPOOLNUMBER1", "MINBONUSPOOLNUMBER2", "MAXBONUSPOOLNUMBER2",
                                "FIELDSIZE",           "NUMBERSDRAWN",        "NUMBERSPLAYED",
                                "CHECKNUMBERS"};
constexpr int kColumnCount = int(std::size(kColumns));
const QString kName = QStringLiteral("Lotto");

// The shared connection: "Lotto" (LOTID L001) with ten drawings of twelve numbers in L001, so
// that a row naming L001 with up to twelve numbers drawn reads real drawings.
Database &database()
{
    static QTemporaryDir dir;
    if (!GlobalModule::db()) {
        auto db = std::make_unique<Database>();
        db->Connect(dir.filePath(QStringLiteral("fuzz.rsd")));
        QStringList statements = {Schema::createLotteries(), Schema::createLotdef(),
                                  Schema::drawingTableStatement(QStringLiteral("L001"), 12)};
        statements << Schema::lotteriesIndices() << Schema::lotdefIndices();
        for (const QString &statement : statements)
            db->SQLExecute(statement);
        db->SQLExecute(QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME) values "
                                      "('L001', 'L001', 'Lotto')"));
        for (int day = 0; day < 10; ++day)
            db->SQLExecute(
                QStringLiteral("insert into L001 values (?, '2100', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)"),
                {QDate(2020, 1, 1).addDays(day).toString(Qt::ISODate)});
        db->Commit();
        GlobalModule::setDb(std::move(db));
        GlobalModule::DBOpen = true;
    }
    return *GlobalModule::db();
}

QVariant storedValue(const QString &line)
{
    if (line == QLatin1String("-"))
        return QVariant();
    bool whole = false;
    const qint64 number = line.toLongLong(&whole);
    return whole ? QVariant(number) : QVariant(line);
}

bool withinLimits(const LotteryRow &row)
{
    const auto pool = [](int value) { return value >= 0 && value <= DefinitionLimits::MaxPoolNumber; };
    return row.lotteryType >= 0 && row.lotteryType <= DefinitionLimits::MaxLotteryType && pool(row.minPool) &&
           pool(row.maxPool) && row.minPool <= row.maxPool && pool(row.minBonus1) && pool(row.maxBonus1) &&
           pool(row.minBonus2) && pool(row.maxBonus2) && row.numbersDrawn >= 1 &&
           row.numbersDrawn <= Schema::MaxNumbersDrawn && row.numbersPlayed >= 0 &&
           row.numbersPlayed <= Schema::MaxNumbersDrawn && Database::IsValidTableName(row.table);
}

// What the windows do with a row they took, headless.
void useRow(Database &db, const LotteryRow &row)
{
    QString error;
    HistoryPrintout::Request request;
    request.table = row.table;
    request.numbersDrawn = row.numbersDrawn;
    request.start = QDate(2000, 1, 1);
    request.end = QDate(2030, 1, 1);
    HistoryPrintout::Read(request, &error);
    DrawingHistory::Read(db, row.table, row.numbersDrawn, &error);
    for (const GapPass &pass : GapPasses(row)) {
        if (pass.maxNumber - pass.minNumber > DefinitionLimits::MaxPoolNumber)
            __builtin_trap();
    }
    QList<int> drawing;
    for (int i = 0; i < row.numbersDrawn; ++i)
        drawing << row.pools().poolOf(i).first;
    row.pools().accepts(drawing);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Database &db = database();
    const QStringList lines = FuzzInput::parts(data, size, kColumnCount + 1);
    QStringList assignments;
    QVariantList values;
    for (int c = 0; c < kColumnCount; ++c) {
        assignments << QLatin1String(kColumns[c]) + QStringLiteral(" = ?");
        values << storedValue(lines.at(c));
    }
    if (!db.SQLExecute(QStringLiteral("update LOTTERIES set ") + assignments.join(QStringLiteral(", ")) +
                           QStringLiteral(" where LOTID = 'L001'"),
                       values) ||
        !db.Commit()) {
        db.Rollback();
        return 0;
    }

    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, kName);
    if (found.outcome != LotteryRow::Found::Read && found.outcome != LotteryRow::Found::Damaged)
        __builtin_trap();
    if (found && !withinLimits(found.row))
        __builtin_trap();
    const QString table =
        found ? found.row.table
              : db.SQLSelect(QStringLiteral("select LOTTERYTABLE from LOTTERIES"))->IdxField(1).toString();
    QString error;
    PrintLottery printed;
    const bool taken[] = {
        bool(CheckLottery::Load(db, kName, &error)),
        bool(ImportTarget::load(db, kName, &error)),
        bool(DrawingExport::Lookup(db, kName, &error)),
        bool(DrawingsWorkbook::GetTableInfo(db, kName, &error)),
        bool(RandomLottery::Load(db, kName, &error)),
        bool(VistrelSource::ReadLottery(db, kName, error)),
        bool(LotterySettings::Load(kName)),
        bool(PlayslipWizardLottery::lookup(kName, &error)),
        bool(PlayslipImportTarget::lookup(kName, &error)),
        PrintLotteries::read(db, QStringLiteral("L001"), printed, error),
        !scripting::ScriptDatabase::GameParams(&db, table).isEmpty(),
        VirtualLotteries::Candidates(db).value_or(QList<VirtualLotteries::Candidate>()).size() == 1,
    };
    if (!found) {
        for (const bool reader : taken) {
            if (reader)
                __builtin_trap();
        }
        return 0;
    }
    useRow(db, found.row);
    return 0;
}
