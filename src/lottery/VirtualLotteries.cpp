/*
 * Creates, lists, empties and deletes virtual lotteries. Such a lottery is a LOTTERIES row of
 * table type V with a drawing table of its own, and its members are ordinary rows whose
 * VIRTUALMEMBER holds that table's name. Candidates offers the rows that may join, Check judges a
 * selection and a name, and Create writes the result; Create repeats few of Check's tests, so
 * Check has to pass first. The changing functions run all their statements as one change and
 * return an empty string on success, otherwise the text to show.
 */
#include "lottery/VirtualLotteries.h"

#include <functional>

#include "core/Dates.h"
#include "core/LotteryLookup.h"
#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "core/Sentence.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace VirtualLotteries {

namespace {

const QChar kQuote = u'"';

QString unable(const QString &reason, const QString &advice = {})
{
    QString text = QStringLiteral("Unable to create virtual lottery: ") + reason;
    if (!advice.isEmpty())
        text += QStringLiteral("\n\n") + advice;
    return text;
}

// Candidate carries its values as text for display and comparison; Create needs them as integers
// again for the new row.
int number(const QString &text)
{
    return SaturatedInt(Val(text));
}

// The values that every member must share, in the order the list shows them.
QStringList parameters(const Candidate &c)
{
    // Name, table, days and time are left out on purpose: members may differ in the first three,
    // and Check demands that their times differ.
    return {c.type,      c.numbersDrawn, c.numbersPlayed, c.minPool,  c.maxPool,
            c.minBonus1, c.maxBonus1,    c.minBonus2,     c.maxBonus2};
}

QString notFound(const QString &name)
{
    return QStringLiteral("The virtual lottery ") + kQuote + name + kQuote +
           QStringLiteral(" cannot be found: it may have been renamed or deleted in another window.");
}

// Runs `steps` as one change of their own, leaving work the caller has open to it: empty
// when it was kept, else the database's message with the change undone.
QString asOneChange(Database &db, const std::function<bool()> &steps)
{
    return Change::Apply(db, QStringLiteral("virtual_lottery"), steps) ? QString() : db.ErrorMessage();
}

// The row of the virtual lottery called exactly `name`, as the reader gives it; nothing, with
// what to tell in `error`, when there is none or the reader refuses it.
std::optional<LotteryRow> virtualRow(Database &db, const QString &name, QString *error)
{
    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
    // An ordinary lottery of this name fails the second test and is then reported as not found, so
    // no caller can clear or delete it by this route.
    if (found && found.row.isVirtual())
        return found.row;
    *error = found.outcome == LotteryRow::Found::Damaged
                 ? found.message(name) + QStringLiteral(" Nothing was changed.")
             : found.outcome == LotteryRow::Found::Failed ? found.problem
                                                          : notFound(name);
    return std::nullopt;
}

} // namespace

std::optional<QList<Candidate>> Candidates(Database &db)
{
    // The reader's message is dropped here; the caller learns only that the list could not be
    // read, which is distinct from an empty list.
    QString error;
    std::optional<QList<LotteryRow::Listed>> rows = LotteryRow::ReadAll(db, &error);
    if (!rows)
        return std::nullopt;
    // In the database's own text order (byte by byte).
    std::stable_sort(rows->begin(), rows->end(),
                     [](const LotteryRow::Listed &a, const LotteryRow::Listed &b) {
                         // Comparing UTF-8 bytes puts capitals before small letters: "Zeta" comes
                         // before "alpha", since 0x5A is less than 0x61.
                         return a.name.toUtf8() < b.name.toUtf8();
                     });
    QList<Candidate> list;
    for (const LotteryRow::Listed &entry : std::as_const(*rows)) {
        // A row the reader refuses makes no member: the main window refuses it as well.
        const std::optional<LotteryRow> &row = entry.row;
        // The missing row must be tested first, as the other tests read through it. VIRTUALMEMBER
        // has room for one table name, so a lottery already in a virtual one is not offered again,
        // and a virtual lottery cannot be nested in another.
        if (!row || row->isVirtual() || !row->virtualMember.isEmpty())
            continue;
        // One conversion for all integers makes equal values equal texts, which Check relies on
        // when it compares members.
        const auto text = [](int value) { return QString::number(value); };
        Candidate c;
        c.name = row->name;
        c.type = text(row->lotteryType);
        c.table = row->table;
        c.days = text(row->drawingDays);
        // Check compares times as text too, so each has to pass through the same conversion.
        c.time = GlobalModule::FourDigitTime(row->drawTime);
        c.numbersDrawn = text(row->numbersDrawn);
        c.numbersPlayed = text(row->numbersPlayed);
        c.minPool = text(row->minPool);
        c.maxPool = text(row->maxPool);
        c.minBonus1 = text(row->minBonus1);
        c.maxBonus1 = text(row->maxBonus1);
        c.minBonus2 = text(row->minBonus2);
        c.maxBonus2 = text(row->maxBonus2);
        list << c;
    }
    return list;
}

QString AutoName(const QString &lotteryName)
{
    // Suggests the text before the first bracket. "Pick 3 Day (Midday)" has its bracket at index
    // 11 and gives "Pick 3 Day (VL)"; "Lotto (NY)" has it at 6 and gives nothing. A name without a
    // bracket yields -1 and also gives nothing.
    const qsizetype bracket = lotteryName.indexOf(u'(');
    if (bracket < 10)
        return {};
    return lotteryName.left(bracket).trimmed() + QStringLiteral(" (VL)");
}

// The selection is judged before the name, and the first failure is returned. Refusals about the
// selection set the second value of Refusal to true; those about the name leave it at its default.
std::optional<Refusal> Check(const QList<Candidate> &members, const QString &name)
{
    if (members.size() < 2)
        return Refusal{unable(QStringLiteral("you need to select at least two lotteries.")), true};
    // Comparing neighbours is enough: if each member equals the one before it, all are equal.
    for (qsizetype i = 1; i < members.size(); ++i) {
        if (parameters(members.at(i - 1)) != parameters(members.at(i)))
            return Refusal{
                unable(QStringLiteral("you selected mismatched lotteries."),
                       QStringLiteral("Lotteries you select must be of the same type and parameters.")),
                true};
    }
    // Sorted, any two members that share a time stand next to each other.
    QStringList times;
    for (const Candidate &c : members)
        times << c.time;
    std::sort(times.begin(), times.end());
    if (std::adjacent_find(times.cbegin(), times.cend()) != times.cend())
        return Refusal{
            unable(QStringLiteral("all checked lotteries must have different drawing times."),
                   QStringLiteral("You need to change the Drawing Times using both the Edit Lottery "
                                  "settings function (Lottery Structure menu) and the Change Time "
                                  "function (Utilities menu). ")),
            true};
    // Create trims the name in the same way, so the name tested here is the one stored.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Refusal{unable(QStringLiteral("you need to enter a name for this virtual lottery."))};
    if (!GlobalModule::CheckLotteryName(trimmed))
        return Refusal{
            unable(QStringLiteral("the lottery name you entered is invalid."),
                   QStringLiteral("Please ensure the lottery name consists only of letters, numbers, "
                                  "spaces and dashes."))};
    if (GlobalModule::LotteryNameExists(trimmed))
        return Refusal{unable(QStringLiteral("the lottery name you entered is already in use."),
                              QStringLiteral("Please enter a unique lottery name."))};
    return std::nullopt;
}

QString Create(Database &db, const QList<Candidate> &members, const QString &name)
{
    // This guards constLast() below; the full rule of two members is Check's.
    if (members.isEmpty())
        return unable(QStringLiteral("you need to select at least two lotteries."));
    const QString freeNumber = GlobalModule::GenLotteryTableName();
    if (freeNumber.isEmpty())
        return unable(QStringLiteral("all 1000 lottery table numbers are in use."),
                      QStringLiteral("Please delete a lottery you no longer use, then try again."));
    const QString table = QStringLiteral("V") + freeNumber;
    // Any member would serve, since Check let through only members that agree in these values.
    // Days and time are not taken from it.
    const Candidate &common = members.constLast();
    const int drawn = number(common.numbersDrawn);
    // An empty statement means the count of numbers is refused. Asking now ends the attempt before
    // anything has been written.
    if (Schema::drawingTableStatement(table, drawn).isEmpty())
        return unable(
            QStringLiteral("its drawing table needs 1 to %1 numbers drawn.").arg(Schema::MaxNumbersDrawn));

    int days = 0;
    // The days are joined bit by bit, so a bit set in any member is set in the result and one set
    // in several counts once: 5 | 6 is 7, where a sum would give 11.
    for (const Candidate &member : members)
        days |= number(member.days);
    // The order must match the column list of the insert below, value for value. The table name
    // stands twice, as LOTID and as LOTTERYTABLE.
    const QVariantList values = {table,
                                 name.trimmed(),
                                 table,
                                 QStringLiteral("V"),
                                 number(common.type),
                                 days,
                                 QStringLiteral("MUL"),
                                 number(common.minPool),
                                 number(common.maxPool),
                                 number(common.minBonus1),
                                 number(common.maxBonus1),
                                 number(common.minBonus2),
                                 number(common.maxBonus2),
                                 drawn,
                                 number(common.numbersPlayed),
                                 0};
    // The row as written must be one the reader gives, its relations to its members and to every
    // other row sound (a name or a table taken meanwhile, in any letter case).
    QString broken;
    // Returning false from any step undoes the whole change, so no member is left pointing to a
    // lottery that was not created.
    const QString error = asOneChange(db, [&] {
        for (const Candidate &member : members) {
            if (!db.SQLExecute(
                    QStringLiteral("update LOTTERIES set VIRTUALMEMBER = ? where LOTTERYTABLE = ?"),
                    {table, member.table}))
                return false;
        }
        // The order matters: the row and its drawing table have to exist before the row is read
        // back. A problem found then lands in `broken` and makes the last condition false, which
        // undoes the insert, the table and the member updates.
        return db.SQLExecute(
                   QStringLiteral("insert into LOTTERIES (LOTID, LOTTERYNAME, LOTTERYTABLE, TABLETYPE, "
                                  "LOTTERYTYPE, DRAWINGDAYS, DRAWTIME, MINPOOLNUMBER, MAXPOOLNUMBER, "
                                  "MINBONUSPOOLNUMBER1, MAXBONUSPOOLNUMBER1, MINBONUSPOOLNUMBER2, "
                                  "MAXBONUSPOOLNUMBER2, NUMBERSDRAWN, NUMBERSPLAYED, UPDATED) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values) &&
               Schema::createDrawingTable(db, table, drawn) &&
               (broken = LotteryRow::Find(db, LotteryRow::Key::Table, table).problem).isEmpty();
    });
    // When the read-back refused the row, the reason is in `broken` and not in a database message,
    // so it takes precedence.
    return broken.isEmpty() ? error : unable(AsSentence(broken));
}

QStringList Names(Database &db)
{
    QString error;
    const std::optional<QList<LotteryRow::Listed>> rows = LotteryRow::ReadAll(db, &error);
    QList<QByteArray> names;
    // A failed read is treated as an empty list, so the caller gets no names and no error.
    for (const LotteryRow::Listed &entry : rows ? *rows : QList<LotteryRow::Listed>()) {
        // A damaged row is listed too, and refused with its reason when it is chosen.
        if ((entry.row && entry.row->isVirtual()) || (!entry.row && !entry.name.isEmpty()))
            names << entry.name.toUtf8();
    }
    std::sort(names.begin(), names.end());
    QStringList texts;
    for (const QByteArray &name : std::as_const(names))
        texts << QString::fromUtf8(name);
    return texts;
}

// Gives an empty text for a name that is missing, damaged or not virtual; the reason is not passed
// on.
QString TableOf(Database &db, const QString &name)
{
    QString error;
    const std::optional<LotteryRow> row = virtualRow(db, name, &error);
    return row ? row->table : QString();
}

QStringList Members(Database &db, const QString &name)
{
    const QString table = TableOf(db, name);
    // Without this return the query would look for an empty VIRTUALMEMBER, the value Delete writes
    // into released members, and would list lotteries that belong to no virtual one.
    if (table.isEmpty())
        return {};
    const auto rs =
        db.SQLSelect(QStringLiteral("select LOTTERYNAME from LOTTERIES where VIRTUALMEMBER = ?"), {table});
    QStringList names;
    // A failed query also ends as an empty list, so an empty result does not prove that there are
    // no members. The names come in the database's order, as the query sets none.
    if (rs) {
        for (const auto &row : rs->rows())
            names << row.at(0).toString();
    }
    return names;
}

// Only the stored drawings go; the lottery's row and its members' links stay.
QString Clear(Database &db, const QString &name)
{
    QString error;
    const std::optional<LotteryRow> row = virtualRow(db, name, &error);
    if (!row)
        return error;
    // Only a table exactly of the program's form is written: a trigger there would run at every row.
    QString problem;
    const QString quoted = Schema::QuotedToWrite(db, row->table, &problem);
    if (quoted.isEmpty())
        return QStringLiteral("No drawing was deleted: the drawing table \"%1\" is not one the program made (%2).")
            .arg(row->table, problem);
    // A table name cannot be bound as a value, so the quoted form that was just checked goes into
    // the statement itself.
    return asOneChange(db, [&] { return db.SQLExecute(QStringLiteral("delete from ") + quoted); });
}

QString Delete(Database &db, const QString &name)
{
    QString error;
    const std::optional<LotteryRow> row = virtualRow(db, name, &error);
    if (!row)
        return error;
    const QString &table = row->table;
    // The three steps stand or fall together. The type condition keeps the first from removing an
    // ordinary lottery's row, and the second releases the members so that Candidates offers them
    // again; their own rows and drawing tables are untouched.
    return asOneChange(db, [&] {
        return db.SQLExecute(
                   QStringLiteral("delete from LOTTERIES where LOTTERYTABLE = ? and TABLETYPE = 'V'"),
                   {table}) &&
               db.SQLExecute(
                   QStringLiteral("update LOTTERIES set VIRTUALMEMBER = '' where VIRTUALMEMBER = ?"),
                   {table}) &&
               // A table lost earlier must not keep the lottery from going.
               db.SQLExecute(QStringLiteral("drop table if exists ") + Database::QuoteMainTable(table));
    });
}

} // namespace VirtualLotteries
