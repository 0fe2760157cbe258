#pragma once

#include "tools/ReportLines.h"

#include <QAbstractListModel>

// A report's lines as the rows of a read-only list: a row's text is made when the view asks
// for it, so a report of any size is shown at once and costs no more than its bytes.
class ReportLineModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows `lines` in place of what the list held.
    void setLines(ReportLines lines);
    void clear() { setLines({}); }
    const ReportLines &lines() const { return m_lines; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ReportLines m_lines;
};
