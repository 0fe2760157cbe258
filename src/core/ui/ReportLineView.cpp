#include "core/ui/ReportLineView.h"

#include "core/ReportLineModel.h"

#include <QStyledItemDelegate>

namespace {

// Rows sized by the report's longest line: a list of rows of one size measures only one row
// for all, and so scrolls sideways to the end of every line.
class LongestLineDelegate : public QStyledItemDelegate
{
public:
    LongestLineDelegate(const ReportLineModel *model, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int longest = int(std::min<qsizetype>(m_model->lines().longestLine(), m_model->rowCount() - 1));
        return QStyledItemDelegate::sizeHint(option, m_model->index(std::max(longest, 0), 0));
    }

private:
    const ReportLineModel *m_model;
};

} // namespace

ReportLineView::ReportLineView(QWidget *parent) : QListView(parent)
{
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ReportLineView::setLineModel(ReportLineModel *model)
{
    QAbstractItemDelegate *old = itemDelegate();
    setModel(model);
    setItemDelegate(new LongestLineDelegate(model, this));
    if (old && old->parent() == this)
        delete old;
}
