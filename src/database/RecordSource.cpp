#include "database/RecordSource.h"

void RecordSource::setQuery(const QString &sql, const QVariantList &values)
{
    m_sql = sql;
    m_values = values;
}

bool RecordSource::Run(Database &db)
{
    m_rows = db.SQLSelect(m_sql, m_values);
    m_position = RecordCount() > 0 ? 1 : 0;
    return m_rows != nullptr;
}

int RecordSource::RecordCount() const
{
    return m_rows ? m_rows->RecordCount() : 0;
}

bool RecordSource::GoTo(int number)
{
    if (number < 1 || number > RecordCount())
        return false;
    m_position = number;
    return true;
}

QString RecordSource::Text(const QString &column) const
{
    if (m_position < 1)
        return {};
    const QStringList &columns = m_rows->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_rows->rows().at(m_position - 1).at(i).toString();
    }
    return {};
}
