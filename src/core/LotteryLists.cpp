#include "core/LotteryLists.h"

#include "core/Connection.h"
#include "core/DatabaseSetup.h"
#include "core/LotteryRow.h"

#include <algorithm>

namespace GlobalModule {

namespace {

// The names a list offers, unsorted: the rows the reader gives of the kinds asked for that pass
// the game test (the first MaxBuiltInLotteries built-in ones only), and every damaged row with
// a name, whose kind and game are unknown: it is listed wherever a lottery is, and refused with
// the reader's reason when it is chosen, so that no damage hides a lottery unseen.
QStringList listed(Database &db, bool builtInAndHandDefined, bool virtuals, LotteryGames games)
{
    QString error;
    const std::optional<QList<LotteryRow::Listed>> rows = LotteryRow::ReadAll(db, &error);
    // A table that cannot be read is damage to report (the caller offers to rebuild the
    // database), never an empty list that hides every lottery.
    if (!rows)
        throw NilObjectException("LOTTERIES cannot be read: " + error.toStdString());
    QStringList names;
    int builtIn = 0;
    for (const LotteryRow::Listed &entry : *rows) {
        if (!entry.row) {
            if (!entry.name.isEmpty())
                names << entry.name;
            continue;
        }
        const LotteryRow &row = *entry.row;
        if (row.isBuiltIn() && ++builtIn > MaxBuiltInLotteries)
            continue;
        if (!(row.isVirtual() ? virtuals : builtInAndHandDefined))
            continue;
        const bool lotto = IsLotto(row.lotteryType);
        if (games == LotteryGames::All || lotto == (games == LotteryGames::Lotto))
            names << row.name;
    }
    return names;
}

// The shared connection, once start-up found LOTTERIES and its neighbours usable.
Database &lotteriesConnection()
{
    if (const QStringList unusable = DatabaseSetup::UnusableTables(); !unusable.isEmpty())
        throw NilObjectException("damaged or foreign tables: " + unusable.join(QStringLiteral(", ")).toStdString());
    return Connection();
}

void sortByName(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

} // namespace

bool IsDigitGame(int lotteryType)
{
    return lotteryType >= 0 && lotteryType <= 16 && !IsLotto(lotteryType);
}

bool IsLotto(int lotteryType)
{
    switch (lotteryType) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 14:
        return true;
    default:
        return false;
    }
}

QStringList LotteryNames(bool builtInAndHandDefined, bool virtuals, LotteryGames games)
{
    QStringList names = listed(lotteriesConnection(), builtInAndHandDefined, virtuals, games);
    sortByName(names);
    return names;
}

QStringList MainWindowLotteryNames()
{
    return LotteryNames(true, true, LotteryGames::All);
}

QStringList StoredLotteryNames(Database *db)
{
    QStringList names;
    const auto rs = db ? db->SQLSelect(QStringLiteral("select LOTTERYNAME from LOTTERIES order by rowid"))
                       : nullptr;
    for (; rs && !rs->atEnd(); rs->MoveNext())
        names << rs->IdxField(1).toString();
    return names;
}

QStringList SelLotteryNames()
{
    return LotteryNames(true, false, LotteryGames::All);
}

QStringList SelAllLotteryNames()
{
    return LotteryNames(true, true, LotteryGames::All);
}

QStringList SelLottoNames()
{
    return LotteryNames(true, false, LotteryGames::Lotto);
}

QStringList ChooserLotteryNames(int mode)
{
    switch (mode) {
    case 1:
        return LotteryNames(true, false, LotteryGames::Lotto);
    case 2:
        return LotteryNames(true, false, LotteryGames::Digit);
    case 3:
        return LotteryNames(true, false, LotteryGames::All);
    case 4:
        return LotteryNames(false, true, LotteryGames::All);
    case 5:
        return LotteryNames(true, true, LotteryGames::Lotto);
    case 6:
        return LotteryNames(true, true, LotteryGames::Digit);
    case 7:
        return LotteryNames(true, true, LotteryGames::All);
    default:
        return {};
    }
}

} // namespace GlobalModule
