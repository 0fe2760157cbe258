/*
 * Keeps a list of texts and shows it read-only, one text per row. Content changes by whole lists,
 * clear included, inside a model reset that makes views drop their old indexes.
 */
#include "main/SuggestionListModel.h"

SuggestionListModel::SuggestionListModel(QObject *parent) : QAbstractListModel(parent) {}

void SuggestionListModel::setSuggestions(QStringList suggestions)
{
    beginResetModel();
    m_suggestions = std::move(suggestions);
    endResetModel();
}

void SuggestionListModel::clear()
{
    setSuggestions({});
}

QString SuggestionListModel::suggestion(int row) const
{
    return row >= 0 && row < m_suggestions.size() ? m_suggestions.at(row) : QString();
}

int SuggestionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_suggestions.size());
}

QVariant SuggestionListModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row is known to exist, so at() below needs no range test.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_suggestions.at(index.row());
    return {};
}
