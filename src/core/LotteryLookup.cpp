#include "core/LotteryLookup.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/LotteryRelations.h"
#include "core/LotteryRow.h"
#include "platform/Locations.h"
#include "platform/NumberFormat.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>

namespace GlobalModule {

namespace {

// The rows whose `key` is `value`, letter case aside; a query that did not
// run fails as reading a missing result does.
QList<LotteryRelations::Holder> holding(LotteryRelations::Key key, const QString &value)
{
    const auto holders = LotteryRelations::Holding(Connection(), key, value);
    if (!holders)
        throw NilObjectException("the query did not run");
    return *holders;
}

// A deleted lottery's note, link and playslip definition files stay on disk, named after
// its drawing table ("L003.txt", "L003.dat"): their numbers stay taken, so that a later
// lottery never inherits them.
void KeptFileNumbers(std::array<bool, 1000> &taken)
{
    static const QRegularExpression kept(QStringLiteral("^[A-Za-z](\\d{3})\\.(txt|dat)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QDir data(Locations::dataFolder());
    for (const char *folder : {"Notes", "Hyperlinks", "Playslip Files"}) {
        const QStringList names = QDir(data.filePath(QLatin1String(folder))).entryList(QDir::Files);
        for (const QString &name : names) {
            const QRegularExpressionMatch match = kept.match(name);
            if (match.hasMatch())
                taken[std::size_t(match.captured(1).toInt())] = true;
        }
    }
}

} // namespace

int TableExists(const QString &table)
{
    return Trap(
        "252",
        [&] {
            const QString quoted = Database::QuoteMainTable(table);
            if (quoted.isEmpty())
                return -1;
            const auto rs = Connection().SQLSelect(QStringLiteral("select count(*) from ") + quoted);
            return rs ? rs->IdxField(1).toInt() : -1;
        },
        -1);
}

LotteryRow::Found FindLottery(const QString &name)
{
    Database *database = db();
    if (!database) {
        LotteryRow::Found none;
        none.problem = QStringLiteral("There is no open database.");
        return none;
    }
    return LotteryRow::Find(*database, LotteryRow::Key::Name, name);
}

bool LotteryNameExists(const QString &name)
{
    return Trap(
        "245", [&] { return !holding(LotteryRelations::Key::Name, name).isEmpty(); }, false);
}

bool CheckLotteryName(const QString &name)
{
    return Trap(
        "207",
        [&] {
            const QString upper = name.toUpper();
            for (const QChar c : upper) {
                const char16_t code = c.unicode();
                const bool passes = code == u'-' || code == u' ' || (code >= u'0' && code <= u'9') ||
                                    code == u'\'' || code == u'(' || code == u')' ||
                                    (code >= u'A' && code <= u'Z');
                if (!passes)
                    return false;
            }
            return true;
        },
        false);
}

QString FitLotteryName(const QString &name)
{
    const auto has = [](const QString &text, bool (*test)(char32_t)) {
        return std::any_of(text.cbegin(), text.cend(), [test](QChar c) { return test(c.unicode()); });
    };
    const auto letter = [](char32_t c) { return QChar::isLetter(c); };
    const auto digit = [](char32_t c) { return QChar::isDigit(c); };
    const auto names = [&](const QString &text) { return has(text, letter) || has(text, digit); };
    // Blanks at the ends are no part of a name: " Pick 3" and "Pick 3" are one lottery.
    if (const QString trimmed = name.trimmed();
        trimmed.size() <= MaxLotteryNameLength && CheckLotteryName(trimmed) && names(trimmed))
        return trimmed;
    QString fitted;
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.isMark())
            continue;
        if (c.isSpace() || c.category() == QChar::Other_Control)
            fitted += u' ';
        else if (CheckLotteryName(QString(c)))
            fitted += c;
        else if (!fitted.endsWith(u'-'))
            fitted += u'-';
    }
    fitted = fitted.simplified();
    // Dashes that stood for characters at either end say nothing.
    while (!fitted.isEmpty() && (fitted.front() == u'-' || fitted.front() == u' '))
        fitted.remove(0, 1);
    fitted = fitted.left(MaxLotteryNameLength);
    while (!fitted.isEmpty() && (fitted.back() == u'-' || fitted.back() == u' '))
        fitted.chop(1);
    // A name whose letters were all lost (one in another script) names nothing any more.
    return has(fitted, letter) || (!has(name, letter) && has(fitted, digit)) ? fitted : QString();
}

QString LotteryTableExists(const QString &table)
{
    return Trap(
        "246",
        [&] {
            const auto holders = holding(LotteryRelations::Key::Table, table);
            return holders.isEmpty() ? QString() : holders.constFirst().name;
        },
        QString());
}

QString VLMember(const QString &name)
{
    return Trap(
        "254",
        [&] {
            const auto rs = Connection().SQLSelect(
                QStringLiteral("select V.LOTTERYNAME from LOTTERIES M join LOTTERIES V "
                               "on V.LOTTERYTABLE = M.VIRTUALMEMBER where M.LOTTERYNAME = ?"),
                {name});
            return !rs || rs->atEnd() ? QString() : rs->IdxField(1).toString();
        },
        QString());
}

std::optional<QString> FreeTableNumber(Database &db)
{
    // A member keeps the table of a virtual lottery that is not there (one an import left
    // behind): a new virtual lottery given its number would take that member in unasked.
    const auto rs = db.SQLSelect(QStringLiteral("select LOTTERYTABLE from LOTTERIES union select "
                                                "VIRTUALMEMBER from LOTTERIES where VIRTUALMEMBER <> ''"));
    const auto tables = db.SQLSelect(QStringLiteral("select name from sqlite_master where type = 'table'"));
    const auto ids = db.SQLSelect(QStringLiteral("select LOTID from LOTTERIES"));
    if (!rs || !tables || !ids)
        return std::nullopt;
    std::array<bool, 1000> taken{};
    KeptFileNumbers(taken);
    for (const auto &row : rs->rows()) {
        const double number = Val(QStringView(row.at(0).toString()).mid(1));
        if (number >= 0 && number < double(taken.size()))
            taken[std::size_t(number)] = true;
    }
    // A drawing table left without its LOTTERIES row keeps its number too: a new lottery given
    // it would find its drawings beside the old ones.
    static const QRegularExpression drawingTable(QStringLiteral("^[A-Za-z](\\d{1,3})$"));
    // So does a LOTID of a table's form (one an import brought): the new lottery's LOTID is its
    // table's name, and a LOTID belongs to one lottery, letter case aside.
    for (const auto *names : {&tables->rows(), &ids->rows()}) {
        for (const auto &row : *names) {
            const QRegularExpressionMatch match = drawingTable.match(row.at(0).toString());
            if (match.hasMatch())
                taken[std::size_t(match.captured(1).toInt())] = true;
        }
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i])
            return PadDigits(int(i), 3);
    }
    return QString();
}

QString GenLotteryTableName()
{
    return Trap(
        "09A",
        [&] {
            const std::optional<QString> number = FreeTableNumber(Connection());
            if (!number)
                throw NilObjectException("the query did not run");
            return *number;
        },
        QString());
}

int GetBILotteryCount()
{
    return Trap(
        "219",
        [&] {
            QString error;
            const std::optional<QList<LotteryRow::Listed>> rows = LotteryRow::ReadAll(Connection(), &error);
            return rows ? int(std::count_if(
                              rows->cbegin(), rows->cend(),
                              [](const LotteryRow::Listed &l) { return l.row && l.row->isBuiltIn(); }))
                        : 0;
        },
        0);
}

bool MendTableTypes()
{
    Database &db = Connection();
    const auto rs =
        db.SQLSelect(QStringLiteral("select count(*) from LOTTERIES where ") + LotteryRow::KindApartCondition());
    if (!rs)
        return false;
    if (rs->IdxField(1).toInt() == 0)
        return true;
    if (db.SQLExecute(LotteryRow::MendKindsStatement()) && db.Commit())
        return true;
    db.Rollback();
    return false;
}

} // namespace GlobalModule
