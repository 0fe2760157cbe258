#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

// The rows of one query over one table, and the record that stands current among them: what
// the browser's record navigator walks. The query reads every column of its table ("SELECT *
// FROM table …"); the source keeps only the row numbers of its rows, in its order (eight bytes
// a record), and reads one record at a time by its number, so a table of any length is never
// held whole. It only reads; a query that fails leaves no rows.
class RecordSource
{
public:
    void setQuery(const QString &table, const QString &sql, const QVariantList &values = {});
    const QString &query() const { return m_sql; }
    const QVariantList &values() const { return m_values; }
    // The statement that gives the row numbers of the query's rows, in its order; empty when the
    // query does not read every column of its table.
    QString keysQuery() const;

    // Runs the query on `db` and stands on its first row. False when the database refused it
    // (then there are no rows).
    bool Run(Database &db);
    // The row numbers of a run made elsewhere (a worker's); the records are read from `db`.
    void setKeys(Database &db, std::vector<qint64> keys);

    int RecordCount() const { return int(m_keys.size()); }
    // The current record counted from 1; 0 when there are no rows.
    int Position() const { return m_position; }
    // Moves to record `number` (1 to RecordCount); false, staying put, for any other number.
    bool GoTo(int number);

    // The current record's value of `column` (any case); empty without a current record, or
    // when it has gone from the table since the query ran.
    QString Text(const QString &column) const;

private:
    void readCurrent() const;

    QString m_table;
    QString m_sql;
    QVariantList m_values;
    Database *m_db = nullptr;
    std::vector<qint64> m_keys;
    int m_position = 0;
    // The current record, read when first asked for.
    mutable int m_readPosition = 0;
    mutable QStringList m_columns;
    mutable QVariantList m_record;
};
