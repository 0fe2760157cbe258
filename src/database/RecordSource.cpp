/*
 * Turns a query over one table into a list of row numbers and fetches single records by those
 * numbers on demand. setQuery only stores the text; Run or setKeys must follow before GoTo and
 * Text refer to its rows. Text reads through a cache of one record.
 */
#include "database/RecordSource.h"

namespace {

// The form every browser query takes: all the columns of its table, then its own conditions.
QString everyColumnOf(const QString &table)
{
    return QStringLiteral("select * from ") + table;
}

} // namespace

void RecordSource::setQuery(const QString &table, const QString &sql, const QVariantList &values)
{
    m_table = table;
    m_sql = sql;
    m_values = values;
}

// Swaps only the head, so with table T "select * from T where A = ?" becomes "select rowid from T
// where A = ?" and m_values bind in the same places.
QString RecordSource::keysQuery() const
{
    const QString head = everyColumnOf(m_table);
    if (!Database::IsValidTableName(m_table) || !m_sql.startsWith(head, Qt::CaseInsensitive))
        return {};
    return QStringLiteral("select rowid from ") + m_table + m_sql.mid(head.size());
}

bool RecordSource::Run(Database &db)
{
    std::vector<qint64> keys;
    bool ran = false;
    if (const QString keysSql = keysQuery(); !keysSql.isEmpty())
        ran = db.SQLEach(keysSql, m_values, [&](const QVector<QVariant> &row) {
            keys.push_back(row.value(0).toLongLong());
            return true;
        });
    setKeys(db, ran ? std::move(keys) : std::vector<qint64>());
    return ran;
}

void RecordSource::setKeys(Database &db, std::vector<qint64> keys)
{
    m_db = &db;
    m_keys = std::move(keys);
    m_position = m_keys.empty() ? 0 : 1;
    // A new run may stand on position 1 as the last one did; without this reset readCurrent would
    // keep the old record.
    m_readPosition = 0;
}

bool RecordSource::GoTo(int number)
{
    if (number < 1 || number > RecordCount())
        return false;
    m_position = number;
    return true;
}

void RecordSource::readCurrent() const
{
    if (m_readPosition == m_position)
        return;
    // Marked before the fetch, so a row that is gone is looked up once, not again for each column.
    m_readPosition = m_position;
    m_columns.clear();
    m_record.clear();
    if (m_position < 1 || !m_db)
        return;
    const auto rs = m_db->SQLSelect(everyColumnOf(m_table) + QStringLiteral(" where rowid = ?"),
                                    {m_keys[size_t(m_position - 1)]});
    if (!rs || rs->atEnd())
        return;
    m_columns = rs->columns();
    m_record = QVariantList(rs->rows().constFirst().cbegin(), rs->rows().constFirst().cend());
}

QString RecordSource::Text(const QString &column) const
{
    readCurrent();
    for (int i = 0; i < m_columns.size() && i < m_record.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_record.at(i).toString();
    }
    return {};
}
