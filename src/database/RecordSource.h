#pragma once

#include "platform/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

// The rows of one query, read whole, and the record that stands current among them: what the
// browser's record navigator walks. It only reads; a query that fails leaves no rows.
class RecordSource
{
public:
    void setQuery(const QString &sql, const QVariantList &values = {});
    const QString &query() const { return m_sql; }

    // Runs the query on `db` and stands on its first row. False when the database refused it
    // (then there are no rows).
    bool Run(Database &db);

    int RecordCount() const;
    // The current record counted from 1; 0 when there are no rows.
    int Position() const { return m_position; }
    // Moves to record `number` (1 to RecordCount); false, staying put, for any other number.
    bool GoTo(int number);

    // The current record's value of `column` (any case); empty without a current record.
    QString Text(const QString &column) const;

private:
    QString m_sql;
    QVariantList m_values;
    std::unique_ptr<RecordSet> m_rows;
    int m_position = 0;
};
