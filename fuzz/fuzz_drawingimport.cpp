// A drawings file of any bytes imported into a lottery's drawing table, as the import windows
// run it: the line reader, the line rules and the rows written. The first bytes choose the
// settings: date order, dropped first line and form, the three separators, the lottery (one
// to eight numbers, its type), and a fixed-width layout.

#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "core/NumberLists.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportReport.h"

#include <QDate>

#include <algorithm>

namespace {

constexpr int MostNumbers = 8;
constexpr size_t HeadSize = 7 + 2 * MostNumbers;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < HeadSize)
        return 0;
    Database &db = FuzzFiles::drawingTables(QStringLiteral("L"), MostNumbers);

    ImportSettings settings;
    settings.delimited.dateOrder = data[0] % 6;
    settings.ignoreFirstLine = (data[0] / 6) % 2 == 1;
    settings.form =
        (data[0] / 12) % 4 == 0 ? ImportSettings::Form::FixedWidth : ImportSettings::Form::Delimited;
    settings.delimited.dateSeparator = GlobalModule::GetSeparator(data[1] % 17);
    settings.delimited.dateNumberSeparator = GlobalModule::GetSeparator(data[2] % 16);
    settings.delimited.numberSeparator = GlobalModule::GetSeparator(data[3] % 16);
    ImportTarget target;
    target.name = QStringLiteral("Fuzz Lotto");
    target.numbersDrawn = 1 + data[4] % MostNumbers;
    static constexpr int types[] = {0, 1, 2, 5};
    target.lotteryType = types[(data[4] / MostNumbers) % 4];
    target.table = FuzzFiles::drawingTable(QStringLiteral("L"), target.numbersDrawn);
    target.drawTime = QStringLiteral("2100");
    target.minPool = 1;
    target.maxPool = 49;
    target.minBonus1 = 1;
    target.maxBonus1 = 10;
    target.minBonus2 = 1;
    target.maxBonus2 = 20;
    FixedLayout &layout = settings.fixed;
    layout.dateOrder = settings.delimited.dateOrder;
    layout.dateSeparator = settings.delimited.dateSeparator;
    layout.dateStart = int(data[5]) - 8;
    layout.dateLength = data[6] % 40;
    for (int i = 0; i < MostNumbers; ++i) {
        layout.fieldStart << int(data[7 + 2 * i]) - 8;
        layout.fieldLength << data[8 + 2 * i] % 12;
    }

    FuzzInput::Device file(data + HeadSize, size - HeadSize);
    DrawingImporter importer(db, target);
    const ImportOutcome outcome = importer.run(file, settings);
    // Everything stored is committed, and is a real date with whole numbers.
    if (db.InTransaction())
        __builtin_trap();
    const auto rows = db.SQLSelect(QStringLiteral("select * from ") + Database::QuoteTable(target.table));
    if (!rows || rows->rows().size() != outcome.stored)
        __builtin_trap();
    for (const auto &row : rows->rows()) {
        if (!QDate::fromString(row.at(0).toString(), Qt::ISODate).isValid() ||
            row.at(1).toString() != u"2100")
            __builtin_trap();
        for (int i = 0; i < target.numbersDrawn; ++i) {
            if (row.at(2 + i).typeId() != QMetaType::LongLong)
                __builtin_trap();
        }
    }
    // A line is stored or reported, never both; the outcome keeps the first reported lines.
    if (outcome.stored + outcome.notStored() > outcome.linesRead ||
        outcome.issues.size() != std::min<qint64>(outcome.notStored(), ImportOutcome::KeptIssues))
        __builtin_trap();
    for (const ImportIssue &issue : outcome.issues) {
        // Counted with or without a dropped first line, a line number names a line read.
        if (issue.lineNumber < 1 || issue.lineNumber > outcome.linesRead + (settings.ignoreFirstLine ? 1 : 0))
            __builtin_trap();
        issue.lineMessage();
        issue.stampedMessage();
    }
    // Whatever the file lacked, the closing message names something.
    if (outcome.stored == 0 && ImportReport::nothingImportedMessage(outcome, target, settings).isEmpty())
        __builtin_trap();
    FuzzFiles::emptyTable(db, target.table);
    return 0;
}
