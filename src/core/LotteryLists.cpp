#include "core/LotteryLists.h"

#include "core/Connection.h"
#include "core/DatabaseSetup.h"

#include <algorithm>

namespace GlobalModule {

namespace {

enum class Match { Type, AnyOtherType };

// Names of the rows of one table type (or of every type but it) that pass the game test.
void collect(Database &db, const QString &tableType, LotteryGames games, QStringList &names,
             Match match = Match::Type)
{
    QString sql = QStringLiteral("select LOTTERYNAME, LOTTERYTYPE from LOTTERIES where TABLETYPE ") +
                  (match == Match::Type ? QStringLiteral("= ?") : QStringLiteral("<> ?"));
    QVariantList values = {tableType};
    if (match == Match::Type && tableType == QLatin1String("D")) {
        sql += QStringLiteral(" limit ?");
        values << MaxBuiltInLotteries;
    }
    // A table that cannot be read is damage to report (the caller offers to rebuild the
    // database), never an empty list that hides every lottery.
    const auto rs = db.SQLSelect(sql, values);
    if (!rs)
        throw NilObjectException("LOTTERIES cannot be read: " + db.ErrorMessage().toStdString());
    for (const auto &row : rs->rows()) {
        const bool lotto = IsLotto(row.at(1).toInt());
        if (games == LotteryGames::All || lotto == (games == LotteryGames::Lotto))
            names << row.at(0).toString();
    }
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
    Database &db = lotteriesConnection();
    QStringList names;
    if (builtInAndHandDefined) {
        collect(db, QStringLiteral("D"), games, names);
        collect(db, QStringLiteral("L"), games, names);
    }
    if (virtuals)
        collect(db, QStringLiteral("V"), games, names);
    sortByName(names);
    return names;
}

QStringList MainWindowLotteryNames()
{
    Database &db = lotteriesConnection();
    QStringList names;
    collect(db, QStringLiteral("D"), LotteryGames::All, names);
    collect(db, QStringLiteral("D"), LotteryGames::All, names, Match::AnyOtherType);
    sortByName(names);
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
