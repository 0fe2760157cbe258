/*
 * Drives a batch run one tick at a time: takes the row at the caller's pointer, works out its
 * delay, status text and kind, and checks its file before choosing an action. No state is kept
 * here, so the caller must hand the same pointer back on the next tick.
 */
#include "scripting/BatchRun.h"

#include "platform/NumberFormat.h"
#include "scripting/ScriptFolders.h"

#include <QDir>
#include <QFileInfo>

namespace scriptfiles {

BatchStep NextBatchStep(qint32 &pointer, const QList<BatchRow> &rows, const QString &scripts,
                        const QString &batches)
{
    BatchStep step;
    if (pointer < 0 || pointer >= rows.size())
        return step;
    // Advanced before the row is judged, so even a row of unknown kind counts as taken up.
    const BatchRow &row = rows.at(pointer++);
    step.name = row.script;
    step.delay = GetDelay(row.delay);
    step.status = QStringLiteral("Running #%1 with delay of %2 seconds.")
                      .arg(qint64(Val(row.step)))
                      .arg(QString::number(step.delay / 1000.0));

    const BatchRowKind kind = KindOfRow(row.script);
    if (kind == BatchRowKind::Other) {
        step.action = BatchStep::Action::Other;
        return step;
    }
    const QString &folder = kind == BatchRowKind::BatchFile ? batches : scripts;
    step.path = QDir(folder).filePath(row.script);
    if (!scripting::IsPlainFileName(row.script) || !QFileInfo(step.path).isFile()) {
        step.action = BatchStep::Action::Missing;
        // With 3 rows the pointer becomes 4, so a single row appended later does not revive the
        // run.
        pointer = qint32(rows.size()) + 1;
        return step;
    }
    switch (kind) {
    case BatchRowKind::Script:
        step.action = BatchStep::Action::RunScript;
        break;
    case BatchRowKind::EncipheredScript:
        step.action = BatchStep::Action::RunEnciphered;
        break;
    // Only BatchFile gets here, since Other has already returned.
    default:
        step.action = BatchStep::Action::LoadBatch;
        break;
    }
    return step;
}

QString MissingBatchFileMessage(const QString &name)
{
    return u'"' + name + QStringLiteral("\" not found, terminating batch process.");
}

} // namespace scriptfiles
