// A database backup file as a file of any bytes: the whole-file check a restore makes before
// it changes anything.

#include "FuzzInput.h"

#include "database/BackupColumns.h"
#include "database/BackupFileReader.h"
#include "database/LotteryTableName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::Device device(data, size);
    BackupFileReader reader;
    int seen = 0;
    int last = 0;
    const bool ok = reader.read(device, [&](int number, const BackupLine &line) {
        // Lines reach the replay in order, all but the opening mark, and only the two plain
        // forms on lottery tables.
        if (number != seen + (reader.marksItsEnd() ? 2 : 1))
            __builtin_trap();
        last = number;
        ++seen;
        const QString table = QString::fromUtf8(line.table);
        if (number > 1 && !LotteryTableName::IsValid(table) &&
            table.compare(QLatin1String("LOTTERIES"), Qt::CaseInsensitive) != 0)
            __builtin_trap();
        if (line.kind == BackupLine::Kind::CreateTable && line.columnNames.isEmpty())
            __builtin_trap();
        // A created table declares only what a backup writes: the replay makes it the
        // program's way, so nothing else may pass unseen.
        for (qsizetype c = 0; line.kind == BackupLine::Kind::CreateTable && c < line.columnNames.size();
             ++c) {
            const QString problem =
                number == 1 ? BackupColumns::LotteriesWordsProblem(int(c), line.columnWords.at(c))
                            : BackupColumns::DrawingWordsProblem(line.table, int(c), line.columnWords.at(c));
            if (!problem.isEmpty())
                __builtin_trap();
        }
        if (line.kind == BackupLine::Kind::Insert && line.values.isEmpty())
            __builtin_trap();
        return true;
    });
    // A refusal always says why; an accepted file counts every line it read.
    if (!ok && reader.errorString().isEmpty())
        __builtin_trap();
    if (ok && (reader.lineCount() != seen || reader.failedLine() != 0))
        __builtin_trap();
    // A file that marks its end was read to its end line: every line but the two marks replayed.
    if (ok && reader.marksItsEnd() && last != seen + 1)
        __builtin_trap();
    return 0;
}
