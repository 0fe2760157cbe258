#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The statements of the database browser's search: one condition on one column of LOTDEF,
// LOTTERIES or WHEELS, and the whole table, both in a chosen order. Column and table names
// go into the statement bare, so only the names this file lists are accepted; the search
// term is always a bound value, so nothing typed can end a literal or add to a statement.
namespace BrowserSearch {

// The rows of the filter list, by index.
enum Filter { BeginsWith, Contains, EndsWith, IsEqualTo, IsNotEqualTo, DoesNotContain };
QStringList FilterItems();

// The browser's three tables, in page order.
QStringList Tables();
// The columns one can search in, and sort by, in list order; empty for any other table.
QStringList FieldNames(const QString &table);
QStringList SortNames(const QString &table);

struct Query
{
    QString sql;
    QVariantList values;
};

struct Choice
{
    QString table;
    QString field;
    int filter = Contains;
    QString term; // as typed; white space around it is dropped
    QString sortField;
    bool descending = false;
};

struct Statements
{
    Query search;  // the rows whose column meets the filter
    Query all;     // every row
    QString shown; // the search statement as the user reads it, the term in a quoted literal
};

// Nothing when the table, a column or the filter is not one of the listed ones.
std::optional<Statements> BuildSQL(const Choice &choice);

} // namespace BrowserSearch
