#pragma once

#include <QListView>

class ReportLineModel;

// A read-only list of a report's lines (ReportLineModel): rows of one size, laid out without
// measuring each and sized by the report's longest line, so that a line wider than the list
// scrolls rather than being cut short, and a report of millions of lines or of a line of
// millions of characters shows at once.
class ReportLineView : public QListView
{
public:
    explicit ReportLineView(QWidget *parent = nullptr);

    // Shows `model`, which the view does not own.
    void setLineModel(ReportLineModel *model);
};
