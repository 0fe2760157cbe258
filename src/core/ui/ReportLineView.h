#pragma once

#include <QAbstractItemView>

class ReportLineModel;

// A read-only list of a report's lines (ReportLineModel): rows of one size, each as wide as
// the report's longest line, so that a line wider than the list scrolls rather than being
// cut short. The view keeps nothing per row (a list view keeps a position for each), and
// scrolls a row at a time, so a report of hundreds of millions of lines, or of a line of
// millions of characters, shows at once and costs the view no more than a short one. Screen
// readers meet it as a list of its rows (ReportLineAccessible) and hear the current row and
// the selection move.
class ReportLineView : public QAbstractItemView
{
    Q_OBJECT
public:
    explicit ReportLineView(QWidget *parent = nullptr);

    // Shows `model`, which the view does not own.
    void setLineModel(ReportLineModel *model);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

public Q_SLOTS:
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;

protected Q_SLOTS:
    void updateGeometries() override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    int rowCount() const;
    int topRow() const;
    // Rows that fit whole in the viewport, at least one.
    int rowsShown() const;

    ReportLineModel *m_model = nullptr;
    QSize m_rowSize{0, 1}; // the longest line's row
};
