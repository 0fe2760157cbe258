#include "database/OldDatabaseImport.h"

#include "core/LotteryLookup.h"
#include "core/LotteryRelations.h"
#include "core/Schema.h"
#include "core/Sentence.h"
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

    // Gives every lottery of the old file, `tables` in its order, the name it has here: its
    // name fitted to the name rule, made unique ignoring case. A lottery left with no name is
    // named after its table here when it is copied (nameOf).
    void nameLotteries(const QStringList &tables)
    {
        QSet<QString> named;
        for (const QString &table : tables) {
            // A table listed again is the same lottery: it is named once (see lottery()).
            const QString folded = LotteryRelations::Folded(table);
            if (named.contains(folded))
                continue;
            named.insert(folded);
            const std::optional<OldDatabaseReader::Lottery> old = m_reader.lottery(table);
            if (!old)
                continue;
            const QString base = GlobalModule::FitLotteryName(old->name);
            if (base.isEmpty()) {
                m_names.insert(table, {QString(), Rename::Unnamed});
                continue;
            }
            const QString name = uniqueName(base);
            const bool fitted = base != old->name, repeated = name != base;
            m_names.insert(table, {name, fitted && repeated ? Rename::FittedAndRepeated
                                         : fitted           ? Rename::Fitted
                                         : repeated         ? Rename::Repeated
                                                            : Rename::None});
        }
    }

    // True when every lottery of the database came from the old file: its name is the one
    // the file's lottery gets (version 7: with the same table) and its table holds exactly
    // the drawings that lottery brings. Those lotteries are kept and passed over. Otherwise
    // `foreign` says which lottery did not come from the file (one that has only the name of
    // a lottery of the file is no part of this import either).
    bool onlyEarlierRun(bool &failed, QString &foreign)
    {
        const auto rs = m_target.SQLSelect(QStringLiteral("select LOTTERYNAME, LOTTERYTABLE from LOTTERIES"));
        if (!rs) {
            failed = true;
            return false;
        }
        for (const auto &row : rs->rows()) {
            const QString name = row.at(0).toString();
            const QString table = row.at(1).toString();
            if (!earlierRunBrought(name, table)) {
                const bool clash = std::any_of(m_names.cbegin(), m_names.cend(), [&](const GivenName &given) {
                    return LotteryRelations::Folded(given.name) == LotteryRelations::Folded(name);
                });
                foreign = clash
                              ? QStringLiteral("The lottery \"%1\" in the database has the name of a lottery "
                                               "of this file but not its drawings.")
                                    .arg(name)
                              : QStringLiteral("The lottery \"%1\" in the database is none of this file's.")
                                    .arg(name);
                return false;
            }
        }
        return true;
    }

    // Copies the lottery of `table`. A virtual lottery refused takes its members' memberships
    // with it.
    CopyResult lottery(const QString &table)
    {
        // A file whose LOTTERIES has no key may list one drawing table in two rows, which name
        // one table however their letters are cased: its drawings come over once.
        const QString folded = LotteryRelations::Folded(table);
        if (m_listed.contains(folded)) {
            const QString stored = m_reader.storedName(table);
            return refuse(stored.trimmed().isEmpty() ? QStringLiteral("table \"%1\"").arg(table) : stored,
                          QStringLiteral("The file's table of lotteries lists the drawing table \"%1\" twice: "
                                         "it is the same table, and only its first row is read.")
                              .arg(table));
        }
        m_listed.insert(folded);
        const CopyResult copied = copy(table);
        if (copied == CopyResult::Refused && table.startsWith(u'V', Qt::CaseInsensitive))
            return dropMembershipsOf(table);
        return copied;
    }

private:
    CopyResult copy(const QString &table)
    {
        const std::optional<OldDatabaseReader::Lottery> old = m_reader.lottery(table);
        if (!old) {
            const QString stored = m_reader.storedName(table);
            return refuse(stored.trimmed().isEmpty() ? QStringLiteral("table \"%1\"").arg(table) : stored,
                          m_reader.errorString());
        }
        if (const auto kept = m_present.constFind(table); kept != m_present.cend()) {
            ++m_outcome.present;
            if (m_events.present)
                m_events.present(kept->name);
            // The drawings refused when it came over are refused again, and said again.
            for (const Refusal &refusal : kept->refusals)
                report(refusal);
            if (!old->virtualMember.isEmpty())
                m_members[old->virtualMember] << kept->name;
            return CopyResult::Present;
        }
        if (m_reader.version() == Version::V7) {
            if (const QString problem = lotIdProblem(old->lotId); !problem.isEmpty())
                return refuse(labelOf(*old), problem);
        }
        QString newTable = old->table;
        if (m_reader.version() == Version::V6) {
            const std::optional<QString> number = GlobalModule::FreeTableNumber(m_target);
            if (!number)
                return fail();
            if (number->isEmpty())
                return refuse(labelOf(*old), QStringLiteral("All 1,000 drawing-table numbers are in use."));
            newTable = QLatin1Char('L') + *number;
        }
        const QString name = nameOf(table, newTable);
        // A name and a LOTID belong to one lottery, letter case aside (LotteryRelations).
        const auto named = LotteryRelations::Holding(m_target, LotteryRelations::Key::Name, name);
        if (!named)
            return fail();
        if (!named->isEmpty())
            return refuse(labelOf(*old),
                          QStringLiteral("A lottery named \"%1\" is already in the database.").arg(name));
        if (m_reader.version() == Version::V7) {
            const auto sameId = LotteryRelations::Holding(m_target, LotteryRelations::Key::Id, old->lotId);
            if (!sameId)
                return fail();
            if (!sameId->isEmpty())
                return refuse(labelOf(*old),
                              QStringLiteral("A lottery with the LOTID \"%1\" is already in the database.")
                                  .arg(old->lotId));
            const auto existing = m_target.SQLSelect(
                QStringLiteral("select count(*) from sqlite_master where lower(name) = lower(?)"),
                {newTable});
            if (!existing)
                return fail();
            if (existing->IdxField(1).toInt() > 0)
                return refuse(
                    labelOf(*old),
                    QStringLiteral("A table named \"%1\" is already in the database.").arg(newTable));
        }

        // A membership of a virtual lottery refused before it comes over empty.
        OldDatabaseReader::Lottery row = *old;
        const bool dropped = m_refusedVirtuals.contains(old->virtualMember);
        if (dropped)
            row.virtualMember = QLatin1String("");
        if (!m_target.SQLExecute(insertRow(), rowValues(row, name, newTable)))
            return undo(labelOf(*old));
        // The row as it came must be one the reader gives, beside the rows already here: a
        // table another row names in other letter case, a name taken, a membership of what is
        // no virtual lottery refuse this lottery alone.
        if (const LotteryRow::Found made = LotteryRow::Find(m_target, LotteryRow::Key::Table, newTable);
            !made) {
            if (made.outcome == LotteryRow::Found::Failed)
                return undo(labelOf(*old));
            // The row inserted must go before the next lottery's commit could keep it.
            if (!m_target.Rollback()) {
                m_outcome.error = QStringLiteral("\"%1\" could not be taken back: %2")
                                      .arg(labelOf(*old), m_target.ErrorMessage());
                return CopyResult::Failed;
            }
            return refuse(labelOf(*old), QStringLiteral("Its definition does not fit the database's (%1).")
                                             .arg(made.outcome == LotteryRow::Found::Missing
                                                      ? QStringLiteral("its row cannot be found again")
                                                      : made.problem));
        }
        if (!Schema::createDrawingTable(m_target, newTable, old->numbersDrawn))
            return undo(labelOf(*old));
        bool stopped = false;
        Arrival arrival{old->name, name, m_names.value(table).why};
        const CopyResult copied = drawings(*old, newTable, stopped, arrival);
        if (copied != CopyResult::Imported)
            return copied;
        if (stopped) {
            m_target.Rollback();
            return CopyResult::Stopped;
        }
        if (!m_target.Commit())
            return undo(labelOf(*old));
        ++m_outcome.added;
        if (m_events.imported)
            m_events.imported(arrival);
        if (dropped)
            reportDropped({name, old->virtualMember});
        else if (!row.virtualMember.isEmpty())
            m_members[row.virtualMember] << name;
        return CopyResult::Imported;
    }

    // After the virtual lottery of `table` was refused: the lotteries that came over as its
    // members (in this run or an earlier one) are members of nothing, in one commit, and the
    // members still to come lose the membership as they come. Refused, or Failed when the
    // database refuses the change.
    CopyResult dropMembershipsOf(const QString &table)
    {
        m_refusedVirtuals.insert(table);
        if (!m_target.SQLExecute(
                QStringLiteral("update LOTTERIES set VIRTUALMEMBER = '' where VIRTUALMEMBER = ?"), {table}) ||
            !m_target.Commit()) {
            m_outcome.error = QStringLiteral("The members of the virtual lottery \"%1\" could not be made "
                                             "lotteries of their own: %2")
                                  .arg(table, m_target.RollbackAfterFailure());
            return CopyResult::Failed;
        }
        for (const QString &member : m_members.take(table))
            reportDropped({member, table});
        return CopyResult::Refused;
    }

    void reportDropped(const DroppedMembership &dropped)
    {
        m_outcome.droppedMemberships << dropped;
        if (m_events.membershipDropped)
            m_events.membershipDropped(dropped);
    }

    // The name lottery `table` of the old file has here once copied into `newTable`.
    QString nameOf(const QString &table, const QString &newTable) const
    {
        const QString fitted = m_names.value(table).name;
        return fitted.isEmpty() ? unnamedName(newTable) : fitted;
    }

    // A lottery left with no name is named after its table here; the " (n)" keeps it apart
    // from a lottery of the file that is named so.
    QString unnamedName(const QString &newTable) const
    {
        const QString base = QStringLiteral("Lottery ") + newTable;
        QString name = base;
        for (int n = 2; m_used.contains(LotteryRelations::Folded(name)); ++n)
            name = base + QStringLiteral(" (%1)").arg(n);
        return name;
    }

    // `base`, or with " (2)", " (3)", … the first form that no earlier name of the file has,
    // letter case aside; noted as used.
    QString uniqueName(const QString &base)
    {
        QString name = base;
        for (int n = 2; m_used.contains(LotteryRelations::Folded(name)); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = base.left(GlobalModule::MaxLotteryNameLength - suffix.size()).trimmed() + suffix;
        }
        m_used.insert(LotteryRelations::Folded(name));
        return name;
    }

    // Walks the drawings of `old` as a copy takes them: `take` gets each one that comes over,
    // `refused` each one that does not (not a drawing of the lottery, or a second drawing of
    // a date, which the table's key refuses). False when the drawings cannot be read, or when
    // either returns false.
    bool walk(const OldDatabaseReader::Lottery &old,
              const std::function<bool(const OldDatabaseReader::Drawing &)> &take,
              const std::function<bool(const Refusal &)> &refused)
    {
        QSet<QString> dates;
        bool ended = false;
        const bool read = m_reader.drawings(old, [&](const OldDatabaseReader::Drawing &drawing) {
            if (!drawing.problem.isEmpty())
                ended = !refused({labelOf(old), drawing.date, drawing.problem + u'.', true});
            else if (dates.contains(drawing.date))
                ended = !refused({labelOf(old), drawing.date,
                                  QStringLiteral("A drawing of the same date came over before it."), true});
            else {
                dates.insert(drawing.date);
                ended = !take(drawing);
            }
            return !ended;
        });
        return read && !ended;
    }

    // True when the lottery `name` in `table` here is one an earlier run of this import brought
    // over: a lottery of the file gets that name there and the table holds exactly its
    // drawings. Its refused drawings are noted, to be listed again.
    bool earlierRunBrought(const QString &name, const QString &table)
    {
        if (!LotteryTableName::IsValid(table))
            return false;
        for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
            const bool sameTable =
                m_reader.version() == Version::V6 || it.key().compare(table, Qt::CaseInsensitive) == 0;
            if (!sameTable || m_present.contains(it.key()) || nameOf(it.key(), table) != name)
                continue;
            const std::optional<OldDatabaseReader::Lottery> old = m_reader.lottery(it.key());
            Present present{name, {}};
            if (old && holdsDrawingsOf(table, *old, present.refusals)) {
                m_present.insert(it.key(), present);
                return true;
            }
        }
        return false;
    }

    // True when the drawing table `table` here holds the drawings `old` brings and no other
    // (dates, times and numbers alike); `refusals` gets the drawings of `old` that a copy refuses.
    bool holdsDrawingsOf(const QString &table, const OldDatabaseReader::Lottery &old,
                         QList<Refusal> &refusals)
    {
        const auto rows =
            Statement::Prepare(m_target, QStringLiteral("select * from ") + Database::QuoteMainTable(table));
        if (!rows || rows->ColumnCount() != 2 + old.numbersDrawn)
            return false;
        const bool v6 = m_reader.version() == Version::V6;
        QHash<QString, QString> brought; // date → time and numbers
        const auto content = [](const QString &time, const QStringList &numbers) {
            return time + u'|' + numbers.join(u'|');
        };
        const bool read = walk(
            old,
            [&](const OldDatabaseReader::Drawing &drawing) {
                QStringList numbers;
                for (const int n : drawing.numbers)
                    numbers << QString::number(n);
                brought.insert(drawing.date, content(v6 ? kV6DrawTime : drawing.time, numbers));
                return true;
            },
            [&](const Refusal &refusal) {
                refusals << refusal;
                return true;
            });
        if (!read)
            return false;
        qsizetype matched = 0;
        Statement::Step step;
        while ((step = rows->Next()) == Statement::Step::Row) {
            QStringList numbers;
            for (int c = 2; c < rows->ColumnCount(); ++c)
                numbers << rows->Text(c);
            const auto it = brought.constFind(rows->Text(0));
            if (it == brought.cend() || *it != content(rows->Text(1), numbers))
                return false;
            ++matched;
        }
        return step == Statement::Step::Done && matched == brought.size();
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
        return {v6 ? QVariant(newTable) : storedText(old.lotId), name, newTable,
                // The kind of its table, which older versions sometimes left empty.
                v6 || old.tableType.isEmpty() ? QVariant(newTable.left(1).toUpper())
                                              : storedText(old.tableType),
                old.lotteryType, v6 ? QVariant() : storedText(old.virtualMember), old.drawingDays,
                v6 ? QVariant(kV6DrawTime) : storedText(old.drawTime), old.minPool, old.maxPool,
                old.minBonus1, old.maxBonus1, old.minBonus2, old.maxBonus2, old.numbersDrawn,
                old.numbersPlayed, int(QString::number(old.maxPool).size()), v6 ? 0 : old.updated};
    }

    // Copies the old drawing table into `newTable`, inside the lottery's transaction, and counts
    // in `arrival` the drawings outside its pools or with a repeat. A drawing the database
    // refuses is reported and passed over; any other failure ends the lottery.
    CopyResult drawings(const OldDatabaseReader::Lottery &old, const QString &newTable, bool &stopped,
                        Arrival &arrival)
    {
        // A virtual lottery's rows are its members' drawings side by side, held to no pool.
        const LotteryPools pools = old.pools();
        const bool isVirtual = old.table.startsWith(u'V', Qt::CaseInsensitive);
        QStringList columns = {QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
        for (int i = 1; i <= old.numbersDrawn; ++i)
            columns << QStringLiteral("N%1").arg(i);
        const QStringList marks(columns.size(), QStringLiteral("?"));
        const auto insert = Statement::Prepare(
            m_target, QStringLiteral("insert or abort into ") + Database::QuoteMainTable(newTable) +
                          QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                          QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (!insert)
            return undo(labelOf(old));
        const bool v6 = m_reader.version() == Version::V6;
        if (v6)
            insert->BindText(2, kV6DrawTime);
        bool failed = false;
        int rows = 0;
        const auto stopNow = [&] {
            stopped = ++rows % kStopCheckRows == 0 && m_stop.stopRequested();
            return stopped;
        };
        const bool read = walk(
            old,
            [&](const OldDatabaseReader::Drawing &drawing) {
                if (stopNow())
                    return false;
                insert->BindText(1, drawing.date);
                if (!v6)
                    insert->BindText(2, drawing.time);
                for (int i = 0; i < old.numbersDrawn; ++i)
                    insert->BindInt(i + 3, drawing.numbers.at(i));
                const Statement::Step step = insert->Next();
                insert->Reset();
                if (step != Statement::Step::Failed) {
                    if (!isVirtual) {
                        arrival.outsidePools += pools.accepts(drawing.numbers) ? 0 : 1;
                        arrival.repeatedNumber += pools.repeats(drawing.numbers) ? 1 : 0;
                    }
                    return true;
                }
                if (!m_target.IsRowRefusal()) {
                    failed = true;
                    return false;
                }
                report({labelOf(old), drawing.date, AsSentence(m_target.ErrorMessage()), true});
                return true;
            },
            [&](const Refusal &refusal) {
                if (stopNow())
                    return false;
                report(refusal);
                return true;
            });
        if (failed)
            return undo(labelOf(old));
        if (!read && !stopped) {
            m_target.Rollback();
            return refuse(labelOf(old), m_reader.errorString());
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
    // A lottery an earlier run brought over: its name here and the drawings it refused.
    struct Present
    {
        QString name;
        QList<Refusal> refusals;
    };
    // The name a lottery of the file has here; empty: named after its table.
    struct GivenName
    {
        QString name;
        Rename why = Rename::None;
    };
    QHash<QString, GivenName> m_names; // old table → the name its lottery has here
    QSet<QString> m_used;              // the names given, folded as LotteryRelations compares them
    QHash<QString, Present> m_present; // old tables whose lottery an earlier run brought over
    QHash<QString, QStringList> m_members; // a virtual lottery's table → its members here, by name
    QSet<QString> m_refusedVirtuals;       // the tables of the virtual lotteries refused
    QSet<QString> m_listed;                // the old tables met so far, case-folded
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
    // A file that is no database of that version is told as such, whatever the target holds.
    if (!all || !tables) {
        outcome.end = End::Unreadable;
        outcome.error = reader.errorString();
        return outcome;
    }
    OldLotteryCopier importer(target, reader, stop, events, outcome);
    importer.nameLotteries(*all);
    if (!TargetIsEmpty(target)) {
        bool failed = false;
        QString foreign;
        if (!importer.onlyEarlierRun(failed, foreign)) {
            outcome.end = failed ? End::Failed : End::NotEmpty;
            outcome.error =
                failed ? QStringLiteral("The database cannot be read: ") + target.ErrorMessage() : foreign;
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
