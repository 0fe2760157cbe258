#include "database/OldDatabaseImport.h"

#include "core/LotteryLookup.h"
#include "core/Schema.h"
#include "database/LotteryTableName.h"
#include "platform/Database.h"
#include "platform/Worker.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace OldDatabaseImport {

namespace {

// Drawings copied between two looks at the stop flag.
constexpr int kStopCheckRows = 256;

// The version 6 drawing time of every imported lottery and drawing.
const QString kV6DrawTime = QStringLiteral("1200");

enum class CopyResult { Imported, Present, Refused, Stopped, Failed };

// A LOTID also names files of the lottery (its playslip definition): nothing that leaves a
// folder or cannot be written in a file name.
QString lotIdProblem(const QString &id)
{
    if (id.trimmed().isEmpty())
        return QStringLiteral("It has no LOTID.");
    const bool unsafe = id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\')) ||
                        id.contains(QLatin1String("..")) ||
                        std::any_of(id.cbegin(), id.cend(), [](QChar c) { return c.unicode() < 32; });
    if (unsafe || id.size() > GlobalModule::MaxLotteryNameLength)
        return QStringLiteral("Its LOTID \"%1\" is not a valid name.")
            .arg(id.left(GlobalModule::MaxLotteryNameLength));
    return {};
}

// A text of an old row as it is to be stored: a null one (missing or stored as NULL) stays
// NULL rather than becoming an empty text.
QVariant storedText(const QString &text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

class OldLotteryCopier
{
public:
    OldLotteryCopier(Database &target, OldDatabaseReader &reader, const StopToken &stop, const Events &events,
                     Outcome &outcome)
        : m_target(target), m_reader(reader), m_stop(stop), m_events(events), m_outcome(outcome)
    {
    }

    // Gives every lottery of the old file, `tables` in its order, the name it has here.
    void nameLotteries(const QStringList &tables)
    {
        QSet<QString> used;
        for (const QString &table : tables) {
            const std::optional<OldDatabaseReader::Lottery> old = m_reader.lottery(table);
            if (!old)
                continue;
            QString base = GlobalModule::FitLotteryName(old->name);
            if (base.isEmpty())
                base = QStringLiteral("Lottery ") + table;
            QString name = base;
            for (int n = 2; used.contains(name); ++n) {
                const QString suffix = QStringLiteral(" (%1)").arg(n);
                name = base.left(GlobalModule::MaxLotteryNameLength - suffix.size()).trimmed() + suffix;
            }
            used.insert(name);
            m_names.insert(table, name);
        }
    }

    // True when every lottery of the database came from the old file: its name is the one
    // the file's lottery gets (version 7: with the same table) and its table holds as many
    // drawings as that lottery brings. Those lotteries are kept and passed over.
    bool onlyEarlierRun(bool &failed)
    {
        const auto rs = m_target.SQLSelect(QStringLiteral("select LOTTERYNAME, LOTTERYTABLE from LOTTERIES"));
        if (!rs) {
            failed = true;
            return false;
        }
        for (const auto &row : rs->rows()) {
            const QString name = row.at(0).toString();
            const QString table = row.at(1).toString();
            QString oldTable;
            for (auto it = m_names.cbegin(); it != m_names.cend() && oldTable.isEmpty(); ++it) {
                const bool sameTable =
                    m_reader.version() == Version::V6 || it.key().compare(table, Qt::CaseInsensitive) == 0;
                if (it.value() == name && sameTable)
                    oldTable = it.key();
            }
            if (oldTable.isEmpty() || !LotteryTableName::IsValid(table))
                return false;
            const auto count =
                m_target.SQLSelect(QStringLiteral("select count(*) from ") + Database::QuoteTable(table));
            const std::optional<OldDatabaseReader::Lottery> old = m_reader.lottery(oldTable);
            if (!count || !old || count->IdxField(1).toInt() != drawingsBrought(*old))
                return false;
            m_present.insert(oldTable);
        }
        return true;
    }

    CopyResult lottery(const QString &table)
    {
        const std::optional<OldDatabaseReader::Lottery> old = m_reader.lottery(table);
        if (!old)
            return refuse(QStringLiteral("table \"%1\"").arg(table), m_reader.errorString());
        const QString name = m_names.value(table);
        if (m_present.contains(table)) {
            ++m_outcome.present;
            if (m_events.present)
                m_events.present(name);
            return CopyResult::Present;
        }
        if (m_reader.version() == Version::V7) {
            if (const QString problem = lotIdProblem(old->lotId); !problem.isEmpty())
                return refuse(labelOf(*old), problem);
        }
        const auto named = m_target.SQLSelect(
            QStringLiteral("select count(*) from LOTTERIES where LOTTERYNAME = ?"), {name});
        if (!named)
            return fail();
        if (named->IdxField(1).toInt() > 0)
            return refuse(labelOf(*old),
                          QStringLiteral("A lottery named \"%1\" is already in the database.").arg(name));

        QString newTable = old->table;
        if (m_reader.version() == Version::V6) {
            const std::optional<QString> number = GlobalModule::FreeTableNumber(m_target);
            if (!number)
                return fail();
            if (number->isEmpty())
                return refuse(old->name, QStringLiteral("All 1,000 drawing-table numbers are in use."));
            newTable = QLatin1Char('L') + *number;
        } else {
            const auto existing = m_target.SQLSelect(
                QStringLiteral("select count(*) from sqlite_master where lower(name) = lower(?)"),
                {newTable});
            if (!existing)
                return fail();
            if (existing->IdxField(1).toInt() > 0)
                return refuse(
                    old->name,
                    QStringLiteral("A table named \"%1\" is already in the database.").arg(newTable));
        }

        if (!m_target.SQLExecute(insertRow(), rowValues(*old, name, newTable)) ||
            !Schema::createDrawingTable(m_target, newTable, old->numbersDrawn))
            return undo(old->name);
        bool stopped = false;
        const CopyResult copied = drawings(*old, newTable, stopped);
        if (copied != CopyResult::Imported)
            return copied;
        if (stopped) {
            m_target.Rollback();
            return CopyResult::Stopped;
        }
        if (!m_target.Commit())
            return undo(old->name);
        ++m_outcome.added;
        if (m_events.imported)
            m_events.imported({old->name, name});
        return CopyResult::Imported;
    }

private:
    // The drawings the old lottery brings: its rows that pass, one per date.
    int drawingsBrought(const OldDatabaseReader::Lottery &old)
    {
        QSet<QString> dates;
        const bool read = m_reader.drawings(old, [&](const OldDatabaseReader::Drawing &drawing) {
            if (drawing.problem.isEmpty())
                dates.insert(drawing.date);
            return true;
        });
        return read ? int(dates.size()) : -1;
    }

    static QString labelOf(const OldDatabaseReader::Lottery &old)
    {
        return old.name.trimmed().isEmpty() ? QStringLiteral("table \"%1\"").arg(old.table) : old.name;
    }

    QString insertRow() const
    {
        return QStringLiteral(
            "insert into LOTTERIES (LOTID, LOTTERYNAME, LOTTERYTABLE, TABLETYPE, LOTTERYTYPE, "
            "VIRTUALMEMBER, DRAWINGDAYS, DRAWTIME, MINPOOLNUMBER, MAXPOOLNUMBER, "
            "MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2, MAXBONUSPOOLNUMBER2, "
            "NUMBERSDRAWN, NUMBERSPLAYED, FIELDSIZE, UPDATED) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }

    QVariantList rowValues(const OldDatabaseReader::Lottery &old, const QString &name,
                           const QString &newTable) const
    {
        const bool v6 = m_reader.version() == Version::V6;
        return {v6 ? QVariant(newTable) : storedText(old.lotId),
                name,
                newTable,
                v6 ? QVariant(newTable.left(1)) : storedText(old.tableType),
                old.lotteryType,
                v6 ? QVariant() : storedText(old.virtualMember),
                old.drawingDays,
                v6 ? QVariant(kV6DrawTime) : storedText(old.drawTime),
                old.minPool,
                old.maxPool,
                old.minBonus1,
                old.maxBonus1,
                old.minBonus2,
                old.maxBonus2,
                old.numbersDrawn,
                old.numbersPlayed,
                int(QString::number(old.maxPool).size()),
                v6 ? 0 : old.updated};
    }

    // Copies the old drawing table into `newTable`, inside the lottery's transaction. A drawing
    // the database refuses is reported and passed over; any other failure ends the lottery.
    CopyResult drawings(const OldDatabaseReader::Lottery &old, const QString &newTable, bool &stopped)
    {
        QStringList columns = {QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
        for (int i = 1; i <= old.numbersDrawn; ++i)
            columns << QStringLiteral("N%1").arg(i);
        const QStringList marks(columns.size(), QStringLiteral("?"));
        const auto insert = Statement::Prepare(
            m_target, QStringLiteral("insert into ") + Database::QuoteTable(newTable) + QStringLiteral(" (") +
                          columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                          marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (!insert)
            return undo(old.name);
        const bool v6 = m_reader.version() == Version::V6;
        if (v6)
            insert->BindText(2, kV6DrawTime);
        bool failed = false;
        int rows = 0;
        const bool read = m_reader.drawings(old, [&](const OldDatabaseReader::Drawing &drawing) {
            if (++rows % kStopCheckRows == 0 && m_stop.stopRequested()) {
                stopped = true;
                return false;
            }
            if (!drawing.problem.isEmpty()) {
                report({labelOf(old), drawing.date, drawing.problem + u'.'});
                return true;
            }
            insert->BindText(1, drawing.date);
            if (!v6)
                insert->BindText(2, drawing.time);
            for (int i = 0; i < old.numbersDrawn; ++i)
                insert->BindInt(i + 3, drawing.numbers.at(i));
            const Statement::Step step = insert->Next();
            insert->Reset();
            if (step != Statement::Step::Failed)
                return true;
            if (!m_target.IsRowRefusal()) {
                failed = true;
                return false;
            }
            report({old.name, drawing.date, m_target.ErrorMessage()});
            return true;
        });
        if (failed)
            return undo(old.name);
        if (!read) {
            m_target.Rollback();
            return refuse(old.name, m_reader.errorString());
        }
        return CopyResult::Imported;
    }

    void report(const Refusal &refusal)
    {
        m_outcome.refusals << refusal;
        if (m_events.refused)
            m_events.refused(refusal);
    }

    CopyResult refuse(const QString &lottery, const QString &reason)
    {
        report({lottery, QString(), reason});
        return CopyResult::Refused;
    }

    // After a failed statement or commit of the lottery `name`: nothing of it stays. A refusal
    // of this row alone passes on to the next lottery; anything else ends the run.
    CopyResult undo(const QString &name)
    {
        const bool rowOnly = m_target.IsRowRefusal();
        const QString why = m_target.RollbackAfterFailure();
        if (rowOnly)
            return refuse(name, why);
        m_outcome.error = QStringLiteral("\"%1\" could not be stored: %2").arg(name, why);
        return CopyResult::Failed;
    }

    CopyResult fail()
    {
        m_outcome.error = QStringLiteral("The database cannot be read: %1").arg(m_target.ErrorMessage());
        return CopyResult::Failed;
    }

    Database &m_target;
    OldDatabaseReader &m_reader;
    const StopToken &m_stop;
    const Events &m_events;
    Outcome &m_outcome;
    QHash<QString, QString> m_names; // old table → the lottery's name here
    QSet<QString> m_present;         // old tables whose lottery an earlier run brought over
};

} // namespace

bool TargetIsEmpty(Database &db)
{
    const auto rs = db.SQLSelect(QStringLiteral("select count(*) from LOTTERIES"));
    return rs && !rs->atEnd() && rs->IdxField(1).toInt() == 0;
}

Outcome Run(Database &target, const QString &oldPath, const Options &options, const StopToken &stop,
            const Events &events)
{
    Outcome outcome;
    OldDatabaseReader reader(options.version);
    std::optional<QStringList> all;
    std::optional<QStringList> tables;
    if (reader.open(oldPath)) {
        all = reader.lotteryTables(Kind::BuiltInAndCustom, true);
        tables = reader.lotteryTables(options.kind, options.virtuals);
    }
    if (!all || !tables) {
        outcome.end = TargetIsEmpty(target) ? End::Unreadable : End::NotEmpty;
        outcome.error = reader.errorString();
        return outcome;
    }
    OldLotteryCopier importer(target, reader, stop, events, outcome);
    importer.nameLotteries(*all);
    if (!TargetIsEmpty(target)) {
        bool failed = false;
        if (!importer.onlyEarlierRun(failed)) {
            outcome.end = failed ? End::Failed : End::NotEmpty;
            if (failed)
                outcome.error = QStringLiteral("The database cannot be read: ") + target.ErrorMessage();
            return outcome;
        }
    }
    if (tables->isEmpty()) {
        outcome.end = End::NoLotteries;
        return outcome;
    }
    for (const QString &table : std::as_const(*tables)) {
        if (stop.stopRequested()) {
            outcome.end = End::Stopped;
            break;
        }
        const CopyResult result = importer.lottery(table);
        if (result == CopyResult::Stopped || result == CopyResult::Failed) {
            outcome.end = result == CopyResult::Stopped ? End::Stopped : End::Failed;
            break;
        }
    }
    return outcome;
}

} // namespace OldDatabaseImport
