#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The suggestions of the results list, one number-set text per row. A run can leave
// hundreds of thousands of them, so the list is handed over whole and the view told once.
class SuggestionListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SuggestionListModel(QObject *parent = nullptr);

    // Replaces every row by `suggestions`, in one step.
    void setSuggestions(QStringList suggestions);
    void clear();
    const QStringList &suggestions() const { return m_suggestions; }
    // The text of `row`; empty for a row that does not exist.
    QString suggestion(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_suggestions;
};
