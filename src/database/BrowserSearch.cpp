/*
 * Turns a choice of table, field, filter, term and sort order into SELECT statements for searching
 * and browsing. Table and column names can't be bound as parameters, so they are joined into the
 * SQL text, and the fixed lists here decide which names may get there. The term is bound to a
 * placeholder in the statement for the search and quoted as a literal only in the text for
 * display. BuildSQL depends on FieldNames and SortNames for its checks, so a column missing from a
 * list can be neither searched nor sorted by.
 */
#include "database/BrowserSearch.h"

using namespace Qt::StringLiterals;

namespace BrowserSearch {

namespace {

// Built on the first call and then shared by reference. The spelling matters: BuildSQL compares a
// chosen field with these names exactly, case included.
const QStringList &lotdefNames()
{
    static const QStringList names = {u"DRAWINGDAYS"_s,
                                      u"DRAWTIME"_s,
                                      u"LOTID"_s,
                                      u"LOTTERYNAME"_s,
                                      u"LOTTERYTABLE"_s,
                                      u"LOTTERYTYPE"_s,
                                      u"MAXBONUSPOOLNUMBER1"_s,
                                      u"MAXBONUSPOOLNUMBER2"_s,
                                      u"MAXPOOLNUMBER"_s,
                                      u"MINBONUSPOOLNUMBER1"_s,
                                      u"MINBONUSPOOLNUMBER2"_s,
                                      u"MINPOOLNUMBER"_s,
                                      u"NUMBERSDRAWN"_s,
                                      u"NUMBERSPLAYED"_s,
                                      u"STATE"_s,
                                      u"UPDATED"_s,
                                      u"URL"_s,
                                      u"FIELDSIZE"_s};
    return names;
}

const QStringList &lotteriesNames()
{
    static const QStringList names = {u"ASSERTCALC"_s,
                                      u"CHECKNUMBERS"_s,
                                      u"DRAWINGDAYS"_s,
                                      u"DRAWTIME"_s,
                                      u"FIELDSIZE"_s,
                                      u"FLAG1"_s,
                                      u"FLAG2"_s,
                                      u"FLAG3"_s,
                                      u"FLAG4"_s,
                                      u"FLAG5"_s,
                                      u"FLAG6"_s,
                                      u"LOTID"_s,
                                      u"LOTTERYNAME"_s,
                                      u"LOTTERYTABLE"_s,
                                      u"LOTTERYTYPE"_s,
                                      u"MAXBONUSPOOLNUMBER1"_s,
                                      u"MAXBONUSPOOLNUMBER2"_s,
                                      u"MAXPOOLNUMBER"_s,
                                      u"MINBONUSPOOLNUMBER1"_s,
                                      u"MINBONUSPOOLNUMBER2"_s,
                                      u"MINPOOLNUMBER"_s,
                                      u"NUDGE"_s,
                                      u"NUMBERSDRAWN"_s,
                                      u"NUMBERSPLAYED"_s,
                                      u"PARAMETERS"_s,
                                      u"REJ"_s,
                                      u"TABLETYPE"_s,
                                      u"UPDATED"_s,
                                      u"URL"_s,
                                      u"VIRTUALMEMBER"_s};
    return names;
}

const QStringList &wheelsNames()
{
    // The wheel table and its columns are lower case; SQLite matches names without regard to case.
    static const QStringList names = {u"IFNUMBERSDRAWN"_s, u"NUMBEROFTICKETS"_s, u"NUMBERSDRAWN"_s,
                                      u"NUMBERSMATCH"_s,   u"NUMBERSPERWHEEL"_s, u"WHEELDESC"_s,
                                      u"WHEELLOCATION"_s,  u"WHEELNAME"_s};
    return names;
}

// Gives the term as it would be typed in SQL: O'Hare becomes 'O''Hare'. Without the doubling, the
// quote inside the term would end the literal early.
QString browserLiteral(const QString &text)
{
    QString literal = text;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + literal + QLatin1Char('\'');
}

} // namespace

// BuildSQL doesn't read these texts; it switches on the filter's constant. A filter added here
// needs a case there too, or its choice ends in the default and gives no statement.
QStringList FilterItems()
{
    return {u"begins with"_s, u"contains"_s,        u"ends with"_s,
            u"is equal to"_s, u"is not equal to"_s, u"does not contain"_s};
}

QStringList Tables()
{
    return {u"LOTDEF"_s, u"LOTTERIES"_s, u"WHEELS"_s};
}

QStringList FieldNames(const QString &table)
{
    if (table == QLatin1String("LOTDEF"))
        return lotdefNames();
    if (table == QLatin1String("LOTTERIES"))
        return lotteriesNames();
    if (table == QLatin1String("WHEELS"))
        return wheelsNames();
    // An unknown table has no fields, which is enough for BuildSQL to refuse it: no field can be
    // found in an empty list.
    return {};
}

QStringList SortNames(const QString &table)
{
    // A copy, so removing a name below leaves the shared list, and with it the searchable fields,
    // unchanged.
    QStringList names = FieldNames(table);
    // NUDGE can be searched in but not sorted by.
    if (table == QLatin1String("LOTTERIES"))
        names.removeAll(QStringLiteral("NUDGE"));
    return names;
}

std::optional<Statements> BuildSQL(const Choice &choice)
{
    // Must come before any SQL is put together, as it is the one check on the names joined in
    // below. The sort field is held to the shorter list, so NUDGE passes as `field` but not as
    // `sortField`.
    if (!FieldNames(choice.table).contains(choice.field) ||
        !SortNames(choice.table).contains(choice.sortField))
        return std::nullopt;
    // Blanks around the term don't count. With nothing left, "contains" gives the pattern %%,
    // which matches every row whose field is not NULL.
    const QString term = choice.term.trimmed();
    QString op;
    QString pattern;
    switch (choice.filter) {
    case BeginsWith:
        op = u"like"_s;
        pattern = term + u'%';
        break;
    case Contains:
        op = u"like"_s;
        pattern = u'%' + term + u'%';
        break;
    case EndsWith:
        op = u"like"_s;
        pattern = u'%' + term;
        break;
    case IsEqualTo:
        op = u"="_s;
        pattern = term;
        break;
    case IsNotEqualTo:
        op = u"!="_s;
        pattern = term;
        break;
    case DoesNotContain:
        op = u"not like"_s;
        pattern = u'%' + term + u'%';
        break;
    // A filter value outside the six cases gives no statement at all, not one with an empty
    // operator.
    default:
        return std::nullopt;
    }
    const QString head = QStringLiteral("SELECT * from ") + choice.table;
    const QString order = QStringLiteral(" order by ") + choice.sortField +
                          (choice.descending ? QStringLiteral(" DESC") : QString());
    // Each part brings its own leading space, and the condition also ends with one, so the
    // placeholder or the literal can follow directly.
    const QString condition =
        QStringLiteral(" where ") + choice.field + QLatin1Char(' ') + op + QLatin1Char(' ');
    Statements out;
    // For LOTDEF, STATE, "begins with", the term " N " and LOTID descending, this is "SELECT *
    // from LOTDEF where STATE like ? order by LOTID DESC" with N% bound. `shown` differs only in
    // having 'N%' in place of the question mark, and `all` drops the condition but keeps the
    // order.
    out.search = {head + condition + QLatin1Char('?') + order, {pattern}};
    out.all = {head + order, {}};
    out.shown = head + condition + browserLiteral(pattern) + order;
    return out;
}

} // namespace BrowserSearch
