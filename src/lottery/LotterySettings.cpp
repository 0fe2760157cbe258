/*
 * Turns an edit of one lottery into a single update of its LOTTERIES row, or into a reason for
 * leaving the row alone. Apply cleans the typed name, runs its checks one after another and stops
 * at the first that fails, so nothing needs undoing when it refuses. It reads the row again
 * through Load just before building the statement, because the pool check and the identity check
 * must rest on what is stored now. The helpers above Load serve those checks, while TypeCaption
 * and DaysMask only convert values for display and storage.
 */
#include "lottery/LotterySettings.h"

#include "core/Connection.h"
#include "core/LotteryLists.h"
#include "core/LotteryLookup.h"
#include "core/LotteryRelations.h"
#include "lottery/LotteryDefinition.h"

#include <QStringList>

#include <algorithm>

namespace LotterySettings {

namespace {

// Indexed by the lottery type, so the order is fixed: type 5 is "Lotto with 2 bonus balls, 1
// pool". The 17 entries match the 0 to 16 test in TypeCaption, and one can't change without the
// other.
const char *const kTypeNames[] = {"Standard Lotto",
                                  "Lotto with 1 bonus ball",
                                  "Lotto with 2 bonus balls, 2 pools",
                                  "Pick 3 type",
                                  "Pick 4 type",
                                  "Lotto with 2 bonus balls, 1 pool",
                                  "Keno",
                                  "Lotto + 1 extra ball",
                                  "Lotto + 2 extra balls",
                                  "Lotto + 3 extra balls",
                                  "Pick 5 type",
                                  "Pick 6 type",
                                  "Pick 7 type",
                                  "Pick 8 type",
                                  "Lotto + 4 extra balls",
                                  "Pick 2 type",
                                  "Pick 1 type"};

// How many of the drawn numbers come from the main pool; nothing for the digit games, whose
// digits may repeat, so that any pool serves.
std::optional<int> mainNumbersDrawn(int type, int numbersDrawn)
{
    // An empty result makes Apply skip its pool-size check.
    if (!GlobalModule::IsLotto(type))
        return std::nullopt;
    if (type == 1)
        return numbersDrawn - 1;
    // Both types draw two bonus balls, from two pools or from one; either way 7 numbers drawn
    // leave 5 for the main pool.
    if (type == 2 || type == 5)
        return numbersDrawn - 2;
    return numbersDrawn;
}

Outcome refused(const QString &message, bool beep = false)
{
    return Outcome{Outcome::Refused, message, beep};
}

// True when a lottery other than the one in `table` is called `name`, letter case aside
// (LotteryRelations).
bool nameTakenByAnother(Database &db, const QString &name, const QString &table)
{
    const auto holders = LotteryRelations::Holding(db, LotteryRelations::Key::Name, name);
    // An unreadable list must not pass for a free name: the exception ends Apply before its
    // update, where false would let a duplicate through.
    if (!holders)
        throw NilObjectException("the lottery names could not be read");
    // The lottery's own row is told apart by its table, so keeping the name or changing only its
    // letter case is no clash.
    return std::any_of(holders->cbegin(), holders->cend(),
                       [&table](const LotteryRelations::Holder &holder) { return holder.table != table; });
}

} // namespace

// The outcome has to be tested before the row is used: the drawing time is padded in the returned
// copy whatever the outcome, and the stored text stays as it is.
LotteryRow::Found Load(const QString &name)
{
    LotteryRow::Found found = LotteryRow::Find(GlobalModule::Connection(), LotteryRow::Key::Name, name);
    found.row.drawTime = LotteryTypes::padTime(found.row.drawTime);
    return found;
}

std::optional<QString> TypeCaption(int type)
{
    if (type < 0 || type > 16)
        return std::nullopt;
    return QStringLiteral("Lottery Type: ") + QLatin1String(kTypeNames[type]);
}

// Tick i sets bit i, so Sunday and Wednesday give 1 + 8 = 9. No tick at all gives 0, which Apply
// refuses.
int DaysMask(const bool (&ticked)[7])
{
    int mask = 0;
    for (int i = 0; i < 7; ++i) {
        if (ticked[i])
            mask |= 1 << i;
    }
    return mask;
}

QString CleanName(const QString &typed)
{
    QString name = typed.trimmed();
    name.remove(QLatin1Char('"'));
    // Removing the quotes can bare blanks that stood inside them, so the ends are trimmed a second
    // time. A name made of nothing but quotes and blanks ends up empty.
    return name.trimmed();
}

Outcome Apply(const Change &change)
{
    Database &db = GlobalModule::Connection();

    const QString virtualLottery = GlobalModule::VLMember(change.oldName);
    if (!virtualLottery.isEmpty())
        return refused(QStringLiteral("You cannot edit '%1', because it is a member of the virtual lottery '%2'.\n\n"
                                      "If you want to edit this lottery, then you must delete the virtual lottery "
                                      "'%2' first, using the Delete Virtual Lottery function.")
                           .arg(change.oldName, virtualLottery),
                       true);

    // Cleaned before the checks, so that they judge exactly the text the update will store.
    const QString name = CleanName(change.newName);
    if (name.isEmpty())
        return refused(QStringLiteral("Please enter a name for this lottery."), true);
    if (nameTakenByAnother(db, name, change.table))
        return refused(QLatin1Char('"') + name + QStringLiteral("\" already exists. Please choose another name."));
    if (!GlobalModule::CheckLotteryName(name))
        return refused(QStringLiteral("Unable to rename your lottery: the lottery name you entered is invalid.\n\n"
                                      "Please ensure the lottery name consists only of letters, numbers, spaces "
                                      "and dashes."));
    if (change.days == 0)
        return refused(QStringLiteral("You haven't selected any drawing days for this lottery."), true);

    const LotteryRow::Found found = Load(change.oldName);
    if (found.outcome == LotteryRow::Found::Damaged)
        return refused(found.message(change.oldName));
    const std::optional<Stored> stored = found ? std::optional(found.row) : std::nullopt;
    // The old name may by now belong to a different lottery; comparing the tables keeps the change
    // from landing on that one.
    if (!stored || stored->table != change.table)
        return Outcome{Outcome::Failed,
                       QStringLiteral("The lottery \"%1\" no longer exists: it was deleted or renamed meanwhile.")
                           .arg(change.oldName)};
    // A bound the change leaves empty is taken from the row, so the check below sees the range as
    // it will be after the update.
    const int minPool = change.minPool.value_or(stored->minPool);
    const int maxPool = change.maxPool.value_or(stored->maxPool);
    // Both bounds belong to the pool, hence the + 1. With 6 numbers drawn in type 1, 5 come from
    // the main pool: 1 to 5 passes, 1 to 4 is refused.
    if (const auto drawn = mainNumbersDrawn(stored->lotteryType, stored->numbersDrawn);
        drawn && maxPool - minPool + 1 < *drawn)
        return refused(QStringLiteral("The number pool from %1 to %2 holds fewer numbers than the %3 this "
                                      "lottery draws from it. Please choose a larger pool.")
                           .arg(minPool)
                           .arg(maxPool)
                           .arg(*drawn),
                       true);

    // The two lists grow together, since each value is bound to its question mark by position.
    QStringList assignments;
    QVariantList values;
    const auto set = [&](const char *column, const QVariant &value) {
        assignments << QLatin1String(column) + QStringLiteral(" = ?");
        values << value;
    };
    // Tests whether a value is present, not what it is: a bound of 0 is written, while an empty
    // one adds no assignment and leaves its column alone.
    const auto setIf = [&](const char *column, const auto &value) {
        if (value)
            set(column, *value);
    };
    setIf("MINPOOLNUMBER", change.minPool);
    setIf("MAXPOOLNUMBER", change.maxPool);
    setIf("MINBONUSPOOLNUMBER1", change.minBonus1);
    setIf("MAXBONUSPOOLNUMBER1", change.maxBonus1);
    setIf("MINBONUSPOOLNUMBER2", change.minBonus2);
    setIf("MAXBONUSPOOLNUMBER2", change.maxBonus2);
    set("DRAWINGDAYS", change.days);
    setIf("DRAWTIME", change.drawTime);
    set("LOTTERYNAME", name);
    set("URL", change.url);
    // These belong to the two marks of the where clause and so must follow the values of all the
    // assignments.
    values << change.table << change.oldName;

    const bool done =
        db.SQLExecute(QStringLiteral("update LOTTERIES set ") + assignments.join(QStringLiteral(", ")) +
                          QStringLiteral(" where LOTTERYTABLE = ? and LOTTERYNAME = ?"),
                      values) &&
        db.Commit();
    if (!done) {
        // Taken before the rollback, which may replace the connection's last message.
        const QString error = db.ErrorMessage();
        db.Rollback();
        return Outcome{Outcome::Failed, error};
    }
    return Outcome{Outcome::Applied, QStringLiteral("Changes successfully made to this lottery.")};
}

} // namespace LotterySettings
