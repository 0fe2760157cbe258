/*
 * Compares the rows of the wheels table with the wheel files on disk and, on request, deletes the
 * rows that fail. Run reads the whole table once through ReadRows, then hands each row to
 * CheckRow, which touches only the file and returns lines of text plus a flag that permits
 * deletion. Run alone changes the database, and it passes the lines on through the observer. Its
 * Summary is what ClosingMessage later turns into one sentence, so the counters must be final by
 * then.
 */
#include "lottery/WheelTableCheck.h"

#include "platform/Database.h"
#include "platform/Worker.h"
#include "wheels/WheelCheck.h"
#include "wheels/WheelLibrary.h"

#include <QFileInfo>

namespace WheelTableCheck {

std::optional<QList<Row>> ReadRows(Database &db, QString *error)
{
    const auto rs = db.SQLSelect(
        QStringLiteral("select wheelname, wheellocation from wheels order by numbersmatch, numbersdrawn, wheelname"));
    if (!rs) {
        *error = db.ErrorMessage();
        return std::nullopt;
    }
    QList<Row> rows;
    for (const auto &r : rs->rows())
        rows << Row{r.at(0).toString(), r.at(1).toString()};
    return rows;
}

// Works from the name to the content and returns at the first obstacle: no path, no file,
// unreadable, check failed. Only a wheel that gets through all four can have several findings.
QStringList CheckRow(const Row &row, bool *removable)
{
    *removable = true;
    const QString path = row.location == GlobalModule::ProgramWheelLocation() ? GlobalModule::WHEELS_GetPath(row.name)
                                                                             : GlobalModule::UserWheelPath(row.name);
    // An empty path means the name did not parse as a wheel name. Leaving here is also what lets
    // the code below use the result of ParseWheelName without testing it.
    if (path.isEmpty())
        return {QStringLiteral("\"%1\" is not a wheel file name.").arg(row.name)};
    if (!QFileInfo::exists(path))
        return {row.name + QStringLiteral(" not found.")};

    // The check of the wheel library, on lines read here, so that an unreadable file becomes
    // one line of the results instead of an error box in the middle of the scan.
    QStringList lines;
    QString error;
    if (!GlobalModule::ReadWheelLines(path, lines, &error)) {
        *removable = false;
        return {QStringLiteral("%1 could not be read: %2").arg(row.name, error)};
    }
    const auto p = GlobalModule::ParseWheelName(QFileInfo(path).fileName());
    const GlobalModule::WheelCheckResult result = GlobalModule::WHEEL_CheckLines(lines, p->k, p->v, p->b);
    if (result.failed)
        return {QStringLiteral("%1: %2").arg(row.name, result.error)};
    QStringList findings;
    // The findings are a bit mask and each set bit gives its own line: a value of 5 yields two
    // lines, for 1 and for 4.
    for (const int bit : {1, 2, 4, 8}) {
        if (result.findings & bit) {
            QString detail = GlobalModule::WheelFindingDetail(bit);
            if (bit == GlobalModule::WheelPositionMissing)
                detail += u' ' + GlobalModule::WheelUnplayedPositionsNote();
            findings << row.name + QStringLiteral(": ") + detail;
        }
    }
    // Tests for equality, not for the bit: with any second finding beside it the row stays
    // removable. The loop has just added the line that last() extends.
    if (result.findings == GlobalModule::WheelPositionMissing) {
        *removable = false;
        findings.last() += QStringLiteral(" The wheel itself is sound: its row is kept.");
    }
    return findings;
}

Summary Run(Database &db, bool repair, const StopToken &stop, const Observer &observer)
{
    Summary summary;
    QString error;
    const std::optional<QList<Row>> rows = ReadRows(db, &error);
    if (!rows) {
        summary.failure = QStringLiteral("The wheel table could not be read: ") + error;
        return summary;
    }
    summary.total = int(rows->size());
    for (const Row &row : *rows) {
        // Tested before the counter moves, so `checked` counts only rows that were really
        // examined.
        if (stop.stopRequested()) {
            summary.stopped = true;
            break;
        }
        ++summary.checked;
        if (observer.progress)
            observer.progress(summary.checked, summary.total, row.name);
        bool removable = true;
        QStringList findings = CheckRow(row, &removable);
        if (!findings.isEmpty() && repair && removable) {
            // Commit is tried only after a successful delete, and a failure of either leads to the
            // rollback below.
            if (db.SQLExecute(QStringLiteral("delete from wheels where wheelname = ?"), {row.name}) && db.Commit()) {
                ++summary.removed;
            } else {
                // The database's error text is taken before Rollback, which could replace it. The
                // line joins the findings, so a row with one finding that cannot be deleted counts
                // as two errors.
                findings << QStringLiteral("%1 could not be removed from the wheel table: %2")
                                .arg(row.name, db.ErrorMessage());
                db.Rollback();
            }
        }
        summary.errors += int(findings.size());
        for (const QString &finding : findings) {
            if (observer.finding)
                observer.finding(finding);
        }
    }
    return summary;
}

// The order of the tests matters: a failed read also has zero errors, and a stopped scan may have
// none yet, so both must be answered before the "no errors" case.
QString ClosingMessage(const Summary &summary, bool repair)
{
    if (!summary.failure.isEmpty())
        return summary.failure;
    if (summary.stopped) {
        return QStringLiteral("Verification was stopped after %1 of %2 wheels; %3 found so far.")
            .arg(summary.checked)
            .arg(summary.total)
            .arg(summary.errors == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errors").arg(summary.errors));
    }
    if (summary.errors == 0)
        return QStringLiteral("%1 wheels checked; no errors found in the wheels.").arg(summary.checked);
    // A repair run that deleted nothing, because each faulty row was kept or its deletion failed,
    // gets the last message instead.
    if (repair && summary.removed > 0)
        return QStringLiteral("%1 wheels checked. Verification is done. Errors were found, and repairs were made.")
            .arg(summary.checked);
    return QStringLiteral("%1 wheels checked. Verification is done. Errors were found.").arg(summary.checked);
}

} // namespace WheelTableCheck
